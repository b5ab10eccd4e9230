#pragma once
// A colour dialog service that answers from a script and counts the dialogs; installed while
// it lives.

#include "output/ColorDialogs.h"

#include <cstdint>
#include <deque>

class CScriptedColors final : public CColorDialogService
{
public:
    CScriptedColors() : m_previous(SetColorDialogService(this)) {}
    ~CScriptedColors() override { SetColorDialogService(m_previous); }
    CScriptedColors(const CScriptedColors&) = delete;
    CScriptedColors& operator=(const CScriptedColors&) = delete;

    // The next answer, or Cancel when the script is used up.
    bool ChooseColor(std::uint32_t& color) override
    {
        ++calls;
        if (answers.empty())
            return false;
        color = answers.front();
        answers.pop_front();
        return true;
    }

    std::deque<std::uint32_t> answers;
    int calls = 0;

private:
    CColorDialogService* m_previous;
};
