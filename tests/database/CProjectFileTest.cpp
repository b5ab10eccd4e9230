#include "CDBAusgabe.h"
#include "CDBEinzelquerschnitt.h"
#include "CDBExpDir.h"
#include "CDBImage.h"
#include "CDBLastfall.h"
#include "CDBLastkombi.h"
#include "CDBProjekt.h"
#include "CDBQuerbuendel.h"
#include "CDataBase.h"
#include "CDrawingBoard.h"
#include "RecordingMessages.h"
#include "StoreFakes.h"

#include "geometry/BinaryFile.h"
#include "geometry/StringTable.h"
#include "tests/analysis/SectionBuilder.h"
#include "tests/analysis/SectionResults.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

template <class T>
T Get(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    T value{};
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

template <class T>
void Put(std::vector<std::uint8_t>& bytes, std::size_t at, T value)
{
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// One straight wall 5 m long along z.
void AppendWall(CDataBase& store, const std::string& name)
{
    CDBEinzelquerschnitt single;
    single.SetName(name);
    single.section.points = {CWandpunkt(1, 0.0, 0.0), CWandpunkt(2, 0.0, 5.0)};
    single.section.axes = {Axis(0, 1, 0.25)};
    store.SetObject(-1, &single);
}

// Two walls of 5 m, along z and along y from the origin: unlike one wall it bends both ways, so
// that load cases over it have stresses.
void AppendAngle(CDataBase& store, const std::string& name)
{
    CDBEinzelquerschnitt single;
    single.SetName(name);
    single.section.points = {CWandpunkt(1, 0.0, 5.0), CWandpunkt(2, 0.0, 0.0), CWandpunkt(3, 5.0, 0.0)};
    single.section.axes = {Axis(0, 1, 0.25), Axis(1, 2, 0.25)};
    store.SetObject(-1, &single);
}

// A bundle "QB 1" of the first single cross-section at the origin, storeys of 3 m.
void AppendBundle(CDataBase& store, int storeyCount)
{
    CDBQuerbuendel bundle;
    bundle.SetName("QB 1");
    bundle.entries = {{0, 0.0, 0.0, 0.0}};
    bundle.storeyHeight = 3.0;
    bundle.storeyCount = storeyCount;
    store.SetObject(-1, &bundle);
}

// A load case "LF 1" on the bundle with one force Fy = 1 kN at the height x.
void AppendLoadCase(CDataBase& store, double x)
{
    CDBLastfall loadCase;
    loadCase.SetName("LF 1");
    CEinwirkung force;
    force.type = 0; // Fy
    force.value = 1.0;
    force.x = x;
    loadCase.bundle.horizontal = {force};
    store.SetObject(-1, &loadCase);
}

class CCountingMainWindow final : public CMainWindowLink
{
public:
    void CalculateAll(bool force) override { calls.push_back(force); }
    std::vector<bool> calls;
};

// A store with a temporary folder for its files and a board of its own.
class ProjectFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        store.SetDrawingBoard(&board);
        store.SetComposer(&composer);
        store.SetMainWindow(&mainWindow);
    }

    std::filesystem::path PathOf(const char* name) const { return dir.filePath(name).toStdString(); }

    std::vector<std::uint8_t> SaveBytes(CDataBase& from, const char* name = "p.tvd")
    {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(from.Save(PathOf(name)));
        EXPECT_TRUE(ReadWholeFile(PathOf(name), bytes));
        return bytes;
    }

    std::vector<std::uint8_t> BoardBytes() const
    {
        CBinaryWriter writer;
        board.SaveViews(writer);
        return writer.Bytes();
    }

    // Every record class, with results calculated, a deleted record and a picture.
    void FillAllClasses()
    {
        AppendWall(store, "TQ 1");
        AppendWall(store, "TQ 2");
        CDBQuerbuendel bundle;
        bundle.SetName("QB 1");
        bundle.entries = {{0, 0.0, 0.0, 0.0}, {1, 2.0, 0.0, 90.0}};
        bundle.storeyHeight = 3.0;
        bundle.storeyCount = 4;
        store.SetObject(-1, &bundle);
        CDBLastfall loadCase;
        loadCase.SetName("LF 1");
        loadCase.factor = 1.35;
        store.SetObject(-1, &loadCase);
        CDBLastkombi combination;
        combination.SetName("LK 1");
        combination.entries = {{0, 1.5}};
        store.SetObject(-1, &combination);
        CDBAusgabe protocol;
        protocol.SetName("AP 1");
        protocol.BuildDefaultOutline(store);
        store.SetObject(-1, &protocol);
        CDBImage picture;
        QImage pixels(3, 2, QImage::Format_RGB32);
        pixels.fill(qRgb(1, 2, 3));
        picture.SetBitmap(pixels, 72.0f);
        picture.placement = 1;
        store.SetObject(-1, &picture);
        store.CalculateAll(true);
        store.SetCurrentIndex(8);
    }

    QTemporaryDir dir;
    CRecordingMessages messages;
    CDrawingBoard board;
    CCountingComposer composer;
    CCountingMainWindow mainWindow;
    CDataBase store;
};

