#pragma once
// A display list that draws itself on a device: the world-to-device mapping (fit scale, zoom,
// offset), the extents of the elements and the rendering of every element type.

#include "CVkAusgabe.h"
#include "CVkDevice.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

class CVkRechteck;

// Faces of the drawings: ordinary texts and the texts in the embedded symbol font.
inline constexpr std::string_view VkTextFace = "Arial";
inline constexpr std::string_view VkSymbolFace = "tvfont";
// Colour of the elements of highlighted groups (red).
inline constexpr std::uint32_t VkHighlightColor = 0xff;

class CVkDeviceContext : public CVkAusgabe
{
public:
    // The visible model area as a rectangle in the x-y plane; 0 when it is not known, and then
    // infinite lines and rays are not drawn.
    virtual int GetVisibleArea(CVkRechteck& area);
    // The frame corners of a framed text in model units, in drawing order; 0 when they are not
    // known, and then the framed text is neither drawn nor measured.
    virtual int GetTextBox(const CVkGeoElement& element, std::array<CVkPunkt, 4>& corners);
    // Resets scale and zoom to 1 and the offsets to 0 and takes the extents of all elements
    // (-10 to 10 for an empty list); texts are measured on the device when withTexts is set.
    virtual void ResetView(CVkDevice* dc, int withTexts);
    virtual int GetIntHook(int, int) { return 0; }
    virtual double GetDoubleHook(int, int) { return 0.0; }
    virtual void VoidHook(int, int) {}

    // The device point of a model point, each coordinate clamped to the device range.
    StcVkDevicePoint WorldToDevice(const CVkPunkt& p) const;
    CVkPunkt DeviceToWorld(StcVkDevicePoint d) const;
    // Box of the elements first to last (all when either is negative); +1e12 / -1e12 when none
    // contributes.
    void ComputeExtents(double* xMin, double* yMin, double* xMax, double* yMax, CVkDevice* dc, int withTexts,
                        int first, int last);
    // Draws one element; a point element learns the model point on its marker's rim.
    void DrawElement(CVkDevice* dc, CVkGeoElement* element);
    // Draws every element in recording order, those of highlighted groups last so that they
    // lie on top.
    void DrawList(CVkDevice* dc);

    static void DrawLine(CVkDevice* dc, StcVkDevicePoint a, StcVkDevicePoint b, int penStyle, int penWidth,
                         std::uint32_t color);
    static void DrawRectangle(CVkDevice* dc, StcVkDevicePoint a, StcVkDevicePoint b, int penStyle, int penWidth,
                              std::uint32_t color);
    static void DrawCircle(CVkDevice* dc, StcVkDevicePoint centre, StcVkDevicePoint onCircle, int penStyle,
                           int penWidth, std::uint32_t color);
    static void DrawArc(CVkDevice* dc, StcVkDevicePoint centre, StcVkDevicePoint start, StcVkDevicePoint end,
                        int penStyle, int penWidth, std::uint32_t color);
    static void DrawArrowhead(CVkDevice* dc, StcVkDevicePoint tip, int radius, double angle, int penStyle,
                              int penWidth, std::uint32_t color);
    // One line of text; the alignment is left at 0 afterwards.
    static void DrawText(CVkDevice* dc, StcVkDevicePoint at, std::string_view face, int height, int escapement,
                         int alignment, std::string_view text);

    // Outline of a symbol element in model units; 0 when it has none.
    int GetSymbolOutline(const CVkGeoElement& element, CVkGerade& axis, std::vector<CVkPunkt>& points) const;
    // Corners of a text element's box in model units, measured in the face on the device.
    void GetTextCorners(CVkDevice* dc, const CVkGeoElement& element, std::array<CVkPunkt, 4>& corners,
                        std::string_view face) const;

private:
    // A model point in logical units, not yet made integers.
    std::pair<double, double> ToLogical(const CVkPunkt& p) const;
    // Whether a model point has a place on the device: not when it, or the view, makes a
    // coordinate NaN.
    bool CanPlace(const CVkPunkt& p) const;
    // Draws the part of the segment between two model points that lies within the device range;
    // nothing when the segment has no place on the device or passes outside the range.
    void DrawSegment(CVkDevice* dc, CVkPunkt a, CVkPunkt b, int style, int width, std::uint32_t color) const;
    // Points of a polyline with the pieces per turn along an arc in the x-y plane about centre.
    static int GetFlatArcPoints(const CVkPunkt& centre, double radius, double start, double sweep, int pieces,
                                std::vector<CVkPunkt>& points);
    // Polyline points of a circle or arc element: a full circle in the x-y plane, or the arc in
    // the plane through its three points.
    static int GetArcOutline(const CVkGeoElement& element, int pieces, std::vector<CVkPunkt>& points);
    void DrawClippedLine(CVkDevice* dc, const CVkGeoElement& element, int style, int width, std::uint32_t color);
    void DrawStraightWall(CVkDevice* dc, const CVkGeoElement& element, int width, std::uint32_t color) const;
    void DrawCurvedWall(CVkDevice* dc, const CVkGeoElement& element, int width, std::uint32_t color) const;
};

// The device font of a text: character height and escapement in tenths of a degree.
StcVkFont CreateTextFont(std::string_view face, int height, int escapement);

// Widens the box by the x and y of both points, where they are finite.
void GrowBox(double* xMin, double* yMin, double* xMax, double* yMax, const CVkPunkt& a, const CVkPunkt& b);
