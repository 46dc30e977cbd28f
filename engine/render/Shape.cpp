/*
 * Holds a solid's size, tint and material slots. A slot starts out sharing its material;
 * ownMaterial swaps in a private clone, which material and surfaceColour then see too.
 */
#include "engine/render/Shape.h"

#include <cmath>

#include "engine/render/Material.h"

namespace engine {

Shape::Shape(ShapeKind kind, Vec3 size, Color colour, std::shared_ptr<Material> material)
    : kind_(kind), colour_(colour) {
    setSize(size);
    if (material) setMaterial(std::move(material));
}

void Shape::setSize(Vec3 size) {
    size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
}

Material* Shape::material(int slot) const {
    return sharedMaterial(slot).get();
}

std::shared_ptr<Material> Shape::sharedMaterial(int slot) const {
    if (slot < 0 || slot >= materialCount()) return nullptr;
    return slots_[static_cast<std::size_t>(slot)].material;
}

void Shape::setMaterial(int slot, std::shared_ptr<Material> material) {
    if (slot < 0) return;
    // Slots skipped over stay empty: setting slot 2 on a shape without any makes three, with 0 and
    // 1 null.
    if (slot >= materialCount()) slots_.resize(static_cast<std::size_t>(slot) + 1);
    // Resetting the own flag makes the next ownMaterial clone this material instead of changing a
    // shared one.
    slots_[static_cast<std::size_t>(slot)] = Slot{std::move(material), false};
}

Material* Shape::ownMaterial(int slot) {
    if (slot < 0 || slot >= materialCount()) return nullptr;
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    if (!s.material) return nullptr;
    if (!s.own) {
        s.material = s.material->clone();
        s.own = true;
    }
    return s.material.get();
}

Color Shape::surfaceColour() const {
    const Material* m = material();
    if (!m) return colour_;
    const Color mc = m->colour();
    // Channels multiply, so 0.5 on 0.5 gives 0.25.
    return {colour_.r * mc.r, colour_.g * mc.g, colour_.b * mc.b, colour_.a * mc.a};
}

}  // namespace engine
