#pragma once
// The device every drawing is rendered on: a small GDI-shaped surface with pens, a brush, a
// font, text alignment and colour, and a mapping from logical units to device pixels. The
// device keeps that state itself; back-ends (painter, metafile file, test recorder) only carry
// out the primitives, reading the state they need. Colours are 0x00bbggrr.

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

// Coordinates and lengths in logical units stay within ±VkDeviceLimit: 10 km at 0.01 mm, far
// beyond any sheet or screen, and small enough that the sum or difference of two of them (a
// centre and a radius, two corners), shifted by a page or window, still fits in an int.
inline constexpr int VkDeviceLimit = 1'000'000'000;
static_assert(2LL * VkDeviceLimit + 100'000'000 <= std::numeric_limits<int>::max());

// A coordinate or length in logical units as the device takes it: clamped to ±VkDeviceLimit,
// then truncated toward zero; NaN gives 0.
int ClampToDevice(double value);

struct StcVkDevicePoint
{
    int x = 0;
    int y = 0;
    friend bool operator==(const StcVkDevicePoint&, const StcVkDevicePoint&) = default;
};

struct StcVkDeviceSize
{
    int cx = 0;
    int cy = 0;
    friend bool operator==(const StcVkDeviceSize&, const StcVkDeviceSize&) = default;
};

struct StcVkDeviceRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const StcVkDeviceRect&, const StcVkDeviceRect&) = default;
};

// The screen that lengths counted in pixels are meant for: the dashes of thin broken lines and
// the room round a fitted picture keep on paper the millimetres they have on it.
inline constexpr double VkScreenDotsPerInch = 96.0;

// Drawing colours.
inline constexpr std::uint32_t VkColorBlack = 0;
inline constexpr std::uint32_t VkColorRed = 0xff;
inline constexpr std::uint32_t VkColorGreen = 0xff00;
inline constexpr std::uint32_t VkColorBlue = 0xff0000;
inline constexpr std::uint32_t VkColorGrey = 0x7f7f7f;
inline constexpr std::uint32_t VkColorWhite = 0xffffff;

// Pen styles.
inline constexpr int VkPenSolid = 0;
inline constexpr int VkPenDash = 1;
inline constexpr int VkPenDot = 2;
inline constexpr int VkPenDashDot = 3;
inline constexpr int VkPenDashDotDot = 4;
inline constexpr int VkPenNull = 5;

// Text alignment flags: one horizontal and one vertical value combined.
inline constexpr int VkAlignLeft = 0;
inline constexpr int VkAlignRight = 2;
inline constexpr int VkAlignCenter = 6;
inline constexpr int VkAlignTop = 0;
inline constexpr int VkAlignBottom = 8;
inline constexpr int VkAlignBaseline = 24;

// Background modes for text.
inline constexpr int VkBackgroundTransparent = 1;
inline constexpr int VkBackgroundOpaque = 2;

// Mapping modes, numbered as the metafile records number them.
enum class EVkMapMode : int
{
    Text = 1,     // one logical unit per pixel, y downward
    LoMetric = 2, // 0.1 mm, y upward
    HiMetric = 3, // 0.01 mm, y upward
    Anisotropic = 8
};

struct StcVkPen
{
    int style = VkPenSolid;
    int width = 1;               // logical units; 0 and 1 draw one pixel wide
    std::uint32_t color = 0;
    friend bool operator==(const StcVkPen&, const StcVkPen&) = default;
};

struct StcVkBrush
{
    bool hollow = false;          // a hollow brush leaves interiors unpainted
    std::uint32_t color = 0xffffff;
    friend bool operator==(const StcVkBrush&, const StcVkBrush&) = default;
};

struct StcVkFont
{
    std::string face;             // empty: the device's default face
    int height = 0;               // character height in logical units, without internal leading
    int escapement = 0;           // tenths of a degree, counter-clockwise
    friend bool operator==(const StcVkFont&, const StcVkFont&) = default;
};

class CVkDevice
{
public:
    virtual ~CVkDevice() = default;

    // Resolution of the device surface.
    virtual double GetPixelsPerMmX() const = 0;
    virtual double GetPixelsPerMmY() const = 0;

    // Makes sure the embedded symbol typeface is available to this device.
    virtual void LoadEmbeddedFont() = 0;

