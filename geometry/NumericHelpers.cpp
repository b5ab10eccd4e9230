/*
 * Gathers the numeric groundwork: decimal rounding, number parsing, ordering, step counts,
 * polynomial roots and conversion to int. The parsing functions share ReadNumber and differ in
 * rounding and in what may follow the number. The counting functions go through ClampToInt, so an
 * extreme quotient cannot overflow the conversion. Comparisons against VkTolerance absorb rounding
 * noise.
 */
#include "NumericHelpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

double RoundDecimals(double x, std::uint16_t n)
{
    // The powers of ten that a double holds exactly, as pow gives them, without its cost.
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Only the fraction is scaled, so a large whole part costs no digits. For 2.345 and n = 2,
    // 34.5 + 0.51 floors to 35 and gives 2.35; -2.345 gives -2.34, because floor goes downwards
    // for either sign.
    double integral = 0.0;
    const double fraction = std::modf(x, &integral);
    const double scale = n < std::size(powers) ? powers[n] : std::pow(10.0, n);
    // The bias 0.51 (not 0.5) is the program's rounding rule for every shown value.
    return std::floor(fraction * scale + 0.51) / scale + integral;
}

int ParseNumber(std::string& text, double& value, std::uint16_t n)
{
    double read = 0.0;
    if (!ParseNumberUnrounded(text, read))
        return 0;
    value = RoundDecimals(read, n);
    return 1;
}

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The number at the start of text as ParseNumberUnrounded reads it; returns where the number
// ends, or nullptr (value untouched) when no finite number starts the text.
const char* ReadNumber(std::string& text, double& value)
{
    // This changes the caller's text, even when no number is found. "1,5" reads as 1.5.
    std::replace(text.begin(), text.end(), ',', '.');

    const char* first = text.data();
    const char* last = text.data() + text.size();
    // Blanks and a plus sign are skipped by hand because from_chars accepts neither. The sign is
    // taken off here too, so "+-5" fails the digit test below.
    while (first != last && IsBlank(*first))
        ++first;
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    // Only plain decimal numbers: from_chars would also take "inf" and "nan".
    if (first == last || !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '.'))
        return nullptr;
    double parsed = 0.0;
    const auto result = std::from_chars(first, last, parsed, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(parsed))
        return nullptr;
    value = negative ? -parsed : parsed;
    return result.ptr;
}

} // namespace

int ParseNumberUnrounded(std::string& text, double& value)
{
    // Text after the number is accepted: "12 cm" reads as 12, while ParseNumberAlone rejects it.
    return ReadNumber(text, value) != nullptr ? 1 : 0;
}

bool ParseNumberAlone(std::string& text, double& value)
{
    double read = 0.0;
    const char* end = ReadNumber(text, read);
    const char* last = text.data() + text.size();
    // end points into text, whose commas were replaced in place, so both pointers belong to the
    // same buffer.
    if (end == nullptr || !std::all_of(end, last, IsBlank))
        return false;
    value = read;
    return true;
}

double RoundedRemainder(double a, double b, std::uint16_t n)
{
    // The result takes the sign of a. A b that rounds to 0 gives NaN.
    return RoundDecimals(std::fmod(RoundDecimals(a, n), RoundDecimals(b, n)), n);
}

int IsMultipleOfHalfPi(double a, double& rest)
{
    constexpr double halfPi = std::numbers::pi / 2.0;
    double integral = 0.0;
    const double fraction = std::modf(a / halfPi, &integral);
    // For a = 2.0 the quotient is about 1.273, so rest is 0.273 quarter turns, about 0.429.
    rest = std::fabs(fraction * halfPi);
    return rest <= VkTolerance ? 1 : 0;
}

void OrderAscending(double& a, double& b)
{
    if (a > b)
        std::swap(a, b);
}

void OrderAscending(int& a, int& b)
{
    if (a > b)
        std::swap(a, b);
}

void OrderDescending(double& a, double& b)
{
    if (b > a)
        std::swap(a, b);
}

void OrderDescending(int& a, int& b)
{
    if (b > a)
        std::swap(a, b);
}

void ShellSortInt(std::span<int> values, bool ascending)
{
    ShellSort(values, ascending, [](int x, int y) { return x > y; });
}

void ShellSortDouble(std::span<double> values, bool ascending)
{
    ShellSort(values, ascending, [](double x, double y) { return x > y; });
}

int RoundToGrid(int n, double& value)
{
    // n is the number of grid steps per unit and must be positive. Subtracting the tolerance keeps
    // noise in the logarithm of a power of ten from adding a digit.
    const int digits = static_cast<int>(std::ceil(std::log10(static_cast<double>(n)) - VkTolerance));
    const double step = 1.0 / n;
    const double magnitude = std::fabs(value);
    // Works on the magnitude, so both signs round alike. With n = 5 the step is 0.2: 0.37
    // truncates to 0.2, the remaining 0.17 exceeds half a step, and the result is 0.4.
    double base = std::trunc(magnitude / step) * step;
    if (magnitude - base + VkTolerance >= step / 2.0)
        base += step;
    const double sign = value < 0.0 ? -1.0 : 1.0;
    value = sign * RoundDecimals(base, static_cast<std::uint16_t>(digits));
    return digits;
}

