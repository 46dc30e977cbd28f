#pragma once

#include <string>

#include "engine/core/Math.h"
#include "scenes/kit/Style.h"

namespace engine {
class Canvas;
class Engine;
class GameObject;
class Image;
}  // namespace engine

namespace scenes::kit {

// A canvas every screen of the game is built on: 1920x1080 units fitted whole onto the screen,
// so a layout that holds on the reference screen holds from 800x450 to portrait phones (a
// taller or wider screen only adds room between the edges).
engine::Canvas& canvas(engine::Engine& engine, std::string name, int sortOrder = 0,
                       engine::GameObject* parent = nullptr);

// A canvas of the play itself (the HUD, the driving and walking controls): its buttons belong
// to the key map, so the arrows steer and walk instead of moving a focus. Pop-ups built on it
// are walked as any other.
engine::Canvas& playCanvas(engine::Engine& engine, std::string name, int sortOrder = 0);

// A full-screen page: a canvas, a backdrop that takes pointers, a title and a subtitle along
// the top, and the content area below them.
struct PageSpec {
    std::string canvasName = "Canvas";
    std::string backdropName = "Panel";
    std::string title;
    std::string subtitle;
    engine::Color backdrop{0.12f, 0.14f, 0.2f, 1};
    int sortOrder = 0;
};
struct Page {
    engine::Canvas* canvas = nullptr;
    engine::Image* backdrop = nullptr;
    engine::GameObject* content = nullptr;  // below the titles, inside the edge margins
    float contentTop = 0;                   // how far below the top the content starts
};
Page page(engine::Engine& engine, const PageSpec& spec);

}  // namespace scenes::kit
