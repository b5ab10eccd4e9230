/*
 * Checks the size, file format, comparison and copying of picture records. Some tests assemble a
 * file by hand: they save a record without a bitmap, switch on its bitmap flag and append a bitmap
 * block, which works because that block follows the last field. The class mask stands first in the
 * saved bytes and is read separately, so a reader has to pass the mask before the record's Load is
 * called.
 */
#include "CDBImage.h"
#include "RecordFactory.h"

#include "geometry/BinaryFile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Saves a picture and reads it back into a record made from the mask, as the loader does.
std::unique_ptr<CDBObject> RoundTrip(const CDBImage& image, std::vector<std::uint8_t>& bytes)
{
    CBinaryWriter writer;
    image.Save(writer);
    bytes = writer.Bytes();
    CBinaryReader reader(bytes);
    CClassID mask;
    EXPECT_TRUE(mask.Load(reader, 2));
    auto record = CreateRecord(mask, nullptr);
    EXPECT_TRUE(record && record->Load(reader, 2));
    // Load must consume exactly what Save wrote, otherwise whatever follows the record in a file
    // would be read from the wrong place.
    EXPECT_EQ(reader.BytesLeft(), 0u);
    return record;
}

TEST(Picture, NaturalSizeFollowsPixelsAndResolution)
{
    CDBImage image;
    // Starting from -1 shows that the call itself writes the zeros for a picture without a bitmap.
    double w = -1, h = -1;
    image.GetSizeInCm(w, h);
    EXPECT_EQ(w, 0.0);
    EXPECT_EQ(h, 0.0);

    image.SetBitmap(QImage(300, 150, QImage::Format_RGB32), 96.0f);
    image.GetSizeInCm(w, h);
    // 300 / 96 in = 3.125 in = 7.9375 cm; 150 / 96 in = 3.96875 cm.
    EXPECT_DOUBLE_EQ(w, 7.9375);
    EXPECT_DOUBLE_EQ(h, 3.96875);
}

TEST(Picture, WithoutBitmapStopsAfterTheLastField)
{
    CDBImage image;
    image.SetName("L");
    std::vector<std::uint8_t> bytes;
    RoundTrip(image, bytes);
    // mask 8 + name 6 + description 5 + extra1 4 + extraText 5 + flag 4 + extra2 4 + placement 4
    // + scale 8 + alignments 8 + offset 24 + extra3 4.
    EXPECT_EQ(bytes.size(), 8u + 6 + 5 + 4 + 5 + 4 + 4 + 4 + 8 + 8 + 24 + 4);
    // Starts at 1 so that the zero has to come from the file. The flag sits at offset 28 of the 84
    // bytes, after the mask, both texts, extra1 and extraText.
    std::uint32_t flag = 1;
    std::memcpy(&flag, bytes.data() + 8 + 6 + 5 + 4 + 5, 4);
    EXPECT_EQ(flag, 0u);
}

// A 24-bit bitmap of width 10 and height 2 as the file holds it: rows of 30 pixel bytes padded
// to 32, so 64 bytes of pixels; a palette with no entries; odd resolutions kept exactly.
std::vector<std::uint8_t> TwentyFourBitFile()
{
    CDBImage image;
    image.extra1 = 7;
    image.extraText = "x";
    image.placement = 1;
    image.scale = 2.0;
    image.hAlign = 2;
    image.vAlign = 1;
    image.offset = CVkPunkt(1.0, 2.0, 0.0);
    CBinaryWriter writer;
    image.Save(writer);
    std::vector<std::uint8_t> bytes = writer.Bytes();
    // Empty name and description take 5 bytes each and the text "x" takes 6, so the flag is again
    // at offset 28. Its low byte comes first, which makes the stored value 1.
    bytes[8 + 5 + 5 + 4 + 6] = 1; // bitmap flag
    CBinaryWriter bits;
    // The head of the block is 16 bytes: height, width, stride and pixel format, in that order.
    // The pixels follow directly.
    bits.Write(std::uint32_t{2});
    bits.Write(std::uint32_t{10});
    // Only the magnitude counts for the amount of data: 2 rows x 32 = 64 bytes. The sign does not
    // flip the picture either, since the test below expects the first stored bytes at pixel (0,
    // 0).
    bits.Write(std::int32_t{-32}); // a bottom-up bitmap as locked
    bits.Write(std::uint32_t{PixelFormat24bppRGB});
    for (int i = 0; i < 64; ++i)
        bits.Write(static_cast<std::uint8_t>(i));
    // The palette size counts the flags and the colour count after it, so 8 means a palette
    // without colours.
    bits.Write(std::uint32_t{8});
    bits.Write(std::uint32_t{0});
    bits.Write(std::uint32_t{0});
    // A resolution that was rounded or converted on its way through the record would not give
    // these bytes back, and the byte comparison would fail.
    bits.Write(95.9999f);
    bits.Write(72.01f);
    bytes.insert(bytes.end(), bits.Bytes().begin(), bits.Bytes().end());
    return bytes;
}

