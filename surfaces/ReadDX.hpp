// The OpenDX grid reader component that lives on "LoadBox"; the model keeps a reference to it,
// found by its type name.
#pragma once

#include "engine/core/Component.hpp"

class ReadDX : public engine::Component {};
