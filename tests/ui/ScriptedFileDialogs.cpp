/*
 * Open and save dialogs log their arguments, then draw from one shared queue, so paths must be
 * scripted in the order the dialogs appear.
 */
#include "ScriptedFileDialogs.h"

CScriptedFileDialogs::CScriptedFileDialogs() : m_previous(SetFileDialogService(this)) {}

CScriptedFileDialogs::~CScriptedFileDialogs()
{
    // Nested instances must end in reverse order, or a replaced service is reinstalled.
    SetFileDialogService(m_previous);
}

QString CScriptedFileDialogs::GetOpenFileName(QWidget* /*parent*/, const QString& title, const QString& filter)
{
    m_requests.push_back({false, title, QString(), filter, QString()});
    return NextPath();
}

QString CScriptedFileDialogs::GetSaveFileName(QWidget* /*parent*/, const QString& title, const QString& proposal,
                                              const QString& filter, const QString& defaultSuffix)
{
    m_requests.push_back({true, title, proposal, filter, defaultSuffix});
    return NextPath();
}

void CScriptedFileDialogs::ScriptPaths(std::initializer_list<QString> paths)
{
    // Adds behind unused paths: scripting {a}, then {b} yields a, then b.
    m_paths.insert(m_paths.end(), paths);
}

QString CScriptedFileDialogs::NextPath()
{
    // Calling front() on an empty deque is undefined.
    if (m_paths.empty())
        return {};
    QString path = m_paths.front();
    m_paths.pop_front();
    return path;
}
