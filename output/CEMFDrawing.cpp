/*
 * Records a page as a list of pieces and plays that list into a painter at any size. Opening a
 * page clears it and creates the device for graphics; lines, texts and images come in through the
 * page's own methods, graphics primitives through that device, and all join one list in drawing
 * order. Pieces refer by index to tables of pens, text styles, device states, images, points and
 * text bytes, so an open page only appends to them. Closing drops the device and keeps the pieces
 * if the page was opened for recording; before that, playing draws nothing.
 */
#include "CEMFDrawing.h"

#include "CPageTextRuns.h"
#include "CPainterDevice.h"
#include "EmbeddedFont.h"

#include "database/CDBImage.h"
#include "geometry/CVkPunkt.h"
#include "geometry/NumericHelpers.h"
#include "geometry/TextHelpers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>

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

// Centre wins over right and vertical centre over bottom when both flags are set; without flags
// the text sits at the left and top. The text stays on a single line, so callers split multiline
// text themselves.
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
    // The lower edge, y = 0, becomes PageHeightUnits, and the upper edge becomes 0. Applying it
    // twice gives back the first value.
    return CEMFDrawing::PageHeightUnits - y;
}

// Sets a painter up to play a page: transparent background, smoothed lines and text.
void PreparePagePainter(QPainter& painter)
{
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

// The page device's resolution: one device unit per 0.01 mm.
constexpr double PixelsPerMm = 100.0;

// Maps a device's units onto the page: 0.01 mm, y upward from the sheet's lower edge. The device
// that records a page's graphics and the one that plays them both use it.
void PreparePageDevice(CVkDevice& device)
{
    device.SetMapMode(EVkMapMode::HiMetric);
    device.SetViewportOrg(0, CEMFDrawing::PageHeightUnits);
    device.SetBkMode(VkBackgroundTransparent);
}

// Empties a container and gives its memory back.
template <class Container>
void Release(Container& container)
{
    // Swapping with an empty temporary frees the buffer, where clear() would keep the capacity.
    Container().swap(container);
}

// The index of a value in a page's table, appended when new.
template <class T>
std::uint32_t IndexOf(std::vector<T>& table, const T& value)
{
    // Linear search, so the table keeps the order of first use and indices already stored in
    // pieces stay valid.
    const auto found = std::find(table.begin(), table.end(), value);
    if (found != table.end())
        return static_cast<std::uint32_t>(found - table.begin());
    table.push_back(value);
    return static_cast<std::uint32_t>(table.size() - 1);
}

// A pen of width 20 is 0.2 mm thick on the page and scales with it; width 0 gives a Qt cosmetic
// pen, which the painter's scaling leaves alone.
QPen MakePagePen(const StcPenState& pen)
{
    // Widths up to one unit draw the thinnest line the device has, as a one-unit pen would.
    return QPen(ColorFromColorRef(pen.Color), pen.Width > 1 ? pen.Width : 0, ToQtPenStyle(pen.Style), Qt::FlatCap,
                Qt::MiterJoin);
}

// The painter is scaled to page units, so the pixel size is the font height in 0.01 mm, whatever
// its sign. Weight 0 means normal, 400. Hinting is off because the page is played at many scales
// and the letters should keep their proportions.
QFont MakePageFont(const StcFontState& font)
{
    QFont made(ResolveFontFace(font.FaceName));
    made.setPixelSize(std::abs(font.Height));
    made.setWeight(static_cast<QFont::Weight>(std::clamp(font.Weight == 0 ? 400 : font.Weight, 1, 1000)));
    made.setHintingPreference(QFont::PreferNoHinting);
    if (font.Width > 0) {
        // The face is stretched so that its average character width is the requested one.
        const double natural = QFontMetricsF(made).averageCharWidth();
        // If the unstretched face averages 250 units and 200 are requested, the stretch is 100 *
        // 200 / 250 = 80 percent. The clamp keeps to the range that Qt accepts.
        if (natural > 0.0)
            made.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * font.Width / natural)), 1, 4000));
    }
    return made;
}

} // namespace

// The device of an open page: it keeps each primitive with the state it is drawn with, for the
// page to play it through a painter device; it measures texts as that device does.
class CEMFDrawing::CPageDevice final : public CVkDevice
{
public:
    explicit CPageDevice(CEMFDrawing& page) : m_page(page) { PreparePageDevice(*this); }

