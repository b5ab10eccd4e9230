/*
 * Turns the device's primitives into calls of the Win32 metafile API. The drawing handlers give up
 * when no metafile is open, let Sync bring the settings they depend on up to date and then issue
 * the primitive in unchanged logical coordinates. StcWriter carries what they share: the handle,
 * the created GDI objects and a copy of each setting last written. Output goes to a temporary file
 * beside the target; Close, which the destructor also calls, frees the objects, ends the metafile
 * and renames the file into place.
 */
#include "CEmfFileDevice.h"

#include "CPainterDevice.h"
#include "EmbeddedFont.h"

#include <QString>

#include <optional>
#include <system_error>
#include <vector>

// The metafile library speaks the Win32 API; its headers stay inside this file.
#define NOMINMAX
#include <libEMF/emf.h>
#undef TextOut
#undef DrawText
#undef CreateFont
#undef GetObject
#undef near
#undef far
#undef ERROR

namespace {

// Face written into the metafile: the symbol font under the embedded family's name, every
// other face as the drawing names it.
std::u16string MetafileFace(const std::string& face)
{
    const QString name = face == "tvfont" ? LoadEmbeddedFont() : QString::fromStdString(face);
    // A face field of a GDI font holds LF_FACESIZE (32) UTF-16 units with the closing null, so at
    // most 31 units of the name are kept.
    return name.left(LF_FACESIZE - 1).toStdU16String();
}

std::vector<POINT> ToPoints(std::span<const StcVkDevicePoint> points)
{
    std::vector<POINT> result;
    result.reserve(points.size());
    for (const StcVkDevicePoint& p : points)
        result.push_back(POINT{p.x, p.y});
    return result;
}

// The mapping values are compared and written as one group: a change of the origin alone makes
// Sync write the mode again too.
struct StcMapping
{
    EVkMapMode mode;
    StcVkDeviceSize windowExt;
    StcVkDeviceSize viewportExt;
    StcVkDevicePoint viewportOrg;
    friend bool operator==(const StcMapping&, const StcMapping&) = default;
};

} // namespace

// The open metafile with the settings already written to it.
struct CEmfFileDevice::StcWriter
{
    std::filesystem::path target;
    // The target's name with ".tmp" added; both paths share a directory, so the final rename stays
    // within it.
    std::filesystem::path temporary;
    HDC dc = 0;
    // Stays 1.0 when the metafile cannot be started or the library reports no size in millimetres.
    double pixelsPerMmX = 1.0;
    double pixelsPerMmY = 1.0;
    // An empty optional is unequal to every value, so the first primitive that needs a setting
    // writes it, even if it equals the library's default.
    std::optional<StcMapping> mapping;
    std::optional<StcVkPen> pen;
    std::optional<StcVkBrush> brush;
    std::optional<StcVkFont> font;
    std::optional<int> align;
    std::optional<std::uint32_t> textColor;
    std::optional<int> bkMode;
    // The library's handles are plain numbers, 0 for none.
    HGDIOBJ penObject = 0;
    HGDIOBJ brushObject = 0;
    HGDIOBJ fontObject = 0;

    // Selects a new object and frees the one it replaces.
    static void Replace(HDC dc, HGDIOBJ& current, HGDIOBJ created)
    {
        // A failed creation leaves the old object selected and still owned by current.
        if (created == 0)
            return;
        // The new object is selected first because GDI does not free an object that is still
        // selected in a device context.
        SelectObject(dc, created);
        if (current != 0)
            DeleteObject(current);
        current = created;
    }
};

CEmfFileDevice::CEmfFileDevice(const std::filesystem::path& path, int frameWidth, int frameHeight)
    : m_writer(std::make_unique<StcWriter>())
{
    const StcVkDeviceRect frame{0, 0, frameWidth, frameHeight};
    Open(path, &frame);
}

CEmfFileDevice::CEmfFileDevice(const std::filesystem::path& path) : m_writer(std::make_unique<StcWriter>())
{
    Open(path, nullptr);
}

