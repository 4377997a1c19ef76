#pragma once

#include <memory>

namespace flockbash {

/// The counted handle: what it points to lives at least as long as it does.
template <class T>
using Ref = std::shared_ptr<T>;

/// Points to a node without owning it, and turns null the moment the node is removed or freed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* node) : node_(node), presence_(node ? node->presence() : nullptr) {}

    T* get() const { return presence_ && *presence_ ? node_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* node) const { return get() == node; }

private:
    T* node_ = nullptr;
    Ref<const bool> presence_;
};

} // namespace flockbash
