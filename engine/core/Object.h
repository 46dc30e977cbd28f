#pragma once

#include <memory>

namespace engine {

// Base of everything a weak handle can point at. The life token expires when the thing is
// destroyed, which is what every Handle checks.
class Object {
public:
    Object() : life_(std::make_shared<int>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<int> lifeToken() const { return life_; }
    bool alive() const { return life_ != nullptr; }

protected:
    void expire() { life_.reset(); }

private:
    std::shared_ptr<int> life_;
};

// A weak reference to a scene object or component: reads as none once its target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : ptr_(p) {
        if (p) life_ = p->lifeToken();
    }
    Handle(T& p) : Handle(&p) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& o) : Handle(o.get()) {}

    T* get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    // Points at `p` and the target is alive: a destroyed target matches nothing, so an object
    // made later at the same address is never taken for it.
    bool sameAs(const T* p) const { return get() == p; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<int> life_;
};

}  // namespace engine
