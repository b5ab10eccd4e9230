#pragma once
// The running program's message boxes, print dialog and settings store.

#include "geometry/Messages.h"
#include "geometry/Profile.h"
#include "output/PrintJob.h"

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

// The print dialog in use. Without an installed one every print dialog is cancelled.
CPrintDialogService& PrintDialogs();
// Installs a print dialog (nullptr restores the default); returns the one it replaces.
CPrintDialogService* SetPrintDialogService(CPrintDialogService* service);

// Qt's print dialog: printer, copies, page range, or a PDF file. Copies and collation are the
// printer's business; the job plays each page once.
class CQtPrintDialogService final : public CPrintDialogService
{
public:
    bool ExecPrintDialog(QPrinter& printer, int pageCount, int& first, int& last) override;
};
