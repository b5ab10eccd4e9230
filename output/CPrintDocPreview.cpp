#include "CPrintDocPreview.h"

#include "CContentGrid.h"
#include "CDocumentComposition.h"
#include "CEMFCtrl.h"
#include "CPrintDoc.h"
#include "QtTexts.h"
#include "TitleColors.h"

#include "database/CDBAusgabe.h"
#include "database/CDataBase.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

const QString Caption = GetQText(2322);

// The cell's inside, within its border.
QRect Inside(const QRect& cell)
{
    const int b = CPrintDocPreview::BorderWidth;
    return cell.adjusted(b, b, -b, -b);
}

} // namespace

CPrintDocPreview::CPrintDocPreview(CDataBase& store, CPrintDoc& doc, QWidget* parent)
    : QWidget(parent), m_store(store), m_doc(doc), m_caption(new QLabel(Caption, this)),
      m_contentGrid(new CContentGrid(this)), m_pageCtrl(new CEMFCtrl(doc, this))
{
    setObjectName(QStringLiteral("Preview"));
    // The caption looks like the title row of an inactive table, and stays so.
    m_caption->setObjectName(QStringLiteral("PreviewCaption"));
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The text stands off the edge as in a table cell.
    m_caption->setIndent(style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    m_caption->setAutoFillBackground(true);
    const StcTitleColors title = GetTitleColors(m_caption->palette(), false);
    QPalette colours = m_caption->palette();
    colours.setColor(QPalette::Window, title.background);
    colours.setColor(QPalette::WindowText, title.text);
    m_caption->setPalette(colours);
    m_contentGrid->setFrameShape(QFrame::NoFrame);
    connect(m_contentGrid, &CContentGrid::PageSelected, this, &CPrintDocPreview::Refresh);
    AdjustLayout();
}

CDBAusgabe* CPrintDocPreview::GetSelectedProtocol() const
{
    return dynamic_cast<CDBAusgabe*>(m_store.GetCurrentObject());
}

void CPrintDocPreview::Refresh()
{
    CDBAusgabe* protocol = GetSelectedProtocol();
    if (!protocol)
        return;
    const int index = m_store.GetCurrentIndex();
    CDocumentComposition composition(*protocol, m_store, m_doc);
    if (m_doc.IsModified() || m_composedProtocol != index) {
        // The table of contents needs the whole document measured; of its pages, only the
        // one shown is recorded.
        composition.MeasureDocument();
        m_composedProtocol = index;
    }
    m_contentGrid->Fill(*protocol, m_store, m_doc);
    const int page = m_contentGrid->GetCurrentPage();
    if (page > 0 && !m_doc.IsPageRecorded(page))
        composition.RecordPages(page, page);
    m_pageCtrl->SetPage(page);
    RelayoutAndRedraw();
}

void CPrintDocPreview::OnActivateView()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Refresh();
    QApplication::restoreOverrideCursor();
}

QRect CPrintDocPreview::GetPageCell() const
{
    // As wide as an A4 page of the full height; the caption row makes it shorter.
    const int top = m_caption->height();
    const int pageWidth = static_cast<int>(std::trunc(height() / CDocumentComposition::GetPageAspectRatio()));
    return {width() - pageWidth, top, pageWidth, height() - top};
}

QRect CPrintDocPreview::GetContentCell() const
{
    const QRect page = GetPageCell();
    return {0, page.top(), std::max(page.left(), 0), page.height()};
}

void CPrintDocPreview::AdjustLayout()
{
    m_caption->setGeometry(0, 0, width(), m_caption->sizeHint().height());
    const QRect contents = Inside(GetContentCell());
    m_contentGrid->setGeometry(contents);
    m_contentGrid->SizeColumns(contents.width(), contents.height());
    m_pageCtrl->setGeometry(Inside(GetPageCell()));
}

void CPrintDocPreview::RelayoutAndRedraw()
{
    AdjustLayout();
    update();
}

void CPrintDocPreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window coming back from the task bar is no new activation.
    if (!event->spontaneous())
        OnActivateView();
}

void CPrintDocPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AdjustLayout();
}

void CPrintDocPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, BorderWidth));
    for (const QRect& cell : {GetContentCell(), GetPageCell()}) {
        if (cell.width() > 1 && cell.height() > 1)
            painter.drawRect(cell.adjusted(0, 0, -BorderWidth, -BorderWidth));
    }
}
