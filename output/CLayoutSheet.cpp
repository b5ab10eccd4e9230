/*
 * Lets the user edit the composer's output settings on tabs and writes them back together on OK. A
 * tab change goes through OnTabChanged, which lets the shown page go only once it validates, and
 * ShowTab, which fills a page on its first showing. OK therefore has to validate only the page
 * still shown before it checks the print area and stores.
 */
#include "CLayoutSheet.h"

#include "CDocumentComposition.h"
#include "CPrintDoc.h"
#include "DialogControls.h"
#include "QtTexts.h"

#include "geometry/Messages.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kCaption = 2170;
constexpr int kNoPrintArea = 2041;

} // namespace

CLayoutSheet::CLayoutSheet(CPrintDoc& doc, QWidget* parent, int firstPage)
    : QDialog(parent), m_doc(doc), m_headerPage(doc), m_footerPage(doc), m_layoutPage(doc), m_tablePage(doc),
      m_drawingPage(doc), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("CLayoutSheet"));
    setWindowTitle(GetQText(kCaption));
    // The tabs become the pages' parent, yet the pages stay members: they are destroyed before the
    // QDialog base deletes m_tabs, so none is deleted twice.
    m_tabs->addTab(&m_layoutPage, GetQText(2430));
    m_tabs->addTab(&m_headerPage, GetQText(2431));
    m_tabs->addTab(&m_footerPage, GetQText(2432));
    m_tabs->addTab(&m_tablePage, GetQText(2433));
    m_tabs->addTab(&m_drawingPage, GetQText(2434));

    const StcDialogButtons buttons = MakeOkCancelButtons(*this, [this] { OnOK(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons.row);
    resize(560, 520);

    ShowTab(std::clamp(firstPage, 0, PageCount - 1));
    // Connected last, so that the signals of addTab and of the first ShowTab don't reach
    // OnTabChanged.
    connect(m_tabs, &QTabWidget::currentChanged, this, &CLayoutSheet::OnTabChanged);
}

bool CLayoutSheet::Run(CPrintDoc& doc, QWidget* parent)
{
    CLayoutSheet sheet(doc, parent);
    return sheet.exec() == QDialog::Accepted;
}

CLayoutPage* CLayoutSheet::GetPage(int tab) const
{
    return qobject_cast<CLayoutPage*>(m_tabs->widget(tab));
}

void CLayoutSheet::ShowTab(int index)
{
    // setCurrentIndex emits currentChanged at once; the flag keeps OnTabChanged from running
    // inside this call.
    m_switching = true;
    m_tabs->setCurrentIndex(index);
    m_switching = false;
    m_active = index;
    if (CLayoutPage* page = GetPage(index))
        page->Activate();
}

// Qt has already switched when this runs: on a click from tab 0 to 2, tab 0 is shown again and
// validated, then tab 2 is shown.
void CLayoutSheet::OnTabChanged(int index)
{
    if (m_switching || index == m_active)
        return;
    // The page left comes back until its values are valid, so that its refused field can take
    // the focus.
    ShowTab(m_active);
    if (CLayoutPage* leaving = GetPage(m_active); leaving && !leaving->OnKillActive())
        return;
    ShowTab(index);
}

bool CLayoutSheet::LeavesPrintArea() const
{
    // A page not yet shown holds no composer values, so the composer is asked instead.
    const StcPageLayout& page = m_layoutPage.IsInitialized() ? m_layoutPage.GetValues() : m_doc.PageLayout;
    const double header = m_headerPage.IsInitialized() ? m_headerPage.GetLineHeight() : m_doc.HeaderLayout.LineHeight;
    const double footer =
        m_footerPage.IsInitialized() ? m_footerPage.GetValues().LineHeight : m_doc.FooterLayout.LineHeight;
    return CDocumentComposition::HasPrintArea(page, header, footer);
}

void CLayoutSheet::OnOK()
{
    if (CLayoutPage* shown = GetPage(m_active); shown && !shown->OnKillActive())
        return;
    if (!LeavesPrintArea()) {
        Messages().ShowStop(GetText(kNoPrintArea));
        return;
    }
    for (int tab = 0; tab < PageCount; ++tab) {
        if (CLayoutPage* page = GetPage(tab); page && page->IsInitialized())
            page->OnOK();
    }
    accept();
}
