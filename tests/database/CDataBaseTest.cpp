/*
 * Checks how the store keeps a project's records in numbered slots: slot 0 holds the project,
 * slots 1 to 5 the folders, and appended records follow from 6. A write goes through SetObject,
 * where -1 appends, an index replaces and a null record deletes, leaving an empty slot so that
 * later indices stay put. Tests read results back from the stored records, since the store works
 * on its own copies. Fake records, a recording explorer and a counting composer log what the store
 * calls on them. The later tests bracket writes with BeginChange and EndChange and follow a change
 * from sections through bundles and load cases to combinations.
 */
#include "CDBAusgabe.h"
#include "CDBEinzelquerschnitt.h"
#include "CDBExpDir.h"
#include "CDBProjekt.h"
#include "CDBQuerbuendel.h"
#include "CDataBase.h"
#include "StoreFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Appends a record named name and returns its index.
int Append(CDataBase& store, CDBObject& record, const std::string& name)
{
    // The name is set on the caller's record before the write, because the store takes over the
    // content as it stands at that moment.
    record.SetName(name);
    EXPECT_TRUE(store.SetObject(-1, &record));
    // An append takes the last slot, even when earlier slots have been emptied, so the count less
    // one is the new index.
    return store.GetSlotCount() - 1;
}

// The local record dies on return; tests reach the stored one through the returned index.
int AppendSingle(CDataBase& store, const std::string& name)
{
    CDBEinzelquerschnitt single;
    return Append(store, single, name);
}

// Index must name a filled slot: a deleted one gives a null pointer, which must not be
// dereferenced. A record of another class makes the reference cast throw std::bad_cast, which
// fails the test.
template <class TRecord>
TRecord& At(CDataBase& store, int index)
{
    return dynamic_cast<TRecord&>(*store.GetObjectAt(index));
}

TEST(Store, NewHoldsTheProjectAndTheFiveFolders)
{
    CDataBase store;
    ASSERT_EQ(store.GetSlotCount(), 6);
    EXPECT_EQ(store.GetCurrentIndex(), 1);
    EXPECT_EQ(store.GetObjectAt(0)->GetClassID(), CID_DBProjekt);
    EXPECT_EQ(store.GetObjectAt(0)->GetName(), "Projekt");
    const char* names[] = {"Querschnitte", "Querschnittsbündel", "Lastfälle", "Lastfallkombinationen",
                           "Ausgabeprotokolle"};
    // Folder k sits in slot k and has kind k, so the loop variable serves as index and kind, while
    // the names array counts from 0.
    for (int k = 1; k <= 5; ++k) {
        const auto& folder = At<CDBExpDir>(store, k);
        EXPECT_EQ(folder.GetKind(), k);
        EXPECT_EQ(folder.GetName(), names[k - 1]);
        EXPECT_EQ(folder.GetOwner(), &store);
    }

    // A seventh slot is filled first, so that going back to 6 shows that New drops the old
    // content.
    AppendSingle(store, "TQ 1");
    store.New();
    EXPECT_EQ(store.GetSlotCount(), 6);
    EXPECT_EQ(store.GetCurrentIndex(), 1);
}

// With TQ 1 and TQ 3 present the gap at 2 is free. Neither "tq 2" nor the protocol named "TQ 2"
// fills it: names are compared with their case, and only within the class asked for. A mask of two
// classes, bundle and single section, takes the prefix of the single section.
TEST(Store, DefaultNameIsTheSmallestFreeNumberOfTheClass)
{
    CDataBase store;
    AppendSingle(store, "TQ 1");
    AppendSingle(store, "TQ 3");
    AppendSingle(store, "tq 2");
    CDBAusgabe protocol;
    Append(store, protocol, "TQ 2");

    struct Case { CClassID mask; const char* expected; };
    const Case cases[] = {
        {CID_DBEinzelquerschnitt, "TQ 2"}, {CID_DBQuerbuendel, "QB 1"}, {CID_DBLastfall, "LF 1"},
        {CID_DBLastkombi, "LK 1"},         {CID_DBAusgabe, "AP 1"},
        {CID_DBQuerbuendel | CID_DBEinzelquerschnitt, "TQ 2"},
    };
    for (const auto& c : cases) {
        std::string name;
        EXPECT_TRUE(store.MakeDefaultName(name, c.mask));
        EXPECT_EQ(name, c.expected);
    }

    // A class without a prefix keeps the given text: it is free or it is not.
    std::string name = "Projekt";
    EXPECT_FALSE(store.MakeDefaultName(name, CID_DBProjekt));
    name = "Haus";
    EXPECT_TRUE(store.MakeDefaultName(name, CID_DBProjekt));
    EXPECT_EQ(name, "Haus");
}

