// Which OpenGL context is live: GPU objects remember the generation they were made in and are
// remade (never deleted) after the context they belonged to has gone.
#pragma once

#include <cstdint>

#include <epoxy/gl.h>

namespace engine {

class GpuContext {
public:
    // 0 while no context exists.
    static uint32_t generation();
    static bool alive() { return generation() != 0; }
    static void OnCreated();
    static void OnDestroyed();
    // Logs the first few OpenGL errors with the place they were met; returns true when one was found.
    static bool CheckError(const char* where);
};

// A GL object name tied to the context it was made in.
struct GpuHandle {
    GLuint id = 0;
    uint32_t generation = 0;
    bool valid() const { return id != 0 && generation == GpuContext::generation(); }
};

}  // namespace engine
