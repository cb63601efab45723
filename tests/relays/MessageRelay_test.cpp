/*
 * Checks when a relay fires its events. Relay() builds one whose events write their name and frame
 * number into a single journal, and the tests compare the whole journal, so order, timing and
 * number of firings are checked together. The expected frames follow from 60 frames a second: a
 * 0.5 s delay takes 30 frames and a 0.1 s delay takes 6. The last test covers buttons that take
 * over another button's click event.
 */
#include "relays/MessageRelay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/EngineTest.h"

namespace {

using Quillmere::MessageRelay;

class MessageRelayTest : public fw::testing::EngineTest {
protected:
    // The journal belongs to this class and is destroyed before the base class's members, so the
    // engine must go first, while the listeners can still write.
    ~MessageRelayTest() override { engine_.reset(); }  // onDestroy still writes to the journal
    // Every event of the relay writes its name and the frame it fired in.
    MessageRelay& Relay(std::vector<float> onEnableDelays, std::vector<float> onStartDelays = {}) {
        fw::Object& object = eng().CreateObject("relay");
        // The object stays inactive while the events are wired, so that the first enabling, in
        // frame 0, finds the listeners and delays in place.
        object.SetActive(false);
        auto& relay = object.AddComponent<MessageRelay>();
        Record(relay.onEnable, "enable");
        Record(relay.onDisable, "disable");
        Record(relay.onStart, "start");
        Record(relay.onDestroy, "destroy");
        for (std::size_t i = 0; i < onEnableDelays.size(); ++i) {
            relay.delayedOnEnable.push_back({onEnableDelays[i], {}});
            Record(relay.delayedOnEnable.back().delayedEvent, "enable+" + std::to_string(i));
        }
        for (std::size_t i = 0; i < onStartDelays.size(); ++i) {
            relay.delayedOnStart.push_back({onStartDelays[i], {}});
            Record(relay.delayedOnStart.back().delayedEvent, "start+" + std::to_string(i));
        }
        object.SetActive(true);
        return relay;
    }
    void Record(fw::SceneEvent& event, std::string name) {
        fw::Engine* e = &eng();
        event.AddListener(
            [this, e, name] { journal.push_back(name + "@" + std::to_string(e->time.frameCount)); });
    }

    std::vector<std::string> journal;
};

TEST_F(MessageRelayTest, EqualDelaysBothFireOnceInTheFrameTheDelayEnds) {
    // Both delays start in frame 0 and end in frame 30, so after 29 frames the journal has
    // neither. Equal delays fire in list order.
    Relay({0.5f, 0.5f});
    Frames(29);
    EXPECT_EQ(journal, (std::vector<std::string>{"enable@0", "start@1"}));
    Frames(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"enable@0", "start@1", "enable+0@30", "enable+1@30"}));
}

TEST_F(MessageRelayTest, ReactivatingRestartsTheEnableDelaysAndDropsThePendingOnes) {
    MessageRelay& relay = Relay({0.5f}, {0.5f});
    Frames(20);
    // The enable delay starts again in frame 20 and ends in frame 50. The start delay began in
    // frame 1 and would have ended in frame 31, but start events are not scheduled a second time.
    relay.object().SetActive(false);  // frame 20: both pending events dropped, the start one for good
    relay.object().SetActive(true);
    Frames(60);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"enable@0", "start@1", "disable@20", "enable@20", "enable+0@50"}));
}

TEST_F(MessageRelayTest, StartEventsFireOnceHoweverOftenTheRelayIsEnabled) {
    // The start delay runs from frame 1, so it fires in frame 7. The three later enablings add
    // enable entries but no further start.
    MessageRelay& relay = Relay({}, {0.1f});
    for (int i = 0; i < 3; ++i) {
        Frames(10);
        relay.SetEnabled(false);
        relay.SetEnabled(true);
    }
    Frames(10);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"enable@0", "start@1", "start+0@7", "disable@10", "enable@10",
                                        "disable@20", "enable@20", "disable@30", "enable@30"}));
}

TEST_F(MessageRelayTest, DisablingOnlyTheRelayLetsItsDelayedEventsFire) {
    MessageRelay& relay = Relay({0.5f});
    Frames(10);
    // Unlike deactivating the object, disabling the component keeps the pending delay, which still
    // fires in frame 30. The destroy entry carries frame 41: 10 + 30 frames, plus the one after
    // Destroy.
    relay.SetEnabled(false);
    Frames(30);
    eng().Destroy(relay.object());
    Frames(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"enable@0", "start@1", "disable@10", "enable+0@30", "destroy@41"}));
}

TEST_F(MessageRelayTest, ButtonCopiesShareOneClickEventAndTheLastCopierOfAButtonWins) {
    auto button = [this](const char* name, std::vector<std::string>& taps) -> fw::Button& {
        auto& b = eng().CreateObject(name).AddComponent<fw::Button>();
        b.onClick->AddListener([&taps, name] { taps.push_back(name); });
        return b;
    };
    std::vector<std::string> taps;
    fw::Button& a = button("a", taps);
    fw::Button& b = button("b", taps);
    fw::Button& c = button("c", taps);

    fw::Object& object = eng().CreateObject("relay");
    object.SetActive(false);
    auto& relay = object.AddComponent<MessageRelay>();
    // In each pair the second button takes over the event of the first. The pairs run in order, so
    // c first gets a's event and then b's, which stays.
    relay.buttonsToCopyOnEnable = {{a.HandleTo<fw::Button>(), c.HandleTo<fw::Button>()},
                                   {b.HandleTo<fw::Button>(), c.HandleTo<fw::Button>()}};
    object.SetActive(true);

    c.Tap();
    EXPECT_EQ(taps, std::vector<std::string>{"b"});
    // The event is shared and not copied, so a listener added through c also runs when b is
    // tapped.
    c.onClick->AddListener([&taps] { taps.push_back("added to c"); });
    b.Tap();
    EXPECT_EQ(taps, (std::vector<std::string>{"b", "b", "added to c"}));

    object.SetActive(false);  // copying again on the next enabling changes nothing more
    object.SetActive(true);
    EXPECT_EQ(b.onClick, c.onClick);
    EXPECT_NE(a.onClick, c.onClick);
}

}  // namespace
