/*
 * Builds the pages of the layout dialog and moves their values between the controls and the print
 * document. Activate fills a page once through OnInitDialog; OnOK reads the fields with
 * DoDataExchange(true) and calls StoreValues only when that succeeds. Numbers pass through members
 * of the page, so a refused one does not reach the document. Colours take another way: a swatch
 * writes straight into the document, and storing a page must not overwrite them. The header page
 * also writes its numbers when a field loses the focus or the page is left.
 */
#include "CLayoutPages.h"

#include "CPainterDevice.h"
#include "CPrintDoc.h"
#include "ColorDialogs.h"
#include "DialogControls.h"
#include "EmbeddedFont.h"
#include "QtTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Ranges of the lengths in cm.
constexpr double kLengthMin = 0.1;
constexpr double kLengthMax = 8.0;
constexpr double kTextHeightMax = 1.0;
constexpr double kIndentMin = 0.0;
constexpr double kPictureWidthMax = 21.0;
constexpr double kDescriptionWidthMax = 16.0;
// The line spacing is shown and typed as the gap between lines: spacing - 1.
constexpr double kSpacingOffset = 1.0;
// With the offset added these limits allow a stored line spacing from 1.1 to 4.0.
constexpr double kSpacingGapMin = 0.1;
constexpr double kSpacingGapMax = 3.0;
// A picture file's name, which the page holds but never stores.
constexpr int kPictureFileLength = 260;
constexpr int kSwatchWidth = 40;
constexpr int kSwatchHeight = 20;

// Turns the stored CR LF line ends into the single line feeds that Qt's text widgets work with.
QString FromCrLf(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// The grid of a page's rows, which keep to the top left.
QGridLayout* PageGrid(QWidget& page)
{
    auto* outer = new QVBoxLayout(&page);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    outer->addStretch(1);
    // Column 4 lies to the right of the columns the pages fill, so it takes the spare width, as
    // the stretch below the grid takes the spare height.
    grid->setColumnStretch(4, 1);
    return grid;
}

} // namespace

// The colour swatch

CColorSwatch::CColorSwatch(int id, std::function<std::uint32_t()> color, QWidget* parent)
    : QFrame(parent), m_color(std::move(color))
{
    // The swatch keeps a function instead of a colour and calls it at each painting, so a repaint
    // is enough to show a changed colour.
    setObjectName(QStringLiteral("Swatch%1").arg(id));
    setFrameShape(QFrame::Box);
    setFixedSize(kSwatchWidth, kSwatchHeight);
    setCursor(Qt::PointingHandCursor);
}

void CColorSwatch::paintEvent(QPaintEvent* event)
{
    // The temporary painter ends with this statement, before the base class paints the frame; two
    // painters must not be active on one widget at once.
    QPainter(this).fillRect(contentsRect(), ColorFromColorRef(m_color()));
    QFrame::paintEvent(event);
}

void CColorSwatch::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the swatch before the release does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// The page base

CLayoutPage::CLayoutPage(CPrintDoc& doc, const char* name, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QString::fromLatin1(name));
}

// Fills the page on its first showing only, so coming back to it keeps what was typed. The flag is
// set before the filling, so a nested call does not start it again.
void CLayoutPage::Activate()
{
    if (m_initialized)
        return;
    m_initialized = true;
    OnInitDialog();
}

// Expects an activated page, since the fields are empty before. When a field is refused,
// StoreValues is not reached and false goes back to the caller.
bool CLayoutPage::OnOK()
{
    if (!DoDataExchange(true))
        return false;
    StoreValues();
    return true;
}

// Searches by object name through all nested children. The callers use the result unchecked, so
// the id must belong to a line edit of this page.
QLineEdit* CLayoutPage::GetEdit(int id) const
{
    return findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(id));
}

QLineEdit* CLayoutPage::AddEdit(int id)
{
    return MakeNumberEdit(*this, id);
}

