#pragma once
// One replaceable service of the program (messages, dialogs): its fallback serves until
// another is installed, the application's own or a test's scripted stand-in, and installing
// none restores the fallback. Constant-initialised, so it serves from the program's start.

template <class TService>
class CServiceSlot
{
public:
    constexpr explicit CServiceSlot(TService& fallback) : m_fallback(&fallback), m_current(&fallback) {}

    TService& Get() const { return *m_current; }
    // Installs the service, or the fallback for nullptr; returns the one it replaces.
    TService* Install(TService* service)
    {
        TService* previous = m_current;
        m_current = service ? service : m_fallback;
        return previous;
    }

private:
    TService* m_fallback;
    TService* m_current;
};
