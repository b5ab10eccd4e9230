#pragma once
// The minor page faults of the process: each one is a page that the allocator took fresh from
// the system and the program then touched, so their count per iteration shows memory that is
// given back and taken again instead of being reused.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

// The minor page faults of the process so far.
inline long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Counts the minor page faults from its construction (before the timed loop) to Report (after
// it) and gives them per iteration as the counter "minflt".
class CMinorFaultCounter
{
public:
    CMinorFaultCounter() : m_start(MinorFaults()) {}

    void Report(benchmark::State& state) const
    {
        state.counters["minflt"] =
            benchmark::Counter(static_cast<double>(MinorFaults() - m_start), benchmark::Counter::kAvgIterations);
    }

private:
    long m_start;
};