void CEmfFileDevice::Open(const std::filesystem::path& path, const StcVkDeviceRect* frame)
{
    m_writer->target = path;
    m_writer->temporary = path;
    m_writer->temporary += ".tmp";
    // Without a frame the library takes the bounds of the drawing as its frame.
    const RECT rect = frame ? RECT{frame->left, frame->top, frame->right, frame->bottom} : RECT{};
    m_writer->dc = CreateEnhMetaFileA(0, m_writer->temporary.string().c_str(), frame ? &rect : nullptr, nullptr);
    // With no handle, IsOpen stays false, the drawing handlers return at once and Close reports
    // failure.
    if (m_writer->dc == 0)
        return;
    const int horizontalSize = GetDeviceCaps(m_writer->dc, HORZSIZE);
    const int verticalSize = GetDeviceCaps(m_writer->dc, VERTSIZE);
    if (horizontalSize > 0 && verticalSize > 0) {
        // The cast comes before the division to keep the fraction: 1024 pixels over 320 mm give
        // 3.2, not 3.
        m_writer->pixelsPerMmX = static_cast<double>(GetDeviceCaps(m_writer->dc, HORZRES)) / horizontalSize;
        m_writer->pixelsPerMmY = static_cast<double>(GetDeviceCaps(m_writer->dc, VERTRES)) / verticalSize;
    }
}

CEmfFileDevice::~CEmfFileDevice()
{
    // Finishes a metafile the caller left open, so its file is put in place as well; after an
    // explicit Close this does nothing.
    Close();
}

bool CEmfFileDevice::IsOpen() const
{
    return m_writer->dc != 0;
}

bool CEmfFileDevice::Close()
{
    StcWriter& w = *m_writer;
    if (w.dc == 0)
        return false;
    // Put the stock objects back so that the created ones can be freed.
    SelectObject(w.dc, GetStockObject(BLACK_PEN));
    SelectObject(w.dc, GetStockObject(WHITE_BRUSH));
    SelectObject(w.dc, GetStockObject(SYSTEM_FONT));
    for (HGDIOBJ* object : {&w.penObject, &w.brushObject, &w.fontObject}) {
        if (*object != 0)
            DeleteObject(*object);
        *object = 0;
    }
    const HENHMETAFILE metafile = CloseEnhMetaFile(w.dc);
    // Cleared before the outcome is known, so a second Close returns false and later primitives
    // are ignored.
    w.dc = 0;
    std::error_code error;
    if (metafile == 0) {
        std::filesystem::remove(w.temporary, error);
        return false;
    }
    // Frees only the handle; the file that the metafile was written to stays on disk.
    DeleteEnhMetaFile(metafile);
    // Replaces an existing target. If the rename fails, the temporary file is removed and the old
    // target stays as it was.
    std::filesystem::rename(w.temporary, w.target, error);
    if (error) {
        std::filesystem::remove(w.temporary, error);
        return false;
    }
    return true;
}

double CEmfFileDevice::GetPixelsPerMmX() const
{
    return m_writer->pixelsPerMmX;
}

double CEmfFileDevice::GetPixelsPerMmY() const
{
    return m_writer->pixelsPerMmY;
}

// The :: selects the free function; the bare name would call this method again without end.
void CEmfFileDevice::LoadEmbeddedFont()
{
    ::LoadEmbeddedFont();
}

