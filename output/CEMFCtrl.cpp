/*
 * Paints the widget white and plays the chosen page over it; choosing a page stores only its
 * number and schedules a repaint.
 */
#include "CEMFCtrl.h"

#include "CPrintDoc.h"

#include "geometry/StringTable.h"

#include <QPainter>

namespace {

constexpr int PageViewTextId = 2321;

} // namespace

CEMFCtrl::CEMFCtrl(const CPrintDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("PageView"));
    setAccessibleName(QString::fromStdString(GetText(PageViewTextId)));
}

void CEMFCtrl::SetPage(int n)
{
    m_page = n;
    update();
}

void CEMFCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // A null page, as for a number without a drawing, leaves the white sheet.
    const CEMFDrawing* page = m_page > 0 ? m_doc.GetPageDrawing(m_page) : &m_doc.BlankPage;
    if (page)
        page->Play(painter, rect());
}
