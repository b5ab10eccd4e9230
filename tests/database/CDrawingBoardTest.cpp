#include "CDrawingBoard.h"

#include "geometry/BinaryFile.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class CRecordingViews final : public CDrawingViewReceiver
{
public:
    void StoreDrawingView(int kind, const CVkMatrix& rotation) override { stored.emplace_back(kind, rotation); }
    std::vector<std::pair<int, CVkMatrix>> stored;
};

std::vector<std::uint8_t> Block(const CDrawingBoard& board)
{
    CBinaryWriter writer;
    board.SaveViews(writer);
    return writer.Bytes();
}

TEST(DrawingBoard, GroupsShareTheirDefaultRotation)
{
    CDrawingBoard board;
    // View types of one group, and types without a group (identity).
    const std::vector<std::vector<int>> groups = {{2}, {6, 7, 8, 9}, {10, 11}, {12}, {13, 14, 16},
                                                  {15, 20}, {17, 22}, {19}, {21}};
    for (const auto& group : groups) {
        for (int type : group)
            EXPECT_EQ(board.GetView(type).rotation, board.GetView(group[0]).rotation) << type;
        EXPECT_TRUE(board.GetView(group[0]).area.IsDegenerate());
    }
    for (int type : {0, 1, 3, 4, 5, 18})
        EXPECT_EQ(board.GetView(type).rotation, CVkMatrix()) << type;
    // Groups A and E, B and C, D, F and G, H and I have the same default turns.
    EXPECT_EQ(board.GetView(2).rotation, board.GetView(13).rotation);
    EXPECT_EQ(board.GetView(6).rotation, board.GetView(10).rotation);
    EXPECT_EQ(board.GetView(12).rotation, board.GetView(17).rotation);
    EXPECT_NE(board.GetView(2).rotation, board.GetView(12).rotation);
    EXPECT_EQ(board.GetView(19).rotation, board.GetView(21).rotation);
    EXPECT_EQ(Block(board).size(), 4200u);
}

TEST(DrawingBoard, AViewWaitsForTheLaidOutAreaOnlyWhileAPictureIsShown)
{
    // Without a laid-out window a zoom waits for the area; a record without a picture leaves
    // nothing to wait for.
    CDrawingBoard board;
    board.SetViewType(2);
    board.ZoomToView();
    EXPECT_TRUE(board.IsViewPending());
    board.SetViewType(-1);
    board.ZoomToView();
    EXPECT_FALSE(board.IsViewPending());
}

TEST(DrawingBoard, RotationsReachTheComposerByGroup)
{
    CDrawingBoard board;
    CRecordingViews receiver;
    board.SetViewReceiver(&receiver);

    // A reset of every group: kinds 2, 0, 1, 3, 4, 5 in group order, H's kind 7, then G's 6.
    board.ResetAllViews();
    std::vector<int> kinds;
    for (const auto& [kind, rotation] : receiver.stored)
        kinds.push_back(kind);
    EXPECT_EQ(kinds, (std::vector<int>{2, 0, 1, 3, 4, 5, 7, 6}));

    // Turning a spatial view and storing it changes its whole group and tells the composer.
    receiver.stored.clear();
    board.SetViewType(14);
    EXPECT_EQ(board.GetViewMode(), 2);
    board.RotateView(0);
    board.StoreView();
    ASSERT_EQ(receiver.stored.size(), 1u);
    EXPECT_EQ(receiver.stored[0].first, 4);
    EXPECT_NE(board.GetView(13).rotation, board.GetView(2).rotation);
    EXPECT_EQ(board.GetView(13).rotation, board.GetView(16).rotation);
    // "Umschalten auf Standardperspektive" brings the default back.
    board.RotateView(6);
    EXPECT_EQ(board.GetView(13).rotation, board.GetView(2).rotation);

    // Plane views do not turn; the internal-force views reach no kind when stored.
    board.SetViewType(6);
    const CVkMatrix plan = board.GetDrawing().GetInputMatrix();
    board.RotateView(0);
    EXPECT_EQ(board.GetDrawing().GetInputMatrix(), plan);
    receiver.stored.clear();
    board.SetViewType(19);
    board.StoreView();
    EXPECT_TRUE(receiver.stored.empty());
}

TEST(DrawingBoard, BlockRoundTripsAndToleratesOtherViewCounts)
{
    CDrawingBoard board;
    board.gridFlag = 0;
    board.gridSize = 0.5;
    board.rotationStep = 12.5;
    board.GetDrawing().Settings().SizeFactor[2] = 0.002;
    board.GetView(9).area = CVkGerade(CVkPunkt(0.0, 0.0, 0.0), CVkPunkt(2.0, 1.0, 0.0));
    const std::vector<std::uint8_t> block = Block(board);

    CDrawingBoard other;
    CRecordingViews receiver;
    other.SetViewReceiver(&receiver);
    CBinaryReader reader(block);
    ASSERT_TRUE(other.LoadViews(reader, 2));
    EXPECT_EQ(reader.BytesLeft(), 0u);
    EXPECT_EQ(Block(other), block);
    // The loaded rotations reach the composer at once, for the groups with a kind.
    EXPECT_EQ(receiver.stored.size(), 7u);

    // 22 views: the last keeps its default; 24 views: the extra one is skipped.
    const std::size_t tail = 4 + 128 + 8 + 8; // grid flag, grid size, settings, rotation step
    for (std::uint32_t count : {22u, 24u}) {
        SCOPED_TRACE(count);
        std::vector<std::uint8_t> bytes = block;
        std::memcpy(bytes.data(), &count, 4);
        if (count == 22)
            bytes.erase(bytes.end() - static_cast<std::ptrdiff_t>(tail + 176), bytes.end() - static_cast<std::ptrdiff_t>(tail));
        else
            bytes.insert(bytes.end() - static_cast<std::ptrdiff_t>(tail), 176, 0);
        CDrawingBoard read;
        CBinaryReader r(bytes);
        ASSERT_TRUE(read.LoadViews(r, 2));
        EXPECT_EQ(read.GetView(9).area.GetLength(), board.GetView(9).area.GetLength());
        EXPECT_EQ(read.GetView(22).rotation, CDrawingBoard().GetView(22).rotation);
        EXPECT_EQ(read.rotationStep, 12.5);
    }

    // Out-of-range values are brought into the dialog's bounds; a short block changes nothing.
    std::vector<std::uint8_t> bytes = block;
    const double huge = 1e300;
    std::memcpy(bytes.data() + bytes.size() - 8, &huge, 8);
    CBinaryReader r(bytes);
    ASSERT_TRUE(other.LoadViews(r, 2));
    EXPECT_EQ(other.rotationStep, 100000.0);
    CBinaryReader shortReader(std::span(block.data(), block.size() - 1));
    EXPECT_FALSE(other.LoadViews(shortReader, 2));
    EXPECT_EQ(other.rotationStep, 100000.0);
}

} // namespace
