// The cross-section object: tolerant equality of the input, copies, the file block and the
// editing operations.

#include "CQuerschnitt.h"
#include "FakeOwner.h"
#include "RecordingMessages.h"
#include "SectionBuilder.h"
#include "SectionResults.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace {

CWandoeffnung Opening(int axis, double a)
{
    CWandoeffnung o;
    o.axis = axis;
    o.ti = 0.1;
    o.a = a;
    o.b = 1.0;
    o.h = 2.0;
    o.BrH = 0.5;
    return o;
}

// Three axes 1-2, 2-3, 3-4 with one opening on each.
CQuerschnitt Chain()
{
    CQuerschnitt q;
    for (int i = 0; i < 4; ++i)
        q.points.emplace_back(i + 1, 4.0 * i, 0.0);
    for (int i = 0; i < 3; ++i) {
        q.axes.push_back(Axis(i, i + 1, 0.2));
        q.openings.push_back(Opening(i, 1.0 + i));
    }
    return q;
}

TEST(CQuerschnittRows, EqualityIsTolerantAndCoversTypedFieldsOnly)
{
    const CWandpunkt p(3, 1.0, 2.0);
    EXPECT_TRUE(p == CWandpunkt(3, 1.0 + 5e-7, 2.0));
    EXPECT_TRUE(p != CWandpunkt(3, 1.0 + 2e-6, 2.0));
    EXPECT_TRUE(p != CWandpunkt(4, 1.0, 2.0));
    CWandpunkt derived = p;
    derived.part = 7;
    derived.graphic = 2;
    EXPECT_TRUE(p == derived);

    EXPECT_TRUE(Axis(0, 1, 0.2) == Axis(0, 1, 0.2000009));
    EXPECT_TRUE(Axis(0, 1, 0.2) != Axis(1, 0, 0.2));
    CWandoeffnung o = Opening(0, 1.0);
    o.BrH += 2e-6;
    EXPECT_TRUE(o != Opening(0, 1.0));
}

TEST(CQuerschnittObject, ComparesRowsInOrderAndNeverResults)
{
    CQuerschnitt a = Chain();
    CQuerschnitt b = Chain();
    b.valid = 1;
    b.values.A = 5.0;
    EXPECT_TRUE(a == b);
    std::swap(b.points[0], b.points[1]);
    EXPECT_TRUE(a != b);
}

TEST(CQuerschnittObject, CopyTakesOwnerAndRowsButNotValidity)
{
    CFakeOwner owner("Kern");
    CQuerschnitt source = Chain();
    source.owner = &owner;
    source.valid = 1;
    source.points[1].part = 4;
    CQuerschnitt copy;
    copy = source;
    EXPECT_EQ(copy.owner, &owner);
    EXPECT_EQ(copy.valid, 0u);
    EXPECT_EQ(copy.points[1].part, 4) << "derived row fields are copied too";
    EXPECT_TRUE(copy == source);
}

TEST(CQuerschnittObject, FileBlockSizesAndRoundTrip)
{
    CBinaryWriter empty;
    CQuerschnitt().Save(empty);
    EXPECT_EQ(empty.Bytes().size(), 16u) << "three zero counts and the valid flag";

    CQuerschnitt one;
    one.points.emplace_back(1, 2.5, -1.25);
    one.axes.push_back(Axis(0, 0, 0.3));
    one.openings.push_back(Opening(0, 0.75));
    one.valid = 1;
    CBinaryWriter writer;
    one.Save(writer);
    EXPECT_EQ(writer.Bytes().size(), 4u + 20 + 4 + 16 + 4 + 44 + 4);

    CQuerschnitt loaded;
    CBinaryReader reader(writer.Bytes());
    ASSERT_TRUE(loaded.Load(reader, 2));
    EXPECT_EQ(reader.BytesLeft(), 0u);
    EXPECT_TRUE(loaded == one);
    EXPECT_EQ(loaded.valid, 1u) << "the flag as read; results come from the record's recalculation";
    EXPECT_TRUE(loaded.parts.empty());
    EXPECT_EQ(loaded.points[0].part, -1) << "derived fields are not stored";

    const CQuerschnitt chain = Chain();
    CBinaryWriter chainWriter;
    chain.Save(chainWriter);
    CBinaryReader chainReader(chainWriter.Bytes());
    CQuerschnitt chainLoaded;
    ASSERT_TRUE(chainLoaded.Load(chainReader, 2));
    EXPECT_TRUE(chainLoaded == chain);
}

