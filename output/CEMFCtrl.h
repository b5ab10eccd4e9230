#pragma once
// The page view of the preview: one composed page, or the blank page, stretched to the
// widget. It holds the page's number, not the page, and looks the page up when it paints, so
// it always shows what the composer holds.

#include <QWidget>

class CPrintDoc;

class CEMFCtrl final : public QWidget
{
    Q_OBJECT

public:
    CEMFCtrl(const CPrintDoc& doc, QWidget* parent);

    // Shows page n (1-based); 0 shows the blank page.
    void SetPage(int n);
    int GetPage() const { return m_page; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CPrintDoc& m_doc;
    int m_page = 0;
};
