// The number of global operator new calls made so far by the benchmark process.
#pragma once

namespace BenchBase {
long long Allocations();
}
