// The seams: small interfaces to what the platform provides (message boxes,
// dialogs, printer, system lookups). Core operations that need one take it as
// a parameter, so they never construct a dialog themselves and tests can
// answer them.
#pragma once

#include <QString>

namespace sorabel {

// Title of every message box and of the About window.
inline const QString AppTitle = QStringLiteral("ソラベル");

class MessageSink
{
public:
    virtual ~MessageSink() = default;
    // Shows a modal message with an OK button titled AppTitle; returns when closed.
    virtual void showMessage(const QString &text) = 0;
};

// The file-open dialog of the collection window: no filter, no title, and the
// name of a file that does not exist yet may be typed.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    // Shows the dialog modally, starting without a file name; returns the
    // chosen path, or an empty text when the user cancelled.
    virtual QString chooseFile() = 0;
};

// Everything the program asks of the platform, handed to the windows when
// they are built: main.cpp passes the real implementations, tests their doubles.
struct Seams
{
    MessageSink &messages;
    FileChooser &files;
};

} // namespace sorabel
