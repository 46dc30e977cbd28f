#pragma once

#include <iterator>
#include <utility>

namespace engine {

// Sorts [first, last) by `less`, stably and in place, without touching the heap: one pass over
// a range already in order, a few moves for each element out of place. For lists that stay
// nearly sorted from step to step, where std::stable_sort would take a buffer.
template <class It, class Less>
void insertionSort(It first, It last, Less less) {
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i) {
        auto value = std::move(*i);
        It j = i;
        for (; j != first && less(value, *std::prev(j)); --j) *j = std::move(*std::prev(j));
        *j = std::move(value);
    }
}

}  // namespace engine
