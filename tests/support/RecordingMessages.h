#pragma once
// A message service for tests: records every text shown and answers questions from a script.
// It installs itself for its lifetime and restores the previous service afterwards.

#include "Messages.h"

#include <deque>
#include <string>
#include <vector>

class CRecordingMessages final : public CMessageService
{
public:
    enum class EKind { Stop, YesNo, SaveChanges, Plain };

    struct StcShown
    {
        EKind kind;
        std::string text;
    };

    CRecordingMessages();
    ~CRecordingMessages() override;
    CRecordingMessages(const CRecordingMessages&) = delete;
    CRecordingMessages& operator=(const CRecordingMessages&) = delete;

    void ShowStop(std::string_view text) override;
    bool AskYesNo(std::string_view text) override;
    EMessageAnswer AskSaveChanges(std::string_view text) override;
    void ShowPlain(std::string_view text) override;

    // Answers for the next questions, in order; without one a question is answered No.
    void ScriptAnswers(std::initializer_list<EMessageAnswer> answers);

    const std::vector<StcShown>& Shown() const { return m_shown; }
    std::vector<std::string> Texts() const;
    void Clear() { m_shown.clear(); }

private:
    EMessageAnswer NextAnswer();

    std::vector<StcShown> m_shown;
    std::deque<EMessageAnswer> m_answers;
    CMessageService* m_previous;
};