TEST(CQuerschnittObject, DamagedBlocksFailAndLeaveTheSectionAlone)
{
    const CQuerschnitt chain = Chain();
    CBinaryWriter writer;
    chain.Save(writer);
    const std::vector<std::uint8_t>& bytes = writer.Bytes();

    for (std::size_t cut : {std::size_t{3}, std::size_t{30}, bytes.size() - 1}) {
        CQuerschnitt target = Chain();
        target.points.pop_back();
        const CQuerschnitt before = target;
        CBinaryReader reader(std::span<const std::uint8_t>(bytes.data(), cut));
        EXPECT_FALSE(target.Load(reader, 2)) << "cut at " << cut;
        EXPECT_TRUE(target == before);
    }

    // A count that the bytes left cannot hold fails before anything is allocated.
    CBinaryWriter huge;
    huge.Write(std::uint32_t{0xFFFFFFF0u});
    huge.Write(std::int32_t{1});
    CQuerschnitt target;
    CBinaryReader reader(huge.Bytes());
    EXPECT_FALSE(target.Load(reader, 2));
    EXPECT_TRUE(target.points.empty());
}

TEST(CQuerschnittObject, WallElementAndPartNeedValidResultsAndIndex)
{
    CQuerschnitt q = Chain();
    CRecordingMessages messages;
    ASSERT_TRUE(q.Calculate(nullptr));
    for (int bad : {-1, 3})
        EXPECT_EQ(q.GetWallElement(bad), nullptr) << bad;
    ASSERT_NE(q.GetWallElement(2), nullptr);
    EXPECT_EQ(q.GetWallElement(2)->axis, 2);
    EXPECT_EQ(q.GetPartOfAxis(2), 0);
    q.valid = 0;
    EXPECT_EQ(q.GetWallElement(0), nullptr);
    EXPECT_EQ(q.GetPartOfAxis(0), -1);
}

// Two boxes 3 x 4 that share a wall, with a door in the shared wall, beside a channel: two
// partial cross-sections, two cells.
CQuerschnitt BoxesAndChannel()
{
    CSectionBuilder b;
    b.Ring({{0, 0}, {3, 0}, {6, 0}, {6, 4}, {3, 4}, {0, 4}}, 0.3);
    b.Opening(b.Wall(3, 0, 3, 4, 0.25), 1.0, 1.5, 0.05);
    b.Wall(10, 0, 10, 4, 0.2);
    b.Wall(10, 4, 12, 4, 0.2);
    b.Opening(b.Wall(10, 0, 12, 0, 0.2), 0.5, 1.0, 0.1);
    return b.section;
}

// A cross-section calculated anew after its walls changed, to fewer or more partial
// cross-sections, walls, cells and openings, has every result to the bit that a cross-section
// calculated for the first time has: nothing of the calculation before stays behind.
TEST(CQuerschnittObject, RecalculationAfterAnEditGivesTheResultsOfAFirstCalculation)
{
    struct Case
    {
        const char* what;
        CQuerschnitt before, after;
    };
    const Case cases[] = {
        {"boxes and channel, then a chain", BoxesAndChannel(), Chain()},
        {"a chain, then boxes and channel", Chain(), BoxesAndChannel()},
        {"the same walls again", BoxesAndChannel(), BoxesAndChannel()},
    };
    CRecordingMessages messages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuerschnitt first = c.after;
        ASSERT_TRUE(first.Calculate(nullptr));
        CQuerschnitt again = c.before;
        ASSERT_TRUE(again.Calculate(nullptr));
        again = c.after;
        ASSERT_TRUE(again.Calculate(nullptr));
        EXPECT_EQ(EveryResult(again), EveryResult(first));
    }
}