    double GetPixelsPerMmX() const override { return PixelsPerMm; }
    double GetPixelsPerMmY() const override { return PixelsPerMm; }
    void LoadEmbeddedFont() override { ::LoadEmbeddedFont(); }

protected:
    void OnLine(StcVkDevicePoint from, StcVkDevicePoint to) override
    {
        // Both ends go to the point table instead of the piece's own corners, so that
        // AddDevicePiece can append following lines to the same piece.
        const StcVkDevicePoint ends[] = {from, to};
        m_page.AddDevicePiece(EPiece::DeviceLine, {}, {}, ends);
    }
    void OnPolyline(std::span<const StcVkDevicePoint> points) override
    {
        m_page.AddDevicePiece(EPiece::DevicePolyline, {}, {}, points);
    }
    void OnPolygon(std::span<const StcVkDevicePoint> points) override
    {
        m_page.AddDevicePiece(EPiece::DevicePolygon, {}, {}, points);
    }
    void OnEllipse(const StcVkDeviceRect& box) override
    {
        m_page.AddDevicePiece(EPiece::DeviceEllipse, {box.left, box.top}, {box.right, box.bottom});
    }
    void OnArc(const StcVkDeviceRect& box, StcVkDevicePoint start, StcVkDevicePoint end) override
    {
        // The order matters: Play reads the start as the first point and the end as the second.
        const StcVkDevicePoint ends[] = {start, end};
        m_page.AddDevicePiece(EPiece::DeviceArc, {box.left, box.top}, {box.right, box.bottom}, ends);
    }
    void OnText(StcVkDevicePoint at, std::string_view text) override
    {
        m_page.AddDevicePiece(EPiece::DeviceText, at, {}, {}, text);
    }
    StcVkDeviceSize OnMeasureText(std::string_view text) override
    {
        // The graphics of a page measure the same few texts over and over, as the letters of
        // their axes; each is laid out once.
        const StcVkFont& font = GetFont();
        // The zero bytes keep the parts apart; without them height 1 with text "23" would share a
        // key with height 12 and text "3".
        std::string key = font.face;
        key += '\0';
        key += std::to_string(font.height);
        key += '\0';
        key += text;
        // One lookup both finds a known size and makes room for a new one. The sizes live as long
        // as the device, from opening the page to closing it.
        const auto [measured, added] = m_measured.try_emplace(std::move(key));
        if (added)
            measured->second = MeasureDeviceText(font, text);
        return measured->second;
    }

private:
    CEMFDrawing& m_page;
    // Sizes by face, height and text.
    std::unordered_map<std::string, StcVkDeviceSize> m_measured;
};

CEMFDrawing::CEMFDrawing() = default;

CEMFDrawing::~CEMFDrawing() = default;

CVkDevice* CEMFDrawing::GetDC() const
{
    // Null while no page is open. Closing or reopening the page destroys the device, so the
    // pointer must not be kept beyond that.
    return m_device.get();
}

int CEMFDrawing::ToUnits(double cm)
{
    // One centimetre is 1000 units: 2.5 cm becomes 2500.
    return ClampToDevice(1000.0 * cm);
}

void CEMFDrawing::DeleteMetafile()
{
    // The memory goes with the page: a document keeps only the pages it records.
    Release(m_pieces);
    Release(m_points);
    Release(m_text);
    m_pens.clear();
    m_textStyles.clear();
    m_deviceStates.clear();
    m_images.clear();
    // The cached indices point into the tables just emptied, so they must be looked up again. The
    // selected pen and font themselves stay and carry over to the next page.
    m_penIndex = -1;
    m_textStyleIndex = -1;
    m_kept = false;
    m_metafile.reset();
}

// Saves regrowing the buffers when the coming page resembles a known one. It has to follow
// OpenPage, which gives the buffers' memory back.
void CEMFDrawing::ReserveLike(const CEMFDrawing& page)
{
    m_pieces.reserve(page.m_pieces.size());
    m_points.reserve(page.m_points.size());
    m_text.reserve(page.m_text.size());
}

