// The OpenDX grid reader component that lives on "LoadBox". Only the type exists so far: the
// model keeps a reference to it; the reader itself belongs to the surfaces.
#pragma once

#include "engine/core/Component.hpp"

class ReadDX : public engine::Component {};
