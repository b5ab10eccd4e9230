#pragma once
// A calculated two-storey building for the tests of the result tables, put into the store as
// the input tables would store it, and the running program that shows it.
//
// The building: the single cross-section "TQ 1", a closed box of b = 4 (along y) by h = 2 with
// walls t = 0.2 centred at the origin (wall axes 1 bottom, 2 right, 3 top, 4 left); two bundles
// of one storey of 3 m each (H = 6), each of two such boxes at y = 0 and y = 10 (two partial
// cross-sections, shear centre at (5, 0)); the project cuts the bar at every H / 4 = 1.5 m.
//   "LF 1": Fy = 10 kN at the top and Fz = 4 kN at x = 2.2, both through the shear centre
//           (the point load cuts the bar once more: 5 listed bar sections).
//   "LF 2": Fx = 50 kN on the first wall of the second box in both storeys and a torsion
//           moment Mx = 20 kNm at the top storey (4 listed bar sections).
//   "LK 1": 1.5 LF 1 + 1.0 LF 2.

#include "UiTestSupport.h"

#include "CDrawingBoardWindow.h"
#include "CGridFrame.h"
#include "CGridView.h"
#include "CGridViewResult.h"

#include <string>
#include <vector>

// The box and the building, as closed forms use them.
inline constexpr double BoxB = 4.0, BoxH = 2.0, BoxT = 0.2;
inline constexpr double StoreyHeight = 3.0, BuildingHeight = 6.0;
inline constexpr double TopForceFy = 10.0, ForceFz = 4.0, ForceFzHeight = 2.2;
inline constexpr double WallForceFx = 50.0, TopTorque = 20.0;
inline constexpr int MinimumDivision = 4;

class CResultTableTest : public CTarvelAppTest
{
protected:
    void SetUp() override;

    // Store indices of the records.
    int section = -1, bundle = -1, secondBundle = -1, loadCase = -1, secondLoadCase = -1, combination = -1;

    CGridFrame& Pane() { return *Frame().GetTablePane(); }
    CGridView& Table(int number) { return *Pane().GetTable(number); }
    // Selects the record in the explorer and the tab of the table, as the user does.
    CGridView& Show(int record, int number);
    QString Text(int number, int row, int column) { return Table(number).GetModel().GetText(row, column); }
    std::vector<int> SelectedRows(int number) { return Table(number).GetSelectedRows(); }
    // Clicks into a cell as the user does (the title row lies in the frozen rows).
    void Click(int number, int row, int column);
    void Key(int number, Qt::Key key);

    // The corner texts now shown: corner, line factor and text, ordered by corner and line.
    struct StcCorner
    {
        int corner;
        double line;
        std::uint32_t color;
        std::string text;
    };
    std::vector<StcCorner> CornerTexts();
    // The texts recorded in the screen drawing, in order, and the number of its elements.
    std::vector<std::string> DrawingTexts();
    int DrawingElements();

    // Stores a changed copy of a record in one change bracket, as a table does.
    template <class T, class Edit>
    void Change(int index, Edit&& change)
    {
        T copy(dynamic_cast<T&>(*Store().GetObjectAt(index)));
        change(copy);
        Store().BeginChange();
        Store().SetObject(index, &copy);
        Store().EndChange();
    }
    // "Alles berechnen" as the user runs it.
    void CalculateAll();
    // A screenshot of the main window into the build folder.
    void Screenshot(const char* name);
};
