#pragma once
// The running program with a record of the input tables selected, driven as the user drives
// it: a click on a tab, clicks into cells and row labels, typed keys, and clicks into the
// drawing of the graphics pane.

#include "UiTestSupport.h"

#include "CDrawingBoardWindow.h"
#include "CGridFrame.h"
#include "CGridView.h"
#include "CGrfFrame.h"
#include "CGrfView.h"
#include "CommandIds.h"

#include "database/CDataBase.h"
#include "geometry/CVkGeoElement.h"
#include "geometry/Messages.h"
#include "geometry/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTest>

#include <set>
#include <string>
#include <vector>

// Keys go where the focus is, as the user's keys do; an editor closes after the event loop.
inline void Type(const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}
inline void Key(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
    QApplication::processEvents();
}

// What the store looked like each time message 2021 was shown: the undo steps then.
class CNoticeWatch final : public CMessageService
{
public:
    explicit CNoticeWatch(CDataBase& store) : m_store(store), m_previous(SetMessageService(this)) {}
    ~CNoticeWatch() override { SetMessageService(m_previous); }
    CNoticeWatch(const CNoticeWatch&) = delete;
    CNoticeWatch& operator=(const CNoticeWatch&) = delete;

    void ShowStop(std::string_view text) override
    {
        if (text == GetText(2021))
            stepsAtNotice.push_back(m_store.CanUndoRedo(EUndoRedo::Undo));
        m_previous->ShowStop(text);
    }
    bool AskYesNo(std::string_view text) override { return m_previous->AskYesNo(text); }
    EMessageAnswer AskSaveChanges(std::string_view text) override { return m_previous->AskSaveChanges(text); }
    void ShowPlain(std::string_view text) override { m_previous->ShowPlain(text); }

    std::vector<int> stepsAtNotice;

private:
    CDataBase& m_store;
    CMessageService* m_previous;
};

class CInputTableTest : public CTarvelAppTest
{
protected:
    // Starts the program in a roomy window and adds a record of the folder through "Neu".
    void StartWith(int folder)
    {
        ASSERT_TRUE(Start());
        Frame().resize(1400, 1000);
        QApplication::processEvents();
        AddThroughCommand(folder);
        messages.Clear();
    }

    CGridFrame& Pane() { return *Frame().GetTablePane(); }
    CGridView& Table(int number) { return *Pane().GetTable(number); }
    CGeoDrawing& Drawing() { return app->GetGeoDrawing(); }
    QWidget& DrawingArea() { return *Frame().GetGraphicsPane()->GetGraphicsView()->GetBoardWindow()->GetDrawingArea(); }

