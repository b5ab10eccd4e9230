// The cells of the tables: a check box that the table toggles once per click, a drop-down list
// of its column's items, read-only cells that stay selectable, and the width a cell needs to
// show its content whole.

#include "TableFixture.h"

#include "CGridDelegate.h"
#include "CGridView.h"

#include "database/CDBLastfall.h"
#include "geometry/StringTable.h"

#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include <cmath>

namespace {

constexpr int kRow = 2;      // the one data row
constexpr int kSwitch = 1;   // the self-weight switch
constexpr int kLoadType = 2; // the type of the first vertical load
constexpr int kStatus = 3;

// One row of a load case: its self-weight switch and the type of its first vertical load.
class CLoadSwitchTable final : public CGridView
{
public:
    explicit CLoadSwitchTable(const StcTableLinks& links) : CGridView(Layout(), links) {}

    static StcGridLayout Layout()
    {
        StcGridLayout layout;
        layout.number = 4;
        layout.title = 2108;
        layout.headerRows = 1;
        layout.recordClass = CID_DBLastfall;
        layout.columns = {{.width = 1},
                          {.width = 2,
                           .kind = ECellKind::CheckBox,
                           .value = ECellValue::WholeNumber,
                           .decimals = 0,
                           .alignment = Qt::AlignCenter},
                          {.width = 4, .kind = ECellKind::DropDown, .choices = 2100},
                          {.width = 2}};
        layout.headings = {{.row = 1, .column = 1, .text = "Eigengew."}, {.row = 1, .column = 2, .text = "Lasttyp"}};
        return layout;
    }

protected:
    void FillCells(const CDBObject& record) override
    {
        const auto& load = static_cast<const CDBLastfall&>(record);
        SetDataRowCount(1);
        SetCellText(kRow, kSwitch, load.selfWeight != 0 ? "1" : "0");
        SetCellText(kRow, kLoadType, GetModel().GetChoices(kLoadType).value(load.bundle.vertical.front().type).toStdString());
        SetCellText(kRow, kStatus, load.IsCalculated() ? "OK" : "NO");
    }
    void StoreCells(CDBObject& copy) override
    {
        auto& load = static_cast<CDBLastfall&>(copy);
        int flag = 0;
        if (ReadCell(kRow, kSwitch, flag) && flag >= 0)
            load.selfWeight = flag;
        const qsizetype type = GetModel().GetChoices(kLoadType).indexOf(GetModel().GetText(kRow, kLoadType));
        if (type >= 0)
            load.bundle.vertical.front().type = static_cast<int>(type);
    }
    bool OnLButtonClickedRowCol(int row, int column) override
    {
        if (!CGridView::OnLButtonClickedRowCol(row, column))
            return false;
        if (row == kRow && column == kSwitch) {
            ToggleCheckBox(row, column);
            TransferData(true);
        }
        return true;
    }
};

class CGridDelegateTest : public CTableFixture
{
protected:
    void SetUp() override
    {
        AddCurrent(CID_DBLastfall, "LF");
        CDBLastfall copy(Load());
        copy.bundle.vertical.resize(1);
        store.BeginChange();
        store.SetObject(store.GetCurrentIndex(), &copy);
        store.EndChange();
        table = std::make_unique<CLoadSwitchTable>(Links());
        table->resize(401, 200);
        table->show();
        table->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(table.get()));
        table->TransferData(false);
    }

    CDBLastfall& Load() { return dynamic_cast<CDBLastfall&>(*store.GetCurrentObject()); }
    QPoint Centre(int column) const { return table->visualRect(table->GetModel().index(kRow, column)).center(); }
    void Click(int column) { QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, Centre(column)); }
    QComboBox* OpenList() const { return table->viewport()->findChild<QComboBox*>(); }

    std::unique_ptr<CLoadSwitchTable> table;
};

TEST_F(CGridDelegateTest, OneClickOnACheckBoxSwitchesItOnce)
{
    const int steps = store.CanUndoRedo(EUndoRedo::Undo);
    Click(kSwitch);
    EXPECT_EQ(Load().selfWeight, 1);
    EXPECT_EQ(table->GetModel().GetText(kRow, kSwitch), QStringLiteral("1"));
    EXPECT_EQ(store.CanUndoRedo(EUndoRedo::Undo), steps + 1);
    EXPECT_FALSE(table->IsEditing()) << "a check box opens no editor";
    EXPECT_TRUE(table->grab().save(QStringLiteral(TARVEL_BUILD_DIR "/tarvel_grid_cells.png")));

    Click(kSwitch);
    EXPECT_EQ(Load().selfWeight, 0);
    // The space bar switches the current check box as a click does.
    QTest::keyClick(table.get(), Qt::Key_Space);
    EXPECT_EQ(Load().selfWeight, 1);
    EXPECT_EQ(store.CanUndoRedo(EUndoRedo::Undo), steps + 3);
}