TEST_F(ProjectFile, NewProjectHasTheFixedLayout)
{
    const std::vector<std::uint8_t> bytes = SaveBytes(store);
    // 44 header, 4 current index, 4200 board block, 4 count, then the project (mask 8, name
    // "Projekt" 12, description 5, three doubles, two ints: 57) and the folders (mask 8,
    // name 5 + length, description 5, kind 4).
    const std::size_t records[] = {57, 8 + 17 + 5 + 4, 8 + 23 + 5 + 4, 8 + 14 + 5 + 4, 8 + 26 + 5 + 4, 8 + 22 + 5 + 4};
    ASSERT_EQ(bytes.size(), 4496u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "TAR-VEL PROJEKT V 1.00 DB");
    for (std::size_t k = 25; k < 32; ++k)
        EXPECT_EQ(bytes[k], 0) << k;
    EXPECT_EQ(Get<std::uint32_t>(bytes, 32), 8000u);
    EXPECT_EQ(Get<std::uint32_t>(bytes, 36), 0u);
    EXPECT_EQ(Get<std::uint32_t>(bytes, 40), 2u);
    EXPECT_EQ(Get<std::int32_t>(bytes, 44), 1);
    EXPECT_EQ(Get<std::uint32_t>(bytes, 48), 23u);
    EXPECT_EQ(Get<std::int32_t>(bytes, 48 + 4 + 23 * 176), 1);         // grid flag
    EXPECT_EQ(Get<double>(bytes, 48 + 8 + 23 * 176), 1.0);             // grid size
    EXPECT_EQ(Get<double>(bytes, 48 + 16 + 23 * 176), 0.5);            // first base text height
    EXPECT_EQ(Get<std::int32_t>(bytes, 48 + 16 + 23 * 176 + 88), 10);  // first wall division
    EXPECT_EQ(Get<double>(bytes, 48 + 144 + 23 * 176), 5.0);           // rotation step
    EXPECT_EQ(Get<std::uint32_t>(bytes, 4248), 6u);

    // The rotation of the internal-force views (types 19 and 21) is a half turn about x.
    for (int type : {19, 21}) {
        const std::size_t at = 48 + 4 + static_cast<std::size_t>(type) * 176 + 48;
        const double expected[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(Get<double>(bytes, at + 8 * static_cast<std::size_t>(k)), expected[k], 1e-12) << type << " " << k;
    }

    std::size_t at = 4252;
    const std::uint32_t masks[] = {1u << 2, 1u << 1, 1u << 1, 1u << 1, 1u << 1, 1u << 1};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(Get<std::uint32_t>(bytes, at), masks[k]) << k;
        EXPECT_EQ(Get<std::uint32_t>(bytes, at + 4), 0u) << k;
        at += records[k];
    }
    EXPECT_EQ(at, bytes.size());
    // Nothing was purged, so nothing is recalculated.
    EXPECT_TRUE(mainWindow.calls.empty());
    // "Querschnittsbündel" in the single-byte code page: ü is 0xfc.
    EXPECT_EQ(bytes[4252 + 57 + 34 + 8 + 4 + 13], 0xfc);
}

TEST_F(ProjectFile, SaveLoadSaveGivesTheSameBytes)
{
    FillAllClasses();
    board.gridSize = 2.5;
    board.rotationStep = 15.0;
    board.GetView(7).area = CVkGerade(CVkPunkt(-1.0, -2.0, 0.0), CVkPunkt(3.0, 4.0, 0.0));
    const std::vector<std::uint8_t> first = SaveBytes(store, "a.tvd");

    CDrawingBoard otherBoard;
    CDataBase other;
    other.SetDrawingBoard(&otherBoard);
    ASSERT_TRUE(other.Load(PathOf("a.tvd")));
    EXPECT_EQ(other.GetSlotCount(), 13);
    EXPECT_EQ(other.GetCurrentIndex(), 8);
    EXPECT_FALSE(other.HasChanges());
    for (int i = 0; i < other.GetSlotCount(); ++i)
        EXPECT_EQ(other.GetObjectAt(i)->GetOwner(), &other) << i;
    // The flags said valid, so the results came back with the load.
    EXPECT_NE(dynamic_cast<const CDBEinzelquerschnitt&>(*other.GetObjectAt(6)).section.valid, 0u);
    EXPECT_TRUE(dynamic_cast<const CDBImage&>(*other.GetObjectAt(12)).HasBitmap());

    EXPECT_TRUE(other.Save(PathOf("b.tvd")));
    std::vector<std::uint8_t> second;
    ASSERT_TRUE(ReadWholeFile(PathOf("b.tvd"), second));
    EXPECT_EQ(second, first);
}