int SegmentCount(double angle, int n)
{
    // A negative n is a fixed count, so -12 gives 12 segments for any angle; a positive n is the
    // count per full turn.
    if (n <= 0)
        return -n;
    constexpr double fullTurn = 2.0 * std::numbers::pi;
    const int k = ClampToInt(std::trunc(angle / fullTurn * n));
    // A remainder adds a segment: with n = 8, pi/2 gives exactly 2, while an angle of 1.0 gives 1
    // and a rest, so 2.
    return std::fabs(angle - k * fullTurn / n) > VkTolerance ? k + 1 : k;
}

int StepsToCover(double length, double step)
{
    const int n = ClampToInt(length / step);
    // Length 10 with step 3 gives 3, which covers only 9, so 4. The limit test keeps n + 1 from
    // overflowing when a tiny or zero step clamps the quotient.
    return n < std::numeric_limits<int>::max() && n * step < length ? n + 1 : n;
}

namespace {

double SignedCubeRoot(double w)
{
    // pow gives NaN for a negative base with a fractional exponent, so the root is taken of the
    // magnitude.
    return (w >= 0.0 ? 1.0 : -1.0) * std::pow(std::fabs(w), 1.0 / 3.0);
}

} // namespace

int SolveCubic(double a, double b, double c, double d, double roots[3])
{
    // The degree drops when the leading coefficient is within the tolerance. Only as many entries
    // of roots as the return value says are written, and repeated roots count separately.
    if (std::fabs(a) > VkTolerance) {
        const double B = b / a;
        const double C = c / a;
        const double D = d / a;
        // Substituting x = t - B/3 removes the square term and leaves t^3 + p t + q = 0; shift
        // turns t back into x.
        const double p = C - B * B / 3.0;
        const double q = 2.0 * B * B * B / 27.0 - B * C / 3.0 + D;
        const double qHalfSquared = q * q / 4.0;
        const double pCubed = p * p * p / 27.0;
        const double discriminant = qHalfSquared + pCubed;
        const double shift = -B / 3.0;
        // A double root gives a discriminant of zero that rounding turns into a tiny value
        // of either sign; within that noise three real roots are taken.
        const double noise = 1e-12 * std::max(qHalfSquared, std::fabs(pCubed));
        if (discriminant == 0.0) {
            // For x^3 - 3x + 2, p = -3 and q = 2 give s = -1 and u = 1, so the roots are -2, 1 and
            // 1.
            const double s = -q / 2.0 >= 0.0 ? 1.0 : -1.0;
            const double u = std::pow(std::fabs(q / 2.0), 0.3333333333333333);
            roots[0] = 2.0 * s * u + shift;
            roots[1] = roots[2] = -s * u + shift;
            return 3;
        }
        if (discriminant < 0.0 || discriminant <= noise) {
            // p is negative here, so the divisor is not zero. For x^3 - 7x + 6 this yields 2, -3
            // and 1: the roots are not sorted.
            const double r = std::sqrt(std::fabs(p) / 3.0);
            const double cosine = std::clamp((-q / 2.0) / std::sqrt(std::fabs(p * p * p) / 27.0), -1.0, 1.0);
            const double phi = std::acos(cosine);
            constexpr double third = std::numbers::pi / 3.0;
            roots[0] = 2.0 * r * std::cos(phi / 3.0) + shift;
            roots[1] = -2.0 * r * std::cos(phi / 3.0 - third) + shift;
            roots[2] = -2.0 * r * std::cos(phi / 3.0 + third) + shift;
            return 3;
        }
        // One real root by Cardano's formula: x^3 - 8 has q = -8 and root = 4, so the cube roots
        // of 8 and 0 add up to 2.
        const double root = std::sqrt(discriminant);
        roots[0] = SignedCubeRoot(-q / 2.0 + root) + SignedCubeRoot(-q / 2.0 - root) + shift;
        return 1;
    }
    if (std::fabs(b) > VkTolerance) {
        const double P = c / b;
        const double Q = d / b;
        const double e = P * P / 4.0 - Q;
        if (e < 0.0)
            return 0;
        roots[0] = -P / 2.0 + std::sqrt(e);
        roots[1] = -P / 2.0 - std::sqrt(e);
        return 2;
    }
    if (std::fabs(c) > VkTolerance) {
        roots[0] = -d / c;
        return 1;
    }
    // A constant reports no roots, whatever d is.
    return 0;
}

int ClampToInt(double value)
{
    // Converting NaN or an out-of-range double to int is undefined, so NaN becomes 0 and the rest
    // is clamped before the cast cuts off the fraction.
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, lowest, highest));
}

bool AllFinite(std::span<const double> values)
{
    // An empty span counts as finite.
    return std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); });
}
