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
// The drawing board's coordinate readout in the planes X-Y, X-Z and Y-Z: the point under the
// mouse, and the point where a band starts with the band's extent, length and angle.
inline constexpr std::string_view ReadoutPoint[3] = {" x=%.3lf,y=%.3lf", " z=%.3lf,x=%.3lf", " y=%.3lf,z=%.3lf"};
inline constexpr std::string_view ReadoutBand[3] = {
    " x=%.3lf,y=%.3lf,dx=%.3lf,dy=%.3lf,Länge=%.3lf,Winkel=%.3lf",
    " z=%.3lf,x=%.3lf,dz=%.3lf,dx=%.3lf,Länge=%.3lf,Winkel=%.3lf",
    " y=%.3lf,z=%.3lf,dy=%.3lf,dz=%.3lf,Länge=%.3lf,Winkel=%.3lf"};
} // namespace FixedText