// A calculation keeps its results only when each of them is finite: the section values of the
// whole and of every part, and the extreme unit stresses with their largest magnitude. The
// input check's bounds keep them finite for every input it passes.
TEST(CQuerschnittObject, AnyResultBeyondTheDoublesIsNotFinite)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const std::function<void(CQuerschnitt&)> spoil[] = {
        [](CQuerschnitt& q) { q.values.Aww2 = inf; },
        [](CQuerschnitt& q) { q.values.yM = std::numeric_limits<double>::quiet_NaN(); },
        [](CQuerschnitt& q) { q.parts[0]->values.Ayz = -inf; },
        [](CQuerschnitt& q) { q.extremes[2 * 4 + 1].value = inf; }, // the maximum of Vy
        [](CQuerschnitt& q) { q.largestUnitStress = inf; },
    };
    CSectionBuilder box;
    box.Ring({{0.0, 0.0}, {4.0, 0.0}, {4.0, 2.0}, {0.0, 2.0}}, 0.25);
    for (std::size_t k = 0; k < std::size(spoil); ++k) {
        CQuerschnitt q = box.section;
        ASSERT_TRUE(q.Calculate(nullptr));
        EXPECT_TRUE(q.HasFiniteResults());
        spoil[k](q);
        EXPECT_FALSE(q.HasFiniteResults()) << k;
    }
}

// A cell system without a pivot cannot be solved; the message names the record whose
// cross-section it is, as every message of a calculation does.
TEST(CQuerschnittObject, AnUnsolvableCellSystemNamesItsSection)
{
    CRecordingMessages messages;
    const CFakeOwner owner("Kern");
    CQuerschnitt section;
    section.owner = &owner;
    CTeilquerschnitt part(&section, 0);
    part.matrix.assign(4, 0.0);
    EXPECT_FALSE(part.InvertMatrix(2));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Fehler bei der Teilquerschnittsermittlung von 'Kern'!\nGleichungssystem nicht lösbar!"});
}

TEST(CQuerschnittEditing, DeletingAnAxisKeepsOpeningsOnTheirAxes)
{
    CQuerschnitt q = Chain();
    EXPECT_FALSE(q.DeleteAxis(3));
    ASSERT_TRUE(q.DeleteAxis(1));
    ASSERT_EQ(q.axes.size(), 2u);
    ASSERT_EQ(q.openings.size(), 2u);
    EXPECT_EQ(q.openings[0].axis, 0);
    EXPECT_EQ(q.openings[1].axis, 1) << "the opening of old axis 3 follows it to index 1";
    EXPECT_DOUBLE_EQ(q.openings[1].a, 3.0);
    EXPECT_EQ(q.axes[1].start, 2);
}

TEST(CQuerschnittEditing, DuplicateAndSplitPutTheOpeningsOnTheSecondHalf)
{
    CQuerschnitt q = Chain();
    q.AddPoint(CWandpunkt(9, 6.0, 0.0)); // point 4, midway on axis 3-4
    ASSERT_TRUE(q.DuplicateAxis(1));
    q.SplitAxisAt(1, 4);
    ASSERT_EQ(q.axes.size(), 4u);
    EXPECT_EQ(q.axes[1].start, 1);
    EXPECT_EQ(q.axes[1].end, 4);
    EXPECT_EQ(q.axes[2].start, 4);
    EXPECT_EQ(q.axes[2].end, 2);
    EXPECT_EQ(q.openings[0].axis, 0);
    EXPECT_EQ(q.openings[1].axis, 2);
    EXPECT_EQ(q.openings[2].axis, 3);
    EXPECT_FALSE(q.DuplicateAxis(4));
}

TEST(CQuerschnittEditing, MergingPointsRenumbersEveryAxis)
{
    // Merge point 0 into point 3 (which moves down to 2): axis 0-1 becomes 2-0.
    CQuerschnitt q = Chain();
    ASSERT_TRUE(q.MergePoints(0, 3));
    ASSERT_EQ(q.points.size(), 3u);
    EXPECT_EQ(q.points[2].number, 4);
    EXPECT_EQ(q.axes[0].start, 2);
    EXPECT_EQ(q.axes[0].end, 0);
    EXPECT_EQ(q.axes[2].start, 1);
    EXPECT_EQ(q.axes[2].end, 2);
    EXPECT_FALSE(q.MergePoints(3, 0));
    EXPECT_FALSE(q.MergePoints(1, 1));
}

} // namespace
