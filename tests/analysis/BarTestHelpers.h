#pragma once
// Loads and walks over the section ends of a calculated bar, shared by the bar tests and the
// bar benchmarks.

#include "CStabbuendel.h"

#include <functional>

inline CEinwirkung HorizontalPoint(int type, double value, double x, double y = 0.0, double z = 0.0)
{
    CEinwirkung load;
    load.type = type;
    load.value = value;
    load.x = x;
    load.y = y;
    load.z = z;
    return load;
}

// A line load qy (type 4, lever z) or qz (type 5, lever y) from a over L (0: to the top).
inline CEinwirkung HorizontalLine(int type, double qa, double qe, double a, double L, double lever)
{
    CEinwirkung load;
    load.type = type;
    load.qa = qa;
    load.qe = qe;
    load.a = a;
    load.L = L;
    (type == 4 ? load.z : load.y) = lever;
    return load;
}

inline CEinwirkung Vertical(int type, double value, int from, int to, int wall = -1, double a = 0.0)
{
    CEinwirkung load;
    load.type = type;
    load.value = value;
    load.storeyFrom = from;
    load.storeyTo = to;
    load.wall = wall;
    load.a = a;
    return load;
}

// Calls f for the foot and the top of every section above the foundation, foot first.
inline void ForEachEnd(const CStabbuendel& bar,
                       const std::function<void(double x, bool top, const std::vector<double>& Nx,
                                                const std::array<double, ForceCount>& F)>& f)
{
    for (std::size_t i = 1; i < bar.sections.size(); ++i) {
        const CStababschnitt& s = bar.sections[i];
        f(s.start, false, s.NxStart, s.forcesStart);
        f(s.start + s.length, true, s.NxEnd, s.forcesEnd);
    }
}
