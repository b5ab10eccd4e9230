/*
 * Drives Save, Save As and Open of the running program and compares the files on disk, the window
 * title and the store's change flag with what the user should see. The replies are queued before a
 * command runs: ScriptPaths gives one path for each dialog that opens, an empty one meaning
 * Cancel, and ScriptAnswers replies to the message boxes. Afterwards Requests and Texts tell what
 * the dialogs proposed and which questions were asked.
 */
#include "UiTestSupport.h"

#include "CtarvelDoc.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that is missing or cannot be opened reads as empty, so a comparison with expected
    // bytes fails instead of passing unnoticed.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray kVictimBytes = "the bytes of a file that must survive";
// Saved files are checked for this beginning only; the rest of their content is not compared here.
const QByteArray kProjectHeader = "TAR-VEL PROJEKT V 1.00 DB";

// A folder holding victim.tvd with known bytes, and a program with one change to save.
class SaveAsTest : public CTarvelAppTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // half-prepared folder.
        ASSERT_TRUE(folder.isValid());
        QFile file(Victim());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kVictimBytes);
        // Closing flushes the buffered bytes, which ReadAll later reads through a QFile of its
        // own.
        file.close();
        ASSERT_TRUE(Start());
        AddThroughCommand(3);
    }

    QString Victim() const { return folder.filePath(QStringLiteral("victim.tvd")); }
    CtarvelDoc& Doc() { return app->GetDocument(); }

    QTemporaryDir folder;
};

} // namespace

// The name may be typed with or without the suffix: either way the question is asked for the
// file that would be replaced, and only Yes replaces it.
TEST_F(SaveAsTest, AnExistingFileIsReplacedOnlyAfterTheOverwriteQuestion)
{
    for (const QString& typed : {QStringLiteral("victim"), QStringLiteral("victim.tvd")}) {
        SCOPED_TRACE(typed.toStdString());
        // Without this the second pass would still hold the first pass's question, and the
        // comparison with exactly one text would fail.
        messages.Clear();
        // No: the dialog comes again with the name, and its Cancel saves nothing.
        fileDialogs.ScriptPaths({folder.filePath(typed), QString()});
        // The No belongs to the first path; the second, empty path then cancels the repeated
        // dialog, so OnFileSaveAs returns false.
        messages.ScriptAnswers({EMessageAnswer::No});
        EXPECT_FALSE(Doc().OnFileSaveAs());
        ASSERT_EQ(messages.Texts(), std::vector<std::string>{"victim.tvd ist bereits vorhanden.\nMöchten Sie sie ersetzen?"});
        EXPECT_EQ(ReadAll(Victim()), kVictimBytes);
        // The last request is the repeated dialog: it proposes the name with its suffix even when
        // only "victim" was typed.
        EXPECT_EQ(fileDialogs.Requests().back().proposal, Victim());
        EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Unbenannt - tarvel"));
        EXPECT_TRUE(Store().HasChanges());
    }

    fileDialogs.ScriptPaths({folder.filePath(QStringLiteral("victim"))});
    messages.ScriptAnswers({EMessageAnswer::Yes});
    EXPECT_TRUE(Doc().OnFileSaveAs());
    // The header at the start shows that the victim's old bytes are gone.
    EXPECT_TRUE(ReadAll(Victim()).startsWith(kProjectHeader));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("victim.tvd - tarvel"));
    EXPECT_FALSE(Store().HasChanges());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("victim")))) << "no file without the suffix";
}

TEST_F(SaveAsTest, NoToTheQuestionLetsTheUserChooseAnotherName)
{
    // Two paths but one answer: No rejects "victim", and "neu" is free, so it is saved without a
    // second question.
    fileDialogs.ScriptPaths({folder.filePath(QStringLiteral("victim")), folder.filePath(QStringLiteral("neu"))});
    messages.ScriptAnswers({EMessageAnswer::No});
    EXPECT_TRUE(Doc().OnFileSaveAs());
    EXPECT_EQ(ReadAll(Victim()), kVictimBytes);
    EXPECT_TRUE(ReadAll(folder.filePath(QStringLiteral("neu.tvd"))).startsWith(kProjectHeader));
    EXPECT_EQ(Doc().GetPathName(), folder.filePath(QStringLiteral("neu.tvd")));
    EXPECT_EQ(messages.Shown().size(), 1U) << "a new name asks nothing";
}

TEST_F(SaveAsTest, TheDialogKnowsTheSuffixAndProposesTheCurrentName)
{
    // An untitled project: Save asks for a name, proposing the title with the suffix.
    fileDialogs.ScriptPaths({folder.filePath(QStringLiteral("haus"))});
    ASSERT_TRUE(Doc().OnFileSave());
    ASSERT_EQ(fileDialogs.Requests().size(), 1U);
    const CScriptedFileDialogs::StcRequest& first = fileDialogs.Requests().front();
    EXPECT_TRUE(first.save);
    EXPECT_EQ(first.title, QStringLiteral("Speichern unter"));
    EXPECT_EQ(first.proposal, QStringLiteral("Unbenannt.tvd"));
    EXPECT_EQ(first.filter, QStringLiteral("tarvel Files (*.tvd)"));
    EXPECT_EQ(first.defaultSuffix, QStringLiteral("tvd"));
    EXPECT_EQ(Doc().GetPathName(), folder.filePath(QStringLiteral("haus.tvd")));

    // A titled project saves in place without a dialog; Save As proposes its path.
    AddThroughCommand(3);
    ASSERT_TRUE(Doc().OnFileSave());
    // Still the one request of the first save, so this save opened no dialog.
    EXPECT_EQ(fileDialogs.Requests().size(), 1U);
    // The only scripted path went to the first save, so this dialog ends as cancelled.
    EXPECT_FALSE(Doc().OnFileSaveAs()) << "cancelled";
    EXPECT_EQ(fileDialogs.Requests().back().proposal, folder.filePath(QStringLiteral("haus.tvd")));
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(CTarvelAppTest, OpenTakesThePathOfTheDialog)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("haus.tvd"));
    ASSERT_TRUE(Start());
    AddThroughCommand(1);
    ASSERT_TRUE(app->GetDocument().DoSave(path));
    // Back to an untitled project, so the title can change to haus.tvd only by opening the file.
    ASSERT_TRUE(app->GetDocument().OnFileNew());

    // One entry for each of the two Open commands: the first cancels, the second picks the saved
    // file.
    fileDialogs.ScriptPaths({QString(), path});
    app->GetDocument().OnFileOpen();
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Unbenannt - tarvel")) << "cancelled";
    app->GetDocument().OnFileOpen();
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("haus.tvd - tarvel"));
    EXPECT_EQ(fileDialogs.Requests().back().filter, QStringLiteral("tarvel Files (*.tvd);;Alle Dateien (*)"));
    EXPECT_FALSE(fileDialogs.Requests().back().save);
}
