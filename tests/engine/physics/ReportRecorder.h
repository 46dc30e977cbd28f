/*
 * Records the contact callbacks an object receives, from both 3D and 2D physics, as lines of text.
 * The handlers pass through add(), which stamps the line with the current frame and appends it to
 * one list. Tests then read that list whole, filtered by changes() or tallied by count(), so the
 * order of entries is the order in which the callbacks arrived.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Collision2D.h"

namespace physics_test {

// Writes every contact report its object gets as "<kind> <other object>", and the frame in
// which it came, so tests can compare whole sequences.
class ReportRecorder : public engine::Component {
public:
    struct Entry {
        std::string text;
        long frame;
    };

    void onTriggerEnter(engine::Collider& o) override { add("trigger-enter", o.gameObject()); }
    void onTriggerStay(engine::Collider& o) override { add("trigger-stay", o.gameObject()); }
    void onTriggerExit(engine::Collider& o) override { add("trigger-exit", o.gameObject()); }
    void onCollisionEnter(const engine::Collision& c) override {
        add("collision-enter", *c.gameObject);
        // Only a 3D enter updates this, so after stays and exits it still describes the latest
        // enter.
        lastCollision = c;
    }
    void onCollisionStay(const engine::Collision& c) override {
        add("collision-stay", *c.gameObject);
    }
    void onCollisionExit(const engine::Collision& c) override {
        add("collision-exit", *c.gameObject);
    }
    void onTriggerEnter2D(engine::Collider2D& o) override {
        add("trigger-enter-2d", o.gameObject());
    }
    void onTriggerExit2D(engine::Collider2D& o) override { add("trigger-exit-2d", o.gameObject()); }
    void onCollisionEnter2D(const engine::Collision2D& c) override {
        add("collision-enter-2d", *c.gameObject);
    }

    // Reports other than stays, in order.
    std::vector<std::string> changes() const {
        std::vector<std::string> out;
        // The search covers the whole line, so an object whose own name contains "-stay" would be
        // filtered out too.
        for (const Entry& e : entries)
            if (e.text.find("-stay") == std::string::npos) out.push_back(e.text);
        return out;
    }
    // Matches the full line, kind and name, as in "trigger-enter Box"; a kind alone gives 0.
    int count(const std::string& text) const {
        int n = 0;
        for (const Entry& e : entries) n += e.text == text;
        return n;
    }

    std::vector<Entry> entries;
    engine::Collision lastCollision;

private:
    void add(const char* kind, const engine::GameObject& other) {
        // The name is copied into the text, so an entry stays readable after the other object is
        // destroyed.
        entries.push_back({std::string(kind) + " " + other.name(), engine().time().frameCount()});
    }
};

}  // namespace physics_test
