/*
 * Fills a widget with one drawing board window and relays its two signals to the main frame. Until
 * SetMainFrame has been called, both handlers drop the signal.
 */
#include "CGrfView.h"

#include "CDrawingBoardWindow.h"
#include "CMainFrame.h"

#include <QVBoxLayout>

CGrfView::CGrfView(CDrawingBoard& board, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GraphicsView"));
    m_board = new CDrawingBoardWindow(board, this);
    auto* layout = new QVBoxLayout(this);
    // Layouts keep a style-dependent margin by default; zero lets the board reach the edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_board);
    connect(m_board, &CDrawingBoardWindow::selectionChanged, this, &CGrfView::OnGraphicsSelection);
    connect(m_board, &CDrawingBoardWindow::viewChanged, this, &CGrfView::OnGraphicsZoom);
}

void CGrfView::OnGraphicsSelection()
{
    if (m_mainFrame)
        m_mainFrame->SelectTablesFromGraphics();
}

void CGrfView::OnGraphicsZoom()
{
    if (m_mainFrame)
        m_mainFrame->RedrawActiveTableGraphics();
}
