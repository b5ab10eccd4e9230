// Load-case and combination records in a store with one calculated bundle: a closed box of
// 6 x 4 m, three storeys of 3 m (H = 9). Forces are checked against the statics of the
// cantilever: a force F at the top gives Mz(0) = F H, a uniform q gives Vy(0) = q H and
// Mz(0) = q H^2 / 2; combinations add the member loads times the entry factors.

#include "CDBEinzelquerschnitt.h"
#include "CDBLastfall.h"
#include "CDBLastkombi.h"
#include "CDBQuerbuendel.h"
#include "CDataBase.h"
#include "RecordFactory.h"
#include "RecordingMessages.h"

#include "geometry/BinaryFile.h"
#include "geometry/StringTable.h"
#include "tests/analysis/SectionBuilder.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

CEinwirkung TopForce(double value, double z)
{
    CEinwirkung load;
    load.type = 0; // Fy
    load.value = value;
    load.x = 9.0;
    load.z = z;
    return load;
}

CEinwirkung UniformQy(double q, double z)
{
    CEinwirkung load;
    load.type = 4;
    load.qa = load.qe = q;
    load.z = z;
    return load;
}

CEinwirkung StoreyTorque(double value)
{
    CEinwirkung load;
    load.type = 1; // Mx
    load.value = value;
    load.storeyFrom = load.storeyTo = 2;
    return load;
}

class LoadCases : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store.New();
        CDBEinzelquerschnitt single;
        single.SetName("TQ 1");
        CSectionBuilder walls;
        walls.Ring({{0, 0}, {6, 0}, {6, 4}, {0, 4}}, 0.3);
        single.section = walls.section;
        store.SetObject(-1, &single);
        CDBQuerbuendel bundle;
        bundle.SetName("QB 1");
        bundle.entries = {CIndexEinzelquerschnitt(0, 0.0, 0.0, 0.0)};
        bundle.storeyHeight = 3.0;
        bundle.storeyCount = 3;
        bundle.needsPrepare = 1;
        store.SetObject(-1, &bundle);
        store.CalculateAll(true);
        std::vector<int> bundles;
        ASSERT_EQ(store.CollectIndices(bundles, CID_DBQuerbuendel), 1);
        box = &static_cast<CDBQuerbuendel*>(store.GetObjectAt(bundles[0]))->section;
        ASSERT_TRUE(box->valid);
    }

    // Appends a load case and returns the stored record.
    CDBLastfall& AddLoadCase(std::vector<CEinwirkung> vertical, std::vector<CEinwirkung> horizontal,
                             double factor = 1.0, int selfWeight = 0, const char* name = "LF")
    {
        CDBLastfall loadCase;
        loadCase.SetName(name);
        loadCase.factor = factor;
        loadCase.selfWeight = selfWeight;
        loadCase.bundle.vertical = std::move(vertical);
        loadCase.bundle.horizontal = std::move(horizontal);
        EXPECT_TRUE(store.SetObject(-1, &loadCase));
        return static_cast<CDBLastfall&>(*store.GetObjectAt(store.GetSlotCount() - 1));
    }

    CDBLastkombi& AddCombination(std::vector<CIndexLastfall> entries, const char* name = "LK 1")
    {
        CDBLastkombi combination;
        combination.SetName(name);
        combination.entries = std::move(entries);
        EXPECT_TRUE(store.SetObject(-1, &combination));
        return static_cast<CDBLastkombi&>(*store.GetObjectAt(store.GetSlotCount() - 1));
    }

    double Zm() const { return box->values.zM; }

    CRecordingMessages messages;
    CDataBase store;
    const CQuerschnitt* box = nullptr;
};

