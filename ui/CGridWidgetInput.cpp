// The current cell, editing, and what the user does to the grid with the mouse and the keys.

#include "CGridWidget.h"

#include "CGridDelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <tuple>

// The current cell and editing

bool CGridWidget::CanBeCurrent(int row, int column) const
{
    return row >= FrozenRows() && row < m_model->rowCount() && column >= 1 && column <= DataColumns() &&
           m_model->GetCell(row, column).enabled;
}

void CGridWidget::SetCurrentCell(int row, int column)
{
    const QModelIndex current = currentIndex();
    if (m_enterFlag) {
        m_enterFlag = false;
        if (current.isValid())
            std::tie(row, column) = EnterTarget(current.row(), current.column());
    }
    if (!CanBeCurrent(row, column)) {
        RefocusEditor();
        return;
    }
    const QModelIndex target = m_model->index(row, column);
    if (m_delegate->GetOpenEditor()) {
        if (target == m_editCell) {
            RefocusEditor();
            return;
        }
        EndEdit(true);
        if (!CanBeCurrent(row, column))
            return;
    }
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
    scrollTo(target);
}

std::pair<int, int> CGridWidget::EnterTarget(int row, int column) const
{
    const int lastRow = m_model->rowCount() - 1;
    const int columns = DataColumns();
    const auto next = [&](int& r, int& c) {
        if (++c > columns) {
            c = 1;
            if (r < lastRow)
                ++r;
        }
    };
    // Cells that cannot become current are passed over in the same order.
    int r = row;
    int c = column;
    next(r, c);
    for (int steps = (lastRow + 1) * columns; !CanBeCurrent(r, c) && steps > 0; --steps)
        next(r, c);
    return {r, c};
}

void CGridWidget::MoveCurrentCell(int rowStep, int columnStep)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    int row = current.row();
    int column = current.column();
    const int rows = m_model->rowCount();
    do {
        row += rowStep;
        column += columnStep;
        if (row < FrozenRows() || row >= rows || column < 1 || column > DataColumns())
            return;
    } while (!CanBeCurrent(row, column));
    SetCurrentCell(row, column);
}

void CGridWidget::OnEnterPressed()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    if (!m_shape.enterNavigation) {
        MoveCurrentCell(1, 0);
        return;
    }
    const int row = current.row();
    const int column = current.column();
    if (row == NewRow() && !m_editing)
        OnEnterInNewRow(row, column);
    m_enterFlag = true;
    SetCurrentCell(row, column);
}

bool CGridWidget::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The edit counts as begun before the editor sees the key that opened it: a list may take
    // its item from that key and end the edit at once.
    const bool opening = index.isValid() && !m_delegate->GetOpenEditor() && state() != EditingState &&
                         (m_model->flags(index) & Qt::ItemIsEditable);
    if (opening)
        OnStartEditing(index, m_model->GetText(index.row(), index.column()));
    if (!QTableView::edit(index, trigger, event)) {
        if (opening)
            m_editing = false;
        return false;
    }
    // A list chosen with the mouse or F2 opens at once.
    if (auto* list = qobject_cast<QComboBox*>(m_delegate->GetOpenEditor()); opening && list && trigger != AnyKeyPressed)
        list->showPopup();
    return true;
}

void CGridWidget::OnStartEditing(const QModelIndex& index, const QString& text)
{
    m_editing = true;
    m_editStartText = text;
    m_editCell = index;
}

void CGridWidget::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Qt moves no cell of its own: the grid's rules decide below.
    m_closingEditor = true;
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_closingEditor = false;
    OnEndEditing();
    if (m_enterFlag) {
        const QModelIndex current = currentIndex();
        if (!m_shape.enterNavigation) {
            m_enterFlag = false;
            MoveCurrentCell(1, 0);
        } else if (current.isValid()) {
            SetCurrentCell(current.row(), current.column());
        }
    } else if (hint == QAbstractItemDelegate::EditNextItem) {
        MoveCurrentCell(0, 1);
    } else if (hint == QAbstractItemDelegate::EditPreviousItem) {
        MoveCurrentCell(0, -1);
    }
}

void CGridWidget::OnEndEditing()
{
    if (!m_editing)
        return;
    m_editing = false;
    if (m_editCell.isValid() && m_model->GetText(m_editCell.row(), m_editCell.column()) != m_editStartText)
        OnEditChanged();
}

void CGridWidget::OnEditorDestroyed()
{
    // An editor that went without being closed (its row went away) stores nothing.
    if (!m_closingEditor)
        m_editing = false;
}

