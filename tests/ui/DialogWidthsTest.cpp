// The dialogs, the pages of the output settings sheet and the preview's table of contents show
// every label, field, list, box and button whole at their first size.

#include "CellFit.h"
#include "UiTestSupport.h"

#include "CAboutDlg.h"
#include "CGrfFrame.h"
#include "CMenue01.h"
#include "CMenue02.h"

#include "output/CContentGrid.h"
#include "output/CLayoutSheet.h"
#include "output/CPrintDoc.h"
#include "output/DialogControls.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Opens each window at the size it gives itself and lets CutControls or CutCells list what is cut;
// an empty list passes.
class CDialogWidthsTest : public CTarvelAppTest
{
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    // Shows the window at its first size, expects nothing of it cut and keeps its picture.
    void ExpectWhole(QWidget& window, const char* name)
    {
        SCOPED_TRACE(name);
        window.show();
        // Only shown controls count, so a window measured before it is on screen could pass with
        // nothing checked.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Comparing with an empty vector, rather than asking for emptiness, prints each cut
        // control's description on failure.
        EXPECT_EQ(CutControls(window), std::vector<std::string>());
        EXPECT_TRUE(window.grab().save(QStringLiteral(TARVEL_BUILD_DIR "/first_size_%1.png").arg(QLatin1String(name))));
    }
};

TEST_F(CDialogWidthsTest, TheDrawingSettingsTheObjectAndTheAboutDialogShowEverythingWhole)
{
    CMenue01 settings(app->GetDrawingBoard(), &Frame());
    ExpectWhole(settings, "grafikeinstellungen");
    // The dialog works on a clone, so the store's own object stays out of its reach. The clone is
    // declared first and therefore outlives the dialog.
    std::unique_ptr<CDBObject> project = Store().GetObjectAt(0)->Clone();
    CMenue02 object(*project, &Frame());
    ExpectWhole(object, "objekt");
    CAboutDlg about(&Frame());
    ExpectWhole(about, "info");
}

TEST_F(CDialogWidthsTest, EveryPageOfTheOutputSettingsShowsEverythingWhole)
{
    // Indexed by tab number: the names must follow the sheet's page order, with at least PageCount
    // of them.
    const char* names[] = {"ausgabe_seitenlayout", "ausgabe_kopfzeilen", "ausgabe_fusszeilen", "ausgabe_tabellen",
                           "ausgabe_grafikeinstellungen"};
    for (int tab = 0; tab < CLayoutSheet::PageCount; ++tab) {
        // A new sheet for each page, opened on that page, so that every page is measured at its
        // first size.
        CLayoutSheet sheet(app->GetPrintDoc(), &Frame(), tab);
        // On a wrong tab the check would measure another page and save its picture under this
        // page's name.
        ASSERT_EQ(sheet.GetTabs().currentIndex(), tab);
        ExpectWhole(sheet, names[tab]);
    }
}

TEST_F(CDialogWidthsTest, ANumberFieldShowsTenDigitsWhole)
{
    QWidget owner;
    QLineEdit* field = MakeNumberEdit(owner, 1060);
    // The text is set before the window is shown, so the field is measured with all ten digits in
    // it.
    field->setText(QStringLiteral("1234567890"));
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    EXPECT_EQ(CutControls(owner), std::vector<std::string>());
}

TEST_F(CDialogWidthsTest, ThePreviewsTableOfContentsShowsItsHeadingsPagesAndTitlesWholeAtTheStartSize)
{
    AddThroughCommand(ProtocolFolder);
    // Handles the pending events first, so that the preview is laid out before its table is looked
    // up and measured.
    QApplication::processEvents();
    const auto* contents = Frame().findChild<CContentGrid*>();
    ASSERT_NE(contents, nullptr);
    ASSERT_TRUE(contents->isVisible());
    // Checks the cells of this table alone, not the other controls of the main frame.
    EXPECT_EQ(CutCells(*contents), std::vector<std::string>());
    EXPECT_TRUE(Frame().grab().save(QStringLiteral(TARVEL_BUILD_DIR "/first_size_vorschau.png")));
}

} // namespace