TEST_F(LoadCases, CalculationAppliesTheRecordFactorToEveryLoad)
{
    CDBLastfall& loadCase = AddLoadCase({StoreyTorque(4.0)}, {TopForce(10.0, Zm())}, 1.5);
    EXPECT_FALSE(loadCase.Calculate(false)); // never calculated: nothing to renew
    EXPECT_DOUBLE_EQ(loadCase.bundle.horizontal[0].factor, 1.0);
    ASSERT_TRUE(loadCase.Calculate(true));
    EXPECT_DOUBLE_EQ(loadCase.bundle.horizontal[0].factor, 1.5);
    EXPECT_DOUBLE_EQ(loadCase.bundle.vertical[0].factor, 1.5);
    const CStababschnitt& foot = loadCase.bundle.sections[1];
    EXPECT_NEAR(foot.forcesStart[ForceMz], 1.5 * 10.0 * 9.0, 1e-9); // F H
    EXPECT_NEAR(foot.forcesStart[ForceMT], 1.5 * 4.0, 1e-9);
    EXPECT_TRUE(loadCase.Calculate(false)); // valid results are renewed
}

// Self-weight with factor 1.35: Nx(0) = -A H 25 x 1.35, A = 20 m x 0.3 m of the box walls.
TEST_F(LoadCases, SelfWeightTakesTheLoadFactor)
{
    CDBLastfall& loadCase = AddLoadCase({}, {}, 1.35, 1);
    ASSERT_TRUE(loadCase.Calculate(true));
    EXPECT_NEAR(loadCase.bundle.sections[1].NxStart[0], -box->parts[0]->values.A * 9.0 * 25.0 * 1.35, 1e-9);
    EXPECT_NEAR(loadCase.bundle.sections.back().NxEnd[0], 0.0, 1e-9);
}

TEST_F(LoadCases, CopyIsUncalculatedAndEqualInContent)
{
    CDBLastfall& loadCase = AddLoadCase({}, {TopForce(10.0, Zm())}, 1.2, 1);
    ASSERT_TRUE(loadCase.Calculate(true));
    CDBLastfall copy(loadCase);
    EXPECT_FALSE(copy.IsCalculated());
    EXPECT_TRUE(copy.EqualsContent(loadCase));
    copy.factor += 5e-7;
    EXPECT_TRUE(copy.EqualsContent(loadCase));
    copy.selfWeight = 0;
    EXPECT_TRUE(copy.DiffersContent(loadCase));
    copy.selfWeight = 1;
    copy.bundle.horizontal.push_back(TopForce(1.0, 0.0));
    EXPECT_TRUE(copy.DiffersContent(loadCase));
}

TEST_F(LoadCases, FileDataRoundTrips)
{
    CDBLastfall& loadCase = AddLoadCase({StoreyTorque(4.0)}, {TopForce(10.0, Zm())}, 1.2, 1);
    ASSERT_TRUE(loadCase.Calculate(true));
    CBinaryWriter file;
    loadCase.Save(file);
    // mask 8, name "LF" 4 + 3, description 4 + 1, factor 8, switch 4, bar block 208
    EXPECT_EQ(file.Bytes().size(), 8u + 7u + 5u + 8u + 4u + 208u);
    CBinaryReader reader(file.Bytes());
    CClassID mask;
    ASSERT_TRUE(mask.Load(reader, 2));
    const auto read = CreateRecord(mask, &store);
    auto* readCase = dynamic_cast<CDBLastfall*>(read.get());
    ASSERT_NE(readCase, nullptr);
    ASSERT_TRUE(readCase->Load(reader, 2));
    EXPECT_EQ(reader.BytesLeft(), 0u);
    EXPECT_TRUE(readCase->EqualsContent(loadCase));
    EXPECT_EQ(readCase->bundle.calculated, 1); // renewed by the store's calculation after loading
    EXPECT_EQ(readCase->bundle.owner, readCase);
}

