/*
 * Builds rectangles by handing four local corners to the polygon base, which validates them. The
 * constructors set the rectangle's type id and then run the matching Set. Global corners are
 * converted to the plane's frame first and then follow the path of local ones.
 */
#include "CVkRechteck.h"

#include <algorithm>

CVkRechteck::CVkRechteck() : CVkVieleck(VkTypeRechteck) {}

CVkRechteck::CVkRechteck(const CVkEbene& plane, double x1, double y1, double x2, double y2)
    : CVkVieleck(VkTypeRechteck)
{
    Set(plane, x1, y1, x2, y2);
}

CVkRechteck::CVkRechteck(const CVkEbene& plane, const CVkPunkt& corner1, const CVkPunkt& corner2)
    : CVkVieleck(VkTypeRechteck)
{
    Set(plane, corner1, corner2);
}

CVkRechteck::CVkRechteck(const CVkEbene& plane, double width, double height) : CVkVieleck(VkTypeRechteck)
{
    Set(plane, width, height);
}

// The base is built from the type id, since the polygon's copy constructor would set
// VkTypeVieleck.
CVkRechteck::CVkRechteck(const CVkRechteck& other) : CVkVieleck(VkTypeRechteck) { Set(other); }

CVkRechteck::~CVkRechteck() = default;

CVkRechteck& CVkRechteck::operator=(const CVkRechteck& other)
{
    Set(other);
    return *this;
}

void CVkRechteck::Set(const CVkEbene& plane, double x1, double y1, double x2, double y2)
{
    // Sorting gives counter-clockwise corners whichever opposite pair comes in: (4, 1) and (0, 3)
    // start at (0, 1), then (4, 1).
    const double xmin = std::min(x1, x2), xmax = std::max(x1, x2);
    const double ymin = std::min(y1, y2), ymax = std::max(y1, y2);
    Assign(plane, {xmin, ymin, xmax, ymin, xmax, ymax, xmin, ymax});
}

void CVkRechteck::Set(const CVkEbene& plane, const CVkPunkt& corner1, const CVkPunkt& corner2)
{
    CVkPunkt local1 = corner1;
    CVkPunkt local2 = corner2;
    plane.GlobalToLocal(local1);
    plane.GlobalToLocal(local2);
    Set(plane, local1.x, local1.y, local2.x, local2.y);
}

void CVkRechteck::Set(const CVkEbene& plane, double width, double height)
{
    // A single negative side gives clockwise corners, which Validate reverses: -2 by 3 has area
    // -6, so vertex 0 becomes (0, 3).
    Assign(plane, {0.0, 0.0, width, 0.0, width, height, 0.0, height});
}

void CVkRechteck::Set(const CVkRechteck& other) { CVkVieleck::Set(other); }
