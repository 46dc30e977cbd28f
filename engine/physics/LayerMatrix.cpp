/*
 * Keeps the table of layer pairs symmetric, so a lookup gives the same answer whichever layer
 * comes first.
 */
#include "engine/physics/LayerMatrix.h"

namespace engine {

LayerMatrix::LayerMatrix() {
    rows_.fill(AllLayers);
}

bool LayerMatrix::set(int a, int b, bool on) {
    if (collide(a, b) == on) return false;
    const int ia = index(a);
    const int ib = index(b);
    if (on) {
        // For layers 2 and 5, row 2 gains bit 5 and row 5 gains bit 2.
        rows_[ia] |= layerBit(ib);
        rows_[ib] |= layerBit(ia);
    } else {
        rows_[ia] &= ~layerBit(ib);
        rows_[ib] &= ~layerBit(ia);
    }
    return true;
}

}  // namespace engine