TEST(LoadCaseFlags, TableOfInputFields)
{
    EXPECT_EQ(CDBLastfall::GetComponentFlag(1, 6, 4), 1.0); // y lever of qz
    EXPECT_EQ(CDBLastfall::GetComponentFlag(0, 2, 5), 0.0); // Mx has no wall
    EXPECT_EQ(CDBLastfall::GetComponentFlag(0, 4, 0), 0.0); // qx has no point value
    EXPECT_EQ(CDBLastfall::GetComponentFlag(1, 5, 7), 1.0); // qy has a length
    EXPECT_EQ(CDBLastfall::GetComponentFlag(0, 0, 3), 1.0);
    EXPECT_EQ(CDBLastfall::GetComponentFlag(0, 5, 0), 0.0); // no such row
}

// A load type read from a file may stand anywhere in int. Its row (type + 1) beyond its own mode's
// rows, in the other mode's or outside the table, uses no component: the lookup neither wraps at
// the edge of int (the sanitizer build stops at a signed overflow) nor reads outside the table,
// and a value that no component uses is not looked at. (Type -1 has row 0, that of no type.)
TEST(LoadCaseFlags, ATypeWithoutARowUsesNoComponent)
{
    const int unknown[2][10] = {
        {4, 5, 7, 100, -2, INT_MAX - 5, INT_MAX - 4, INT_MAX - 1, INT_MAX, INT_MIN},
        {6, 7, 100, -2, INT_MAX - 5, INT_MAX - 3, INT_MAX - 2, INT_MAX - 1, INT_MAX, INT_MIN},
    };
    for (int mode = 0; mode < 2; ++mode) {
        for (const int type : unknown[mode]) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", type " << type);
            EXPECT_FALSE(CEinwirkung::IsKnownType(mode, type));
            for (int column = 0; column < 8; ++column)
                EXPECT_EQ(CDBLastfall::GetComponentFlag(mode, CEinwirkung::TypeRow(type), column), 0.0);
            CEinwirkung load;
            load.type = type;
            load.value = load.qa = load.qe = 1e300;
            EXPECT_TRUE(load.HasSaneMagnitude(mode));
        }
        // Rows beyond the mode's own, asked for directly.
        for (const int row : {mode == 0 ? 5 : 7, INT_MAX - 5, INT_MAX - 1, INT_MAX, -1, INT_MIN}) {
            for (int column = 0; column < 8; ++column)
                EXPECT_EQ(CDBLastfall::GetComponentFlag(mode, row, column), 0.0) << "mode " << mode << ", row " << row;
        }
    }
    // The last row of each mode.
    EXPECT_EQ(CDBLastfall::GetComponentFlag(0, 4, 7), 1.0);
    EXPECT_EQ(CDBLastfall::GetComponentFlag(1, 6, 7), 1.0);
}

// The load tables offer the vertical types 0 to 3 and the horizontal types 0 to 5, and a
// combination's loads are copies of its load cases'. A file may hold a load of another type (the
// damaged files kept with the tests do, and load): it stops the calculation of its record with a
// message that names the record and the load, and for a combination the load case it was taken
// from, so that the record is not calculated instead of being calculated without the load.
TEST_F(LoadCases, ALoadOfATypeNoTableOffersIsNamedAndItsRecordNotCalculated)
{
    const std::vector<CEinwirkung> vertical = {StoreyTorque(1.0), StoreyTorque(2.0)};
    const std::vector<CEinwirkung> horizontal = {TopForce(1.0, Zm()), TopForce(2.0, Zm())};
    ASSERT_TRUE(AddLoadCase(vertical, horizontal, 1.0, 0, "LF 1").Calculate(true));
    CDBLastkombi& combination = AddCombination({{0, 1.0}});
    ASSERT_TRUE(combination.Calculate(true));

    const struct
    {
        int mode;
        int type;
    } cases[] = {{0, 4}, {0, 5}, {0, 7}, {0, 100}, {0, -1}, {0, -2}, {0, INT_MAX - 5}, {0, INT_MAX}, {0, INT_MIN},
                 {1, 6}, {1, 7}, {1, 100}, {1, -1}, {1, -2}, {1, INT_MAX - 1}, {1, INT_MAX}, {1, INT_MIN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", type " << c.type);
        const std::string list = GetText(c.mode == 0 ? 2055 : 2056);
        // The second load of the list.
        CDBLastfall& loadCase = AddLoadCase(vertical, horizontal, 1.0, 0, "LF 2");
        (c.mode == 0 ? loadCase.bundle.vertical : loadCase.bundle.horizontal)[1].type = c.type;
        CBinaryWriter file;
        loadCase.Save(file);
        CBinaryReader reader(std::span(file.Bytes()).subspan(8));
        EXPECT_TRUE(CDBLastfall(&store).Load(reader, 2));
        messages.Clear();
        EXPECT_FALSE(loadCase.Calculate(true));
        EXPECT_FALSE(loadCase.IsCalculated());
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatText(2060, "LF 2", list, 2)});

        CEinwirkung& taken = (c.mode == 0 ? combination.bundle.vertical : combination.bundle.horizontal)[1];
        const int type = taken.type;
        taken.type = c.type;
        messages.Clear();
        EXPECT_FALSE(combination.Calculate(true));
        EXPECT_FALSE(combination.IsCalculated());
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatText(2061, "LK 1", list, 2, "LF 1")});
        taken.type = type;
    }
}