// The file of a project with every record class, board settings and a deleted record, byte for
// byte as a reference copy kept with the tests. The bytes written are left in the build folder,
// to be compared when they differ.
TEST_F(ProjectFile, SavedProjectMatchesTheReferenceFile)
{
    FillAllClasses();
    board.gridSize = 2.5;
    board.rotationStep = 15.0;
    board.GetView(7).area = CVkGerade(CVkPunkt(-1.0, -2.0, 0.0), CVkPunkt(3.0, 4.0, 0.0));
    store.ResetUndo(true);
    store.BeginChange();
    store.SetObject(7, nullptr);
    store.EndChange();
    store.SetCurrentIndex(10);

    const std::vector<std::uint8_t> bytes = SaveBytes(store);
    const std::filesystem::path written = TARVEL_BUILD_DIR "/all-classes.tvd";
    std::filesystem::copy_file(PathOf("p.tvd"), written, std::filesystem::copy_options::overwrite_existing);
    std::vector<std::uint8_t> reference;
    ASSERT_TRUE(ReadWholeFile(TARVEL_SOURCE_DIR "/tests/database/data/all-classes.tvd", reference));
    EXPECT_TRUE(bytes == reference) << "compare " << written << " with the reference file";

    CDrawingBoard otherBoard;
    CDataBase other;
    other.SetDrawingBoard(&otherBoard);
    ASSERT_TRUE(other.LoadFromBytes(reference, "all-classes.tvd"));
    EXPECT_TRUE(SaveBytes(other, "again.tvd") == reference);
}

TEST_F(ProjectFile, SavingRemovesPlaceholdersAndLowersIndices)
{
    CRecordingExplorer explorer;
    store.AttachExplorer(&explorer);
    for (const char* name : {"TQ 1", "TQ 2", "TQ 3", "TQ 4"})
        AppendWall(store, name);
    CDBAusgabe protocol;
    protocol.SetName("AP 1");
    protocol.BuildDefaultOutline(store);
    store.SetObject(-1, &protocol); // index 10
    store.ResetUndo(true);
    store.BeginChange();
    store.SetObject(7, nullptr);
    store.EndChange();
    store.SetCurrentIndex(9);
    const auto& outline = dynamic_cast<const CDBAusgabe&>(*store.GetObjectAt(10));
    ASSERT_GE(outline.FindObjectEntry(9), 0);
    const TreeItemHandle item9 = store.GetObjectAt(9)->GetTreeItem();
    const TreeItemHandle item6 = store.GetObjectAt(6)->GetTreeItem();

    const std::vector<std::uint8_t> bytes = SaveBytes(store);
    EXPECT_EQ(Get<std::int32_t>(bytes, 44), 8);
    EXPECT_EQ(Get<std::uint32_t>(bytes, 4248), 10u);
    EXPECT_EQ(store.GetSlotCount(), 10);
    EXPECT_EQ(store.GetCurrentIndex(), 8);
    EXPECT_EQ(store.GetObjectAt(8)->GetName(), "TQ 4");
    EXPECT_EQ(explorer.GetItemData(item9), 8);
    EXPECT_EQ(explorer.GetItemData(item6), 6);
    const auto& purged = dynamic_cast<const CDBAusgabe&>(*store.GetObjectAt(9));
    EXPECT_GE(purged.FindObjectEntry(8), 0);
    EXPECT_LT(purged.FindObjectEntry(9), 0);
    EXPECT_EQ(store.CanUndoRedo(EUndoRedo::Undo), 0);
    EXPECT_FALSE(store.HasChanges());
    EXPECT_EQ(mainWindow.calls, std::vector<bool>{false});

    CDataBase other;
    ASSERT_TRUE(other.Load(PathOf("p.tvd")));
    EXPECT_EQ(other.GetCurrentIndex(), 8);
    EXPECT_EQ(other.GetCurrentObject()->GetName(), "TQ 4");
}

