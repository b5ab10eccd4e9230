#include "CEMFDrawing.h"

#include "CPainterDevice.h"
#include "EmbeddedFont.h"

#include "database/CDBImage.h"
#include "geometry/CVkPunkt.h"
#include "geometry/NumericHelpers.h"
#include "geometry/TextHelpers.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

Qt::PenStyle ToQtPenStyle(int style)
{
    switch (style) {
    case VkPenDash: return Qt::DashLine;
    case VkPenDot: return Qt::DotLine;
    case VkPenDashDot: return Qt::DashDotLine;
    case VkPenDashDotDot: return Qt::DashDotDotLine;
    case VkPenNull: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

int ToQtAlignment(int flags)
{
    int alignment = Qt::AlignLeft;
    if (flags & TextCenter)
        alignment = Qt::AlignHCenter;
    else if (flags & TextRight)
        alignment = Qt::AlignRight;
    if (flags & TextVCenter)
        alignment |= Qt::AlignVCenter;
    else if (flags & TextBottom)
        alignment |= Qt::AlignBottom;
    else
        alignment |= Qt::AlignTop;
    return alignment | Qt::TextSingleLine;
}

// Picture y (downward) of a page y in units (upward).
int FlipY(int y)
{
    return CEMFDrawing::PageHeightUnits - y;
}

// Sets a painter up to draw a page: transparent background, smoothed lines and text. Recording
// and playing both use it, so that a played page matches its recording.
void PreparePagePainter(QPainter& painter)
{
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

// Plays a recorded picture of a whole page so that the A4 page fills the target rectangle.
void PlayPicture(QPainter& painter, const QPicture& page, const QRectF& target)
{
    // Playing a picture scales it by the device's resolution over the picture's own; the page
    // units are mapped onto the target net of that.
    const QPaintDevice* device = painter.device();
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / CEMFDrawing::PageWidthUnits * page.logicalDpiX() / device->logicalDpiX(),
                  target.height() / CEMFDrawing::PageHeightUnits * page.logicalDpiY() / device->logicalDpiY());
    painter.drawPicture(0, 0, page);
    painter.restore();
}

} // namespace

CEMFDrawing::CEMFDrawing() = default;

CEMFDrawing::~CEMFDrawing()
{
    m_device.reset();
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

CVkDevice* CEMFDrawing::GetDC() const
{
    return m_device.get();
}

int CEMFDrawing::ToUnits(double cm)
{
    return ClampToDevice(1000.0 * cm);
}

void CEMFDrawing::DeleteMetafile()
{
    m_parts.clear();
    m_kept = false;
    m_metafile.reset();
}

const QPicture* CEMFDrawing::GetMetafile() const
{
    if (m_parts.size() == 1)
        if (const auto* recording = std::get_if<std::unique_ptr<QPicture>>(&m_parts.front()))
            return recording->get();
    if (!m_metafile && m_kept) {
        auto whole = std::make_unique<QPicture>();
        QPainter painter;
        if (!painter.begin(whole.get()))
            return nullptr;
        Play(painter, QRectF(0.0, 0.0, PageWidthUnits, PageHeightUnits));
        painter.end();
        whole->setBoundingRect(QRect(0, 0, PageWidthUnits, PageHeightUnits));
        m_metafile = std::move(whole);
    }
    return m_metafile.get();
}

void CEMFDrawing::Play(QPainter& painter, const QRectF& target) const
{
    const QTransform outside = painter.transform();
    QTransform onPage = outside;
    onPage.translate(target.x(), target.y());
    onPage.scale(target.width() / PageWidthUnits, target.height() / PageHeightUnits);
    painter.save();
    PreparePagePainter(painter);
    for (const StcPagePart& part : m_parts) {
        if (const auto* recording = std::get_if<std::unique_ptr<QPicture>>(&part)) {
            painter.setTransform(outside);
            PlayPicture(painter, **recording, target);
        } else if (const auto* line = std::get_if<StcPageLine>(&part)) {
            painter.setTransform(onPage);
            painter.setPen(line->pen);
            painter.drawLine(line->line);
        } else if (const auto* text = std::get_if<StcPageText>(&part)) {
            painter.setTransform(onPage);
            painter.setFont(text->font);
            painter.setPen(text->color);
            QRectF box = text->box;
            if (text->rotation != 0) {
                painter.translate(box.topLeft());
                painter.rotate(-text->rotation / 10.0);
                box.moveTopLeft(QPointF(0.0, 0.0));
            }
            painter.drawText(box, text->alignment, text->text);
        } else if (const auto* image = std::get_if<StcPageImage>(&part)) {
            // Drawn as a recording would draw it, clipped to its cell.
            painter.setTransform(onPage);
            painter.save();
            painter.setClipRect(image->clip);
            painter.drawImage(image->target, image->image);
            painter.restore();
        }
    }
    painter.restore();
}

bool CEMFDrawing::BeginRecording()
{
    if (m_recording)
        return true;
    auto recording = std::make_unique<QPicture>();
    if (!m_painter->begin(recording.get()))
        return false;
    m_recording = std::move(recording);
    PreparePagePainter(*m_painter);
    return true;
}

void CEMFDrawing::EndRecording()
{
    if (!m_recording)
        return;
    m_painter->end();
    // Every page covers exactly the A4 sheet, whatever was drawn on it.
    m_recording->setBoundingRect(QRect(0, 0, PageWidthUnits, PageHeightUnits));
    m_open.emplace_back(std::move(m_recording));
}

void CEMFDrawing::AddPart(StcPagePart part)
{
    EndRecording();
    m_open.push_back(std::move(part));
}

bool CEMFDrawing::OpenPage()
{
    DeleteMetafile();
    m_device.reset();
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_recording.reset();
    m_open.clear();
    m_painter = std::make_unique<QPainter>();
    // Picture units are 0.01 mm: 100 per millimetre, y upward from the sheet's lower edge. The
    // device's first drawing starts a recording.
    m_device = std::make_unique<CPainterDevice>(*m_painter, 100.0, 100.0);
    m_device->SetBeforeDrawing([this] { return BeginRecording(); });
    m_device->SetMapMode(EVkMapMode::HiMetric);
    m_device->SetViewportOrg(0, PageHeightUnits);
    m_device->SetBkMode(VkBackgroundTransparent);
    return true;
}

bool CEMFDrawing::ClosePage()
{
    if (!m_painter)
        return false;
    m_device.reset();
    EndRecording();
    m_painter.reset();
    m_parts = std::move(m_open);
    m_kept = true;
    return true;
}

void CEMFDrawing::SetPen(int style, int width, std::uint32_t color)
{
    m_pen.Style = style;
    m_pen.Width = width;
    m_pen.Color = color;
}

void CEMFDrawing::SetFont(const std::string& face, double angle, double height)
{
    if (!IsOpen())
        return;
    m_font = StcFontState();
    m_font.Height = -std::abs(ToUnits(height));
    m_font.Width = 200;
    m_font.Escapement = ClampToInt(angle * 10.0);
    m_font.Orientation = m_font.Escapement;
    m_font.Weight = 400;
    m_font.PitchAndFamily = 0x10;
    m_font.FaceName = face.substr(0, 31);
}

bool CEMFDrawing::SelectPen(QPen& pen) const
{
    if (!IsOpen() || m_pen.Style == VkPenNull)
        return false;
    // Widths up to one unit draw the thinnest line the device has, as a one-unit pen would.
    pen = QPen(ColorFromColorRef(m_pen.Color), m_pen.Width > 1 ? m_pen.Width : 0,
               ToQtPenStyle(m_pen.Style), Qt::FlatCap, Qt::MiterJoin);
    return true;
}

bool CEMFDrawing::SelectFont(QFont& font)
{
    if (!IsOpen() || m_font.Height == 0)
        return false;
    // The font is made once per font state: a page sets the same few fonts over and over.
    if (m_selectedFontState != m_font) {
        QFont made(ResolveFontFace(m_font.FaceName));
        made.setPixelSize(std::abs(m_font.Height));
        made.setWeight(static_cast<QFont::Weight>(std::clamp(m_font.Weight == 0 ? 400 : m_font.Weight, 1, 1000)));
        made.setHintingPreference(QFont::PreferNoHinting);
        if (m_font.Width > 0) {
            // The face is stretched so that its average character width is the requested one.
            const double natural = QFontMetricsF(made).averageCharWidth();
            if (natural > 0.0)
                made.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * m_font.Width / natural)), 1, 4000));
        }
        m_selectedFont = made;
        m_selectedFontState = m_font;
    }
    font = m_selectedFont;
    return true;
}

