#pragma once

#include <string_view>

namespace engine {

// Hands a web address to the platform's browser. The Device checks the address first.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the browser could not be started.
    virtual bool open(std::string_view url) = 0;
    // Once a frame: tidies up after earlier opens (a finished browser process is reaped here,
    // not left until the next link opens).
    virtual void poll() {}
};

}  // namespace engine
