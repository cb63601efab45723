/*
 * Kills an animal that has a body box and a head, and checks that the next frame lays both down,
 * while two frames alive leave the box as it was.
 */
#include "wildlife/CarcassLook.h"

#include <gtest/gtest.h>

#include "engine/Animation.h"
#include "engine/navigation/NavMeshAgent.h"
#include "support/EngineTest.h"
#include "wildlife/AiBehaviour.h"

namespace fw::testing {
namespace {

using CarcassLookTest = EngineTest;

TEST_F(CarcassLookTest, ADeadAnimalsBodyLiesOnItsSideWithItsHeadOnTheGround) {
    Object& animal = eng().CreateObject("Deer");
    auto& ai = animal.AddComponent<AiBehaviour>();
    auto& body = animal.AddComponent<ShapeRenderer>();
    body.size = {0.5f, 0.6f, 1.3f};
    body.center = {0, 1.1f, 0};
    Object& head = eng().CreateObject("Head", &animal);
    head.localPosition = {0, 1.4f, 0.65f};
    auto& look = animal.AddComponent<CarcassLook>();
    look.body = body.HandleTo<ShapeRenderer>();
    look.head = head.GetHandle();

    Frames(2);
    EXPECT_FALSE(look.lying());
    EXPECT_FLOAT_EQ(body.size.y, 0.6f);
    ai.dead = true;
    Frames(1);
    ASSERT_TRUE(look.lying());
    // Lying down swaps the box's width and height, 0.5 by 0.6 becoming 0.6 by 0.5. Half the new
    // height, 0.25, is then the height of both the body's centre and the head.
    EXPECT_FLOAT_EQ(body.size.x, 0.6f);
    EXPECT_FLOAT_EQ(body.size.y, 0.5f);
    EXPECT_FLOAT_EQ(body.center.y, 0.25f) << "on the ground";
    EXPECT_FLOAT_EQ(head.localPosition->y, 0.25f);
    EXPECT_FLOAT_EQ(head.localPosition->z, 0.65f);
}

}  // namespace
}  // namespace fw::testing
