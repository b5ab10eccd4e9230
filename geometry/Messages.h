#pragma once
// The one way the program shows a message box. The application installs a service that opens
// real boxes; tests install one that records the texts and answers from a script.

#include <string>
#include <string_view>

enum class EMessageAnswer { Yes, No, Cancel };

class CMessageService
{
public:
    virtual ~CMessageService() = default;

    // An error or a notice: OK button, stop icon.
    virtual void ShowStop(std::string_view text) = 0;
    // A confirmation: Yes/No buttons, question icon; true on Yes.
    virtual bool AskYesNo(std::string_view text) = 0;
    // The prompt to save changes: Yes/No/Cancel.
    virtual EMessageAnswer AskSaveChanges(std::string_view text) = 0;
    // A plain OK box without icon under the program's name.
    virtual void ShowPlain(std::string_view text) = 0;
};

// The service in use. Without an installed one, messages go to standard error and every
// question is answered No (Cancel for the save prompt).
CMessageService& Messages();

// Installs a service (nullptr restores the default); returns the one it replaces.
CMessageService* SetMessageService(CMessageService* service);