// Records land in slots 6 to 9. An index is the slot and stays fixed, whereas an ordinal counts
// from 0 among the living records of a class: TQ 3 in slot 9 has ordinal 2, and 1 once TQ 1 is
// gone.
TEST(Store, OrdinalsAndQueriesSkipPlaceholders)
{
    CDataBase store;
    const int first = AppendSingle(store, "TQ 1");
    CDBQuerbuendel bundle;
    const int b = Append(store, bundle, "QB 1");
    AppendSingle(store, "TQ 2");
    const int third = AppendSingle(store, "TQ 3");

    EXPECT_EQ(store.GetOrdinal(third, CID_DBEinzelquerschnitt), 2);
    std::vector<int> indices;
    EXPECT_EQ(store.CollectIndices(indices, CID_DBEinzelquerschnitt | CID_DBQuerbuendel), 4);
    EXPECT_EQ(indices, (std::vector<int>{6, 7, 8, 9}));

    // Writing null deletes the record but not its slot: lookups by index, class and name pass over
    // it, while the count stays at 6 + 4 = 10.
    store.SetObject(first, nullptr);
    EXPECT_EQ(store.GetObjectAt(first), nullptr);
    EXPECT_FALSE(store.IsValidIndex(first));
    EXPECT_EQ(store.GetOrdinal(third, CID_DBEinzelquerschnitt), 1);
    EXPECT_EQ(store.CollectIndices(indices, CID_DBEinzelquerschnitt), 2);
    EXPECT_EQ(store.FindByName("TQ 1", CID_DBEinzelquerschnitt), nullptr);
    // The bundle exists, but the search is limited to the classes in the mask.
    EXPECT_EQ(store.FindByName("QB 1", CID_DBEinzelquerschnitt), nullptr);
    EXPECT_EQ(store.FindByName("QB 1", CID_DBQuerbuendel), store.GetObjectAt(b));
    EXPECT_EQ(store.GetSlotCount(), 10) << "the slot stays until the next save";

    // A deleted slot, an index past the end and -1 all end as no selection, instead of keeping the
    // previous one.
    for (const int index : {first, 1000, -1}) {
        store.SetCurrentIndex(index);
        EXPECT_EQ(store.GetCurrentIndex(), -1) << index;
    }
    store.SetCurrentIndex(b);
    EXPECT_EQ(store.GetCurrentIndex(), b);
    // A mask with both load classes gives the load case folder 3, not folder 4 of the
    // combinations. A class without a folder gives 0.
    EXPECT_EQ(CDataBase::GetFolderOf(CID_DBLastkombi | CID_DBLastfall), 3);
    EXPECT_EQ(CDataBase::GetFolderOf(CID_DBImage), 0);
}

TEST(Store, PicturesAreValidButNotInTheTree)
{
    CDataBase store;
    CFakeRecord picture(CID_DBImage, "Logo");
    const int p = Append(store, picture, "Logo");
    EXPECT_TRUE(store.IsValidIndex(p));
    EXPECT_FALSE(store.IsTreeObject(p));
    // The new store had slot 1 selected, so the append clears the selection and does not just
    // leave it alone.
    EXPECT_EQ(store.GetCurrentIndex(), -1) << "appending a picture selects nothing";
}

// An emptied slot is never filled again through SetObject, and a slot keeps the class it was
// created with. This matters because an index held elsewhere must not come to mean another record.
TEST(Store, WritesIntoPlaceholdersOrAcrossClassesAreRefused)
{
    CDataBase store;
    const int s = AppendSingle(store, "TQ 1");
    const int gone = AppendSingle(store, "TQ 2");
    store.SetObject(gone, nullptr);

    CDBEinzelquerschnitt single;
    CDBQuerbuendel bundle;
    EXPECT_FALSE(store.SetObject(gone, &single));
    EXPECT_FALSE(store.SetObject(gone, nullptr));
    EXPECT_FALSE(store.SetObject(s, &bundle));
    EXPECT_EQ(store.GetObjectAt(s)->GetName(), "TQ 1");
    EXPECT_FALSE(store.SetObject(-1, nullptr));

    const CDBDummy placeholder(&store);
    EXPECT_FALSE(store.SetObject(-1, &placeholder)) << "a placeholder cannot be appended";
    // 6 fixed slots plus the two sections: none of the refused writes added a slot or took one
    // away.
    EXPECT_EQ(store.GetSlotCount(), 8);
}

