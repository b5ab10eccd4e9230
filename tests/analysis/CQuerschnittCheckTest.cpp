// The input check: one case per message and per stage, which fault wins when several are
// present, and the boundaries of the tolerances.

#include "CQuerschnitt.h"
#include "FakeOwner.h"
#include "RecordingMessages.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// A wall point by its coordinates alone; its number in the messages is its place in the list plus
// one.
struct StcPoint
{
    double y, z;
};
struct StcAxis
{
    // Indices into the case's points, handed on unchecked so that a case can name a missing point,
    // such as -1 or 4 on the square. The messages count from 1, so index 4 is the fifth point.
    int start, end; // 0-based
    // Must lie above the tolerance and within the largest length: 1e-6 and 1e7 + 1 are both
    // refused.
    double t;
};
struct StcOpening
{
    // Index into the case's axes; 4 on the plain square is reported as the missing axis 5.
    int axis; // 0-based
    // ti may equal the wall's t but not exceed it. The opening covers a to a + b along its axis: a
    // must be above 0, while the end may coincide with the axis end. BrH may be 0, b and h may
    // not.
    double ti, a, b, h, BrH;
};

// One input and the single outcome expected of it. A case that holds several faults pins down
// which of them is reported, so its expected message also documents the order of the checks.
struct StcCheckCase
{
    // Becomes the test's name once other characters are replaced by underscores, and must still be
    // unique then.
    const char* name;
    std::vector<StcPoint> points;
    std::vector<StcAxis> axes;
    std::vector<StcOpening> openings;
    std::optional<std::string> message; // the tail after the record's name; none: passes
};

// Contains the owner's name, so every test that compares against it has to create its owner as
// Kern A.
const std::string Head = "Fehler im Querschnitt 'Kern A'!\n";

// A square of four walls (axes 1..4) that every case may extend; axis 1 runs (0,0)-(4,0).
const std::vector<StcPoint> Square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
// The last axis returns to the first point, so each point is used and the square passes as it
// stands. Each wall is 4 long, which the opening cases rely on: a = 3 with b = 1 ends exactly at
// the axis end.
const std::vector<StcAxis> SquareAxes = {{0, 1, 0.2}, {1, 2, 0.2}, {2, 3, 0.2}, {3, 0, 0.2}};

// Appends, so the square's own indices stay valid and the first extra point has index 4 and number
// 5. An extra point that no axis uses is itself a fault of stage 1; a case about something else
// must add an axis to it as well.
std::vector<StcPoint> SquarePlus(std::vector<StcPoint> extra)
{
    std::vector<StcPoint> p = Square;
    p.insert(p.end(), extra.begin(), extra.end());
    return p;
}
// Extra axes are numbered from 5. The diagonals {0, 2} and {1, 3} thus become axes 5 and 6, which
// cross at (2, 2).
std::vector<StcAxis> SquareAxesPlus(std::vector<StcAxis> extra)
{
    std::vector<StcAxis> a = SquareAxes;
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
}

