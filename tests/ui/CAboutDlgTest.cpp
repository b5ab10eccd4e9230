/*
 * Checks the info dialog from three sides: whether its menu command is available, what its text
 * view holds, and how its parts are placed and react. The command test goes through a running
 * application and its frame, while the other tests build the dialog directly and read it through
 * its getters. Tests that depend on geometry or input first show the dialog and wait until it is
 * exposed. No test shares a dialog with another, so their order does not matter.
 */
#include "UiTestSupport.h"

#include "CAboutDlg.h"
#include "CommandIds.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

// The bold runs of a document's text, in order.
QStringList BoldRuns(const QTextDocument& document)
{
    // Walks the text blocks and the fragments in each. A fragment is a stretch of characters with
    // one format, so a heading comes back as one entry only while its format is uniform.
    QStringList runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().fontWeight() >= QFont::Bold)
                runs.append(fragment.text());
        }
    }
    return runs;
}

} // namespace

TEST_F(CTarvelAppTest, TheAboutCommandIsEnabledOnceTheDialogIsInstalled)
{
    ASSERT_TRUE(Start());
    Frame().UpdateCommands();
    EXPECT_TRUE(app->HasAboutDialog());
    EXPECT_TRUE(Frame().GetCommand(ID_APP_ABOUT)->isEnabled());

    // An empty value takes the dialog away again, and the second UpdateCommands brings the
    // command's state up to date before it is read.
    app->SetAboutDialog({});
    Frame().UpdateCommands();
    EXPECT_FALSE(Frame().GetCommand(ID_APP_ABOUT)->isEnabled());
}

TEST(CAboutDlgTest, TheTextHoldsBothHeadingsInBoldAndItsFourPartsInOrder)
{
    CAboutDlg dialog;
    const QTextDocument& document = *dialog.GetInfoView()->document();
    // The whole list is compared, so an additional bold word in the body text fails here too.
    EXPECT_EQ(BoldRuns(document), (QStringList{QStringLiteral("Vorwort"), QStringLiteral("Hinweise/Bedienung")}));

    // The preface, the scope, the operating hints and the closing invitation, in this order.
    const QString text = document.toPlainText();
    const QStringList markers = {QStringLiteral("Vorwort"),
                                 QStringLiteral("Stahlbeton"),
                                 QStringLiteral("Wölbkrafttorsion"),
                                 QStringLiteral("Theorie II. Ordnung"),
                                 QStringLiteral("Schubverformungen"),
                                 QStringLiteral("Hinweise/Bedienung"),
                                 QStringLiteral("'Querschnitte'"),
                                 QStringLiteral("'Ausgabeprotokolle'"),
                                 QStringLiteral("rechten Maustaste"),
                                 QStringLiteral("Registerkarten"),
                                 QStringLiteral("Verbesserungsvorschläge")};
    // Starting at -1 lets a marker at position 0 pass. A marker that is not found gives -1, which
    // is never greater than last, so it fails as well. Only first occurrences count: a marker that
    // also appears earlier in the text is measured there.
    qsizetype last = -1;
    for (const QString& marker : markers) {
        const qsizetype at = text.indexOf(marker);
        EXPECT_GT(at, last) << marker.toStdString();
        last = at;
    }
    // Each heading stands on a line of its own.
    EXPECT_TRUE(text.contains(QStringLiteral("Vorwort\u2028")) || text.contains(QStringLiteral("Vorwort\n")));

    // Arial 12 pt throughout, on the grey background.
    const QTextCharFormat format = document.begin().begin().fragment().charFormat();
    EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_EQ(format.fontPointSize(), 12.0);
    EXPECT_EQ(dialog.GetInfoView()->palette().color(QPalette::Base), QColor(240, 240, 240));
    EXPECT_TRUE(dialog.GetInfoView()->isReadOnly());
    EXPECT_EQ(dialog.GetInfoView()->lineWrapMode(), QTextEdit::WidgetWidth);
}

