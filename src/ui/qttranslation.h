// Qt's own texts in Japanese: the buttons and labels of the standard file and
// print dialogs, the context menu of a text box, the standard buttons of a
// message box. The program speaks only Japanese, so the translation is
// installed whatever the locale.
#pragma once

#include <QString>

class QCoreApplication;

namespace sorabel {

// Installs Qt's Japanese translation (qtbase_ja.qm in Qt's translations folder)
// into `app`. A missing or unreadable file is not an error: Qt keeps its own
// texts and false is returned.
bool installQtTranslation(QCoreApplication &app);

// The same with the translation taken from `folder`.
bool installQtTranslation(QCoreApplication &app, const QString &folder);

} // namespace sorabel
