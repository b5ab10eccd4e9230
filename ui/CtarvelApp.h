#pragma once
// The root of the running program: it owns the record store, the drawing board's data and the
// page composer for the whole run, starts the platform services and the main window, and
// processes the command line. There is one instance, created in main after the QApplication.

#include "database/CDataBase.h"
#include "database/CDrawingBoard.h"
#include "output/CPrintDoc.h"
#include "output/ColorDialogs.h"

#include <QStringList>

#include <functional>
#include <memory>

class CDBAusgabe;
class CFileDialogService;
class CMainFrame;
class CProfile;
class CMessageService;
class CPrintDialogService;
class CtarvelDoc;
class QTranslator;

class CtarvelApp
{
public:
    CtarvelApp();
    ~CtarvelApp();
    CtarvelApp(const CtarvelApp&) = delete;
    CtarvelApp& operator=(const CtarvelApp&) = delete;

    // Message boxes, file and print dialogs, the settings store and Qt's German texts for the
    // running program; tests install their own fakes instead.
    void InstallPlatformServices();
    // Creates the main window and processes the arguments (none: a new project; a path: that
    // project); false ends the program.
    bool InitInstance(const QStringList& arguments);
    // Takes down the main window; returns the exit code it is given.
    int ExitInstance(int exitCode);

    CDataBase& GetDataBase() { return m_database; }
    CDrawingBoard& GetDrawingBoard() { return m_drawingBoard; }
    CPrintDoc& GetPrintDoc() { return m_printDoc; }
    // The drawing board's screen drawing context.
    CGeoDrawing& GetGeoDrawing() { return m_drawingBoard.GetDrawing(); }
    CtarvelDoc& GetDocument() { return *m_document; }
    // The main window once start-up has registered it; nullptr before.
    CMainFrame* GetMainWnd() { return m_mainWndRegistered ? m_mainFrame.get() : nullptr; }

    // Makes sure the embedded typeface is loaded; the user is told when it cannot be.
    void LoadEmbeddedFont();

    // The about box, installed by whoever builds it.
    void SetAboutDialog(std::function<void()> dialog) { m_aboutDialog = std::move(dialog); }
    bool HasAboutDialog() const { return static_cast<bool>(m_aboutDialog); }
    void OnAppAbout();

    // The four most recent project files, the newest first, kept in the profile.
    QStringList GetRecentFiles() const;
    void AddToRecentFileList(const QString& path);
    void RemoveFromRecentFileList(const QString& path);

private:
    // Composes and prints an output protocol under the project's title.
    void PrintProtocol(CDBAusgabe& protocol);
    void WriteRecentFiles(const QStringList& files);

    // Hands the rotations of the board's stored views on to the page composer.
    class CViewForwarder final : public CDrawingViewReceiver
    {
    public:
        explicit CViewForwarder(CPrintDoc& printDoc) : m_printDoc(printDoc) {}
        void StoreDrawingView(int kind, const CVkMatrix& rotation) override { m_printDoc.StoreDrawingView(kind, rotation); }

    private:
        CPrintDoc& m_printDoc;
    };

    // Built in this order and taken down in the reverse one.
    CDataBase m_database;
    CDrawingBoard m_drawingBoard;
    CPrintDoc m_printDoc;
    CViewForwarder m_viewForwarder{m_printDoc};
    std::unique_ptr<CtarvelDoc> m_document;
    std::unique_ptr<CMainFrame> m_mainFrame;
    bool m_mainWndRegistered = false;
    std::function<void()> m_aboutDialog;
    std::unique_ptr<CMessageService> m_messages;
    std::unique_ptr<CPrintDialogService> m_printDialog;
    std::unique_ptr<CFileDialogService> m_fileDialogs;
    std::unique_ptr<CColorDialogService> m_colorDialogs;
    std::unique_ptr<CProfile> m_profile;
    std::unique_ptr<QTranslator> m_translator;
};
