#pragma once
// Rounding, number input, ordering, sorting and cubic roots used throughout the program.

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>

// The one absolute tolerance of every comparison of lengths, coordinates, forces and angles,
// and the one below which a pivot counts as zero.
inline constexpr double VkTolerance = 1e-6;
inline constexpr double VkPivotTolerance = 1e-15;
// Degrees in one radian, as the angles shown and printed are converted.
inline constexpr double DegreesPerRadian = 57.29577951308232;

double RoundDecimals(double x, std::uint16_t n);

// Reads a number typed with a decimal point or comma from the start of text (leading blanks
// skipped, anything after the number ignored). Commas in text become points. Returns 1 and
// stores the value rounded to n decimals, or 0 and leaves value alone when no finite number
// starts the text.
int ParseNumber(std::string& text, double& value, std::uint16_t n);
// The same, keeping the number as typed (no rounding): for inputs whose range goes below the
// decimals of the tables.
int ParseNumberUnrounded(std::string& text, double& value);
// The same, when nothing but blanks follows the number: for fields that hold one number alone,
// where "2abc" is no number (a table cell takes its 2).
bool ParseNumberAlone(std::string& text, double& value);

double RoundedRemainder(double a, double b, std::uint16_t n);
int IsMultipleOfHalfPi(double a, double& rest);

inline void SwapDouble(double& a, double& b) { std::swap(a, b); }
inline void SwapInt(int& a, int& b) { std::swap(a, b); }
inline void SwapByte(std::uint8_t& a, std::uint8_t& b) { std::swap(a, b); }

// Afterwards the first holds the smaller (ascending) or larger (descending) value; equal
// values are never exchanged.
void OrderAscending(double& a, double& b);
void OrderAscending(int& a, int& b);
void OrderDescending(double& a, double& b);
void OrderDescending(int& a, int& b);

// Shell sort in place; without the flag the values are sorted descending.
void ShellSortInt(std::span<int> values, bool ascending = false);
void ShellSortDouble(std::span<double> values, bool ascending = false);

// Shell sort with gaps n/2, n/4, ..., exchanging only pairs that are strictly out of order.
template <class T, class Greater>
void ShellSort(std::span<T> values, bool ascending, Greater greater)
{
    const int n = static_cast<int>(values.size());
    for (int gap = n / 2; gap > 0; gap /= 2) {
        for (int i = gap; i < n; ++i) {
            for (int j = i - gap; j >= 0; j -= gap) {
                T& first = values[j];
                T& second = values[j + gap];
                const bool outOfOrder = ascending ? greater(first, second) : greater(second, first);
                if (!outOfOrder)
                    break;
                std::swap(first, second);
            }
        }
    }
}

// Rounds value to the nearest multiple of 1/n (n >= 1); returns the decimals used.
int RoundToGrid(int n, double& value);

// Number of segments for an arc of the given angle with n segments per full turn; n <= 0
// asks for |n| segments whatever the angle.
int SegmentCount(double angle, int n);

// The number of steps (step > 0) that cover a length >= 0: the smallest n with n step >= length,
// at most the largest int.
int StepsToCover(double length, double step);

// Real roots of a x^3 + b x^2 + c x + d = 0; returns how many were written to roots.
int SolveCubic(double a, double b, double c, double d, double roots[3]);

// The 1-based number shown for a 0-based index; wide enough for any index read from a file.
inline long long OneBasedNumber(int index) { return static_cast<long long>(index) + 1; }

// The index moved up by offset >= 0; none where the sum leaves int, as it may for an index read
// from a file.
inline std::optional<int> OffsetIndex(int index, int offset)
{
    if (index > std::numeric_limits<int>::max() - offset)
        return std::nullopt;
    return index + offset;
}

// Converts a double to int, clamping values outside the int range (and NaN to 0) first.
int ClampToInt(double value);

// Whether every value is finite: neither infinite nor NaN.
bool AllFinite(std::span<const double> values);