// Made on the first request by playing the page at scale 1, then held until the page is cleared.
// Null while no recorded page is kept, or when the picture can't be painted on; a later call then
// tries again.
const QPicture* CEMFDrawing::GetMetafile() const
{
    if (!m_metafile && m_kept) {
        auto whole = std::make_unique<QPicture>();
        QPainter painter;
        if (!painter.begin(whole.get()))
            return nullptr;
        Play(painter, QRectF(0.0, 0.0, PageWidthUnits, PageHeightUnits));
        painter.end();
        // The bounds are the whole sheet rather than just the area drawn on, so the picture keeps
        // the page's margins when it is placed.
        whole->setBoundingRect(QRect(0, 0, PageWidthUnits, PageHeightUnits));
        m_metafile = std::move(whole);
    }
    return m_metafile.get();
}

void CEMFDrawing::Play(QPainter& painter, const QRectF& target) const
{
    // These shaped texts serve this one call; with the other overload a caller can hand the same
    // set to several calls.
    CShapedTexts shaped;
    Play(painter, target, shaped);
}

void CEMFDrawing::Play(QPainter& painter, const QRectF& target, CShapedTexts& shaped) const
{
    if (!m_kept)
        return;
    // Page units are mapped to the target on top of whatever transform the painter already has.
    // Width and height scale separately, so a target of other proportions stretches the page.
    QTransform onPage = painter.transform();
    onPage.translate(target.x(), target.y());
    onPage.scale(target.width() / PageWidthUnits, target.height() / PageHeightUnits);
    painter.save();
    PreparePagePainter(painter);
    painter.setTransform(onPage);
    // Pens and fonts are made once per play and in table order, so a piece's style index finds its
    // own in these lists too.
    std::vector<QPen> pens;
    pens.reserve(m_pens.size());
    const double dashUnit = DashUnitOf(*painter.device());
    for (const StcPenState& pen : m_pens) {
        pens.push_back(MakePagePen(pen));
        ScaleDashes(pens.back(), dashUnit);
    }
    std::vector<QFont> fonts;
    fonts.reserve(m_textStyles.size());
    for (const StcTextStyle& style : m_textStyles)
        fonts.push_back(MakePageFont(style.font));
    // The graphics are drawn by a painter device in the page's units, as they were recorded.
    CPainterDevice device(painter, PixelsPerMm, PixelsPerMm);
    PreparePageDevice(device);
    device.SetDrawsAsPicture(true);
    auto textOf = [this](const StcPiece& piece) { return std::string_view(m_text).substr(piece.first, piece.count); };
    auto pointsOf = [this](const StcPiece& piece) {
        return std::span<const StcVkDevicePoint>(m_points).subspan(piece.first, piece.count);
    };
    // Neighbouring lines of one pen go out as one path and neighbouring texts as one run: a
    // printer writes a path or text object of its own for every call.
    CPageTextRuns texts(painter, shaped);
    std::vector<QLine> lines; // not drawn yet, all in the pen linesPen
    std::uint32_t linesPen = 0;
    // Draws the collected lines and empties the batch. It must run before anything that could
    // cover them or be covered by them, or the drawing order would change.
    const auto drawLines = [&] {
        if (lines.empty())
            return;
        painter.setPen(pens[linesPen]);
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        lines.clear();
    };

    for (const StcPiece& piece : m_pieces) {
        if (piece.kind != EPiece::Line)
            drawLines();
        // Pending texts were recorded before the image and must not end up on top of it.
        if (piece.kind == EPiece::Image)
            texts.Flush();
        // The comparison relies on the enum listing the device kinds, from DeviceLine on, after
        // the page's own three kinds.
        if (piece.kind >= EPiece::DeviceLine) {
            // The graphics set the painter's pen and font themselves.
            texts.HandOver();
            // The full state is set for each device piece, so none depends on what the piece
            // before it left behind.
            const StcDeviceState& state = m_deviceStates[piece.style];
            device.SelectPen(state.pen);
            device.SelectBrush(state.brush);
            device.SelectFont(state.font);
            device.SetTextAlign(state.textAlign);
            device.SetTextColor(state.textColor);
        }
        switch (piece.kind) {
        case EPiece::Line:
            texts.FlushUnlessColoured(pens[piece.style].color());
            // A change of pen ends the batch. The starting value of linesPen does no harm, because
            // the batch is still empty then.
            if (piece.style != linesPen)
                drawLines();
            linesPen = piece.style;
            lines.emplace_back(piece.a.x, piece.a.y, piece.b.x, piece.b.y);
            break;
        case EPiece::Text: {
            const StcTextStyle& style = m_textStyles[piece.style];
            QRectF box(piece.a.x, piece.a.y, piece.b.x - piece.a.x, piece.b.y - piece.a.y);
            const int rotation = style.font.Escapement;
            // The font's angle is in tenths of a degree counterclockwise, while Qt turns clockwise
            // in degrees: 900 becomes rotate(-90), text running upward. The box turns about its
            // upper left corner, which therefore moves to the origin. Pending texts go out first,
            // as they belong to the unrotated page.
            if (rotation != 0) {
                texts.Flush();
                painter.translate(box.topLeft());
                painter.rotate(-rotation / 10.0);
                box.moveTopLeft(QPointF(0.0, 0.0));
            }
            const std::string_view text = textOf(piece);
            texts.Add(fonts[piece.style], ColorFromColorRef(style.color), box, ToQtAlignment(piece.flags),
                      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
            // The rotated text must be drawn while its transform still holds; only then is the
            // page's transform put back.
            if (rotation != 0) {
                texts.Flush();
                painter.setTransform(onPage);
            }
            break;
        }
        case EPiece::Image: {
            // Drawn as a recording would draw it, clipped to its cell.
            const StcVkDevicePoint* clip = &m_points[piece.first];
            painter.save();
            painter.setClipRect(QRect(clip[0].x, clip[0].y, clip[1].x, clip[1].y));
            painter.drawImage(QRect(piece.a.x, piece.a.y, piece.b.x, piece.b.y), m_images[piece.style]);
            painter.restore();
            break;
        }
        case EPiece::DeviceLine:
            // The points are pairs of ends, so a piece with six points draws three separate lines.
            device.Lines(pointsOf(piece));
            break;
        case EPiece::DevicePolyline:
            device.Polyline(pointsOf(piece));
            break;
        case EPiece::DevicePolygon:
            device.Polygon(pointsOf(piece));
            break;
        case EPiece::DeviceEllipse:
            device.Ellipse({piece.a.x, piece.a.y, piece.b.x, piece.b.y});
            break;
        case EPiece::DeviceArc: {
            const std::span<const StcVkDevicePoint> ends = pointsOf(piece);
            device.Arc({piece.a.x, piece.a.y, piece.b.x, piece.b.y}, ends[0], ends[1]);
            break;
        }
        case EPiece::DeviceText:
            device.TextOut(piece.a.x, piece.a.y, textOf(piece));
            break;
        }
    }
    // Nothing follows that would push out the last batch of lines and the last run of texts, so
    // both are drawn here, before the painter's state is restored.
    drawLines();
    texts.Flush();
    painter.restore();
}

// Clears the previous content first, then starts a device bound to this page. Without recording,
// the page still opens and its device still measures texts, but the primitives drawn on that
// device are not kept.
bool CEMFDrawing::OpenPage(bool record)
{
    DeleteMetafile();
    m_device = std::make_unique<CPageDevice>(*this);
    m_open = true;
    m_record = record;
    return true;
}

// Returns false and changes nothing when no page is open. Otherwise the device goes, the pieces
// become playable if recording was on, and the buffers shed their spare capacity.
bool CEMFDrawing::ClosePage()
{
    if (!m_open)
        return false;
    m_device.reset();
    m_open = false;
    m_kept = m_record;
    m_pieces.shrink_to_fit();
    m_points.shrink_to_fit();
    m_text.shrink_to_fit();
    return true;
}

void CEMFDrawing::SetPen(int style, int width, std::uint32_t color)
{
    SetPenState(StcPenState{style, width, color});
}

// Only a real change drops the cached index. The pen enters the page's table at the first line
// drawn with it, so a pen selected but not used leaves no entry.
void CEMFDrawing::SetPenState(const StcPenState& pen)
{
    if (pen == m_pen)
        return;
    m_pen = pen;
    m_penIndex = -1;
}

void CEMFDrawing::SetFontState(const StcFontState& font)
{
    if (font == m_font)
        return;
    m_font = font;
    m_textStyleIndex = -1;
}

// Does nothing unless a page is open. Height is in centimetres and angle in degrees: 0.35 cm gives
// a Height of -350, and 90 degrees gives an Escapement of 900. The average character width is
// fixed at 200 units, so MakePageFont stretches or narrows the face whatever its height. Face
// names are cut to 31 bytes.
void CEMFDrawing::SetFont(const std::string& face, double angle, double height)
{
    if (!IsOpen())
        return;
    StcFontState font;
    font.Height = -std::abs(ToUnits(height));
    font.Width = 200;
    font.Escapement = ClampToInt(angle * 10.0);
    font.Orientation = font.Escapement;
    font.Weight = 400;
    font.PitchAndFamily = 0x10;
    font.FaceName = face.substr(0, 31);
    SetFontState(font);
}

std::uint32_t CEMFDrawing::CurrentPen()
{
    if (m_penIndex < 0)
        m_penIndex = static_cast<int>(IndexOf(m_pens, m_pen));
    return static_cast<std::uint32_t>(m_penIndex);
}

// The colour comes with each call and not with the font, so the cached index holds only while the
// colour is the same. A change of font resets the index, which is why only the colour is compared
// here.
std::uint32_t CEMFDrawing::CurrentTextStyle(std::uint32_t color)
{
    if (m_textStyleIndex < 0 || m_textStyles[m_textStyleIndex].color != color)
        m_textStyleIndex = static_cast<int>(IndexOf(m_textStyles, StcTextStyle{m_font, color}));
    return static_cast<std::uint32_t>(m_textStyleIndex);
}

// The piece stores an offset and a byte count instead of a pointer, because appending may move the
// buffer.
void CEMFDrawing::AddText(StcPiece& piece, std::string_view text)
{
    piece.first = static_cast<std::uint32_t>(m_text.size());
    piece.count = static_cast<std::uint32_t>(text.size());
    m_text.append(text);
}

void CEMFDrawing::AddLine(int x1, int y1, int x2, int y2)
{
    m_pieces.push_back({EPiece::Line, 0, CurrentPen(), {x1, FlipY(y1)}, {x2, FlipY(y2)}, 0, 0});
}

// A null pen adds no piece and no entry in the pen table.
void CEMFDrawing::DrawLine(const CVkPunkt& from, const CVkPunkt& to)
{
    if (IsRecording() && m_pen.Style != VkPenNull)
        AddLine(ToUnits(from.x), ToUnits(from.y), ToUnits(to.x), ToUnits(to.y));
}

void CEMFDrawing::DrawFrame(const CVkPunkt& corner, double width, double height, int sides)
{
    if (!IsRecording() || m_pen.Style == VkPenNull)
        return;
    const int ax = ToUnits(corner.x);
    const int ay = ToUnits(corner.y);
    // The far edges are converted from the sum, not by adding a converted width, so a neighbouring
    // cell that starts at the same sum gets exactly the same edge.
    const int bx = ToUnits(corner.x + width);
    const int by = ToUnits(corner.y + height);
    if (sides & FrameLower)
        AddLine(ax, ay, bx, ay);
    if (sides & FrameRight)
        AddLine(bx, ay, bx, by);
    if (sides & FrameUpper)
        AddLine(bx, by, ax, by);
    if (sides & FrameLeft)
        AddLine(ax, by, ax, ay);
}

// Coordinates come in with y upward and are stored flipped, upper left corner first. The flags are
// kept in eight bits, so alignment flags must fit into a byte.
void CEMFDrawing::AddLineOfText(std::uint32_t style, std::string_view text, int left, int top, int right,
                                int bottom, int flags)
{
    StcPiece piece{EPiece::Text, static_cast<std::uint8_t>(flags), style, {left, FlipY(top)}, {right, FlipY(bottom)}, 0, 0};
    AddText(piece, text);
    m_pieces.push_back(piece);
}

// The corner is the lower left one, so the top lies at corner.y + height. A font of height 0 draws
// nothing, which also keeps an invalid pixel size away from MakePageFont.
void CEMFDrawing::DrawTextBox(std::string_view text, const CVkPunkt& corner, double width,
                              double height, std::uint32_t color, int horizontal, int vertical)
{
    if (!IsRecording() || m_font.Height == 0)
        return;
    AddLineOfText(CurrentTextStyle(color), text, ToUnits(corner.x), ToUnits(corner.y + height),
                  ToUnits(corner.x + width), ToUnits(corner.y), horizontal | vertical);
}

void CEMFDrawing::DrawMultilineText(const std::string& text, const CVkPunkt& corner,
                                    double width, double height, double spacing,
                                    std::uint32_t color, int line, int horizontal)
{
    if (text.empty() || !IsRecording() || m_font.Height == 0)
        return;
    const std::uint32_t style = CurrentTextStyle(color);
    const int left = ToUnits(corner.x);
    const int right = ToUnits(corner.x + width);
    const int bottom = ToUnits(corner.y);
    int top = ToUnits(corner.y + height);
    // Height 350 with spacing 1.2 gives a pitch of 420. In a box from 2000 down to 1000 the lines
    // start at 2000, 1580 and 1160; the next would start at 740, below the box, so printing stops.
    const int pitch = ClampToDevice(std::abs(m_font.Height) * spacing);

    int number = 0;
    for (const std::string_view lineText : SplitPrintedLines(text)) {
        if (top <= bottom)
            return;
        ++number;
        if (line <= 0 || number == line) {
            AddLineOfText(style, lineText, left, top, right, bottom, horizontal);
            if (line > 0)
                return;
            // Only a printed line moves the top, so skipped lines take up no room.
            top -= pitch;
        }
    }
}

void CEMFDrawing::DrawImage(const CDBImage* picture, const CVkPunkt& corner, double width,
                            double height, double clipWidth, double clipHeight)
{
    if (!IsRecording() || !picture || picture->GetBitmap().isNull())
        return;
    const int x = ToUnits(corner.x);
    const int y = ToUnits(corner.y);
    // The page keeps the decoded picture, shared with every other page that shows it.
    const auto image = static_cast<std::uint32_t>(m_images.size());
    m_images.push_back(picture->GetBitmap());
    const auto clip = static_cast<std::uint32_t>(m_points.size());
    // Picture and clip share the lower left corner, so an oversized picture loses its upper and
    // right parts. With the corner at 5 cm, height 4 and clip height 3, the picture's top is at
    // 9000 and the clip's at 8000: the upper centimetre is cut.
    m_points.push_back({x, FlipY(y + ToUnits(clipHeight))});
    m_points.push_back({ToUnits(clipWidth), ToUnits(clipHeight)});
    m_pieces.push_back(
        {EPiece::Image, 0, image, {x, FlipY(y + ToUnits(height))}, {ToUnits(width), ToUnits(height)}, clip, 2});
}

void CEMFDrawing::AddDevicePiece(EPiece kind, StcVkDevicePoint a, StcVkDevicePoint b,
                                 std::span<const StcVkDevicePoint> points, std::string_view text)
{
    // The measuring pass stores nothing.
    if (!m_record)
        return;
    const CVkDevice& device = *m_device;
    const auto isCurrent = [&](const StcDeviceState& state) {
        return state.pen == device.GetPen() && state.brush == device.GetBrush() && state.font == device.GetFont() &&
               state.textAlign == device.GetTextAlign() && state.textColor == device.GetTextColor();
    };
    // Consecutive primitives mostly share their state.
    const bool same = !m_pieces.empty() && m_pieces.back().kind >= EPiece::DeviceLine &&
                      isCurrent(m_deviceStates[m_pieces.back().style]);
    const std::uint32_t style =
        same ? m_pieces.back().style
             : IndexOf(m_deviceStates, StcDeviceState{device.GetPen(), device.GetBrush(), device.GetFont(),
                                                      device.GetTextAlign(), device.GetTextColor()});
    // Three lines in a row with one state become one piece with six points. This works only
    // directly after another line piece: any other piece in between may have added points of its
    // own, and the run must stay contiguous.
    if (kind == EPiece::DeviceLine && !m_pieces.empty() && m_pieces.back().kind == EPiece::DeviceLine &&
        m_pieces.back().style == style) {
        // The line joins the run of lines before it, whose ends are the last points.
        for (const StcVkDevicePoint& end : points)
            m_points.push_back(end);
        m_pieces.back().count += static_cast<std::uint32_t>(points.size());
        return;
    }
    // First and count describe either points or text bytes, so a piece may carry one of them but
    // not both.
    StcPiece piece{kind, 0, style, a, b, 0, 0};
    if (!points.empty()) {
        piece.first = static_cast<std::uint32_t>(m_points.size());
        piece.count = static_cast<std::uint32_t>(points.size());
        m_points.insert(m_points.end(), points.begin(), points.end());
    }
    if (!text.empty())
        AddText(piece, text);
    m_pieces.push_back(piece);
}
