/*
 * Stacks the drawing view and the document preview beside a vertical toolbar, whose buttons all
 * pass their id to OnCommand. SwitchView picks the pane from the class of the current record, and
 * the shown pane then decides which commands are enabled and which settings dialog opens. The
 * preview and the dialogs are handed in through setters; until then an empty widget holds the
 * preview's place and the settings command stays disabled. Zooms and turns change the board first
 * and are then drawn through the main frame, if one is set.
 */
#include "CGrfFrame.h"

#include "CGrfView.h"
#include "CMainFrame.h"
#include "CommandIds.h"
#include "CtarvelApp.h"
#include "Icons.h"
#include "ToolBarButtons.h"

#include "database/CDBObject.h"
#include "database/CDataBase.h"
#include "database/CDrawingBoard.h"
#include "geometry/StringTable.h"
#include "output/CPrintDoc.h"

#include <QAction>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QToolBar>

namespace {

constexpr int ToolBarIconSize = 20;
constexpr int ToolBarTitle = 2330;

} // namespace

CGrfFrame::CGrfFrame(CtarvelApp& app, QWidget* parent)
    : QWidget(parent), m_store(app.GetDataBase()), m_board(app.GetDrawingBoard()), m_printDoc(app.GetPrintDoc())
{
    setObjectName(QStringLiteral("GraphicsPane"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The toolbar adds itself to this widget's layout, so the layout must exist by now; adding it
    // before the panes puts it at the left edge.
    CreateToolBar(this);

    m_panes = new QStackedWidget(this);
    m_view = new CGrfView(m_board, m_panes);
    // The preview's place until the preview itself is installed.
    m_preview = new QWidget(m_panes);
    m_preview->setObjectName(QStringLiteral("PreviewSlot"));
    m_panes->addWidget(m_view);
    m_panes->addWidget(m_preview);
    m_panes->setCurrentWidget(m_view);
    layout->addWidget(m_panes, 1);
}

void CGrfFrame::CreateToolBar(QWidget* toolBarHost)
{
    auto* toolBar = new QToolBar(toolBarHost);
    toolBar->setObjectName(QStringLiteral("GraphicsToolBar"));
    toolBar->setAccessibleName(QString::fromStdString(GetText(ToolBarTitle)));
    toolBar->setOrientation(Qt::Vertical);
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setIconSize(QSize(ToolBarIconSize, ToolBarIconSize));
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const int layout[] = {ID_GRAPHICS_SETTINGS, ID_SEPARATOR,      ID_GRAPHICS_ZOOM_ALL, ID_SEPARATOR,
                          ID_ROTATE_PLUS_Y,     ID_ROTATE_MINUS_Y, ID_SEPARATOR,         ID_ROTATE_PLUS_Z,
                          ID_ROTATE_MINUS_Z,    ID_SEPARATOR,      ID_ROTATE_PLUS_X,     ID_ROTATE_MINUS_X,
                          ID_SEPARATOR,         ID_ROTATE_STANDARD};
    for (const int id : layout) {
        if (id == ID_SEPARATOR) {
            toolBar->addSeparator();
            continue;
        }
        // The prompt's part after its line break is the tooltip; there is no status-bar text.
        const QString prompt = QString::fromStdString(GetText(id));
        // For "Long\nTip" the break is at 4, so the tip starts at 5. Without a break indexOf gives
        // -1 and the whole prompt becomes the tip.
        const QString tip = prompt.mid(prompt.indexOf(u'\n') + 1);
        auto* action = new QAction(MakeGraphicsIcon(id), tip, this);
        action->setObjectName(QStringLiteral("Command%1").arg(id));
        action->setToolTip(tip);
        // The id is captured by value, because the loop variable is gone when the button is
        // pressed.
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        AddToolBarButton(*toolBar, action);
        m_commands[id] = action;
    }
    toolBarHost->layout()->addWidget(toolBar);
}

void CGrfFrame::SetMainFrame(CMainFrame* mainFrame)
{
    m_mainFrame = mainFrame;
    m_view->SetMainFrame(mainFrame);
}

QAction* CGrfFrame::GetCommand(int id) const
{
    // An id without a button gives null. UpdateCommands uses the result unchecked, so the ids it
    // asks for must stay in the toolbar's list.
    const auto found = m_commands.find(id);
    return found != m_commands.end() ? found->second : nullptr;
}

bool CGrfFrame::IsPreviewShown() const
{
    return m_panes->currentWidget() == m_preview;
}

void CGrfFrame::SwitchView()
{
    const CDBObject* current = m_store.GetCurrentObject();
    // With no current record the drawing is shown.
    const bool protocol = current && current->GetClassID().Intersects(CID_DBAusgabe);
    QWidget* selected = protocol ? m_preview : m_view;
    if (m_panes->currentWidget() != selected)
        m_panes->setCurrentWidget(selected);
}

void CGrfFrame::RefreshPreview()
{
    // Calling an empty std::function throws, so nothing happens until a preview has been
    // installed.
    if (m_refreshPreview)
        m_refreshPreview();
}

void CGrfFrame::SetPreview(QWidget* preview, std::function<void()> refresh)
{
    // This is read before m_preview changes, since IsPreviewShown compares the shown pane with
    // that member.
    const bool shown = IsPreviewShown();
    QWidget* slot = m_preview;
    m_preview = preview;
    m_refreshPreview = std::move(refresh);
    // The new preview takes the old one's place in the stack, which also becomes its parent. It is
    // made current before the old widget leaves, so the stack does not fall back to another pane.
    m_panes->insertWidget(m_panes->indexOf(slot), m_preview);
    if (shown)
        m_panes->setCurrentWidget(m_preview);
    m_panes->removeWidget(slot);
    // Removing a widget from the stack does not delete it. A second call replaces and deletes the
    // earlier preview in the same way.
    delete slot;
}

void CGrfFrame::UpdateCommands()
{
    const bool preview = IsPreviewShown();
    const int mode = preview ? CDrawingBoard::ViewModeNone : m_board.GetViewMode();
    GetCommand(ID_GRAPHICS_ZOOM_ALL)->setEnabled(!preview && mode != CDrawingBoard::ViewModeNone);
    // The command needs a dialog for the shown pane, and for the drawing also a view mode other
    // than none.
    GetCommand(ID_GRAPHICS_SETTINGS)
        ->setEnabled(preview ? static_cast<bool>(m_outputSettings)
                             : mode != CDrawingBoard::ViewModeNone && static_cast<bool>(m_drawingSettings));
    // The loop relies on the rotation ids being consecutive, each with a button; a gap would make
    // GetCommand return null here.
    for (int id = ID_ROTATE_PLUS_Y; id <= ID_ROTATE_STANDARD; ++id)
        GetCommand(id)->setEnabled(!preview && mode == CDrawingBoard::ViewModeSpatial);
}

void CGrfFrame::OnCommand(int id)
{
    if (id == ID_GRAPHICS_ZOOM_ALL)
        OnZoomAll();
    else if (id == ID_GRAPHICS_SETTINGS)
        OnSettings();
    else
        OnRotate(id);
    // A command can change what is possible next, so the enabled states are worked out again after
    // it.
    if (m_mainFrame)
        m_mainFrame->UpdateCommands();
}

void CGrfFrame::OnZoomAll()
{
    // Unlike a turn, the fitted view is not stored here.
    m_board.GetDrawing().ZoomAll();
    if (m_mainFrame)
        m_mainFrame->RedrawActiveTableGraphics();
}

void CGrfFrame::OnSettings()
{
    if (IsPreviewShown()) {
        // OK composes the document anew with the new settings; so does Cancel after values that
        // reached the composer while the sheet was open. The preview shows that composition as
        // the sheet closes.
        if (m_outputSettings && m_outputSettings(this))
            m_printDoc.SetModified(true);
        if (m_printDoc.IsModified())
            RefreshPreview();
        return;
    }
    // Only OK stores the view and shows the table again; Cancel or a dialog not yet installed
    // leaves the drawing alone.
    if (m_drawingSettings && m_drawingSettings(this)) {
        m_board.StoreView();
        if (m_mainFrame)
            m_mainFrame->ShowActiveTableInGraphics();
    }
}

void CGrfFrame::OnRotate(int id)
{
    // The board counts its turns from 0 in the order of the ids: ID_ROTATE_PLUS_Y gives 0 and the
    // id after it gives 1, so both orders must change together.
    const int command = id - ID_ROTATE_PLUS_Y;
    m_board.RotateView(command);
    // A turn is stored; the standard perspective resets the group's views itself and keeps
    // their stored areas.
    if (command != CDrawingBoard::RotateStandard)
        m_board.StoreView();
    if (m_mainFrame)
        m_mainFrame->ShowActiveTableInGraphics();
}
