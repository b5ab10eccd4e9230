/*
 * Takes over as the message service, logs each text and answers both kinds of question from one
 * shared queue. Log and queue are separate: Clear empties the log but leaves unused answers
 * waiting.
 */
#include "RecordingMessages.h"

CRecordingMessages::CRecordingMessages() : m_previous(SetMessageService(this)) {}

CRecordingMessages::~CRecordingMessages()
{
    // Nested recorders must end in reverse order of their creation, or this would reinstall one
    // that is already destroyed.
    SetMessageService(m_previous);
}

void CRecordingMessages::ShowStop(std::string_view text)
{
    m_shown.push_back({EKind::Stop, std::string(text)});
}

bool CRecordingMessages::AskYesNo(std::string_view text)
{
    m_shown.push_back({EKind::YesNo, std::string(text)});
    // Any scripted answer other than Yes comes back as false.
    return NextAnswer() == EMessageAnswer::Yes;
}

EMessageAnswer CRecordingMessages::AskSaveChanges(std::string_view text)
{
    m_shown.push_back({EKind::SaveChanges, std::string(text)});
    return NextAnswer();
}

void CRecordingMessages::ShowPlain(std::string_view text)
{
    m_shown.push_back({EKind::Plain, std::string(text)});
}

void CRecordingMessages::ScriptAnswers(std::initializer_list<EMessageAnswer> answers)
{
    // Appends, so answers left from an earlier script are used first.
    m_answers.insert(m_answers.end(), answers);
}

std::vector<std::string> CRecordingMessages::Texts() const
{
    std::vector<std::string> texts;
    for (const auto& shown : m_shown)
        texts.push_back(shown.text);
    return texts;
}

EMessageAnswer CRecordingMessages::NextAnswer()
{
    if (m_answers.empty())
        return EMessageAnswer::No;
    const EMessageAnswer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}
