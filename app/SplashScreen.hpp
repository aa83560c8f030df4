// The splash settings of the app scene: lays out the logo's rectangle and can keep its object
// and the main camera across scene loads. It draws, fades and loads nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Camera;
class Texture2D;
}  // namespace engine

class SplashScreen : public engine::Component {
public:
    enum class SplashType { LoadNextLevelThenFadeOut = 0, FadeOutThenLoadNextLevel = 1 };
    enum class FadeStatus { Paused = 0, FadeIn = 1, FadeWaiting = 2, FadeOut = 3 };
    enum class LogoPositioning { Centered = 0, Stretched = 1 };

    std::shared_ptr<engine::Texture2D> splashLogo;
    LogoPositioning logoPositioning = LogoPositioning::Centered;
    SplashType splashType = SplashType::LoadNextLevelThenFadeOut;
    std::string levelToLoad;
    engine::Rect splashLogoPos{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::Camera> oldCam;
    // Held without behaviour.
    int guiDepth = 0;
    float fadeSpeed = 0.3f;
    float waitTime = 0.5f;
    bool waitForInput = false;
    bool startAutomatically = true;
    bool loadingNextLevel = false;

    void Start() override;
    void StartSplash() {}
};
