// A bundle of one straight wall: Ayy Azz - Ayz^2 = 0, so the wall bends along itself only and
// no unit stress exists. Its section values are right and stand; its calculation says that no
// stresses can be computed, and no load case or combination over it counts as calculated,
// neither in the store nor in the project file.

#include "CDBEinzelquerschnitt.h"
#include "CDBLastfall.h"
#include "CDBLastkombi.h"
#include "CDBQuerbuendel.h"
#include "CDataBase.h"
#include "CProjectFile.h"
#include "OneBundleBuilding.h"
#include "RecordingMessages.h"

#include "geometry/BinaryFile.h"
#include "geometry/StringTable.h"
#include "tests/analysis/SectionBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class SectionWithoutStresses : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store.New();
        // One wall of 5 m along z, 0.25 m thick, in a bundle of three storeys of 3 m.
        CSectionBuilder wall;
        wall.Wall(0.0, 0.0, 0.0, 5.0, 0.25);
        // Fz = 10 kN at the top, in the wall's own direction: its internal forces exist.
        CEinwirkung force;
        force.type = 1; // Fz
        force.value = 10.0;
        force.x = 9.0;
        ASSERT_TRUE(StcOneBundleBuilding{}.AppendTo(store, wall.section, force));
    }

    static int IndexOf(const CClassID& mask, const CDataBase& from)
    {
        std::vector<int> indices;
        from.CollectIndices(indices, mask);
        return indices.at(0);
    }
    template <class T>
    static T& Record(const CClassID& mask, CDataBase& from)
    {
        return dynamic_cast<T&>(*from.GetObjectAt(IndexOf(mask, from)));
    }

    CRecordingMessages messages;
    CDataBase store;
};

TEST_F(SectionWithoutStresses, CalculationSaysSoAndNoLoadCaseCountsAsCalculated)
{
    store.CalculateAll(true);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{
                                    FormatText(2052, "TQ 1"), FormatText(2052, "QB 1"),
                                    "Fehler in der Lastfallkombination 'LK 1'!\nDer Teillastfall 1 ist unzulässig."}));
    ASSERT_EQ(messages.Shown().size(), 3u);
    EXPECT_EQ(messages.Shown()[1].kind, CRecordingMessages::EKind::Stop);
    EXPECT_EQ(messages.Texts()[1], "Fehler bei der Berechnung von 'QB 1'!\nDie Spannungen sind nicht berechenbar, da "
                                   "der Querschnitt in einer Richtung keine Biegesteifigkeit hat.");

    // The section values stand: A = 5 x 0.25, Azz = t h^3 / 12 about the wall's middle.
    const CQuerschnitt& section = Record<CDBQuerbuendel>(CID_DBQuerbuendel, store).section;
    EXPECT_EQ(section.valid, 1u);
    EXPECT_NEAR(section.values.A, 1.25, 1e-12);
    EXPECT_NEAR(section.values.Azz, 0.25 * 125.0 / 12.0, 1e-12);
    EXPECT_FALSE(section.HasUnitStresses());
    EXPECT_EQ(Record<CDBEinzelquerschnitt>(CID_DBEinzelquerschnitt, store).section.valid, 1u);

    EXPECT_FALSE(Record<CDBLastfall>(CID_DBLastfall, store).IsCalculated());
    EXPECT_FALSE(Record<CDBLastkombi>(CID_DBLastkombi, store).IsCalculated());
}

TEST_F(SectionWithoutStresses, LoadCaseIsSavedAsNotCalculatedAndOpensSo)
{
    store.CalculateAll(true);
    CDBLastfall& loadCase = Record<CDBLastfall>(CID_DBLastfall, store);
    ASSERT_FALSE(loadCase.IsCalculated());
    const std::vector<std::uint8_t> bytes = CProjectFile::Write(store, nullptr);
    // The load case's last four bytes are its bundle's calculated flag.
    CBinaryWriter record;
    loadCase.Save(record);
    const std::vector<std::uint8_t>& own = record.Bytes();
    ASSERT_NE(std::search(bytes.begin(), bytes.end(), own.begin(), own.end()), bytes.end());
    EXPECT_EQ(std::vector<std::uint8_t>(own.end() - 4, own.end()), (std::vector<std::uint8_t>{0, 0, 0, 0}));

    // Opened, the records stored as calculated say once each that they have no stresses.
    messages.Clear();
    CDataBase opened;
    ASSERT_TRUE(opened.LoadFromBytes(bytes, "wall.tvd"));
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{FormatText(2052, "TQ 1"), FormatText(2052, "QB 1")}));
    EXPECT_EQ(Record<CDBQuerbuendel>(CID_DBQuerbuendel, opened).section.valid, 1u);
    EXPECT_FALSE(Record<CDBLastfall>(CID_DBLastfall, opened).IsCalculated());
}

TEST_F(SectionWithoutStresses, AWallAcrossGivesTheBundleItsStressesBack)
{
    // A second wall of the same section, turned by 90 degrees and set apart, bends across.
    CDBQuerbuendel changed(Record<CDBQuerbuendel>(CID_DBQuerbuendel, store));
    changed.entries.push_back(CIndexEinzelquerschnitt(0, 10.0, 0.0, 90.0));
    ASSERT_TRUE(store.CommitObject(IndexOf(CID_DBQuerbuendel, store), &changed));
    store.CalculateAll(true);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatText(2052, "TQ 1")});
    EXPECT_TRUE(Record<CDBQuerbuendel>(CID_DBQuerbuendel, store).section.HasUnitStresses());
    EXPECT_TRUE(Record<CDBLastfall>(CID_DBLastfall, store).IsCalculated());
    EXPECT_TRUE(Record<CDBLastkombi>(CID_DBLastkombi, store).IsCalculated());
}

} // namespace
