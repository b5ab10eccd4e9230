/*
 * Turns numbers and texts into strings by printf's rules, with std::to_chars making the digits.
 * FormatPrintf scans the format, gathers one conversion at a time into a StcConversion and hands
 * it with the next argument to Convert. Convert goes by the conversion letter and the type the
 * argument really holds, gets the digits from FormatFloat or FormatInteger, and lets Pad add sign
 * and width. FormatFixed and FormatExact skip the scan and the padding.
 */
#include "TextFormat.h"

#include "NumericHelpers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

struct StcConversion
{
    bool leftAlign = false;
    bool plusSign = false;
    bool blankSign = false;
    bool zeroPad = false;
    int width = 0;
    // Negative means none was given, which differs from 0: %f then shows six decimals and %s the
    // whole text.
    int precision = -1;
    char type = 0;
};

// A number whose shown digits are all zero is zero to the reader: it carries no minus sign,
// whether it was -0.0 or a small negative value rounded away.
std::string WithoutSignOfZero(std::string text)
{
    // The exponent is left out of the test, as its digits say nothing about zero: "-0.00e+00"
    // loses its sign, "-1.00e-05" keeps it.
    const std::string_view mantissa = std::string_view(text).substr(0, text.find_first_of("eE"));
    if (!text.empty() && text.front() == '-' && mantissa.find_first_not_of("-0.") == std::string_view::npos)
        text.erase(0, 1);
    return text;
}

std::string ToChars(double value, std::chars_format format, int precision)
{
    char buffer[512];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    // The largest double takes 309 digits before the point, so the buffer holds ordinary
    // precisions; one too long for it gives "?".
    if (result.ec != std::errc())
        return "?";
    return WithoutSignOfZero(std::string(buffer, result.ptr));
}

// Fixed notation of up to six decimals in integer arithmetic, the common case of the program's
// tables: the value scaled by the power of ten of its decimals and rounded to a whole number. Below
// 2^40 the scaled value is exact to 2^-14, so it rounds as the exact value does unless it lies
// within a thousandth of a half; that case and larger values are left to the exact conversion.
std::optional<std::string> FormatFixedByScaling(double value, int decimals)
{
    static constexpr std::array<std::uint64_t, 7> powers{1, 10, 100, 1000, 10000, 100000, 1000000};
    if (decimals < 0 || decimals >= static_cast<int>(powers.size()))
        return std::nullopt;
    // 1.237 at two decimals scales to 123.7, rounds to 124 units and is written as 1 and 24,
    // "1.24".
    const double scaled = std::abs(value) * static_cast<double>(powers[decimals]);
    // Written as a negation so that NaN, which fails every comparison, is turned away too.
    if (!(scaled < 0x1p40))
        return std::nullopt;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    // 0.125 at two decimals scales to 12.5 and leaves here for to_chars.
    if (std::abs(fraction - 0.5) < 1e-3)
        return std::nullopt;
    const std::uint64_t units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    // Below 2^40 the units have at most 13 digits, so sign, digits and point fit with room to
    // spare.
    char buffer[32];
    char* end = buffer;
    // -0.0004 at three decimals gives 0 units, hence "0.000".
    if (std::signbit(value) && units != 0) // zero is written without a sign
        *end++ = '-';
    end = std::to_chars(end, buffer + sizeof buffer, units / powers[decimals]).ptr;
    if (decimals > 0) {
        *end++ = '.';
        // The decimals are filled in from the right so that leading zeros stay: 105 units at two
        // decimals leave 5, written "05".
        std::uint64_t rest = units % powers[decimals];
        for (int k = decimals - 1; k >= 0; --k, rest /= 10)
            end[k] = static_cast<char>('0' + rest % 10);
        end += decimals;
    }
    return std::string(buffer, end);
}

std::string FormatFloat(double value, const StcConversion& c)
{
    // Handled first, because the scaling and the digit code below expect finite values.
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    const int precision = c.precision < 0 ? 6 : c.precision;
    switch (c.type) {
    case 'e':
    case 'E': {
        std::string text = ToChars(value, std::chars_format::scientific, precision);
        if (c.type == 'E')
            for (char& ch : text)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return text;
    }
    case 'g':
    case 'G':
        // As in printf, %g counts significant digits, and a precision of 0 means 1.
        return ToChars(value, std::chars_format::general, precision == 0 ? 1 : precision);
    default:
        if (std::optional<std::string> text = FormatFixedByScaling(value, precision))
            return *std::move(text);
        return ToChars(value, std::chars_format::fixed, precision);
    }
}

std::string FormatInteger(long long value, const StcConversion& c)
{
    char buffer[32];
    const int base = (c.type == 'x' || c.type == 'X') ? 16 : 10;
    std::to_chars_result result{};
    // Unsigned and hexadecimal forms show the low 32 bits, so -1 becomes 4294967295 or ffffffff
    // instead of a signed number.
    if (c.type == 'u' || base == 16)
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<unsigned long long>(value) & 0xFFFFFFFFull, base);
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, value, base);
    std::string text(buffer, result.ptr);
    if (c.type == 'X')
        for (char& ch : text)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // For integers the precision is the least number of digits; the zeros go behind the minus
    // sign, so -5 at precision 3 is "-005".
    if (c.precision >= 0) {
        const bool negative = !text.empty() && text[0] == '-';
        const std::size_t digits = text.size() - (negative ? 1 : 0);
        if (digits < static_cast<std::size_t>(c.precision))
            text.insert(negative ? 1 : 0, static_cast<std::size_t>(c.precision) - digits, '0');
    }
    return text;
}

