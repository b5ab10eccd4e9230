/*
 * Prints picture records through a recording composer and checks where the image lands. The
 * composer runs the print callback in two passes and logs its calls, so a test can tell space
 * reserved in the text flow from an image that is really drawn. Placement 0 takes the text-flow
 * route, placement 1 the aligned one.
 */
#include "CDBAusgabe.h"
#include "CDBImage.h"
#include "RecordingComposer.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// 300 x 150 pixels at 96 dpi: 300 / 96 x 2.54 = 7.9375 cm by 3.96875 cm; scale 2 doubles both.
// The recording composer's print area runs from (2.0, 0.5) to (20.5, 29.2). Tolerance 1e-9.
constexpr double kWidth = 15.875, kHeight = 7.9375, kTolerance = 1e-9;

CDBImage Picture(int placement, int hAlign, int vAlign, CVkPunkt offset)
{
    CDBImage picture;
    picture.SetBitmap(QImage(300, 150, QImage::Format_RGB32), 96.0f);
    picture.scale = 2.0;
    picture.placement = placement;
    picture.hAlign = hAlign;
    picture.vAlign = vAlign;
    picture.offset = offset;
    return picture;
}

TEST(PicturePrint, InTheTextFlowSitsAtTheBottomOfItsReservedBlock)
{
    CDBImage picture = Picture(0, 0, 2, {});
    CDBAusgabe protocol;
    CRecordingComposer composer;
    composer.Compose([&] { picture.Print(protocol, composer, 0); });

    const auto reserves = composer.CallsOfKind(StcComposerCall::Reserve);
    ASSERT_EQ(reserves.size(), 2u) << "one block in each pass";
    EXPECT_NEAR(reserves[0].height, kHeight, kTolerance);
    const auto images = composer.CallsOfKind(StcComposerCall::Image);
    ASSERT_EQ(images.size(), 1u) << "drawn only in the drawing pass";
    EXPECT_NEAR(images[0].corner.x, 2.0, kTolerance);
    // The block starts at the 29.2 edge of the print area, and the corner lies one picture height
    // from it: 29.2 - 7.9375 = 21.2625.
    EXPECT_NEAR(images[0].corner.y, 29.2 - kHeight, kTolerance);
    EXPECT_NEAR(images[0].width, kWidth, kTolerance);
    EXPECT_NEAR(images[0].height, kHeight, kTolerance);
}

TEST(PicturePrint, PlacedByAlignmentAndOffsetWithoutMovingTheCursor)
{
    struct Case { int hAlign, vAlign; CVkPunkt offset; double x, y; };
    // The area is 18.5 wide and 28.7 high. The expected corners are (5.125, 9.88125), (3.3125,
    // 0.5) and (1.0, 21.2625); the offset is added after aligning.
    const Case cases[] = {
        {2, 1, {0.5, -1.0, 0.0}, 20.5 - kWidth + 0.5, 0.5 + (28.7 - kHeight) / 2 - 1.0},
        {1, 0, {}, 2.0 + (18.5 - kWidth) / 2, 0.5},
        {7, 2, {1.0, 0.0, 0.0}, 1.0, 29.2 - kHeight}, // an unknown alignment leaves 0
    };
    for (const auto& c : cases) {
        CDBImage picture = Picture(1, c.hAlign, c.vAlign, c.offset);
        CDBAusgabe protocol;
        CRecordingComposer composer;
        composer.Compose([&] { picture.Print(protocol, composer, 0); });
        // A reserved block would advance the text, so its absence shows that the cursor stays put.
        EXPECT_TRUE(composer.CallsOfKind(StcComposerCall::Reserve).empty());
        const auto images = composer.CallsOfKind(StcComposerCall::Image);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_NEAR(images[0].corner.x, c.x, kTolerance) << c.hAlign;
        EXPECT_NEAR(images[0].corner.y, c.y, kTolerance) << c.vAlign;
    }
}

} // namespace