void CEMFDrawing::AddLine(const QPen& pen, int x1, int y1, int x2, int y2)
{
    AddPart(StcPageLine{pen, QLine(x1, FlipY(y1), x2, FlipY(y2))});
}

void CEMFDrawing::DrawLine(const CVkPunkt& from, const CVkPunkt& to)
{
    QPen pen;
    if (SelectPen(pen))
        AddLine(pen, ToUnits(from.x), ToUnits(from.y), ToUnits(to.x), ToUnits(to.y));
}

void CEMFDrawing::DrawFrame(const CVkPunkt& corner, double width, double height, int sides)
{
    QPen pen;
    if (!SelectPen(pen))
        return;
    const int ax = ToUnits(corner.x);
    const int ay = ToUnits(corner.y);
    const int bx = ToUnits(corner.x + width);
    const int by = ToUnits(corner.y + height);
    if (sides & FrameLower)
        AddLine(pen, ax, ay, bx, ay);
    if (sides & FrameRight)
        AddLine(pen, bx, ay, bx, by);
    if (sides & FrameUpper)
        AddLine(pen, bx, by, ax, by);
    if (sides & FrameLeft)
        AddLine(pen, ax, by, ax, ay);
}

void CEMFDrawing::AddLineOfText(const QFont& font, std::uint32_t color, QString text, int left,
                                int top, int right, int bottom, int flags)
{
    AddPart(StcPageText{font, ColorFromColorRef(color), QRectF(left, FlipY(top), right - left, top - bottom),
                        m_font.Escapement, ToQtAlignment(flags), std::move(text)});
}

