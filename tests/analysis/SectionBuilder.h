#pragma once
// Builds cross-sections for tests from walls given by their end coordinates.

#include "CQuerschnitt.h"

#include <cmath>

// A wall axis from wall point start to wall point end (0-based), t thick.
inline CWandachse Axis(int start, int end, double t)
{
    CWandachse axis;
    axis.start = start;
    axis.end = end;
    axis.t = t;
    return axis;
}

class CSectionBuilder
{
public:
    // Shifts every point by (dy, dz) after turning it by angle about the origin.
    CSectionBuilder(double dy = 0.0, double dz = 0.0, double angle = 0.0) : m_dy(dy), m_dz(dz), m_angle(angle) {}

    int Point(double y, double z)
    {
        const double c = std::cos(m_angle), s = std::sin(m_angle);
        const double py = y * c - z * s + m_dy, pz = y * s + z * c + m_dz;
        for (int i = 0; i < static_cast<int>(section.points.size()); ++i) {
            if (section.points[i].y == py && section.points[i].z == pz)
                return i;
        }
        section.points.emplace_back(static_cast<int>(section.points.size()) + 1, py, pz);
        return static_cast<int>(section.points.size()) - 1;
    }

    // A wall from (y1, z1) to (y2, z2); returns its axis index.
    int Wall(double y1, double z1, double y2, double z2, double t)
    {
        const int start = Point(y1, z1);
        section.axes.push_back(Axis(start, Point(y2, z2), t));
        return static_cast<int>(section.axes.size()) - 1;
    }

    // A closed polygon of walls, counter-clockwise when the corners are.
    void Ring(std::initializer_list<std::pair<double, double>> corners, double t)
    {
        const std::vector<std::pair<double, double>> c(corners);
        for (std::size_t i = 0; i < c.size(); ++i) {
            const auto& a = c[i];
            const auto& b = c[(i + 1) % c.size()];
            Wall(a.first, a.second, b.first, b.second, t);
        }
    }

    void Opening(int axis, double a, double b, double ti)
    {
        CWandoeffnung o;
        o.axis = axis;
        o.a = a;
        o.b = b;
        o.ti = ti;
        o.h = 2.0;
        section.openings.push_back(o);
    }

    CQuerschnitt section;

private:
    double m_dy, m_dz, m_angle;
};
