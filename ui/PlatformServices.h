#pragma once
// The running program's message boxes and settings store.

#include "geometry/Messages.h"
#include "geometry/Profile.h"

#include <QSettings>

// Message boxes with the program's name as their title.
class CMessageBoxService final : public CMessageService
{
public:
    void ShowStop(std::string_view text) override;
    bool AskYesNo(std::string_view text) override;
    EMessageAnswer AskSaveChanges(std::string_view text) override;
    void ShowPlain(std::string_view text) override;
};

// The user's settings of organisation "Orvanis", application "tarvel".
class CSettingsProfile final : public CProfile
{
public:
    CSettingsProfile();
    std::string GetProfileString(std::string_view section, std::string_view entry,
                                 std::string_view defaultValue) const override;
    void WriteProfileString(std::string_view section, std::string_view entry, std::string_view value) override;

private:
    mutable QSettings m_settings;
};
