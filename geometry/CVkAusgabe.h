#pragma once
// The display list: drawings are recorded as two-dimensional elements, bound into groups that
// stand for things of the model, and painted, picked and fitted later by a target. Every point
// handed to an adder passes the input matrix and loses its z.

#include "CVkGeoElement.h"
#include "CVkGerade.h"
#include "CVkMatrix.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class CVkFlaeche;
class CVkKreisbogen;
class CVkEllipse;
class CVkHelix;

// Target kinds.
inline constexpr int VkTargetNone = 0;
inline constexpr int VkTargetWindow = 1;
inline constexpr int VkTargetRect = 2;

class CVkAusgabe
{
public:
    CVkAusgabe() = default;
    CVkAusgabe(const CVkAusgabe&) = default;
    CVkAusgabe& operator=(const CVkAusgabe&) = default;
    virtual ~CVkAusgabe() = default;

    // Empties elements, groups and texts; pen, input matrix, flags and mapping stay, and so does
    // the memory of the lists, which the next drawing of the same size records into.
    void Clear();
    // Makes room for that many more elements and texts, so that a large drawing is recorded
    // without its lists growing and being copied step by step.
    void Reserve(int elements, int texts);
    // Copies the matrix; nullptr sets the identity.
    void SetInputMatrix(const CVkMatrix* matrix);
    const CVkMatrix& GetInputMatrix() const { return m_inputMatrix; }
    // The point through the input matrix, z set to 0.
    CVkPunkt TransformInput(const CVkPunkt& p) const;

    // The pen of the elements recorded next.
    void SetColor(std::uint32_t color) { m_current.Color = color; }
    void SetPenStyle(int style) { m_current.PenStyle = style; }
    void SetPenWidth(int width) { m_current.PenWidth = width; }
    void AddPenFlags(int flags) { m_current.PenStyle |= flags; }
    void TogglePenFlags(int flags) { m_current.PenStyle ^= flags; }
    const CVkGeoElement& GetPen() const { return m_current; }
    void EnableGrouping(int on) { m_grouping = on; }
    // Groups begun after 0 was set are hidden.
    void SetNewGroupsVisible(int visible) { m_newGroupsVisible = visible; }

    // Groups. BeginGroup returns the new group's index, -1 while grouping is off; a group begun
    // while another is open becomes its child. EndGroup closes the latest open group.
    int BeginGroup(int kind, int id);
    void EndGroup();
    int GetGroup(int i, StcVkGeoGroup& group) const;
    int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
    // First group after parent with that parent, kind and id; -1 when none.
    int FindChildGroup(int parent, int kind, int id) const;

    // Adders: each records its element(s) with the current pen; they record nothing for
    // degenerate input.
    void AddPoint(const CVkPunkt& p);
    void AddLine(const CVkPunkt& a, const CVkPunkt& b);
    void AddSegment(const CVkGerade& line);
    void AddInfiniteLine(const CVkGerade& line);
    void AddRay(const CVkGerade& line);
    void AddRectangle(const CVkPunkt& a, const CVkPunkt& b);
    // One polyline piece between each two consecutive points of the figure's polyline.
    void AddArcPolyline(const CVkKreisbogen& arc, int pieces);
    void AddEllipsePolyline(const CVkEllipse& ellipse, int pieces);
    void AddHelixPolyline(const CVkHelix& helix, int pieces);
    void AddArc(const CVkPunkt& centre, const CVkPunkt& start, const CVkPunkt& end);
    void AddCircle(const CVkPunkt& centre, double radius);
    void AddText(const CVkPunkt& position, double height, double angle, int alignment, std::string_view text);
    void AddSymbolText(const CVkPunkt& position, double height, double angle, int alignment, std::string_view text);
    void AddFramedText(int frameStyle, const CVkPunkt& position, double height, double angle, int alignment,
                       std::string_view text);
    void AddSymbol(const CVkPunkt& from, const CVkPunkt& to, std::uint8_t subtype, int textIndex);
    void AddSymbolAt(int penStyle, const CVkPunkt& p, double parameter);
    void AddStraightWall(int penStyle, std::span<const CVkPunkt> points, const CVkPunkt& base,
                         const CVkVektor& direction, int subtype);
    void AddCurvedWall(int penStyle, std::span<const CVkPunkt> points, const CVkKreisbogen& arc, double parameter,
                       int subtype);
    // Axes x, y and z from the world origin to the lengths, each with an arrowhead and a label;
    // an axis that has no length after the input matrix is left out. The reference point is not
    // read: the axes always start at the world origin.
    void AddAxisCross(const CVkPunkt& reference, const CVkPunkt& lengths, double textHeight, double arrowLength);
    // The angle in [0, 2pi), turned by pi where text would read upside down.
    static double NormalizeTextAngle(double angle);