// Deleting the current record moves the current index as the explorer moves its selection:
// to the next record of the folder, else the previous one, else the folder. The file names
// that record, and reading and writing it again gives the same bytes.
TEST_F(ProjectFile, DeletingTheCurrentRecordSavesTheRecordTheExplorerSelects)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> records; // from index 6; "LF .." a load case, else a section
        std::vector<int> deletes;         // each made current, then deleted, one bracket each
        int current;                      // after the deletes
        std::int32_t saved;               // current index in the file, placeholders removed
        const char* name;                 // of the current record after loading
    };
    const Case cases[] = {
        {"alone", {"TQ 1"}, {6}, 1, 1, "Querschnitte"},
        {"with records after it", {"TQ 1", "TQ 2", "TQ 3"}, {6}, 7, 6, "TQ 2"},
        {"the last in its folder", {"TQ 1", "TQ 2"}, {7}, 6, 6, "TQ 1"},
        {"the next of its folder past another class", {"TQ 1", "LF 1", "TQ 2"}, {6}, 8, 7, "TQ 2"},
        {"the last of its folder before another class", {"TQ 1", "TQ 2", "LF 1"}, {7}, 6, 6, "TQ 1"},
        {"the previous past a placeholder", {"TQ 1", "TQ 2", "TQ 3"}, {7, 8}, 6, 6, "TQ 1"},
        {"the only load case", {"TQ 1", "LF 1"}, {7}, 3, 3, "Lastfälle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDataBase source;
        for (const std::string& name : c.records) {
            if (name.starts_with("LF")) {
                CDBLastfall loadCase;
                loadCase.SetName(name);
                source.SetObject(-1, &loadCase);
            } else {
                AppendWall(source, name);
            }
        }
        source.ResetUndo(true);
        for (const int index : c.deletes) {
            source.SetCurrentIndex(index);
            EXPECT_EQ(source.GetCurrentIndex(), index);
            source.BeginChange();
            source.SetObject(index, nullptr);
            source.EndChange();
        }
        EXPECT_EQ(source.GetCurrentIndex(), c.current);

        const std::vector<std::uint8_t> first = SaveBytes(source, "first.tvd");
        CDataBase twin;
        EXPECT_EQ(Get<std::int32_t>(first, 44), c.saved);
        EXPECT_TRUE(twin.Load(PathOf("first.tvd")));
        const CDBObject* current = twin.GetCurrentObject();
        EXPECT_EQ(current ? current->GetName() : "(none)", c.name);
        EXPECT_EQ(SaveBytes(twin, "second.tvd"), first);
    }
}

TEST_F(ProjectFile, FailedSaveChangesNothing)
{
    const std::vector<std::uint8_t> old = SaveBytes(store);
    AppendWall(store, "TQ 1");
    AppendWall(store, "TQ 2");
    store.ResetUndo(true);
    store.BeginChange();
    store.SetObject(6, nullptr);
    store.EndChange();

    // A file inside the saved file cannot be written.
    const std::filesystem::path target = PathOf("p.tvd") / "q.tvd";
    EXPECT_FALSE(store.Save(target));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatText(2005, target.string())});
    std::vector<std::uint8_t> now;
    ASSERT_TRUE(ReadWholeFile(PathOf("p.tvd"), now));
    EXPECT_EQ(now, old);
    // The placeholder and the undo history are still there.
    EXPECT_EQ(store.GetSlotCount(), 8);
    EXPECT_EQ(store.GetObjectAt(6), nullptr);
    EXPECT_TRUE(store.HasChanges());
    ASSERT_TRUE(store.UndoRedo(EUndoRedo::Undo));
    EXPECT_EQ(store.GetObjectAt(6)->GetName(), "TQ 1");
}

TEST_F(ProjectFile, SavingThroughALinkWritesItsTargetWithItsPermissions)
{
    const std::vector<std::uint8_t> old = SaveBytes(store, "target.tvd");
    std::filesystem::permissions(PathOf("target.tvd"), std::filesystem::perms(0640));
    std::filesystem::create_symlink("target.tvd", PathOf("link.tvd"));
    AppendWall(store, "TQ 1");

    ASSERT_TRUE(store.Save(PathOf("link.tvd")));
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("link.tvd")));
    std::vector<std::uint8_t> now;
    ASSERT_TRUE(ReadWholeFile(PathOf("target.tvd"), now));
    EXPECT_GT(now.size(), old.size());
    EXPECT_EQ(std::filesystem::status(PathOf("target.tvd")).permissions(), std::filesystem::perms(0640));
}