QComboBox* CLayoutPage::AddFontList(int id)
{
    auto* list = new QComboBox(this);
    list->setObjectName(QStringLiteral("Combo%1").arg(id));
    // Without free typing, the current text is either an entry of the list or empty.
    list->setEditable(false);
    list->setMinimumContentsLength(20);
    return list;
}

QCheckBox* CLayoutPage::AddCheckBox(int id, const QString& text)
{
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QStringLiteral("Check%1").arg(id));
    return box;
}

// Keeps a reference to the colour, which must outlive the swatch; the pages pass members of the
// document here. A chosen colour therefore takes effect at once and does not wait for OnOK.
CColorSwatch* CLayoutPage::AddSwatch(int id, std::uint32_t& color)
{
    auto* swatch = new CColorSwatch(id, [&color] { return color; }, this);
    connect(swatch, &CColorSwatch::clicked, this, [this, swatch, &color] {
        // The old value is kept because ChooseColor changes the colour in place; choosing the same
        // colour again does not mark the document as modified.
        const std::uint32_t before = color;
        if (!CanChooseColor() || !ColorDialogs().ChooseColor(color))
            return;
        // The colour stays after Cancel too: the document is to be composed anew with it.
        if (color != before)
            m_doc.SetModified(true);
        swatch->update();
    });
    return swatch;
}

// Takes up to MaxFontFamilies names. Families private to the system are passed over and do not
// count towards the limit.
void CLayoutPage::FillFontCombo(QComboBox& list)
{
    list.clear();
    QStringList faces;
    // The families come sorted by name; the list takes the first ones.
    for (const QString& family : QFontDatabase::families()) {
        if (faces.size() >= MaxFontFamilies)
            break;
        if (!QFontDatabase::isPrivateFamily(family))
            faces.push_back(family);
    }
    // Sorted only after the cut, so ignoring case changes the order of the names but not which
    // ones are listed.
    faces.sort(Qt::CaseInsensitive);
    list.addItems(faces);
}

