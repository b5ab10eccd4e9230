// Texts laid out through a cache that outlives its devices: they are measured and drawn to the
// pixel as without it, when first laid out and when taken from the cache; and a text is left out
// of a painting only where no part of it could reach the surface.

#include "CPainterDevice.h"
#include "CVkDeviceContext.h"
#include "EmbeddedFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace {

constexpr int SurfaceWidth = 300;
constexpr int SurfaceHeight = 200;

// Labels of every alignment, four escapements, both faces and three heights, one pixel per model
// unit, on a grid that reaches 60 pixels beyond the surface on every side, so that some lie
// wholly beyond it and some reach into it from beyond its edges.
void RecordLabels(CVkDeviceContext& list)
{
    const int alignments[] = {VkAlignLeft | VkAlignTop,      VkAlignCenter | VkAlignTop,     VkAlignRight | VkAlignTop,
                              VkAlignLeft | VkAlignBaseline, VkAlignCenter | VkAlignBottom, VkAlignRight | VkAlignBottom};
    const double angles[] = {0.0, std::numbers::pi / 6.0, std::numbers::pi / 2.0, 3.5};
    int n = 0;
    for (int y = -60; y <= SurfaceHeight + 60; y += 23) {
        for (int x = -60; x <= SurfaceWidth + 60; x += 29, ++n) {
            const CVkPunkt at(x + 0.37 * (n % 3), y + 0.21 * (n % 4), 0.0);
            const double height = 7.0 + 4.0 * (n % 3);
            const std::string text = n % 5 == 0 ? "S" : std::to_string(n * 37 % 1000);
            if (n % 7 == 0)
                list.AddSymbolText(at, height, angles[n % 4], alignments[n % 6], "y");
            else
                list.AddText(at, height, angles[n % 4], alignments[n % 6], text);
        }
    }
}

// The labels painted through a device with the cache (none: without one) on an image of the
// given size, the painter moved by the shift.
QImage Paint(const CVkDeviceContext& labels, CPainterTextCache* cache, QSize size = {SurfaceWidth, SurfaceHeight},
             QPoint shift = {})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(shift);
    CPainterDevice dc(painter, 1.0, 1.0);
    dc.SetTextCache(cache);
    dc.SetViewportOrg(0, SurfaceHeight);
    dc.SetMapMode(EVkMapMode::Anisotropic);
    dc.SetViewportExt(1, -1);
    dc.SetBkMode(VkBackgroundTransparent);
    CVkDeviceContext list = labels;
    list.DrawList(&dc);
    return image;
}

class CPainterTextCacheTest : public ::testing::Test
{
protected:
    void SetUp() override { RecordLabels(labels); }

    CVkDeviceContext labels;
};

TEST_F(CPainterTextCacheTest, DrawsEveryLabelAsWithoutTheCacheWhenLaidOutAndWhenKept)
{
    const QImage uncached = Paint(labels, nullptr);
    QImage blank(uncached.size(), uncached.format());
    blank.fill(Qt::white);
    ASSERT_NE(uncached, blank);
    CPainterTextCache cache;
    EXPECT_EQ(Paint(labels, &cache), uncached);
    EXPECT_EQ(Paint(labels, &cache), uncached);
}

// So many numbers of one height that their face sums their widths from their characters, as
// the labels of a large section: centred and right-aligned at two escapements, each drawn to the
// pixel where it is drawn without the cache.
TEST_F(CPainterTextCacheTest, DrawsManyNumbersAsWithoutTheCache)
{
    CVkDeviceContext numbers;
    for (int n = 0; n < 1200; ++n) {
        const CVkPunkt at(7.3 * (n % 40) + 0.29 * (n % 7), 6.1 * (n / 40) + 0.17 * (n % 5), 0.0);
        numbers.AddText(at, 9.0, n % 3 == 0 ? std::numbers::pi / 6.0 : 0.0,
                        n % 2 == 0 ? VkAlignCenter | VkAlignBottom : VkAlignRight | VkAlignTop,
                        n % 4 == 0 ? std::to_string(-0.25 * n) : std::to_string(n));
    }
    const QImage uncached = Paint(numbers, nullptr);
    CPainterTextCache cache;
    EXPECT_EQ(Paint(numbers, &cache), uncached);
    EXPECT_EQ(Paint(numbers, &cache), uncached);
}

