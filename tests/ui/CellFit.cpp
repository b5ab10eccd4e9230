/*
 * Finds text that a window cuts off and returns one readable line for each finding, so an empty
 * result means that nothing was found. CutControls goes through the labels, buttons, group boxes,
 * lists and edits of a window and compares their sizes with what Qt says they need. It hands
 * tables on to CutCells, which measures cell texts against column widths. Sizes are taken as they
 * stand, so the window must have been laid out before.
 */
#include "CellFit.h"

#include "CGridModel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QTableView>

#include <set>
#include <utility>

namespace {

// Gives, for instance: QLabel \"Name\" is 40 x 16, needs 52 x 16.
std::string Describe(const QWidget& widget, const QString& text, const QSize& size, const QSize& needed)
{
    return widget.metaObject()->className() + std::string(" \"") + text.toStdString() + "\" is " +
           std::to_string(size.width()) + " x " + std::to_string(size.height()) + ", needs " +
           std::to_string(needed.width()) + " x " + std::to_string(needed.height());
}

// Too small in one direction is enough; 60 x 10 fails against 50 x 12.
bool Smaller(const QSize& size, const QSize& needed)
{
    return size.width() < needed.width() || size.height() < needed.height();
}

// Whether the field shows its text from the first character to the last: painted with the
// cursor at its end and then at its start, the two cursors stand as far apart as the text is
// wide. (A field scrolls its text when it paints.)
bool ShowsWholeText(QLineEdit& field)
{
    // Remembered because the measurement moves the cursor; it is put back before returning.
    const int position = field.cursorPosition();
    const auto cursorAt = [&field](int at) {
        field.setCursorPosition(at);
        // repaint() paints at once, whereas update() would only schedule it and the cursor
        // rectangle could still reflect the old scroll position.
        field.repaint();
        return field.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    };
    const int end = cursorAt(static_cast<int>(field.text().size()));
    const int start = cursorAt(0);
    field.setCursorPosition(position);
    // With a 120 pixel text in a field with room for 80, the field scrolls and the cursors end up
    // only about 80 apart, so the check fails. An empty text gives 0 >= 0 and passes.
    return end - start >= field.fontMetrics().horizontalAdvance(field.text());
}

// Whether the list's current item fits beside its arrow.
bool ShowsWholeItem(const QComboBox& list)
{
    // Filled in by hand because QComboBox::initStyleOption is protected.
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    option.currentText = list.currentText();
    const QRect field = list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
    return field.width() >= list.fontMetrics().horizontalAdvance(list.currentText());
}

} // namespace

std::vector<std::string> CutCells(const QTableView& view)
{
    const QAbstractItemModel& model = *view.model();
    const QStyle& style = *view.style();
    // The space Qt's item delegate leaves beside the text: the focus frame margin plus one pixel,
    // on both sides.
    const int margins = 2 * (style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    const int gridLine = view.showGrid() ? 1 : 0;
    const int box = style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &view);

    std::vector<std::string> cut;
    // Cells belonging to a span already handled; only its first cell is measured.
    std::set<std::pair<int, int>> covered;
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            if (covered.count({row, column}) > 0)
                continue;
            // In rows from the top, the first cell met of a span is its first cell.
            const int rowSpan = view.rowSpan(row, column);
            const int columnSpan = view.columnSpan(row, column);
            for (int r = row; r < row + rowSpan; ++r) {
                for (int c = column; c < column + columnSpan; ++c)
                    covered.insert({r, c});
            }
            const QModelIndex index = model.index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            // Tested after the span was entered in covered, so the cells under an empty span are
            // skipped too.
            if (text.isEmpty())
                continue;
            // What the cell's font sets explicitly wins and the rest comes from the view, so a
            // cell without a font of its own is measured in the view's.
            const QFont font = qvariant_cast<QFont>(index.data(Qt::FontRole)).resolve(view.font());
            const bool checkBox = index.data(CGridModel::CellKindRole).toInt() == static_cast<int>(ECellKind::CheckBox);
            // A text of 50 pixels with a focus margin of 2 needs 50 + 2 * (2 + 1) + 1 = 57 with
            // grid lines on. A check box cell needs only the box and the grid line, however long
            // its text.
            const int needed = (checkBox ? box : QFontMetrics(font).horizontalAdvance(text) + margins) + gridLine;
            int width = 0;
            // A span may use the width of all its columns together.
            for (int c = column; c < column + columnSpan; ++c)
                width += view.columnWidth(c);
            if (width < needed)
                cut.push_back("row " + std::to_string(row) + ", column " + std::to_string(column) + ": \"" +
                              text.toStdString() + "\" needs " + std::to_string(needed) + " pixels, has " +
                              std::to_string(width));
        }
    }
    const QHeaderView& headings = *view.horizontalHeader();
    // isVisible() is false for a hidden header and also while the table's window is not shown;
    // headings are then not checked.
    for (int column = 0; headings.isVisible() && column < headings.count(); ++column) {
        if (headings.sectionSize(column) < headings.sectionSizeHint(column))
            cut.push_back("heading of column " + std::to_string(column) + " needs " +
                          std::to_string(headings.sectionSizeHint(column)) + " pixels, has " +
                          std::to_string(headings.sectionSize(column)));
    }
    return cut;
}

std::vector<std::string> CutControls(const QWidget& window)
{
    std::vector<std::string> cut;
    // True for widgets that would appear if the window were shown, so the window itself need not
    // be on screen, while hidden parts are left out.
    const auto shown = [&window](const QWidget* widget) { return widget->isVisibleTo(&window); };
    for (QLabel* label : window.findChildren<QLabel*>()) {
        // A wrapping label may be narrower than its preferred size and break its lines, so only
        // its minimum counts.
        const QSize needed = label->wordWrap() ? label->minimumSizeHint() : label->sizeHint();
        if (shown(label) && Smaller(label->size(), needed))
            cut.push_back(Describe(*label, label->text(), label->size(), needed));
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // Buttons without text have nothing to cut off.
        if (shown(button) && !button->text().isEmpty() && Smaller(button->size(), button->sizeHint()))
            cut.push_back(Describe(*button, button->text(), button->size(), button->sizeHint()));
    }
    for (QGroupBox* group : window.findChildren<QGroupBox*>()) {
        if (shown(group) && Smaller(group->size(), group->minimumSizeHint()))
            cut.push_back(Describe(*group, group->title(), group->size(), group->minimumSizeHint()));
    }
    for (QComboBox* list : window.findChildren<QComboBox*>()) {
        // The size is tested first; a list that is large enough can still fail because its current
        // item does not fit beside the arrow.
        if (shown(list) && (Smaller(list->size(), list->minimumSizeHint()) || !ShowsWholeItem(*list)))
            cut.push_back(Describe(*list, list->currentText(), list->size(), list->minimumSizeHint()));
    }
    // findChildren returns non-const pointers even from a const window, which ShowsWholeText needs
    // to move the cursor.
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
        // A list's own field is the list's.
        if (shown(field) && !qobject_cast<QComboBox*>(field->parentWidget()) &&
            (Smaller(field->size(), field->minimumSizeHint()) || !ShowsWholeText(*field)))
            cut.push_back(Describe(*field, field->text(), field->size(), field->minimumSizeHint()));
    }
    for (const QTableView* table : window.findChildren<QTableView*>()) {
        if (!shown(table))
            continue;
        // The object name in front tells the tables of one window apart.
        for (const std::string& cell : CutCells(*table))
            cut.push_back(table->objectName().toStdString() + ": " + cell);
    }
    return cut;
}
