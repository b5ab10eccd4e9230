/*
 * Pins the writer's byte layout and the reader's refusals: short reads, non-finite doubles and
 * counts too large for the bytes left.
 */
#include "BinaryFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(BinaryReader, ReadsLittleEndianAndFailsStickily)
{
    CBinaryWriter writer;
    writer.Write(std::int32_t{-2});
    writer.Write(2.5);
    writer.Write(std::uint8_t{7});
    const auto& bytes = writer.Bytes();
    // 4 + 8 + 1 bytes, without padding.
    ASSERT_EQ(bytes.size(), 13u);
    // -2 is 0xFFFFFFFE, stored low byte first.
    EXPECT_EQ(bytes[0], 0xFE);
    EXPECT_EQ(bytes[3], 0xFF);

    CBinaryReader reader(bytes);
    std::int32_t i = 0;
    double d = 0;
    std::uint8_t b = 0;
    EXPECT_TRUE(reader.Read(i));
    EXPECT_TRUE(reader.Read(d));
    EXPECT_EQ(i, -2);
    EXPECT_EQ(d, 2.5);
    double untouched = 9.0;
    // 12 of the 13 bytes are consumed, so a double finds only one.
    EXPECT_FALSE(reader.Read(untouched));
    EXPECT_EQ(untouched, 9.0) << "a short read leaves its target alone";
    EXPECT_FALSE(reader.Read(b)) << "the failure is sticky, though one byte is left";
    EXPECT_EQ(reader.BytesLeft(), 0u);
}

TEST(BinaryReader, RejectsNonFiniteNumbersAndImpossibleCounts)
{
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        CBinaryWriter writer;
        writer.Write(bad);
        CBinaryReader reader(writer.Bytes());
        double value = 1.0;
        EXPECT_FALSE(reader.Read(value));
        EXPECT_EQ(value, 1.0);
    }
    const std::vector<std::uint8_t> bytes(24);
    // 24 bytes hold exactly three items of 8; a fourth would need 32.
    EXPECT_TRUE(CBinaryReader(bytes).CheckCount(3, 8));
    EXPECT_FALSE(CBinaryReader(bytes).CheckCount(4, 8));
    EXPECT_FALSE(CBinaryReader(bytes).CheckCount(-1, 8));
    // This count times 8 overflows 64 bits, so a wrapped product must not let it pass.
    EXPECT_FALSE(CBinaryReader(bytes).CheckCount(std::numeric_limits<std::int64_t>::max(), 8));
}

} // namespace
