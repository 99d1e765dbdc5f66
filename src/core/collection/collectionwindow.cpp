#include "collection/collectionwindow.h"

#include "board/boardmodel.h"

namespace sorabel {

void LoadCollectionWindow(BoardModel &model)
{
    if (model.collectionWindow().loaded)
        return;
    CollectionWindowState state;
    state.loaded = true;
    state.Text1 = QStringLiteral("1");
    state.Text2 = QString::fromUtf16(CollectionPrompt);
    state.Text3 = QStringLiteral("10");
    model.setCollectionWindow(state);
}

} // namespace sorabel
