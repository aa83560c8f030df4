// Mouse-look: turns its object with the pointer axes while enabled.
#include "app/MouseLook.hpp"

#include "engine/core/Input.hpp"
#include "engine/core/Transform.hpp"

void MouseLook::OnEnable() {
    baseRotation_ = transform()->localRotation();
    yaw_ = 0.0f;
    pitch_ = 0.0f;
}

void MouseLook::Update() {
    yaw_ += engine::Input::GetAxis("Mouse X") * sensitivityX;
    pitch_ = engine::Clamp(pitch_ + engine::Input::GetAxis("Mouse Y") * sensitivityY, minimumY, maximumY);
    // Pointer up looks up: a negative turn about x in this y-up, z-forward frame.
    transform()->SetLocalRotation(baseRotation_ * engine::Euler(-pitch_, yaw_, 0.0f));
}
