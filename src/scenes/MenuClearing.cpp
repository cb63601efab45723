/*
 * Builds the menu's backdrop in one pass: a dusk sky, flat ground, a ring of trees, some
 * undergrowth, the chosen wolf and the camera. All but the camera hang under one "Clearing"
 * object, with the wolf at its origin and the plants set round it by angle and distance. No random
 * numbers are used, so the layout depends only on the loop indices.
 */
#include "scenes/MenuClearing.h"

#include <cmath>
#include <string>

#include "campaign/Themes.h"
#include "content/Props.h"
#include "content/Species.h"
#include "engine/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/AnimalLooks.h"
#include "scenes/Looks.h"
#include "scenes/Skies.h"
#include "screens/MenuCamera.h"

namespace fw::scenes {

using namespace campaign;

namespace {

// The first theme's day, the sun low in the west and the air warm.
SkyLook Dusk() {
    // Starting from the theme's day look means a field not set below keeps that theme's value.
    SkyLook look = LookOf(0, DayTime::day);
    look.sunElevationDeg = 9;
    look.sunAzimuthDeg = 250;
    look.sunColor = {1.0f, 0.66f, 0.40f, 1};
    look.sunIntensity = 0.95f;
    look.zenith = {0.17f, 0.22f, 0.42f, 1};
    look.horizon = {0.96f, 0.60f, 0.38f, 1};
    look.below = {0.22f, 0.17f, 0.15f, 1};
    look.ambientSky = {0.42f, 0.40f, 0.55f, 1};
    look.ambientGround = {0.24f, 0.19f, 0.15f, 1};
    look.fog = Environment::FogMode::Linear;
    look.fogColor = {0.78f, 0.52f, 0.42f, 1};
    look.fogStart = 30;
    look.fogEnd = 110;
    return look;
}

}  // namespace

void MakeMenuClearing(Engine& e, int wolf) {
    Object& clearing = e.CreateObject("Clearing");
    const SkyLook look = Dusk();
    Object& sky = e.CreateObject("Sky", &clearing);
    sky.localRotation = Quat::LookRotation(SunDirection(look));
    Apply(look, sky.AddComponent<Environment>());
    // The box is 0.2 thick and centred at -0.1, so its top lies at height 0, where the trees and
    // the wolf stand.
    AddShape(e.CreateObject("Ground", &clearing), ShapeRenderer::Kind::Box, {80, 0.2f, 80},
             {0.26f, 0.34f, 0.17f, 1}, {0, -0.1f, 0});
    // Trees round the clearing, nearer behind the wolf than in front; the same every run.
    constexpr int kTrees = 18;
    // Trees are 20 degrees apart, each shifted by up to 7 either way, so neighbours keep at least
    // 6 degrees between them.
    for (int i = 0; i < kTrees; ++i) {
        const float a =
            360.0f * static_cast<float>(i) / kTrees + 7.0f * std::sin(static_cast<float>(i) * 2.1f);
        // The sine is mapped to 0..1, which holds the radius between 9 and 13; tree 0 stands at
        // angle 0, radius 11.
        const float r = 9.0f + 4.0f * (0.5f + 0.5f * std::sin(static_cast<float>(i) * 1.7f));
        const content::PropKind kind = i % 3 == 1 ? content::PropKind::Broadleaf : content::PropKind::Conifer;
        Object& tree = e.CreateObject("Tree" + std::to_string(i), &clearing);
        tree.localPosition = {std::sin(a * kDeg2Rad) * r, 0, std::cos(a * kDeg2Rad) * r};
        tree.localRotation = Quat::AngleAxis(a * 3, {0, 1, 0});
        tree.localScale = Vec3{1, 1, 1} * (0.9f + 0.3f * (0.5f + 0.5f * std::cos(static_cast<float>(i))));
        tree.AddComponent<MeshRenderer>().mesh = ThemeProp(0, kind, false, false);  // made once, shared
    }
    for (int i = 0; i < 6; ++i) {
        // Behind the wolf as the camera sees it, never between them.
        const float a = -10.0f + 24.0f * static_cast<float>(i);
        Object& low = e.CreateObject("Undergrowth" + std::to_string(i), &clearing);
        // The angles run from -10 to 110 degrees in steps of 24, and the radius of 5.5 keeps these
        // inside the nearest possible tree at 9.
        low.localPosition = {std::sin(a * kDeg2Rad) * 5.5f, 0, std::cos(a * kDeg2Rad) * 5.5f};
        low.AddComponent<MeshRenderer>().mesh =
            ThemeProp(0, i % 2 ? content::PropKind::Rock : content::PropKind::Bush, false, false);
    }
    Object& chosen = e.CreateObject("MenuWolf", &clearing);
    chosen.localRotation = Quat::AngleAxis(245, {0, 1, 0});  // three-quarters to the camera
    DressAnimal(chosen, content::WolfSpecies(wolf));         // stands breathing in its idle

    Object& eye = e.CreateObject("MainCamera");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>().fieldOfViewDeg = 45;
    eye.AddComponent<MenuCamera>();
}

}  // namespace fw::scenes
