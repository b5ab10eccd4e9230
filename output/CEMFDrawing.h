#pragma once
// One page of an output document: drawn in cm with y upward from the page's lower edge and
// recorded as a picture in units of 0.01 mm that covers the whole A4 page. It keeps the
// page's current pen and font, also across pages.

#include "analysis/Composer.h"

#include <QImage>
#include <QPicture>
#include <QRect>

#include <cstdint>
#include <memory>
#include <string>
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

    // Drops the old recording and starts a new one; false when recording cannot start.
    bool OpenPage();
    // Ends the recording and keeps it; false when the page was not open.
    bool ClosePage();
    bool IsOpen() const { return m_painter != nullptr; }
    void DeleteMetafile();
    // The last recorded page as one picture; nullptr before the first close. A page with
    // pictures is put together on the first request, which encodes the pictures into it.
    const QPicture* GetMetafile() const;
    // Plays the last recorded page so that the whole A4 page fills the target rectangle (in the
    // painter's device pixels); its pictures are drawn from their decoded copies.
    void Play(QPainter& painter, const QRectF& target) const;
    // Plays a recorded picture of a whole page in the same way.
    static void PlayPicture(QPainter& painter, const QPicture& page, const QRectF& target);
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

    // A line between two points in picture units, y upward.
    void DrawDeviceLine(int x1, int y1, int x2, int y2);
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
    // Selects the current pen; false when nothing would be drawn with it.
    bool SelectPen();
    // Selects the current font and colour; false when no font is set.
    bool SelectFont(std::uint32_t color);
    // Draws one line of text into the box (picture units, y upward) with top/bottom clipping.
    void DrawLineOfText(const QString& text, int left, int top, int right, int bottom,
                        int flags);

    // Starts and ends one recording of the open page.
    bool BeginRecording();
    void EndRecording();

    // One piece of a page: a recording, or a picture placed between two recordings. A picture
    // recorded into a QPicture would be encoded on every page; as a piece it is shared.
    struct StcPagePart
    {
        std::unique_ptr<QPicture> recording; // null for a picture
        QImage image;
        QRect target;
        QRect clip;
    };
    std::vector<StcPagePart> m_open;  // the pieces of the open page before m_recording
    std::vector<StcPagePart> m_parts; // the last recorded page
    mutable std::unique_ptr<QPicture> m_metafile; // m_parts as one picture, once asked for
    std::unique_ptr<QPicture> m_recording;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<CPainterDevice> m_device;
    StcPenState m_pen;
    StcFontState m_font;
};
