/*
 * Runs the file commands as a chain: the save prompt, the store's own step, the new path, then the
 * explorer's rebuild. A step that fails or is cancelled ends the chain, so the path changes only
 * after the store has succeeded. m_path is the only state kept here, and an empty one marks a
 * project without a file. Window updates are skipped while GetMainWnd returns nullptr, as it does
 * during start-up.
 */
#include "CtarvelDoc.h"

#include "CExpView.h"
#include "CMainFrame.h"
#include "CtarvelApp.h"
#include "PlatformServices.h"

#include "database/CDataBase.h"
#include "geometry/Messages.h"
#include "output/QtTexts.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kFilter = GetQText(2395);
const QString kSuffix = QStringLiteral("tvd");

} // namespace

CtarvelDoc::CtarvelDoc(CtarvelApp& app) : m_app(app) {}

bool CtarvelDoc::OnNewDocument()
{
    CDataBase& store = m_app.GetDataBase();
    store.New();
    store.ResetUndo(true);
    if (CMainFrame* frame = m_app.GetMainWnd())
        frame->UpdateViews(CMainFrame::UpdateTablesAndPreview);
    return true;
}

bool CtarvelDoc::OnOpenDocument(const QString& path)
{
    CDataBase& store = m_app.GetDataBase();
    // encodeName converts the path to the platform's file name encoding. After a failed load the
    // undo reset and the view update are both skipped.
    if (!store.Load(QFile::encodeName(path).toStdString()))
        return false;
    store.ResetUndo(true);
    if (CMainFrame* frame = m_app.GetMainWnd())
        frame->UpdateViews(CMainFrame::UpdateTablesAndPreview);
    return true;
}

bool CtarvelDoc::OnSaveDocument(const QString& path)
{
    if (!m_app.GetDataBase().Save(QFile::encodeName(path).toStdString()))
        return false;
    if (CMainFrame* frame = m_app.GetMainWnd())
        frame->UpdateViews(CMainFrame::UpdateTablesAndPreview);
    return true;
}

// True means the caller may go on, either because nothing needs saving or because the user
// answered No. After Yes the result is that of DoSave, so cancelling the file name dialog or a
// failed save also stops the caller.
bool CtarvelDoc::SaveModified()
{
    if (!m_app.GetDataBase().HasChanges())
        return true;
    const std::string question = FormatText(2390, GetTitle().toStdString());
    switch (Messages().AskSaveChanges(question)) {
    case EMessageAnswer::Yes:
        return DoSave(m_path);
    case EMessageAnswer::No:
        return true;
    case EMessageAnswer::Cancel:
        break;
    }
    return false;
}

bool CtarvelDoc::OnFileNew()
{
    if (!SaveModified() || !OnNewDocument())
        return false;
    SetPathName(QString());
    InitialUpdate();
    return true;
}

void CtarvelDoc::OnFileOpen()
{
    // Qt separates the filters of a file dialog with ";;"; an empty result means the user
    // cancelled.
    const QString path = FileDialogs().GetOpenFileName(m_app.GetMainWnd(), GetQText(2392),
                                                       kFilter + QStringLiteral(";;") + GetQText(2396));
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

bool CtarvelDoc::OpenDocumentFile(const QString& path)
{
    if (!SaveModified())
        return false;
    // Only a failed load takes the path off the recent list; stopping at the save prompt leaves
    // the list alone.
    if (!OnOpenDocument(path)) {
        m_app.RemoveFromRecentFileList(path);
        return false;
    }
    SetPathName(path);
    InitialUpdate();
    return true;
}

bool CtarvelDoc::OnFileSave()
{
    return DoSave(m_path);
}

bool CtarvelDoc::OnFileSaveAs()
{
    return DoSave(QString());
}

// The path is taken over only after the file has been written, so a failed save under a new name
// keeps the old path, title and recent list.
bool CtarvelDoc::DoSave(const QString& path)
{
    const QString target = path.isEmpty() ? AskSaveName() : path;
    if (target.isEmpty() || !OnSaveDocument(target))
        return false;
    SetPathName(target);
    return true;
}

QString CtarvelDoc::AskSaveName() const
{
    // A project without a file is proposed under its title plus ".tvd", a saved one under its
    // present path.
    QString proposal = m_path.isEmpty() ? GetTitle() + u'.' + kSuffix : m_path;
    for (;;) {
        QString name = FileDialogs().GetSaveFileName(m_app.GetMainWnd(), GetQText(2393), proposal, kFilter, kSuffix);
        if (name.isEmpty())
            return {};
        // "plan" becomes "plan.tvd", while "plan.txt" keeps the suffix that was typed.
        if (QFileInfo(name).suffix().isEmpty())
            name += u'.' + kSuffix;
        // The question names the file that would be replaced, so it comes after the suffix.
        if (!QFileInfo::exists(name))
            return name;
        const std::string question = FormatText(2391, QFileInfo(name).fileName().toStdString());
        if (Messages().AskYesNo(question))
            return name;
        // After a No the dialog opens again with the refused name, ready to be altered.
        proposal = name;
    }
}

QString CtarvelDoc::GetTitle() const
{
    return m_path.isEmpty() ? GetQText(2394) : QFileInfo(m_path).fileName();
}

// The path is made absolute, so it and its recent entry do not depend on the current directory. An
// empty path leaves the recent list alone. The title is updated last because GetTitle derives it
// from m_path.
void CtarvelDoc::SetPathName(const QString& path)
{
    m_path = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    if (!m_path.isEmpty())
        m_app.AddToRecentFileList(m_path);
    if (CMainFrame* frame = m_app.GetMainWnd())
        frame->UpdateFrameTitle();
}

void CtarvelDoc::InitialUpdate()
{
    if (CMainFrame* frame = m_app.GetMainWnd())
        frame->GetExplorerView()->OnInitialUpdate();
}
