#pragma once

#include <cstddef>

namespace bench {
// Number of calls to global operator new since the program started.
std::size_t allocationCount();
// Number of heap blocks taken through malloc, calloc, realloc and the aligned forms since the
// program started, by any library (Bullet, SQLite, SDL, the C++ runtime). Without its own
// allocator (a sanitizer build) this falls back to operator new's count.
std::size_t mallocCount();
// Whether mallocCount() really sees the C allocator.
bool countsMalloc();
// While on, every malloc-level allocation writes its call stack to standard error (raw
// addresses; `addr2line -f -C -e <program>` names them), to find what a steady frame still
// allocates. Does nothing where countsMalloc() is false.
void traceMallocs(bool on);
}  // namespace bench
