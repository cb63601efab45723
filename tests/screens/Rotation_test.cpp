/*
 * Checks a turntable component on a model parented to a tilted stand. With no finger down the
 * model spins about its own axis, while a dragging first finger turns it about the world's
 * vertical. The fixture installs the scripted touch input before it adds the component and then
 * runs one frame, so the component has started before a test body begins. Each test sets the
 * public rate or the scripted touches, runs frames and compares world rotations.
 */
#include "screens/Rotation.h"

#include <memory>

#include "engine/Engine.h"
#include "support/EngineTest.h"

namespace {

using fw::Quat;
using fw::Touch;
using fw::TouchPhase;

class RotationTest : public fw::testing::EngineTest {
protected:
    RotationTest() {
        eng().services.touch = touches;
        fw::Object& stand = eng().CreateObject("stand");
        stand.localRotation =
            Quat::AngleAxis(30, {1, 0, 0});  // a tilted stand: drags still turn about world up
        model = &eng().CreateObject("model", &stand);
        turntable = &model->AddComponent<Rotation>();
        Frames(1);  // start
    }
    void ExpectRotation(Quat expected, const char* what) {
        EXPECT_LT(fw::AngleDeg(model->rotation(), expected), 0.5f) << what;  // float AngleDeg: ~0.1 degree
    }
    std::shared_ptr<fw::ScriptedTouchInput> touches = std::make_shared<fw::ScriptedTouchInput>();
    fw::Object* model = nullptr;
    Rotation* turntable = nullptr;
};

TEST_F(RotationTest, WithoutFingersTheModelTurnsOnItsOwnAtRotationTimesSpeed) {
    const Quat start = model->rotation();
    turntable->rotation = {0, 30, 0};
    turntable->speed = 2;
    // Sixty frames of 1/60 s make one second, so 30 degrees times speed 2 gives 60. Multiplying
    // the turn on the right of start makes it a turn about the model's own tilted axis.
    Frames(60, 1.0f / 60);
    ExpectRotation(start * Quat::AngleAxis(60, {0, 1, 0}), "about its own axis");

    turntable->rotation = {};
    const Quat still = model->rotation();
    Frames(30);
    ExpectRotation(still, "a zero rate only turns by drag");
}

TEST_F(RotationTest, OnlyAMovingFirstTouchTurnsTheModelAboutTheWorldVertical) {
    // A rate other than zero is needed here: the cases that expect no turn also show that a finger
    // stops the auto-turn.
    turntable->rotation = {0, 90, 0};
    const Quat start = model->rotation();
    struct Case {
        const char* what;
        std::vector<Touch> touches;
        float expectedTurn;
    };
    const Case cases[] = {
        {"a resting finger stops the auto-turn and does not drag",
         {{0, {10, 10}, {}, TouchPhase::Stationary}},
         0},
        {"a second finger moving is ignored",
         {{0, {10, 10}, {}, TouchPhase::Stationary}, {1, {50, 10}, {80, 0}, TouchPhase::Moved}},
         0},
        {"100 px to the left turns +10 degrees", {{0, {10, 10}, {-100, 0}, TouchPhase::Moved}}, 10},
        {"60 px to the right turns -6 degrees", {{0, {10, 10}, {60, 5}, TouchPhase::Moved}}, -6},
        {"a finger just down does not drag", {{0, {10, 10}, {-40, 0}, TouchPhase::Began}}, 0},
    };
    for (const auto& c : cases) {
        // Every case starts from the same pose. The expected turn stands on the left of start,
        // which makes it a world-axis turn of -0.1 degree per horizontal pixel; the 5 px of
        // vertical movement in one case adds nothing.
        model->SetRotation(start);
        touches->touches = c.touches;
        Frames(1);
        ExpectRotation(Quat::AngleAxis(c.expectedTurn, {0, 1, 0}) * start, c.what);
        EXPECT_EQ(turntable->touch.fingerId, 0) << c.what;
    }
}

}  // namespace