// Applies sign flags and width to a converted number or text.
std::string Pad(std::string text, const StcConversion& c, bool numeric)
{
    // Numeric text must not be empty; FormatFloat and FormatInteger both return at least one
    // character. A plus flag wins over a blank flag.
    if (numeric && text.front() != '-') {
        if (c.plusSign)
            text.insert(0, 1, '+');
        else if (c.blankSign)
            text.insert(0, 1, ' ');
    }
    // The width is a minimum: longer text is returned whole.
    if (static_cast<int>(text.size()) >= c.width)
        return text;
    const std::size_t fill = static_cast<std::size_t>(c.width) - text.size();
    if (c.leftAlign)
        return text + std::string(fill, ' ');
    const bool integer = std::string_view("diuxX").find(c.type) != std::string_view::npos;
    // Zeros go between sign and digits: -5 at width 4 becomes "-005". An integer with a precision
    // is filled with blanks instead, as in printf.
    if (numeric && c.zeroPad && (c.precision < 0 || !integer)) {
        const std::size_t signLength = (text[0] == '-' || text[0] == '+' || text[0] == ' ') ? 1 : 0;
        text.insert(signLength, fill, '0');
        return text;
    }
    return std::string(fill, ' ') + text;
}

// The variant is asked for its type before it is read, so an argument that does not match its
// conversion is converted or written in its own form.
std::string Convert(const CFormatArg& arg, const StcConversion& c)
{
    const auto& value = arg.Value();
    switch (c.type) {
    case 's':
        if (const auto* text = std::get_if<std::string>(&value)) {
            const std::string cut = c.precision >= 0 ? text->substr(0, static_cast<std::size_t>(c.precision)) : *text;
            return Pad(cut, c, false);
        }
        if (const auto* number = std::get_if<long long>(&value))
            return Pad(std::to_string(*number), c, false);
        return Pad(FormatFloat(std::get<double>(value), StcConversion{.type = 'g'}), c, false);
    case 'c':
        if (const auto* number = std::get_if<long long>(&value))
            return Pad(std::string(1, static_cast<char>(*number)), c, false);
        break;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
        if (const auto* number = std::get_if<double>(&value))
            return Pad(FormatFloat(*number, c), c, true);
        if (const auto* number = std::get_if<long long>(&value))
            return Pad(FormatFloat(static_cast<double>(*number), c), c, true);
        break;
    default:
        if (const auto* number = std::get_if<long long>(&value))
            return Pad(FormatInteger(*number, c), c, true);
        // The fraction is cut off towards zero, then the value is clamped to int: 2.9 gives 2, NaN
        // gives 0.
        if (const auto* number = std::get_if<double>(&value))
            return Pad(FormatInteger(ClampToInt(std::trunc(*number)), c), c, true);
        break;
    }
    if (const auto* text = std::get_if<std::string>(&value))
        return Pad(*text, c, false);
    // Reached only by a double given for %c; the other pairings have returned by now, so std::get
    // cannot throw.
    return Pad(FormatFloat(std::get<double>(value), StcConversion{.type = 'g'}), c, false);
}

} // namespace

std::string FormatPrintf(std::string_view format, std::span<const CFormatArg> args)
{
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        StcConversion c;
        // k runs ahead while i stays on the percent sign, so that an unfinished conversion can
        // still be copied from its start.
        std::size_t k = i + 1;
        // Flags come in any order and may repeat. Zeros are used up here, so "%08.3f" gives the
        // zero flag, width 8 and precision 3.
        for (; k < format.size(); ++k) {
            const char flag = format[k];
            if (flag == '-')
                c.leftAlign = true;
            else if (flag == '+')
                c.plusSign = true;
            else if (flag == ' ')
                c.blankSign = true;
            else if (flag == '0')
                c.zeroPad = true;
            else if (flag != '#')
                break;
        }
        for (; k < format.size() && std::isdigit(static_cast<unsigned char>(format[k])); ++k)
            c.width = c.width * 10 + (format[k] - '0');
        if (k < format.size() && format[k] == '.') {
            // A point without digits means precision 0, not the default.
            c.precision = 0;
            for (++k; k < format.size() && std::isdigit(static_cast<unsigned char>(format[k])); ++k)
                c.precision = c.precision * 10 + (format[k] - '0');
        }
        // Length modifiers change nothing, since the argument knows its own type.
        while (k < format.size() && (format[k] == 'l' || format[k] == 'h' || format[k] == 'L' || format[k] == 'z'))
            ++k;
        // The format ended inside a conversion: the rest is written as it stands.
        if (k >= format.size()) {
            out.append(format.substr(i));
            break;
        }
        c.type = format[k];
        // Resumes at the conversion letter; the loop's increment then steps past it.
        i = k;
        if (c.type == '%') {
            out += '%';
            continue;
        }
        // Conversions beyond the last argument write nothing, and surplus arguments are ignored.
        if (next < args.size())
            out += Convert(args[next++], c);
    }
    return out;
}

std::string FormatFixed(double value, int decimals)
{
    // Negative decimals count as none given and show six.
    return FormatFloat(value, StcConversion{.precision = decimals, .type = 'f'});
}

std::string FormatExact(double value)
{
    // Large enough for any finite double: 309 digits at the top of the range, some 327 characters
    // near the smallest values, plus the sign. The result is therefore used without an error test.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return WithoutSignOfZero(std::string(buffer, result.ptr));
}
