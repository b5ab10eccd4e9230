// The output settings in the running program: the graphics pane's settings command opens the
// sheet while the preview is shown, and OK recomposes the document with the new settings, as
// Cancel does after values that reached the composer; the preview shows it as the sheet closes.

#include "UiTestSupport.h"

#include "CGrfFrame.h"
#include "CommandIds.h"

#include "output/CContentGrid.h"
#include "output/CEMFCtrl.h"
#include "output/CLayoutSheet.h"
#include "output/CPrintDoc.h"
#include "output/CPrintDocPreview.h"

#include "database/CDBEinzelquerschnitt.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

namespace {

class OutputSettingsTest : public CTarvelAppTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        AddThroughCommand(5);
        messages.Clear();
    }
    QAction& SettingsCommand()
    {
        Frame().UpdateCommands();
        return *Frame().GetGraphicsPane()->GetCommand(ID_GRAPHICS_SETTINGS);
    }
    // Sets the header's line height on its page and closes the sheet with the button.
    bool RunSheet(const QString& lineHeight, const char* button)
    {
        return TriggerWithModalDialog<CLayoutSheet>(SettingsCommand(), [&](CLayoutSheet& sheet) {
            // Active, so that the focus moves as the user moves it.
            sheet.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&sheet));
            sheet.GetTabs().setCurrentIndex(1);
            QLineEdit* edit = sheet.GetPage(1)->GetEdit(1066);
            edit->setFocus(Qt::MouseFocusReason);
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, lineHeight);
            ClickButton(sheet, button);
        });
    }

    CPrintDoc& Doc() { return app->GetPrintDoc(); }
};

TEST_F(OutputSettingsTest, OkRecomposesTheShownDocumentWithTheNewHeader)
{
    ASSERT_TRUE(Frame().GetGraphicsPane()->IsPreviewShown());
    ASSERT_TRUE(SettingsCommand().isEnabled());
    // Margin 0.5 and header band 3 cm at first: the text starts at 29.7 - 0.5 - 3.0.
    EXPECT_DOUBLE_EQ(Doc().PrintAreaUpperRight.y, 26.2);

    ASSERT_TRUE(RunSheet(QStringLiteral("8"), "OK"));
    EXPECT_FALSE(Doc().IsModified()) << "composed anew";
    EXPECT_DOUBLE_EQ(Doc().PrintAreaUpperRight.y, 21.2);
    EXPECT_GT(Doc().PageCount, 0);
    EXPECT_TRUE(messages.Shown().empty());
}

// 120 single cross-sections list over several pages; page 2 is shown when the sheet opens. A
// header band of 5 cm (Cancel keeps it) and then one of 7 cm (OK) each take rows off every page.
// As the sheet closes, the preview shows the page and the list that the next click would show,
// which composes the document anew.
TEST_F(OutputSettingsTest, ThePreviewShowsTheNewCompositionAsTheSheetCloses)
{
    const int protocol = Store().GetCurrentIndex();
    for (int k = 1; k <= 120; ++k) {
        CDBEinzelquerschnitt section;
        AppendRecord(Store(), section, ("TQ " + std::to_string(k)).c_str());
    }
    Select(protocol);
    auto* preview = qobject_cast<CPrintDocPreview*>(Frame().GetGraphicsPane()->GetPreview());
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->isVisible());
    CContentGrid& grid = preview->GetContentGrid();
    const auto pageList = [&] {
        std::vector<QString> texts;
        const CContentModel& model = grid.GetModel();
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                texts.push_back(model.index(r, c).data().toString());
        return texts;
    };
    const auto shownPage = [&] { return preview->GetPageCtrl().grab().toImage(); };
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down);
    ASSERT_EQ(preview->GetPageCtrl().GetPage(), 2);

    const struct
    {
        const char* button;
        QString lineHeight;
    } closings[] = {{"Abbrechen", QStringLiteral("5")}, {"OK", QStringLiteral("7")}};
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.button);
        const int pagesBefore = Doc().PageCount;
        ASSERT_TRUE(RunSheet(closing.lineHeight, closing.button));
        EXPECT_FALSE(Doc().IsModified()) << "composed anew";
        EXPECT_GT(Doc().PageCount, pagesBefore);
        const std::vector<QString> list = pageList();
        const QImage page = shownPage();
        EXPECT_EQ(preview->GetPageCtrl().GetPage(), 2);

        Doc().SetModified(true);
        preview->Refresh();
        EXPECT_EQ(pageList(), list);
        EXPECT_TRUE(shownPage() == page) << "the page shown";
    }
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(OutputSettingsTest, AHeaderLeftByTheFocusThatLeavesNoRoomComposesNoPages)
{
    Doc().PageLayout.MarginTop = Doc().PageLayout.MarginBottom = 8.0;
    Doc().FooterLayout.LineHeight = 8.0;
    // The number reaches the composer when the focus leaves it for the button; Cancel keeps it,
    // and the preview composes the document with it as the sheet closes.
    ASSERT_TRUE(RunSheet(QStringLiteral("8"), "Abbrechen"));
    EXPECT_EQ(Doc().HeaderLayout.LineHeight, 8.0);
    EXPECT_EQ(Doc().PageCount, 0);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Die Ränder, Kopf- und Fußzeilen lassen keinen Platz für den Text."});
    Frame().UpdateCommands();
    EXPECT_FALSE(Frame().GetCommand(ID_PRINT_PROTOCOL)->isEnabled());
}

} // namespace