// Gives -1 when the resolved face is not in the list, for instance because it is not installed or
// fell beyond the limit.
int CLayoutPage::FindFace(const QComboBox& list, const std::string& face)
{
    return list.findText(ResolveFontFace(face), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void CLayoutPage::SelectFace(QComboBox& list, const std::string& face)
{
    // An index of -1 leaves the list without a selection, which TakeFace later reads as "keep the
    // stored face".
    list.setCurrentIndex(FindFace(list, face));
}

// Replaces the stored name only when another entry was picked. A face missing from the list gives
// -1 on both sides and survives an OK; with entry 3 picked, 3 differs from -1 and its name is
// taken. A name that ResolveFontFace maps to another one is kept too while its entry stays
// selected.
void CLayoutPage::TakeFace(const QComboBox& list, std::string& face)
{
    if (list.currentIndex() >= 0 && list.currentIndex() != FindFace(list, face))
        face = list.currentText().toStdString();
}

// "Seitenlayout"

CMenue05::CMenue05(CPrintDoc& doc, QWidget* parent) : CLayoutPage(doc, "CMenue05", parent)
{
    // The margins stand on the left across two rows; the two text groups and the line spacing fill
    // the right column.
    QGridLayout* grid = PageGrid(*this);
    auto* margins = new QGridLayout;
    AddFieldRows(margins, 0,
                 {{GetQText(2440), AddEdit(1060)},
                  {GetQText(2441), AddEdit(1061)},
                  {GetQText(2442), AddEdit(1062)},
                  {GetQText(2443), AddEdit(1063)},
                  {GetQText(2444), AddSwatch(1000, doc.PageLayout.FrameColor)}},
                 0);
    grid->addWidget(MakeFieldGroup(GetQText(2445), margins), 0, 0, 2, 1);

    // k counts through parallel ids: font lists 1040 and 1041, heights 1065 and 1066, swatches
    // 1001 and 1002, captions 2446 and 2447.
    for (int k = 0; k < 2; ++k) {
        m_fonts[k] = AddFontList(1040 + k);
        auto* text = new QGridLayout;
        AddFieldRows(text, 0,
                     {{GetQText(2448), m_fonts[k]},
                      {GetQText(2449), AddEdit(1065 + k)},
                      {GetQText(2450), AddSwatch(1001 + k, doc.PageLayout.Color[k])}},
                     0);
        grid->addWidget(MakeFieldGroup(GetQText(2446 + k), text), k, 1);
    }
    auto* body = new QGridLayout;
    AddFieldRows(body, 0,
                 {{GetQText(2451), AddEdit(1067)},
                  {GetQText(2452), AddEdit(1068)}},
                 0);
    grid->addLayout(body, 2, 1);
}

// The exchange comes first because it loads m_values, whose fonts are then selected; a list must
// be filled before a face can be found in it.
void CMenue05::OnInitDialog()
{
    DoDataExchange(false);
    for (int k = 0; k < 2; ++k) {
        FillFontCombo(*m_fonts[k]);
        SelectFace(*m_fonts[k], m_values.Font[k]);
    }
}

bool CMenue05::DoDataExchange(bool saveAndValidate)
{
    StcPageLayout& v = m_values;
    if (!saveAndValidate) {
        v = m_doc.PageLayout;
        // The line spacing is turned into the gap for display: a stored 1.5 appears as 0.5.
        for (const auto& [id, value] : {std::pair{1060, v.MarginLeft}, {1061, v.MarginRight}, {1062, v.MarginBottom},
                                        {1063, v.MarginTop}, {1065, v.Height[0]}, {1066, v.Height[1]},
                                        {1067, v.LineSpacing - kSpacingOffset}, {1068, v.Inset[1]}})
            ShowRealField(*GetEdit(id), value);
        return true;
    }
    double gap = 0.0;
    // Reading stops at the first refused field. Fields before it may already have changed
    // m_values, but the document keeps its values until StoreValues.
    if (!ReadRealField(*GetEdit(1060), kLengthMin, kLengthMax, v.MarginLeft) ||
        !ReadRealField(*GetEdit(1061), kLengthMin, kLengthMax, v.MarginRight) ||
        !ReadRealField(*GetEdit(1062), kLengthMin, kLengthMax, v.MarginBottom) ||
        !ReadRealField(*GetEdit(1063), kLengthMin, kLengthMax, v.MarginTop) ||
        !ReadRealField(*GetEdit(1065), kLengthMin, kTextHeightMax, v.Height[0]) ||
        !ReadRealField(*GetEdit(1066), kLengthMin, kTextHeightMax, v.Height[1]) ||
        !ReadRealField(*GetEdit(1067), kSpacingGapMin, kSpacingGapMax, gap) ||
        !ReadRealField(*GetEdit(1068), kIndentMin, kLengthMax, v.Inset[1]))
        return false;
    // The gap is read into a local and converted here, after all fields have passed: 0.5 becomes
    // 1.5. m_values thus never holds a bare gap as its spacing.
    v.LineSpacing = gap + kSpacingOffset;
    for (int k = 0; k < 2; ++k)
        TakeFace(*m_fonts[k], v.Font[k]);
    return true;
}

void CMenue05::StoreValues()
{
    // The colours in the composer may be newer than the page's copy: they stay.
    StcPageLayout& page = m_doc.PageLayout;
    const StcPageLayout chosen = page;
    // Copies the whole structure, including the colours as they were when the page was filled; the
    // next two assignments undo that part.
    page = m_values;
    page.FrameColor = chosen.FrameColor;
    page.Color = chosen.Color;
}

// "Kopfzeilen"

CMenue03::CMenue03(CPrintDoc& doc, QWidget* parent) : CLayoutPage(doc, "CMenue03", parent)
{
    QGridLayout* grid = PageGrid(*this);
    AddFieldRows(grid, 0, {{GetQText(2453), AddEdit(1066)}}, 0);

    // The pictures: as the composition set them, never changed here.
    for (int k = 0; k < 2; ++k) {
        // For k = 0 and 1 the ids are 1020 and 1022 for the picture boxes, 1021 and 1023 for the
        // second boxes, 1060 and 1061 for the files, 1062 and 1063 for the widths. Only the width
        // of a picture can be edited.
        m_pictureBoxes[k] = AddCheckBox(1020 + 2 * k, GetQText(2454 + k));
        auto* file = new QLineEdit(this);
        file->setObjectName(QStringLiteral("Edit%1").arg(1060 + k));
        file->setMaxLength(kPictureFileLength);
        auto* browse = new QPushButton(QStringLiteral("..."), this);
        browse->setObjectName(QStringLiteral("Button%1").arg(1000 + k));
        QCheckBox* external = AddCheckBox(1021 + 2 * k, GetQText(2456));
        for (QWidget* control : {static_cast<QWidget*>(m_pictureBoxes[k]), static_cast<QWidget*>(file),
                                 static_cast<QWidget*>(browse), static_cast<QWidget*>(external)})
            control->setEnabled(false);
        auto* picture = new QGridLayout;
        picture->addWidget(m_pictureBoxes[k], 0, 0);
        picture->addWidget(external, 0, 1);
        picture->addWidget(file, 1, 0, 1, 2);
        picture->addWidget(browse, 1, 2);
        AddFieldRows(picture, 0, {{GetQText(2457), AddEdit(1062 + k)}}, 2);
        grid->addWidget(MakeFieldGroup({}, picture), 1, 2 * k, 1, 2);
    }

    m_textEdit = new QPlainTextEdit(this);
    // The name follows the pattern of the line edits, but GetEdit looks for QLineEdit and does not
    // find this control.
    m_textEdit->setObjectName(QStringLiteral("Edit1064"));
    m_textEdit->setEnabled(false);
    m_font = AddFontList(1040);
    auto* text = new QGridLayout;
    text->addWidget(new QLabel(GetQText(2458)), 0, 0, 1, 3);
    text->addWidget(m_textEdit, 1, 0, 1, 3);
    AddFieldRows(text, 0,
                 {{GetQText(2448), m_font},
                  {GetQText(2449), AddEdit(1065)},
                  {GetQText(2450), AddSwatch(1002, doc.HeaderLayout.Color)}},
                 2);
    text->setColumnStretch(2, 1);
    grid->addLayout(text, 2, 0, 1, 4);

    // These are the page's four editable numbers; leaving one of them has it checked through
    // eventFilter.
    for (const int id : {1062, 1063, 1065, 1066})
        GetEdit(id)->installEventFilter(this);
}

void CMenue03::OnInitDialog()
{
    DoDataExchange(false);
    FillFontCombo(*m_font);
    // The face comes straight from the document, as this page keeps no copy of it.
    SelectFace(*m_font, m_doc.HeaderLayout.Font);
}

// Loads the members and fields, or reads the four numbers back into the members. The picture
// switches are shown but never read back.
bool CMenue03::DoDataExchange(bool saveAndValidate)
{
    if (!saveAndValidate) {
        const StcHeaderLayout& header = m_doc.HeaderLayout;
        m_pictureOn = header.PictureOn;
        m_pictureWidth = header.PictureWidth;
        m_lineHeight = header.LineHeight;
        m_textHeight = header.TextHeight;
        m_text = header.Text;
        ShowRealField(*GetEdit(1066), m_lineHeight);
        ShowRealField(*GetEdit(1062), m_pictureWidth[0]);
        ShowRealField(*GetEdit(1063), m_pictureWidth[1]);
        ShowRealField(*GetEdit(1065), m_textHeight);
        for (int k = 0; k < 2; ++k)
            m_pictureBoxes[k]->setChecked(m_pictureOn[k] != 0);
        // Only the shown text gets plain line feeds; m_text keeps its CR LF, so writing it back
        // does not alter the document.
        m_textEdit->setPlainText(FromCrLf(m_text));
        return true;
    }
    // The header text's edit is disabled: the text goes back as it came.
    return ReadRealField(*GetEdit(1066), kLengthMin, kLengthMax, m_lineHeight) &&
           ReadRealField(*GetEdit(1062), kLengthMin, kPictureWidthMax, m_pictureWidth[0]) &&
           ReadRealField(*GetEdit(1063), kLengthMin, kPictureWidthMax, m_pictureWidth[1]) &&
           ReadRealField(*GetEdit(1065), kLengthMin, kTextHeightMax, m_textHeight);
}

// Runs on leaving a field, on leaving the page and on OK. The comparison must come before the
// assignments; a pass without changes does not mark the document as modified. The font is left
// out, because only StoreValues takes it over.
void CMenue03::WriteHeaderValues()
{
    StcHeaderLayout& header = m_doc.HeaderLayout;
    // The values stay after Cancel too: the document is to be composed anew with them.
    if (header.PictureWidth != m_pictureWidth || header.Text != m_text || header.TextHeight != m_textHeight ||
        header.LineHeight != m_lineHeight)
        m_doc.SetModified(true);
    header.PictureWidth = m_pictureWidth;
    header.Text = m_text;
    header.TextHeight = m_textHeight;
    header.LineHeight = m_lineHeight;
}

void CMenue03::StoreValues()
{
    WriteHeaderValues();
    TakeFace(*m_font, m_doc.HeaderLayout.Font);
}

// Watches without consuming: the event goes on to the base class in every case, so the edit still
// handles its loss of focus.
bool CMenue03::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && isVisible()) {
        // A box or dialog coming up takes the focus for a while: that leaves no number. A page
        // hidden by a change of tabs is validated by the change itself.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            OnNumberKillFocus();
    }
    return CLayoutPage::eventFilter(watched, event);
}

