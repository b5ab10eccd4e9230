// Printing and the preview in the running program: a selected output protocol shows its
// document beside the table of contents; the print command prints the current project through
// the print dialog; every kind of change leads to a new composition at the next refresh.

#include "UiTestSupport.h"

#include "PdfText.h"
#include "ScriptedPrintDialog.h"

#include "CGrfFrame.h"
#include "CommandIds.h"
#include "CtarvelDoc.h"
#include "PlatformServices.h"

#include "database/CDBAusgabe.h"
#include "database/CDBProjekt.h"
#include "output/CContentGrid.h"
#include "output/CEMFCtrl.h"
#include "output/CPrintDocPreview.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

namespace {

class PrintAndPreviewTest : public CTarvelAppTest
{
protected:
    void SetUp() override
    {
        m_previousDialog = SetPrintDialogService(&printDialog);
        ASSERT_TRUE(Start());
    }
    void TearDown() override
    {
        CTarvelAppTest::TearDown();
        SetPrintDialogService(m_previousDialog);
    }

    CPrintDoc& Doc() { return app->GetPrintDoc(); }
    CPrintDocPreview* Preview() { return dynamic_cast<CPrintDocPreview*>(Frame().GetGraphicsPane()->GetPreview()); }
    int Rows() { return Preview()->GetContentGrid().GetModel().rowCount(); }
    QAction* Command(int id)
    {
        Frame().UpdateCommands();
        return Frame().GetCommand(id);
    }

    // Adds an output protocol through the command "Neu"; the explorer selects it.
    int AddProtocol()
    {
        AddThroughCommand(5);
        return Store().GetCurrentIndex();
    }

    // Changes a record in one change bracket, as a table or dialog does, without any refresh.
    template <class Record, class Edit>
    void EditRecord(int index, Edit edit)
    {
        auto copy = Store().GetObjectAt(index)->Clone();
        edit(dynamic_cast<Record&>(*copy));
        Store().BeginChange();
        Store().SetObject(index, copy.get());
        Store().EndChange();
    }
    void PrintOnly(int index, std::initializer_list<int> keys)
    {
        EditRecord<CDBAusgabe>(index, [keys](CDBAusgabe& protocol) {
            for (CPrintDocPoint& entry : protocol.Outline)
                entry.SetPrint(entry.Group == 0 && (entry.Key < 2204 || std::find(keys.begin(), keys.end(), entry.Key) != keys.end()));
        });
    }

    // The composition rewrites the header text every time it runs, so a stamp there tells
    // whether it ran since.
    void StampComposer() { Doc().HeaderLayout.Text = "stamp"; }
    bool Recomposed() { return Doc().HeaderLayout.Text != "stamp"; }

    CScriptedPrintDialog printDialog;
    QTemporaryDir dir;

private:
    CPrintDialogService* m_previousDialog = nullptr;
};

} // namespace

