/*
 * Wires the store, the drawing board, the page composer, the document and the main window together
 * and takes them apart again. The constructor links the data objects; InstallPlatformServices
 * registers the services, and InitInstance builds the window, loads or creates the project and
 * only then registers the window. ExitInstance undoes the window part, and the destructor calls it
 * before it cuts the remaining links. The recent file list lives only in the profile and is read
 * and rewritten as a whole.
 */
#include "CtarvelApp.h"

#include "CAboutDlg.h"
#include "CExpView.h"
#include "CGrfFrame.h"
#include "CMainFrame.h"
#include "CMenue01.h"
#include "CMenue02.h"
#include "CtarvelDoc.h"
#include "Icons.h"
#include "PlatformServices.h"

#include "output/CLayoutSheet.h"
#include "output/CPrintDocPreview.h"
#include "output/EmbeddedFont.h"
#include "output/PrintJob.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

constexpr std::string_view kRecentSection = "Recent File List";
constexpr int kRecentCount = 4;

// The profile's keys count from 1: index 0 gives "File1", index 3 gives "File4".
std::string RecentEntry(int i)
{
    return "File" + std::to_string(i + 1);
}

} // namespace

// CtarvelDoc's constructor only stores the reference, so it can be given *this while the
// application is still being built.
CtarvelApp::CtarvelApp() : m_document(std::make_unique<CtarvelDoc>(*this))
{
    m_database.SetComposer(&m_printDoc);
    m_database.SetDrawingBoard(&m_drawingBoard);
    m_drawingBoard.SetViewReceiver(&m_viewForwarder);
    // The board reset its views before it knew the composer; now they reach it.
    m_drawingBoard.ResetAllViews();
}

