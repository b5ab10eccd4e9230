/*
 * Keeps a pointer to the installed profile and stores window placements in it as one line of ten
 * comma-separated integers. Writing lays the fields out through FormatPrintf, and reading takes
 * them back one by one in the same order, so both sides must change together. Without a profile,
 * reading returns 0 and writing does nothing.
 */
#include "Profile.h"

#include "TextFormat.h"

#include <charconv>
#include <cstdint>

namespace {

// Not owned: nothing here deletes it, so whoever installs a profile keeps it alive until it is
// replaced.
CProfile* g_profile = nullptr;

// The profile text form of a placement.
constexpr std::string_view kPlacementFormat = "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d";

// Reads one integer as scanf's %d does (leading blanks skipped, optional sign).
bool ReadField(std::string_view& text, long long& value)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    // from_chars takes a minus sign but neither blanks nor a plus sign, so these are skipped by
    // hand.
    if (i < text.size() && text[i] == '+')
        ++i;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    // Fails without digits or beyond the range of long long; text is then left where it was.
    if (result.ec != std::errc())
        return false;
    // Leaves text at the first character after the number, where the caller looks for the comma.
    text.remove_prefix(static_cast<std::size_t>(result.ptr - text.data()));
    return true;
}

} // namespace

CProfile* GetProfile()
{
    return g_profile;
}

CProfile* SetProfile(CProfile* profile)
{
    CProfile* previous = g_profile;
    g_profile = profile;
    return previous;
}

int ReadWindowPlacement(std::string_view section, std::string_view entry, StcWindowPlacement& placement)
{
    if (!g_profile)
        return 0;
    const std::string stored = g_profile->GetProfileString(section, entry, "");
    if (stored.empty())
        return 0;
    std::string_view text = stored;
    // In the order of the text form, from its third number on: field 2 is minX, field 9
    // normalBottom.
    int* const signedFields[] = {&placement.minX, &placement.minY, &placement.maxX, &placement.maxY,
                                 &placement.normalLeft, &placement.normalTop, &placement.normalRight,
                                 &placement.normalBottom};
    for (int field = 0; field < 10; ++field) {
        // The comma must follow the number directly; blanks are skipped before a number but not
        // after it.
        if (field > 0) {
            if (text.empty() || text.front() != ',')
                return 0;
            text.remove_prefix(1);
        }
        // Wider than the fields, since an unsigned one may exceed int: 4294967295 is read whole
        // here and then fits flags.
        long long value = 0;
        if (!ReadField(text, value))
            return 0;
        if (field == 0)
            placement.flags = static_cast<unsigned>(value);
        else if (field == 1)
            placement.showCmd = static_cast<unsigned>(value);
        else
            *signedFields[field - 2] = static_cast<int>(static_cast<std::int32_t>(value));
    }
    // Text after the tenth number is ignored.
    return 1;
}

void WriteWindowPlacement(std::string_view section, std::string_view entry, const StcWindowPlacement& placement)
{
    if (!g_profile)
        return;
    const std::string text = FormatPrintf(
        kPlacementFormat, {placement.flags, placement.showCmd, placement.minX, placement.minY, placement.maxX,
                           placement.maxY, placement.normalLeft, placement.normalTop, placement.normalRight,
                           placement.normalBottom});
    g_profile->WriteProfileString(section, entry, text);
}
