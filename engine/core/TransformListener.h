#pragma once

namespace engine {

class Transform;

// Told when a transform it listens to, or a parent of it, changes for the first time since
// the transform was last read; reading it (any world value or its version) arms it again.
class TransformListener {
public:
    virtual void transformChanged(Transform& t) = 0;

protected:
    ~TransformListener() = default;
};

}  // namespace engine
