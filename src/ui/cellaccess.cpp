#include "ui/cellaccess.h"

#include "board/boardmodel.h"
#include "board/cellspeech.h"
#include "ui/accessibility.h"
#include "ui/celledit.h"
#include "ui/textbox.h"

#include <QAccessibleWidget>
#include <QHash>

namespace sorabel {

namespace {

QHash<const QObject *, const BoardModel *> &cellModels()
{
    static auto *models = new QHash<const QObject *, const BoardModel *>; // kept past every cell
    return *models;
}

class CellInterface : public LineEditInterface
{
public:
    explicit CellInterface(CellEdit *cell) : LineEditInterface(cell, QAccessible::EditableText) {}
    using LineEditText::text;

    // The selection is there so that a typed digit replaces the text; it
    // is nothing to hear.
    int selectionCount() const override { return 0; }
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }

    QString text(QAccessible::Text t) const override
    {
        const BoardModel *model = cellModels().value(object());
        const int index = static_cast<CellEdit *>(widget())->index();
        if (!model)
            return QAccessibleWidget::text(t);
        switch (t) {
        case QAccessible::Name:
            return cellName(*model, index);
        case QAccessible::Description:
            return cellDescription(*model, index);
        case QAccessible::Value:
            return model->cellText(index);
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        // Every cell takes an entry by a click; a given only refuses typing,
        // and says so when typed on.
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = false;
        return state;
    }
};

MarkedWidgets &cells()
{
    static auto *marked = new MarkedWidgets;
    return *marked;
}

QAccessibleInterface *factory(const QString &, QObject *object)
{
    // Qt may ask while a cell is being destroyed, when it is a plain QWidget
    // already: qobject_cast sees that, a static cast would not.
    if (auto *cell = qobject_cast<CellEdit *>(object); cell && cells().contains(object))
        return new CellInterface(cell);
    return nullptr;
}

} // namespace

void describeCells(const std::array<CellEdit *, 81> &boxes, const BoardModel &model)
{
    QAccessible::installFactory(factory);
    for (CellEdit *cell : boxes) {
        cellModels().insert(cell, &model);
        QObject::connect(cell, &QObject::destroyed,
                         [](QObject *gone) { cellModels().remove(gone); });
        markAndRenew<CellInterface>(cells(), cell);
    }
}

bool isDescribedCell(const QObject *object)
{
    return cells().contains(object);
}

} // namespace sorabel