    int GetElementCount() const { return static_cast<int>(m_elements.size()); }
    virtual int GetElement(int i, CVkGeoElement& element);
    int CopyElement(int i, CVkGeoElement* element) const;
    const std::string* GetTextOf(const CVkGeoElement& element) const;
    // Removes count elements from first on and moves the group ranges along; 0 (nothing
    // removed) when the range does not lie within the list.
    int RemoveElements(int first, int count);
    // 1 when the element lies within the tolerance of the point, with the distance written.
    int HitTest(const CVkGeoElement& element, const CVkPunkt& p, double tolerance, double* distance) const;
    // The group (of the kind, -1 any) of the nearest element hit; -1 when none.
    int PickGroup(int kind, const CVkPunkt& p, double tolerance) const;
    // The visible groups (of the kind, -1 any) lying wholly inside the region; 1 when any.
    int SelectGroupsInRegion(std::vector<int>& result, int kind, const CVkFlaeche& region) const;
    // Thickness a wall is drawn with for a pen style.
    virtual double GetWallThickness(int penStyle) const;

    // The world-to-device mapping, set by the targets.
    double GetFitScale() const { return m_fitScale; }
    void SetFitScale(double scale) { m_fitScale = scale; }
    // Takes the largest scale that shows the extents whole in width by height device units,
    // extents of no size as a unit square. An area without size fits nothing: the scale stays,
    // so the drawing is neither collapsed nor mirrored and the scale can be inverted.
    void FitScaleTo(double width, double height);
    double GetZoom() const { return m_zoom; }
    void SetZoom(double zoom) { m_zoom = zoom; }
    double GetOffsetX() const { return m_offsetX; }
    double GetOffsetY() const { return m_offsetY; }
    void SetOffset(double x, double y)
    {
        m_offsetX = x;
        m_offsetY = y;
    }
    double GetXMin() const { return m_xMin; }
    double GetYMin() const { return m_yMin; }
    double GetXMax() const { return m_xMax; }
    double GetYMax() const { return m_yMax; }
    double GetTextFactor() const { return m_textFactor; }
    void SetTextFactor(double factor) { m_textFactor = factor; }
    int GetMarkerBaseSize() const { return m_markerBaseSize; }
    void SetMarkerBaseSize(int size) { m_markerBaseSize = size; }
    int GetMarkerRadius() const { return m_markerRadius; }
    void SetMarkerRadius(int radius) { m_markerRadius = radius; }
    int GetTargetKind() const { return m_targetKind; }

protected:
    void AppendElement();
    // The band test of a segment: distance of the point from the segment's line when it lies
    // within the tolerance band beside the segment.
    static int HitSegment(const CVkGerade& segment, const CVkPunkt& p, double tolerance, double* distance);
    // The stretch of a straight wall's line covered by its points, lengthened by half the
    // thickness at both ends; 0 for a wall without direction.
    static int GetWallSegment(const CVkGeoElement& wall, CVkGerade& segment);
    void AppendText(int type, const CVkPunkt& position, double height, double angle, int alignment,
                    std::string_view text);
    void AppendPolyline(const std::vector<CVkPunkt>& points);

    CVkMatrix m_inputMatrix;
    CVkGeoElement m_current;
    std::vector<CVkGeoElement> m_elements;
    int m_grouping = 0;
    std::vector<StcVkGeoGroup> m_groups;
    // The open groups, innermost last. EndGroup always closes the innermost one, so the parent
    // of a new group and the group to close are found without scanning the groups.
    std::vector<int> m_openGroups;
    std::vector<std::string> m_texts;
    double m_fitScale = 1.0;
    double m_zoom = 1.0;
    double m_offsetX = 0.0;
    double m_offsetY = 0.0;
    double m_xMin = 0.0;
    double m_yMin = 0.0;
    double m_xMax = 0.0;
    double m_yMax = 0.0;
    double m_textFactor = 1.0;
    int m_markerBaseSize = 0;
    int m_markerRadius = 0;
    int m_targetKind = VkTargetNone;
    int m_newGroupsVisible = 1;
};
