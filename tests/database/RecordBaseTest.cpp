/*
 * Exercises the parts of a record that need no filled store: the class mask and its file form,
 * copying and comparing, the folder kinds, the factory, and the loading of project data. The load
 * tests save a record to memory, step over the 8 mask bytes and hand the rest to Load, which
 * expects the mask to be read already. Format versions 1 and 2 differ by one trailing flag, so
 * version 1 input is the same bytes with that flag left unread or cut off. Refused input is
 * checked twice, by the result of Load and by the field keeping its default.
 */
#include "CClassID.h"
#include "CDBAusgabe.h"
#include "CDBExpDir.h"
#include "CDBProjekt.h"
#include "RecordFactory.h"

#include "analysis/ProjectContext.h"

#include "geometry/BinaryFile.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

// Goes through the real writer, so the tests compare what ends up in a file and not the mask's
// layout in memory.
std::vector<std::uint8_t> Bytes(const CClassID& id)
{
    CBinaryWriter writer;
    id.Save(writer);
    return writer.Bytes();
}

TEST(ClassID, FileFormIsBitThenEmptyHighWord)
{
    // The mask is two little-endian 32-bit words, low word first. Bit 40 is bit 8 of the high word
    // (40 - 32), so its 0x01 lands at offset 5, just as bit 8 of the low word lands at offset 1.
    EXPECT_EQ(Bytes(CID_DBImage), (std::vector<std::uint8_t>{0x00, 0x01, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(CID_DBDummy), (std::vector<std::uint8_t>{0x01, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(CClassID(40)), (std::vector<std::uint8_t>{0, 0, 0, 0, 0x00, 0x01, 0, 0}));

    const std::vector<std::uint8_t> bytes = Bytes(CID_DBAusgabe);
    CBinaryReader reader(bytes);
    CClassID read;
    ASSERT_TRUE(read.Load(reader, 2));
    EXPECT_EQ(read, CID_DBAusgabe);
}

TEST(ClassID, IntersectsWhenABitIsShared)
{
    const CClassID both = CID_DBEinzelquerschnitt | CID_DBQuerbuendel;
    struct Case { CClassID a, b; bool shared; };
    // Two empty masks are equal but share no bit, so they do not intersect. Bits 33 and 1 have the
    // same place within their words; the last case fails if the words are mixed up.
    const Case cases[] = {
        {CID_None, CID_None, false},
        {CID_None, both, false},
        {both, CID_DBEinzelquerschnitt, true},
        {both, CID_DBQuerbuendel, true},
        {both, CID_DBLastfall, false},
        {CClassID(33), CClassID(33), true},
        {CClassID(33), CClassID(1), false},
    };
    // Both directions are checked because the result must not depend on which mask is asked.
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.Intersects(c.b), c.shared);
        EXPECT_EQ(c.b.Intersects(c.a), c.shared);
    }
}

TEST(ExpDir, FolderKindNamesItsRecordClass)
{
    struct Case { int kind; CClassID child; };
    // Kinds 1 to 5 have a record class; 0 and 6 lie just outside that range and must give the
    // empty mask instead of a neighbour's class.
    const Case cases[] = {{0, CID_None}, {1, CID_DBEinzelquerschnitt}, {2, CID_DBQuerbuendel},
                          {3, CID_DBLastfall}, {4, CID_DBLastkombi}, {5, CID_DBAusgabe}, {6, CID_None}};
    for (const auto& c : cases) {
        CDBExpDir folder;
        folder.SetKind(c.kind);
        EXPECT_EQ(folder.GetChildClassId(), c.child) << "kind " << c.kind;
    }
}

TEST(ExpDir, NamesDifferingInLetterCaseAreNotEqual)
{
    CDBExpDir a, b;
    a.SetName("Querschnitte");
    b.SetName("querschnitte");
    EXPECT_TRUE(a.DiffersContent(b));
    b.SetName("Querschnitte");
    EXPECT_TRUE(a.EqualsContent(b));
    // The names are equal again here, so the kind alone makes the content differ.
    b.SetKind(2);
    EXPECT_TRUE(a.DiffersContent(b));
}

TEST(Record, CopyCarriesBookkeepingThatContentComparisonIgnores)
{
    CDBProjekt source;
    source.SetName("P");
    source.SetStamp(4);
    // Just the address matters: the handle is stored and compared, and this test never reads
    // through it.
    int item = 0;
    source.SetTreeItem(&item);
    source.E = 2.1e8;

    CDBProjekt target;
    target.Copy(source);
    EXPECT_EQ(target.GetStamp(), 4);
    EXPECT_EQ(target.GetTreeItem(), &item);
    EXPECT_EQ(target.E, 2.1e8);
    EXPECT_TRUE(target.EqualsIdentity(source));

    // With stamp and tree item reset, the identity differs while the content stays equal. A caller
    // that wants to know whether the user's data changed therefore has to compare content.
    target.SetStamp(-1);
    target.SetTreeItem(nullptr);
    EXPECT_TRUE(target.DiffersIdentity(source));
    EXPECT_TRUE(target.EqualsContent(source));
}

TEST(Record, CopyFromAnotherClassChangesNothing)
{
    CDBProjekt project;
    CDBExpDir folder;
    folder.SetName("Lastfälle");
    folder.SetStamp(3);
    project.Copy(folder);
    // An empty name and stamp -1 are what a new record holds, so neither the folder's name nor its
    // stamp 3 got through, although both classes have these fields.
    EXPECT_EQ(project.GetClassID(), CID_DBProjekt);
    EXPECT_EQ(project.GetName(), "");
    EXPECT_EQ(project.GetStamp(), -1);
    EXPECT_FALSE(project.EqualsContent(folder));
}

TEST(Project, SavesItsDataWithEBeforeG)
{
    CDBProjekt project;
    CBinaryWriter writer;
    project.Save(writer);
    const auto& bytes = writer.Bytes();
    // Mask 8 bytes, two empty texts of 5 bytes each, then E, G, unit weight, division, flag.
    ASSERT_EQ(bytes.size(), 8u + 10u + 32u);
    // Skips 18 bytes: 8 of the mask and 2 x 5 of the empty texts. The remaining 32 are three
    // doubles (24) and two 32-bit integers (8).
    CBinaryReader reader(std::span<const std::uint8_t>(bytes).subspan(18));
    // The flag starts at -1, so the 0 expected below can only come from the file.
    double e = 0, g = 0, weight = 0;
    std::int32_t division = 0, flag = -1;
    reader.Read(e), reader.Read(g), reader.Read(weight), reader.Read(division), reader.Read(flag);
    EXPECT_EQ(e, 3e7);
    EXPECT_EQ(g, 9.874e6);
    EXPECT_EQ(weight, 25.0);
    EXPECT_EQ(division, 20);
    EXPECT_EQ(flag, 0);
}

TEST(Project, VersionOneFilesHaveNoShearFlag)
{
    CDBProjekt source;
    source.SetName("Haus");
    source.minDivision = 7;
    source.secondaryShear = 1;
    CBinaryWriter writer;
    source.Save(writer);
    std::vector<std::uint8_t> bytes = writer.Bytes();

    // Both rounds read the same bytes, written with the flag. Read as version 1, its 4 bytes must
    // stay unread; consuming them would shift the start of whatever record follows.
    for (std::uint32_t version : {1u, 2u}) {
        CBinaryReader reader(std::span<const std::uint8_t>(bytes).subspan(8));
        CDBProjekt read;
        // Set beforehand so that a version 1 load has to write 0 itself; a Load that merely
        // skipped the field would leave 1 here.
        read.secondaryShear = 1;
        ASSERT_TRUE(read.Load(reader, version));
        EXPECT_EQ(read.GetName(), "Haus");
        EXPECT_EQ(read.minDivision, 7);
        EXPECT_EQ(read.secondaryShear, version >= 2 ? 1 : 0);
        EXPECT_EQ(reader.BytesLeft(), version >= 2 ? 0u : 4u) << "the next record begins after the division";
    }
}

TEST(Project, ValuesCompareWithinTheTolerance)
{
    struct Case { double dG; bool equal; };
    // Near G = 9.874e6 neighbouring doubles are about 1.9e-9 apart, so both steps really change G
    // and the tolerance alone decides the result.
    for (const Case& c : {Case{5e-7, true}, Case{2e-6, false}}) {
        CDBProjekt a, b;
        b.G += c.dG;
        EXPECT_EQ(a.EqualsContent(b), c.equal) << c.dG;
    }
}

TEST(RecordFactory, MakesTheClassOfExactlyOneBit)
{
    struct Case { CClassID mask; bool made; };
    // The last mask joins two classes that can each be made alone; with two bits the choice would
    // be ambiguous, so nothing is made.
    const Case cases[] = {{CID_DBProjekt, true},  {CID_DBExpDir, true},   {CID_DBAusgabe, true},
                          {CID_DBQuerbuendel, true}, {CID_DBEinzelquerschnitt, true},
                          {CID_DBDummy, false},   {CID_None, false},
                          {CID_DBProjekt | CID_DBExpDir, false}};
    for (const auto& c : cases) {
        const auto record = CreateRecord(c.mask, nullptr);
        ASSERT_EQ(record != nullptr, c.made);
        if (record) {
            EXPECT_EQ(record->GetClassID(), c.mask);
        }
    }
}

// A project file may hold a record whose mask names a class the factory makes; placeholders and
// unknown bits are no such class.
TEST(RecordFactory, KnowsTheClassesItMakes)
{
    struct Case { CClassID mask; bool known; };
    // In the last case one known bit is enough, even beside a placeholder. That is looser than
    // CreateRecord, which makes nothing for two joined classes.
    const Case cases[] = {{CID_DBExpDir, true},      {CID_DBProjekt, true},   {CID_DBEinzelquerschnitt, true},
                          {CID_DBQuerbuendel, true}, {CID_DBLastfall, true},  {CID_DBLastkombi, true},
                          {CID_DBAusgabe, true},     {CID_DBImage, true},     {CID_DBDummy, false},
                          {CID_None, false},         {CClassID(9), false},    {CClassID(63), false},
                          {CID_DBDummy | CID_DBLastfall, true}};
    for (std::size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(IsRecordClass(cases[k].mask), cases[k].known) << "case " << k;
}

} // namespace

namespace {

// Counts beyond what any calculation may be asked to handle mark the file as damaged.
TEST(Project, MinimumDivisionAboveTheBoundIsRefusedOnLoad)
{
    // The bound itself still loads; one more is refused. Save writes either value unchecked, which
    // is how the test gets its damaged bytes.
    for (const int division : {MaxMinimumDivision, MaxMinimumDivision + 1}) {
        CDBProjekt source;
        source.minDivision = division;
        CBinaryWriter writer;
        source.Save(writer);
        CBinaryReader reader(std::span<const std::uint8_t>(writer.Bytes()).subspan(8));
        CDBProjekt read;
        EXPECT_EQ(read.Load(reader, 2), division <= MaxMinimumDivision);
        // After a refusal the record keeps the default of 20, not the value that was read.
        EXPECT_EQ(read.minDivision, division <= MaxMinimumDivision ? division : 20);
    }
}

// The project table takes E, G and the unit weight from 1.0 on: a file of any format version
// with a smaller one is damaged. A negative unit weight would lift the building.
TEST(Project, MaterialValuesTheProjectTableRefusesAreRefusedOnLoad)
{
    const struct
    {
        // A pointer to member lets one loop set and check E, G or the unit weight, while the other
        // two keep their valid defaults and cannot cause the refusal.
        double CDBProjekt::*field;
        double value;
        bool loads;
    } cases[] = {{&CDBProjekt::E, 1.0, true},          {&CDBProjekt::E, 0.999, false},
                 {&CDBProjekt::E, 0.0, false},         {&CDBProjekt::E, -1.0, false},
                 {&CDBProjekt::E, -3e7, false},        {&CDBProjekt::G, 0.0, false},
                 {&CDBProjekt::G, -1.0, false},        {&CDBProjekt::G, 1e300, true},
                 {&CDBProjekt::unitWeight, 0.0, false}, {&CDBProjekt::unitWeight, -1.0, false},
                 {&CDBProjekt::unitWeight, -25.0, false}, {&CDBProjekt::unitWeight, 1.0, true}};
    for (const std::uint32_t version : {1u, 2u}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "version " << version << ", value " << c.value);
            CDBProjekt source;
            source.*c.field = c.value;
            CBinaryWriter writer;
            source.Save(writer);
            std::vector<std::uint8_t> bytes = writer.Bytes();
            // Without the cut, a version 1 input would carry 4 bytes that such a file does not
            // have.
            if (version < 2)
                bytes.resize(bytes.size() - 4); // no secondary-shear flag
            CBinaryReader reader(std::span<const std::uint8_t>(bytes).subspan(8));
            CDBProjekt read;
            EXPECT_EQ(read.Load(reader, version), c.loads);
            // The refusal also puts the reader into its failed state, so code that looks at the
            // reader alone notices the damage too.
            EXPECT_EQ(reader.Failed(), !c.loads);
            EXPECT_EQ(read.*c.field, c.loads ? c.value : CDBProjekt().*c.field);
        }
    }
}

} // namespace
