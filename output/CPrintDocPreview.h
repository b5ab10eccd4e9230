#pragma once
// The preview of the selected output protocol's document: a caption row "Ausgabevorschau"
// over two cells, the table of contents on the left and the shown page on the right. The
// page cell is as wide as an A4 page of the preview's full height; the table of contents takes
// the rest. The preview composes the document only when the composer is marked modified or
// another protocol is to be shown; otherwise it shows the pages composed before. Of a composed
// document it records only the pages it shows, each when it is first shown; that page matches
// the measured ones because whatever changes the records or the composer's settings marks the
// composer.

#include <QWidget>

class CContentGrid;
class CDataBase;
class CDBAusgabe;
class CEMFCtrl;
class CPrintDoc;
class QLabel;

class CPrintDocPreview final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BorderWidth = 1;

    CPrintDocPreview(CDataBase& store, CPrintDoc& doc, QWidget* parent = nullptr);

    // Shows the current protocol's document; nothing without a current protocol.
    void Refresh();
    // Shown as the active pane: refreshes under the wait cursor.
    void OnActivateView();
    // Sizes the caption, the two cells and the columns of the table of contents to the widget.
    void AdjustLayout();
    void RelayoutAndRedraw();
    // The current record when it is an output protocol; nullptr otherwise.
    CDBAusgabe* GetSelectedProtocol() const;

    CContentGrid& GetContentGrid() const { return *m_contentGrid; }
    CEMFCtrl& GetPageCtrl() const { return *m_pageCtrl; }
    // The cells below the caption, borders included.
    QRect GetContentCell() const;
    QRect GetPageCell() const;

protected:
    // Shown in place of the drawing: brought up to date as the active pane.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CDataBase& m_store;
    CPrintDoc& m_doc;
    QLabel* m_caption;
    CContentGrid* m_contentGrid;
    CEMFCtrl* m_pageCtrl;
    // The database index of the protocol whose document the composer holds; -1 for none.
    int m_composedProtocol = -1;
};
