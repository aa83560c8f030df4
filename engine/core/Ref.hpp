// Ref<T>: a generational handle to a scene object or component; reads as null once the target
// is destroyed, never as a dangling pointer.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/Object.hpp"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->handle() : HandleId{}) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : id_(other.id()) {}

    // nullptr once the target is destroyed.
    T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    void reset() { id_ = {}; }
    HandleId id() const { return id_; }

    // Handles compare by identity: two handles to the same destroyed object stay equal.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return id_ == other.id();
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    HandleId id_;
};

template <class T>
Ref<T> MakeRef(T* target) {
    return Ref<T>(target);
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept {
        return std::hash<unsigned long long>()((static_cast<unsigned long long>(ref.id().index) << 32) |
                                               ref.id().generation);
    }
};
