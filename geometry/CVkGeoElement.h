#pragma once
// One recorded element of a drawing and one group of recorded elements.

#include "CVkPunkt.h"

#include <cstdint>
#include <type_traits>
#include <vector>

// Element types.
inline constexpr int VkElementPoint = 0;
inline constexpr int VkElementLine = 1;
inline constexpr int VkElementArc = 2;          // circle or arc
inline constexpr int VkElementPolylinePiece = 3;
inline constexpr int VkElementText = 4;
inline constexpr int VkElementInfiniteLine = 5;
inline constexpr int VkElementRay = 6;
inline constexpr int VkElementSymbol = 7;
inline constexpr int VkElementFramedText = 8;
inline constexpr int VkElementStraightWall = 9;
inline constexpr int VkElementCurvedWall = 10;
inline constexpr int VkElementSymbolText = 11;

// Pen-style flag of lines: an arrowhead at the middle.
inline constexpr int VkPenArrowFlag = 0x100;

// Symbol subtypes.
inline constexpr int VkSymbolCircle = 0;
inline constexpr int VkSymbolRectangle = 1;
inline constexpr int VkSymbolRectangle2 = 2;
inline constexpr int VkSymbolHexagon = 3;
inline constexpr int VkSymbolSquare = 4;
inline constexpr int VkSymbolArrowhead = 5;

// The meaning of P0, P1 and P2 depends on the type: point (P0 = P1 = the point), line and
// polyline piece (start, end), circle or arc (centre, start, end; end = start for a circle), text
// (reference point; P1 = angle, height), symbol (axis start and end), straight wall (untransformed
// base and direction; P2 = thickness, smallest and largest line parameter), curved wall
// (untransformed centre; P1 = radius, start angle, sweep; P2.x = thickness).
// A plain value: the display list holds tens of thousands of them, and moves them when it grows.
class CVkGeoElement
{
public:
    int Type = VkElementPoint;
    int PenStyle = 0;          // low byte: pen style; VkPenArrowFlag for lines
    int PenWidth = 1;
    std::uint32_t Color = 0;   // 0x00bbggrr
    CVkPunkt P0;
    CVkPunkt P1;
    CVkPunkt P2;
    std::vector<CVkPunkt> Points; // the wall points of walls
    int Group = -1;
    int TextIndex = -1;
    int Alignment = 0;
    int Subtype = 0;
    double Parameter = 0.0;
};

// The display list grows by moving its elements, not by copying them.
static_assert(std::is_nothrow_move_constructible_v<CVkGeoElement>);

// Consecutive elements that stand for one thing of the model; Last is -2 while the group is
// open and First - 1 when it received no element.
struct StcVkGeoGroup
{
    std::int32_t Hidden = 0;      // takes no part in picking and region selection
    std::int32_t Highlighted = 0; // drawn in red; the tables select its row
    std::int32_t Kind = 0;
    std::int32_t Id = 0;
    std::int32_t First = 0;
    std::int32_t Last = -2;
    std::int32_t Parent = -1;
};
