#pragma once
// A file-dialog service for tests: answers each dialog with the next scripted path (an empty
// one, or none left, cancels) and records what every dialog was opened with. It installs
// itself for its lifetime and restores the previous service afterwards.

#include "PlatformServices.h"

#include <deque>
#include <initializer_list>
#include <vector>

class CScriptedFileDialogs final : public CFileDialogService
{
public:
    struct StcRequest
    {
        bool save;
        QString title;
        QString proposal;
        QString filter;
        QString defaultSuffix;
    };

    CScriptedFileDialogs();
    ~CScriptedFileDialogs() override;
    CScriptedFileDialogs(const CScriptedFileDialogs&) = delete;
    CScriptedFileDialogs& operator=(const CScriptedFileDialogs&) = delete;

    QString GetOpenFileName(QWidget* parent, const QString& title, const QString& filter) override;
    QString GetSaveFileName(QWidget* parent, const QString& title, const QString& proposal, const QString& filter,
                            const QString& defaultSuffix) override;

    // The paths the next dialogs return, in order.
    void ScriptPaths(std::initializer_list<QString> paths);
    const std::vector<StcRequest>& Requests() const { return m_requests; }

private:
    QString NextPath();

    std::vector<StcRequest> m_requests;
    std::deque<QString> m_paths;
    CFileDialogService* m_previous;
};