// False tells the caller that a number was refused and nothing was written. On success the
// document has the numbers before another page is shown, while the font waits for OK.
bool CMenue03::OnKillActive()
{
    if (!DoDataExchange(true))
        return false;
    WriteHeaderValues();
    return true;
}

void CMenue03::OnNumberKillFocus()
{
    // The message of a refused number takes the focus, which must not validate again; and a
    // page passed over while changing tabs has no values yet.
    if (m_inKillFocus || !IsInitialized())
        return;
    // Stays set while the fields are read, the time in which a message can take the focus and
    // bring a second call.
    m_inKillFocus = true;
    // All four numbers are read, not just the one being left; if any is refused, none of them
    // reaches the document.
    if (DoDataExchange(true))
        WriteHeaderValues();
    m_inKillFocus = false;
}

// "Fußzeilen"

CMenue04::CMenue04(CPrintDoc& doc, QWidget* parent) : CLayoutPage(doc, "CMenue04", parent)
{
    QGridLayout* grid = PageGrid(*this);
    // Created in the order of tabbing.
    QLineEdit* lineHeight = AddEdit(1060);
    m_font = AddFontList(1040);
    AddFieldRows(grid, 0,
                 {{GetQText(2453), lineHeight},
                  {GetQText(2448), m_font},
                  {GetQText(2449), AddEdit(1061)},
                  {GetQText(2450), AddSwatch(1000, doc.FooterLayout.Color)}},
                 0);
    auto* columns = new QGridLayout;
    AddFieldRows(columns, 0,
                 {{GetQText(2459), AddEdit(1062)},
                  {GetQText(2460), AddEdit(1063)},
                  {GetQText(2461), AddEdit(1064)}},
                 0);
    // The four field rows above take rows 0 to 3, so the column group starts at row 4 and the
    // check boxes follow below it.
    grid->addWidget(MakeFieldGroup(GetQText(2462), columns), 4, 0, 1, 2);
    m_dateOn = AddCheckBox(1020, GetQText(2463));
    m_pageNumberOn = AddCheckBox(1021, GetQText(2464));
    grid->addWidget(m_dateOn, 5, 0, 1, 2);
    grid->addWidget(m_pageNumberOn, 6, 0, 1, 2);
}