// Replacing copies content into the existing object. The pointer, owner and tree item taken before
// the write must therefore still hold after it, even though the edited record has neither owner
// nor item.
TEST(Store, ReplacingKeepsTheStoredRecordAndItsBookkeeping)
{
    CDataBase store;
    CRecordingExplorer explorer;
    store.AttachExplorer(&explorer);
    const int s = AppendSingle(store, "TQ 1");
    CDBObject* stored = store.GetObjectAt(s);
    const TreeItemHandle item = stored->GetTreeItem();
    ASSERT_NE(item, nullptr);

    // A record made apart from the store, without owner or tree item.
    CDBEinzelquerschnitt edited;
    edited.SetName("Kern");
    edited.section.points.emplace_back(1, 0.0, 0.0);
    ASSERT_TRUE(store.SetObject(s, &edited));
    EXPECT_EQ(store.GetObjectAt(s), stored);
    EXPECT_EQ(stored->GetOwner(), &store);
    EXPECT_EQ(stored->GetTreeItem(), item);
    EXPECT_EQ(explorer.At(item).text, "Kern");
    const auto& section = At<CDBEinzelquerschnitt>(store, s).section;
    EXPECT_EQ(section.points.size(), 1u);
    // A plain member copy would leave the section pointing at the local record, which dies at the
    // end of the test.
    EXPECT_EQ(section.owner, stored) << "the section names its own record, not the edited copy";
}

TEST(Store, ExplorerTreeFollowsTheRecords)
{
    CDataBase store;
    const int early = AppendSingle(store, "TQ 1");
    EXPECT_EQ(store.GetObjectAt(early)->GetTreeItem(), nullptr) << "no explorer, no item";

    CRecordingExplorer explorer;
    // Clearing the selection first makes attaching select nothing; with a current record its item
    // would be selected, as the second attach below shows.
    store.SetCurrentIndex(-1);
    store.AttachExplorer(&explorer);
    EXPECT_EQ(explorer.selected, nullptr);
    EXPECT_TRUE(explorer.redrawOn);
    auto alive = explorer.Alive();
    // The project, five folders and one section make 7 items, the parent before its children. Each
    // item's data is the slot index of its record, which is how an item leads back to the store.
    ASSERT_EQ(alive.size(), 7u);
    EXPECT_EQ(alive[0].parent, nullptr);
    EXPECT_EQ(alive[0].text, "Projekt");
    TreeItemHandle root = store.GetObjectAt(0)->GetTreeItem();
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(alive[static_cast<std::size_t>(k)].parent, root);
        EXPECT_EQ(alive[static_cast<std::size_t>(k)].image, k);
        EXPECT_EQ(alive[static_cast<std::size_t>(k)].data, k);
    }
    EXPECT_EQ(alive[6].parent, store.GetObjectAt(1)->GetTreeItem());
    EXPECT_EQ(alive[6].data, early);
    EXPECT_EQ(alive[6].image, 6);

    CDBAusgabe protocol;
    const int p = Append(store, protocol, "AP 1");
    EXPECT_EQ(explorer.selected, store.GetObjectAt(p)->GetTreeItem());
    EXPECT_EQ(explorer.At(explorer.selected).parent, store.GetObjectAt(5)->GetTreeItem());
    EXPECT_EQ(store.GetCurrentIndex(), p);

    store.SetObject(early, nullptr);
    // The protocol had raised the count to 8, and deleting the section takes its item out again.
    EXPECT_EQ(explorer.Alive().size(), 7u);

    // Attaching again rebuilds from scratch and selects the current record.
    store.AttachExplorer(&explorer);
    alive = explorer.Alive();
    ASSERT_EQ(alive.size(), 7u);
    EXPECT_EQ(alive[6].data, p);
    EXPECT_EQ(explorer.selected, store.GetObjectAt(p)->GetTreeItem());

    store.AttachExplorer(nullptr);
    // Without an explorer there is no item to rename, and the call reports that by returning
    // false.
    EXPECT_FALSE(store.UpdateTreeItemText(p));
}

