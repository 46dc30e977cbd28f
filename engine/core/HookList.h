#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The hooks of the frame's phases, as bits: a component is visited in a phase only when its
// class overrides that phase's hook.
enum class FrameHook : std::uint8_t { FixedUpdate = 1, Update = 2, LateUpdate = 4 };

// The components of one scene that take part in one frame hook, kept in their order of arrival
// in the scene. Changes during a pass are safe: a removed entry is skipped, one that joins after
// the pass's place is visited in this pass, one that joins before it waits for the next.
class HookList {
public:
    // By the component's arrival order; joining again in the same pass takes its old place.
    void insert(Component& c);
    void remove(Component& c);
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    template <class F>
    void forEach(F&& f) {
        // Passes may nest (a hook that runs a frame); each keeps its place on the stack.
        cursors_.push_back(0);
        const std::size_t depth = cursors_.size() - 1;
        for (; cursors_[depth] < entries_.size(); ++cursors_[depth])
            if (Component* c = entries_[cursors_[depth]].component) f(*c);
        cursors_.pop_back();
        if (cursors_.empty() && holes_) compact();
    }

private:
    struct Entry {
        std::uint64_t order;
        Component* component;  // null once removed, until the list is compacted
    };
    std::size_t find(std::uint64_t order) const;
    void compact();

    std::vector<Entry> entries_;
    std::vector<std::size_t> cursors_;
    bool holes_ = false;
};

}  // namespace engine
