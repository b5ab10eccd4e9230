// The page composer draws every kind of graphic in the perspective of its views from the start:
// before any table has shown a picture, a protocol shows a cross-section in plan.

#include "GraphicsTestSupport.h"

#include "database/CDBAusgabe.h"
#include "database/CDBEinzelquerschnitt.h"
#include "database/CDataBase.h"
#include "output/CDocumentComposition.h"
#include "output/CPrintDoc.h"

#include <QTemporaryDir>

#include <algorithm>
#include <utility>

namespace {

// The first view type of the group whose views reach each drawing kind of the composer.
constexpr int FirstViewOfKind[CPrintDoc::DrawingKindCount] = {6, 10, 2, 12, 13, 15, 17, 19};

constexpr int SectionGraphicKey = 2208; // "Grafik Einzelquerschnitt"

// Composes the one protocol of the project with only its cross-section's graphic and returns the
// shorter and the longer side of what the graphic drew (without texts).
std::pair<double, double> ComposeSectionGraphic(CDataBase& store, CPrintDoc& doc)
{
    std::vector<int> protocols;
    EXPECT_EQ(store.CollectIndices(protocols, CID_DBAusgabe), 1);
    auto& protocol = *static_cast<CDBAusgabe*>(store.GetObjectAt(protocols.at(0)));
    // The record entry of the cross-section and the graphic entry after it.
    for (CPrintDocPoint& entry : protocol.Outline)
        entry.SetPrint(0);
    for (std::size_t i = 0; i + 1 < protocol.Outline.size(); ++i) {
        if (protocol.Outline[i].Group == 1 && protocol.Outline[i + 1].Key == SectionGraphicKey) {
            protocol.Outline[i].SetPrint(1);
            protocol.Outline[i + 1].SetPrint(1);
        }
    }
    CDocumentComposition(protocol, store, doc).ComposeDocument();
    EXPECT_GT(doc.OutputDrawing.GetElementCount(), 0);
    double xMin = 0.0, yMin = 0.0, xMax = 0.0, yMax = 0.0;
    doc.OutputDrawing.ComputeExtents(&xMin, &yMin, &xMax, &yMax, nullptr, 0, -1, -1);
    const double width = xMax - xMin;
    const double height = yMax - yMin;
    return {std::min(width, height), std::max(width, height)};
}

} // namespace

TEST_F(CTarvelAppTest, EveryDrawingKindHoldsTheRotationOfItsViewsRightAfterStart)
{
    ASSERT_TRUE(Start());
    const CPrintDoc& doc = app->GetPrintDoc();
    for (int kind = 0; kind < CPrintDoc::DrawingKindCount; ++kind) {
        EXPECT_EQ(doc.DrawingViews[kind], app->GetDrawingBoard().GetView(FirstViewOfKind[kind]).rotation) << kind;
        EXPECT_FALSE(doc.DrawingViews[kind] == CVkMatrix()) << kind;
    }
}

TEST_F(CTarvelAppTest, AProtocolComposedBeforeAnyPictureShowsTheCrossSectionInPlan)
{
    // In plan the 6 x 4 m box spans both directions of the page; seen edge-on it would be a
    // line no wider than its walls.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("kasten.tvd");
    ASSERT_TRUE(Start());
    CDBEinzelquerschnitt single;
    single.SetName("TQ 1");
    single.section = MakeBox();
    ASSERT_TRUE(Store().SetObject(-1, &single));
    CDBAusgabe protocol;
    protocol.SetName("AP 1");
    protocol.BuildDefaultOutline(Store());
    ASSERT_TRUE(Store().SetObject(-1, &protocol));
    ASSERT_TRUE(Store().Save(path.toStdString()));

    for (const char* when : {"in the new project", "right after opening it"}) {
        SCOPED_TRACE(when);
        const auto [shorter, longer] = ComposeSectionGraphic(Store(), app->GetPrintDoc());
        EXPECT_NEAR(shorter, 4.0, 0.5);
        EXPECT_NEAR(longer, 6.0, 0.5);
        Stop();
        ASSERT_TRUE(Start({path}));
    }
}