// Records are appended in a mixed order so that array order alone cannot pass. Sections come
// first, then bundles, load cases and combinations, each class before the ones that build on it.
// The protocol and the picture are not calculated and leave no log line.
TEST(Store, CalculateAllGoesByClassThenArrayOrder)
{
    CDataBase store;
    std::vector<std::string> log;
    const struct { CClassID id; const char* name; } records[] = {
        {CID_DBLastkombi, "LK 1"}, {CID_DBLastfall, "LF 1"}, {CID_DBEinzelquerschnitt, "TQ 1"},
        {CID_DBAusgabe, "AP 1"},   {CID_DBQuerbuendel, "QB 1"}, {CID_DBLastfall, "LF 2"},
        {CID_DBEinzelquerschnitt, "TQ 2"}, {CID_DBImage, "Bild"},
    };
    for (const auto& r : records) {
        CFakeRecord fake(r.id, r.name, &log);
        store.SetObject(-1, &fake);
    }
    store.CalculateAll(true);
    EXPECT_EQ(log, (std::vector<std::string>{"TQ 1 force", "TQ 2 force", "QB 1 force", "LF 1 force",
                                             "LF 2 force", "LK 1 force"}));
    log.clear();
    store.CalculateAll(false);
    EXPECT_EQ(log.front(), "TQ 1");
}

TEST(Store, WritesMarkTheComposer)
{
    CDataBase store;
    CCountingComposer composer;
    store.SetComposer(&composer);
    const int s = AppendSingle(store, "TQ 1");
    EXPECT_GT(composer.marks, 0);
    // Replacing has to come before deleting: once the slot is empty, there is no record left to
    // copy and no write is accepted.
    for (const bool remove : {false, true}) {
        composer.marks = 0;
        CDBEinzelquerschnitt copy(At<CDBEinzelquerschnitt>(store, s));
        store.BeginChange();
        store.SetObject(s, remove ? nullptr : &copy);
        store.EndChange();
        EXPECT_GT(composer.marks, 0);
    }
}

// Every way the project changes outside a single write reaches the composer through the store,
// so that no caller has to mark it by hand.
TEST(Store, NewCalculationUndoAndRedoMarkTheComposer)
{
    struct StcCase
    {
        const char* name;
        bool undoneBefore; // the append is undone before the composer is installed
        void (*act)(CDataBase&);
    };
    const StcCase cases[] = {
        {"new", false, [](CDataBase& store) { store.New(); }},
        {"calculate all", false, [](CDataBase& store) { store.CalculateAll(false); }},
        {"undo", false, [](CDataBase& store) { EXPECT_TRUE(store.UndoRedo(EUndoRedo::Undo)); }},
        {"redo", true, [](CDataBase& store) { EXPECT_TRUE(store.UndoRedo(EUndoRedo::Redo)); }},
    };
    for (const StcCase& c : cases) {
        CDataBase store;
        store.ResetUndo(true);
        CDBEinzelquerschnitt single;
        store.CommitObject(-1, &single);
        if (c.undoneBefore)
            store.UndoRedo(EUndoRedo::Undo);
        CCountingComposer composer;
        store.SetComposer(&composer);
        // The composer was installed after the preparation, so its marks can come from this one
        // action alone.
        c.act(store);
        EXPECT_GT(composer.marks, 0) << c.name;
    }
}

