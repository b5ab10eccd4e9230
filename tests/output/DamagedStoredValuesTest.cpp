// Project files that hold a value no table or dialog of the program stores, each a sound sample
// (DamagedSample.h) with one value set and saved again. Each file is either refused as it opens,
// with the message for a damaged file and the open project as it was, or it opens, calculates
// ("Alles berechnen"), composes and prints every protocol, and takes a record of every chapter
// and lets it go again. Then the record a fault spoils is named with its fault, once as the file
// opens and once at "Alles berechnen", and is not calculated; every outline counts the children
// its levels give, and a record added goes under its own chapter. (The sanitizer build stops at
// any overflow or read outside a table.)

#include "DamagedSample.h"

#include "database/CDBProjekt.h"
#include "geometry/StringTable.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

#include <gmock/gmock.h>

namespace {

// Whether a record of a class that calculates holds valid results (is listed "OK").
bool IsCalculated(const CDBObject& record)
{
    if (const auto* single = dynamic_cast<const CDBEinzelquerschnitt*>(&record))
        return single->section.valid != 0;
    if (const auto* bundle = dynamic_cast<const CDBQuerbuendel*>(&record))
        return bundle->section.valid != 0;
    if (const auto* loadCase = dynamic_cast<const CDBLastfall*>(&record))
        return loadCase->IsCalculated();
    if (const auto* combination = dynamic_cast<const CDBLastkombi*>(&record))
        return combination->IsCalculated();
    return false;
}

std::vector<const CDBAusgabe*> Protocols(CDataBase& store)
{
    std::vector<int> indices;
    store.CollectIndices(indices, CID_DBAusgabe);
    std::vector<const CDBAusgabe*> protocols;
    for (const int index : indices)
        protocols.push_back(dynamic_cast<const CDBAusgabe*>(store.GetObjectAt(index)));
    return protocols;
}

// Every outline of the store counts as children of an entry the entries one level deeper that
// follow it before the next entry at its own level or above.
void ExpectCountsOfTheLevels(CDataBase& store)
{
    for (const CDBAusgabe* protocol : Protocols(store)) {
        const std::vector<CPrintDocPoint>& outline = protocol->Outline;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            int children = 0;
            for (std::size_t j = i + 1; j < outline.size() && outline[j].Level > outline[i].Level; ++j)
                children += outline[j].Level == outline[i].Level + 1 ? 1 : 0;
            EXPECT_EQ(outline[i].ChildCount, children) << protocol->GetName() << " entry " << i;
        }
    }
}

// Adds a record of every class that has a chapter, each in a change bracket as the new-record
// command does, checks that every protocol lists it under its own chapter, and deletes them again.
void AddAndDeleteARecordOfEveryChapter(CDataBase& store)
{
    const std::unique_ptr<CDBObject> records[] = {std::make_unique<CDBEinzelquerschnitt>(),
                                                  std::make_unique<CDBQuerbuendel>(),
                                                  std::make_unique<CDBLastfall>(), std::make_unique<CDBLastkombi>()};
    std::vector<int> added;
    for (const std::unique_ptr<CDBObject>& record : records) {
        store.BeginChange();
        ASSERT_TRUE(store.SetObject(-1, record.get()));
        store.EndChange();
        added.push_back(store.GetSlotCount() - 1);
        const StcChapterClass& chapter = *std::find_if(ChapterClasses.begin(), ChapterClasses.end(),
                                                       [&](const StcChapterClass& c) { return c.mask.Intersects(record->GetClassID()); });
        for (const CDBAusgabe* protocol : Protocols(store)) {
            const int e = protocol->FindObjectEntry(added.back());
            ASSERT_GE(e, 0) << protocol->GetName();
            EXPECT_EQ(protocol->FindParentEntry(e), protocol->FindChapterEntry(chapter.chapterKey)) << protocol->GetName();
        }
        ExpectCountsOfTheLevels(store);
    }
    for (auto index = added.rbegin(); index != added.rend(); ++index) {
        store.BeginChange();
        store.SetObject(*index, nullptr);
        store.EndChange();
        for (const CDBAusgabe* protocol : Protocols(store))
            EXPECT_EQ(protocol->FindObjectEntry(*index), -1) << protocol->GetName();
        ExpectCountsOfTheLevels(store);
    }
}

struct StcCase
{
    std::string what;
    ESample sample;
    std::function<void(CDataBase&)> damage;
    bool refused = false;              // refused as a damaged file
    std::vector<std::string> messages = {}; // shown once as the file opens and once at "Alles berechnen"
    std::vector<std::string> spoiled = {};  // records that are not calculated
};

class DamagedStoredValuesTest : public CDamagedSampleTest
{
};

