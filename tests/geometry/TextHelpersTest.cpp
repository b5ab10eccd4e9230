#include "BinaryFile.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Written(std::string_view text)
{
    CBinaryWriter writer;
    WriteString(writer, text);
    return writer.Bytes();
}

TEST(TextLines, CountAndGetLines)
{
    EXPECT_EQ(CountTextLines(""), 0);
    EXPECT_EQ(CountTextLines("one"), 1);
    EXPECT_EQ(CountTextLines("one\ntwo"), 2);
    EXPECT_EQ(CountTextLines("one\n"), 2);

    std::string line = "old";
    EXPECT_EQ(GetTextLine(line, "one\n", 1), 1);
    EXPECT_EQ(line, "");
    EXPECT_EQ(GetTextLine(line, "one\n", 2), 0);
    EXPECT_EQ(GetTextLine(line, "a\r\nb", 0), 1);
    EXPECT_EQ(line, "a\r") << "a carriage return stays part of its line";
    EXPECT_EQ(GetTextLine(line, "a\r\nb", 1), 1);
    EXPECT_EQ(line, "b");
    // A negative line, as a load type read from a file may ask for, is no line either.
    for (const int k : {-1, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(GetTextLine(line, "a\nb", k), 0) << k;
        EXPECT_EQ(line, "") << k;
    }
}

TEST(FileStrings, EmptyTextIsFiveBytes)
{
    EXPECT_EQ(Written(""), (std::vector<std::uint8_t>{1, 0, 0, 0, 0}));
}

TEST(FileStrings, UmlautsAreSingleBytesOnDisk)
{
    const auto bytes = Written("Querschnittsbündel");
    ASSERT_EQ(bytes.size(), 4u + 18u + 1u);
    EXPECT_EQ(bytes[0], 19);
    EXPECT_EQ(bytes[4 + 13], 0xFC) << "ü in Windows-1252";
    CBinaryReader reader(bytes);
    std::string text;
    ASSERT_TRUE(ReadString(reader, text));
    EXPECT_EQ(text, "Querschnittsbündel");
    EXPECT_EQ(reader.BytesLeft(), 0u);
}

TEST(FileStrings, LongTextRoundTripsInChunks)
{
    const std::string text(1000, 'x');
    const auto bytes = Written(text);
    CBinaryReader reader(bytes);
    std::string read;
    ASSERT_TRUE(ReadString(reader, read));
    EXPECT_EQ(read, text);
    EXPECT_EQ(reader.BytesLeft(), 0u);
}

TEST(FileStrings, TruncatedOrAbsurdRecordsFailWithoutReading)
{
    const std::vector<std::vector<std::uint8_t>> broken = {
        {},                              // no count
        {5, 0},                          // half a count
        {5, 0, 0, 0, 'a', 'b'},          // count beyond the bytes left
        {0xFF, 0xFF, 0xFF, 0x7F, 'a'},   // absurd count
    };
    for (const auto& bytes : broken) {
        CBinaryReader reader(bytes);
        std::string text = "kept";
        EXPECT_FALSE(ReadString(reader, text));
        EXPECT_TRUE(reader.Failed());
        EXPECT_TRUE(text.empty());
    }
    // A count of zero or below is the empty text and reads nothing further.
    const std::vector<std::uint8_t> negative = {0xFF, 0xFF, 0xFF, 0xFF, 'z'};
    CBinaryReader reader(negative);
    std::string text = "kept";
    EXPECT_TRUE(ReadString(reader, text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(reader.BytesLeft(), 1u);
}

TEST(Windows1252, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(ToWindows1252(FromWindows1252(all)), all);
    EXPECT_EQ(FromWindows1252("\x80"), "€");
    EXPECT_EQ(ToWindows1252("Maß €"), "Ma\xDF \x80");
    EXPECT_EQ(ToWindows1252("日"), "?") << "characters outside the code page";
}

TEST(Windows1252, FindsTheFirstCharacterTheCodePageCannotHold)
{
    struct Case { std::string_view text; std::string_view unstorable; };
    const Case cases[] = {
        {"", ""},
        {"Wand Ä ß € ‰ Œ ž", ""}, // Latin-1 and the code page's own characters above 0x7F
        {"a?b", ""},              // a typed question mark is a character like any other
        {"Achse Ω und 日", "Ω"},  // the first one is named
        {"x→y", "→"},
        {"😀", "😀"},             // outside the basic plane: four bytes of UTF-8
        {"ab\xFF" "c", "\xFF"}, // not UTF-8 at all
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindUnstorableCharacter(c.text), c.unstorable) << c.text;
}

} // namespace

namespace {

TEST(PrintedLines, EndAtEveryLineEndAndKeepEveryOtherCharacter)
{
    struct Case { const char* text; std::vector<std::string_view> lines; };
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n", {"a", ""}},
        {"\r\n\r\n", {"", "", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitPrintedLines(c.text), c.lines) << c.text;
}

} // namespace
