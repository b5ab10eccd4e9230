// A building braced by shear walls, typed the usual way: four single cross-sections of one
// straight wall each, t = 0.25, placed in one bundle of three storeys of 3 m (H = 9): "Wand 1"
// and "Wand 2", 6 m along y at z = +5 and z = -5, "Wand 3" and "Wand 4", 5 m along z at
// y = +8 and y = -8, and a wind load case qy = 10 kN/m over the whole height through the shear
// centre, the plan's middle. No wall bends across itself, the building does in both directions:
// the sections and the bundle are sound input, and neither opening the file, "Alles berechnen",
// nor deleting a record that none of them uses, shows a message.
//
// The wind against thin-walled beam theory: the walls along y carry the wind alone, half each
// (the walls along z have no stiffness t^3 about that axis), at the clamp
//   M = q H^2 / 2 / 2 = 202.5 kNm and V = q H / 2 = 45 kN per wall of L = 6 m,
//   sigma = M / W with W = t L^2 / 6 = 1.5 m^3:       135 kN/m^2 at its ends,
//   tau = V S / (I t) = 1.5 V / (t L):                   45 kN/m^2 at its middle.

#include "UiTestSupport.h"

#include "CommandIds.h"
#include "CtarvelDoc.h"

#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBLastfall.h"
#include "database/CDBQuerbuendel.h"
#include "database/CDataBase.h"
#include "tests/analysis/BarTestHelpers.h"
#include "tests/analysis/SectionBuilder.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kT = 0.25;
constexpr double kLongWall = 6.0, kShortWall = 5.0;
constexpr double kStoreyHeight = 3.0;
constexpr int kStoreys = 3;
constexpr double kH = kStoreyHeight * kStoreys;
constexpr double kQy = 10.0;

// The closed forms of the header, for one of the two walls along y at the clamp.
constexpr double kWallMoment = kQy * kH * kH / 2 / 2;
constexpr double kWallShear = kQy * kH / 2;
constexpr double kSigma = kWallMoment / (kT * kLongWall * kLongWall / 6);
constexpr double kTau = 1.5 * kWallShear / (kT * kLongWall);

class ShearWallBuildingTest : public CTarvelAppTest
{
protected:
    // One straight wall of the length along y (alongY) or z, centred on its section's origin.
    static CDBEinzelquerschnitt Wall(double length, bool alongY)
    {
        CSectionBuilder wall;
        if (alongY)
            wall.Wall(-length / 2, 0.0, length / 2, 0.0, kT);
        else
            wall.Wall(0.0, -length / 2, 0.0, length / 2, kT);
        CDBEinzelquerschnitt record;
        record.section = wall.section;
        return record;
    }

    // The building of the header and, after it, a single cross-section that no bundle uses.
    void Build()
    {
        CDataBase& store = Store();
        for (const auto& [name, length, alongY] : {std::tuple{"Wand 1", kLongWall, true},
                                                   std::tuple{"Wand 2", kLongWall, true},
                                                   std::tuple{"Wand 3", kShortWall, false},
                                                   std::tuple{"Wand 4", kShortWall, false}}) {
            CDBEinzelquerschnitt wall = Wall(length, alongY);
            AppendRecord(store, wall, name);
        }
        CDBQuerbuendel storeys;
        storeys.entries = {CIndexEinzelquerschnitt(0, 0.0, 5.0, 0.0), CIndexEinzelquerschnitt(1, 0.0, -5.0, 0.0),
                           CIndexEinzelquerschnitt(2, 8.0, 0.0, 0.0), CIndexEinzelquerschnitt(3, -8.0, 0.0, 0.0)};
        storeys.storeyHeight = kStoreyHeight;
        storeys.storeyCount = kStoreys;
        storeys.needsPrepare = 1;
        AppendRecord(store, storeys, "Geschosse");
        CDBLastfall wind;
        wind.bundle.horizontal = {HorizontalLine(4, kQy, kQy, 0.0, 0.0, 0.0)};
        AppendRecord(store, wind, "Wind");
        CDBEinzelquerschnitt spare = Wall(kShortWall, true);
        AppendRecord(store, spare, "Reserve");
    }

