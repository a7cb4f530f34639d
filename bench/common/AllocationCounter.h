// The number of global operator new calls the benchmark process has made so far.
// A benchmark links the counter with wg_bench(... COUNT_ALLOCATIONS) and states
// how many allocations its warm path makes by reading this before and after.
#pragma once

#include <cstdint>

namespace Bench {
std::int64_t Allocations();
}  // namespace Bench
