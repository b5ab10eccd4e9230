#pragma once
// The user profile (window placements, recent files). The application implements it on its
// settings store; tests install an in-memory one.

#include <string>
#include <string_view>

class CProfile
{
public:
    virtual ~CProfile() = default;
    virtual std::string GetProfileString(std::string_view section, std::string_view entry,
                                         std::string_view defaultValue) const = 0;
    virtual void WriteProfileString(std::string_view section, std::string_view entry, std::string_view value) = 0;
};

// The profile in use, or nullptr before the application installs one.
CProfile* GetProfile();
// Installs a profile; returns the one it replaces.
CProfile* SetProfile(CProfile* profile);

// A window's placement as the profile keeps it.
struct StcWindowPlacement
{
    unsigned flags = 0;
    unsigned showCmd = 0;
    int minX = 0, minY = 0;
    int maxX = 0, maxY = 0;
    int normalLeft = 0, normalTop = 0, normalRight = 0, normalBottom = 0;
};

// Reads "flags,showCmd,minX,minY,maxX,maxY,left,top,right,bottom"; 1 only when all ten were
// read (fields read before a failure keep their new values). 0 without a profile.
int ReadWindowPlacement(std::string_view section, std::string_view entry, StcWindowPlacement& placement);
void WriteWindowPlacement(std::string_view section, std::string_view entry, const StcWindowPlacement& placement);
