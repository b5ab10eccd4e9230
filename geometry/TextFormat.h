#pragma once
// printf-style formatting that never depends on the process locale: the decimal separator is
// always a point, whatever LC_NUMERIC says. A number that shows as zero is written without a
// minus sign ("0.000" for -0.0004 at three decimals).

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// One argument of FormatPrintf: an integer, a floating-point number or a text.
class CFormatArg
{
public:
    CFormatArg(int value) : m_value(static_cast<long long>(value)) {}
    CFormatArg(long value) : m_value(static_cast<long long>(value)) {}
    CFormatArg(long long value) : m_value(value) {}
    CFormatArg(unsigned value) : m_value(static_cast<long long>(value)) {}
    CFormatArg(unsigned long value) : m_value(static_cast<long long>(value)) {}
    CFormatArg(double value) : m_value(value) {}
    CFormatArg(const char* value) : m_value(std::string(value)) {}
    CFormatArg(std::string_view value) : m_value(std::string(value)) {}
    CFormatArg(const std::string& value) : m_value(value) {}

    const std::variant<long long, double, std::string>& Value() const { return m_value; }

private:
    std::variant<long long, double, std::string> m_value;
};

// Fills the conversions %d %i %u %x %X %c %s %f %F %e %E %g %G and %% of format, with flags
// (- + blank 0 #), width and precision; length modifiers (l, ll, h) are accepted and ignored.
// A number given for %s is written as a number; a text given for a number is written as text.
std::string FormatPrintf(std::string_view format, std::span<const CFormatArg> args);

inline std::string FormatPrintf(std::string_view format, std::initializer_list<CFormatArg> args)
{
    return FormatPrintf(format, std::span<const CFormatArg>(args.begin(), args.size()));
}

// A double in fixed notation with the given decimals ("%.3lf" without padding).
std::string FormatFixed(double value, int decimals);
// The shortest fixed-point text that reads back as exactly this value ("0.1", "8", "0.0001").
std::string FormatExact(double value);
