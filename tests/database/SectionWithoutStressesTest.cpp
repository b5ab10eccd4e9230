// A bundle of one straight wall: Ayy Azz - Ayz^2 = 0, so the wall bends along itself only and
// no unit stress exists. Its section values are right and stand, and the section and the bundle
// are calculated without a message: they are sound input. A load case that stacks the bundle
// cannot be calculated, since the building is not braced across the wall: it says so once
// each time it is calculated, naming itself and the bundle, and neither it nor a combination
// over it counts as calculated, in the store or in the project file.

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

TEST_F(SectionWithoutStresses, OnlyTheLoadCaseSaysSoAndNoLoadCaseCountsAsCalculated)
{
    store.CalculateAll(true);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{
                                    FormatText(2058, "LF 1", "QB 1"),
                                    "Fehler in der Lastfallkombination 'LK 1'!\nDer Teillastfall 1 ist unzulässig."}));
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[0].kind, CRecordingMessages::EKind::Stop);
    EXPECT_EQ(messages.Texts()[0], "Fehler bei der Berechnung von 'LF 1'!\nDie Spannungen sind nicht berechenbar, da "
                                   "das Querschnittsbündel 'QB 1' in einer Richtung keine Biegesteifigkeit hat.");

    // The section values stand: A = 5 x 0.25, Azz = t h^3 / 12 about the wall's middle.
    const CQuerschnitt& section = Record<CDBQuerbuendel>(CID_DBQuerbuendel, store).section;
    EXPECT_EQ(section.valid, 1u);
    EXPECT_NEAR(section.values.A, 1.25, 1e-12);
    EXPECT_NEAR(section.values.Azz, 0.25 * 125.0 / 12.0, 1e-12);
    EXPECT_FALSE(section.HasUnitStresses());
    EXPECT_EQ(Record<CDBEinzelquerschnitt>(CID_DBEinzelquerschnitt, store).section.valid, 1u);

    EXPECT_FALSE(Record<CDBLastfall>(CID_DBLastfall, store).IsCalculated());
    EXPECT_FALSE(Record<CDBLastkombi>(CID_DBLastkombi, store).IsCalculated());

    // The load case alone, calculated again: its message once more, and nothing else.
    messages.Clear();
    EXPECT_FALSE(Record<CDBLastfall>(CID_DBLastfall, store).Calculate(true));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatText(2058, "LF 1", "QB 1")});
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

    // Opened, the section and the bundle get their values back without a word, and the load case
    // stays uncalculated: it is not calculated on opening, so it says nothing either.
    messages.Clear();
    CDataBase opened;
    ASSERT_TRUE(opened.LoadFromBytes(bytes, "wall.tvd"));
    EXPECT_TRUE(messages.Shown().empty()) << messages.Texts().front();
    EXPECT_EQ(Record<CDBQuerbuendel>(CID_DBQuerbuendel, opened).section.valid, 1u);
    EXPECT_EQ(Record<CDBEinzelquerschnitt>(CID_DBEinzelquerschnitt, opened).section.valid, 1u);
    EXPECT_FALSE(Record<CDBLastfall>(CID_DBLastfall, opened).IsCalculated());

    // Calculated there, it says what it said before the save.
    opened.CalculateAll(true);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{FormatText(2058, "LF 1", "QB 1"), FormatText(2036, "LK 1", 1)}));
    EXPECT_FALSE(Record<CDBLastfall>(CID_DBLastfall, opened).IsCalculated());
}

TEST_F(SectionWithoutStresses, AWallAcrossGivesTheBundleItsStressesBack)
{
    // A second wall of the same section, turned by 90 degrees and set apart, bends across.
    CDBQuerbuendel changed(Record<CDBQuerbuendel>(CID_DBQuerbuendel, store));
    changed.entries.push_back(CIndexEinzelquerschnitt(0, 10.0, 0.0, 90.0));
    ASSERT_TRUE(store.CommitObject(IndexOf(CID_DBQuerbuendel, store), &changed));
    store.CalculateAll(true);
    EXPECT_TRUE(messages.Shown().empty()) << messages.Texts().front();
    EXPECT_TRUE(Record<CDBQuerbuendel>(CID_DBQuerbuendel, store).section.HasUnitStresses());
    EXPECT_TRUE(Record<CDBLastfall>(CID_DBLastfall, store).IsCalculated());
    EXPECT_TRUE(Record<CDBLastkombi>(CID_DBLastkombi, store).IsCalculated());
}

} // namespace
