#pragma once
// The graphics pane above the tables: a toolbar on its left edge and one of two panes, the
// drawing of the selected record or, for an output protocol, the preview of its document. The
// toolbar zooms, opens the settings of the shown pane and turns spatial views. The main frame
// calls it only through the operations below.

#include <QWidget>

#include <functional>
#include <map>

class CDataBase;
class CDrawingBoard;
class CGrfView;
class CMainFrame;
class CPrintDoc;
class CtarvelApp;
class QAction;
class QStackedWidget;

class CGrfFrame final : public QWidget
{
    Q_OBJECT

public:
    // Shows a settings dialog over the parent; true on OK.
    using SettingsDialog = std::function<bool(QWidget* parent)>;

    explicit CGrfFrame(CtarvelApp& app, QWidget* parent = nullptr);

    // Keeps the main frame and hands it to the graphics view.
    void SetMainFrame(CMainFrame* mainFrame);
    // Shows the preview when the current record is an output protocol, the drawing otherwise.
    void SwitchView();
    // Refreshes the preview, which recomposes the document when needed.
    void RefreshPreview();

    // Installs the document preview in place of the empty slot; refresh brings it up to date.
    // The frame owns the preview from then on.
    void SetPreview(QWidget* preview, std::function<void()> refresh);
    // The dialogs of command 3801: the screen drawing settings and the output settings.
    void SetDrawingSettingsDialog(SettingsDialog dialog) { m_drawingSettings = std::move(dialog); }
    void SetOutputSettingsDialog(SettingsDialog dialog) { m_outputSettings = std::move(dialog); }

    // Enables the toolbar's commands by the shown pane and the board's view mode.
    void UpdateCommands();
    QAction* GetCommand(int id) const;
    CGrfView* GetGraphicsView() const { return m_view; }
    // The preview, or the empty slot before one is installed.
    QWidget* GetPreview() const { return m_preview; }
    bool IsPreviewShown() const;

private:
    void CreateToolBar(QWidget* toolBarHost);
    void OnCommand(int id);
    void OnZoomAll();
    void OnSettings();
    void OnRotate(int id);

    CDataBase& m_store;
    CDrawingBoard& m_board;
    CPrintDoc& m_printDoc;
    CMainFrame* m_mainFrame = nullptr;
    QStackedWidget* m_panes = nullptr;
    CGrfView* m_view = nullptr;
    QWidget* m_preview = nullptr;
    std::function<void()> m_refreshPreview;
    SettingsDialog m_drawingSettings;
    SettingsDialog m_outputSettings;
    std::map<int, QAction*> m_commands;
};
