/*
 * Keeps components sorted by arrival order, so insert and remove both find their entry by binary
 * search. Running passes hold plain indexes into the list, so insert shifts those cursors, while
 * remove leaves a null hole that is compacted once the outermost pass ends.
 */
#include "engine/core/HookList.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

std::size_t HookList::find(std::uint64_t order) const {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), order,
                                     [](const Entry& e, std::uint64_t o) { return e.order < o; });
    return static_cast<std::size_t>(it - entries_.begin());
}

void HookList::insert(Component& c) {
    const std::size_t at = find(c.order_);
    if (at < entries_.size() && entries_[at].order == c.order_) {
        // Refills the hole left by a removal during a pass, so no index moves.
        entries_[at].component = &c;
        return;
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{c.order_, &c});
    // The entry each pass is visiting moved one place on.
    for (std::size_t& cur : cursors_)
        if (at <= cur) ++cur;
}

void HookList::remove(Component& c) {
    const std::size_t at = find(c.order_);
    // A component that is absent or already a hole fails this test, so removing twice does
    // nothing.
    if (at >= entries_.size() || entries_[at].component != &c) return;
    if (cursors_.empty()) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        return;
    }
    entries_[at].component = nullptr;
    holes_ = true;
}

void HookList::compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    holes_ = false;
}

}  // namespace engine