TEST_F(LoadCases, CombinationAssemblesFactoredLoads)
{
    CDBLastfall& first = AddLoadCase({StoreyTorque(1.0), StoreyTorque(2.0)}, {}, 2.0, 1);
    CDBLastfall& second = AddLoadCase({StoreyTorque(3.0)}, {}, 1.0, 1);
    ASSERT_TRUE(first.Calculate(true));
    ASSERT_TRUE(second.Calculate(true));
    CDBLastkombi& combination = AddCombination({{0, 1.35}, {1, 1.0}});
    ASSERT_TRUE(combination.Prepare());
    const auto& loads = combination.bundle.vertical;
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_DOUBLE_EQ(loads[0].factor, 1.35); // the member's own factor 2.0 does not enter
    EXPECT_EQ(loads[1].member, 0);
    EXPECT_DOUBLE_EQ(loads[2].factor, 1.0);
    EXPECT_EQ(loads[2].member, 1);
    EXPECT_EQ(combination.bundle.selfWeight, 1);
    EXPECT_DOUBLE_EQ(combination.bundle.loadFactor, 2.35);
    EXPECT_EQ(combination.needsPrepare, 0);
}

// Fy = 10 at the top with 1.35 and qy = 2 over the height with 1.5:
// Vy(0) = 13.5 + 1.5 x 18 = 40.5, Mz(0) = 1.35 x 90 + 1.5 x 81 = 243.
TEST_F(LoadCases, CombinationForcesAddTheFactoredMembers)
{
    ASSERT_TRUE(AddLoadCase({}, {TopForce(10.0, Zm())}).Calculate(true));
    ASSERT_TRUE(AddLoadCase({}, {UniformQy(2.0, Zm())}).Calculate(true));
    CDBLastkombi& combination = AddCombination({{0, 1.35}, {1, 1.5}});
    combination.needsPrepare = 1;
    EXPECT_FALSE(combination.Calculate(false)); // without force no preparation
    EXPECT_TRUE(combination.bundle.vertical.empty() && combination.bundle.horizontal.empty());
    ASSERT_TRUE(combination.Calculate(true));
    EXPECT_EQ(combination.bundle.selfWeight, 0);
    const CStababschnitt& foot = combination.bundle.sections[1];
    EXPECT_NEAR(foot.forcesStart[ForceVy], 40.5, 1e-9);
    EXPECT_NEAR(foot.forcesStart[ForceMz], 243.0, 1e-9);
    EXPECT_TRUE(combination.Calculate(false)); // prepared: renewed without force
}