// A project with two single cross-sections, two bundles using the first, three load cases and
// two combinations, one of which uses load case 3.
class PropagationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        first = AppendSingle(store, "TQ 1");
        second = AppendSingle(store, "TQ 2");
        for (const char* name : {"QB 1", "QB 2"}) {
            CDBQuerbuendel bundle;
            // A bundle entry names its section by ordinal, not by slot: 0 is TQ 1, which lies in
            // slot 6.
            bundle.entries.push_back({0, 0.0, 0.0, 0.0});
            bundles.push_back(Append(store, bundle, name));
        }
        CDBQuerbuendel unrelated;
        unrelated.entries.push_back({1, 0.0, 0.0, 0.0});
        other = Append(store, unrelated, "QB 3");
        for (const char* name : {"LF 1", "LF 2", "LF 3"}) {
            CFakeRecord loadCase(CID_DBLastfall, name);
            loadCases.push_back(Append(store, loadCase, name));
        }
        // Members are load case ordinals: the first combination uses LF 3, the second LF 1.
        for (int member : {2, 0}) {
            CFakeRecord combination(CID_DBLastkombi, "LK");
            combination.members = {member};
            combination.hasPrepareFlag = true;
            combinations.push_back(Append(store, combination, "LK"));
        }
        store.SetComposer(&composer);
    }

    CFakeRecord& Fake(int index) { return At<CFakeRecord>(store, index); }
    CDBQuerbuendel& Bundle(int index) { return At<CDBQuerbuendel>(store, index); }

    // Building the project leaves marks behind. They have to be cleared before a test counts,
    // above all the bundles' flags, because a bundle already waiting for its rebuild does not pass
    // a change on.
    void Reset()
    {
        for (int b : bundles)
            Bundle(b).needsPrepare = 0;
        Bundle(other).needsPrepare = 0;
        for (int i : loadCases)
            Fake(i).marks = 0;
        for (int i : combinations)
            Fake(i).marks = 0, Fake(i).needsPrepare = false;
        composer.marks = 0;
    }

    CDataBase store;
    CCountingComposer composer;
    int first = 0, second = 0, other = 0;
    std::vector<int> bundles, loadCases, combinations;
};

TEST_F(PropagationTest, DeletingAUsedSectionReachesBundlesLoadCasesAndCombinations)
{
    Reset();
    // The results are marked valid beforehand so that the deletion can be seen to clear the
    // bundle's.
    At<CDBEinzelquerschnitt>(store, first).section.valid = 1;
    Bundle(bundles[0]).section.valid = 1;
    store.BeginChange();
    store.SetObject(first, nullptr);
    store.EndChange();

    for (int b : bundles) {
        EXPECT_EQ(Bundle(b).needsPrepare, 1);
        EXPECT_EQ(Bundle(b).section.valid, 0u);
    }
    // Each of the three bundles reaches every load case; the combinations rebuild once.
    for (int i : loadCases)
        EXPECT_EQ(Fake(i).marks, 3);
    for (int i : combinations) {
        EXPECT_TRUE(Fake(i).needsPrepare);
        EXPECT_EQ(Fake(i).marks, 3);
    }
    EXPECT_GT(composer.marks, 0);
    // QB 3 names ordinal 1. With TQ 1 deleted, TQ 2 moves from ordinal 1 to 0, so the entry no
    // longer means the same section and the bundle must be rebuilt.
    EXPECT_EQ(Bundle(other).needsPrepare, 1) << "its member moved up into the deleted one's ordinal";
}

