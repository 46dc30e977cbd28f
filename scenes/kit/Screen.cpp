/*
 * Creates the canvases and the standard page that screens are built on. A page stacks a full-size
 * backdrop, optional headings and a content group, and reports how far down the headings reach.
 * Builders can fill the content group or place things on the backdrop with the help of
 * `contentTop`.
 */
#include "scenes/kit/Screen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"

namespace scenes::kit {

using engine::Anchor;
using engine::UiPlace;

engine::Canvas& canvas(engine::Engine& engine, std::string name, int sortOrder,
                       engine::GameObject* parent) {
    engine::Canvas& c = engine::makeCanvas(engine, std::move(name), sortOrder, parent);
    c.setScaleMode(engine::CanvasScaleMode::ScaleToFit);
    return c;
}

engine::Canvas& playCanvas(engine::Engine& engine, std::string name, int sortOrder) {
    engine::Canvas& c = canvas(engine, std::move(name), sortOrder);
    c.gameObject().addComponent<engine::FocusScope>(false);
    return c;
}

Page page(engine::Engine& engine, const PageSpec& spec) {
    Page out;
    out.canvas = &canvas(engine, spec.canvasName, spec.sortOrder);
    out.backdrop =
        &engine::makePanel(*out.canvas, spec.backdropName, UiPlace::fill(), spec.backdrop);
    // Distance from the top edge used so far: 60 bare, 200 after a title, 280 with a subtitle too.
    // A subtitle without a title moves up into the title's place.
    float top = 60;
    if (!spec.title.empty()) {
        engine::makeLabel(*out.backdrop, "Title", UiPlace::at(Anchor::Top, {1600, 140}, {0, -top}),
                          "<b>" + spec.title + "</b>", 90, palette::Paper);
        top += 140;
    }
    if (!spec.subtitle.empty()) {
        engine::makeLabel(*out.backdrop, "Info", UiPlace::at(Anchor::Top, {1600, 80}, {0, -top}),
                          spec.subtitle, BodySize, palette::Paper);
        top += 80;
    }
    // The same inset the content group gets, so items placed on the backdrop can line up with it.
    out.contentTop = top + Gap;
    out.content = &engine::makeGroup(
        *out.backdrop, "Content", UiPlace::stretch(EdgeMargin, EdgeMargin, top + Gap, EdgeMargin));
    return out;
}

}  // namespace scenes::kit
