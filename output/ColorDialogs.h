#pragma once
// The one way the program asks for a colour. The application installs Qt's colour dialog;
// tests install a service that answers from a script. Without an installed service every
// colour dialog is cancelled.

#include <cstdint>

class CColorDialogService
{
public:
    virtual ~CColorDialogService() = default;

    // Offers the colour (0x00bbggrr); on OK the chosen one replaces it and the answer is true.
    virtual bool ChooseColor(std::uint32_t& color) = 0;
};

CColorDialogService& ColorDialogs();
// Installs a service (nullptr restores the default); returns the one it replaces.
CColorDialogService* SetColorDialogService(CColorDialogService* service);

// Qt's colour dialog, without a parent, as the settings pages open it.
class CQtColorDialogService final : public CColorDialogService
{
public:
    bool ChooseColor(std::uint32_t& color) override;
};
