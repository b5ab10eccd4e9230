/*
 * Gives access to the message service in use, held in one slot that falls back to a console
 * version.
 */
#include "Messages.h"

#include "ServiceSlot.h"

#include <cstdio>

namespace {

class CConsoleMessages final : public CMessageService
{
public:
    void ShowStop(std::string_view text) override { Print(text); }
    bool AskYesNo(std::string_view text) override
    {
        Print(text);
        return false;
    }
    EMessageAnswer AskSaveChanges(std::string_view text) override
    {
        Print(text);
        return EMessageAnswer::Cancel;
    }
    void ShowPlain(std::string_view text) override { Print(text); }

private:
    static void Print(std::string_view text)
    {
        // The precision limits the output to the view's length, since a string_view need not end
        // in a null character.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
};

CConsoleMessages g_console;
// constinit guarantees compile-time initialisation, so static initialisers elsewhere already find
// the slot set up.
constinit CServiceSlot<CMessageService> g_service(g_console);

} // namespace

CMessageService& Messages()
{
    return g_service.Get();
}

CMessageService* SetMessageService(CMessageService* service)
{
    return g_service.Install(service);
}
