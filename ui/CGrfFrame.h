#pragma once
// The graphics pane above the tables: it shows the drawing of the selected record or, for an
// output protocol, the preview of its document. The main frame calls it only through the
// operations below.

#include <QWidget>

class CMainFrame;

class CGrfFrame : public QWidget
{
    Q_OBJECT

public:
    explicit CGrfFrame(QWidget* parent = nullptr);

    void SetMainFrame(CMainFrame* mainFrame) { m_mainFrame = mainFrame; }
    // Shows the drawing or the preview, by the class of the current record.
    void SwitchView();
    // Refreshes the preview, recomposing the document when needed.
    void RefreshPreview();

private:
    CMainFrame* m_mainFrame = nullptr;
};
