// The protocol writer makes the cells of a table row, and records a graphic, only for a row or a
// graphic that is drawn: the measuring pass reserves their space and prepares nothing.

#include "CProtocolWriter.h"
#include "ProtocolStub.h"
#include "RecordingComposer.h"

#include <gtest/gtest.h>

#include <array>

TEST(CProtocolWriter, MakesRowsAndGraphicsOnlyWhereTheyAreDrawn)
{
    CDBAusgabe protocol;
    CRecordingComposer composer;
    const std::array<double, 2> widths{2.0, 3.0};
    for (const int pass : {1, 0}) {
        composer.BeginPass(pass);
        CProtocolWriter writer(protocol, composer);
        int rowsMade = 0;
        writer.WriteTableRow(widths, [&] {
            ++rowsMade;
            return std::vector<std::string>{" 1", " 2.000"};
        }, false);
        int graphicsRecorded = 0;
        writer.WritePageGraphic(DrawingKindSingleSection, [&](CGeoDrawing&) { ++graphicsRecorded; });
        const int drawn = pass == 0 ? 1 : 0;
        EXPECT_EQ(rowsMade, drawn) << "pass " << pass;
        EXPECT_EQ(graphicsRecorded, drawn) << "pass " << pass;
        // Both passes reserve the row and the graphic.
        EXPECT_EQ(composer.CursorMovesOfPass(pass).size(), 3u) << "pass " << pass;
    }
}

// A page graphic is fitted into its block less the room a window keeps round a picture on every
// side; a block no larger than that room on both sides gives the picture all of itself.
TEST(CProtocolWriter, APageGraphicKeepsTheFitMarginWithinItsBlock)
{
    CDBAusgabe protocol;
    constexpr double margin = PageGraphicMargin;
    const struct
    {
        double height; // of the block
        double inset;  // of the target within it
    } cases[] = {{8.0, margin}, {2 * margin + 0.01, margin}, {2 * margin, 0.0}, {0.2, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        CRecordingComposer composer;
        composer.tableLayout.GraphicsHeight[DrawingKindSingleSection] = c.height;
        composer.Compose([&] {
            CProtocolWriter(protocol, composer).WritePageGraphic(DrawingKindSingleSection, [](CGeoDrawing&) {});
        });
        const std::vector<StcComposerCall> targets = composer.CallsOfKind(StcComposerCall::Target);
        ASSERT_EQ(targets.size(), 1u);
        const double top = composer.upperRight.y;
        const double width = composer.upperRight.x - composer.lowerLeft.x;
        EXPECT_NEAR(targets[0].corner.x, composer.lowerLeft.x + c.inset, 1e-12);
        EXPECT_NEAR(targets[0].corner.y, top - c.height + c.inset, 1e-12);
        EXPECT_NEAR(targets[0].width, width - 2 * c.inset, 1e-12);
        EXPECT_NEAR(targets[0].height, c.height - 2 * c.inset, 1e-12);
    }
}

TEST(CProtocolWriter, CellTextsAreABlankAndTheNumberInCLocaleNotation)
{
    // A 1-based number of the largest index a file can hold is wider than int.
    const struct { long long value; const char* text; } integers[] = {
        {0, " 0"}, {-12, " -12"}, {2147483647, " 2147483647"}, {2147483648, " 2147483648"}};
    for (const auto& c : integers)
        EXPECT_EQ(FormatCellInt(c.value), c.text) << c.value;
    // Three decimals, rounded as printf's "%.3lf" rounds: sixteenths are exact binary halves of
    // the third decimal and go to its even neighbour.
    const struct { double value; const char* text; } decimals[] = {
        {0.0, " 0.000"}, {1234.5678, " 1234.568"}, {-3.14159, " -3.142"}, {-0.0004, " 0.000"},
        {0.0625, " 0.062"}, {0.1875, " 0.188"}, {1e9, " 1000000000.000"}};
    for (const auto& c : decimals)
        EXPECT_EQ(FormatCellDecimal(c.value), c.text) << c.value;
}