// Must stay below Square and SquareAxes: the helpers read them while this array is initialised,
// and within a file that happens in order of definition. Stage 1 looks at points, stage 2 at
// single axes and repeated ones, stage 3 at the position of axes to each other, stage 4 at an
// opening's axis and dimensions, stage 5 at its place on the axis. In the last case the order of a
// puts opening 2 first, from 0.5 to 3.0; opening 1 starts at 2.5, inside it, and is the one named.
const StcCheckCase CheckCases[] = {
    {"empty section passes", {}, {}, {}, std::nullopt},
    {"square with openings passes", Square, SquareAxes, {{0, 0.2, 0.5, 1, 2, 0}, {0, 0.1, 3, 1, 2, 0.9}}, std::nullopt},
    // Stage 1 alternates per point: unassigned point 3 comes before the duplicate pair (4, 5).
    {"2020 before a later duplicate pair", {{0, 0}, {4, 0}, {9, 9}, {0, 4}, {0, 4}}, {{0, 1, 0.2}, {0, 3, 0.2}, {1, 4, 0.2}}, {},
     "Der Wandpunkt 3 wurde keiner Wandachse zugeordnet."},
    // ... and the duplicate pair (2, 7) comes before the unassigned point 3.
    {"2014 before a later unassigned point", {{0, 0}, {4, 0}, {9, 9}, {0, 4}, {4, 4}, {8, 8}, {4, 0}},
     {{0, 1, 0.2}, {0, 3, 0.2}, {3, 4, 0.2}, {4, 5, 0.2}, {5, 6, 0.2}}, {}, "Die Wandpunkte 2 und 7 liegen übereinander."},
    {"points 5e-7 apart are one place", SquarePlus({{4.0000005, 4}}), SquareAxesPlus({{4, 0, 0.2}}), {},
     "Die Wandpunkte 3 und 5 liegen übereinander."},
    // An unassigned point (stage 1) wins over a zero thickness (stage 2).
    {"stage 1 before stage 2", SquarePlus({{9, 9}}), {{0, 1, 0.0}, {1, 2, 0.2}, {2, 3, 0.2}, {3, 0, 0.2}}, {},
     "Der Wandpunkt 5 wurde keiner Wandachse zugeordnet."},
    {"2026 zero thickness", Square, {{0, 1, 0.2}, {1, 2, 0.2}, {2, 3, 1e-6}, {3, 0, 0.2}}, {},
     "Die Wanddicke der Wandachse 3 ist unzulässig."},
    {"2026 thickness beyond the largest length", Square, {{0, 1, 0.2}, {1, 2, 0.2}, {2, 3, 1e7 + 1}, {3, 0, 0.2}}, {},
     "Die Wanddicke der Wandachse 3 ist unzulässig."},
    // Coordinates of national grids (up to 1e7 m) pass; beyond, the tolerance of 1e-6 would
    // soon be lost. The coordinates come first for each point of stage 1.
    {"coordinates at the largest magnitude pass", {{-1e7, 1e7 - 4}, {-1e7 + 4, 1e7 - 4}, {-1e7 + 4, 1e7}, {-1e7, 1e7}},
     SquareAxes, {}, std::nullopt},
    {"2042 coordinate beyond the largest", {{0, 0}, {4, 0}, {4, 1e7 + 4}, {0, 4}, {9, 9}}, SquareAxes, {},
     "Die Koordinaten des Wandpunktes 3 sind unzulässig."},
    {"2020 of an earlier point before 2042", SquarePlus({{9, 9}, {-1e300, 4}}), SquareAxes, {},
     "Der Wandpunkt 5 wurde keiner Wandachse zugeordnet."},
    {"2015 start point -1", Square, SquareAxesPlus({{-1, 2, 0.2}}), {}, "Der Anfangspunkt der Wandachse 5 existiert nicht."},
    {"2015 end point beyond the points", Square, SquareAxesPlus({{0, 4, 0.2}}), {}, "Der Endpunkt der Wandachse 5 existiert nicht."},
    // A bad end index (stage 2) wins over crossing axes (stage 3).
    {"stage 2 before stage 3", Square, SquareAxesPlus({{0, 2, 0.2}, {1, 3, 0.2}, {1, 7, 0.2}}), {},
     "Der Endpunkt der Wandachse 7 existiert nicht."},
    {"2008 equal end points", Square, {{2, 2, 0.2}, {0, 1, 0.2}, {1, 2, 0.2}, {2, 3, 0.2}, {3, 0, 0.2}}, {},
     "Gleiche Wandendpunkte für Wandachse 1 sind unzulässig."},
    {"2009 same pair reversed", Square, SquareAxesPlus({{1, 0, 0.2}}), {}, "Die Wandachsen 1 und 5 sind doppelt."},
    {"meeting at a shared point at an angle passes", {{0, 0}, {2, 0}, {3, 1}}, {{0, 1, 0.2}, {1, 2, 0.2}}, {}, std::nullopt},
    {"2010 folded back onto the first", {{0, 0}, {2, 0}, {1, 0}}, {{0, 1, 0.2}, {1, 2, 0.2}}, {},
     "Die Wandachsen 1 und 2 liegen übereinander."},
    {"2010 one lies wholly on the other", {{0, 0}, {1, 0}, {3, 0}}, {{0, 2, 0.2}, {0, 1, 0.2}}, {},
     "Die Wandachsen 1 und 2 liegen übereinander."},
    // Collinear axes 0-2 and 1-3 overlap over a length: the end of axis 1 lies inside axis 2.
    {"partial collinear overlap", {{0, 0}, {2, 0}, {1, 0}, {3, 0}}, {{0, 1, 0.2}, {2, 3, 0.2}}, {},
     "Der Endpunkt der Wandachse 1 liegt auf der Wandachse 2."},
    {"partial overlap with the start inside", {{1, 0}, {3, 0}, {0, 0}, {2, 0}}, {{0, 1, 0.2}, {2, 3, 0.2}}, {},
     "Der Anfangspunkt der Wandachse 1 liegt auf der Wandachse 2."},
    {"collinear continuation passes", {{0, 0}, {2, 0}, {5, 0}}, {{0, 1, 0.2}, {1, 2, 0.2}}, {}, std::nullopt},
    {"parallel walls pass", {{0, 0}, {2, 0}, {0, 1}, {2, 1}}, {{0, 1, 0.2}, {2, 3, 0.2}}, {}, std::nullopt},
    {"2011 unsplit T junction", {{0, 0}, {4, 0}, {2, 0}, {2, 3}}, {{0, 1, 0.2}, {2, 3, 0.2}}, {},
     "Der Anfangspunkt der Wandachse 2 liegt auf der Wandachse 1."},
    {"2012 end of the first on the second", {{2, -3}, {2, 0}, {0, 0}, {4, 0}}, {{0, 1, 0.2}, {2, 3, 0.2}}, {},
     "Der Endpunkt der Wandachse 1 liegt auf der Wandachse 2."},
    {"2013 crossing", Square, SquareAxesPlus({{0, 2, 0.2}, {1, 3, 0.2}}), {}, "Die Wandachsen 5 und 6 schneiden sich."},
    {"lines crossing outside both walls pass", {{0, 0}, {1, 0}, {3, -1}, {3, 1}}, {{0, 1, 0.2}, {2, 3, 0.2}}, {}, std::nullopt},
    // Crossing walls (stage 3) win over an opening on a missing axis (stage 4).
    {"stage 3 before stage 4", Square, SquareAxesPlus({{0, 2, 0.2}, {1, 3, 0.2}}), {{9, 0.2, 1, 1, 1, 0}},
     "Die Wandachsen 5 und 6 schneiden sich."},
    {"2016 opening on a missing axis", Square, SquareAxes, {{0, 0.2, 1, 1, 1, 0}, {4, 0.2, 1, 1, 1, 0}},
     "Die Wandachse 5 der Wandöffnung 2 existiert nicht."},
    {"ti equal to t passes", Square, SquareAxes, {{0, 0.2, 1, 1, 1, 0}}, std::nullopt},
    {"2024 ti above t", Square, SquareAxes, {{0, 0.200002, 1, 1, 1, 0}}, "Die idelle Wanddicke in der Wandöffnung 1 ist unzulässig."},
    {"2024 ti zero", Square, SquareAxes, {{0, 0.0, 1, 1, 1, 0}}, "Die idelle Wanddicke in der Wandöffnung 1 ist unzulässig."},
    {"2025 negative parapet", Square, SquareAxes, {{0, 0.2, 1, 1, 1, -1e-5}}, "Die Abmessungen der Wandöffnung 1 sind unzulässig."},
    {"2025 zero width", Square, SquareAxes, {{0, 0.2, 1, 0, 1, 0}}, "Die Abmessungen der Wandöffnung 1 sind unzulässig."},
    {"2025 zero height", Square, SquareAxes, {{0, 0.2, 1, 1, 0, 0}}, "Die Abmessungen der Wandöffnung 1 sind unzulässig."},
    {"2025 width beyond the largest length", Square, SquareAxes, {{0, 0.2, 1, 1e300, 1, 0}},
     "Die Abmessungen der Wandöffnung 1 sind unzulässig."},
    {"2025 parapet beyond the largest length", Square, SquareAxes, {{0, 0.2, 1, 1, 1, 1e7 + 1}},
     "Die Abmessungen der Wandöffnung 1 sind unzulässig."},
    // A badly placed opening 1 (stage 5) loses to a bad width of opening 2 (stage 4).
    {"stage 4 before stage 5", Square, SquareAxes, {{0, 0.2, 0, 1, 1, 0}, {1, 0.2, 1, 0, 1, 0}},
     "Die Abmessungen der Wandöffnung 2 sind unzulässig."},
    {"2017 touching openings", Square, SquareAxes, {{0, 0.2, 0.5, 1, 1, 0}, {0, 0.2, 1.5, 1, 1, 0}},
     "Die Wandöffnung 2 in der Wandachse 1 liegt in einem ungültigen Bereich."},
    {"2017 opening at the axis start", Square, SquareAxes, {{2, 0.2, 0, 1, 1, 0}},
     "Die Wandöffnung 1 in der Wandachse 3 liegt in einem ungültigen Bereich."},
    {"opening ending at the axis end passes", Square, SquareAxes, {{0, 0.2, 3, 1, 1, 0}}, std::nullopt},
    {"2017 opening beyond the axis end", Square, SquareAxes, {{0, 0.2, 3, 1.00001, 1, 0}},
     "Die Wandöffnung 1 in der Wandachse 1 liegt in einem ungültigen Bereich."},
    // Checked in the order of a; the message names the opening by its own number.
    {"2017 openings typed out of order", Square, SquareAxes, {{0, 0.2, 2.5, 1, 1, 0}, {0, 0.2, 0.5, 2.5, 1, 0}},
     "Die Wandöffnung 1 in der Wandachse 1 liegt in einem ungültigen Bereich."},
};

