/*
 * Holds a surface's look as plain values, with keywords and texture offsets in short lists
 * searched from the front. Emission depends on both: the stored colour counts only while its
 * keyword is listed.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Material> Material::create(std::string name, Color colour) {
    auto m = std::make_shared<Material>(std::move(name));
    m->setColour(colour);
    return m;
}

Color Material::emitted() const {
    return isKeywordEnabled(EmissionKeyword) ? emission_ : Color::black();
}

void Material::enableKeyword(std::string_view keyword) {
    // The check keeps each keyword in the list once, however often it is enabled.
    if (!keyword.empty() && !isKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::disableKeyword(std::string_view keyword) {
    std::erase_if(keywords_, [keyword](const std::string& k) { return k == keyword; });
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::setTextureOffset(std::string_view property, Vec2 offset) {
    // The main texture has its own field, so this path and setMainTextureOffset change the same
    // value.
    if (property == MainTexture) {
        mainOffset_ = offset;
        return;
    }
    for (auto& [name, value] : otherOffsets_)
        if (name == property) {
            value = offset;
            return;
        }
    otherOffsets_.emplace_back(std::string(property), offset);
}

Vec2 Material::textureOffset(std::string_view property) const {
    if (property == MainTexture) return mainOffset_;
    for (const auto& [name, value] : otherOffsets_)
        if (name == property) return value;
    // A property that was never set reads as a default Vec2.
    return {};
}

}  // namespace engine
