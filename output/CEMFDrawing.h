#pragma once
// One page of an output document: drawn in cm with y upward from the page's lower edge and
// kept in units of 0.01 mm that cover the whole A4 page. It keeps the page's current pen and
// font, also across pages.

#include "analysis/Composer.h"

#include "geometry/CVkDevice.h"

#include <QImage>
#include <QPicture>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CShapedTexts;
class QPainter;

// The pen words of a page.
struct StcPenState
{
    int Style = 0; // GDI pen style: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
    int Width = 0; // 0.01 mm
    std::uint32_t Color = 0;

    bool operator==(const StcPenState&) const = default;
};

// The font words of a page.
struct StcFontState
{
    int Height = 0;      // negative: character height in 0.01 mm
    int Width = 0;       // average character width in 0.01 mm; 0 the face's own
    int Escapement = 0;  // tenths of a degree, counter-clockwise
    int Orientation = 0; // tenths of a degree
    int Weight = 0;
    int PitchAndFamily = 0;
    std::string FaceName;

    bool operator==(const StcFontState&) const = default;
};

class CEMFDrawing final : public CPageCanvas
{
public:
    // Page size in picture units.
    static constexpr int PageWidthUnits = 21000;
    static constexpr int PageHeightUnits = 29700;

    CEMFDrawing();
    ~CEMFDrawing() override;
    CEMFDrawing(const CEMFDrawing&) = delete;
    CEMFDrawing& operator=(const CEMFDrawing&) = delete;

    // Drops the old page and starts a new one. A page opened without recording keeps its pen
    // and font but nothing that is drawn on it, and is closed without a page to keep.
    bool OpenPage(bool record = true);
    // Ends the page and keeps it; false when the page was not open.
    bool ClosePage();
    bool IsOpen() const { return m_open; }
    bool IsRecording() const override { return m_open && m_record; }
    void DeleteMetafile();
    // Whether a page was recorded and kept.
    bool HasPage() const { return m_kept; }
    // Makes room for as many pieces as another page holds, before drawing a page like it.
    void ReserveLike(const CEMFDrawing& page);
    // The last kept page as one picture; nullptr before the first close. It is put together
    // on the first request, which lays out its texts and encodes its pictures into it.
    const QPicture* GetMetafile() const;
    // Plays the last kept page so that the whole A4 page fills the target rectangle (in the
    // painter's device pixels); its pictures are drawn from their decoded copies, its texts
    // shaped in shaped, which the pages of a print job share.
    void Play(QPainter& painter, const QRectF& target, CShapedTexts& shaped) const;
    // Plays the page with its texts shaped for it alone.
    void Play(QPainter& painter, const QRectF& target) const;
    // The device for graphics drawn on the open page (0.01 mm, y upward from the page's lower
    // edge); nullptr while the page is closed.
    CVkDevice* GetDC() const;

    // A point in cm as picture units, y upward, truncated toward zero.
    static int ToUnits(double cm);

    void SetPen(int style, int width, std::uint32_t color) override;
    void SetFont(const std::string& face, double angle, double height) override;
    StcPenState GetPenState() const { return m_pen; }
    void SetPenState(const StcPenState& pen);
    StcFontState GetFontState() const { return m_font; }
    void SetFontState(const StcFontState& font);

    void DrawLine(const CVkPunkt& from, const CVkPunkt& to) override;
    void DrawFrame(const CVkPunkt& corner, double width, double height, int sides) override;
    void DrawTextBox(std::string_view text, const CVkPunkt& corner, double width, double height,
                     std::uint32_t color, int horizontal, int vertical) override;
    void DrawMultilineText(const std::string& text, const CVkPunkt& corner, double width,
                           double height, double spacing, std::uint32_t color, int line,
                           int horizontal) override;
    void DrawImage(const CDBImage* picture, const CVkPunkt& corner, double width, double height,
                   double clipWidth, double clipHeight) override;

private:
    class CPageDevice;

    // The pieces of a page, played in order. They are kept as asked for and laid out only when
    // played, so composing a page shapes no text; pens, fonts, device states and pictures are
    // kept once per page and named by their index, texts one after another in one buffer.
    enum class EPiece : std::uint8_t
    {
        Line,           // a, b: the ends (picture units, y downward); style: the pen
        Text,           // a, b: the box's upper-left and lower-right corners; style: the text style
        Image,          // a: the upper-left corner, b: the size; first: the clip's corner and size
        DeviceLine,     // first, count: the ends of neighbouring lines of one state, in pairs (device
                        // units, y upward); style: the device state
        DevicePolyline, // first, count: the points
        DevicePolygon,  // first, count: the points
        DeviceEllipse,  // a, b: two corners of the box
        DeviceArc,      // a, b: two corners of the box; first: the start and end points
        DeviceText      // a: the reference point
    };
    struct StcPiece
    {
        EPiece kind;
        std::uint8_t flags;  // alignment of a page text
        std::uint32_t style; // index of the pen, text style, picture or device state
        StcVkDevicePoint a;
        StcVkDevicePoint b;
        std::uint32_t first; // the first character of a text, the first point of a figure
        std::uint32_t count; // the number of characters or points
    };
    // The font and colour of a page text.
    struct StcTextStyle
    {
        StcFontState font;
        std::uint32_t color = 0;

        bool operator==(const StcTextStyle&) const = default;
    };
    // The state of the device that a graphic's primitive is drawn with.
    struct StcDeviceState
    {
        StcVkPen pen;
        StcVkBrush brush;
        StcVkFont font;
        int textAlign = 0;
        std::uint32_t textColor = 0;

        bool operator==(const StcDeviceState&) const = default;
    };

    // The index of the current pen or text style on the page, added when new.
    std::uint32_t CurrentPen();
    std::uint32_t CurrentTextStyle(std::uint32_t color);
    // A line between two points in picture units, y upward.
    void AddLine(int x1, int y1, int x2, int y2);
    // One line of text in the box (picture units, y upward), clipped to the box.
    void AddLineOfText(std::uint32_t style, std::string_view text, int left, int top, int right, int bottom,
                       int flags);
    // Appends the text to the page's texts; sets the piece's first character and count.
    void AddText(StcPiece& piece, std::string_view text);
    // A primitive of the device, drawn with the device's current state.
    void AddDevicePiece(EPiece kind, StcVkDevicePoint a, StcVkDevicePoint b,
                        std::span<const StcVkDevicePoint> points = {}, std::string_view text = {});

    std::vector<StcPiece> m_pieces;
    std::vector<StcVkDevicePoint> m_points;
    std::string m_text; // UTF-8
    std::vector<StcPenState> m_pens;
    std::vector<StcTextStyle> m_textStyles;
    std::vector<StcDeviceState> m_deviceStates;
    std::vector<QImage> m_images;
    bool m_open = false;
    bool m_record = false;
    bool m_kept = false; // a page was closed and kept
    // Indices of the pen and the text style in use; -1 when they must be looked up.
    int m_penIndex = -1;
    int m_textStyleIndex = -1;
    mutable std::unique_ptr<QPicture> m_metafile; // the kept page as one picture, once asked for
    std::unique_ptr<CPageDevice> m_device;        // exists while the page is open
    StcPenState m_pen;
    StcFontState m_font;
};