void CMenue04::OnInitDialog()
{
    // Must run before SelectFace, which takes the face from the m_values filled here.
    DoDataExchange(false);
    FillFontCombo(*m_font);
    SelectFace(*m_font, m_values.Font);
}

// Works on the page's copy of the footer layout in both directions; the document changes only in
// StoreValues.
bool CMenue04::DoDataExchange(bool saveAndValidate)
{
    StcFooterLayout& v = m_values;
    if (!saveAndValidate) {
        v = m_doc.FooterLayout;
        for (const auto& [id, value] : {std::pair{1060, v.LineHeight}, {1061, v.TextHeight}, {1062, v.ColumnWidth[0]},
                                        {1063, v.ColumnWidth[1]}, {1064, v.ColumnWidth[2]}})
            ShowRealField(*GetEdit(id), value);
        m_dateOn->setChecked(v.DateOn != 0);
        m_pageNumberOn->setChecked(v.PageNumberOn != 0);
        return true;
    }
    // The middle column may be up to 16 cm wide, the outer two up to 8 cm. The limits hold for
    // each column alone; their sum is not checked here.
    if (!ReadRealField(*GetEdit(1060), kLengthMin, kLengthMax, v.LineHeight) ||
        !ReadRealField(*GetEdit(1061), kLengthMin, kTextHeightMax, v.TextHeight) ||
        !ReadRealField(*GetEdit(1062), kLengthMin, kLengthMax, v.ColumnWidth[0]) ||
        !ReadRealField(*GetEdit(1063), kLengthMin, kDescriptionWidthMax, v.ColumnWidth[1]) ||
        !ReadRealField(*GetEdit(1064), kLengthMin, kLengthMax, v.ColumnWidth[2]))
        return false;
    // Reached only when all numbers have passed; the switches are stored as 1 or 0.
    v.DateOn = m_dateOn->isChecked() ? 1 : 0;
    v.PageNumberOn = m_pageNumberOn->isChecked() ? 1 : 0;
    TakeFace(*m_font, v.Font);
    return true;
}

