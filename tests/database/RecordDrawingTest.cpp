// The records' drawing forwarders in a store with a single cross-section (a closed 6 x 4 box)
// and two bundles of it, the second built from a thinner copy: the unit-stress diagrams of all
// bundles share one scale, and uncalculated records draw nothing.

#include "CDBEinzelquerschnitt.h"
#include "CDBLastfall.h"
#include "CDBLastkombi.h"
#include "CDBQuerbuendel.h"
#include "CDataBase.h"
#include "RecordingMessages.h"

#include "geometry/CGeoDrawing.h"
#include "tests/analysis/SectionBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

CQuerschnitt Box(double t)
{
    CSectionBuilder box;
    box.Ring({{0, 0}, {6, 0}, {6, 4}, {0, 4}}, t);
    return box.section;
}

// The longest grey ordinate along x (identity view: x to the right).
double LongestOrdinate(const CVkAusgabe& list)
{
    double longest = 0.0;
    for (int i = 0; i < list.GetElementCount(); ++i) {
        CVkGeoElement e;
        list.CopyElement(i, &e);
        if (e.Type == VkElementLine && e.Color == 0x7f7f7fu && std::abs(e.P0.x) < 1e-12)
            longest = std::max(longest, std::abs(e.P1.x));
    }
    return longest;
}

class RecordDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store.New();
        for (double t : {0.3, 0.15}) {
            CDBEinzelquerschnitt single;
            single.SetName("TQ");
            single.section = Box(t);
            store.SetObject(-1, &single);
        }
        for (int member : {0, 1}) {
            CDBQuerbuendel bundle;
            bundle.SetName("QB");
            bundle.entries = {CIndexEinzelquerschnitt(member, 0.0, 0.0, 0.0)};
            bundle.storeyHeight = 3.0;
            bundle.storeyCount = 2;
            bundle.needsPrepare = 1;
            store.SetObject(-1, &bundle);
        }
        store.CalculateAll(true);
        std::vector<int> indices;
        ASSERT_EQ(store.CollectIndices(indices, CID_DBQuerbuendel), 2);
        for (int k = 0; k < 2; ++k) {
            bundles[k] = static_cast<CDBQuerbuendel*>(store.GetObjectAt(indices[k]));
            ASSERT_TRUE(bundles[k]->section.valid);
        }
        store.CollectIndices(indices, CID_DBEinzelquerschnitt);
        single = static_cast<CDBEinzelquerschnitt*>(store.GetObjectAt(indices[0]));
        g.SetCurrentBaseTextHeight(1.0);
    }

    CRecordingMessages messages;
    CDataBase store;
    CDBQuerbuendel* bundles[2] = {};
    CDBEinzelquerschnitt* single = nullptr;
    CGeoDrawing g;
};

TEST_F(RecordDrawingTest, UnitStressDiagramsOfAllBundlesShareOneScale)
{
    // Every diagram's largest ordinate is (largest unit stress of all bundles) x size factor
    // 10, whichever kind and bundle; the axis cross arms are half of it.
    const double largest = std::max(bundles[0]->section.largestUnitStress, bundles[1]->section.largestUnitStress);
    ASSERT_GT(largest, 0.0);
    for (int kind : {0, 2, 6}) {
        for (CDBQuerbuendel* bundle : bundles) {
            g.Clear();
            bundle->DrawUnitStresses(&g, kind);
            EXPECT_NEAR(LongestOrdinate(g), 10.0 * largest, 1e-9 * largest) << kind;
            CVkGeoElement last;
            ASSERT_TRUE(g.CopyElement(g.GetElementCount() - 1, &last));
            // The z arm has no length in this view; the y arm ends last.
            EXPECT_EQ(*g.GetTextOf(last), "y");
            EXPECT_NEAR(last.P0.y, 5.0 * largest, 1e-9 * largest);
        }
    }
    g.Clear();
    bundles[0]->DrawUnitStresses(&g, 8);
    EXPECT_EQ(g.GetElementCount(), 0);
}

TEST_F(RecordDrawingTest, SectionsDrawTheirRowGroups)
{
    single->DrawSection(&g);
    EXPECT_EQ(g.GetGroupCount(), 4 + 4 + 1);
    EXPECT_EQ(single->section.axes[3].graphic, 7);

    // A bundle that still needs its prepare assembles its section before drawing it.
    CDBQuerbuendel& bundle = *bundles[1];
    bundle.needsPrepare = 1;
    bundle.section.Init(&bundle);
    g.Clear();
    bundle.DrawSection(&g);
    EXPECT_EQ(bundle.needsPrepare, 0);
    StcVkGeoGroup group;
    ASSERT_EQ(g.GetGroupCount(), 1);
    ASSERT_TRUE(g.GetGroup(0, group));
    EXPECT_EQ(group.Kind, 4);
    EXPECT_EQ(group.Id, 0);
    EXPECT_EQ(bundle.section.points[2].graphic, 0);
}

TEST_F(RecordDrawingTest, ResultDrawingsOnlyWhileCalculated)
{
    CDBLastfall loadCase;
    loadCase.SetName("LF");
    CEinwirkung qy;
    qy.type = 4;
    qy.qa = qy.qe = 2.0;
    loadCase.bundle.horizontal = {qy};
    store.SetObject(-1, &loadCase);
    CDBLastfall& stored = static_cast<CDBLastfall&>(*store.GetObjectAt(store.GetSlotCount() - 1));
    CDBLastkombi combination;
    combination.SetName("LK");
    store.SetObject(-1, &combination);
    CDBLastkombi& storedCombination = static_cast<CDBLastkombi&>(*store.GetObjectAt(store.GetSlotCount() - 1));

    g.AddPoint(VkOrigin);
    stored.DrawForceDiagram(&g, 1);
    stored.DrawSectionStresses(&g, 0, 0, 0);
    storedCombination.DrawForceDiagram(&g, 1);
    storedCombination.DrawSectionStresses(&g, 0, 0, 0);
    EXPECT_EQ(g.GetElementCount(), 1) << "nothing drawn, nothing cleared";

    ASSERT_TRUE(stored.Calculate(true));
    stored.DrawForceDiagram(&g, 1);
    EXPECT_GT(g.GetElementCount(), 1);
    g.Clear();
    stored.DrawSectionStresses(&g, 0, 1, 1);
    EXPECT_GT(g.GetElementCount(), 0);
}

} // namespace