TEST(CAboutDlgTest, TheTextViewFollowsTheSizeWhileTheBottomRowKeepsItsOwn)
{
    CAboutDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Info über tarvel"));
    EXPECT_EQ(dialog.GetVersionLabel()->text().split(u'\n').front(), QStringLiteral("tarvel V 1.09"));
    EXPECT_EQ(dialog.GetVersionLabel()->text().count(u'\n'), 1) << "two lines";
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.size(), QSize(660, 550));

    // Whole-number division: a scroll bar extent of 17 gives a margin of 8.
    const int margin = dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent) / 2;
    const QWidget* view = dialog.GetInfoView();
    const QWidget* icon = dialog.GetIconLabel();
    const QWidget* version = dialog.GetVersionLabel();
    const QWidget* ok = dialog.GetOkButton();
    // Taken before any resize, these sizes are the reference for the bottom row in the loop below.
    const QSize iconSize = icon->size();
    const QSize versionSize = version->size();
    const QSize okSize = ok->size();

    // The opening size, a larger one and a smaller one. A minimum size above 500 x 400 would stop
    // the test at the size check.
    for (const QSize size : {QSize(660, 550), QSize(900, 720), QSize(500, 400)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        dialog.resize(size);
        QApplication::processEvents();
        ASSERT_EQ(dialog.size(), size);
        // The text view fills the dialog inside the margins above the bottom row.
        EXPECT_EQ(view->geometry(), QRect(margin, margin, size.width() - 2 * margin,
                                          size.height() - 2 * margin - iconSize.height()));
        // The bottom row: icon at the left, the version text beside it, OK at the right edge.
        EXPECT_EQ(icon->geometry(), QRect(QPoint(margin, view->geometry().bottom() + 1), iconSize));
        // QRect::right() is the last pixel inside, hence the + 1 before the margin.
        EXPECT_EQ(version->geometry(), QRect(QPoint(icon->geometry().right() + 1 + margin, icon->y()), versionSize));
        // The last pixel inside again: with a margin of 8 and a width of 660, OK ends at x = 651,
        // leaving 652 to 659 free.
        EXPECT_EQ(ok->geometry().bottomRight(), QPoint(size.width() - 1 - margin, size.height() - 1 - margin));
        EXPECT_EQ(ok->size(), okSize);
        EXPECT_GE(ok->y(), icon->y()) << "OK stays in the bottom row";
        EXPECT_LT(version->geometry().right(), ok->x()) << "the version text stays clear of OK";
    }

    dialog.resize(QSize(660, 550));
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(QStringLiteral(TARVEL_BUILD_DIR "/dialog_info.png")));
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(CAboutDlgTest, ReopeningShowsTheTextAsBuiltWhateverWasDoneInTheView)
{
    // The temporary dialog is gone after this statement; the returned string stays as the
    // reference.
    const QString built = CAboutDlg().GetInfoView()->toHtml();
    {
        CAboutDlg dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTextBrowser* view = dialog.GetInfoView();
        view->setFocus();
        // With everything selected, a single accepted key would replace or delete the whole text,
        // so the keys below would show up clearly in the comparison.
        QTest::keyClick(view->viewport(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_FALSE(view->textCursor().selectedText().isEmpty()) << "the text can be selected";
        QTest::keyClicks(view->viewport(), QStringLiteral("xyz"));
        QTest::keyClick(view->viewport(), Qt::Key_Delete);
        QTest::keyClick(view->viewport(), Qt::Key_Backspace);
        EXPECT_EQ(view->toHtml(), built) << "the view keeps no edits";
        dialog.close();
    }
    CAboutDlg reopened;
    reopened.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reopened));
    EXPECT_EQ(reopened.GetInfoView()->toHtml(), built);
    // The HTML does not include the selection, so it needs its own check.
    EXPECT_TRUE(reopened.GetInfoView()->textCursor().selectedText().isEmpty());
}
