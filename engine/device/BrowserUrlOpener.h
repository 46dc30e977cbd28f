#pragma once

#include "engine/device/UrlOpener.h"

namespace engine {

// The browser build's opener: a new tab through window.open, for http and https addresses only.
class BrowserUrlOpener final : public UrlOpener {
public:
    bool open(std::string_view url) override;
};

}  // namespace engine