    void CalculateAll()
    {
        QAction* command = Frame().GetCommand(ID_CALCULATE_ALL);
        Frame().UpdateCommands();
        ASSERT_TRUE(command->isEnabled());
        command->trigger();
    }

    int IndexOf(const char* name, const CClassID& mask)
    {
        std::vector<int> indices;
        Store().CollectIndices(indices, mask);
        for (const int index : indices) {
            if (Store().GetObjectAt(index)->GetName() == name)
                return index;
        }
        return -1;
    }

    // The stop messages shown since the last look, which they end.
    std::vector<std::string> TakeStops()
    {
        std::vector<std::string> stops;
        for (const CRecordingMessages::StcShown& shown : messages.Shown()) {
            if (shown.kind == CRecordingMessages::EKind::Stop)
                stops.push_back(shown.text);
        }
        messages.Clear();
        return stops;
    }

    // Every wall and the bundle calculated; the wind calculated with the stresses of the header.
    void ExpectTheBuildingCalculated()
    {
        for (const char* name : {"Wand 1", "Wand 2", "Wand 3", "Wand 4"}) {
            const auto& wall = dynamic_cast<const CDBEinzelquerschnitt&>(*Store().GetObjectAt(
                IndexOf(name, CID_DBEinzelquerschnitt)));
            EXPECT_EQ(wall.section.valid, 1u) << name;
            EXPECT_FALSE(wall.section.HasUnitStresses()) << name;
        }
        const auto& storeys =
            dynamic_cast<const CDBQuerbuendel&>(*Store().GetObjectAt(IndexOf("Geschosse", CID_DBQuerbuendel)));
        EXPECT_TRUE(storeys.section.HasUnitStresses());
        const auto& wind = dynamic_cast<const CDBLastfall&>(*Store().GetObjectAt(IndexOf("Wind", CID_DBLastfall)));
        ASSERT_TRUE(wind.IsCalculated());
        ASSERT_GE(wind.bundle.sections.size(), 2u);
        const CStababschnitt& foot = wind.bundle.sections[1];
        ASSERT_DOUBLE_EQ(foot.start, 0.0);
        EXPECT_NEAR(foot.forcesStart[ForceMz], 2 * kWallMoment, 1e-9);
        const auto& stresses = foot.stressesStart;
        EXPECT_NEAR(stresses[SigmaMin].value, -kSigma, 1e-6);
        EXPECT_NEAR(stresses[SigmaMax].value, kSigma, 1e-6);
        EXPECT_NEAR(std::max(std::abs(stresses[TauMin].value), std::abs(stresses[TauMax].value)), kTau, 1e-6);
    }
};

TEST_F(ShearWallBuildingTest, OpensCalculatesAndLosesARecordWithoutAMessage)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("scheiben.tvd"));
    ASSERT_TRUE(Start());
    Build();
    CalculateAll();
    EXPECT_EQ(TakeStops(), std::vector<std::string>{});
    ExpectTheBuildingCalculated();
    ASSERT_TRUE(app->GetDocument().DoSave(path));
    Stop();

    // Opened from the command line: the records stored as calculated are calculated on the way.
    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(TakeStops(), std::vector<std::string>{});
    ExpectTheBuildingCalculated();

    CalculateAll();
    EXPECT_EQ(TakeStops(), std::vector<std::string>{});
    ExpectTheBuildingCalculated();

    // The unused section deleted, then saved: the save removes its placeholder and calculates
    // again every record that was calculated.
    Select(IndexOf("Reserve", CID_DBEinzelquerschnitt));
    messages.ScriptAnswers({EMessageAnswer::Yes});
    Frame().GetCommand(ID_OBJECT_DELETE)->trigger();
    ASSERT_EQ(IndexOf("Reserve", CID_DBEinzelquerschnitt), -1);
    EXPECT_EQ(TakeStops(), std::vector<std::string>{});
    ExpectTheBuildingCalculated();
    ASSERT_TRUE(app->GetDocument().DoSave(path));
    EXPECT_EQ(TakeStops(), std::vector<std::string>{});
    ExpectTheBuildingCalculated();
}

} // namespace
