// Small builders for the front-end scenes: named objects carrying one widget, the loading overlay, the
// wallet with its label, and the services every screen holds. They play the scene editor's part.
#pragma once

#include <string>

#include <memory>

#include "platform/Engine.h"
#include "platform/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class Game_Money;

namespace fw::scenes {

// Scene names the front end leads between.
inline constexpr char kMainScene[] = "main";
inline constexpr char kAnimalSelectionScene[] = "AnimalSelection";
inline constexpr char kThemeLevelScene[] = "ThemeLevel";
// The scene the level selection's overlay leads to.
inline constexpr char kGameplayScene[] = "Gameplay";

// Points of the screen or of a parent widget, as fractions with y up.
inline constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f};
inline constexpr Vec2 kBottomLeft{0, 0}, kBottomRight{1, 0};

// Pins a widget by its own `corner` to the same corner of its parent (the screen when it has no widget
// parent), `offset` pixels of the 1280x720 canvas away, `size` pixels large.
template <class W>
W& Pin(W& widget, Vec2 corner, Vec2 offset, Vec2 size) {
    widget.rect.anchorMin = widget.rect.anchorMax = widget.rect.pivot = corner;
    widget.rect.position = offset;
    widget.rect.size = size;
    return widget;
}

// A sprite the renderer looks up by name.
std::shared_ptr<const Sprite> NamedSprite(const std::string& name);

Object& MakeNode(Engine& e, const std::string& name, Object* parent, bool active = true);
Button& MakeButton(Engine& e, const std::string& name, Object* parent);
Text& MakeText(Engine& e, const std::string& name, Object* parent, const std::string& text = "");
Slider& MakeSlider(Engine& e, const std::string& name, Object* parent, float min, float max);
// The hidden loading overlay ("Loading", with "LoadingBar" 0..100 and "LoadingPercent") leading to
// `sceneName`.
Object& MakeLoadingOverlay(Engine& e, Object* parent, const std::string& sceneName);
// "Wallet" with its balance label "CoinsLabel".
Game_Money& MakeWallet(Engine& e, Object* parent);
// "Services": the ad manager of the scene.
void MakeServices(Engine& e);

}  // namespace fw::scenes
