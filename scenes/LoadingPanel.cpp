/*
 * Builds a full-screen loading panel around a game::Loading component: backdrop, title, progress
 * bar and, on request, a policy pop-up. The settings are copied into the component first, then the
 * widgets it works with are made and their pointers handed over. The bar has a builder of its own,
 * with names and fill colour as parameters, so that another loading screen can share it.
 */
#include "scenes/LoadingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/Loading.h"
#include "scenes/kit/Row.h"

namespace scenes {

namespace {

constexpr engine::Color Backdrop = LoadingBackdrop;
constexpr engine::Color BarBack{0.2f, 0.22f, 0.28f, 1};
constexpr engine::Color BarFill{0.98f, 0.72f, 0.1f, 1};
constexpr engine::Color Light = LoadingText;
constexpr engine::Color Dim{0, 0, 0, 0.6f};

// The pop-up is the dimmed full-screen shade itself, with the box as its child, so one switch
// shows or hides both.
void makePolicyPopup(engine::GameObject& panel, game::Loading& loading) {
    engine::Image& shade = engine::makePanel(panel, "panelPolicy", engine::UiPlace::fill(), Dim);
    engine::GameObject& popup = shade.gameObject();
    engine::Image& box =
        engine::makePanel(popup, "Box", engine::UiPlace::centered({1000, 620}), Light);
    engine::makeLabel(box, "Title", engine::UiPlace::at(engine::Anchor::Top, {900, 100}, {0, -30}),
                      "<b>Privacy Policy</b>", 56);
    engine::makeLabel(box, "Text", engine::UiPlace::centered({900, 220}, {0, 40}),
                      "We keep your progress on this device. Please read and accept our privacy "
                      "policy to play.",
                      34);

    using game::Loading;
    // Each entry ties a button to a member function, which the row below binds to `loading`.
    constexpr kit::Press<Loading> Buttons[] = {
        {.name = "OpenUrl",
         .label = "Read the policy",
         .tone = kit::Tone::Calm,
         .operation = &Loading::OpenPolicy},
        {.name = "AcceptPolicy",
         .label = "Accept",
         .tone = kit::Tone::Go,
         .operation = &Loading::AcceptPolicy,
         .role = kit::Role::Main},
    };
    // Two slots of 400 use 800 of the 940 allowed, which leaves 140 for spacing.
    kit::row(box, {.slot = {400, 100}, .maxWidth = 940}, loading, Buttons);

    // Starts hidden; the stored pointer is how the component reaches it.
    popup.setActive(false);
    loading.panelPolicy = &popup;
}

}  // namespace

game::Loading& makeLoadingPanel(engine::GameObject& parent, const LoadingPanelSettings& settings,
                                const std::string& name) {
    engine::Image& back = engine::makePanel(parent, name, engine::UiPlace::fill(), Backdrop);
    engine::GameObject& panel = back.gameObject();
    game::Loading& loading = panel.addComponent<game::Loading>();
    loading.sceneIndex = settings.sceneIndex;
    loading.delay = settings.delay;
    loading.showPolicyPanel = settings.showPolicyPanel;
    loading.privacyPolicyUrl = settings.privacyPolicyUrl;

    loading.loadingBg =
        &engine::makeImage(panel, "loadingBg", engine::UiPlace::fill(), {}, Backdrop);
    engine::makeLabel(panel, "Title", engine::UiPlace::centered({1200, 160}, {0, 160}),
                      "<b>CITY ROAM</b>", 110, Light);
    const ProgressBar bar = makeProgressBar(panel, "txtLoading", "fillBar", BarFill);
    loading.txtLoading = bar.label;
    loading.fillBar = bar.fill;

    if (settings.showPolicyPanel) makePolicyPopup(panel, loading);
    // Switched off last, when its widgets are attached, so a hidden panel is already complete when
    // a button shows it.
    if (!settings.startActive) panel.setActive(false);
    return loading;
}

// The pointers returned belong to objects under `parent` and are good only as long as those exist.
ProgressBar makeProgressBar(engine::GameObject& parent, std::string labelName, std::string fillName,
                            engine::Color fillColour) {
    engine::TextLabel& label = engine::makeLabel(
        parent, std::move(labelName),
        engine::UiPlace::at(engine::Anchor::Bottom, {400, 70}, {0, 200}), "0%", 44, Light);
    engine::Image& track = engine::makePanel(
        parent, "barBack", engine::UiPlace::at(engine::Anchor::Bottom, {1200, 40}, {0, 140}),
        BarBack);
    engine::Image& fill =
        engine::makeImage(track, std::move(fillName), engine::UiPlace::fill(), {}, fillColour);
    // The bar grows by its fill amount while its rectangle stays full size: 0 is empty, and 0.5
    // covers 600 of the track's 1200.
    fill.setFillMethod(engine::FillMethod::Horizontal);
    fill.setFillAmount(0);
    fill.setRaycastTarget(false);
    return {&label, &fill};
}

}  // namespace scenes