// Damage done to the file of a small project, and the message the load gives.
TEST_F(ProjectFile, DamagedFilesLeaveTheOpenProjectAsItWas)
{
    AppendWall(store, "TQ 1");
    CDBAusgabe protocol;
    protocol.SetName("AP 1");
    protocol.BuildDefaultOutline(store);
    store.SetObject(-1, &protocol);
    const std::vector<std::uint8_t> good = SaveBytes(store, "good.tvd");

    // Offsets of the record frames, from the sizes of the fixed head and the wall record.
    const std::size_t project = 4252;
    const std::size_t firstFolder = project + 57;
    const std::size_t wall = firstFolder + 34 + 40 + 31 + 43 + 39;
    const std::size_t protocolAt = good.size() - (8 + 9 + 5 + 4 + 20 * dynamic_cast<const CDBAusgabe&>(*store.GetObjectAt(7)).Outline.size());
    ASSERT_EQ(Get<std::uint32_t>(good, protocolAt), 1u << 7);
    const int entry = dynamic_cast<const CDBAusgabe&>(*store.GetObjectAt(7)).FindObjectEntry(6);
    ASSERT_GE(entry, 0);
    const std::size_t keyAt = protocolAt + 8 + 9 + 5 + 4 + 20 * static_cast<std::size_t>(entry) + 12;
    ASSERT_EQ(Get<std::int32_t>(good, keyAt), 6);

    // The open project: another one, with undo history and its own board settings.
    CDataBase open;
    CDrawingBoard openBoard;
    open.SetDrawingBoard(&openBoard);
    AppendWall(open, "offen");
    open.ResetUndo(true);
    open.BeginChange();
    AppendWall(open, "zwei");
    open.EndChange();
    openBoard.gridSize = 0.25;
    CBinaryWriter boardBefore;
    openBoard.SaveViews(boardBefore);
    const auto stateOf = [&open]() {
        std::vector<std::uint8_t> bytes;
        CBinaryWriter w;
        for (int i = 0; i < open.GetSlotCount(); ++i)
            open.GetObjectAt(i)->Save(w);
        bytes = w.Bytes();
        bytes.push_back(static_cast<std::uint8_t>(open.CanUndoRedo(EUndoRedo::Undo)));
        bytes.push_back(static_cast<std::uint8_t>(open.GetChangeCount()));
        bytes.push_back(static_cast<std::uint8_t>(open.GetCurrentIndex()));
        return bytes;
    };
    const std::vector<std::uint8_t> before = stateOf();

    const std::string noData = FormatText(2002, "x");
    const std::string newer = FormatText(2003, "x");
    const std::string unknown(FixedText::UnknownRecord);
    struct Case
    {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        const std::string& message;
    };
    const Case cases[] = {
        {"other type code", 32, 8010, noData},
        {"header kind 1", 36, 1, noData},
        {"format version 3", 40, 3, newer},
        {"huge view count", 48, 0x10000000, noData},
        {"huge record count", 4248, 0x7fffffff, noData},
        {"huge name length", project + 8, 0x7ffffff0, noData},
        {"record mask 0", wall, 0, unknown},
        {"placeholder mask", wall, 1, unknown},
        {"mask of an unknown class", wall, 1u << 9, unknown},
        {"mask of two classes", wall, (1u << 3) | (1u << 4), noData},
        {"high mask word", wall + 4, 1, noData},
        {"project not first", project, 1u << 1, noData},
        {"folder of the wrong kind", firstFolder + 8 + 17 + 5, 4, noData},
        {"huge outline count", protocolAt + 8 + 9 + 5, 0x40000000, noData},
        {"outline key beyond the records", keyAt, 8, noData},
        {"negative outline key", keyAt, 0xffffffff, noData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = good;
        Put(bytes, c.at, c.value);
        messages.Clear();
        EXPECT_FALSE(open.LoadFromBytes(bytes, "x"));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(stateOf(), before);
    }
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        messages.Clear();
        ASSERT_FALSE(open.LoadFromBytes(std::span(good.data(), cut), "x")) << cut;
        ASSERT_EQ(messages.Texts(), std::vector<std::string>{noData}) << cut;
    }
    EXPECT_EQ(stateOf(), before);
    CBinaryWriter boardAfter;
    openBoard.SaveViews(boardAfter);
    EXPECT_EQ(boardAfter.Bytes(), boardBefore.Bytes());
    EXPECT_EQ(open.CanUndoRedo(EUndoRedo::Undo), 1);
    ASSERT_TRUE(open.UndoRedo(EUndoRedo::Undo));
    EXPECT_EQ(open.GetSlotCount(), 7);

    messages.Clear();
    EXPECT_FALSE(open.Load(PathOf("missing.tvd")));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatText(2006, PathOf("missing.tvd").string())});
}

// Damaged files whose loading once cut a bar into pieces until memory ran out: each holds a bundle
// whose storey height is far beyond any building. Each loads, the input check refuses that
// height with its message, and the bundle stays not calculated. (A loader that runs away again
// shows as the test's time-out.)
TEST_F(ProjectFile, FilesThatOnceRanAwayLoadWithTheHeightRefused)
{
    for (int k = 1; k <= 5; ++k) {
        const std::string name = "runaway-" + std::to_string(k) + ".tvd";
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(ReadWholeFile(std::filesystem::path(TARVEL_SOURCE_DIR "/tests/database/data") / name, bytes));

        CDataBase open;
        AppendWall(open, "offen");
        messages.Clear();
        ASSERT_TRUE(open.LoadFromBytes(bytes, name));
        std::vector<int> bundles;
        ASSERT_EQ(open.CollectIndices(bundles, CID_DBQuerbuendel), 1);
        const auto& bundle = dynamic_cast<const CDBQuerbuendel&>(*open.GetObjectAt(bundles[0]));
        EXPECT_GT(bundle.storeyHeight, 1e6);
        EXPECT_FALSE(bundle.GetTEw().has_value());
        const std::vector<std::string> texts = messages.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), FormatText(2029, bundle.GetName(), bundle.storeyHeight)),
                  texts.end());
        EXPECT_FALSE(open.HasChanges());
    }
}