// Builds the section field by field without correcting anything, so that faulty input reaches the
// check as the case states it. Callers declare the owner before the section, so that it outlives
// the section that was given its address.
CQuerschnitt Section(const CFakeOwner& owner, const std::vector<StcPoint>& points, const std::vector<StcAxis>& axes,
                     const std::vector<StcOpening>& openings)
{
    CQuerschnitt section;
    section.Init(&owner);
    for (const StcPoint& p : points)
        section.points.emplace_back(0, p.y, p.z);
    for (const StcAxis& a : axes) {
        CWandachse axis;
        axis.start = a.start;
        axis.end = a.end;
        axis.t = a.t;
        section.axes.push_back(axis);
    }
    // Openings keep the order of the case, not that of their position on the axis, because the
    // messages name them by this order.
    for (const StcOpening& o : openings) {
        CWandoeffnung opening;
        opening.axis = o.axis;
        opening.ti = o.ti;
        opening.a = o.a;
        opening.b = o.b;
        opening.h = o.h;
        opening.BrH = o.BrH;
        section.openings.push_back(opening);
    }
    return section;
}

// Empty, as each case builds its own owner, section and recorder and shares no state with the
// others.
class CheckInputTest : public testing::TestWithParam<StcCheckCase>
{
};

// Runs one case through the check and compares the result, the messages shown and the section
// afterwards.
TEST_P(CheckInputTest, ShowsTheFirstFaultOnly)
{
    const StcCheckCase& c = GetParam();
    CFakeOwner owner("Kern A");
    CQuerschnitt section = Section(owner, c.points, c.axes, c.openings);
    // A full copy taken before the call, against which the section is compared at the end.
    const CQuerschnitt before = section;

    // The check is not handed the recorder, so it has to exist before CheckInput runs.
    CRecordingMessages messages;
    const bool passed = section.CheckInput();

    if (c.message) {
        EXPECT_FALSE(passed);
        // An assertion that ends the test, because the next lines read the first message and there
        // may be none. Exactly one also shows that the check stops at the first fault, even where
        // a case holds two.
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].kind, CRecordingMessages::EKind::Stop);
        EXPECT_EQ(messages.Shown()[0].text, Head + *c.message);
    } else {
        EXPECT_TRUE(passed);
        // A passing section has to be silent as well: a message together with a true result would
        // be an error.
        EXPECT_TRUE(messages.Shown().empty());
    }
    // Applies to refused and accepted sections alike; sorting the openings in place, for instance,
    // would show up here in the case typed out of order.
    EXPECT_TRUE(section == before);
    for (const CWandpunkt& p : section.points)
        EXPECT_EQ(p.part, -1) << "the check writes no partial-section index";
}

