#include "CtarvelDoc.h"

#include "CExpView.h"
#include "CMainFrame.h"
#include "CtarvelApp.h"

#include "database/CDataBase.h"
#include "geometry/Messages.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace {

const QString kFilter = QStringLiteral("tarvel Files (*.tvd)");

} // namespace

CtarvelDoc::CtarvelDoc(CtarvelApp& app) : m_app(app) {}

bool CtarvelDoc::OnNewDocument()
{
    CDataBase& store = m_app.GetDataBase();
    store.New();
    store.ResetUndo(true);
    if (CMainFrame* frame = m_app.GetMainWnd())
        frame->UpdateViews(6);
    return true;
}

bool CtarvelDoc::OnOpenDocument(const QString& path)
{
    CDataBase& store = m_app.GetDataBase();
    if (!store.Load(QFile::encodeName(path).toStdString()))
        return false;
    store.ResetUndo(true);
    if (CMainFrame* frame = m_app.GetMainWnd())
        frame->UpdateViews(6);
    return true;
}

bool CtarvelDoc::OnSaveDocument(const QString& path)
{
    CDataBase& store = m_app.GetDataBase();
    if (!store.Save(QFile::encodeName(path).toStdString()))
        return false;
    m_modified = store.HasChanges();
    if (CMainFrame* frame = m_app.GetMainWnd())
        frame->UpdateViews(6);
    return true;
}

bool CtarvelDoc::SaveModified()
{
    m_modified = m_app.GetDataBase().HasChanges();
    if (!m_modified)
        return true;
    const std::string question = "Änderungen in " + GetTitle().toStdString() + " speichern?";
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
    const QString path = QFileDialog::getOpenFileName(m_app.GetMainWnd(), QStringLiteral("Öffnen"), QString(),
                                                      kFilter + QStringLiteral(";;Alle Dateien (*)"));
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

bool CtarvelDoc::OpenDocumentFile(const QString& path)
{
    if (!SaveModified())
        return false;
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

bool CtarvelDoc::DoSave(const QString& path)
{
    QString target = path;
    if (target.isEmpty()) {
        target = QFileDialog::getSaveFileName(m_app.GetMainWnd(), QStringLiteral("Speichern unter"),
                                              m_path.isEmpty() ? GetTitle() + QStringLiteral(".tvd") : m_path,
                                              kFilter);
        if (target.isEmpty())
            return false;
        if (QFileInfo(target).suffix().isEmpty())
            target += QStringLiteral(".tvd");
    }
    if (!OnSaveDocument(target))
        return false;
    SetPathName(target);
    return true;
}

QString CtarvelDoc::GetTitle() const
{
    return m_path.isEmpty() ? QStringLiteral("Unbenannt") : QFileInfo(m_path).fileName();
}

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
