// Base of scene objects and components: the identity behind generational handles.
#pragma once

#include <cstdint>

namespace engine {

// An index into the handle table and the generation the slot had when the object took it.
// A destroyed object's slot moves to the next generation, so old handles read as absent.
struct HandleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    friend bool operator==(const HandleId& a, const HandleId& b) = default;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    HandleId handle() const { return handle_; }
    // Unique for the process run; never reused.
    std::uint64_t instanceId() const { return instanceId_; }
    // False once destroyed (before the memory is released at a safe point).
    bool alive() const { return handle_.index != 0; }

    // The object a handle names, or nullptr when it was destroyed.
    static Object* Resolve(HandleId id);

protected:
    Object();
    // Invalidates every handle to this object; called when it is destroyed.
    void ReleaseHandle();

private:
    HandleId handle_;
    std::uint64_t instanceId_ = 0;
};

}  // namespace engine