// Builds the test names from the case names. GoogleTest takes only letters, digits and underscores
// there, and no name twice, so "2025 zero width" becomes 2025_zero_width.
INSTANTIATE_TEST_SUITE_P(Cases, CheckInputTest, testing::ValuesIn(CheckCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold beyond ASCII.
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    }
    return name;
});

// A file may hold NaN in any field; no comparison may let it through. The square with one
// opening on axis 1, and the message expected when one field is NaN.
TEST(CheckInputNaN, IsRefusedInEveryField)
{
    struct StcNaNCase
    {
        // Only labels a failure, since all fields are tried within one test.
        const char* field;
        // A function rather than a member pointer, as the fields belong to elements of three
        // different types.
        std::function<void(CQuerschnitt&, double)> set;
        const char* message;
    };
    // Any ordered comparison with NaN is false, so a test of the form "refuse if greater than the
    // limit" would accept it. The expected messages follow the stages: a NaN in b, h or BrH is
    // caught with the dimensions, one in a only when the opening is placed on its axis.
    const StcNaNCase cases[] = {
        {"y", [](CQuerschnitt& q, double v) { q.points[1].y = v; }, "Die Koordinaten des Wandpunktes 2 sind unzulässig."},
        {"z", [](CQuerschnitt& q, double v) { q.points[3].z = v; }, "Die Koordinaten des Wandpunktes 4 sind unzulässig."},
        {"t", [](CQuerschnitt& q, double v) { q.axes[2].t = v; }, "Die Wanddicke der Wandachse 3 ist unzulässig."},
        {"ti", [](CQuerschnitt& q, double v) { q.openings[0].ti = v; },
         "Die idelle Wanddicke in der Wandöffnung 1 ist unzulässig."},
        {"b", [](CQuerschnitt& q, double v) { q.openings[0].b = v; }, "Die Abmessungen der Wandöffnung 1 sind unzulässig."},
        {"h", [](CQuerschnitt& q, double v) { q.openings[0].h = v; }, "Die Abmessungen der Wandöffnung 1 sind unzulässig."},
        {"BrH", [](CQuerschnitt& q, double v) { q.openings[0].BrH = v; },
         "Die Abmessungen der Wandöffnung 1 sind unzulässig."},
        {"a", [](CQuerschnitt& q, double v) { q.openings[0].a = v; },
         "Die Wandöffnung 1 in der Wandachse 1 liegt in einem ungültigen Bereich."},
    };
    CFakeOwner owner("Kern A");
    for (const StcNaNCase& c : cases) {
        // Built anew for each field, so no NaN is left over from the case before. Without the NaN
        // the section is valid: ti is 0.1 in a wall of 0.2, and the opening runs from 1 to 2 on an
        // axis of length 4. The refusal can therefore come only from the field under test.
        CQuerschnitt section = Section(owner, Square, SquareAxes, {{0, 0.1, 1, 1, 2, 0}});
        c.set(section, std::numeric_limits<double>::quiet_NaN());
        // A recorder of its own for each field, so the list compared below holds this case's
        // messages alone.
        CRecordingMessages messages;
        EXPECT_FALSE(section.CheckInput()) << c.field;
        // Comparing the whole list covers number and text at once and needs no access to a first
        // element, so the loop can go on to the next field after a failure.
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{Head + c.message}) << c.field;
    }
}

} // namespace
