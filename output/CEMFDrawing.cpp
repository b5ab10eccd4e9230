#include "CEMFDrawing.h"

#include "CPainterDevice.h"
#include "EmbeddedFont.h"

#include "database/CDBImage.h"
#include "geometry/CVkPunkt.h"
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

} // namespace

CEMFDrawing::CEMFDrawing() = default;

CEMFDrawing::~CEMFDrawing()
{
    m_device.reset();
    if (m_painter)
        m_painter->end();
}

CVkDevice* CEMFDrawing::GetDC() const
{
    return m_device.get();
}

int CEMFDrawing::ToUnits(double cm)
{
    return static_cast<int>(std::trunc(std::clamp(1000.0 * cm, -1e9, 1e9)));
}

void CEMFDrawing::DeleteMetafile()
{
    m_parts.clear();
    m_metafile.reset();
}

const QPicture* CEMFDrawing::GetMetafile() const
{
    if (m_parts.size() == 1)
        return m_parts.front().recording.get();
    if (!m_metafile && !m_parts.empty()) {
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

void CEMFDrawing::PlayPicture(QPainter& painter, const QPicture& page, const QRectF& target)
{
    // Playing a picture scales it by the device's resolution over the picture's own; the page
    // units are mapped onto the target net of that.
    const QPaintDevice* device = painter.device();
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / PageWidthUnits * page.logicalDpiX() / device->logicalDpiX(),
                  target.height() / PageHeightUnits * page.logicalDpiY() / device->logicalDpiY());
    painter.drawPicture(0, 0, page);
    painter.restore();
}

void CEMFDrawing::Play(QPainter& painter, const QRectF& target) const
{
    for (const StcPagePart& part : m_parts) {
        if (part.recording) {
            PlayPicture(painter, *part.recording, target);
            continue;
        }
        // Drawn as the recording would draw it, clipped to its cell.
        painter.save();
        painter.translate(target.topLeft());
        painter.scale(target.width() / PageWidthUnits, target.height() / PageHeightUnits);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(part.clip);
        painter.drawImage(part.target, part.image);
        painter.restore();
    }
}

bool CEMFDrawing::BeginRecording()
{
    m_recording = std::make_unique<QPicture>();
    if (!m_painter->begin(m_recording.get())) {
        m_recording.reset();
        return false;
    }
    m_painter->setBackgroundMode(Qt::TransparentMode);
    m_painter->setRenderHint(QPainter::Antialiasing);
    m_painter->setRenderHint(QPainter::TextAntialiasing);
    return true;
}

void CEMFDrawing::EndRecording()
{
    m_painter->end();
    // Every page covers exactly the A4 sheet, whatever was drawn on it.
    m_recording->setBoundingRect(QRect(0, 0, PageWidthUnits, PageHeightUnits));
    m_open.push_back({std::move(m_recording), QImage(), QRect(), QRect()});
}

bool CEMFDrawing::OpenPage()
{
    DeleteMetafile();
    m_device.reset();
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
    m_open.clear();
    m_painter = std::make_unique<QPainter>();
    if (!BeginRecording()) {
        m_painter.reset();
        return false;
    }
    // Picture units are 0.01 mm: 100 per millimetre, y upward from the sheet's lower edge.
    m_device = std::make_unique<CPainterDevice>(*m_painter, 100.0, 100.0);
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
    m_open.clear();
    m_metafile.reset();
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
    m_font.Escapement = static_cast<int>(std::trunc(std::clamp(angle * 10.0, -1e9, 1e9)));
    m_font.Orientation = m_font.Escapement;
    m_font.Weight = 400;
    m_font.PitchAndFamily = 0x10;
    m_font.FaceName = face.substr(0, 31);
}

bool CEMFDrawing::SelectPen()
{
    if (!m_painter)
        return false;
    // Widths up to one unit draw the thinnest line the device has, as a one-unit pen would.
    QPen pen(ColorFromColorRef(m_pen.Color), m_pen.Width > 1 ? m_pen.Width : 0,
             ToQtPenStyle(m_pen.Style), Qt::FlatCap, Qt::MiterJoin);
    m_painter->setPen(pen);
    return m_pen.Style != VkPenNull;
}

bool CEMFDrawing::SelectFont(std::uint32_t color)
{
    if (!m_painter || m_font.Height == 0)
        return false;
    QFont font(ResolveFontFace(m_font.FaceName));
    font.setPixelSize(std::abs(m_font.Height));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(m_font.Weight == 0 ? 400 : m_font.Weight, 1, 1000)));
    font.setHintingPreference(QFont::PreferNoHinting);
    if (m_font.Width > 0) {
        // The face is stretched so that its average character width is the requested one.
        const double natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0.0)
            font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * m_font.Width / natural)), 1, 4000));
    }
    m_painter->setFont(font);
    m_painter->setPen(ColorFromColorRef(color));
    return true;
}

