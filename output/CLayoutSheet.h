#pragma once
// "Einstellungen Ausgabedokumente": the settings of the page composer that shape every output
// document, on five tabs. A page is filled from the composer when it is first shown and
// validated when it is left; OK refuses settings that leave no room for text on the page, then
// writes the values of every page that was shown. What the colour swatches and the header
// numbers wrote into the composer while the sheet was open stays there after Cancel; each such
// change marked the composer, so that the preview composes the document anew with it.

#include "CLayoutPages.h"

#include <QDialog>

class CPrintDoc;
class QTabWidget;

class CLayoutSheet final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int PageCount = 5;

    CLayoutSheet(CPrintDoc& doc, QWidget* parent = nullptr, int firstPage = 0);

    // Shows the sheet modally on its first page; true on OK.
    static bool Run(CPrintDoc& doc, QWidget* parent);

    QTabWidget& GetTabs() const { return *m_tabs; }
    // The page of a tab (0 to 4): "Seitenlayout", "Kopfzeilen", "Fußzeilen", "Tabellen",
    // "Grafikeinstellungen".
    CLayoutPage* GetPage(int tab) const;
    CMenue06& GetTablePage() { return m_tablePage; }

    // Validates the shown page and the print area left by the pages' values; when both hold,
    // every page that was shown writes its values and the sheet closes with OK.
    void OnOK();

private:
    void OnTabChanged(int index);
    void ShowTab(int index);
    // Margins, header and footer of the pages shown (else the composer's) leave room for text.
    bool LeavesPrintArea() const;

    CPrintDoc& m_doc;
    // Constructed in this order, shown in the order of the tabs.
    CMenue03 m_headerPage;
    CMenue04 m_footerPage;
    CMenue05 m_layoutPage;
    CMenue06 m_tablePage;
    CMenue07 m_drawingPage;
    QTabWidget* m_tabs;
    int m_active = -1;
    bool m_switching = false;
};