// A file may hold any storey height. One beyond the range of lengths or below the tolerance,
// with a load case on its bundle: the file loads, the input check refuses the height, and the
// bundle and the load case stay not calculated.
TEST_F(ProjectFile, StoreyHeightOutOfRangeInAFileIsRefusedOnLoad)
{
    for (const double height : {1e15, 1e300, 1e-300}) {
        SCOPED_TRACE(height);
        CDataBase source;
        AppendAngle(source, "TQ 1");
        AppendBundle(source, 4);
        AppendLoadCase(source, 2.0);
        source.CalculateAll(true);
        // Written as calculated, so the load calculates them again.
        auto& stored = dynamic_cast<CDBQuerbuendel&>(*source.GetObjectAt(7));
        stored.storeyHeight = height;
        ASSERT_NE(stored.section.valid, 0u);
        ASSERT_NE(dynamic_cast<const CDBLastfall&>(*source.GetObjectAt(8)).bundle.calculated, 0);
        const std::vector<std::uint8_t> bytes = SaveBytes(source);

        CDataBase open;
        messages.Clear();
        ASSERT_TRUE(open.LoadFromBytes(bytes, "x"));
        const std::vector<std::string> texts = messages.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), FormatText(2029, "QB 1", height)), texts.end());
        EXPECT_FALSE(dynamic_cast<const CDBQuerbuendel&>(*open.GetObjectAt(7)).GetTEw().has_value());
        EXPECT_EQ(dynamic_cast<const CDBLastfall&>(*open.GetObjectAt(8)).bundle.calculated, 0);
    }
}

TEST_F(ProjectFile, PictureWhoseRowsOrPaletteDoNotFitItsFormatIsRefused)
{
    FillAllClasses();
    const std::vector<std::uint8_t> good = SaveBytes(store);
    // The picture ends the file: 3 x 2 pixels of 32 bits (rows of 12 bytes, 24 bytes), the
    // palette block (size 8: flags, count 0) and two resolutions.
    const std::size_t countAt = good.size() - 8 - 4;
    const std::size_t strideAt = countAt - 4 - 4 - 24 - 4 - 4;
    ASSERT_EQ(Get<std::int32_t>(good, strideAt), 12);
    ASSERT_EQ(Get<std::uint32_t>(good, countAt - 8), 8u);

    struct Case
    {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        bool loads;
    };
    const Case cases[] = {
        {"stride far beyond the rows", strideAt, 0x7fffffff, false},
        {"stride of a wider picture", strideAt, 16, false},
        {"stride of bottom-up rows", strideAt, static_cast<std::uint32_t>(-12), true},
        {"palette count far beyond its bytes", countAt, 0xffffffff, false},
        {"palette count one beyond its bytes", countAt, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = good;
        Put(bytes, c.at, c.value);
        CDataBase open;
        AppendWall(open, "offen");
        messages.Clear();
        EXPECT_EQ(open.LoadFromBytes(bytes, "x"), c.loads);
        if (c.loads) {
            ASSERT_EQ(open.GetSlotCount(), 13);
            EXPECT_TRUE(dynamic_cast<const CDBImage&>(*open.GetObjectAt(12)).HasBitmap());
        } else {
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatText(2002, "x")});
            EXPECT_EQ(open.GetSlotCount(), 7);
            EXPECT_EQ(open.GetObjectAt(6)->GetName(), "offen");
        }
    }
}

TEST_F(ProjectFile, HeaderChecksLookAtTheNumbersOnly)
{
    const std::vector<std::uint8_t> good = SaveBytes(store);
    struct Case
    {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        bool loads;
    };
    const Case cases[] = {
        {"other header text", 0, 0x41414141, true},
        {"format version 1", 40, 1, true},
        {"format version 0", 40, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = good;
        Put(bytes, c.at, c.value);
        // Before format 2 the project record has no secondary-shear flag.
        if (c.at == 40)
            bytes.erase(bytes.begin() + 4252 + 53, bytes.begin() + 4252 + 57);
        CDataBase other;
        EXPECT_EQ(other.LoadFromBytes(bytes, "x"), c.loads);
        EXPECT_EQ(other.GetSlotCount(), 6);
    }

    StcFileHeader header;
    EXPECT_TRUE(CDataBase::GetFileHeader(1, header));
    EXPECT_EQ(header.typeCode, 8010u);
    EXPECT_EQ(std::string(header.text.data()), "TAR-VEL PROFILE V 1.00 DB");
    EXPECT_FALSE(CDataBase::GetFileHeader(2, header));
    CBinaryReader reader(std::span(good.data(), 43));
    EXPECT_EQ(CDataBase::CheckFileHeader(reader, 0, header), 2);
    CBinaryReader whole(good);
    EXPECT_EQ(CDataBase::CheckFileHeader(whole, 7, header), 1);
}

TEST_F(ProjectFile, BundleWithADeletedMemberReportsItAfterReopening)
{
    AppendWall(store, "TQ 1");
    AppendWall(store, "TQ 2");
    CDBQuerbuendel bundle;
    bundle.SetName("QB 1");
    bundle.entries = {{0, 0.0, 0.0, 0.0}, {1, 2.0, 0.0, 0.0}};
    bundle.storeyHeight = 3.0;
    store.SetObject(-1, &bundle);
    store.ResetUndo(true);
    store.BeginChange();
    store.SetObject(6, nullptr);
    store.EndChange();
    SaveBytes(store);

    CDataBase other;
    ASSERT_TRUE(other.Load(PathOf("p.tvd")));
    messages.Clear();
    EXPECT_FALSE(other.GetObjectAt(7)->Calculate(true));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatText(2028, "QB 1", 2)});
}