TEST(Picture, BitmapSurvivesLoadAndSaveByteForByte)
{
    const std::vector<std::uint8_t> file = TwentyFourBitFile();
    CBinaryReader reader(file);
    CClassID mask;
    ASSERT_TRUE(mask.Load(reader, 2));
    CDBImage image;
    ASSERT_TRUE(image.Load(reader, 2));
    EXPECT_EQ(reader.BytesLeft(), 0u);
    ASSERT_TRUE(image.HasBitmap());
    EXPECT_EQ(image.GetBits()->pixels.size(), 64u);
    EXPECT_EQ(image.GetBitmap().size(), QSize(10, 2));
    // First pixel: bytes 0, 1, 2 are blue, green, red.
    EXPECT_EQ(image.GetBitmap().pixel(0, 0), qRgb(2, 1, 0));
    EXPECT_EQ(image.scale, 2.0);

    CBinaryWriter writer;
    image.Save(writer);
    EXPECT_EQ(writer.Bytes(), file);

    // Saving the copy must give the same bytes, so the copy has to carry the signed stride, the
    // row padding and the resolutions as well as the visible pixels.
    CDBImage copy(image);
    CBinaryWriter copied;
    copy.Save(copied);
    EXPECT_EQ(copied.Bytes(), file);
}

TEST(Picture, DamagedBitmapDataIsRefused)
{
    const std::vector<std::uint8_t> good = TwentyFourBitFile();
    // Counts back from the end: 16 bytes of head, 64 of pixels, 12 of palette size, flags and
    // count, and 8 of resolutions. Relative to this point the height is at 0, the width at 4, the
    // stride at 8, the format at 12, the palette size at 80 and the colour count at 88.
    const std::size_t bitsAt = good.size() - (16 + 64 + 12 + 8);
    struct Case { const char* what; std::size_t at; std::uint32_t value; };
    const Case cases[] = {
        {"unknown pixel format", bitsAt + 12, 0x12345},
        {"zero height", bitsAt, 0},
        {"height beyond the file", bitsAt, 0x40000000},
        {"width beyond the file", bitsAt + 4, 0xffffffff},
        {"palette beyond the file", bitsAt + 16 + 64, 1000},
        // Rows of 10 pixels of 24 bits take 30 bytes, padded to 32.
        {"stride far beyond the rows", bitsAt + 8, 0x7fffffff},
        {"stride of the unpadded rows", bitsAt + 8, 30},
        {"stride of two rows", bitsAt + 8, 64},
        {"smallest stride", bitsAt + 8, 0x80000000},
        // The palette block: size 8, flags, count 0.
        {"palette count far beyond its bytes", bitsAt + 16 + 64 + 8, 0xffffffff},
        {"palette count one beyond its bytes", bitsAt + 16 + 64 + 8, 1},
        {"palette block shorter than its head", bitsAt + 16 + 64, 4},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        // Overwrites a single 32-bit field in a fresh copy, so a refusal can only come from that
        // field.
        std::memcpy(bytes.data() + c.at, &c.value, 4);
        CBinaryReader reader(bytes);
        CClassID mask;
        mask.Load(reader, 2);
        CDBImage image;
        EXPECT_FALSE(image.Load(reader, 2)) << c.what;
    }
    // Tries each proper prefix of the file. Cuts below 8 bytes do not even hold the whole mask,
    // which is why the result of reading it is not checked here; the record's Load must still
    // refuse.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        CBinaryReader reader(std::span(good.data(), cut));
        CClassID mask;
        mask.Load(reader, 2);
        CDBImage image;
        EXPECT_FALSE(image.Load(reader, 2)) << cut;
    }
}