    // Mapping: device = viewport origin + logical × scale, the scale following from the
    // mode (metric modes from the resolution, y upward) or from the two extents.
    void SetMapMode(EVkMapMode mode) { m_mapMode = mode; }
    EVkMapMode GetMapMode() const { return m_mapMode; }
    void SetWindowExt(int cx, int cy) { m_windowExt = {cx, cy}; }
    void SetViewportExt(int cx, int cy) { m_viewportExt = {cx, cy}; }
    void SetViewportOrg(int x, int y) { m_viewportOrg = {x, y}; }
    StcVkDeviceSize GetWindowExt() const { return m_windowExt; }
    StcVkDeviceSize GetViewportExt() const { return m_viewportExt; }
    StcVkDevicePoint GetViewportOrg() const { return m_viewportOrg; }
    // Logical units to device pixels; negative scale y means y upward.
    double GetScaleX() const;
    double GetScaleY() const;
    double MapX(double x) const { return m_viewportOrg.x + x * GetScaleX(); }
    double MapY(double y) const { return m_viewportOrg.y + y * GetScaleY(); }
    // Sizes between pixels and logical units, magnitudes only (no change of sign).
    void DeviceToLogical(StcVkDeviceSize& size) const;
    void LogicalToDevice(StcVkDeviceSize& size) const;

    // Limits drawing to a rectangle in device pixels; later calls narrow it further.
    void IntersectClipRect(const StcVkDeviceRect& pixels);
    bool HasClipRect() const { return m_hasClip; }
    const StcVkDeviceRect& GetClipRect() const { return m_clip; }

    // Drawing state; each setter returns what it replaces.
    StcVkPen SelectPen(const StcVkPen& pen);
    StcVkBrush SelectBrush(const StcVkBrush& brush);
    StcVkFont SelectFont(const StcVkFont& font);
    int SetTextAlign(int flags);
    std::uint32_t SetTextColor(std::uint32_t color);
    int SetBkMode(int mode);
    const StcVkPen& GetPen() const { return m_pen; }
    const StcVkBrush& GetBrush() const { return m_brush; }
    const StcVkFont& GetFont() const { return m_font; }
    int GetTextAlign() const { return m_textAlign; }
    std::uint32_t GetTextColor() const { return m_textColor; }
    int GetBkMode() const { return m_bkMode; }
    StcVkDevicePoint GetCurrentPosition() const { return m_position; }

    // Primitives in logical units with the current state.
    void MoveTo(int x, int y) { m_position = {x, y}; }
    void LineTo(int x, int y);
    void Polyline(std::span<const StcVkDevicePoint> points);
    void Polygon(std::span<const StcVkDevicePoint> points);
    // Ellipse in the box, outlined with the pen and filled with the brush.
    void Ellipse(const StcVkDeviceRect& box);
    // Counter-clockwise (in logical units) along the ellipse in the box, from the ray through
    // start to the ray through end; a full ellipse when the two rays coincide.
    void Arc(const StcVkDeviceRect& box, StcVkDevicePoint start, StcVkDevicePoint end);
    // One line of text at the reference point, placed by the text alignment.
    void TextOut(int x, int y, std::string_view text);
    // Width and cell height (ascent + descent) of the text in the current font, logical units.
    StcVkDeviceSize GetTextExtent(std::string_view text);

protected:
    virtual void OnLine(StcVkDevicePoint from, StcVkDevicePoint to) = 0;
    virtual void OnPolyline(std::span<const StcVkDevicePoint> points) = 0;
    virtual void OnPolygon(std::span<const StcVkDevicePoint> points) = 0;
    virtual void OnEllipse(const StcVkDeviceRect& box) = 0;
    virtual void OnArc(const StcVkDeviceRect& box, StcVkDevicePoint start, StcVkDevicePoint end) = 0;
    virtual void OnText(StcVkDevicePoint at, std::string_view text) = 0;
    virtual StcVkDeviceSize OnMeasureText(std::string_view text) = 0;

private:
    EVkMapMode m_mapMode = EVkMapMode::Text;
    StcVkDeviceSize m_windowExt{1, 1};
    StcVkDeviceSize m_viewportExt{1, 1};
    StcVkDevicePoint m_viewportOrg;
    bool m_hasClip = false;
    StcVkDeviceRect m_clip;
    StcVkPen m_pen;
    StcVkBrush m_brush;
    StcVkFont m_font;
    int m_textAlign = VkAlignLeft | VkAlignTop;
    std::uint32_t m_textColor = 0;
    int m_bkMode = VkBackgroundOpaque;
    StcVkDevicePoint m_position;
};