void CEMFDrawing::DrawTextBox(const std::string& text, const CVkPunkt& corner, double width,
                              double height, std::uint32_t color, int horizontal, int vertical)
{
    QFont font;
    if (!SelectFont(font))
        return;
    AddLineOfText(font, color, QString::fromStdString(text), ToUnits(corner.x), ToUnits(corner.y + height),
                  ToUnits(corner.x + width), ToUnits(corner.y), horizontal | vertical);
}

void CEMFDrawing::DrawMultilineText(const std::string& text, const CVkPunkt& corner,
                                    double width, double height, double spacing,
                                    std::uint32_t color, int line, int horizontal)
{
    QFont font;
    if (text.empty() || !SelectFont(font))
        return;
    const int left = ToUnits(corner.x);
    const int right = ToUnits(corner.x + width);
    const int bottom = ToUnits(corner.y);
    int top = ToUnits(corner.y + height);
    const int pitch = ClampToDevice(std::abs(m_font.Height) * spacing);

    int number = 0;
    for (const std::string_view lineText : SplitPrintedLines(text)) {
        if (top <= bottom)
            return;
        ++number;
        if (line <= 0 || number == line) {
            AddLineOfText(font, color, QString::fromUtf8(lineText.data(), static_cast<qsizetype>(lineText.size())),
                          left, top, right, bottom, horizontal);
            if (line > 0)
                return;
            top -= pitch;
        }
    }
}

void CEMFDrawing::DrawImage(const CDBImage* picture, const CVkPunkt& corner, double width,
                            double height, double clipWidth, double clipHeight)
{
    if (!IsOpen() || !picture || picture->GetBitmap().isNull())
        return;
    const int x = ToUnits(corner.x);
    const int y = ToUnits(corner.y);
    // The page keeps the decoded picture, shared with every other page that shows it.
    AddPart(StcPageImage{picture->GetBitmap(),
                         QRect(x, FlipY(y + ToUnits(height)), ToUnits(width), ToUnits(height)),
                         QRect(x, FlipY(y + ToUnits(clipHeight)), ToUnits(clipWidth), ToUnits(clipHeight))});
}
