#include "CDBAusgabe.h"
#include "CDBEinzelquerschnitt.h"
#include "CDBExpDir.h"
#include "CDataBase.h"
#include "StoreFakes.h"

#include "geometry/BinaryFile.h"
#include "geometry/TextHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Keys(const CDBAusgabe& protocol)
{
    std::vector<int> keys;
    for (const auto& entry : protocol.Outline)
        keys.push_back(entry.Key);
    return keys;
}

int ChildCountOf(const CDBAusgabe& protocol, int chapterKey)
{
    return protocol.Outline[static_cast<std::size_t>(protocol.FindChapterEntry(chapterKey))].ChildCount;
}

// A store whose single cross-sections stand at indices 6 and 8 (7 is a placeholder).
class OutlineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
            store.SetObject(-1, &single);
        store.SetObject(7, nullptr);
        protocol.BuildDefaultOutline(store);
    }

    CDataBase store;
    CDBEinzelquerschnitt single;
    CDBAusgabe protocol;
};

TEST(Outline, EmptyProjectHasTheFifteenFixedEntries)
{
    CDataBase store;
    CDBAusgabe protocol;
    protocol.BuildDefaultOutline(store);
    EXPECT_EQ(Keys(protocol), (std::vector<int>{2200, 2201, 2202, 2203, 2204, 2205, 2206, 2207, 2211,
                                                2212, 2213, 2219, 2220, 2227, 2228}));
    const std::vector<std::uint32_t> flags{5, 5, 5, 5, 5, 1, 1, 1, 5, 1, 1, 5, 1, 5, 1};
    const std::vector<int> levels{0, 1, 1, 1, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 1};
    for (std::size_t i = 0; i < flags.size(); ++i) {
        EXPECT_EQ(protocol.Outline[i].Flags, flags[i]) << i;
        EXPECT_EQ(protocol.Outline[i].Level, levels[i]) << i;
        EXPECT_EQ(protocol.Outline[i].Group, 0) << i;
    }
    EXPECT_EQ(ChildCountOf(protocol, 2200), 3);
    EXPECT_EQ(ChildCountOf(protocol, 2206), 1);
    EXPECT_EQ(ChildCountOf(protocol, 2211), 2);
    EXPECT_EQ(ChildCountOf(protocol, 2219), 1);
    EXPECT_EQ(ChildCountOf(protocol, 2227), 1);
}

TEST_F(OutlineTest, RecordsFollowTheirChapterInDatabaseOrder)
{
    const std::vector<int> keys = Keys(protocol);
    EXPECT_EQ(std::vector<int>(keys.begin(), keys.begin() + 17),
              (std::vector<int>{2200, 2201, 2202, 2203, 2204, 2205, 2206, 2207, 6, 2208, 2209, 2210, 8,
                                2208, 2209, 2210, 2211}));
    EXPECT_EQ(ChildCountOf(protocol, 2206), 3);
    EXPECT_EQ(protocol.Outline[8].Group, 1);
    EXPECT_EQ(protocol.Outline[8].ChildCount, 3);
    EXPECT_EQ(protocol.Outline[9].Level, 2);
    EXPECT_EQ(protocol.GetEntryText(8, store), "");
    EXPECT_EQ(protocol.GetEntryText(9, store), "Grafik Einzelquerschnitt");
}

TEST_F(OutlineTest, AddedRecordGoesBehindTheLastOfItsChapter)
{
    protocol.OnObjectAdded(single, 9);
    const std::vector<int> keys = Keys(protocol);
    EXPECT_EQ(std::vector<int>(keys.begin() + 12, keys.begin() + 21),
              (std::vector<int>{8, 2208, 2209, 2210, 9, 2208, 2209, 2210, 2211}));
    EXPECT_EQ(ChildCountOf(protocol, 2206), 4);
}

TEST_F(OutlineTest, AddedRecordTakesThePrintFlagOfItsChapter)
{
    const CFakeRecord loadCase(CID_DBLastfall, "LF 1");
    for (const int printed : {0, 1}) {
        CDBAusgabe copy(protocol);
        copy.Outline[static_cast<std::size_t>(copy.FindChapterEntry(2219))].SetPrint(printed);
        copy.OnObjectAdded(loadCase, 20);
        const int e = copy.FindObjectEntry(20);
        ASSERT_EQ(copy.Outline.size(), protocol.Outline.size() + 7);
        EXPECT_EQ(copy.Outline[static_cast<std::size_t>(e)].Group, 3);
        EXPECT_EQ(e, copy.FindChapterEntry(2220) + 1);
        for (int k = 0; k < 7; ++k) {
            const auto& entry = copy.Outline[static_cast<std::size_t>(e + k)];
            EXPECT_EQ(entry.IsPrinted(), printed);
            EXPECT_EQ(entry.IsNewPage(), 0);
            if (k > 0) {
                EXPECT_EQ(entry.Key, 2220 + k);
            }
        }
    }
}