TEST_F(CPainterTextCacheTest, LeavesOutOnlyLabelsThatCannotReachTheSurface)
{
    // The same labels on a surface three times as large, with the small one in its middle: there
    // nothing reaching the middle is left out, so the middle shows all that may be seen.
    CPainterTextCache cache;
    const QImage whole = Paint(labels, &cache, {3 * SurfaceWidth, 3 * SurfaceHeight}, {SurfaceWidth, SurfaceHeight});
    EXPECT_EQ(Paint(labels, &cache), whole.copy(SurfaceWidth, SurfaceHeight, SurfaceWidth, SurfaceHeight));
}

TEST_F(CPainterTextCacheTest, MeasuresAsTheUnhintedDeviceFontWhenLaidOutAndWhenKept)
{
    struct StcCase
    {
        StcVkFont font;
        std::string text;
    };
    const StcCase cases[] = {{{"Arial", 200, 0}, "1"},     {{"Arial", 200, 0}, "1999"}, {{"Arial", -200, 900}, "S"},
                             {{"tvfont", 200, 0}, "y"},    {{"Arial", 13, 0}, "-0.0347"}, {{"Arial", 0, 0}, "M"}};
    CPainterTextCache cache;
    for (int pass = 0; pass < 2; ++pass) {
        for (const StcCase& c : cases) {
            SCOPED_TRACE(c.font.face + " " + std::to_string(c.font.height) + " " + c.text);
            StcVkDeviceSize expected;
            if (c.font.height != 0) {
                QFont font(ResolveFontFace(c.font.face));
                font.setPixelSize(std::abs(c.font.height));
                font.setStyleHint(QFont::SansSerif);
                font.setHintingPreference(QFont::PreferNoHinting);
                const QFontMetricsF metrics(font);
                expected = {static_cast<int>(std::round(metrics.horizontalAdvance(QString::fromStdString(c.text)))),
                            static_cast<int>(std::round(metrics.ascent() + metrics.descent()))};
            }
            EXPECT_EQ(cache.Measure(c.font, c.text), expected);
        }
    }
}

// A face that laid out many texts sums the widths of numbers from their characters: to the last
// bit as laid out whole, before and after that begins, while texts with other characters are
// still laid out.
TEST(CPainterTextCacheNumbersTest, WidthsOfNumbersSummedFromTheirCharactersAreThoseLaidOut)
{
    struct StcCase
    {
        StcVkFont font;
        int pixelSize;
        bool hinted;
    };
    const StcCase cases[] = {{{"Arial", 13, 0}, 13, false}, {{"Arial", 13, 0}, 11, true}, {{"Arial", 200, 0}, 200, false},
                             {{"tvfont", 13, 0}, 13, true}};
    for (const StcCase& c : cases) {
        SCOPED_TRACE(c.font.face + " " + std::to_string(c.pixelSize) + (c.hinted ? " hinted" : ""));
        CPainterTextCache cache;
        CPainterTextCache::StcFace& face = cache.GetFace(c.font, c.pixelSize, c.hinted);
        for (int n = 0; n < 1500; ++n) {
            const std::string texts[] = {std::to_string(n), std::to_string(-0.37 * n), "+" + std::to_string(n % 97) + ",5",
                                         " " + std::to_string(n * 7919), "S" + std::to_string(n), "H\xc3\xb6he " + std::to_string(n)};
            for (const std::string& text : texts) {
                const double laidOut = face.metrics.horizontalAdvance(QString::fromStdString(text));
                ASSERT_EQ(cache.GetWidth(face, text), laidOut) << text;
            }
        }
    }
}

} // namespace
