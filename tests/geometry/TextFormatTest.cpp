/*
 * Checks how numbers and texts are turned into strings, and that the string table delivers its
 * entries unchanged. Several tests run a table of inputs and expected texts through one formatter
 * and name the failing input in the message. Formatting and parsing must not depend on the
 * process's numeric locale, which one test switches and puts back. The check for duplicate ids
 * reads the table's source text instead of calling the lookup.
 */
#include "NumericHelpers.h"
#include "StringTable.h"
#include "TextFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace {

TEST(FormatPrintf, FillsThePlaceholdersAsPrintfDoes)
{
    struct Case { std::string format; std::vector<CFormatArg> args; std::string expected; };
    // Arguments are taken in order and %% uses none, so Wand and 3 fill the two placeholders of
    // the sixth case. A placeholder without an argument becomes empty text.
    const std::vector<Case> cases = {
        {" %.3lf", {1.5}, " 1.500"},
        {"%.1lf", {12345.67}, "12345.7"},
        {" %d", {42}, " 42"},
        {"%02d.%02d.%4d", {7, 3, 2026}, "07.03.2026"},
        {"%u,%u,%d", {2u, 1u, -8}, "2,1,-8"},
        {"'%s' %d%%", {"Wand", 3}, "'Wand' 3%"},
        {"%-5s|%5s", {"ab", "cd"}, "ab   |   cd"},
        {"%+.2f %e", {3.14159, 1234.5}, "+3.14 1.234500e+03"},
        {"%g", {0.0001}, "0.0001"},
        {"%x %X", {255, 255}, "ff FF"},
        {"%s", {}, ""},
        {"%d", {"Name"}, "Name"},           // a name for a number is written as given
        {"%s", {7}, "7"},
        {"S %d/%d", {1, 2}, "S 1/2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPrintf(c.format, c.args), c.expected) << c.format;
}

// A value that shows as zero is zero to the reader; one digit other than 0 keeps the sign.
TEST(FormatPrintf, WritesZeroWithoutASign)
{
    struct Case { std::string format; double value; std::string expected; };
    // The rounded text decides, not the value: with three decimals -0.0004 becomes 0.000 and loses
    // its sign, while -0.0006 becomes -0.001 and keeps it.
    const std::vector<Case> cases = {
        {"%.3lf", -0.0004, "0.000"},
        {"%.3lf", -0.0, "0.000"},
        {"%.3lf", -1e-300, "0.000"},
        {"%.4lf", -0.00001, "0.0000"},
        {"%.3lf", -0.0006, "-0.001"},
        {"%.1lf", -0.04, "0.0"},
        {"%.0f", -0.4, "0"},
        {" %8.3lf", -0.0001, "    0.000"},
        {"%g", -0.0, "0"},
        {"%e", -0.0, "0.000000e+00"},
        {"%.2e", -1e-300, "-1.00e-300"},
        {"%.3lf", -HUGE_VAL, "-inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPrintf(c.format, {c.value}), c.expected) << c.format << " of " << c.value;
    EXPECT_EQ(FormatFixed(-0.0004, 3), "0.000");
}

TEST(FormatExact, WritesTheShortestTextThatReadsBackAndZeroWithoutASign)
{
    // 100000 is expected in plain digits although 1e+05 would be shorter.
    const struct { double value; const char* expected; } cases[] = {
        {0.1, "0.1"}, {8.0, "8"}, {0.0001, "0.0001"}, {-2.25, "-2.25"}, {100000.0, "100000"}, {-0.0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatExact(c.value), c.expected) << c.value;
}

// The expected texts round the exact value of the double (its decimal expansion noted where it
// decides), halves to the even digit, as printf does.
TEST(FormatFixed, RoundsTheExactValueOfTheDouble)
{
    // 0.0625 is exactly 62.5 thousandths and goes down to the even 62; 0.1875 is exactly 187.5 and
    // goes up to 188.
    const struct { double value; int decimals; const char* text; } cases[] = {
        {2.0005, 3, "2.001"},                    // 2.000500000000000167
        {1.0005, 3, "1.000"},                    // 1.000499999999999945
        {123.4565, 3, "123.457"},                // 123.456500000000005
        {4.35, 3, "4.350"},
        {0.0625, 3, "0.062"},                    // an exact half: to the even digit
        {0.1875, 3, "0.188"},
        {-1.25, 1, "-1.2"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {-2.675, 2, "-2.67"},                    // -2.674999999999999822
        {-0.0004, 3, "0.000"},                   // zero is shown without a sign
        {0.0, 3, "0.000"},
        {1.234567891, 6, "1.234568"},
        {1099511627.7765, 3, "1099511627.776"},  // 2^40 thousandths and more: 1099511627.776499987
        {10000000000.0005, 3, "10000000000.000"},
        {1.5, 7, "1.5000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
}

TEST(FormatPrintf, IgnoresAGermanNumericLocale)
{
    // A null result means the locale was not changed, so skipping here needs no reset.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "German locale not installed";
    EXPECT_EQ(FormatPrintf("%.3lf", {1.5}), "1.500");
    EXPECT_EQ(FormatFixed(-2.25, 2), "-2.25");
    std::string text = "1,5";
    double value = 0;
    EXPECT_EQ(ParseNumber(text, value, 3), 1);
    EXPECT_EQ(value, 1.5);
    // The locale belongs to the whole process and would reach later tests. EXPECT checks do not
    // leave the function, so a failure above still gets here.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(StringTable, HoldsTheTextsWithTheirIds)
{
    EXPECT_EQ(FormatText(2002, "a.tvd"), "Die Datei 'a.tvd' enthält keine TAR-VEL-Daten!");
    EXPECT_EQ(FormatText(2006, "x"), "Die Datendatei 'x'\nkonnte nicht zum Lesen geöffnet werden!");
    EXPECT_EQ(GetText(1), "");
}

// A second entry under an id would be dropped without a word, so each id stands once in the source.
TEST(StringTable, GivesEachIdOneEntry)
{
    std::ifstream source(TARVEL_SOURCE_DIR "/resources/StringTable.inc");
    ASSERT_TRUE(source.is_open());
    // Matches only lines that begin with a brace, digits, a comma, a blank and an opening quote;
    // the captured digits are the id.
    const std::regex entry(R"(^\{(\d+), ")");
    std::map<int, int> lineOf;
    std::string line;
    for (int lineNo = 1; std::getline(source, line); ++lineNo) {
        std::smatch match;
        if (!std::regex_search(line, match, entry))
            continue;
        // emplace keeps the first entry of an id: if the id comes again, inserted is false and the
        // iterator points at the earlier entry, so the message can name both lines.
        const auto [it, inserted] = lineOf.emplace(std::stoi(match[1]), lineNo);
        EXPECT_TRUE(inserted) << "id " << it->first << " on lines " << it->second << " and " << lineNo;
    }
    // Guards against a pattern that no longer fits the source, since the loop would then pass
    // without comparing anything.
    EXPECT_GT(lineOf.size(), 300u);
}

TEST(StringTable, HoldsTheFixedTextsWordForWord)
{
    EXPECT_EQ(FixedText::UnknownRecord, "Schwerer Fehler:Unbekanntes Datenbankobjekt");
    EXPECT_EQ(FixedText::FontNotLoaded, "tvfont nicht geladen!");
    EXPECT_EQ(FixedText::PrinterNotInitialized, "Printer wouldn't initalize");
    EXPECT_EQ(FixedText::PageNotStarted, "Could not start page");
    EXPECT_EQ(FixedText::NoResolutionInfo, "Can't get resolution-info");
    EXPECT_EQ(FixedText::ReadoutPoint[1], " z=%.3lf,x=%.3lf");
    EXPECT_EQ(FixedText::ReadoutBand[2], " y=%.3lf,z=%.3lf,dy=%.3lf,dz=%.3lf,Länge=%.3lf,Winkel=%.3lf");
}

} // namespace
