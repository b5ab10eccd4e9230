#include "CAboutDlg.h"

#include "Icons.h"

#include "output/QtTexts.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>

#include <algorithm>

namespace {

const QSize kInitialSize(660, 550);
// The text view's background, the dialog grey RGB(240, 240, 240).
const QColor kInfoBackground(240, 240, 240);

constexpr int kCaption = 2526;
constexpr int kOk = 2400;
// The program's name with its version, and what it computes.
constexpr int kVersionText = 2525;
// The info text's pieces, from the first to the last, in their order: the preface, the program's
// scope, the operating hints and the invitation to suggest improvements. Paragraphs leave an
// empty line between them.
constexpr int kFirstInfoPiece = 2500;
constexpr int kLastInfoPiece = 2524;

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(GetQText(kCaption));
    setSizeGripEnabled(true);

    m_infoView = new QTextBrowser(this);
    m_infoView->setObjectName(QStringLiteral("Infotext"));
    m_infoView->setOpenLinks(false);
    m_infoView->setLineWrapMode(QTextEdit::WidgetWidth);
    m_infoView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_infoView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = m_infoView->palette();
    palette.setColor(QPalette::Base, kInfoBackground);
    m_infoView->setPalette(palette);
    m_infoView->setHtml(BuildInfoText());

    const int iconExtent = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("Icon"));
    m_icon->setPixmap(ApplicationIcon().pixmap(iconExtent, iconExtent));
    m_icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_version = new QLabel(QString::fromStdString(FormatText(kVersionText, TARVEL_VERSION)), this);
    m_version->setObjectName(QStringLiteral("Version"));
    m_version->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_version->setFixedSize(m_version->sizeHint());

    m_ok = new QPushButton(GetQText(kOk), this);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setDefault(true);
    m_ok->setFixedSize(m_ok->sizeHint());
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    // The icon's box is as tall as the row, so that text and button fit beside it.
    const int rowHeight = std::max({iconExtent, m_version->height(), m_ok->height()});
    m_icon->setFixedSize(iconExtent, rowHeight);

    resize(kInitialSize);
    LayoutControls();
    m_ok->setFocus();
}

void CAboutDlg::Run(QWidget* parent)
{
    CAboutDlg dialog(parent);
    dialog.exec();
}

QString CAboutDlg::BuildInfoText()
{
    QString text;
    for (int id = kFirstInfoPiece; id <= kLastInfoPiece; ++id)
        text += GetQText(id);
    return text;
}

void CAboutDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayoutControls();
}

void CAboutDlg::LayoutControls()
{
    const int mx = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) / 2;
    const int my = mx;
    const int W = width();
    const int H = height();
    const int h1 = m_icon->height();
    const int rowTop = H - my - h1;
    m_infoView->setGeometry(mx, my, std::max(0, W - 2 * mx), std::max(0, H - 2 * my - h1));
    m_icon->move(mx, rowTop);
    m_version->move(m_icon->width() + 2 * mx, rowTop);
    m_ok->move(W - mx - m_ok->width(), H - my - m_ok->height());
}
