#pragma once
// One page of an output document: drawn in cm with y upward from the page's lower edge and
// kept in units of 0.01 mm that cover the whole A4 page. It keeps the page's current pen and
// font, also across pages.

#include "analysis/Composer.h"

#include <QFont>
#include <QImage>
#include <QPen>
#include <QPicture>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class CPainterDevice;
class CVkDevice;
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

    // Drops the old page and starts a new one.
    bool OpenPage();
    // Ends the page and keeps it; false when the page was not open.
    bool ClosePage();
    bool IsOpen() const { return m_painter != nullptr; }
    void DeleteMetafile();
    // The last kept page as one picture; nullptr before the first close. It is put together
    // on the first request, which lays out its texts and encodes its pictures into it.
    const QPicture* GetMetafile() const;
    // Plays the last kept page so that the whole A4 page fills the target rectangle (in the
    // painter's device pixels); its pictures are drawn from their decoded copies.
    void Play(QPainter& painter, const QRectF& target) const;
    // The device for graphics drawn on the open page (0.01 mm, y upward from the page's lower
    // edge); nullptr while the page is closed.
    CVkDevice* GetDC() const;

    // A point in cm as picture units, y upward, truncated toward zero.
    static int ToUnits(double cm);

    void SetPen(int style, int width, std::uint32_t color) override;
    void SetFont(const std::string& face, double angle, double height) override;
    StcPenState GetPenState() const { return m_pen; }
    void SetPenState(const StcPenState& pen) { m_pen = pen; }
    StcFontState GetFontState() const { return m_font; }
    void SetFontState(const StcFontState& font) { m_font = font; }

    void DrawLine(const CVkPunkt& from, const CVkPunkt& to) override;
    void DrawFrame(const CVkPunkt& corner, double width, double height, int sides) override;
    void DrawTextBox(const std::string& text, const CVkPunkt& corner, double width, double height,
                     std::uint32_t color, int horizontal, int vertical) override;
    void DrawMultilineText(const std::string& text, const CVkPunkt& corner, double width,
                           double height, double spacing, std::uint32_t color, int line,
                           int horizontal) override;
    void DrawImage(const CDBImage* picture, const CVkPunkt& corner, double width, double height,
                   double clipWidth, double clipHeight) override;

private:
    // The pieces of a page, played in order. Graphics drawn on the device are recorded into a
    // picture; the page's own lines and texts are kept as asked for and laid out only when
    // played, so composing a page shapes no text; a picture is shared with every page that
    // shows it, so nothing is encoded per page.
    struct StcPageLine
    {
        QPen pen;
        QLine line;
    };
    struct StcPageText
    {
        QFont font;
        QColor color;
        QRectF box;     // picture units, y downward
        int rotation;   // tenths of a degree, counter-clockwise
        int alignment;
        QString text;
    };
    struct StcPageImage
    {
        QImage image;
        QRect target;
        QRect clip;
    };
    using StcPagePart = std::variant<std::unique_ptr<QPicture>, StcPageLine, StcPageText, StcPageImage>;

    // The current pen as Qt draws it; false when the page is closed or the pen draws nothing.
    bool SelectPen(QPen& pen) const;
    // The current font; false when no font is set or the page is closed.
    bool SelectFont(QFont& font);
    // A line between two points in picture units, y upward.
    void AddLine(const QPen& pen, int x1, int y1, int x2, int y2);
    // One line of text in the box (picture units, y upward), clipped to the box.
    void AddLineOfText(const QFont& font, std::uint32_t color, QString text, int left, int top,
                       int right, int bottom, int flags);
    // Adds a piece after whatever the device has drawn so far.
    void AddPart(StcPagePart part);

    // Starts a recording for the device on its first drawing; ends it before the next piece.
    bool BeginRecording();
    void EndRecording();

    std::vector<StcPagePart> m_open;  // the pieces of the open page
    std::vector<StcPagePart> m_parts; // the last kept page
    bool m_kept = false;              // a page was closed and kept
    mutable std::unique_ptr<QPicture> m_metafile; // m_parts as one picture, once asked for
    std::unique_ptr<QPicture> m_recording;        // the device's recording in progress
    std::unique_ptr<QPainter> m_painter;          // exists while the page is open
    std::unique_ptr<CPainterDevice> m_device;
    StcPenState m_pen;
    StcFontState m_font;
    StcFontState m_selectedFontState; // the state m_selectedFont was made for
    QFont m_selectedFont;
};