    // Clicks the table's tab.
    CGridView& Open(int number)
    {
        QTabBar& bar = *Pane().GetTabBar();
        for (int i = 0; i < bar.count(); ++i) {
            if (bar.tabData(i).toInt() == number)
                QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(i).center());
        }
        EXPECT_EQ(Pane().GetActiveTable(), &Table(number));
        return Table(number);
    }

    QString Text(const CGridView& table, int row, int column) const { return table.GetModel().GetText(row, column); }
    std::vector<QString> RowTexts(const CGridView& table, int row) const
    {
        std::vector<QString> texts;
        for (int column = 1; column <= table.DataColumns(); ++column)
            texts.push_back(Text(table, row, column));
        return texts;
    }

    // Presses, moves or releases the mouse over a cell of the body, brought into view first.
    void Mouse(CGridView& table, QTest::MouseAction action, int row, int column, Qt::KeyboardModifiers modifiers = {})
    {
        const QModelIndex index = table.GetModel().index(row, column);
        static_cast<QTableView&>(table).scrollTo(index); // the grid's own rule for the frozen rows
        const QPoint at = table.visualRect(index).center();
        if (action == QTest::MouseMove)
            QTest::mouseMove(table.viewport(), at);
        else
            QTest::mouseEvent(action, table.viewport(), Qt::LeftButton, modifiers, at);
    }
    void Click(CGridView& table, int row, int column) { Mouse(table, QTest::MouseClick, row, column); }
    // Chooses an item of a drop-down cell: the click opens its list, the item ends the edit.
    void Choose(CGridView& table, int row, int column, const QString& item)
    {
        // Lists of earlier edits go first, so that the one found is this cell's.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Click(table, row, column);
        auto* list = table.viewport()->findChild<QComboBox*>();
        ASSERT_NE(list, nullptr);
        const int index = list->findText(item, Qt::MatchExactly);
        ASSERT_GE(index, 0) << item.toStdString();
        list->hidePopup();
        list->setCurrentIndex(index);
        emit list->activated(index);
        // The closed list goes, and the keys go to the table again: its window is active
        // once more after the list's popup.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        table.activateWindow();
        table.setFocus();
        QApplication::processEvents();
    }
    // Drags over the row labels from one row to another.
    void Drag(CGridView& table, int fromRow, int toRow)
    {
        Mouse(table, QTest::MousePress, fromRow, 0);
        Mouse(table, QTest::MouseMove, toRow, 0);
        Mouse(table, QTest::MouseRelease, toRow, 0);
    }
    // Types each text into the current cell and ends it with Enter; an empty text is Enter
    // alone, which takes the table's proposal in the new row.
    void Enter(const std::vector<QString>& texts)
    {
        for (const QString& text : texts) {
            Type(text);
            Key(Qt::Key_Return);
        }
    }
    std::pair<int, int> Current(const CGridView& table) const
    {
        return {table.currentIndex().row(), table.currentIndex().column()};
    }

    void CalculateAll()
    {
        Frame().UpdateCommands();
        QAction* command = Frame().GetCommand(ID_CALCULATE_ALL);
        ASSERT_TRUE(command->isEnabled());
        command->trigger();
    }

    int UndoSteps() { return Store().CanUndoRedo(EUndoRedo::Undo); }
    int Notices() const
    {
        int count = 0;
        for (const auto& shown : messages.Shown())
            count += shown.text == GetText(2021) ? 1 : 0;
        return count;
    }

    // The display list: the index of the group of a kind and id, and the highlighted groups.
    int GroupOf(int kind, int id)
    {
        StcVkGeoGroup group;
        for (int i = 0; i < Drawing().GetGroupCount(); ++i) {
            if (Drawing().GetGroup(i, group) && group.Kind == kind && group.Id == id)
                return i;
        }
        return -1;
    }
    std::set<int> Highlighted()
    {
        std::set<int> groups;
        StcVkGeoGroup group;
        for (int i = 0; i < Drawing().GetGroupCount(); ++i) {
            if (Drawing().GetGroup(i, group) && group.Highlighted != 0)
                groups.insert(i);
        }
        return groups;
    }
    // The ids of the groups of a kind, in list order.
    std::vector<int> IdsOfKind(int kind)
    {
        std::vector<int> ids;
        StcVkGeoGroup group;
        for (int i = 0; i < Drawing().GetGroupCount(); ++i) {
            if (Drawing().GetGroup(i, group) && group.Kind == kind)
                ids.push_back(group.Id);
        }
        return ids;
    }
    // Clicks the drawing a quarter along the first line of a group, where only that group lies.
    void ClickGroup(int group)
    {
        StcVkGeoGroup g;
        ASSERT_TRUE(Drawing().GetGroup(group, g));
        CVkGeoElement line;
        ASSERT_TRUE(Drawing().GetElement(g.First, line));
        const CVkPunkt at(0.75 * line.P0.x + 0.25 * line.P1.x, 0.75 * line.P0.y + 0.25 * line.P1.y, 0.0);
        const StcVkDevicePoint pixel = Drawing().ModelToScreen(at);
        QTest::mouseClick(&DrawingArea(), Qt::LeftButton, {}, QPoint(pixel.x, pixel.y));
    }
};
