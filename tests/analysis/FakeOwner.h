#pragma once
// A record that owns a cross-section or a bar in tests: a name for the messages and, for a bar,
// the project it reads.

#include "AnalysisOwner.h"

#include <string>

class CFakeOwner final : public CAnalysisOwner
{
public:
    explicit CFakeOwner(std::string name, const CProjectContext* project = nullptr)
        : m_name(std::move(name)), m_project(project)
    {
    }
    std::string GetName() const override { return m_name; }
    const CProjectContext* GetProject() const override { return m_project; }

private:
    std::string m_name;
    const CProjectContext* m_project;
};