TEST_F(PrintAndPreviewTest, ASelectedProtocolShowsItsDocument)
{
    EXPECT_FALSE(Frame().GetGraphicsPane()->IsPreviewShown());
    EXPECT_FALSE(Command(ID_PRINT_PROTOCOL)->isEnabled());
    AddProtocol();
    ASSERT_NE(Preview(), nullptr);
    EXPECT_TRUE(Frame().GetGraphicsPane()->IsPreviewShown());
    EXPECT_GT(Doc().PageCount, 0);
    EXPECT_GT(Rows(), 0);
    EXPECT_EQ(Preview()->GetPageCtrl().GetPage(), 1);
    EXPECT_TRUE(Command(ID_PRINT_PROTOCOL)->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    QApplication::processEvents();
    EXPECT_TRUE(Frame().grab().save(QStringLiteral(TARVEL_BUILD_DIR "/tarvel_main_preview.png")));

    Select(1);
    EXPECT_FALSE(Frame().GetGraphicsPane()->IsPreviewShown());
    EXPECT_FALSE(Command(ID_PRINT_PROTOCOL)->isEnabled());
}

TEST_F(PrintAndPreviewTest, ThePrintCommandPrintsTheCurrentProject)
{
    const int protocol = AddProtocol();
    // The project is renamed while the preview is not refreshed: the job composes anew.
    EditRecord<CDBProjekt>(0, [](CDBProjekt& project) { project.SetName("Hochhaus"); });
    ASSERT_EQ(Store().GetCurrentIndex(), protocol);
    ASSERT_TRUE(Doc().IsModified()); // marked, but not composed again
    const QString path = dir.filePath("protokoll.pdf");
    printDialog.ScriptPdf(path);
    ASSERT_TRUE(Command(ID_PRINT_PROTOCOL)->isEnabled());
    Command(ID_PRINT_PROTOCOL)->trigger();

    EXPECT_EQ(printDialog.calls, 1);
    EXPECT_EQ(printDialog.shownDocName, QStringLiteral("Unbenannt"));
    EXPECT_EQ(PdfPageCount(path), Doc().PageCount);
    const QString text = PdfPageText(path);
    EXPECT_TRUE(HasLine(text, R"(Projekt:\s+Hochhaus)")) << text.toStdString();
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(PrintAndPreviewTest, AProtocolWithoutPagesCannotBePrinted)
{
    const int protocol = AddProtocol();
    PrintOnly(protocol, {});
    Frame().UpdateViews(CMainFrame::UpdatePreview);
    EXPECT_EQ(Doc().PageCount, 0);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Preview()->GetPageCtrl().GetPage(), 0);
    EXPECT_FALSE(Command(ID_PRINT_PROTOCOL)->isEnabled());
}

TEST_F(PrintAndPreviewTest, EachKindOfChangeRecomposesAtTheNextRefresh)
{
    const int protocol = AddProtocol();
    StampComposer();
    Frame().UpdateViews(CMainFrame::UpdatePreview);
    EXPECT_FALSE(Recomposed());

    EditRecord<CDBProjekt>(0, [](CDBProjekt& project) { project.SetName("Hochhaus"); });
    Frame().UpdateViews(CMainFrame::UpdatePreview);
    EXPECT_TRUE(Recomposed()) << "edit";

    StampComposer();
    ASSERT_EQ(Store().GetCurrentIndex(), protocol);
    Command(ID_CALCULATE_ALL)->trigger();
    EXPECT_TRUE(Recomposed()) << "Alles berechnen";

    StampComposer();
    ASSERT_TRUE(Command(ID_UNDO)->isEnabled());
    Command(ID_UNDO)->trigger();
    Select(protocol);
    EXPECT_TRUE(Recomposed()) << "undo";

    StampComposer();
    ASSERT_TRUE(app->GetDocument().OnFileNew());
    EXPECT_TRUE(Doc().IsModified()) << "New";
}

// A save drops the placeholder of a deleted protocol, so the protocols behind it move down one
// index: the one that now holds the index of the document composed before is composed anew.
TEST_F(PrintAndPreviewTest, ProtocolsMovedByASaveAreComposedAnew)
{
    const int a = AddProtocol();
    const int b = AddProtocol();
    const int c = AddProtocol();
    PrintOnly(b, {2204});
    PrintOnly(c, {2204, 2205});
    Select(a);
    ASSERT_TRUE(Command(ID_OBJECT_DELETE)->isEnabled());
    messages.ScriptAnswers({EMessageAnswer::Yes});
    Command(ID_OBJECT_DELETE)->trigger();
    Select(b);
    EXPECT_EQ(Rows(), 1);
    Select(1);
    ASSERT_TRUE(app->GetDocument().DoSave(dir.filePath("verschoben.tvd")));
    Select(b); // now at the index that c had
    ASSERT_EQ(Store().GetCurrentIndex(), b);
    ASSERT_EQ(Store().GetObjectAt(b)->GetName(), "AP 3");
    EXPECT_EQ(Rows(), 2);
}