// The window goes first, while the data it shows still exists. A service is unregistered only if
// this object created it, so services installed by someone else stay in place.
CtarvelApp::~CtarvelApp()
{
    ExitInstance(0);
    m_drawingBoard.SetViewReceiver(nullptr);
    m_database.SetDrawingBoard(nullptr);
    m_database.SetComposer(nullptr);
    if (m_messages)
        SetMessageService(nullptr);
    if (m_printDialog)
        SetPrintDialogService(nullptr);
    if (m_fileDialogs)
        SetFileDialogService(nullptr);
    if (m_colorDialogs)
        SetColorDialogService(nullptr);
    if (m_profile)
        SetProfile(nullptr);
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

// The setters receive plain pointers; the objects belong to this class and must stay alive until
// the destructor has unregistered them.
void CtarvelApp::InstallPlatformServices()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Orvanis"));
    QCoreApplication::setApplicationName(QStringLiteral("tarvel"));
    // The task bar finds the program's icon through its desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("tarvel"));
    m_translator = std::make_unique<QTranslator>();
    // If the translation file cannot be loaded, the translator is not installed and Qt's own texts
    // stay untranslated.
    if (m_translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(m_translator.get());
    m_messages = std::make_unique<CMessageBoxService>();
    SetMessageService(m_messages.get());
    m_printDialog = std::make_unique<CQtPrintDialogService>();
    SetPrintDialogService(m_printDialog.get());
    m_fileDialogs = std::make_unique<CQtFileDialogService>();
    SetFileDialogService(m_fileDialogs.get());
    m_colorDialogs = std::make_unique<CQtColorDialogService>();
    SetColorDialogService(m_colorDialogs.get());
    m_profile = std::make_unique<CSettingsProfile>();
    SetProfile(m_profile.get());
}

// The frame gets its dialogs and preview before the project is created or opened. If that fails,
// the frame is destroyed without ever having been visible through GetMainWnd.
bool CtarvelApp::InitInstance(const QStringList& arguments)
{
    LoadEmbeddedFont();
    QApplication::setWindowIcon(ApplicationIcon());
    m_mainFrame = std::make_unique<CMainFrame>(*this);
    m_mainFrame->SetProtocolPrinter([this](CDBAusgabe& protocol) { PrintProtocol(protocol); });
    auto* preview = new CPrintDocPreview(m_database, m_printDoc);
    m_mainFrame->GetGraphicsPane()->SetPreview(preview, [preview] { preview->Refresh(); });
    m_mainFrame->SetNameDialog([frame = m_mainFrame.get()](CDBObject& record) { return CMenue02::Run(record, frame); });
    m_mainFrame->GetGraphicsPane()->SetDrawingSettingsDialog(
        [this](QWidget* parent) { return CMenue01::Run(m_drawingBoard, parent); });
    m_mainFrame->GetGraphicsPane()->SetOutputSettingsDialog(
        [this](QWidget* parent) { return CLayoutSheet::Run(m_printDoc, parent); });
    SetAboutDialog([this] { CAboutDlg::Run(m_mainFrame.get()); });
    // The frame is not yet the application's main window here, so new and open refresh nothing.
    const bool opened = arguments.isEmpty() ? m_document->OnFileNew() : m_document->OpenDocumentFile(arguments.front());
    if (!opened) {
        m_mainFrame.reset();
        return false;
    }
    // From here on GetMainWnd returns the frame. The title and explorer updates that the document
    // skipped during loading are made up for below.
    m_mainWndRegistered = true;
    m_database.SetMainWindow(m_mainFrame.get());
    m_mainFrame->UpdateFrameTitle();
    m_mainFrame->GetExplorerView()->OnInitialUpdate();
    m_mainFrame->ActivateFrame();
    m_mainFrame->show();
    return true;
}

int CtarvelApp::ExitInstance(int exitCode)
{
    // Cleared first, so that GetMainWnd already returns nullptr while the frame is being
    // destroyed. The store drops its pointers to the window and explorer before they become
    // invalid.
    m_mainWndRegistered = false;
    m_database.SetMainWindow(nullptr);
    m_database.AttachExplorer(nullptr);
    m_mainFrame.reset();
    return exitCode;
}

// The leading :: selects the free function; without it the name would find this method, which
// takes one argument.
void CtarvelApp::PrintProtocol(CDBAusgabe& protocol)
{
    ::PrintProtocol(protocol, m_database, m_printDoc, m_document->GetTitle(), PrintDialogs());
    // The job composed the document anew; the preview follows it.
    m_mainFrame->UpdateViews(CMainFrame::UpdatePreview);
}

// Without the leading :: the method would call itself without end.
void CtarvelApp::LoadEmbeddedFont()
{
    ::LoadEmbeddedFont();
}

void CtarvelApp::OnAppAbout()
{
    // Calling an empty std::function throws, so without an installed dialog the command does
    // nothing.
    if (m_aboutDialog)
        m_aboutDialog();
}

// Empty entries are skipped, so the list has no gaps: with only File1 and File3 filled it has two
// paths. Without a profile it is empty.
QStringList CtarvelApp::GetRecentFiles() const
{
    QStringList files;
    const CProfile* profile = GetProfile();
    for (int i = 0; profile && i < kRecentCount; ++i) {
        const std::string path = profile->GetProfileString(kRecentSection, RecentEntry(i), "");
        if (!path.empty())
            files.append(QString::fromStdString(path));
    }
    return files;
}

void CtarvelApp::AddToRecentFileList(const QString& path)
{
    QStringList files = GetRecentFiles();
    // Removing before prepending keeps a path from appearing twice: adding C to A, B, C, D gives
    // C, A, B, D. Adding E gives five paths, of which WriteRecentFiles stores the first four, so D
    // drops out.
    files.removeAll(path);
    files.prepend(path);
    WriteRecentFiles(files);
}

void CtarvelApp::RemoveFromRecentFileList(const QString& path)
{
    QStringList files = GetRecentFiles();
    if (files.removeAll(path) > 0)
        WriteRecentFiles(files);
}

// Writes all four entries, the unused ones as empty text. With two files left, File3 and File4 are
// cleared; otherwise a removed path would come back on the next read.
void CtarvelApp::WriteRecentFiles(const QStringList& files)
{
    CProfile* profile = GetProfile();
    for (int i = 0; profile && i < kRecentCount; ++i)
        profile->WriteProfileString(kRecentSection, RecentEntry(i), i < files.size() ? files[i].toStdString() : "");
}
