#pragma once
// A building built through the store as the program builds it: a three-cell core and a wall
// typed as single cross-sections, three bundles of the core with four walls, load cases and
// combinations of four load cases each. Also the large single cross-section of the drawing
// benchmarks.

#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBLastfall.h"
#include "database/CDBLastkombi.h"
#include "database/CDBQuerbuendel.h"
#include "database/CDataBase.h"
#include "tests/analysis/BarTestHelpers.h"
#include "tests/analysis/SectionBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

// A single cross-section of the builder's walls and openings.
inline void AddWallSection(CDataBase& store, const std::string& name, const CSectionBuilder& walls)
{
    CDBEinzelquerschnitt record;
    record.SetName(name);
    record.section.points = walls.section.points;
    record.section.axes = walls.section.axes;
    record.section.openings = walls.section.openings;
    store.SetObject(-1, &record);
}

// An open section of the given number of wall points, as compact as a large plan: a zigzag
// chain of walls 0.25 thick folded into rows about as long as there are rows, 4 apart, with
// an opening in every eighth wall, so that every wall point, wall axis and opening gets its
// group in a drawing and the labels stay legible when the whole section is shown.
inline CSectionBuilder ZigzagWalls(int points)
{
    const int perRow = std::max(2, static_cast<int>(std::sqrt(2.0 * points)));
    const auto place = [perRow](int i) {
        const int row = i / perRow;
        const int column = row % 2 == 0 ? i % perRow : perRow - 1 - i % perRow;
        return std::pair{2.0 * column, 4.0 * row + (column % 2) * 1.5};
    };
    CSectionBuilder builder;
    for (int i = 0; i + 1 < points; ++i) {
        const auto [y1, z1] = place(i);
        const auto [y2, z2] = place(i + 1);
        const int wall = builder.Wall(y1, z1, y2, z2, 0.25);
        if (i % 8 == 0)
            builder.Opening(wall, 0.5, 1.0, 0.2);
    }
    return builder;
}

// Two walls along the lower and the right edge of the given walls: a small section whose view
// shows the walls whole.
inline CSectionBuilder FrameWalls(const CSectionBuilder& walls)
{
    double width = 0.0;
    double height = 0.0;
    for (const CWandpunkt& point : walls.section.points) {
        width = std::max(width, point.y);
        height = std::max(height, point.z);
    }
    CSectionBuilder frame;
    frame.Wall(0.0, 0.0, width, 0.0, 0.25);
    frame.Wall(width, 0.0, width, height, 0.25);
    return frame;
}

// Fills the store anew: three bundles of storeysPerBundle storeys of 3 m each, loadCases load
// cases and combinations combinations of four consecutive load cases (at most loadCases / 4).
inline void BuildBuilding(CDataBase& store, int storeysPerBundle, int loadCases, int combinations)
{
    constexpr int bundles = 3;
    store.New();
    // The core: a box 9 x 6 split into three cells by two inner walls.
    CSectionBuilder core;
    core.Ring({{0, 0}, {3, 0}, {6, 0}, {9, 0}, {9, 6}, {6, 6}, {3, 6}, {0, 6}}, 0.3);
    core.Wall(3, 0, 3, 6, 0.25);
    core.Wall(6, 0, 6, 6, 0.25);
    AddWallSection(store, "Kern", core);
    CSectionBuilder wall;
    wall.Wall(0, 0, 5, 0, 0.25);
    AddWallSection(store, "Wand", wall);

    for (int b = 0; b < bundles; ++b) {
        CDBQuerbuendel bundle;
        bundle.SetName("QB " + std::to_string(b + 1));
        bundle.entries = {CIndexEinzelquerschnitt(0, 0.0, 0.0, 0.0), CIndexEinzelquerschnitt(1, -12.0, -8.0, 0.0),
                          CIndexEinzelquerschnitt(1, 16.0, -8.0, 0.0), CIndexEinzelquerschnitt(1, -10.0, 10.0, 90.0),
                          CIndexEinzelquerschnitt(1, 19.0, 10.0, 90.0)};
        bundle.storeyHeight = 3.0;
        bundle.storeyCount = storeysPerBundle;
        bundle.needsPrepare = 1;
        store.SetObject(-1, &bundle);
    }

    // Wind in y and z off the shear centre, forces at the top and at mid-height, storey
    // torques, vertical loads on the core and the walls; every other load case with its
    // self-weight.
    const int storeys = bundles * storeysPerBundle;
    const double height = 3.0 * storeys;
    for (int k = 0; k < loadCases; ++k) {
        CDBLastfall loadCase;
        loadCase.SetName("LF " + std::to_string(k + 1));
        loadCase.selfWeight = k % 2;
        loadCase.factor = 1.0 + 0.05 * k;
        CStabbuendel& bar = loadCase.bundle;
        bar.horizontal.push_back(HorizontalLine(k % 2 == 0 ? 4 : 5, 1.0 + k, 3.0 + k, 0.0, 0.0, 2.0 + 0.1 * k));
        bar.horizontal.push_back(HorizontalLine(k % 2 == 0 ? 5 : 4, 0.5, 0.5, 30.0, 20.0, -1.0));
        bar.horizontal.push_back(HorizontalPoint(0, 10.0 * k, height, 0.0, 4.0));
        bar.horizontal.push_back(HorizontalPoint(1, 5.0 + k, height / 2, 7.0, 0.0));
        bar.vertical.push_back(Vertical(1, 2.0 + k, 0, storeys - 1, -1));
        bar.vertical.push_back(Vertical(0, -100.0, 0, storeys - 1, k % 10));
        store.SetObject(-1, &loadCase);
    }
    for (int c = 0; c < combinations; ++c) {
        CDBLastkombi combination;
        combination.SetName("LK " + std::to_string(c + 1));
        for (int k = 0; k < 4; ++k)
            combination.entries.push_back(CIndexLastfall(4 * c + k, 1.35 - 0.1 * k));
        combination.needsPrepare = 1;
        store.SetObject(-1, &combination);
    }
}