TEST_F(OutlineTest, DeletingTheLastPrintedRecordClearsTheChapter)
{
    const CFakeRecord loadCase(CID_DBLastfall, "LF 1");
    protocol.OnObjectAdded(loadCase, 20);
    const std::size_t chapter = static_cast<std::size_t>(protocol.FindChapterEntry(2219));
    struct Case { int listPrinted; int chapterPrintedAfter; };
    for (const Case c : {Case{0, 0}, Case{1, 1}}) {
        CDBAusgabe copy(protocol);
        copy.Outline[chapter + 1].SetPrint(c.listPrinted);
        copy.OnObjectDeleted(loadCase, 20);
        EXPECT_EQ(copy.FindObjectEntry(20), -1);
        EXPECT_EQ(copy.Outline.size(), protocol.Outline.size() - 7);
        EXPECT_EQ(copy.Outline[chapter].ChildCount, 1);
        EXPECT_EQ(copy.Outline[chapter].IsPrinted(), c.chapterPrintedAfter);
        EXPECT_EQ(copy.Outline[chapter].GetBit2(), 1) << "only the printed bit is cleared";
    }
}

TEST_F(OutlineTest, RecordsWithoutChapterOrEntryLeaveTheOutline)
{
    const CDBAusgabe before(protocol);
    const CDBExpDir folder;
    const CDBAusgabe other;
    const CFakeRecord picture(CID_DBImage, "Bild");
    for (const CDBObject* record : std::initializer_list<const CDBObject*>{&folder, &other, &picture}) {
        protocol.OnObjectAdded(*record, 30);
        protocol.OnObjectDeleted(*record, 6);
        EXPECT_TRUE(protocol.EqualsContent(before));
    }
    // A single cross-section the outline does not list: nothing to remove, nothing uncounted.
    protocol.OnObjectDeleted(single, 7);
    EXPECT_TRUE(protocol.EqualsContent(before));
}

// Outlines read from a file are taken as they stand, so a record entry may stand outside its
// chapter, even in front of it; deleting the record must still find the chapter it uncounts.
TEST(Outline, DeletingARecordListedInFrontOfItsChapter)
{
    const CFakeRecord loadCase(CID_DBLastfall, "LF 1");
    struct Case
    {
        const char* what;
        std::vector<CPrintDocPoint> outline;
        std::vector<int> keysAfter;
        int chapterPrintedAfter; // -1: the chapter went with the entry's claimed children
    };
    const Case cases[] = {
        {"entry without sub-entries",
         {{3, 1, 0, 20, 1}, {0, 0, 2, 2219, 1}, {0, 1, 0, 2220, 0}},
         {2219, 2220},
         0},
        {"entry claiming the chapter as its child",
         {{3, 1, 5, 20, 1}, {0, 0, 1, 2219, 1}},
         {},
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDBAusgabe protocol;
        protocol.Outline = c.outline;
        protocol.OnObjectDeleted(loadCase, 20);
        EXPECT_EQ(Keys(protocol), c.keysAfter);
        if (c.chapterPrintedAfter >= 0) {
            EXPECT_EQ(ChildCountOf(protocol, 2219), 1);
            EXPECT_EQ(protocol.Outline[static_cast<std::size_t>(protocol.FindChapterEntry(2219))].IsPrinted(),
                      c.chapterPrintedAfter);
        }
    }
}

TEST_F(OutlineTest, ParentsAndChildren)
{
    EXPECT_EQ(protocol.FindParentEntry(0), -1);
    EXPECT_EQ(protocol.FindParentEntry(9), 8) << "a sub-entry's parent is its record entry";
    EXPECT_EQ(protocol.FindParentEntry(8), 6) << "a record entry's parent is its chapter";
    EXPECT_EQ(protocol.FindParentEntry(-1), -1);

    std::vector<int> children{99};
    protocol.CollectChildren(4, children);
    EXPECT_TRUE(children.empty());
    protocol.CollectChildren(0, children);
    EXPECT_EQ(children, (std::vector<int>{1, 2, 3}));
    protocol.CollectChildren(6, children);
    EXPECT_EQ(children.size(), 9u);
}

TEST_F(OutlineTest, FileRecordKeepsTheCarriedBits)
{
    protocol.Outline[3].SetFlags(1, 0, 1, 1, 1);
    protocol.Outline[3].SetNewPage(1);
    protocol.Outline[3].SetPrint(0);
    EXPECT_EQ(protocol.Outline[3].Flags, 2u + 4u + 8u + 16u);

    CBinaryWriter writer;
    protocol.Save(writer);
    // Mask, two empty texts, the count, then 20 bytes per entry.
    EXPECT_EQ(writer.Bytes().size(), 8u + 10u + 4u + 20u * protocol.Outline.size());
    CBinaryReader reader(std::span(writer.Bytes()).subspan(8));
    CDBAusgabe read;
    ASSERT_TRUE(read.Load(reader, 2));
    EXPECT_TRUE(read.EqualsContent(protocol));
    EXPECT_EQ(read.Outline[3].Flags, 30u);

    read.Outline.pop_back();
    EXPECT_TRUE(read.DiffersContent(protocol));
}

TEST(Outline, CountOfEntriesBeyondTheFileIsRefused)
{
    CBinaryWriter writer;
    WriteString(writer, "AP 1");
    WriteString(writer, "");
    writer.Write(std::uint32_t{1000});
    CBinaryReader reader(writer.Bytes());
    CDBAusgabe read;
    EXPECT_FALSE(read.Load(reader, 2));
    EXPECT_TRUE(read.Outline.empty());
}

} // namespace