// A single cross-section stored as calculated whose recalculation fails when the file is opened:
// the calculation reports it once, and the project opens with that record not calculated.
TEST_F(ProjectFile, FailedRecalculationWhileLoadingDoesNotStopTheLoad)
{
    CDBEinzelquerschnitt single;
    single.SetName("TQ 1");
    single.section.points = {CWandpunkt(1, 0.0, 0.0), CWandpunkt(2, 0.0, 5.0)};
    single.section.axes = {Axis(0, 1, 0.0)}; // no thickness: the input check refuses axis 1
    store.SetObject(-1, &single);
    dynamic_cast<CDBEinzelquerschnitt&>(*store.GetObjectAt(6)).section.valid = 1;
    AppendWall(store, "TQ 2");
    SaveBytes(store);

    CDataBase other;
    messages.Clear();
    ASSERT_TRUE(other.Load(PathOf("p.tvd")));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Fehler im Querschnitt 'TQ 1'!\nDie Wanddicke der Wandachse 1 ist unzulässig."});
    EXPECT_EQ(other.GetSlotCount(), 8);
    EXPECT_EQ(dynamic_cast<const CDBEinzelquerschnitt&>(*other.GetObjectAt(6)).section.valid, 0u);
    EXPECT_EQ(other.GetObjectAt(7)->GetName(), "TQ 2");
}

// Records stored as calculated come back from the file with the very results they had, the
// single cross-section, the bundle's combined section with its torsion characteristic, and the
// load case on them.
TEST_F(ProjectFile, CalculatedRecordsComeBackWithTheSameResults)
{
    CSectionBuilder channel;
    channel.Wall(3, 0, 0, 0, 0.3);
    channel.Wall(0, 0, 0, 6, 0.3);
    channel.Wall(0, 6, 3, 6, 0.3);
    CDBEinzelquerschnitt single;
    single.SetName("TQ 1");
    single.section = channel.section;
    store.SetObject(-1, &single);
    AppendBundle(store, 4);
    AppendLoadCase(store, 6.0);
    store.CalculateAll(true);
    const auto& section = dynamic_cast<const CDBEinzelquerschnitt&>(*store.GetObjectAt(6)).section;
    const auto& bundle = dynamic_cast<const CDBQuerbuendel&>(*store.GetObjectAt(7));
    const auto& loadCase = dynamic_cast<const CDBLastfall&>(*store.GetObjectAt(8));
    ASSERT_NE(section.valid, 0u);
    ASSERT_TRUE(bundle.GetTEw().has_value());
    ASSERT_TRUE(loadCase.IsCalculated());
    SaveBytes(store);

    CDataBase other;
    messages.Clear();
    ASSERT_TRUE(other.Load(PathOf("p.tvd")));
    EXPECT_TRUE(messages.Texts().empty());
    const auto& sectionRead = dynamic_cast<const CDBEinzelquerschnitt&>(*other.GetObjectAt(6)).section;
    const auto& bundleRead = dynamic_cast<const CDBQuerbuendel&>(*other.GetObjectAt(7));
    const auto& loadCaseRead = dynamic_cast<const CDBLastfall&>(*other.GetObjectAt(8));
    ASSERT_NE(sectionRead.valid, 0u);
    EXPECT_EQ(EveryResult(sectionRead), EveryResult(section));
    ASSERT_NE(bundleRead.section.valid, 0u);
    EXPECT_EQ(EveryResult(bundleRead.section), EveryResult(bundle.section));
    EXPECT_EQ(bundleRead.GetTEw(), bundle.GetTEw());
    ASSERT_TRUE(loadCaseRead.IsCalculated());
    EXPECT_EQ(loadCaseRead.bundle.sections.size(), loadCase.bundle.sections.size());
}

// A bundle stored as calculated whose combined section no longer calculates (a wall without
// thickness): the load reports it once, and the bundle opens not calculated.
TEST_F(ProjectFile, BundleWhoseSectionFailsOnLoadIsReportedOnce)
{
    AppendWall(store, "TQ 1");
    AppendBundle(store, 4);
    auto& bundle = dynamic_cast<CDBQuerbuendel&>(*store.GetObjectAt(7));
    bundle.section.points = {CWandpunkt(1, 0.0, 0.0), CWandpunkt(2, 0.0, 5.0)};
    bundle.section.axes = {Axis(0, 1, 0.0)};
    bundle.section.valid = 1;
    bundle.needsPrepare = 0;
    SaveBytes(store);

    CDataBase other;
    messages.Clear();
    ASSERT_TRUE(other.Load(PathOf("p.tvd")));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Fehler im Querschnitt 'QB 1'!\nDie Wanddicke der Wandachse 1 ist unzulässig."});
    const auto& read = dynamic_cast<const CDBQuerbuendel&>(*other.GetObjectAt(7));
    EXPECT_EQ(read.section.valid, 0u);
    EXPECT_FALSE(read.GetTEw().has_value());
}

