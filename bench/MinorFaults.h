#pragma once
// The minor page faults of the process: each one is a page that the allocator took fresh from
// the system and the program then touched, so their count per iteration shows memory that is
// given back and taken again instead of being reused.

#include <benchmark/benchmark.h>

#include <malloc.h>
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

// Times act(program) on a program made afresh by make() for each iteration, made and dropped
// untimed, with what earlier iterations left in the heap given back to the system first, as in
// a fresh process; counts the minor page faults of act as "minflt". make() gives a pointer to a
// program whose opened tells whether it could be made.
template <class Make, class Act>
void TimeOnFreshProgram(benchmark::State& state, const Make& make, const Act& act)
{
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto program = make();
        if (!program->opened) {
            state.SkipWithError("the project does not open");
            break;
        }
        malloc_trim(0);
        const long before = MinorFaults();
        state.ResumeTiming();
        act(*program);
        state.PauseTiming();
        faults += MinorFaults() - before;
        program.reset();
        state.ResumeTiming();
    }
    state.counters["minflt"] = benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}
