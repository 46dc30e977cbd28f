#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of handlers a widget calls: a button's click, a slider's value change, an input field's
// end of edit. Handlers are identified by the id `add` returns, since functions do not compare.
template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;
    using ListenerId = std::uint32_t;

    ListenerId add(Handler handler) {
        const ListenerId id = ++lastId_;
        entries_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    ListenerId addListener(Handler handler) { return add(std::move(handler)); }

    // False when no handler has that id (already removed, or never added).
    bool remove(ListenerId id) {
        return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    bool removeListener(ListenerId id) { return remove(id); }
    void clear() { entries_.clear(); }
    void removeAllListeners() { clear(); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Calls the handlers present when the call began, in the order they were added. Handlers
    // may add or remove handlers, or destroy the widget that owns this list.
    void invoke(Args... args) const {
        if (entries_.empty()) return;
        std::vector<std::shared_ptr<Handler>> snapshot;
        snapshot.reserve(entries_.size());
        for (const Entry& e : entries_) snapshot.push_back(e.handler);
        for (const auto& h : snapshot)
            if (*h) (*h)(args...);
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> entries_;
    ListenerId lastId_ = 0;
};

}  // namespace engine
