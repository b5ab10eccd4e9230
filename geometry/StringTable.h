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

// Texts that the program shows without an id.
namespace FixedText {
inline constexpr std::string_view UnknownRecord = "Schwerer Fehler:Unbekanntes Datenbankobjekt";
inline constexpr std::string_view FontNotLoaded = "tvfont nicht geladen!";
inline constexpr std::string_view PrinterNotInitialized = "Printer wouldn't initalize";
inline constexpr std::string_view PageNotStarted = "Could not start page";
inline constexpr std::string_view NoResolutionInfo = "Can't get resolution-info";
} // namespace FixedText
