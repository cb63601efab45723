/*
 * Checks how the wolf's controls merge direct calls, such as a HUD stick, with the engine's input
 * for the frame. Presses are held until taken once, the stick is read as a sum limited to unit
 * length, and disabling the reader silences both sources.
 */
#include "hunt/InputReader.h"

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

    // The length is about 4.24, so each part becomes 3 / 4.24 = 0.7071: direction kept, length cut
    // to 1.
    reader.SetStick({3, 3});
    EXPECT_NEAR(reader.stick().x, 0.7071f, 1e-3f);
    EXPECT_NEAR(reader.stick().y, 0.7071f, 1e-3f);
}

TEST_F(InputReaderTest, DisabledReaderReadsNoInputAndDropsPresses) {
    reader.SetStick({0, 1});
    reader.PressJump();
    reader.SetEnabled(false);
    EXPECT_EQ(reader.stick().y, 0);
    // Pressed while disabled, so it is ignored rather than saved for later.
    reader.PressBite();
    reader.SetEnabled(true);
    EXPECT_FALSE(reader.TakeJump()) << "a press pending when the controls locked is dropped";
    EXPECT_FALSE(reader.TakeBite());
    EXPECT_EQ(reader.stick().y, 0) << "the stick must be moved again";
}

TEST_F(InputReaderTest, ReadsTheFramesMoveAndTheJumpAndBitePressesNoButtonTook) {
    eng().input.SetMove(InputSource::Keyboard, {1, 0});
    eng().input.Tap(InputSource::Keyboard, Action::Jump);
    eng().input.Tap(InputSource::Controller, Action::Bite);
    Frames(1);
    reader.SetStick({0, 1});  // a HUD stick as well: the two add up, clamped
    EXPECT_NEAR(reader.stick().x, 0.7071f, 1e-3f);
    EXPECT_NEAR(reader.stick().y, 0.7071f, 1e-3f);
    EXPECT_TRUE(reader.TakeJump());
    EXPECT_FALSE(reader.TakeJump()) << "a press is taken once";
    EXPECT_TRUE(reader.TakeBite());

    eng().input.Tap(InputSource::Keyboard, Action::Jump);
    Frames(1);
    // The take must come before the reader asks: both draw on the same press, and the first to
    // take it wins.
    eng().input.Take(Action::Jump);  // a bound button took it
    EXPECT_FALSE(reader.TakeJump());
    // The keyboard's move is still {1, 0}; the disabled reader just does not pass it on.
    reader.SetEnabled(false);
    EXPECT_EQ(reader.stick().x, 0);
}

}  // namespace
}  // namespace fw
