// Context generation bookkeeping and GL error reporting.
#include "engine/render/GpuContext.hpp"

#include <string>

#include "engine/core/Log.hpp"

namespace engine {

namespace {
// Numbers the OpenGL contexts so that a handle can tell whether its own is still live. The first
// context gets 1, its end sets currentGeneration to 0, and the next gets 2 because lastGeneration
// keeps counting, so handles from context 1 stay invalid.
uint32_t currentGeneration = 0;
uint32_t lastGeneration = 0;
int reportedErrors = 0;
}  // namespace

uint32_t GpuContext::generation() { return currentGeneration; }

void GpuContext::OnCreated() {
    currentGeneration = ++lastGeneration;
    reportedErrors = 0;
}

void GpuContext::OnDestroyed() { currentGeneration = 0; }

bool GpuContext::CheckError(const char* where) {
    if (!alive()) return false;
    bool found = false;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        found = true;
        // Past 20 reports per context, errors are still drained and returned as found but no
        // longer logged.
        if (reportedErrors < 20) {
            ++reportedErrors;
            Log::Error("OpenGL error 0x" + [&] {
                char text[16];
                std::snprintf(text, sizeof text, "%04x", error);
                return std::string(text);
            }() + " at " + where);
        }
    }
    return found;
}

}  // namespace engine
