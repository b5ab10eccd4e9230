/*
 * Connects the program's interfaces for messages, settings and dialogs to Qt. Message boxes share
 * one helper, and settings go through QSettings under a key joined from section and entry. Print
 * and file dialogs are reached through two replaceable slots, whose built-in defaults answer as if
 * the user had cancelled; real dialogs appear only after a service that opens them is installed.
 * Text arrives as UTF-8 and is converted on the way in.
 */
#include "PlatformServices.h"

#include "geometry/ServiceSlot.h"
#include "geometry/StringTable.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Passes the length along because a string_view need not end in a null character.
QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Blocks until the box is answered. The active window becomes the parent, so the box stays in
// front of it; without one the box stands alone.
QMessageBox::StandardButton Show(QMessageBox::Icon icon, std::string_view text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, QString::fromStdString(GetText(57344)), ToQString(text), buttons,
                    QApplication::activeWindow());
    // The box holds standard buttons only, so the int from exec is one of their values.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// QSettings reads the slash as a group separator: section "A" and entry "B" become "A/B", entry B
// in group A.
QString Key(std::string_view section, std::string_view entry)
{
    return ToQString(section) + u'/' + ToQString(entry);
}

// Without a print dialog installed, no dialog opens: every print job is cancelled.
class CCancellingPrintDialog final : public CPrintDialogService
{
public:
    // Leaves first and last as the caller set them.
    bool ExecPrintDialog(QPrinter&, int, int&, int&) override { return false; }
};

CCancellingPrintDialog g_cancellingPrintDialog;
// constinit makes the compiler refuse initialisation at run time, so the slot already holds its
// default when static objects elsewhere are constructed.
constinit CServiceSlot<CPrintDialogService> g_printDialog(g_cancellingPrintDialog);

// Without file dialogs installed, no dialog opens: every one is cancelled.
class CCancellingFileDialogs final : public CFileDialogService
{
public:
    // An empty name is what callers receive for a cancelled dialog.
    QString GetOpenFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString GetSaveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
};

CCancellingFileDialogs g_cancellingFileDialogs;
constinit CServiceSlot<CFileDialogService> g_fileDialogs(g_cancellingFileDialogs);

} // namespace

void CMessageBoxService::ShowStop(std::string_view text)
{
    Show(QMessageBox::Critical, text, QMessageBox::Ok);
}

bool CMessageBoxService::AskYesNo(std::string_view text)
{
    // Closing the box with Escape counts as No, the only button with a rejecting role, and gives
    // false.
    return Show(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

EMessageAnswer CMessageBoxService::AskSaveChanges(std::string_view text)
{
    switch (Show(QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return EMessageAnswer::Yes;
    case QMessageBox::No:
        return EMessageAnswer::No;
    // Closing the box without choosing also ends here, as Escape stands for the Cancel button.
    default:
        return EMessageAnswer::Cancel;
    }
}

void CMessageBoxService::ShowPlain(std::string_view text)
{
    Show(QMessageBox::NoIcon, text, QMessageBox::Ok);
}

// The two names decide where QSettings keeps the values; changing either one leaves the stored
// settings unread.
CSettingsProfile::CSettingsProfile() : m_settings(QStringLiteral("Orvanis"), QStringLiteral("tarvel")) {}

std::string CSettingsProfile::GetProfileString(std::string_view section, std::string_view entry,
                                               std::string_view defaultValue) const
{
    // The default applies only when the key is missing; an entry stored as empty text comes back
    // empty.
    return m_settings.value(Key(section, entry), ToQString(defaultValue)).toString().toStdString();
}

void CSettingsProfile::WriteProfileString(std::string_view section, std::string_view entry, std::string_view value)
{
    // QSettings holds the value in memory and writes it to permanent storage a little later, at
    // the latest on destruction.
    m_settings.setValue(Key(section, entry), ToQString(value));
}

CPrintDialogService& PrintDialogs()
{
    return g_printDialog.Get();
}

CPrintDialogService* SetPrintDialogService(CPrintDialogService* service)
{
    return g_printDialog.Install(service);
}

// first and last carry the proposed range in and the chosen one out. They stay unchanged on cancel
// and when the user prints all pages.
bool CQtPrintDialogService::ExecPrintDialog(QPrinter& printer, int pageCount, int& first, int& last)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    // A selection or the current page could not be reported through first and last, so neither is
    // offered.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setMinMax(1, pageCount);
    dialog.setFromTo(first, last);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog stores its choice in the printer. A from page of 0 means that no range was set;
    // pages 3 to 5 give first 3 and last 5.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = printer.toPage();
    }
    return true;
}

CFileDialogService& FileDialogs()
{
    return g_fileDialogs.Get();
}

CFileDialogService* SetFileDialogService(CFileDialogService* service)
{
    return g_fileDialogs.Install(service);
}

QString CQtFileDialogService::GetOpenFileName(QWidget* parent, const QString& title, const QString& filter)
{
    // The empty directory lets the dialog start in the working directory.
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString CQtFileDialogService::GetSaveFileName(QWidget* parent, const QString& title, const QString& proposal,
                                              const QString& filter, const QString& defaultSuffix)
{
    // Uses a dialog object because the static getSaveFileName has no parameter for a default
    // suffix.
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Accepts names of files that do not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // The caller asks about an existing file once it knows the final name.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(proposal);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) yields an empty string for an empty list, where indexing would be out of range.
    return dialog.selectedFiles().value(0);
}
