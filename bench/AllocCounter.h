#pragma once

#include <cstddef>

namespace bench {
// Number of calls to global operator new since the program started.
std::size_t allocationCount();
}  // namespace bench