// Compares the device's current settings with the copies in the writer and writes only the
// differences, so a run of lines with one pen creates that pen once.
void CEmfFileDevice::Sync(bool forText, bool withBrush)
{
    StcWriter& w = *m_writer;
    const StcMapping mapping{GetMapMode(), GetWindowExt(), GetViewportExt(), GetViewportOrg()};
    if (w.mapping != mapping) {
        ::SetMapMode(w.dc, static_cast<int>(mapping.mode));
        // The extents follow the mode because GDI ignores them under a mapping mode with fixed
        // units.
        if (mapping.mode == EVkMapMode::Anisotropic) {
            SetWindowExtEx(w.dc, mapping.windowExt.cx, mapping.windowExt.cy, nullptr);
            SetViewportExtEx(w.dc, mapping.viewportExt.cx, mapping.viewportExt.cy, nullptr);
        }
        SetViewportOrgEx(w.dc, mapping.viewportOrg.x, mapping.viewportOrg.y, nullptr);
        w.mapping = mapping;
    }
    if (w.pen != GetPen()) {
        const StcVkPen& pen = GetPen();
        StcWriter::Replace(w.dc, w.penObject, CreatePen(pen.style, pen.width, pen.color));
        w.pen = pen;
    }
    // Lines, arcs and texts skip the brush. Its copy then stays old, so a brush changed before a
    // line is written by the next polygon or ellipse.
    if (withBrush && w.brush != GetBrush()) {
        const StcVkBrush& brush = GetBrush();
        // A hollow brush leaves the inside of a figure unpainted, so just its outline appears.
        const LOGBRUSH logBrush{brush.hollow ? static_cast<UINT>(BS_NULL) : static_cast<UINT>(BS_SOLID), brush.color, 0};
        StcWriter::Replace(w.dc, w.brushObject, CreateBrushIndirect(&logBrush));
        w.brush = brush;
    }
    if (!forText)
        return;
    if (w.font != GetFont()) {
        const StcVkFont& font = GetFont();
        const std::u16string face = MetafileFace(font.face);
        // A negative height asks for the character height without internal leading.
        const HFONT created = CreateFontW(-font.height, 0, font.escapement, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                          ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                          DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                                          reinterpret_cast<LPCWSTR>(face.c_str()));
        StcWriter::Replace(w.dc, w.fontObject, created);
        w.font = font;
    }
    if (w.align != GetTextAlign()) {
        ::SetTextAlign(w.dc, static_cast<UINT>(GetTextAlign()));
        w.align = GetTextAlign();
    }
    if (w.textColor != GetTextColor()) {
        ::SetTextColor(w.dc, GetTextColor());
        w.textColor = GetTextColor();
    }
    if (w.bkMode != GetBkMode()) {
        ::SetBkMode(w.dc, GetBkMode());
        w.bkMode = GetBkMode();
    }
}

void CEmfFileDevice::OnLine(StcVkDevicePoint from, StcVkDevicePoint to)
{
    if (!IsOpen())
        return;
    Sync(false, false);
    // The start is set explicitly for each line, so no line depends on where the previous
    // primitive ended.
    MoveToEx(m_writer->dc, from.x, from.y, nullptr);
    ::LineTo(m_writer->dc, to.x, to.y);
}

void CEmfFileDevice::OnPolyline(std::span<const StcVkDevicePoint> points)
{
    if (!IsOpen())
        return;
    Sync(false, false);
    const std::vector<POINT> converted = ToPoints(points);
    ::Polyline(m_writer->dc, converted.data(), static_cast<int>(converted.size()));
}

void CEmfFileDevice::OnPolygon(std::span<const StcVkDevicePoint> points)
{
    if (!IsOpen())
        return;
    // The outline is closed and filled, which makes the brush matter here, unlike for a polyline.
    Sync(false, true);
    const std::vector<POINT> converted = ToPoints(points);
    ::Polygon(m_writer->dc, converted.data(), static_cast<int>(converted.size()));
}

void CEmfFileDevice::OnEllipse(const StcVkDeviceRect& box)
{
    if (!IsOpen())
        return;
    Sync(false, true);
    ::Ellipse(m_writer->dc, box.left, box.top, box.right, box.bottom);
}

void CEmfFileDevice::OnArc(const StcVkDeviceRect& box, StcVkDevicePoint start, StcVkDevicePoint end)
{
    if (!IsOpen())
        return;
    Sync(false, false);
    ::Arc(m_writer->dc, box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
}

void CEmfFileDevice::OnText(StcVkDevicePoint at, std::string_view text)
{
    // GDI takes a font height of 0 as a request for its default size, so such a text is dropped
    // instead of appearing in that size.
    if (!IsOpen() || GetFont().height == 0)
        return;
    Sync(true, false);
    const std::u16string utf16 =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
    // The length counts UTF-16 units, not the bytes of the UTF-8 input: "ä" comes in as two bytes
    // and goes out as one unit.
    TextOutW(m_writer->dc, at.x, at.y, reinterpret_cast<LPCWSTR>(utf16.c_str()), static_cast<int>(utf16.size()));
}

StcVkDeviceSize CEmfFileDevice::OnMeasureText(std::string_view text)
{
    // Works from the current font alone, without the metafile handle, so it also measures when the
    // metafile is not open.
    return MeasureDeviceText(GetFont(), text);
}
