// The HUD's pointers to what the player hunts: each shown navigation element with indicator icons gets
// its on-screen icon over it while it is in the view of `view` (an object with a Camera), and an arrow
// on the screen's edge pointing its way, its icon just inside it, while it is not (behind the camera
// included). Icons are Images under this object, on the screen canvas, placed from the canvas's
// centre. The elements are gathered when it starts (inactive ones too) and on Refresh. A warning (WarnAll)
// puts a red arrow on the edge toward where a bite came from for `warningSeconds`, wherever that lies.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "hunt/NavigationElement.h"

namespace fw {

class ScreenIndicators : public Listed<ScreenIndicators> {
public:
    static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;  // the screen canvas's

    ObjectHandle view;
    float markerSize = 30;  // canvas pixels
    float arrowSize = 40;
    float badgeSize = 26;  // the element's icon beside its edge arrow
    float clearGap = 6;    // between an arrow or its icon and a control kept clear
    // The HUD's controls an edge arrow keeps off, drawn in toward the centre as far as that takes; each
    // placed on the screen canvas as the layout places it.
    std::vector<Handle<Widget>> keepClear;
    float edgeMargin = 46;        // from the screen's edge to an arrow's centre
    float markerHeight = 2.4f;    // metres above the element's object its on-screen icon stands
    float maxDistance = 150;      // metres; farther ones show nothing
    float warningSeconds = 1.2f;  // real seconds
    Color warningColor{1, 0.25f, 0.2f, 1};

    struct Shown {
        const NavigationElement* element;
        bool onScreen;
        Vec2 at;     // canvas pixels from the screen's centre, y up
        int octant;  // an arrow's way: 0 up, then clockwise in eighths
        bool warning = false;
    };
    // Warns of a bite from `from` on every enabled set of indicators of `engine`.
    static void WarnAll(Engine& engine, Vec3 from);
    void Warn(Vec3 from);
    const std::vector<Shown>& shown() const { return shown_; }

    // Where `world` falls on the canvas as seen from `eye`: from the centre, y up; false when it is
    // behind the eye, `at` then pointing its way.
    static bool Project(const Object& eye, float fovDeg, float aspect, Vec2 halfCanvas, Vec3 world, Vec2& at);
    // The sprite name of an edge arrow pointing into `octant`.
    static std::string ArrowSprite(int octant);

    void Refresh();
    void Start() override;
    void LateUpdate() override;

private:
    Image& Icon(std::size_t i);
    Vec2 BadgeAt(Vec2 arrow) const;  // the element's icon, just inside its arrow
    std::vector<Handle<NavigationElement>> elements_;
    std::vector<Handle<Image>> icons_;
    std::vector<Shown> shown_;
    struct Warning {
        Vec3 from;
        double until;
    };
    std::vector<Warning> warnings_;
};

}  // namespace fw