TEST_F(DamagedStoredValuesTest, AFileIsRefusedOrOpensWithTheSpoiledRecordNamedAndNotCalculated)
{
    // The building is calculated first, so that each record is stored as calculated.
    const auto calculated = [](std::function<void(CDataBase&)> damage) {
        return [damage](CDataBase& store) {
            store.CalculateAll(true);
            damage(store);
        };
    };
    std::vector<StcCase> cases;
    // Types near the edge of int made the row of the flag table wrap; the others have no row.
    // The load case names its load, and the combination of it its load case.
    const std::vector<int> edge = {INT_MAX - 5, INT_MAX - 4, INT_MAX - 3, INT_MAX - 2, INT_MAX - 1, INT_MAX};
    std::vector<int> vertical = edge, horizontal = edge;
    vertical.insert(vertical.end(), {4, 5, 7, 100, -2});
    horizontal.insert(horizontal.end(), {6, 7, 100, -2});
    for (const int mode : {0, 1}) {
        const std::string list = GetText(mode == 0 ? 2055 : 2056);
        for (const int type : mode == 0 ? vertical : horizontal) {
            cases.push_back({list + " load of type " + std::to_string(type), ESample::Building,
                             calculated([mode, type](CDataBase& store) {
                                 CStabbuendel& bar = Record<CDBLastfall>(store, "Wind").bundle;
                                 (mode == 0 ? bar.vertical : bar.horizontal)[0].type = type;
                             }),
                             false,
                             {FormatText(2060, "Wind", list, 1), FormatText(2036, "LK 1", 1)},
                             {"Wind", "LK 1"}});
        }
    }
    // A combination's loads are copies of its load cases'.
    cases.push_back({"a combination's load of type 2147483646", ESample::Building,
                     calculated([](CDataBase& store) { Record<CDBLastkombi>(store, "LK 1").bundle.horizontal[0].type = INT_MAX - 1; }),
                     false,
                     {FormatText(2061, "LK 1", GetText(2056), 1, "Wind")},
                     {"LK 1"}});
    for (const int count : {0, -1, INT_MIN}) {
        cases.push_back({"a bundle of " + std::to_string(count) + " storeys", ESample::Building,
                         calculated([count](CDataBase& store) { Record<CDBQuerbuendel>(store, "EG-5.OG").storeyCount = count; }),
                         true});
    }
    const std::pair<const char*, double CDBProjekt::*> materials[] = {
        {"E", &CDBProjekt::E}, {"G", &CDBProjekt::G}, {"the unit weight", &CDBProjekt::unitWeight}};
    for (const double value : {0.0, -1.0}) {
        for (const auto& [name, field] : materials) {
            cases.push_back({std::string(name) + " " + std::to_string(value), ESample::Building,
                             calculated([field = field, value](CDataBase& store) {
                                 dynamic_cast<CDBProjekt&>(*store.GetObjectAt(CDataBase::ProjectIndex)).*field = value;
                             }),
                             true});
        }
    }
    // Every chapter of the protocol "AP 1" with the count; its levels tell the true counts.
    for (const int count : {INT_MAX, INT_MIN, 7, 1000, 0, -1}) {
        cases.push_back({"chapters counting " + std::to_string(count) + " children", ESample::EveryClass,
                         [count](CDataBase& store) {
                             for (CPrintDocPoint& entry : Record<CDBAusgabe>(store, "AP 1").Outline) {
                                 if (entry.Level == 0)
                                     entry.ChildCount = count;
                             }
                         }});
    }
    // The combination of one load case names a second one: its stored loads are no results.
    cases.push_back({"a calculated combination naming a missing load case", ESample::Building,
                     calculated([](CDataBase& store) { Record<CDBLastkombi>(store, "LK 1").entries[0].ordinal = 1; }),
                     false,
                     {FormatText(2035, "LK 1", 2)},
                     {"LK 1"}});
    // The bundle's own check fails: it keeps no results, the load case on it is not calculated
    // without a word of its own, and the combination of that load case names it.
    cases.push_back({"a calculated bundle naming a missing section", ESample::Building,
                     calculated([](CDataBase& store) { Record<CDBQuerbuendel>(store, "EG-5.OG").entries[1].ordinal = 2; }),
                     false,
                     {FormatText(2028, "EG-5.OG", 3), FormatText(2036, "LK 1", 1)},
                     {"EG-5.OG", "Wind", "LK 1"}});

    for (const StcCase& c : cases) {
        SCOPED_TRACE(c.what);
        StcProject project;
        CDataBase& store = project.store;
        ASSERT_TRUE(Append(store, CDBEinzelquerschnitt(), "offen"));
        CRecordingMessages messages;
        const bool opened = OpenDamaged(c.sample, c.damage, store);
        if (c.refused) {
            EXPECT_FALSE(opened);
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatText(2002, "damaged.tvd")});
            ASSERT_EQ(store.GetSlotCount(), CDataBase::FirstUserIndex + 1);
            EXPECT_EQ(store.GetObjectAt(CDataBase::FirstUserIndex)->GetName(), "offen");
            continue;
        }
        ASSERT_TRUE(opened);
        for (const bool force : {false, true}) {
            SCOPED_TRACE(force ? "Alles berechnen" : "opened");
            if (force) {
                messages.Clear();
                store.CalculateAll(true);
            }
            const std::vector<std::string> shown = messages.Texts();
            for (const std::string& expected : c.messages)
                EXPECT_EQ(std::count(shown.begin(), shown.end(), expected), 1) << expected;
            if (c.sample == ESample::Building) {
                EXPECT_EQ(shown.size(), c.messages.size()) << testing::PrintToString(shown);
            }
            for (const std::string& name : c.spoiled)
                EXPECT_FALSE(IsCalculated(Record<CDBObject>(store, name))) << name;
            // The building's other records are sound, and calculated.
            for (int i = CDataBase::FirstUserIndex; c.sample == ESample::Building && i < store.GetSlotCount(); ++i) {
                const CDBObject& record = *store.GetObjectAt(i);
                const bool spoiled = std::count(c.spoiled.begin(), c.spoiled.end(), record.GetName()) != 0;
                if (!record.GetClassID().Intersects(CID_DBAusgabe)) {
                    EXPECT_EQ(IsCalculated(record), !spoiled) << record.GetName();
                }
            }
        }
        EXPECT_FALSE(PrintedProtocol(store).isEmpty());
        for (const CDBAusgabe* protocol : Protocols(store)) {
            CDBAusgabe composed(*protocol);
            CPrintDoc doc;
            CDocumentComposition(composed, store, doc).ComposeDocument();
            EXPECT_GT(doc.PageCount, 0) << protocol->GetName();
        }
        ExpectCountsOfTheLevels(store);
        AddAndDeleteARecordOfEveryChapter(store);
    }
}

} // namespace
