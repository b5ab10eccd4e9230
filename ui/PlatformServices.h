#pragma once
// The running program's message boxes, file and print dialogs and settings store.

#include "geometry/Messages.h"
#include "geometry/Profile.h"
#include "output/PrintJob.h"

#include <QSettings>
#include <QString>

class QWidget;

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

// The one way the program asks for a file name. The application installs a service that opens
// real dialogs; tests install one that answers from a script. Without an installed service
// every dialog is cancelled.
class CFileDialogService
{
public:
    virtual ~CFileDialogService() = default;

    // The file to open; empty when cancelled.
    virtual QString GetOpenFileName(QWidget* parent, const QString& title, const QString& filter) = 0;
    // The name to save under, proposed as proposal; the dialog completes a name without a
    // suffix by defaultSuffix. It asks nothing about an existing file: the caller does, for
    // the name it finally writes. Empty when cancelled.
    virtual QString GetSaveFileName(QWidget* parent, const QString& title, const QString& proposal,
                                    const QString& filter, const QString& defaultSuffix) = 0;
};

CFileDialogService& FileDialogs();
// Installs a service (nullptr restores the default); returns the one it replaces.
CFileDialogService* SetFileDialogService(CFileDialogService* service);

// Qt's file dialogs with the program's German texts.
class CQtFileDialogService final : public CFileDialogService
{
public:
    QString GetOpenFileName(QWidget* parent, const QString& title, const QString& filter) override;
    QString GetSaveFileName(QWidget* parent, const QString& title, const QString& proposal, const QString& filter,
                            const QString& defaultSuffix) override;
};
