#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// How a surface looks: colours, shader keywords and texture offsets. Shared between shapes
// through std::shared_ptr, so a change shows on every shape that uses it; clone() gives a
// shape its own copy.
class Material {
public:
    // The keyword that makes a material glow in its emission colour.
    static constexpr std::string_view EmissionKeyword = "_EMISSION";
    static constexpr std::string_view MainTexture = "_MainTex";

    explicit Material(std::string name = {}) : name_(std::move(name)) {}

    static std::shared_ptr<Material> create(std::string name, Color colour = Color::white());
    std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }

    const std::string& name() const { return name_; }
    Color colour() const { return colour_; }
    void setColour(Color c) { colour_ = c; }
    Color emissionColour() const { return emission_; }
    void setEmissionColour(Color c) { emission_ = c; }
    // The emission the window adds: the emission colour while the emission keyword is on.
    Color emitted() const;

    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    bool isKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& keywords() const { return keywords_; }

    Vec2 mainTextureOffset() const { return mainOffset_; }
    void setMainTextureOffset(Vec2 offset) { mainOffset_ = offset; }
    // Offsets by texture property name; "_MainTex" is the main texture.
    void setTextureOffset(std::string_view property, Vec2 offset);
    Vec2 textureOffset(std::string_view property) const;

private:
    std::string name_;
    Color colour_ = Color::white();
    Color emission_ = Color::black();
    std::vector<std::string> keywords_;
    Vec2 mainOffset_;
    std::vector<std::pair<std::string, Vec2>> otherOffsets_;
};

}  // namespace engine
