#pragma once
// The table pane below the graphics: the tabs with the input and result tables of the current
// record. The main frame calls it only through the operations below.

#include <QWidget>

class CMainFrame;

class CGridFrame : public QWidget
{
    Q_OBJECT

public:
    explicit CGridFrame(QWidget* parent = nullptr);

    void SetMainFrame(CMainFrame* mainFrame) { m_mainFrame = mainFrame; }
    // Puts up the tabs of the current record's class; nothing before the panes are initialised.
    void UpdateTabs();
    // Every table reloads from its record; then the active table shows its graphic.
    void RefreshTables();
    // The list tables of the five record classes reload.
    void RefreshListTables();
    void SelectTablesFromGraphics();
    void RedrawActiveTableGraphics();
    void ShowActiveTableInGraphics();

private:
    CMainFrame* m_mainFrame = nullptr;
};
