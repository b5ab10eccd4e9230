/*
 * Keeps profile strings in a map keyed by section and entry; the constructor makes the object the
 * current profile and the destructor reinstates the one it displaced.
 */
#pragma once
// An in-memory user profile for tests; installs itself for its lifetime.

#include "Profile.h"

#include <map>
#include <string>
#include <utility>

class CMemoryProfile final : public CProfile
{
public:
    CMemoryProfile() : m_previous(SetProfile(this)) {}
    // Nested instances must end in reverse order, or an outdated profile is reinstated.
    ~CMemoryProfile() override { SetProfile(m_previous); }
    CMemoryProfile(const CMemoryProfile&) = delete;
    CMemoryProfile& operator=(const CMemoryProfile&) = delete;

    std::string GetProfileString(std::string_view section, std::string_view entry,
                                 std::string_view defaultValue) const override
    {
        const auto found = m_values.find({std::string(section), std::string(entry)});
        // A stored empty string counts as found; the default serves missing keys alone.
        return found != m_values.end() ? found->second : std::string(defaultValue);
    }

    void WriteProfileString(std::string_view section, std::string_view entry, std::string_view value) override
    {
        m_values[{std::string(section), std::string(entry)}] = std::string(value);
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> m_values;
    CProfile* m_previous;
};
