/*
 * Drives the drawing settings dialog by typing into its edits and clicking its buttons, then
 * checks what reaches the drawing settings and the board's rotation step and grid size. Edits are
 * addressed by control id, and the control order differs in one place from the order of the
 * settings arrays. The first test goes through the graphics pane's command, the others construct
 * the dialog directly on the board. Refused input must leave the old values standing, accepted
 * input must be there after OK and must survive a save and reload, and none of it may count as a
 * change of the project.
 */
#include "GraphicsTestSupport.h"

#include "CGridFrame.h"
#include "CGridView.h"
#include "CMenue01.h"
#include "CommandIds.h"
#include "CtarvelDoc.h"

#include "database/CDrawingBoard.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The running program with its graphics pane, which installs the dialog at start.
class CMenue01Test : public CGraphicsTest
{
protected:
    // A live reference, so a test can preset the values a dialog will start from and later read
    // what OK wrote.
    StcDrawingSettings& Settings() { return Drawing().Settings(); }

    // Counts the recorded prompts that ask about saving; other kinds of message do not count.
    int SaveQuestions() const
    {
        int count = 0;
        for (const auto& shown : messages.Shown())
            count += shown.kind == CRecordingMessages::EKind::SaveChanges ? 1 : 0;
        return count;
    }
};

// Compares exactly, without a tolerance, since the tests demand that an untouched value comes back
// bit for bit. EXPECT rather than ASSERT lets one run report every group that differs.
void ExpectSameSettings(const StcDrawingSettings& actual, const StcDrawingSettings& expected)
{
    EXPECT_EQ(actual.BaseTextHeight, expected.BaseTextHeight);
    EXPECT_EQ(actual.TextFactor, expected.TextFactor);
    EXPECT_EQ(actual.PageMarkerRadius, expected.PageMarkerRadius);
    EXPECT_EQ(actual.WallDivision, expected.WallDivision);
    EXPECT_EQ(actual.SizeFactor, expected.SizeFactor);
}

TEST_F(CMenue01Test, OkWithoutEditsWritesBackTheSameValuesAndChangesNothingInTheProject)
{
    // Values that a short decimal text would not bring back exactly, and a marker radius
    // that no control shows.
    StcDrawingSettings odd;
    // 0.1 + 0.2 is 0.30000000000000004 as a double, so text shortened to 0.3 and parsed again
    // would fail the exact comparison after OK.
    odd.BaseTextHeight = {0.1 + 0.2, 1.0 / 3.0, 12345.6789};
    odd.TextFactor = {2.0 / 3.0, 0.7, 0.35, 1e-4, 99999.99999, 0.5, 3.0};
    odd.PageMarkerRadius = 0.2;
    odd.WallDivision = {17, 999};
    odd.SizeFactor = {7.0, 0.125, 0.001, 0.05};
    Settings() = odd;
    Board().rotationStep = 7.5;
    Board().gridSize = 0.25;
    Select(1);
    const CGridView* table = Frame().GetTablePane()->GetActiveTable();
    ASSERT_NE(table, nullptr);
    // The table's view has to differ from WallPointsView, because the later checks recognise a
    // redraw by the board's view type changing to the table's.
    ASSERT_NE(table->GetViewType(), WallPointsView);
    ShowBox();
    Drawing().ZoomAtPoint({10, 10}, 0.5);
    // Taken before any dialog opens: OK has to store exactly this diagonal as the area of the
    // WallPointsView.
    const CVkGerade visible = Drawing().GetViewDiagonal();

    // The graphics pane's settings command opens the dialog the program installed; Cancel
    // leaves everything as it was.
    Frame().UpdateCommands();
    QAction* command = Pane().GetCommand(ID_GRAPHICS_SETTINGS);
    ASSERT_TRUE(command->isEnabled());
    // The script runs while the dialog is modal, so it has to end with a click that closes it;
    // otherwise control would not come back here.
    ASSERT_TRUE(TriggerWithModalDialog<CMenue01>(*command, [](CMenue01& dialog) {
        TypeInto(dialog.GetEdit(1060), QStringLiteral("2"));
        ClickButton(dialog, "Abbrechen");
    }));
    ExpectSameSettings(Settings(), odd);
    EXPECT_EQ(Board().GetViewType(), WallPointsView) << "nothing is drawn again";

    const bool shown = TriggerWithModalDialog<CMenue01>(*command, [](CMenue01& dialog) {
        EXPECT_EQ(dialog.GetEdit(1073)->text(), QStringLiteral("17"));
        // Edit 1066 is TextFactor[3], since the seven text factors start at 1063. Its 1e-4 has to
        // appear as a plain decimal, not with an exponent.
        EXPECT_EQ(dialog.GetEdit(1066)->text(), QStringLiteral("0.0001"));
        EXPECT_EQ(dialog.GetEdit(1076)->text(), QStringLiteral("7.5"));
        EXPECT_EQ(dialog.GetEdit(1077)->text(), QStringLiteral("0.25"));
        ClickButton(dialog, "OK");
    });
    ASSERT_TRUE(shown);

    EXPECT_TRUE(messages.Shown().empty());
    ExpectSameSettings(Settings(), odd);
    EXPECT_EQ(Board().rotationStep, 7.5);
    EXPECT_EQ(Board().gridSize, 0.25);
    // The view shown is stored, then the active table draws its picture anew.
    EXPECT_TRUE(Board().GetView(WallPointsView).area.PointAt(0.0) == visible.PointAt(0.0));
    EXPECT_TRUE(Board().GetView(WallPointsView).area.PointAt(1.0) == visible.PointAt(1.0));
    EXPECT_EQ(Board().GetViewType(), table->GetViewType());
    // Writing the settings leaves neither a pending change nor an undo step, which is why closing
    // the frame below must not ask about saving.
    EXPECT_FALSE(Store().HasChanges());
    EXPECT_EQ(Store().CanUndoRedo(EUndoRedo::Undo), 0);
    EXPECT_TRUE(Frame().close());
    EXPECT_EQ(SaveQuestions(), 0) << "the drawing settings are no change of the project";
}