TEST_F(CGridDelegateTest, ADropDownListOffersItsColumnsItemsAndStoresTheChosenOne)
{
    Click(kLoadType);
    QComboBox* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->currentText(), QStringLiteral("Fx [kN]"));
    EXPECT_TRUE(table->IsEditing());
    // The user picks the second item from the open list.
    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Load().bundle.vertical.front().type, 1);
    EXPECT_EQ(table->GetModel().GetText(kRow, kLoadType), QStringLiteral("Mx [kNm]"));
    EXPECT_FALSE(table->IsEditing());
    // Enter moves on as in any cell: past the read-only status to the switch of the only row.
    EXPECT_EQ(table->currentIndex(), table->GetModel().index(kRow, kSwitch));

    // A typed letter picks its item at once.
    QTest::keyClick(table.get(), Qt::Key_Right);
    QTest::keyClick(table.get(), Qt::Key_Q);
    QApplication::processEvents();
    EXPECT_EQ(Load().bundle.vertical.front().type, 3);
    EXPECT_EQ(table->GetModel().GetText(kRow, kLoadType), QString::fromUtf8("qx [kN\\m]"));
}

TEST_F(CGridDelegateTest, ReadOnlyCellsStaySelectableButNeverBecomeCurrent)
{
    const CGridModel& model = table->GetModel();
    const QModelIndex status = model.index(kRow, kStatus);
    EXPECT_EQ(model.flags(status), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    EXPECT_FALSE(model.flags(model.index(kRow, kSwitch)) & Qt::ItemIsEditable) << "the table toggles it";
    EXPECT_TRUE(model.flags(model.index(kRow, kLoadType)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable) << "the title";

    Click(kStatus);
    EXPECT_FALSE(table->currentIndex().isValid());
    EXPECT_EQ(model.GetText(kRow, kStatus), QStringLiteral("NO"));
    EXPECT_EQ(model.data(status, Qt::BackgroundRole), QVariant()) << "it looks like any cell";
}

// A cell needs its text's width as laid out in the view's font, bold where the cell is, with
// the style's margin left and right of it and the grid line. Numbers are summed from their
// characters, which must come to the same; texts with letters are laid out whole.
TEST(CCellWidthsTest, ACellNeedsItsTextAsLaidOutWithTheMarginsAndTheGridLine)
{
    QTableView view;
    const CCellWidths widths(view);
    const int padding = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) + 1;
    QStringList texts = {"-6314.159", "5446.770", "0.000", "-0.5", "1,25", "12 345", "+7",
                         "[kN/m^2]", "Anteile [kN/m^2]", "Höhe [m]", "1.5e+06"};
    for (int i = 0; i < 1000; ++i)
        texts.push_back(QString::number(i * 37.919 - 20000.0, 'f', i % 4));
    for (const bool bold : {false, true}) {
        QFont font = view.font();
        font.setBold(bold);
        const QFontMetricsF metrics(font);
        for (const QString& text : texts) {
            SCOPED_TRACE(testing::Message() << text.toStdString() << (bold ? " bold" : ""));
            CGridModel::StcCell cell;
            cell.text = text;
            cell.bold = bold;
            EXPECT_EQ(widths.Of(cell), static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + padding);
        }
    }
    CGridModel::StcCell empty;
    EXPECT_EQ(widths.Of(empty), 0) << "an empty cell needs nothing";
    CGridModel::StcCell box;
    box.kind = ECellKind::CheckBox;
    box.text = QStringLiteral("1");
    EXPECT_EQ(widths.Of(box), view.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &view) + padding)
        << "a check box needs its box";
}

// Texts with letters are laid out once per font and then remembered: the same text in a view
// of another size, or again in the first one, still needs the width of its own font.
TEST(CCellWidthsTest, ARememberedTextKeepsTheWidthOfEachFont)
{
    QTableView small;
    QTableView large;
    QFont font = small.font();
    font.setPointSizeF(3.0 * font.pointSizeF());
    large.setFont(font);
    CGridModel::StcCell cell;
    cell.text = QStringLiteral("l= 2.500[m], al= 36.870 [°Grad]");
    for (const QTableView* view : {&small, &large, &small}) {
        const int padding = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 1;
        const int laidOut = static_cast<int>(std::ceil(QFontMetricsF(view->font()).horizontalAdvance(cell.text)));
        EXPECT_EQ(CCellWidths(*view).Of(cell), laidOut + padding) << view->font().pointSizeF();
    }
}

} // namespace
