// The output settings in the running program: the graphics pane's settings command opens the
// sheet while the preview is shown, and OK recomposes the document with the new settings.

#include "UiTestSupport.h"

#include "CGrfFrame.h"
#include "CommandIds.h"

#include "output/CLayoutSheet.h"
#include "output/CPrintDoc.h"

#include <QLineEdit>
#include <QTest>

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

TEST_F(OutputSettingsTest, AHeaderLeftByTheFocusThatLeavesNoRoomComposesNoPages)
{
    Doc().PageLayout.MarginTop = Doc().PageLayout.MarginBottom = 8.0;
    Doc().FooterLayout.LineHeight = 8.0;
    // The number reaches the composer when the focus leaves it for the button; Cancel keeps it.
    ASSERT_TRUE(RunSheet(QStringLiteral("8"), "Abbrechen"));
    EXPECT_EQ(Doc().HeaderLayout.LineHeight, 8.0);
    EXPECT_TRUE(messages.Shown().empty());

    Doc().SetModified(true);
    Frame().UpdateViews(CMainFrame::UpdatePreview);
    EXPECT_EQ(Doc().PageCount, 0);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Die Ränder, Kopf- und Fußzeilen lassen keinen Platz für den Text."});
    Frame().UpdateCommands();
    EXPECT_FALSE(Frame().GetCommand(ID_PRINT_PROTOCOL)->isEnabled());
}

} // namespace