void CEMFDrawing::DrawDeviceLine(int x1, int y1, int x2, int y2)
{
    if (m_painter)
        m_painter->drawLine(x1, FlipY(y1), x2, FlipY(y2));
}

void CEMFDrawing::DrawLine(const CVkPunkt& from, const CVkPunkt& to)
{
    if (!SelectPen())
        return;
    DrawDeviceLine(ToUnits(from.x), ToUnits(from.y), ToUnits(to.x), ToUnits(to.y));
}

void CEMFDrawing::DrawFrame(const CVkPunkt& corner, double width, double height, int sides)
{
    if (!SelectPen())
        return;
    const int ax = ToUnits(corner.x);
    const int ay = ToUnits(corner.y);
    const int bx = ToUnits(corner.x + width);
    const int by = ToUnits(corner.y + height);
    if (sides & FrameLower)
        DrawDeviceLine(ax, ay, bx, ay);
    if (sides & FrameRight)
        DrawDeviceLine(bx, ay, bx, by);
    if (sides & FrameUpper)
        DrawDeviceLine(bx, by, ax, by);
    if (sides & FrameLeft)
        DrawDeviceLine(ax, by, ax, ay);
}

void CEMFDrawing::DrawLineOfText(const QString& text, int left, int top, int right, int bottom,
                                 int flags)
{
    QRectF box(left, FlipY(top), right - left, top - bottom);
    m_painter->save();
    if (m_font.Escapement != 0) {
        m_painter->translate(box.topLeft());
        m_painter->rotate(-m_font.Escapement / 10.0);
        box.moveTopLeft(QPointF(0.0, 0.0));
    }
    m_painter->drawText(box, ToQtAlignment(flags), text);
    m_painter->restore();
}

void CEMFDrawing::DrawTextBox(const std::string& text, const CVkPunkt& corner, double width,
                              double height, std::uint32_t color, int horizontal, int vertical)
{
    if (!SelectFont(color))
        return;
    DrawLineOfText(QString::fromStdString(text), ToUnits(corner.x), ToUnits(corner.y + height),
                   ToUnits(corner.x + width), ToUnits(corner.y), horizontal | vertical);
}

void CEMFDrawing::DrawMultilineText(const std::string& text, const CVkPunkt& corner,
                                    double width, double height, double spacing,
                                    std::uint32_t color, int line, int horizontal)
{
    if (text.empty() || !SelectFont(color))
        return;
    const int left = ToUnits(corner.x);
    const int right = ToUnits(corner.x + width);
    const int bottom = ToUnits(corner.y);
    int top = ToUnits(corner.y + height);
    const int pitch = static_cast<int>(std::trunc(std::abs(m_font.Height) * spacing));

    int number = 0;
    for (const std::string_view lineText : SplitPrintedLines(text)) {
        if (top <= bottom)
            return;
        ++number;
        if (line <= 0 || number == line) {
            DrawLineOfText(QString::fromUtf8(lineText.data(), static_cast<qsizetype>(lineText.size())), left, top,
                           right, bottom, horizontal);
            if (line > 0)
                return;
            top -= pitch;
        }
    }
}

void CEMFDrawing::DrawImage(const CDBImage* picture, const CVkPunkt& corner, double width,
                            double height, double clipWidth, double clipHeight)
{
    if (!m_painter || !picture || picture->GetBitmap().isNull())
        return;
    const int x = ToUnits(corner.x);
    const int y = ToUnits(corner.y);
    // The page keeps the decoded picture, shared with every other page that shows it, between
    // the recording so far and a new one.
    EndRecording();
    m_open.push_back({nullptr, picture->GetBitmap(),
                      QRect(x, FlipY(y + ToUnits(height)), ToUnits(width), ToUnits(height)),
                      QRect(x, FlipY(y + ToUnits(clipHeight)), ToUnits(clipWidth), ToUnits(clipHeight))});
    if (!BeginRecording()) {
        m_device.reset();
        m_painter.reset();
    }
}