TEST_F(CMenue01Test, RefusesValuesOutsideTheRangesAndKeepsTheFocusOnTheEdit)
{
    const std::string realRange = "Geben Sie eine Zahl zwischen 0.0001 und 100000 ein.";
    const std::string wholeRange = "Geben Sie eine ganze Zahl zwischen 2 und 999 ein.";
    const std::string noNumber = "Geben Sie eine Zahl ein.";
    // An empty message marks input that OK accepts; value is compared only in that case.
    struct Case { int id; const char* text; std::string message; double value; };
    const Case cases[] = {
        {1060, "0", realRange, 0.0},
        {1060, "100001", realRange, 0.0},
        {1060, "-1", realRange, 0.0},
        {1060, "0.0001", "", 0.0001},    // the lower bound itself
        {1060, "0,5", "", 0.5},          // a decimal comma counts
        {1072, "100000", "", 100000.0},  // the upper bound itself
        {1073, "1", wholeRange, 0.0},
        {1073, "1000", wholeRange, 0.0},
        {1073, "2", "", 2.0},
        {1073, "2.7", wholeRange, 0.0},  // a wall division is whole, not rounded
        {1074, "999", "", 999.0},
        {1074, "abc", wholeRange, 0.0},
        {1074, "12abc", wholeRange, 0.0},
        {1060, "2abc", noNumber, 0.0},   // a field holds the number alone
        {1072, "2,5", "", 2.5},
        {1077, "abc", noNumber, 0.0},
        {1076, "nan", noNumber, 0.0},
        {1066, "inf", noNumber, 0.0},
        {1075, "", noNumber, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " \"" << c.text << '"');
        messages.Clear();
        // Each case starts from default settings, so a refused case can be checked against the
        // defaults whatever an earlier accepted case wrote.
        Settings() = StcDrawingSettings();
        CMenue01 dialog(Board(), &Frame());
        dialog.show();
        QLineEdit* edit = dialog.GetEdit(c.id);
        TypeInto(edit, QString::fromUtf8(c.text));
        // Moves the focus off the edit under test, to 1061 when that edit is 1060 itself. Only
        // then does finding the focus on it after OK prove that the refusal put it there.
        dialog.GetEdit(1060 == c.id ? 1061 : 1060)->setFocus();
        ClickButton(dialog, "OK");
        if (!c.message.empty()) {
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
            EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
            EXPECT_EQ(dialog.focusWidget(), edit);
            // The whole text is selected, ready to be typed over. For the empty input at 1075 both
            // sides are empty strings.
            EXPECT_EQ(edit->selectedText(), edit->text());
            ExpectSameSettings(Settings(), StcDrawingSettings());
            continue;
        }
        EXPECT_TRUE(messages.Shown().empty());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const StcDrawingSettings& s = Settings();
        // Maps a control id to the value it writes, for the ids that occur in accepted cases:
        // 1060, 1072, 1073 and 1074. For example, 1074 - 1073 gives WallDivision[1]. An accepted
        // case for another id needs its own branch here.
        const double written = c.id == 1060 ? s.BaseTextHeight[0]
                             : c.id == 1072 ? s.SizeFactor[2]
                             : s.WallDivision[static_cast<std::size_t>(c.id - 1073)];
        EXPECT_EQ(written, c.value);
    }
}

