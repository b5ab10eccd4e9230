#include "CAboutDlg.h"

#include "Icons.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>

#include <algorithm>
#include <array>

namespace {

const QSize kInitialSize(660, 550);
// The text view's background, the dialog grey RGB(240, 240, 240).
const QColor kInfoBackground(240, 240, 240);

const QString kVersionText = QStringLiteral("tarvel V " TARVEL_VERSION "\nWandspannungen in Aussteifungssystemen");

// The info text's pieces in their order: the preface, the program's scope, the operating hints
// and the invitation to suggest improvements. Paragraphs leave an empty line between them.
const std::array kInfoPieces = {
    QStringLiteral("<html><body style=\"font-family:'Arial'; font-size:12pt;\">"),
    QStringLiteral("<p align=\"left\"><b>Vorwort</b><br>"),
    QStringLiteral("Große Wohn- und Bürogebäude werden häufig als Geschossbauten aus Stahlbeton errichtet. "),
    QStringLiteral("Die vertikalen Lasten aus Eigengewicht und Verkehrslast werden über Stützen und tragende Wände "
                   "in den Baugrund abgeleitet. "),
    QStringLiteral("Horizontale Lasten aus Wind, Erdbeben und Schiefstellung werden von Wandscheiben und Wandsystemen "
                   "wie Treppenhauskernen und Aufzugsschächten oder von Rahmen aufgenommen. "),
    QStringLiteral("Bei unsymmetrischer Aussteifung oder exzentrischen Lasten muss das System neben den Biegemomenten "
                   "auch große Torsionsmomente abtragen. "),
    QStringLiteral("Das Gebäude lässt sich dann oft als Kragträger behandeln, der in Höhe der Gründung eingespannt ist. "),
    QStringLiteral("Ebenso kann es in einem sehr steifen Untergeschoss elastisch eingespannt sein. "),
    QStringLiteral("Horizontale Lasten verursachen Biegung und im Allgemeinen Torsion. "),
    QStringLiteral("Die Biegung folgt der klassischen Biegetheorie dünnwandiger Stäbe. "),
    QStringLiteral("Für die Torsion wird das Stabmodell um die St. Venantsche Torsion und, abhängig von den "
                   "Querschnitten, um die Wölbkrafttorsion erweitert.</p>"),
    QStringLiteral("<p align=\"left\">Das Programm ermittelt alle Querschnittswerte und Schnittgrößen, die für die "
                   "Wandspannungsberechnung eines Aussteifungssystems mit beliebigen offenen und geschlossenen Teilen "
                   "gebraucht werden. "),
    QStringLiteral("Die Normal- und Schubspannungen der Wände lassen sich für alle Wandendpunkte in jeder "
                   "Geschosshöhe ablesen. "),
    QStringLiteral("Die Nachweise der Gesamtstabilität (Theorie II. Ordnung, gerissener Zustand, nichtlineare "
                   "Werkstoffe, Kriechen) werden nicht geführt.<br>"),
    QStringLiteral("Weder primäre noch sekundäre Schubverformungen gehen in die Differentialgleichungen der Biegung "
                   "und der Torsion ein.</p>"),
    QStringLiteral("<p align=\"left\"><b>Hinweise/Bedienung</b><br>"),
    QStringLiteral("Das Programmfenster besteht aus drei Bereichen.<span style=\"white-space:pre\">&#9;</span>"),
    QStringLiteral("Das linke Fenster zeigt einen Baum mit einem Projektordner und fünf Unterordnern. "),
    QStringLiteral("Um ein Projekt zu berechnen, müssen mehrere Elemente angelegt werden.<br>"),
    QStringLiteral("Der Querschnitt eines Geschossbaus kann aus beliebigen offenen und geschlossenen "
                   "Teilquerschnitten bestehen. Sie werden im Ordner 'Querschnitte' angelegt und im Ordner "
                   "'Querschnittsbündel' zu einem Gesamtquerschnitt zusammengesetzt. "),
    QStringLiteral("Danach können in den Ordnern 'Lastfälle', 'Lastfallkombinationen' und 'Ausgabeprotokolle' "
                   "weitere Elemente angelegt werden. "),
    QStringLiteral("Ein Klick mit der rechten Maustaste auf einen Ordner oder ein Element öffnet ein Menü, mit dem "
                   "Elemente neu erstellt, kopiert oder gelöscht werden.<br>"),
    QStringLiteral("Das rechte obere Fenster zeigt die Eingaben des gewählten Elements zur Kontrolle grafisch an. "
                   "Alle Daten der Elemente werden in Tabellen eingegeben. "),
    QStringLiteral("Das rechte untere Fenster enthält auf Registerkarten alle Eingabetabellen des gewählten "
                   "Elements.</p>"),
    QStringLiteral("<p align=\"left\">Für Verbesserungsvorschläge sind wir dankbar: bitte per E-Mail mit dem Betreff "
                   "„tarvel“ an vorschlaege@tarvel.example.</p></body></html>"),
};

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(QStringLiteral("Info über tarvel"));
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

    m_version = new QLabel(kVersionText, this);
    m_version->setObjectName(QStringLiteral("Version"));
    m_version->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_version->setFixedSize(m_version->sizeHint());

    m_ok = new QPushButton(QStringLiteral("OK"), this);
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
    for (const QString& piece : kInfoPieces)
        text += piece;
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
