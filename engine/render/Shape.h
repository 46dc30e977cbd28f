#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Material;

enum class ShapeKind { Box, Wedge, Cylinder, Capsule, Sphere, Plane };

// What the window draws for an object: a solid of `kind`, `size` across in the object's local
// axes (a wedge rises from its back to its front along +Z; cylinders and capsules stand on +Y;
// a plane lies flat in X and Z), centred on the object. Disabled shapes are not drawn.
class Shape : public Component {
public:
    Shape() = default;
    Shape(ShapeKind kind, Vec3 size, Color colour = Color::white(),
          std::shared_ptr<Material> material = nullptr);

    ShapeKind kind() const { return kind_; }
    void setKind(ShapeKind kind) { kind_ = kind; }
    Vec3 size() const { return size_; }
    // Negative extents are taken as positive.
    void setSize(Vec3 size);
    // Tints the material's colour (white shows the material as it is).
    Color colour() const { return colour_; }
    void setColour(Color c) { colour_ = c; }

    // Material slots; the first is the main one. Slots hold shared materials until a script
    // asks for its own copy.
    Material* material() const { return material(0); }
    Material* material(int slot) const;
    std::shared_ptr<Material> sharedMaterial(int slot = 0) const;
    void setMaterial(std::shared_ptr<Material> material) { setMaterial(0, std::move(material)); }
    void setMaterial(int slot, std::shared_ptr<Material> material);
    int materialCount() const { return static_cast<int>(slots_.size()); }
    // This shape's own copy of the material in `slot`, cloned from the shared one on first use,
    // so changes to it show on this shape alone. None when the slot is empty or out of range.
    Material* ownMaterial(int slot = 0);

    // The colour the surface is drawn in: the shape's colour times the main material's.
    Color surfaceColour() const;

private:
    struct Slot {
        std::shared_ptr<Material> material;
        bool own = false;
    };

    ShapeKind kind_ = ShapeKind::Box;
    Vec3 size_ = Vec3::one();
    Color colour_ = Color::white();
    std::vector<Slot> slots_;
};

}  // namespace engine
