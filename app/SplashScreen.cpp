// The splash settings.
#include "app/SplashScreen.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Texture2D.hpp"

// Works out the logo's rectangle once from the screen size, remembers the main camera, and for one
// splash type keeps this object and that camera alive across scene loads.
void SplashScreen::Start() {
    oldCam = engine::Camera::main();
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    if (logoPositioning == LogoPositioning::Stretched) {
        splashLogoPos = {0.0f, 0.0f, screenWidth, screenHeight};
    } else {
        const float w = splashLogo ? static_cast<float>(splashLogo->width()) : 0.0f;
        const float h = splashLogo ? static_cast<float>(splashLogo->height()) : 0.0f;
        // A 200 x 100 logo on a 1000 x 600 screen lands at 400, 250; without a logo the rectangle
        // has no size.
        splashLogoPos = {screenWidth / 2.0f - w / 2.0f, screenHeight / 2.0f - h / 2.0f, w, h};
    }
    if (splashType == SplashType::LoadNextLevelThenFadeOut) {
        engine::GameObject::DontDestroyOnLoad(gameObject());
        if (engine::Camera* camera = oldCam.get()) engine::GameObject::DontDestroyOnLoad(camera->gameObject());
    }
}
