#include "NumericHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(RoundDecimals, RoundsWithTheBiasOfFiftyOneHundredths)
{
    // Expected values follow floor(f*10^n + 0.51)/10^n + i by hand; tolerance 1e-12.
    struct Case { double x; std::uint16_t n; double expected; };
    const Case cases[] = {
        {1.2349, 2, 1.24},   // scaled fraction 34.49 + 0.51 = 35.00
        {1.2249, 2, 1.23},   // 24.49 + 0.51 = 25.00
        {-1.235, 2, -1.23},  // -23.5 + 0.51 = -22.99 -> floor -23
        {-1.236, 2, -1.24},  // -23.6 + 0.51 = -23.09 -> floor -24
        {2.5, 0, 3.0},
        {0.0, 3, 0.0},
        {12.3456, 3, 12.346},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(RoundDecimals(c.x, c.n), c.expected, 1e-12) << c.x << " to " << c.n;
}

// The rule to the last bit: each expected value is the double nearest to the digits the rule
// gives, worked out by hand below; a whole number k over 10^n (both exact doubles) divides to
// exactly that double, and adding a whole integral part keeps it for these rows. The powers
// up to 10^22 are exact doubles; n > 22 takes 10^n from pow.
//   0.2345 to 3: the double is 0.23449999..., f·1000 = 234.4999... + 0.51 = 235.0099... -> 235,
//     0.235: the bias lifts a fraction just below one half.
//   0.49 to 0: 0.49 + 0.51 = 1 -> 1; 0.48 to 0: 0.99 -> 0.
//   0.125 to 2 (exact in binary): 12.5 + 0.51 = 13.01 -> 0.13; -0.125: -12.5 + 0.51 = -11.99 ->
//     floor -12, -0.12. 0.1249 to 3: 124.9 + 0.51 = 125.41 -> 0.125.
//   -0.5 to 0: -0.5 + 0.51 = 0.01 -> floor 0, so -0.5 goes up to 0 (+0.0); -2.5: f = -0.5 as
//     well, 0 + i = -2.
//   -0.1234565 to 6: f·10^6 = -123456.5 + 0.51 = -123455.99 -> floor -123456, -0.123456;
//     0.1234565: 123456.5 + 0.51 = 123457.01 -> 0.123457.
//   2.00049 to 3: the double is 2.0004900000000001..., f·1000 = 0.49000... + 0.51 = 1.00000...
//     -> 1, 2.001; -2.00049: -0.49 + 0.51 = 0.02 -> 0, -2; -2.00052: -0.52 + 0.51 = -0.01 ->
//     -1, -2.001.
//   -987.0005 to 3: the double is -987.00049999999998..., -0.49999... + 0.51 = 0.0100... -> 0,
//     -987.
//   1e-7 and -1e-7 to 6: ±0.1 + 0.51 lies in [0, 1) -> 0, so both give 0.
//   123456.789 to 0: 0.789 + 0.51 = 1.299 -> 1, 123457; to 2: 78.9 + 0.51 = 79.41 -> 79,
//     123456.79.
//   n of 22 and more: the scaled fraction is far beyond 2^53 and so already whole; floor and a
//     bias of 0.51 change nothing, and x comes back unchanged.
TEST(RoundDecimals, FollowsTheRuleToTheLastBit)
{
    struct Case { double x; std::uint16_t n; double expected; };
    const Case cases[] = {
        {0.2345, 3, 0.235},         {0.49, 0, 1.0},          {0.48, 0, 0.0},
        {0.5, 0, 1.0},              {-0.5, 0, 0.0},          {2.5, 0, 3.0},
        {-2.5, 0, -2.0},            {0.125, 2, 0.13},        {-0.125, 2, -0.12},
        {0.1249, 3, 0.125},         {0.1234565, 6, 0.123457}, {-0.1234565, 6, -0.123456},
        {0.1234565, 0, 0.0},        {-1.2345, 3, -1.234},    {2.00049, 3, 2.001},
        {2.00048, 3, 2.0},          {-2.00049, 3, -2.0},     {-2.00052, 3, -2.001},
        {-987.0005, 3, -987.0},     {-987.0005, 0, -987.0},  {1e-7, 6, 0.0},
        {-1e-7, 6, 0.0},            {123456.789, 0, 123457.0}, {123456.789, 2, 123456.79},
        {1.2345, 22, 1.2345},       {123456.789, 23, 123456.789}, {0.1234565, 25, 0.1234565},
        {-987.0005, 30, -987.0005},
    };
    for (const auto& c : cases) {
        const double rounded = RoundDecimals(c.x, c.n);
        EXPECT_EQ(rounded, c.expected) << c.x << " to " << c.n;
        EXPECT_FALSE(std::signbit(rounded) && c.expected == 0.0) << c.x << " to " << c.n << " gives -0";
    }
}

// The stress search leaves sums unrounded that lie between sums already rounded, which needs
// rounding never to turn a larger number into a smaller one: across integers, zero and the
// half-way points, one representable step at a time.
TEST(RoundDecimals, NeverTurnsALargerNumberIntoASmallerOne)
{
    for (const double centre : {-2.0, -1.0, -0.5, -0.51e-6, 0.0, 0.49e-6, 0.5, 1.0, 2.0, 1234.00000049, -1234.00000051}) {
        double x = centre;
        for (int k = 0; k < 64; ++k)
            x = std::nextafter(x, -INFINITY);
        double previous = RoundDecimals(x, 6);
        for (int k = 0; k < 128; ++k) {
            x = std::nextafter(x, INFINITY);
            const double rounded = RoundDecimals(x, 6);
            EXPECT_LE(previous, rounded) << "at " << x;
            previous = rounded;
        }
    }
}

TEST(ParseNumber, ReadsCommaAsDecimalPointAndIgnoresTrailingText)
{
    struct Case { std::string text; int read; double value; std::string textAfter; };
    const Case cases[] = {
        {"3,5", 1, 3.5, "3.5"},
        {"  12kN", 1, 12.0, "  12kN"},
        {"-0,1234", 1, -0.123, "-0.1234"},
        {"+2.5e1", 1, 25.0, "+2.5e1"},
        {".5", 1, 0.5, ".5"},
        {"abc", 0, 7.0, "abc"},
        {"", 0, 7.0, ""},
        {"nan", 0, 7.0, "nan"},
        {"inf", 0, 7.0, "inf"},
        {"-infinity", 0, 7.0, "-infinity"},
        {"1e999", 0, 7.0, "1e999"},
    };
    for (auto c : cases) {
        double value = 7.0;
        EXPECT_EQ(ParseNumber(c.text, value, 3), c.read) << c.textAfter;
        EXPECT_NEAR(value, c.value, 1e-12) << c.textAfter;
        EXPECT_EQ(c.text, c.textAfter);
    }
}

TEST(ParseNumberUnrounded, KeepsEveryTypedDigitAndRefusesWhatParseNumberRefuses)
{
    struct Case { std::string text; int read; double value; };
    const Case cases[] = {
        {"0,0001", 1, 0.0001},   // below the tables' three decimals
        {"0.00015", 1, 0.00015}, // rounded to 3 or 4 decimals this would be 0.0 or 0.0002
        {"12345.6789012345", 1, 12345.6789012345},
        {" -2,5 m", 1, -2.5},
        {"nan", 0, 7.0},
        {"-inf", 0, 7.0},
        {"1e400", 0, 7.0},
        {"x1", 0, 7.0},
    };
    for (auto c : cases) {
        double value = 7.0;
        EXPECT_EQ(ParseNumberUnrounded(c.text, value), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text << ": the double of the typed decimal, exactly";
    }
}

TEST(ParseNumberAlone, TakesANumberOnlyWhenNothingButBlanksFollowsIt)
{
    struct Case { std::string text; bool read; double value; };
    const Case cases[] = {
        {"2,5", true, 2.5},
        {" 2 ", true, 2.0},
        {"\t-1e3\n", true, -1000.0},
        {".5", true, 0.5},
        {"5.", true, 5.0},
        {"0,00015", true, 0.00015}, // unrounded, as ParseNumberUnrounded reads it
        {"2abc", false, 7.0},
        {"2 3", false, 7.0},
        {"1,5,3", false, 7.0},
        {"1e", false, 7.0},
        {"1,5 cm", false, 7.0},
        {"", false, 7.0},
        {"nan", false, 7.0},
        {"1e999", false, 7.0},
    };
    for (auto c : cases) {
        double value = 7.0;
        EXPECT_EQ(ParseNumberAlone(c.text, value), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(RoundedRemainderAndHalfPi, FollowTheirDefinitions)
{
    EXPECT_NEAR(RoundedRemainder(7.25, 2.0, 2), 1.25, 1e-12);
    double rest = -1.0;
    EXPECT_TRUE(IsMultipleOfHalfPi(kPi, rest));
    EXPECT_NEAR(rest, 0.0, 1e-12);
    EXPECT_TRUE(IsMultipleOfHalfPi(-kPi / 2.0, rest));
    // Just below a multiple the fraction is close to 1: not a multiple.
    EXPECT_FALSE(IsMultipleOfHalfPi(kPi - 1e-9, rest));
    EXPECT_FALSE(IsMultipleOfHalfPi(0.3, rest));
    EXPECT_NEAR(rest, 0.3, 1e-12);
}

TEST(Ordering, ExchangesOnlyStrictlyOutOfOrderPairs)
{
    double a = 2.0, b = 1.0;
    OrderAscending(a, b);
    EXPECT_EQ(a, 1.0);
    OrderDescending(a, b);
    EXPECT_EQ(a, 2.0);
    int i = 1, j = 5;
    OrderDescending(i, j);
    EXPECT_EQ(i, 5);
    OrderAscending(i, j);
    EXPECT_EQ(i, 1);
}

TEST(ShellSort, SortsBothDirectionsAndDefaultsToDescending)
{
    std::vector<int> ints = {5, 1, 4, 1, 3, 9, 2};
    ShellSortInt(ints, true);
    EXPECT_EQ(ints, (std::vector<int>{1, 1, 2, 3, 4, 5, 9}));
    ShellSortInt(ints);
    EXPECT_EQ(ints, (std::vector<int>{9, 5, 4, 3, 2, 1, 1}));
    std::vector<double> doubles = {0.5, -1.0, 3.25};
    ShellSortDouble(doubles, true);
    EXPECT_EQ(doubles, (std::vector<double>{-1.0, 0.5, 3.25}));
    std::vector<double> empty;
    ShellSortDouble(empty, true);
}

TEST(RoundToGrid, RoundsToTheNearestStep)
{
    struct Case { int n; double value; double expected; int digits; };
    const Case cases[] = {
        {4, 1.13, 1.3, 1},    // nearest quarter 1.25, shown with one decimal
        {10, -1.26, -1.3, 1},
        {1, 2.5, 3.0, 0},
        {100, 0.123, 0.12, 2},
    };
    for (const auto& c : cases) {
        double value = c.value;
        EXPECT_EQ(RoundToGrid(c.n, value), c.digits);
        EXPECT_NEAR(value, c.expected, 1e-12) << c.n << " " << c.value;
    }
}

TEST(SegmentCount, CountsWholeAndStartedSegments)
{
    EXPECT_EQ(SegmentCount(kPi, 8), 4);
    EXPECT_EQ(SegmentCount(kPi + 0.01, 8), 5);
    EXPECT_EQ(SegmentCount(123.0, -6), 6);
    EXPECT_EQ(SegmentCount(2 * kPi, 36), 36);
}

TEST(StepsToCover, CountsWholeAndStartedStepsUpToTheLargestInt)
{
    constexpr int kLargest = std::numeric_limits<int>::max();
    struct Case { double length, step; int steps; };
    const Case cases[] = {
        {4.0, 1.0, 4},
        {4.5, 1.0, 5},
        {0.0, 1.0, 0},
        {0.3, 0.1, 3},                  // 0.3 / 0.1 = 2.9999999999999996: two steps fall short
        {2147483646.5, 1.0, kLargest},  // the last started step still counts
        {2147483647.5, 1.0, kLargest},  // one more would not fit an int
        {1e300, 1.0, kLargest},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepsToCover(c.length, c.step), c.steps) << c.length << " / " << c.step;
}

TEST(SolveCubic, FindsTheRealRoots)
{
    struct Case { double a, b, c, d; std::vector<double> roots; };
    const Case cases[] = {
        {1, -6, 11, -6, {3, 1, 2}},   // (x-1)(x-2)(x-3), trigonometric branch in this order
        {1, -5, 8, -4, {1, 2, 2}},    // (x-1)(x-2)^2: the double root survives rounding
        {1, -3, 3, -1, {1, 1, 1}},    // (x-1)^3
        {2, 0, 2, -4, {1}},           // 2(x-1)(x^2+x+2): one real root
        {0, 1, 0, -4, {2, -2}},
        {0, 0, 2, -4, {2}},
        {0, 0, 0, 5, {}},
        {0, 1, 0, 4, {}},             // x^2 + 4 has no real root
    };
    for (const auto& c : cases) {
        double roots[3] = {99, 99, 99};
        const int count = SolveCubic(c.a, c.b, c.c, c.d, roots);
        ASSERT_EQ(count, static_cast<int>(c.roots.size())) << c.a << " " << c.b << " " << c.c << " " << c.d;
        std::vector<double> found(roots, roots + count);
        if (c.roots == std::vector<double>{1, 2, 2} || c.roots == std::vector<double>{2, -2})
            std::sort(found.begin(), found.end());
        std::vector<double> expected = c.roots;
        if (expected == std::vector<double>{1, 2, 2} || expected == std::vector<double>{2, -2})
            std::sort(expected.begin(), expected.end());
        for (int k = 0; k < count; ++k)
            EXPECT_NEAR(found[k], expected[k], 1e-7) << k;
        for (int k = count; k < 3; ++k)
            EXPECT_EQ(roots[k], 99) << "unwritten entries keep their value";
    }
}

TEST(OffsetIndex, MovesAnIndexOnlyWhileTheSumIsAnInt)
{
    constexpr int largest = std::numeric_limits<int>::max();
    EXPECT_EQ(OffsetIndex(3, 0), 3);
    EXPECT_EQ(OffsetIndex(-1, 5), 4);
    EXPECT_EQ(OffsetIndex(std::numeric_limits<int>::min(), largest), -1);
    EXPECT_EQ(OffsetIndex(largest, 0), largest);
    EXPECT_EQ(OffsetIndex(largest - 5, 5), largest);
    EXPECT_EQ(OffsetIndex(largest - 4, 5), std::nullopt);
    EXPECT_EQ(OffsetIndex(largest, 1), std::nullopt);
    EXPECT_EQ(OffsetIndex(0, largest), largest);
    EXPECT_EQ(OffsetIndex(1, largest), std::nullopt);
}

TEST(ClampToInt, ClampsBeforeConverting)
{
    EXPECT_EQ(ClampToInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(ClampToInt(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(ClampToInt(std::nan("")), 0);
    EXPECT_EQ(ClampToInt(-2.7), -2);
}

} // namespace