void CGridWidget::EndEdit(bool commit)
{
    QWidget* editor = m_delegate->GetOpenEditor();
    if (!editor)
        return;
    if (commit)
        commitData(editor);
    closeEditor(editor, commit ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
}

void CGridWidget::AbandonEdit()
{
    const bool wasEditing = m_editing;
    m_editing = false;
    EndEdit(false);
    if (wasEditing)
        OnEditAbandoned();
}

void CGridWidget::RefocusEditor()
{
    if (QWidget* editor = m_delegate->GetOpenEditor())
        editor->setFocus(Qt::OtherFocusReason);
}

bool CGridWidget::OwnsFocusWidget(const QWidget* widget) const
{
    return widget == this || widget == viewport() || widget == m_frozen || widget == m_frozen->viewport();
}

bool CGridWidget::OnLButtonClickedRowCol(int row, int column)
{
    return m_model->GetCell(row, column).enabled;
}

// The user's input

void CGridWidget::PressCell(const QModelIndex& index, Qt::KeyboardModifiers modifiers, bool doubleClick)
{
    if (!index.isValid()) {
        EndEdit(true);
        return;
    }
    const int row = index.row();
    const int column = index.column();
    if (column == 0) {
        if (!m_shape.rowSelection) {
            RefocusEditor();
            return;
        }
        // Whole rows in the label column; Shift extends from where the selection began.
        const int anchor = (modifiers & Qt::ShiftModifier) && m_anchorRow >= 0 ? m_anchorRow : row;
        m_anchorRow = anchor;
        m_cursorRow = row;
        m_draggingRows = true;
        const StcGridRange range = StcGridRange::Rows(std::min(anchor, row), std::max(anchor, row));
        RequestSelection(&range, true, false);
        RefocusEditor();
        return;
    }
    if (m_delegate->GetOpenEditor() && index != m_editCell)
        EndEdit(true);
    const bool clicked = OnLButtonClickedRowCol(row, column);
    if (!CanBeCurrent(row, column)) {
        // A cell that cannot become current asks for a selection of itself, which only a table
        // of its own rules takes (as its row, say).
        if (m_shape.rowSelection) {
            const StcGridRange cell = {row, row, column, column};
            RequestSelection(&cell, true, false);
        }
        RefocusEditor();
        return;
    }
    if (!clicked) {
        RefocusEditor();
        return;
    }
    if (m_shape.rowSelection && HasSelectedRows())
        RequestSelection(nullptr, true, false);
    SetCurrentCell(row, column);
    const QModelIndex cell = m_model->index(row, column);
    if (doubleClick || m_model->GetCell(row, column).kind == ECellKind::DropDown)
        edit(cell, AllEditTriggers, nullptr);
}

void CGridWidget::DragRows(const QModelIndex& index)
{
    if (!m_draggingRows || !index.isValid() || index.row() == m_cursorRow)
        return;
    m_cursorRow = index.row();
    const StcGridRange range = StcGridRange::Rows(std::min(m_anchorRow, m_cursorRow), std::max(m_anchorRow, m_cursorRow));
    RequestSelection(&range, true, false);
}

void CGridWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        PressCell(indexAt(event->position().toPoint()), event->modifiers(), false);
}

void CGridWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        DragRows(indexAt(event->position().toPoint()));
}

void CGridWidget::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    m_draggingRows = false;
}

void CGridWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        PressCell(indexAt(event->position().toPoint()), event->modifiers(), true);
}

bool CGridWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_frozen->viewport())
        return QTableView::eventFilter(watched, event);
    // The frozen rows are part of this table: their clicks and wheel turns are its own.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            PressCell(m_frozen->indexAt(mouse->position().toPoint()), mouse->modifiers(),
                      event->type() == QEvent::MouseButtonDblClick);
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() & Qt::LeftButton)
            DragRows(m_frozen->indexAt(mouse->position().toPoint()));
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_draggingRows = false;
        return true;
    case QEvent::Wheel:
        QApplication::sendEvent(viewport(), event);
        return true;
    default:
        return false;
    }
}

void CGridWidget::keyPressEvent(QKeyEvent* event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const QModelIndex current = currentIndex();
    const int page = std::max(viewport()->height() / std::max(rowHeight(FrozenRows()), 1) - FrozenRows(), 1);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in an editor reaches the view too: the edit's end then moves the cell.
        if (!m_delegate->GetOpenEditor())
            OnEnterPressed();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (current.isValid())
            MoveCurrentCell(event->key() == Qt::Key_Up ? -1 : 1, 0);
        else if (m_shape.rowSelection)
            MoveRowSelection(event->key() == Qt::Key_Up ? -1 : 1, shift);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        MoveCurrentCell(event->key() == Qt::Key_PageUp ? -page : page, 0);
        break;
    case Qt::Key_Left:
    case Qt::Key_Backtab:
        MoveCurrentCell(0, -1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Tab:
        MoveCurrentCell(0, 1);
        break;
    case Qt::Key_Space:
        // A check box answers the space bar like a click.
        if (current.isValid() && m_model->GetCell(current.row(), current.column()).kind == ECellKind::CheckBox) {
            OnLButtonClickedRowCol(current.row(), current.column());
            break;
        }
        [[fallthrough]];
    default:
        if (event->key() == Qt::Key_F2 && current.isValid()) {
            edit(current, EditKeyPressed, event);
            break;
        }
        // A typed character opens the editor of the current cell with it.
        if (current.isValid() && !event->text().isEmpty() && !(event->modifiers() & Qt::ControlModifier) &&
            edit(current, AnyKeyPressed, event))
            break;
        event->ignore();
        return;
    }
    event->accept();
}

void CGridWidget::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // Reached by the keyboard, the table offers its first cell that can be typed into.
    if (currentIndex().isValid() || event->reason() == Qt::MouseFocusReason)
        return;
    for (int row = FrozenRows(); row < m_model->rowCount(); ++row) {
        for (int column = 1; column <= DataColumns(); ++column) {
            if (CanBeCurrent(row, column)) {
                SetCurrentCell(row, column);
                return;
            }
        }
    }
}

void CGridWidget::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // The frozen rows cover the top of the body: a row above the first one below them is
    // brought to just below them.
    if (index.isValid() && index.row() >= FrozenRows()) {
        const int firstVisible = verticalScrollBar()->value() + FrozenRows();
        if (index.row() < firstVisible) {
            verticalScrollBar()->setValue(index.row() - FrozenRows());
            return;
        }
    }
    QTableView::scrollTo(index, hint);
}

void CGridWidget::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    Refresh();
    PlaceFrozenRows();
}
