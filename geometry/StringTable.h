#pragma once
// The program's texts, each under its id; the source is resources/StringTable.inc (UTF-8).

#include "TextFormat.h"

#include <string>
#include <string_view>

// The text of an id; the empty text for an id the table does not hold.
const std::string& GetText(int id);

// The text of an id with its printf placeholders filled.
template <class... Args>
std::string FormatText(int id, const Args&... args)
{
    return FormatPrintf(GetText(id), {CFormatArg(args)...});
}

// Texts that the program shows by name rather than by a message id, read from the table once.
namespace FixedText {
inline const std::string& UnknownRecord = GetText(2047);
inline const std::string& FontNotLoaded = GetText(2048);
inline const std::string& PrinterNotInitialized = GetText(2049);
inline const std::string& PageNotStarted = GetText(2050);
inline const std::string& NoResolutionInfo = GetText(2051);
// The drawing board's coordinate readout in the planes X-Y, X-Z and Y-Z: the point under the
// mouse, and the point where a band starts with the band's extent, length and angle.
inline const std::string_view ReadoutPoint[3] = {GetText(2332), GetText(2333), GetText(2334)};
inline const std::string_view ReadoutBand[3] = {GetText(2335), GetText(2336), GetText(2337)};
} // namespace FixedText
