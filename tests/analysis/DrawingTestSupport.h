#pragma once
// Reading a recorded display list back in tests: the groups, the elements of a group and the
// texts, and the projections that keep every model coordinate visible in the drawing plane.

#include "CGeoDrawing.h"

#include <ostream>
#include <string>
#include <vector>

// (x, y, z) -> (y + a x, z + b x): the plan with x drawn obliquely.
inline CVkMatrix PlanWithHeight(double a, double b)
{
    CVkMatrix m;
    m.m[0][0] = a;
    m.m[0][1] = 1.0;
    m.m[0][2] = 0.0;
    m.m[1][0] = b;
    m.m[1][1] = 0.0;
    m.m[1][2] = 1.0;
    return m;
}

// (x, y, z) -> (y + a z, x + b z): the height upward, y to the right, z obliquely.
inline CVkMatrix Elevation(double a, double b)
{
    CVkMatrix m;
    m.m[0][0] = 0.0;
    m.m[0][1] = 1.0;
    m.m[0][2] = a;
    m.m[1][0] = 1.0;
    m.m[1][1] = 0.0;
    m.m[1][2] = b;
    return m;
}

inline std::vector<CVkGeoElement> AllElements(const CVkAusgabe& list)
{
    std::vector<CVkGeoElement> out(list.GetElementCount());
    for (int i = 0; i < list.GetElementCount(); ++i)
        list.CopyElement(i, &out[i]);
    return out;
}

inline std::vector<CVkGeoElement> GroupElements(const CVkAusgabe& list, int group)
{
    StcVkGeoGroup g;
    std::vector<CVkGeoElement> out;
    if (!list.GetGroup(group, g))
        return out;
    for (int i = g.First; i <= g.Last; ++i) {
        CVkGeoElement e;
        list.CopyElement(i, &e);
        out.push_back(e);
    }
    return out;
}

inline std::string TextOf(const CVkAusgabe& list, const CVkGeoElement& e)
{
    const std::string* text = list.GetTextOf(e);
    return text ? *text : std::string();
}

struct StcGroupKey
{
    int kind, id, hidden;
    bool operator==(const StcGroupKey&) const = default;
};

inline std::vector<StcGroupKey> GroupKeys(const CVkAusgabe& list)
{
    std::vector<StcGroupKey> out;
    for (int i = 0; i < list.GetGroupCount(); ++i) {
        StcVkGeoGroup g;
        list.GetGroup(i, g);
        out.push_back({g.Kind, g.Id, g.Hidden});
    }
    return out;
}

inline std::ostream& operator<<(std::ostream& os, const StcGroupKey& k)
{
    return os << "(" << k.kind << "," << k.id << (k.hidden ? ",hidden)" : ")");
}