// Palettes as the pixel formats allow them: as many colours as the bits can index, at most 256.
TEST(Picture, PaletteMustFitThePixelFormat)
{
    struct Case
    {
        const char* what;
        std::uint32_t format;
        std::uint32_t width; // one row of this many pixels
        std::uint32_t colours;
        // Bytes of flags, count and colours: 8 + 4 per colour, so 2 colours give 16 and 256 give
        // 1032. Zero means that neither flags nor count are stored.
        std::uint32_t paletteSize;
        bool loads;
    };
    // Count and size must agree, with one exception: a palette of no colours may carry one unused
    // slot (12 bytes). One colour with two slots (16 bytes) is refused.
    const Case cases[] = {
        {"1 bit, 2 colours", PixelFormat1bppIndexed, 32, 2, 16, true},
        {"1 bit, 3 colours", PixelFormat1bppIndexed, 32, 3, 20, false},
        {"4 bit, 16 colours", PixelFormat4bppIndexed, 8, 16, 72, true},
        {"4 bit, 17 colours", PixelFormat4bppIndexed, 8, 17, 76, false},
        {"8 bit, 256 colours", PixelFormat8bppIndexed, 4, 256, 1032, true},
        {"8 bit, 257 colours", PixelFormat8bppIndexed, 4, 257, 1036, false},
        {"32 bit, 256 colours", PixelFormat32bppRGB, 1, 256, 1032, true},
        {"32 bit, 257 colours", PixelFormat32bppRGB, 1, 257, 1036, false},
        {"no palette block", PixelFormat32bppRGB, 1, 0, 0, true},
        {"no colours, one colour slot", PixelFormat32bppRGB, 1, 0, 12, true},
        {"two colours, one colour slot", PixelFormat8bppIndexed, 4, 2, 12, false},
        {"one colour, two colour slots", PixelFormat8bppIndexed, 4, 1, 16, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDBImage image;
        CBinaryWriter writer;
        image.Save(writer);
        std::vector<std::uint8_t> bytes = writer.Bytes();
        // All three texts are empty here, 5 bytes each, so the flag is at offset 27 instead of 28.
        bytes[8 + 5 + 5 + 4 + 5] = 1; // bitmap flag
        CBinaryWriter bits;
        bits.Write(std::uint32_t{1});
        bits.Write(c.width);
        bits.Write(std::int32_t{4}); // every row above fills one 32-bit word
        bits.Write(c.format);
        bits.Write(std::uint32_t{0});
        bits.Write(c.paletteSize);
        // With size 0 the resolutions follow the size field directly.
        if (c.paletteSize >= 8) {
            bits.Write(std::uint32_t{0});
            bits.Write(c.colours);
            // Starts at 8 because the size already includes the flags and the count written above.
            for (std::uint32_t k = 8; k < c.paletteSize; ++k)
                bits.Write(std::uint8_t{0x11});
        }
        bits.Write(96.0f);
        bits.Write(96.0f);
        bytes.insert(bytes.end(), bits.Bytes().begin(), bits.Bytes().end());

        CBinaryReader reader(bytes);
        CClassID mask;
        mask.Load(reader, 2);
        CDBImage loaded;
        EXPECT_EQ(loaded.Load(reader, 2), c.loads);
        if (c.loads) {
            CBinaryWriter again;
            // Saving again must also return the unused colour slot with its filler bytes, although
            // the count says 0.
            loaded.Save(again);
            EXPECT_EQ(again.Bytes(), bytes);
        }
    }
}

TEST(Picture, ComparesEverythingButThePixels)
{
    CDBImage a, b;
    a.SetBitmap(QImage(4, 4, QImage::Format_RGB32));
    QImage other(4, 4, QImage::Format_RGB32);
    // Size and format stay equal to those of the first picture, so only the pixel values differ.
    other.fill(Qt::red);
    b.SetBitmap(other);
    EXPECT_TRUE(a.EqualsContent(b));
    b.ClearBitmap();
    // The pixels are ignored, but whether there is a bitmap at all still counts.
    EXPECT_TRUE(a.DiffersContent(b));
    b.SetBitmap(other);
    // The comparison tolerance lies between the two steps tried here: 1e-5 is a difference, 1e-7
    // is not. The scale is held to the same small step.
    b.offset = CVkPunkt(0.0, 1e-5, 0.0);
    EXPECT_TRUE(a.DiffersContent(b));
    b.offset = CVkPunkt(0.0, 1e-7, 0.0);
    b.scale = 1.0 + 1e-7;
    EXPECT_TRUE(a.EqualsContent(b));
}

TEST(Picture, ImagesFromQtRoundTrip)
{
    QImage indexed(5, 3, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50)});
    // Fills with palette index 1, so the colour read back is (200, 100, 50) only if the colour
    // table survives as well as the indices.
    indexed.fill(1);
    QImage argb(3, 2, QImage::Format_ARGB32);
    // A low alpha exposes any detour through premultiplied colours: 3 x 4 / 255 would round to 0
    // and the blue value would be lost.
    argb.fill(qRgba(1, 2, 3, 4));
    for (const QImage& source : {indexed, argb}) {
        CDBImage image;
        image.SetBitmap(source);
        std::vector<std::uint8_t> bytes;
        auto back = RoundTrip(image, bytes);
        // The cast to a reference throws std::bad_cast if the mask led to another record type, so
        // the test fails instead of reading a wrong object.
        const auto& loaded = dynamic_cast<const CDBImage&>(*back);
        ASSERT_FALSE(loaded.GetBitmap().isNull());
        EXPECT_EQ(loaded.GetBitmap().pixel(2, 1), source.pixel(2, 1));
    }
}

TEST(Picture, UnknownResourceLeavesNoBitmapAndNoTexts)
{
    CDBImage image;
    // The record is filled first, so the checks below prove that a failed load clears old content
    // rather than leaving it in place.
    image.SetName("n");
    image.extraText = "t";
    image.SetBitmap(QImage(2, 2, QImage::Format_RGB32));
    EXPECT_FALSE(image.LoadFromResource(4711));
    EXPECT_FALSE(image.HasBitmap());
    EXPECT_TRUE(image.GetBitmap().isNull());
    EXPECT_EQ(image.GetName(), "");
    EXPECT_EQ(image.extraText, "");
}

} // namespace
