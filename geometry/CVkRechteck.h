#pragma once
// Rectangle lying in a plane: the polygon of its four corners, parallel to the plane's local
// axes, counter-clockwise.

#include "CVkVieleck.h"

class CVkRechteck : public CVkVieleck
{
public:
    CVkRechteck();
    // Opposite corners (x1, y1) and (x2, y2) in the plane's frame.
    CVkRechteck(const CVkEbene& plane, double x1, double y1, double x2, double y2);
    // Opposite corners as global points; their distance from the plane is dropped.
    CVkRechteck(const CVkEbene& plane, const CVkPunkt& corner1, const CVkPunkt& corner2);
    // Corners (0, 0), (w, 0), (w, h), (0, h).
    CVkRechteck(const CVkEbene& plane, double width, double height);
    CVkRechteck(const CVkRechteck& other);
    ~CVkRechteck() override;

    CVkRechteck& operator=(const CVkRechteck& other);
    void Set(const CVkEbene& plane, double x1, double y1, double x2, double y2);
    void Set(const CVkEbene& plane, const CVkPunkt& corner1, const CVkPunkt& corner2);
    void Set(const CVkEbene& plane, double width, double height);
    void Set(const CVkRechteck& other);
};
