#pragma once

#include "engine/ui/UiBox.h"

namespace engine {

class GameObject;

// One shown UI element as the UI system walks the canvases, bottom to top.
struct UiElement {
    GameObject* object = nullptr;
    UiBox box;
    float alpha = 1;             // canvas groups above multiplied in
    bool blocksRaycasts = true;  // canvas groups above allow hits
    bool interactable = true;    // canvas groups above allow interaction
    int sortOrder = 0;           // of its root canvas
};

}  // namespace engine
