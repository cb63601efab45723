/*
 * Checks that a press is handed out once, that the stick is limited in length, and that disabling
 * the reader clears both.
 */
#include "engine/kit/InputReader.h"

#include "engine/Engine.h"
#include "support/EngineTest.h"

namespace fw {
namespace {

class InputReaderTest : public testing::EngineTest {
protected:
    InputReader& reader = eng().CreateObject("wolf").AddComponent<InputReader>();
};

TEST_F(InputReaderTest, PressesAreTakenOnceAndTheStickIsClampedToUnitLength) {
    reader.PressJump();
    reader.PressBite();
    EXPECT_TRUE(reader.TakeJump());
    EXPECT_FALSE(reader.TakeJump());
    EXPECT_TRUE(reader.TakeBite());
    EXPECT_FALSE(reader.TakeBite());

    // The length is about 4.243, and 3 / 4.243 = 0.7071 on each axis, so the direction is kept.
    reader.SetStick({3, 3});
    EXPECT_NEAR(reader.stick().x, 0.7071f, 1e-3f);
    EXPECT_NEAR(reader.stick().y, 0.7071f, 1e-3f);
}

TEST_F(InputReaderTest, DisabledReaderReadsNoInputAndDropsPresses) {
    reader.SetStick({0, 1});
    reader.PressJump();
    reader.SetEnabled(false);
    EXPECT_EQ(reader.stick().y, 0);
    // Jump was pressed before the reader was disabled and bite while it was; neither may survive
    // enabling it again.
    reader.PressBite();
    reader.SetEnabled(true);
    EXPECT_FALSE(reader.TakeJump()) << "a press pending when the controls locked is dropped";
    EXPECT_FALSE(reader.TakeBite());
    EXPECT_EQ(reader.stick().y, 0) << "the stick must be moved again";
}

}  // namespace
}  // namespace fw
