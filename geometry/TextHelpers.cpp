/*
 * Cuts texts into lines, converts between UTF-8 and Windows-1252, and stores strings in binary
 * files. Both directions of the conversion use the table kHighControls, so a change to it affects
 * reading and writing alike. ToWindows1252 and FindUnstorableCharacter share CodePageByte and
 * therefore agree on which characters fit. WriteString encodes before it counts, and ReadString
 * decodes after all bytes are gathered.
 */
#include "TextHelpers.h"

#include "BinaryFile.h"

#include <algorithm>
#include <array>
#include <cstdint>

int CountTextLines(std::string_view text)
{
    if (text.empty())
        return 0;
    // A final line feed opens one more, empty line: "a\n" has two.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

int GetTextLine(std::string& line, std::string_view text, int k)
{
    // Cleared first, so a failed call leaves it empty; text must therefore not be a view into line
    // itself.
    line.clear();
    if (k < 0)
        return 0;
    std::size_t start = 0;
    for (int i = 0; i < k; ++i) {
        const std::size_t feed = text.find('\n', start);
        if (feed == std::string_view::npos)
            return 0;
        start = feed + 1;
    }
    const std::size_t end = text.find('\n', start);
    line.assign(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    return 1;
}

std::vector<std::string_view> SplitPrintedLines(std::string_view text)
{
    // The views point into the caller's characters and are valid only as long as those are.
    std::vector<std::string_view> lines;
    if (text.empty())
        return lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find_first_of("\r\n", start);
        // The rest after the last end mark is a line too, even when empty: "a\n" gives "a" and "".
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        // CR LF is stepped over as one mark; otherwise it would yield an extra empty line.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}

namespace {

// Code points of the bytes 0x80 to 0x9F; the five bytes that Windows-1252 leaves undefined
// map to the C1 controls of the same value, so that every byte survives a round trip.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Outside 0x80 to 0x9F, a byte's value is its code point.
char32_t CodePointOf(std::uint8_t byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

// Three bytes are the longest form needed, as the table's code points end at 0x2122: 0x20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i], advancing i; malformed input gives U+FFFD.
char32_t DecodeUtf8(std::string_view text, std::size_t& i)
{
    // The lead byte is consumed even when it is malformed, so the callers' loops move on; i must
    // be inside text.
    const auto lead = static_cast<std::uint8_t>(text[i++]);
    int length = 0;
    char32_t c = 0;
    if (lead < 0x80)
        return lead;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        c = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < length; ++k) {
        // The offending byte is not consumed and starts the next character: E2 followed by "A"
        // gives U+FFFD, then "A".
        if (i >= text.size() || (static_cast<std::uint8_t>(text[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        c = (c << 6) | (static_cast<std::uint8_t>(text[i++]) & 0x3F);
    }
    return c;
}

// The byte of a code point in Windows-1252; false when the code page has none.
bool CodePageByte(char32_t c, char& byte)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        byte = static_cast<char>(c);
        return true;
    }
    // The position in the table gives the byte: 0x20AC stands first and becomes 0x80.
    const auto* found = std::find(kHighControls.begin(), kHighControls.end(), c);
    if (found == kHighControls.end())
        return false;
    byte = static_cast<char>(0x80 + (found - kHighControls.begin()));
    return true;
}

} // namespace

std::string ToWindows1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        // Stays when CodePageByte fails, as that leaves byte alone; malformed input also ends up
        // here, since U+FFFD has no byte.
        char byte = '?';
        CodePageByte(DecodeUtf8(utf8, i), byte);
        out += byte;
    }
    return out;
}

std::string FindUnstorableCharacter(std::string_view utf8)
{
    for (std::size_t i = 0; i < utf8.size();) {
        // DecodeUtf8 moves i, so the start is kept to return the character's original bytes.
        const std::size_t start = i;
        char byte = 0;
        if (!CodePageByte(DecodeUtf8(utf8, i), byte))
            return std::string(utf8.substr(start, i - start));
    }
    return {};
}

std::string FromWindows1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes)
        AppendUtf8(out, CodePointOf(static_cast<std::uint8_t>(byte)));
    return out;
}

void WriteString(CBinaryWriter& file, std::string_view text)
{
    // Encoded first because the count is in bytes of the file form: a character of two UTF-8 bytes
    // may take one here.
    const std::string bytes = ToWindows1252(text);
    const auto count = static_cast<std::int32_t>(bytes.size() + 1);
    file.Write(count);
    // An empty text is stored as the count 1 and the zero byte.
    if (count > 1)
        file.WriteBytes(bytes.data(), bytes.size());
    file.Write(std::uint8_t{0});
}

bool ReadString(CBinaryReader& file, std::string& text)
{
    text.clear();
    std::int32_t count = 0;
    // A negative count is checked as 0 and skips the loop, giving an empty text. Checking before
    // the loop keeps a damaged count from driving long reads.
    if (!file.Read(count) || !file.CheckCount(std::max(count, 0), 1))
        return false;
    // The text is read in chunks of 512 bytes, each taken up to its first zero byte.
    std::string bytes;
    char chunk[512];
    // A count of 1300 is read as 512, 512 and 276 bytes.
    for (; count > 0; count -= 512) {
        const auto size = static_cast<std::size_t>(std::min(count, 512));
        file.ReadBytes(chunk, size);
        // This also drops the closing zero byte, which the count includes.
        bytes.append(chunk, std::find(chunk, chunk + size, '\0'));
    }
    text = FromWindows1252(bytes);
    return true;
}