// A project change marks no bundle but reaches the load cases and both combinations. The second
// section is used by QB 3 alone, so each load case is marked once, against three times when TQ 1
// is deleted. LF 3 reaches just the combination that uses it, and a folder reaches none of them.
TEST_F(PropagationTest, ChangesReachOnlyTheirDependants)
{
    struct Case
    {
        const char* what;
        int index;
        int bundlesMarked;    // of the bundles using the first section
        int otherMarked;      // the bundle using the second
        int loadCaseMarks;    // of each load case
        int combinationsMarked;
    };
    Reset();
    const Case cases[] = {
        {"project", 0, 0, 0, 1, 2},
        {"unused member", second, 0, 1, 1, 2},
        {"load case 3", loadCases[2], 0, 0, 0, 1},
        {"folder", 3, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Reset();
        CDBObject& stored = *store.GetObjectAt(c.index);
        // An unchanged copy is written back: the write itself counts as the change, whether or not
        // the content differs. The copy stays owned here and is freed at the end of the pass.
        const std::unique_ptr<CDBObject> copy = stored.Clone();
        store.BeginChange();
        ASSERT_TRUE(store.SetObject(c.index, copy.get())) << c.what;
        store.EndChange();
        EXPECT_EQ(Bundle(bundles[0]).needsPrepare + Bundle(bundles[1]).needsPrepare, c.bundlesMarked) << c.what;
        EXPECT_EQ(Bundle(other).needsPrepare, c.otherMarked) << c.what;
        // Just the first load case is read, so the row for load case 3 shows that its change
        // leaves another load case alone.
        EXPECT_EQ(Fake(loadCases[0]).marks, c.loadCaseMarks) << c.what;
        EXPECT_EQ(Fake(combinations[0]).needsPrepare + Fake(combinations[1]).needsPrepare,
                  c.combinationsMarked) << c.what;
        EXPECT_EQ(composer.marks > 0, true) << c.what;
    }
}

TEST_F(PropagationTest, ABundleAlreadyWaitingForItsRebuildStopsTheChange)
{
    Reset();
    for (int b : bundles)
        Bundle(b).needsPrepare = 1;
    CDBEinzelquerschnitt copy(At<CDBEinzelquerschnitt>(store, first));
    store.SetObject(first, &copy);
    // Both users of TQ 1 were already waiting, so the change ends at them. QB 3 does not use TQ 1,
    // and a replacement shifts no ordinals, so nothing comes through it either.
    EXPECT_EQ(Fake(loadCases[0]).marks, 0);
}

TEST(Store, OutlinesFollowAddedAndDeletedRecords)
{
    CDataBase store;
    AppendSingle(store, "TQ 1");
    std::vector<int> protocols;
    for (const char* name : {"AP 1", "AP 2"}) {
        CDBAusgabe protocol;
        protocol.BuildDefaultOutline(store);
        protocols.push_back(Append(store, protocol, name));
    }
    // Fetches the stored protocol anew on each call, as the outline changes in the store's record
    // and not in the local one it was appended from.
    const auto outline = [&](int p) -> const CDBAusgabe& { return At<CDBAusgabe>(store, p); };
    ASSERT_EQ(outline(protocols[0]).Outline.size(), 19u);

    store.BeginChange();
    const int s = AppendSingle(store, "TQ 2");
    store.EndChange();
    for (int p : protocols) {
        // A section brings its own entry and three sub-entries: 19 + 4 = 23. Deleting one takes
        // the same four away again.
        EXPECT_EQ(outline(p).Outline.size(), 23u);
        const int e = outline(p).FindObjectEntry(s);
        EXPECT_EQ(e, 12) << "behind the first section's entry and its three sub-entries";
        EXPECT_EQ(outline(p).Outline[static_cast<std::size_t>(e)].Group, 1);
    }

    store.BeginChange();
    store.SetObject(6, nullptr);
    store.EndChange();
    for (int p : protocols) {
        EXPECT_EQ(outline(p).Outline.size(), 19u);
        EXPECT_EQ(outline(p).FindObjectEntry(6), -1);
        // The entry of TQ 2 moves up by the four removed ones, from 12 to 8, while its slot index
        // s stays the same.
        EXPECT_EQ(outline(p).FindObjectEntry(s), 8);
        EXPECT_EQ(outline(p).Outline[6].ChildCount, 2);
    }
}

TEST(Store, ProjectContextReadsTheProjectAndTheBundles)
{
    CDataBase store;
    // Starting from the stored project keeps the fields that are not set here.
    CDBProjekt project(At<CDBProjekt>(store, 0));
    project.G = 1.0e7;
    project.E = 2.5e7;
    project.unitWeight = 24.0;
    project.minDivision = 12;
    store.SetObject(0, &project);
    // Exact comparison is right for these doubles, as the values are handed through without any
    // arithmetic.
    EXPECT_EQ(store.GetShearModulus(), 1.0e7);
    EXPECT_EQ(store.GetElasticModulus(), 2.5e7);
    EXPECT_EQ(store.GetUnitWeight(), 24.0);
    EXPECT_EQ(store.GetMinimumDivision(), 12);

    CDBQuerbuendel bundle;
    bundle.storeyHeight = 3.0;
    bundle.storeyCount = 4;
    const int gone = Append(store, bundle, "QB 1");
    const int b = Append(store, bundle, "QB 2");
    AppendSingle(store, "TQ 1");
    store.SetObject(gone, nullptr);
    const std::vector<StcBundleData> bundles = store.CollectBundles();
    ASSERT_EQ(bundles.size(), 1u);
    EXPECT_EQ(bundles[0].index, b);
    EXPECT_EQ(bundles[0].storeyHeight, 3.0);
    EXPECT_EQ(bundles[0].storeyCount, 4);
    // The bundle data points at the section inside the stored record, not at a copy, so it must
    // not be used after that record is gone.
    EXPECT_EQ(bundles[0].section, &At<CDBQuerbuendel>(store, b).section);
    StcBundleData data;
    EXPECT_FALSE(store.GetBundleAt(gone, data));
    EXPECT_EQ(store.GetObjectAt(b)->GetProject(), &store);
}

} // namespace