TEST_F(LoadCases, CombinationNamesTheFaultyEntry)
{
    ASSERT_TRUE(AddLoadCase({}, {}).Calculate(true));
    AddLoadCase({}, {});
    AddLoadCase({}, {});
    CDBLastkombi& missing = AddCombination({{0, 1.0}, {5, 1.0}});
    EXPECT_FALSE(missing.Prepare());
    EXPECT_EQ(missing.needsPrepare, 1);
    CDBLastkombi& uncalculated = AddCombination({{0, 1.0}, {1, 1.0}});
    EXPECT_FALSE(uncalculated.Calculate(true));
    // The largest ordinal a file can hold is shown as INT_MAX + 1 = 2^31.
    CDBLastkombi& largest = AddCombination({{INT_MAX, 1.0}});
    EXPECT_FALSE(largest.Prepare());
    ASSERT_EQ(messages.Texts().size(), 3u);
    EXPECT_EQ(messages.Texts()[0], "Fehler in der Lastfallkombination 'LK 1'!\nDer Teillastfall 6 existiert nicht.");
    EXPECT_EQ(messages.Texts()[1], "Fehler in der Lastfallkombination 'LK 1'!\nDer Teillastfall 2 ist unzulässig.");
    EXPECT_EQ(messages.Texts()[2], "Fehler in der Lastfallkombination 'LK 1'!\nDer Teillastfall 2147483648 existiert nicht.");
}

