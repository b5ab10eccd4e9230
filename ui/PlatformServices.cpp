#include "PlatformServices.h"

#include "geometry/StringTable.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::StandardButton Show(QMessageBox::Icon icon, std::string_view text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, QString::fromStdString(GetText(57344)), ToQString(text), buttons,
                    QApplication::activeWindow());
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString Key(std::string_view section, std::string_view entry)
{
    return ToQString(section) + u'/' + ToQString(entry);
}

} // namespace

void CMessageBoxService::ShowStop(std::string_view text)
{
    Show(QMessageBox::Critical, text, QMessageBox::Ok);
}

bool CMessageBoxService::AskYesNo(std::string_view text)
{
    return Show(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

EMessageAnswer CMessageBoxService::AskSaveChanges(std::string_view text)
{
    switch (Show(QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return EMessageAnswer::Yes;
    case QMessageBox::No:
        return EMessageAnswer::No;
    default:
        return EMessageAnswer::Cancel;
    }
}

void CMessageBoxService::ShowPlain(std::string_view text)
{
    Show(QMessageBox::NoIcon, text, QMessageBox::Ok);
}

CSettingsProfile::CSettingsProfile() : m_settings(QStringLiteral("Orvanis"), QStringLiteral("tarvel")) {}

std::string CSettingsProfile::GetProfileString(std::string_view section, std::string_view entry,
                                               std::string_view defaultValue) const
{
    return m_settings.value(Key(section, entry), ToQString(defaultValue)).toString().toStdString();
}

void CSettingsProfile::WriteProfileString(std::string_view section, std::string_view entry, std::string_view value)
{
    m_settings.setValue(Key(section, entry), ToQString(value));
}
