/*
 * Checks that undo and redo take a record store back and forth by whole change brackets, and that
 * restored records mark dependent results as outdated. Most tests fill a store, call
 * ResetUndo(true) to make that the baseline, write between BeginChange and EndChange, and then
 * compare a short text of the slots with the expected one. A chain of sections, bundles, load
 * cases and combinations serves the tests on outdated results. The last test drives the history
 * class directly over a plain array, with the test doing the announcing and writing itself.
 */
#include "CDBAusgabe.h"
#include "CDBEinzelquerschnitt.h"
#include "CDBLastfall.h"
#include "CDBLastkombi.h"
#include "CDBProjekt.h"
#include "CDBQuerbuendel.h"
#include "CDataBase.h"
#include "StoreFakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The user records' names from slot 6 on ("-" for a placeholder) and the current index.
std::string Snapshot(const CDataBase& store)
{
    // For example "-,B@7" means that slot 6 is a placeholder, slot 7 holds B and the current index
    // is 7. GetObjectAt gives null for a placeholder, hence the check before the name is read.
    std::string text;
    for (int i = 6; i < store.GetSlotCount(); ++i) {
        const CDBObject* record = store.GetObjectAt(i);
        text += (i > 6 ? "," : "") + (record ? record->GetName() : std::string("-"));
    }
    return text + "@" + std::to_string(store.GetCurrentIndex());
}

// Works on a clone and writes it back through SetObject, so the store sees a regular write.
// Changing the stored record in place would bypass the recording that these tests are about.
void Rename(CDataBase& store, int index, const std::string& name)
{
    auto copy = store.GetObjectAt(index)->Clone();
    copy->SetName(name);
    EXPECT_TRUE(store.SetObject(index, copy.get()));
}

// Index -1 asks for a new slot at the end. The record is a local variable, so the tests rely on
// the store not keeping this pointer after the call.
void Append(CDataBase& store, const std::string& name)
{
    CDBEinzelquerschnitt single;
    single.SetName(name);
    EXPECT_TRUE(store.SetObject(-1, &single));
}

// A store with the given user records, created before undo was switched on.
void Fill(CDataBase& store, const std::vector<std::string>& names)
{
    for (const auto& name : names)
        Append(store, name);
    // The reset comes after the appends, so the filled records are the baseline: no step to undo
    // and a change count of zero.
    store.ResetUndo(true);
}

// Runs each case on a fresh store through undo, redo and undo again, comparing slots, step counts
// and change state on the way.
TEST(Undo, OneBracketIsOneStep)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> base;
        std::function<void(CDataBase&)> action;
        const char* before; // also the state after undo
        const char* after;  // also the state after redo
    };
    // The last case, traced: slot 7 becomes X, C is appended as slot 8, slot 6 becomes a
    // placeholder and slot 8 is renamed to D, giving "-,X,D@8". In the case before it, slot 8 is
    // current when it is deleted, so the index falls back to 7, the one record left.
    const Case cases[] = {
        {"two writes to one record save one copy", {"A"},
         [](CDataBase& s) { Rename(s, 6, "B"); Rename(s, 6, "C"); }, "A@6", "C@6"},
        {"a delete leaves a placeholder", {"A", "B"},
         [](CDataBase& s) { s.SetObject(6, nullptr); }, "A,B@7", "-,B@7"},
        {"an append moves the current record", {"A"},
         [](CDataBase& s) { Append(s, "B"); }, "A@6", "A,B@7"},
        {"appends only truncate", {"A"},
         [](CDataBase& s) { Append(s, "B"); Append(s, "C"); }, "A@6", "A,B,C@8"},
        {"several deletes in one step", {"A", "B", "C"},
         [](CDataBase& s) { s.SetObject(6, nullptr); s.SetObject(8, nullptr); }, "A,B,C@8", "-,B,-@7"},
        {"rename, append and delete together", {"A", "B"},
         [](CDataBase& s) { Rename(s, 7, "X"); Append(s, "C"); s.SetObject(6, nullptr); Rename(s, 8, "D"); },
         "A,B@7", "-,X,D@8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDataBase store;
        Fill(store, c.base);
        // Stops the test if the starting state is wrong, since the comparison after undo would
        // then prove nothing.
        ASSERT_EQ(Snapshot(store), c.before);

        store.BeginChange();
        c.action(store);
        store.EndChange();
        EXPECT_EQ(Snapshot(store), c.after);
        // The count is one however many writes the bracket held.
        EXPECT_EQ(store.CanUndoRedo(EUndoRedo::Undo), 1);
        EXPECT_TRUE(store.HasChanges());

        ASSERT_TRUE(store.UndoRedo(EUndoRedo::Undo));
        EXPECT_EQ(Snapshot(store), c.before);
        // Undo takes the change count back as well, so the store counts as unchanged again at its
        // baseline.
        EXPECT_FALSE(store.HasChanges());
        EXPECT_EQ(store.CanUndoRedo(EUndoRedo::Undo), 0);
        EXPECT_EQ(store.CanUndoRedo(EUndoRedo::Redo), 1);

        ASSERT_TRUE(store.UndoRedo(EUndoRedo::Redo));
        EXPECT_EQ(Snapshot(store), c.after);
        EXPECT_EQ(store.GetChangeCount(), 1);
        // And once more back: the step survives a round through both stacks.
        ASSERT_TRUE(store.UndoRedo(EUndoRedo::Undo));
        EXPECT_EQ(Snapshot(store), c.before);
        // Starts at slot 0 to include the slots that Snapshot leaves out. A record that has been
        // through the stacks must come back with stamp -1 and with this store as its owner.
        for (int i = 0; i < store.GetSlotCount(); ++i) {
            if (const CDBObject* record = store.GetObjectAt(i)) {
                EXPECT_EQ(record->GetStamp(), -1) << i;
                EXPECT_EQ(record->GetOwner(), &store) << i;
            }
        }
    }
}

