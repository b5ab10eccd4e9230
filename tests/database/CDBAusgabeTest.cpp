#include "CDBAusgabe.h"
#include "CDBEinzelquerschnitt.h"
#include "CDBExpDir.h"
#include "CDBImage.h"
#include "CDBLastfall.h"
#include "CDBLastkombi.h"
#include "CDBQuerbuendel.h"
#include "CDataBase.h"
#include "StoreFakes.h"

#include "geometry/BinaryFile.h"
#include "geometry/TextHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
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

// The protocol's file record read back into read; false when the reader refuses it.
bool ReadBack(const CDBAusgabe& protocol, CDBAusgabe& read)
{
    CBinaryWriter writer;
    protocol.Save(writer);
    CBinaryReader reader(std::span(writer.Bytes()).subspan(8));
    const bool loaded = read.Load(reader, 2);
    EXPECT_EQ(reader.Failed(), !loaded);
    return loaded;
}

// Reading an outline counts every entry's children anew from the levels: the counts the
// program writes must be exactly those, so that reading changes nothing it wrote.
void ExpectCountsOfTheLevels(const CDBAusgabe& protocol)
{
    CDBAusgabe read;
    ASSERT_TRUE(ReadBack(protocol, read));
    EXPECT_TRUE(read.EqualsContent(protocol));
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

// Every outline the program builds stores the counts that its levels give: the default outline
// of an empty project and of one with records of every chapter, the outline kept in step while
// records of every class are added and deleted (a picture and a protocol have no chapter), with
// the printed and page-break flags switched as the chapter table switches them, and after a
// save has removed the placeholders.
TEST(Outline, TheProgramStoresTheCountsOfTheLevels)
{
    CDataBase store;
    CDBAusgabe empty;
    empty.BuildDefaultOutline(store);
    ExpectCountsOfTheLevels(empty);

    const std::vector<std::function<std::unique_ptr<CDBObject>()>> makers = {
        [] { return std::make_unique<CDBEinzelquerschnitt>(); }, [] { return std::make_unique<CDBQuerbuendel>(); },
        [] { return std::make_unique<CDBLastfall>(); },          [] { return std::make_unique<CDBLastkombi>(); },
        [] { return std::make_unique<CDBImage>(); },             [] { return std::make_unique<CDBAusgabe>(); },
    };
    for (const auto& make : makers)
        store.SetObject(-1, make().get());
    CDBAusgabe built;
    built.BuildDefaultOutline(store);
    ExpectCountsOfTheLevels(built);
    store.SetObject(-1, &built);
    const int protocol = store.GetSlotCount() - 1;
    const auto outline = [&]() -> const CDBAusgabe& {
        return dynamic_cast<const CDBAusgabe&>(*store.GetObjectAt(protocol));
    };

    for (int round = 0; round < 2; ++round) {
        for (const auto& make : makers) {
            store.BeginChange();
            store.SetObject(-1, make().get());
            store.EndChange();
            ExpectCountsOfTheLevels(outline());
        }
    }
    // The first and the last record of each chapter go, then the flags change.
    for (const int index : {6, 7, 8, 9, protocol + 7, protocol + 8, protocol + 9, protocol + 10}) {
        store.BeginChange();
        store.SetObject(index, nullptr);
        store.EndChange();
        ExpectCountsOfTheLevels(outline());
    }
    CDBAusgabe switched(outline());
    for (std::size_t i = 0; i < switched.Outline.size(); i += 3) {
        switched.Outline[i].SetPrint(0);
        switched.Outline[i].SetNewPage(1);
    }
    store.CommitObject(protocol, &switched);
    ExpectCountsOfTheLevels(outline());
    store.PurgePlaceholders();
    // Four of the placeholders stood below the protocol.
    ExpectCountsOfTheLevels(dynamic_cast<const CDBAusgabe&>(*store.GetObjectAt(protocol - 4)));
}

// A file may hold any count. Whatever the stored count of a chapter or of a record entry, at
// the edges of int or merely wrong, reading counts the children anew from the levels. Adding
// and deleting a record count the chapter's children the same way, so that even an outline
// whose counts were set wrong in memory neither wraps nor puts the record under another chapter.
TEST_F(OutlineTest, ChildrenAreCountedFromTheLevelsWhateverTheCountStored)
{
    const CFakeRecord loadCase(CID_DBLastfall, "LF 1");
    const std::size_t chapters[] = {static_cast<std::size_t>(protocol.FindChapterEntry(2206)),
                                    static_cast<std::size_t>(protocol.FindChapterEntry(2219))};
    const std::size_t record = static_cast<std::size_t>(protocol.FindObjectEntry(8));
    for (const int count : {INT_MAX, INT_MIN, 7, 1000, 0, -1}) {
        SCOPED_TRACE(count);
        for (const std::size_t at : {chapters[0], chapters[1], record}) {
            CDBAusgabe damaged(protocol);
            damaged.Outline[at].ChildCount = count;
            CDBAusgabe read;
            ASSERT_TRUE(ReadBack(damaged, read));
            EXPECT_TRUE(read.EqualsContent(protocol));
        }

        CDBAusgabe copy(protocol);
        copy.Outline[chapters[1]].ChildCount = count;
        copy.OnObjectAdded(loadCase, 20);
        const int e = copy.FindObjectEntry(20);
        EXPECT_EQ(copy.FindParentEntry(e), static_cast<int>(chapters[1]));
        EXPECT_EQ(e, copy.FindChapterEntry(2220) + 1);
        EXPECT_EQ(copy.Outline[chapters[1]].ChildCount, 2);
        ExpectCountsOfTheLevels(copy);
        copy.Outline[chapters[1]].ChildCount = count;
        copy.OnObjectDeleted(loadCase, 20);
        EXPECT_TRUE(copy.EqualsContent(protocol));
    }
}

// Groups and levels that no outline of the program holds make the file damaged: a group outside
// 0 to 4, a level outside 0 to 2, a first entry that is no chapter, a level more than one
// deeper than the entry before it, and a record chapter below level 0 (a record added would go
// under another chapter). An empty outline, and the outline as built, are read.
TEST_F(OutlineTest, GroupsAndLevelsTheProgramNeverWritesFailTheFile)
{
    const int chapter = protocol.FindChapterEntry(2219);
    struct StcCase
    {
        const char* what;
        int at;
        std::int32_t CPrintDocPoint::*field;
        std::int32_t value;
    };
    const StcCase cases[] = {
        {"group -1", 8, &CPrintDocPoint::Group, -1},
        {"group 5", 8, &CPrintDocPoint::Group, 5},
        {"group 2147483647", 8, &CPrintDocPoint::Group, INT_MAX},
        {"group -2147483648", 9, &CPrintDocPoint::Group, INT_MIN},
        {"level -1", 1, &CPrintDocPoint::Level, -1},
        {"level 3", 9, &CPrintDocPoint::Level, 3},
        {"level 2147483647", 9, &CPrintDocPoint::Level, INT_MAX},
        {"level -2147483648", 4, &CPrintDocPoint::Level, INT_MIN},
        {"a first entry at level 1", 0, &CPrintDocPoint::Level, 1},
        {"a sub-entry right under a chapter", 7, &CPrintDocPoint::Level, 2},
        {"the chapter of load cases at level 1", chapter, &CPrintDocPoint::Level, 1},
    };
    for (const StcCase& c : cases) {
        SCOPED_TRACE(c.what);
        CDBAusgabe damaged(protocol);
        damaged.Outline[static_cast<std::size_t>(c.at)].*c.field = c.value;
        EXPECT_FALSE(CDBAusgabe::IsWrittenStructure(damaged.Outline));
        CDBAusgabe read;
        EXPECT_FALSE(ReadBack(damaged, read));
        EXPECT_TRUE(read.Outline.empty());
    }
    CDBAusgabe read;
    EXPECT_TRUE(ReadBack(CDBAusgabe(), read));
    ExpectCountsOfTheLevels(protocol);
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