// A bundle stored as calculated, with a load case on it, whose member list names a single
// cross-section that is not there (ordinal 1 of one): the bundle's own check reports the member
// once, as the file opens and again at "Alles berechnen", and the bundle keeps no results, so
// that the load case on it is not calculated either (without a word of its own: the bundle's
// message names the cause).
TEST_F(ProjectFile, BundleStoredAsCalculatedLosesItsSectionWhenItsOwnCheckFails)
{
    AppendAngle(store, "TQ 1");
    AppendBundle(store, 4);
    AppendLoadCase(store, 6.0);
    store.CalculateAll(true);
    auto& bundle = dynamic_cast<CDBQuerbuendel&>(*store.GetObjectAt(7));
    ASSERT_NE(bundle.section.valid, 0u);
    ASSERT_TRUE(dynamic_cast<const CDBLastfall&>(*store.GetObjectAt(8)).IsCalculated());
    bundle.entries[0].ordinal = 1;
    SaveBytes(store);

    CDataBase other;
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force ? "Alles berechnen" : "opened");
        messages.Clear();
        if (force)
            other.CalculateAll(true);
        else
            ASSERT_TRUE(other.Load(PathOf("p.tvd")));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatText(2028, "QB 1", 2)});
        const auto& read = dynamic_cast<const CDBQuerbuendel&>(*other.GetObjectAt(7));
        EXPECT_EQ(read.section.valid, 0u);
        EXPECT_FALSE(read.GetTEw().has_value());
        EXPECT_FALSE(dynamic_cast<const CDBLastfall&>(*other.GetObjectAt(8)).IsCalculated());
    }
}

// Stands in for a fault inside a calculation: the message with which the failing calculation
// at position throwAt reports itself throws instead; every other message is recorded.
class CThrowingMessages final : public CMessageService
{
public:
    explicit CThrowingMessages(int throwAt) : m_throwAt(throwAt), m_previous(SetMessageService(this)) {}
    ~CThrowingMessages() override { SetMessageService(m_previous); }

    void ShowStop(std::string_view text) override
    {
        if (m_shown++ == m_throwAt)
            throw std::runtime_error("fault");
        texts.emplace_back(text);
    }
    bool AskYesNo(std::string_view) override { return false; }
    EMessageAnswer AskSaveChanges(std::string_view) override { return EMessageAnswer::Cancel; }
    void ShowPlain(std::string_view) override {}

    std::vector<std::string> texts;

private:
    int m_throwAt;
    int m_shown = 0;
    CMessageService* m_previous;
};

// Anything thrown in a calculation while a file is read never leaves the loader: the load is
// refused with a message and the open project stays. (Memory that runs out inside a calculation
// is reported by the calculation itself, which then fails as any other.)
TEST_F(ProjectFile, ExceptionInACalculationWhileLoadingKeepsTheOpenProject)
{
    // Two calculations of this file fail when it is read: the cross-section stored as calculated
    // that has a wall without thickness, then the load case stored as calculated whose force
    // stands above the building.
    AppendAngle(store, "TQ 1");
    CDBEinzelquerschnitt thin;
    thin.SetName("TQ 2");
    thin.section.points = {CWandpunkt(1, 0.0, 0.0), CWandpunkt(2, 0.0, 5.0)};
    thin.section.axes = {Axis(0, 1, 0.0)};
    store.SetObject(-1, &thin);
    AppendBundle(store, 2);
    AppendLoadCase(store, 100.0); // above the 6 m building
    store.CalculateAll(true);
    dynamic_cast<CDBEinzelquerschnitt&>(*store.GetObjectAt(7)).section.valid = 1;
    dynamic_cast<CDBLastfall&>(*store.GetObjectAt(9)).bundle.calculated = 1;
    SaveBytes(store);

    struct Case
    {
        const char* what;
        int throwAt; // the failing calculation that throws
    };
    const Case cases[] = {
        {"in the cross-section's calculation", 0},
        {"in the load case's calculation", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDataBase open;
        AppendWall(open, "offen");
        open.ResetUndo(true);
        open.BeginChange();
        AppendWall(open, "zwei");
        open.EndChange();

        CThrowingMessages throwing(c.throwAt);
        bool loaded = true;
        EXPECT_NO_THROW(loaded = open.Load(PathOf("p.tvd")));
        EXPECT_FALSE(loaded);
        EXPECT_EQ(throwing.texts.empty() ? std::string() : throwing.texts.back(),
                  FormatText(2002, PathOf("p.tvd").string()));
        EXPECT_EQ(open.GetSlotCount(), 8);
        EXPECT_EQ(open.GetObjectAt(6)->GetName(), "offen");
        EXPECT_EQ(open.GetObjectAt(7)->GetName(), "zwei");
        EXPECT_EQ(open.CanUndoRedo(EUndoRedo::Undo), 1);
    }
}

} // namespace
