#include "engine/physics/LayerMatrix.h"

namespace engine {

LayerMatrix::LayerMatrix() {
    rows_.fill(AllLayers);
}

void LayerMatrix::set(int a, int b, bool collide) {
    const int ia = index(a);
    const int ib = index(b);
    if (collide) {
        rows_[ia] |= layerBit(ib);
        rows_[ib] |= layerBit(ia);
    } else {
        rows_[ia] &= ~layerBit(ib);
        rows_[ib] &= ~layerBit(ia);
    }
}

}  // namespace engine
