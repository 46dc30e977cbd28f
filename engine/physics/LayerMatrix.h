#pragma once

#include <array>
#include <cstdint>

namespace engine {

// A mask with every layer set, the default of the queries.
inline constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

// The bit of one layer in a layer mask; layers outside 0..31 count as layer 0.
constexpr std::uint32_t layerBit(int layer) {
    return 1u << static_cast<unsigned>(layer >= 0 && layer < 32 ? layer : 0);
}

// Which pairs of layers (0..31) collide and report contacts; all pairs do at first.
class LayerMatrix {
public:
    LayerMatrix();

    // Returns whether the pair's setting changed.
    bool set(int a, int b, bool on);
    bool collide(int a, int b) const { return (rows_[index(a)] & layerBit(b)) != 0; }

    static int index(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

private:
    std::array<std::uint32_t, 32> rows_;
};

}  // namespace engine