// A combination whose loads are assembled checks its entries at every calculation, with or
// without force, as its preparation does: an entry that names no load case (2035), or one that is
// not calculated (2036), is named once per calculation, and the stored loads are no results.
TEST_F(LoadCases, AnAssembledCombinationChecksItsEntriesAtEveryCalculation)
{
    CDBLastfall& loadCase = AddLoadCase({}, {TopForce(10.0, Zm())}, 1.0, 0, "LF 1");
    ASSERT_TRUE(loadCase.Calculate(true));
    CDBLastkombi& combination = AddCombination({{0, 1.0}});
    ASSERT_TRUE(combination.Calculate(true));
    ASSERT_EQ(combination.needsPrepare, 0);

    const struct
    {
        const char* what;
        int ordinal;
        bool memberCalculated;
        std::string message;
    } cases[] = {
        {"an entry naming load case 2 of 1", 1, true, FormatText(2035, "LK 1", 2)},
        {"an entry naming load case 2147483648", INT_MAX, true, FormatText(2035, "LK 1", 2147483648LL)},
        {"an entry naming an uncalculated load case", 0, false, FormatText(2036, "LK 1", 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        combination.entries[0].ordinal = c.ordinal;
        loadCase.bundle.calculated = c.memberCalculated ? 1 : 0;
        for (const bool force : {false, true}) {
            combination.bundle.calculated = 1; // as stored
            messages.Clear();
            EXPECT_FALSE(combination.Calculate(force));
            EXPECT_FALSE(combination.IsCalculated());
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        }
    }
    combination.entries[0].ordinal = 0;
    ASSERT_TRUE(loadCase.Calculate(true));
    messages.Clear();
    EXPECT_TRUE(combination.Calculate(false));
    EXPECT_TRUE(messages.Texts().empty());
}

// A load that its entry's factor makes too large is named by the combination, by the load case
// it was copied from and by its number there, not by its place in the combination's assembled
// lists; two combinations over the same load case so name themselves apart. 1e99 passes in its
// load case and becomes 2e100 with the factor 20, beyond the largest load 1e100.
TEST_F(LoadCases, CombinationNamesATooLargeLoadByItselfAndItsLoadCase)
{
    const double huge = 1e99;
    ASSERT_TRUE(AddLoadCase({StoreyTorque(1.0), StoreyTorque(2.0)}, {TopForce(1.0, Zm())}, 1.0, 0, "LF 1")
                    .Calculate(true));
    ASSERT_TRUE(AddLoadCase({StoreyTorque(3.0), StoreyTorque(huge)}, {}, 1.0, 0, "LF 2").Calculate(true));
    ASSERT_TRUE(AddLoadCase({}, {TopForce(1.0, Zm()), TopForce(huge, Zm())}, 1.0, 0, "LF 3").Calculate(true));
    ASSERT_TRUE(messages.Texts().empty());

    struct StcCase
    {
        const char* name;
        std::vector<CIndexLastfall> entries;
        const char* message;
    };
    const StcCase cases[] = {
        // Vertical list: LF 1's two loads, then LF 2's: the fourth is LF 2's second.
        {"LK 1", {{0, 1.0}, {1, 20.0}},
         "Fehler in der Lastfallkombination 'LK 1'!\nDie Vertikallast 2 des Lastfalls 'LF 2' ist zu groß."},
        // LF 2 twice: the fourth load is the second of the second entry, with the factor 20.
        {"LK 2", {{1, 1.0}, {1, 20.0}},
         "Fehler in der Lastfallkombination 'LK 2'!\nDie Vertikallast 2 des Lastfalls 'LF 2' ist zu groß."},
        // Horizontal list: LF 1's load, then LF 3's two: the third is LF 3's second.
        {"LK 3", {{0, 1.0}, {2, 20.0}},
         "Fehler in der Lastfallkombination 'LK 3'!\nDie Horizontallast 2 des Lastfalls 'LF 3' ist zu groß."},
    };
    for (const StcCase& c : cases) {
        messages.Clear();
        CDBLastkombi& combination = AddCombination(c.entries, c.name);
        combination.needsPrepare = 1;
        EXPECT_FALSE(combination.Calculate(true));
        EXPECT_FALSE(combination.IsCalculated());
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
    }
}

TEST_F(LoadCases, ChangedLoadCaseMarksItsCombinationsOnly)
{
    ASSERT_TRUE(AddLoadCase({}, {}).Calculate(true));
    ASSERT_TRUE(AddLoadCase({}, {}).Calculate(true));
    CDBLastkombi& user = AddCombination({{1, 1.0}});
    CDBLastkombi& other = AddCombination({{0, 1.0}});
    ASSERT_TRUE(user.Calculate(true));
    ASSERT_TRUE(other.Calculate(true));
    std::vector<int> loadCases;
    store.CollectIndices(loadCases, CID_DBLastfall);
    CDBLastfall edited(static_cast<CDBLastfall&>(*store.GetObjectAt(loadCases[1])));
    edited.factor = 3.0;
    store.BeginChange();
    ASSERT_TRUE(store.SetObject(loadCases[1], &edited));
    store.EndChange();
    EXPECT_EQ(user.needsPrepare, 1);
    EXPECT_FALSE(user.IsCalculated());
    EXPECT_TRUE(other.IsCalculated());
}

TEST_F(LoadCases, CombinationFileDataRoundTripsWithoutComparingLoads)
{
    ASSERT_TRUE(AddLoadCase({StoreyTorque(1.0)}, {}).Calculate(true));
    CDBLastkombi& combination = AddCombination({{0, 1.5}});
    ASSERT_TRUE(combination.Calculate(true));
    CBinaryWriter file;
    combination.Save(file);
    CBinaryReader reader(file.Bytes());
    CClassID mask;
    ASSERT_TRUE(mask.Load(reader, 2));
    const auto read = CreateRecord(mask, &store);
    auto* readCombination = dynamic_cast<CDBLastkombi*>(read.get());
    ASSERT_NE(readCombination, nullptr);
    ASSERT_TRUE(readCombination->Load(reader, 2));
    EXPECT_EQ(reader.BytesLeft(), 0u);
    EXPECT_TRUE(readCombination->EqualsContent(combination));
    ASSERT_EQ(readCombination->bundle.vertical.size(), 1u);
    EXPECT_DOUBLE_EQ(readCombination->bundle.vertical[0].factor, 1.5);
    readCombination->bundle.vertical.clear();
    EXPECT_TRUE(readCombination->EqualsContent(combination));
    readCombination->entries[0].factor = 1.4;
    EXPECT_TRUE(readCombination->DiffersContent(combination));
}

} // namespace