void CMenue04::StoreValues()
{
    // The colour in the composer may be newer than the page's copy: it stays.
    const std::uint32_t chosen = m_doc.FooterLayout.Color;
    // The copy holds the colour from when the page was filled, so the current one is saved before
    // this assignment and put back after it.
    m_doc.FooterLayout = m_values;
    m_doc.FooterLayout.Color = chosen;
}

// "Tabellen"

CMenue06::CMenue06(CPrintDoc& doc, QWidget* parent)
    : CLayoutPage(doc, "CMenue06", parent), m_grid(new CChartLayoutGrid(this))
{
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGridLayout;
    AddFieldRows(frame, 0, {{GetQText(2465), AddSwatch(1000, doc.TableLayout.FrameColor)}}, 0);
    frame->setColumnStretch(2, 1);
    layout->addLayout(frame);
    layout->addWidget(m_grid, 1);
}

void CMenue06::OnInitDialog()
{
    // The rows must exist before the widths can be entered into them.
    m_grid->BuildRows();
    m_grid->ExchangeWidths(0, m_doc);
}

void CMenue06::StoreValues()
{
    // The first argument gives the direction: 1 here takes the widths into the document, 0 in
    // OnInitDialog shows those of the document.
    m_grid->ExchangeWidths(1, m_doc);
}

// "Grafikeinstellungen"

CMenue07::CMenue07(CPrintDoc& doc, QWidget* parent) : CLayoutPage(doc, "CMenue07", parent), m_edits(*this)
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_edits.MakeLayout());
    layout->addStretch(1);
}

bool CMenue07::DoDataExchange(bool saveAndValidate)
{
    if (!saveAndValidate) {
        // Works on a copy, so a refused entry leaves the settings of the output drawing untouched.
        m_settings = m_doc.OutputDrawing.Settings();
        m_edits.Show(m_settings);
        return true;
    }
    return m_edits.Read(m_settings);
}

void CMenue07::StoreValues()
{
    // Replaces the settings as a whole; OnOK gets here only after Read has accepted the fields.
    m_doc.OutputDrawing.Settings() = m_settings;
}