TEST_F(CMenue01Test, TheFirstFailingEditInControlOrderIsReportedAlone)
{
    CMenue01 dialog(Board(), &Frame());
    dialog.show();
    // The loads' size factor stands above the stresses' wall division but comes after it in
    // control order.
    TypeInto(dialog.GetEdit(1075), QStringLiteral("0"));
    TypeInto(dialog.GetEdit(1074), QStringLiteral("1"));
    ClickButton(dialog, "OK");
    // Comparing the complete list also rules out a second message for edit 1075.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Geben Sie eine ganze Zahl zwischen 2 und 999 ein."});
    EXPECT_EQ(dialog.focusWidget(), dialog.GetEdit(1074));
}

TEST_F(CMenue01Test, CancelWritesNothing)
{
    CMenue01 dialog(Board(), &Frame());
    dialog.show();
    // One edit for each target: 1061 belongs to the drawing settings, 1077 is the board's grid
    // size, and Cancel must spare both.
    TypeInto(dialog.GetEdit(1061), QStringLiteral("2,5"));
    TypeInto(dialog.GetEdit(1077), QStringLiteral("3"));
    ClickButton(dialog, "Abbrechen");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ExpectSameSettings(Settings(), StcDrawingSettings());
    EXPECT_EQ(Board().gridSize, 1.0);
}

TEST_F(CMenue01Test, TabWalksTheEditsInControlOrder)
{
    CMenue01 dialog(Board(), &Frame());
    dialog.show();
    EXPECT_EQ(dialog.focusWidget(), dialog.GetEdit(CMenue01::FirstEdit)) << "it opens on the first edit";
    EXPECT_EQ(dialog.GetEdit(CMenue01::FirstEdit)->selectedText(), QStringLiteral("0.5"));
    // Starts at the second edit because the first has the focus already. Each Tab goes to whatever
    // widget holds the focus, as it would from a keyboard.
    for (int id = CMenue01::FirstEdit + 1; id <= CMenue01::LastEdit; ++id) {
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dialog.focusWidget(), dialog.GetEdit(id)) << id;
    }
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QPushButton*>(QStringLiteral("OK")));
}

TEST_F(CMenue01Test, TheNextSaveHoldsTheNewValues)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("einstellungen.tvd"));
    CMenue01 dialog(Board(), &Frame());
    dialog.show();
    // One new value per edit, in control order.
    const char* typed[] = {"0,25", "0.3", "0.35", "1.5", "0.8", "0.4", "0.9", "0.45", "1.1", "0.55",
                           "12", "6", "0,002", "20", "30", "0.075", "15", "2,5"};
    // The table is indexed by distance from FirstEdit, so its 18 entries must match the ids 1060
    // to 1077 one for one; adding an edit means adding an entry in the same place.
    for (int id = CMenue01::FirstEdit; id <= CMenue01::LastEdit; ++id)
        TypeInto(dialog.GetEdit(id), QString::fromLatin1(typed[id - CMenue01::FirstEdit]));
    ClickButton(dialog, "OK");
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(Store().HasChanges());
    ASSERT_TRUE(app->GetDocument().DoSave(path));

    // Overwrites everything just saved with different values, so the checks below can pass only if
    // opening the file brings the typed ones back.
    Settings() = StcDrawingSettings();
    Board().rotationStep = 5.0;
    Board().gridSize = 1.0;
    ASSERT_TRUE(app->GetDocument().OpenDocumentFile(path));

    StcDrawingSettings expected;
    expected.BaseTextHeight = {0.25, 0.3, 0.35};
    expected.TextFactor = {1.5, 0.8, 0.4, 0.9, 0.45, 1.1, 0.55};
    // The fourth size factor, 0.075, was typed at 1075, after the two wall divisions, while the
    // first three come before them at 1070 to 1072.
    expected.SizeFactor = {12.0, 6.0, 0.002, 0.075};
    expected.WallDivision = {20, 30};
    ExpectSameSettings(Settings(), expected);
    EXPECT_EQ(Board().rotationStep, 15.0);
    EXPECT_EQ(Board().gridSize, 2.5);
}

TEST_F(CMenue01Test, Screenshot)
{
    CMenue01 dialog(Board(), &Frame());
    dialog.show();
    // Handles pending layout and paint events before the picture is taken. The test checks only
    // that the image could be written, not what it shows.
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(QStringLiteral(TARVEL_BUILD_DIR "/dialog_grafikeinstellungen.png")));
}

} // namespace
