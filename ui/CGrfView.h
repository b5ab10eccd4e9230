#pragma once
// The graphics view: the drawing board's window over its whole area. It passes the board's
// two notifications on to the tables through the main frame.

#include <QWidget>

class CDrawingBoard;
class CDrawingBoardWindow;
class CMainFrame;

class CGrfView final : public QWidget
{
    Q_OBJECT

public:
    CGrfView(CDrawingBoard& board, QWidget* parent = nullptr);

    void SetMainFrame(CMainFrame* mainFrame) { m_mainFrame = mainFrame; }
    CDrawingBoardWindow* GetBoardWindow() const { return m_board; }

private:
    // A changed selection: the tables select the rows of the highlighted groups.
    void OnGraphicsSelection();
    // A changed view: the active table redraws its picture.
    void OnGraphicsZoom();

    CMainFrame* m_mainFrame = nullptr;
    CDrawingBoardWindow* m_board = nullptr;
};
