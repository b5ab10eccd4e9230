// Running out of memory in a calculation: the test program's allocator fails one chosen
// allocation, and each allocation of a calculation is made to fail in turn. Every such run must
// end with message 2018 and a failed calculation, and none may let the failure escape.

#include "BarTestHelpers.h"
#include "FakeProject.h"
#include "RecordingMessages.h"
#include "SectionBuilder.h"
#include "StringTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

namespace {

// Allocations left before the one that fails; negative: none fails.
std::atomic<long> g_allocationsBeforeFailure{-1};

void* Allocate(std::size_t size)
{
    if (g_allocationsBeforeFailure.load() >= 0 && g_allocationsBeforeFailure.fetch_sub(1) == 0)
        throw std::bad_alloc();
    if (void* p = std::malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

// Fails each allocation of the calculation in turn, until a run makes no more allocations
// than those before the one chosen to fail.
void ExpectEveryFailureReported(const std::function<bool()>& calculation)
{
    constexpr long Enough = 1'000'000;
    long n = 0;
    for (; n < Enough; ++n) {
        CRecordingMessages messages;
        bool result = false;
        g_allocationsBeforeFailure = n;
        EXPECT_NO_THROW(result = calculation()) << "allocation " << n;
        const bool failed = g_allocationsBeforeFailure.exchange(-1) < 0;
        if (!failed) {
            EXPECT_TRUE(result);
            EXPECT_TRUE(messages.Shown().empty());
            break;
        }
        EXPECT_FALSE(result) << "allocation " << n;
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{GetText(2018)}) << "allocation " << n;
    }
    EXPECT_GT(n, 0);
    EXPECT_LT(n, Enough);
}

TEST(OutOfMemory, CrossSectionCalculationReportsIt)
{
    // Two cells, an open branch and an opening: every step of the solver allocates.
    CSectionBuilder s;
    s.Ring({{-3, -2}, {0, -2}, {3, -2}, {3, 2}, {0, 2}, {-3, 2}}, 0.25);
    s.Wall(0, -2, 0, 2, 0.25);
    const int branch = s.Wall(3, 2, 6, 2, 0.2);
    s.Opening(branch, 1.0, 0.5, 0.1);
    CQuerschnitt section = s.section;
    ExpectEveryFailureReported([&] { return section.Calculate(nullptr); });
}

TEST(OutOfMemory, BarCalculationReportsIt)
{
    CFakeProject project;
    project.minDivision = 4;
    project.AddBundle({{0, 0, 4, 0, 0.25}, {4, 0, 4, 3, 0.25}, {10, 0, 10, 5, 0.25}}, 3.0, 2);
    CStabbuendel bar;
    bar.vertical.push_back(Vertical(0, 20.0, 0, 1, 0, 1.0));
    bar.vertical.push_back(Vertical(1, 5.0, 0, 1));
    bar.horizontal.push_back(HorizontalLine(4, 1.0, 2.0, 1.0, 4.0, 0.5));
    bar.horizontal.push_back(HorizontalPoint(1, 3.0, 6.0, 2.0));
    bar.SetLoadFactor(true, 1.35, false);
    ExpectEveryFailureReported([&] { return bar.Calculate(&project); });
}

} // namespace

// The test program's allocator: the standard one, but for the allocation chosen to fail. Every
// form of new and delete that does not take an alignment goes through it, so that each block is
// freed by the allocator that made it.
namespace {
void* AllocateOrNull(std::size_t size) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