// CommitObject is a change bracket of its own around one write: a replacement, a delete or an
// append is one undo step and one change; a refused write is neither.
TEST(Undo, CommitObjectIsOneStepAndOneChange)
{
    const struct
    {
        const char* what;
        std::function<bool(CDataBase&)> commit;
        bool written;
        const char* after;
    } cases[] = {
        {"a replacement",
         [](CDataBase& s) {
             auto copy = s.GetObjectAt(6)->Clone();
             copy->SetName("X");
             return s.CommitObject(6, copy.get());
         },
         true, "X,B@7"},
        {"a delete", [](CDataBase& s) { return s.CommitObject(6, nullptr); }, true, "-,B@7"},
        {"an append",
         [](CDataBase& s) {
             CDBEinzelquerschnitt single;
             single.SetName("C");
             return s.CommitObject(-1, &single);
         },
         true, "A,B,C@8"},
        {"a record of another class",
         [](CDataBase& s) {
             // Slot 6 holds a CDBEinzelquerschnitt, so writing a CDBLastfall there is refused, and
             // the refusal must leave no empty step behind.
             CDBLastfall loadCase;
             return s.CommitObject(6, &loadCase);
         },
         false, "A,B@7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDataBase store;
        Fill(store, {"A", "B"});
        EXPECT_EQ(c.commit(store), c.written);
        EXPECT_EQ(Snapshot(store), c.after);
        const int steps = c.written ? 1 : 0;
        EXPECT_EQ(store.CanUndoRedo(EUndoRedo::Undo), steps);
        EXPECT_EQ(store.GetChangeCount(), steps);
        // After a refused write there is no step to take back, so the undo is only tried for the
        // others.
        if (c.written) {
            ASSERT_TRUE(store.UndoRedo(EUndoRedo::Undo));
            EXPECT_EQ(Snapshot(store), "A,B@7");
        }
    }
}

// Thirteen brackets that each change two of three records: the three oldest steps are dropped,
// and each of the ten undos gives exactly the state before its step.
TEST(Undo, TenStepsKeepTheirCopiesWhenTheOldestIsDropped)
{
    CDataBase store;
    Fill(store, {"a", "b", "c"});
    // history[k] is the state before bracket k and history[k + 1] the state after it, which makes
    // 14 entries for 13 brackets.
    std::vector<std::string> history{Snapshot(store)};
    for (int k = 0; k < 13; ++k) {
        store.BeginChange();
        // Bracket 4, for example, writes "s4" to slot 7 and "t4" to slot 8. Each record is written
        // in two of any three successive brackets, so neighbouring steps hold copies of the same
        // record, and dropping an old step must not disturb the later ones.
        Rename(store, 6 + k % 3, "s" + std::to_string(k));
        Rename(store, 6 + (k + 1) % 3, "t" + std::to_string(k));
        // One step also adds a slot, so undoing it has to shorten the array between steps that
        // only replace records.
        if (k == 11)
            Append(store, "n");
        store.EndChange();
        history.push_back(Snapshot(store));
    }
    // The limit applies to the steps kept, not to the changes counted: brackets 3 to 12 can be
    // undone, yet all 13 count.
    EXPECT_EQ(store.CanUndoRedo(EUndoRedo::Undo), 10);
    EXPECT_EQ(store.GetChangeCount(), 13);

    // Undoing bracket k must give history[k], so the ten undos end at history[3].
    for (int k = 12; k >= 3; --k) {
        ASSERT_TRUE(store.UndoRedo(EUndoRedo::Undo)) << k;
        EXPECT_EQ(Snapshot(store), history[static_cast<std::size_t>(k)]) << k;
    }
    // The eleventh undo is refused. 13 changes less 10 undone leaves 3, so the store still counts
    // as changed although nothing more can be undone.
    EXPECT_FALSE(store.UndoRedo(EUndoRedo::Undo));
    EXPECT_EQ(store.GetChangeCount(), 3);
    EXPECT_TRUE(store.HasChanges());

    // The first redo repeats bracket 3 and so gives history[4]; the last gives history[13].
    for (int k = 4; k <= 13; ++k) {
        ASSERT_TRUE(store.UndoRedo(EUndoRedo::Redo)) << k;
        EXPECT_EQ(Snapshot(store), history[static_cast<std::size_t>(k)]) << k;
    }
    EXPECT_FALSE(store.UndoRedo(EUndoRedo::Redo));
}

// Goes just one step over the limit, where the change count and the number of steps first differ.
TEST(Undo, ElevenChangesLeaveTen)
{
    CDataBase store;
    Fill(store, {"x"});
    for (int k = 1; k <= 11; ++k) {
        store.BeginChange();
        Rename(store, 6, "N" + std::to_string(k));
        store.EndChange();
    }
    EXPECT_EQ(store.CanUndoRedo(EUndoRedo::Undo), 10);
    EXPECT_EQ(store.GetChangeCount(), 11);
    // The undo happens in the condition, and the loop ends at the first refusal.
    while (store.UndoRedo(EUndoRedo::Undo)) {
    }
    // The first change can no longer be taken back.
    EXPECT_EQ(Snapshot(store), "N1@6");
    EXPECT_EQ(store.GetChangeCount(), 1);
    EXPECT_EQ(store.CanUndoRedo(EUndoRedo::Redo), 10);
}

// Uses slot 0, which Snapshot does not show, so its name is read directly.
TEST(Undo, WritesAfterUndoAndRefusals)
{
    CDataBase store;
    Fill(store, {"x"});

    // Brackets without a write change nothing; undo is refused inside a bracket.
    store.BeginChange();
    EXPECT_FALSE(store.UndoRedo(EUndoRedo::Undo));
    store.EndChange();
    EXPECT_EQ(store.CanUndoRedo(EUndoRedo::Undo), 0);
    EXPECT_FALSE(store.HasChanges());

    // Two separate brackets on the same record make two steps, so the first undo stops at P1
    // instead of the initial name.
    store.BeginChange();
    Rename(store, 0, "P1");
    store.EndChange();
    store.BeginChange();
    Rename(store, 0, "P2");
    store.EndChange();
    ASSERT_TRUE(store.UndoRedo(EUndoRedo::Undo));
    EXPECT_EQ(store.GetObjectAt(0)->GetName(), "P1");

    // A change to the record that undo put back is recorded, and it ends the redo stack.
    store.BeginChange();
    Rename(store, 0, "P3");
    store.EndChange();
    EXPECT_EQ(store.CanUndoRedo(EUndoRedo::Redo), 0);
    EXPECT_FALSE(store.UndoRedo(EUndoRedo::Redo));
    // P3 was written on top of P1, so undo leads to P1 and then to the initial name; the undone P2
    // is no longer part of the history.
    ASSERT_TRUE(store.UndoRedo(EUndoRedo::Undo));
    EXPECT_EQ(store.GetObjectAt(0)->GetName(), "P1");
    ASSERT_TRUE(store.UndoRedo(EUndoRedo::Undo));
    EXPECT_EQ(store.GetObjectAt(0)->GetName(), "Projekt");

    // Switched off: brackets are ignored and nothing counts.
    store.ResetUndo(false);
    store.BeginChange();
    // The write itself still takes effect with undo switched off; it just leaves no step and no
    // change count.
    Rename(store, 6, "y");
    store.EndChange();
    EXPECT_EQ(store.CanUndoRedo(EUndoRedo::Undo), 0);
    EXPECT_FALSE(store.HasChanges());
    EXPECT_FALSE(store.UndoRedo(EUndoRedo::Undo));
    EXPECT_EQ(store.GetObjectAt(6)->GetName(), "y");
}

// Deleting a record also alters the outlines of the protocols that list it. Those side effects
// must belong to the same step, or one undo would bring back the record but not its entries.
TEST(Undo, ProtocolOutlinesChangeInTheSameStep)
{
    CDataBase store;
    Fill(store, {"A"});
    for (int k = 0; k < 2; ++k) {
        CDBAusgabe protocol;
        protocol.SetName("AP " + std::to_string(k));
        protocol.BuildDefaultOutline(store);
        store.SetObject(-1, &protocol);
    }
    // Makes the two appended protocols part of the baseline, so that the delete below is the only
    // step.
    store.ResetUndo(true);
    // Returns the outline by value, so before7 and before8 stay as they are when the stored
    // records change.
    const auto outline = [&store](int index) { return dynamic_cast<const CDBAusgabe&>(*store.GetObjectAt(index)).Outline; };
    const auto before7 = outline(7);
    const auto before8 = outline(8);
    // Without an entry for slot 6 at the start, the check that it disappears would pass for no
    // reason.
    ASSERT_GE(dynamic_cast<const CDBAusgabe&>(*store.GetObjectAt(7)).FindObjectEntry(6), 0);

    store.BeginChange();
    store.SetObject(6, nullptr);
    store.EndChange();
    EXPECT_LT(dynamic_cast<const CDBAusgabe&>(*store.GetObjectAt(7)).FindObjectEntry(6), 0);
    EXPECT_LT(dynamic_cast<const CDBAusgabe&>(*store.GetObjectAt(8)).FindObjectEntry(6), 0);

    ASSERT_TRUE(store.UndoRedo(EUndoRedo::Undo));
    EXPECT_EQ(outline(7), before7);
    EXPECT_EQ(outline(8), before8);
    // One undo used up the whole history, although the delete touched three records.
    EXPECT_EQ(store.CanUndoRedo(EUndoRedo::Undo), 0);
}

// Single cross-sections 6, 7; bundles 8 (uses the first), 9 (uses the second); load cases
// 10, 11; combinations 12 (uses the first load case), 13 (no entries). Every result is set
// valid before the action, as after a calculation.
struct CChain
{
    CChain()
    {
        store.SetComposer(&composer);
        for (const char* name : {"TQ 1", "TQ 2"}) {
            CDBEinzelquerschnitt single;
            single.SetName(name);
            store.SetObject(-1, &single);
        }
        // An ordinal counts the single sections among themselves from 0 and is not a slot index:
        // ordinal 0 is slot 6 and ordinal 1 is slot 7. Deleting a section therefore shifts the
        // ones behind it.
        for (int ordinal : {0, 1}) {
            CDBQuerbuendel bundle;
            bundle.entries.emplace_back(ordinal, 0.0, 0.0, 0.0);
            store.SetObject(-1, &bundle);
        }
        for (int k = 0; k < 2; ++k) {
            CDBLastfall loadCase;
            store.SetObject(-1, &loadCase);
        }
        CDBLastkombi used;
        used.entries.emplace_back(0, 1.5);
        store.SetObject(-1, &used);
        CDBLastkombi empty;
        store.SetObject(-1, &empty);
        store.ResetUndo(true);
        MarkAllValid();
    }

    // Gives null for a placeholder as well as for a record of another class, so callers can probe
    // a slot without knowing what it holds.
    template <class T>
    T* At(int index) { return dynamic_cast<T*>(store.GetObjectAt(index)); }

    // Each class keeps its validity in different flags, so they are set one class at a time.
    // Deleted slots are skipped, which lets tests call this again after a delete.
    void MarkAllValid()
    {
        for (int i : {6, 7})
            if (auto* r = At<CDBEinzelquerschnitt>(i))
                r->section.valid = 1;
        for (int i : {8, 9})
            if (auto* r = At<CDBQuerbuendel>(i))
                r->needsPrepare = 0;
        for (int i : {10, 11})
            if (auto* r = At<CDBLastfall>(i))
                r->bundle.calculated = 1;
        for (int i : {12, 13}) {
            if (auto* r = At<CDBLastkombi>(i)) {
                r->needsPrepare = 0;
                r->bundle.calculated = 1;
            }
        }
        // Clears the counter too, so that a later check on marks sees only what happened after
        // this call.
        composer.marks = 0;
    }

    // One letter per record 6 to 13: 'v' valid, 'x' marked, '-' deleted.
    std::string State()
    {
        std::string s;
        for (int i = 6; i <= 13; ++i) {
            bool valid = false;
            if (auto* r = At<CDBEinzelquerschnitt>(i))
                valid = r->section.valid != 0;
            else if (auto* r = At<CDBQuerbuendel>(i))
                valid = r->needsPrepare == 0;
            else if (auto* r = At<CDBLastfall>(i))
                valid = r->IsCalculated();
            else if (auto* r = At<CDBLastkombi>(i))
                valid = r->IsCalculated();
            else {
                // No class matched, so the slot holds a placeholder.
                s += '-';
                continue;
            }
            s += valid ? 'v' : 'x';
        }
        return s;
    }

    // Declared before the store, which is given its address: members are destroyed in reverse
    // order, so the composer outlives the store.
    CCountingComposer composer;
    CDataBase store;
};

TEST(Invalidation, ChangesReachTheirDependants)
{
    struct Case
    {
        const char* what;
        std::function<void(CDataBase&)> action;
        const char* expected;
    };
    // The letters stand for slots 6 to 13. Editing section 6 marks it, bundle 8, both load cases
    // and combination 12: "xvxvxxxv". Combination 13 has no entries and stays valid throughout.
    // Deleting load case 10 marks combination 12, since its ordinal 0 now names slot 11.
    const Case cases[] = {
        {"edit of the first single section", [](CDataBase& s) { Rename(s, 6, "Q"); }, "xvxvxxxv"},
        {"edit of the second single section", [](CDataBase& s) { Rename(s, 7, "Q"); }, "vxvxxxxv"},
        {"edit of the project", [](CDataBase& s) { Rename(s, 0, "P"); }, "vvvvxxxv"},
        {"edit of the second load case", [](CDataBase& s) { Rename(s, 11, "L"); }, "vvvvvxvv"},
        // The second section moves to ordinal 0, so the bundle naming ordinal 1 names nothing.
        {"delete of the first single section", [](CDataBase& s) { s.SetObject(6, nullptr); }, "-vxxxxxv"},
        {"delete of the first load case", [](CDataBase& s) { s.SetObject(10, nullptr); }, "vvvv-vxv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CChain chain;
        chain.store.BeginChange();
        c.action(chain.store);
        chain.store.EndChange();
        EXPECT_EQ(chain.State(), c.expected);
        EXPECT_GT(chain.composer.marks, 0);
    }
}

TEST(Invalidation, UndoAndRedoMarkWhatTheyRestore)
{
    CChain chain;
    chain.store.BeginChange();
    Rename(chain.store, 6, "Q");
    chain.store.EndChange();
    chain.MarkAllValid(); // as if everything had been calculated with the edited section

    ASSERT_TRUE(chain.store.UndoRedo(EUndoRedo::Undo));
    EXPECT_EQ(chain.State(), "xvxvxxxv");
    // Everything is set valid again, so the marks checked next can only come from the redo.
    chain.MarkAllValid();
    ASSERT_TRUE(chain.store.UndoRedo(EUndoRedo::Redo));
    EXPECT_EQ(chain.State(), "xvxvxxxv");
    EXPECT_GT(chain.composer.marks, 0);
}

// Differs from undoing an edit in slot 9: the returning section shifts the ordinals, so the bundle
// using the second section is marked too. Section 7 itself is unchanged and stays valid.
TEST(Invalidation, UndoOfADeleteMarksTheRecordsBehindIt)
{
    CChain chain;
    chain.store.BeginChange();
    chain.store.SetObject(6, nullptr);
    chain.store.EndChange();
    chain.MarkAllValid();
    ASSERT_TRUE(chain.store.UndoRedo(EUndoRedo::Undo));
    // The first section is back in front of the second, which is ordinal 1 again.
    EXPECT_EQ(chain.State(), "xvxxxxxv");
    chain.MarkAllValid();
    ASSERT_TRUE(chain.store.UndoRedo(EUndoRedo::Redo));
    EXPECT_EQ(chain.State(), "-vxxxxxv");
}

// The history alone, over a plain array of records with a follow-up that logs what the store
// would be told. Invariant: taking a step back restores every slot's record and the slot count
// and current index of the step's start; taking it forth gives the state after the bracket.
TEST(UndoHistory, WorksOnAnyArrayOfRecords)
{
    class CLoggingFollowUp final : public CUndoHistory::CFollowUp
    {
    public:
        void OnRecordChanged(int index, EChangeKind kind) override
        {
            // The enum value picks the letter: 0 gives A for added, 1 gives D for deleted and 2
            // gives M for modified, so "2D" means slot 2 was deleted. Reordering the enum would
            // break the expected logs.
            log.push_back(std::to_string(index) + "ADM"[kind]);
        }
        std::unique_ptr<CDBObject> MakePlaceholder() override { return std::make_unique<CDBDummy>(nullptr); }
        std::vector<std::string> log;
    };
    CUndoHistory::CRecords records;
    for (const char* name : {"a", "b"})
        records.push_back(std::make_unique<CFakeRecord>(CID_DBLastfall, name));
    const auto names = [&records] {
        std::string text;
        for (const auto& record : records)
            text += record->GetClassID().Intersects(CID_DBDummy) ? "-" : record->GetName();
        return text;
    };
    // The history works on this very array, since undo and redo below show up in records; the
    // array must outlive it.
    CUndoHistory history(records);
    history.Reset(true);
    int current = 1;

    // One bracket: rename b, delete a for a placeholder, append c.
    history.BeginChange();
    // PrepareWrite has to come before the array is touched, because the old record can only be
    // saved while it is still there. The assignment to records[0] below, for one, destroys
    // whatever that slot still owns.
    history.PrepareWrite(1, current);
    records[1]->SetName("B");
    history.PrepareWrite(0, current);
    records[0] = std::make_unique<CDBDummy>(nullptr);
    history.PrepareWrite(-1, current);
    records.push_back(std::make_unique<CFakeRecord>(CID_DBLastfall, "c"));
    // EndChange takes no index, so this value reaches the history through the current passed to
    // UndoRedo, and redo must bring it back.
    current = 2;
    history.EndChange();
    ASSERT_EQ(names(), "-Bc");
    EXPECT_EQ(history.GetChangeCount(), 1);
    EXPECT_EQ(history.CanUndoRedo(EUndoRedo::Undo), 1);

    CLoggingFollowUp followUp;
    ASSERT_TRUE(history.UndoRedo(EUndoRedo::Undo, current, followUp));
    EXPECT_EQ(names(), "ab");
    EXPECT_EQ(current, 1);
    // Undo reports from the highest slot down, not in the order of the writes, which was 1, 0,
    // append. The appended slot goes first, and a replacing its placeholder counts as added.
    EXPECT_EQ(followUp.log, (std::vector<std::string>{"2D", "1M", "0A"}));
    EXPECT_EQ(history.GetChangeCount(), 0);

    followUp.log.clear();
    ASSERT_TRUE(history.UndoRedo(EUndoRedo::Redo, current, followUp));
    EXPECT_EQ(names(), "-Bc");
    EXPECT_EQ(current, 2);
    // Redo reports the same slots upwards with added and deleted swapped; a modification stays one
    // in both directions.
    EXPECT_EQ(followUp.log, (std::vector<std::string>{"0D", "1M", "2A"}));
    for (const auto& record : records)
        EXPECT_EQ(record->GetStamp(), -1);
}

} // namespace
