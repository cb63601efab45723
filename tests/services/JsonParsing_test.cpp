/*
 * Runs the banner component in a real engine against a local HTTP server, from the form it posts
 * to the picture it shows and the link a tap opens. Each case sets the server's canned reply,
 * opens a screen whose parts start hidden, waits until network and decoding are quiet, then checks
 * the objects, the posted forms and the debug log. The server's handlers and the test bodies share
 * the fixture's fields, so a case must set its reply before it opens a screen and read results
 * after the wait. The last test swaps the server for a scripted client, because it needs https
 * addresses.
 */
#include "services/JsonParsing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "backends/CurlWebClient.h"
#include "engine/Engine.h"
#include "engine/ImageDecoder.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/RunValue.h"
#include "engine/UrlOpener.h"
#include "engine/WebClient.h"
#include "support/EngineTest.h"
#include "support/LocalWebServer.h"
#include "support/Pictures.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The banner handler swaps `{pic}` for the local server's own picture address, which is known only
// once the server runs.
constexpr const char* kGoodReply =
    R"({"link":"https://store.example/app?id=9","banner_id":42,"image":"{pic}"})";

class JsonParsingTest : public fw::testing::EngineTest {
protected:
    // The routes are registered before `Start`, and `origin()` is read after it. The service
    // address is static, so a test that changes it does not affect the next one: this constructor
    // sets it again.
    JsonParsingTest() {
        server.http.Post(JsonParsing::kBannerPath,
                         [this](const httplib::Request& req, httplib::Response& res) {
                             // httplib runs handlers on its own threads, so the count, the form
                             // list and the canned reply are touched under the lock.
                             std::lock_guard lock(mutex);
                             ++bannerRequests;
                             forms.push_back(Decode(req.body));
                             std::string body = reply;
                             // Only the first `{pic}` is replaced, and 5 is its length. A reply
                             // without it, such as `{}`, goes out unchanged.
                             if (auto at = body.find("{pic}"); at != std::string::npos)
                                 body.replace(at, 5, server.origin() + "/banner.png");
                             res.status = replyStatus;
                             res.set_content(body, "application/json");
                         });
        server.http.Get("/banner.png", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex);
            res.status = pictureStatus;
            res.set_content(picture, "image/png");
        });
        // Has no effect on the banner; `Settle` uses it as a marker in the client's queue.
        server.http.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("", "text/plain");
        });
        server.Start();
        JsonParsing::serviceAddress = server.origin();
        eng().services.web = web;
        eng().services.urlOpener = opener;
    }

    // Splits at `&` and `=` before decoding, so an escaped `&` stays inside its value: `a=b%26c&d`
    // gives {a, b&c} and {d, ""}. Order and duplicates are kept, which lets a test compare the
    // whole form. An empty body still gives one pair of empty strings, because the loop also runs
    // at `at == size`.
    static Fields Decode(const std::string& body) {
        Fields out;
        std::size_t at = 0;
        while (at <= body.size()) {
            // Without a further `&`, `find` returns `npos`, and `min` turns that into the end of
            // the body. `at` then becomes size + 1, which ends the loop.
            std::size_t end = std::min(body.find('&', at), body.size());
            std::string pair = body.substr(at, end - at);
            std::size_t eq = pair.find('=');
            out.emplace_back(
                httplib::detail::decode_url(pair.substr(0, eq), true),
                eq == std::string::npos ? "" : httplib::detail::decode_url(pair.substr(eq + 1), true));
            at = end + 1;
        }
        return out;
    }

    // Plain pointers to objects the engine owns; do not use them after `Close`.
    struct Screen {
        JsonParsing* banner = nullptr;
        fw::Object* panel = nullptr;
        fw::Image* portrait = nullptr;
        fw::Image* landscape = nullptr;
    };
    // Panel and both images start inactive, so an active one later proves that the component
    // switched it on. With the default frequency of 1 every start is due, so each `Open` leads to
    // one banner request if the service address is usable.
    Screen Open(int frequency = 1) {
        Screen s;
        s.panel = &eng().CreateObject("SelfAdPanel");
        s.portrait = &eng().CreateObject("Portrait", s.panel).AddComponent<fw::Image>();
        s.landscape = &eng().CreateObject("Landscape", s.panel).AddComponent<fw::Image>();
        s.portrait->object().SetActive(false);
        s.landscape->object().SetActive(false);
        s.panel->SetActive(false);
        s.banner = &eng().CreateObject("SelfAd").AddComponent<JsonParsing>();
        s.banner->selfAdPanel = s.panel->GetHandle();
        s.banner->bannerImagePortrait = s.portrait->HandleTo<fw::Image>();
        s.banner->bannerImageLandscape = s.landscape->HandleTo<fw::Image>();
        s.banner->showFrequency = frequency;
        // The component starts in this frame, so its handles and frequency must be set above it.
        Frames(1);
        return s;
    }
    void Close(const Screen& s) {
        eng().Destroy(*s.panel);
        eng().Destroy(s.banner->object());
        Frames(1);
    }
    // Every transfer asked for so far has been answered and handled: the client works in order.
    void Settle() {
        // The first ping finishes behind the banner request. The two frames after it let the
        // component handle the reply and queue the picture, and the second ping then finishes
        // behind that download.
        for (int round = 0; round < 2; ++round) {  // the reply may start a picture download
            auto ping = fw::Web().Get(server.origin() + "/ping");
            // A failed ASSERT leaves only this helper, not the calling test, which goes on to its
            // own checks.
            ASSERT_TRUE(fw::testing::FramesUntil(eng(), [&] { return ping.IsDone(); }));
            Frames(2);
        }
        // Pings say nothing about decoding, so that is waited for separately, with one more frame
        // for the decoded picture to be put in place.
        ASSERT_TRUE(fw::testing::FramesUntil(eng(), [] { return fw::DecodesInFlight() == 0; }));
        Frames(1);
    }
    // `rfind` with position 0 can match only at the start of a line. With no lines logged the
    // result is false even for an empty prefix.
    static bool Logged(const std::string& prefix) {
        for (const auto& line : fw::Log::DebugLines())
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }

    std::mutex mutex;
    int bannerRequests = 0;
    std::vector<Fields> forms;
    std::string reply = kGoodReply;
    int replyStatus = 200;
    // Three by two, so that swapped width and height would show up in the checks.
    std::string picture = fw::testing::MakePng(3, 2);
    int pictureStatus = 200;
    fw::testing::LocalWebServer server;  // after what its handlers touch, so it stops first
    // The base class has already built the engine when this initialiser runs, so `eng()` can be
    // used here.
    std::shared_ptr<fw::CurlWebClient> web = std::make_shared<fw::CurlWebClient>(eng());
    std::shared_ptr<fw::RecordingUrlOpener> opener = std::make_shared<fw::RecordingUrlOpener>();
};

TEST_F(JsonParsingTest, TheOrientationPicksThePictureFormatSentAndTheImageShown) {
    struct Case {
        fw::ScreenOrientation orientation;
        std::string imageType;
        bool portrait;
    } cases[] = {
        {fw::ScreenOrientation::LandscapeLeft, "1", false},
        {fw::ScreenOrientation::LandscapeRight, "1", false},
        {fw::ScreenOrientation::Portrait, "2", true},
        {fw::ScreenOrientation::PortraitUpsideDown, "1", false},  // unknown formats stay landscape
    };
    for (const Case& c : cases) {
        eng().device.orientation = c.orientation;
        // Leaves this case's form at index 0.
        forms.clear();
        Screen s = Open();
        Settle();
        ASSERT_EQ(forms.size(), 1u);
        // Compares order as well as content. `recent_banner` is 0 in every round although the
        // round before received banner 42, because the number belongs to the component and each
        // `Open` makes a new one.
        EXPECT_EQ(forms[0], (Fields{{"key", "android"},
                                    {"game_id", "101"},
                                    {"recent_banner", "0"},
                                    {"imageType", c.imageType},
                                    {"banner_type", "a"}}));
        EXPECT_TRUE(s.panel->activeSelf());
        fw::Image* shown = c.portrait ? s.portrait : s.landscape;
        fw::Image* other = c.portrait ? s.landscape : s.portrait;
        EXPECT_TRUE(shown->object().activeSelf());
        EXPECT_FALSE(other->object().activeSelf());
        ASSERT_TRUE(shown->sprite && shown->sprite->texture);
        EXPECT_EQ(shown->sprite->texture->width, 3);
        EXPECT_EQ(shown->sprite->texture->height, 2);
        // Four bytes per pixel: 3 * 2 * 4 = 24.
        EXPECT_EQ(shown->sprite->texture->rgba.size(), 3u * 2 * 4);
        EXPECT_EQ((std::vector<float>{shown->sprite->x, shown->sprite->y, shown->sprite->width,
                                      shown->sprite->height}),
                  (std::vector<float>{0, 0, 3, 2}));
        EXPECT_EQ(shown->sprite->pivot.x, 0);
        EXPECT_EQ(shown->sprite->pivot.y, 0);
        Close(s);
    }
}

TEST_F(JsonParsingTest, TheNextRequestCarriesTheLastBannerNumberAndTheEditorsValues) {
    Screen s = Open();
    Settle();
    s.banner->GameID = 7;
    // The `&` has to be escaped in the form. Sent raw, it would decode as `banner_type` = `b` plus
    // a sixth pair named `c`.
    s.banner->store = "b&c";
    // Called directly, so this request does not depend on the start counter. Its `recent_banner`
    // of 42 comes from the reply to the first request.
    s.banner->getData();
    Settle();
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[1], (Fields{{"key", "android"},
                                {"game_id", "7"},
                                {"recent_banner", "42"},
                                {"imageType", "1"},
                                {"banner_type", "b&c"}}));
}

TEST_F(JsonParsingTest, OnlyAnObjectWithTheThreeMembersAndAnIntegerBannerIdShowsABanner) {
    // The accepted rows show that member order and extra members do not matter, that a number will
    // do as the link, and that digits in a string will do as the id. Among the refused ids,
    // 4294967296 is 2^32, which a 32-bit int cannot hold and plain truncation would turn into 0.
    // The last row nests 100,000 arrays and must be refused by depth, not by running out of stack.
    struct Case {
        std::string reply;
        bool shown;
        int bannerId;
        std::string line;  // the start of the debug line a refusal writes
    } cases[] = {
        {kGoodReply, true, 42, ""},
        {R"({"link":"https://s.example/","banner_id":"42","image":"{pic}"})", true, 42, ""},
        {R"({"image":"{pic}","extra":[1,{}],"banner_id":-3,"link":17})", true, -3, ""},
        {R"([{"link":"https://s.example/","banner_id":1,"image":"{pic}"}])", false, 0,
         "banner reply ignored: not a JSON object"},
        {R"("text")", false, 0, "banner reply ignored: not a JSON object"},
        {"<html>busy</html>", false, 0, "banner reply ignored: not JSON"},
        {"", false, 0, "banner reply ignored: not JSON"},
        {R"({"link":"https://s.example/","image":"{pic}"})", false, 0, "banner reply ignored: no text"},
        {R"({"link":null,"banner_id":1,"image":"{pic}"})", false, 0, "banner reply ignored: no text"},
        {R"({"link":"x","banner_id":1,"image":["{pic}"]})", false, 0, "banner reply ignored: no text"},
        {R"({"link":"x","banner_id":"4x2","image":"{pic}"})", false, 0,
         "banner reply ignored: \"banner_id\" is not"},
        {R"({"link":"x","banner_id":4.5,"image":"{pic}"})", false, 0,
         "banner reply ignored: \"banner_id\" is not"},
        {R"({"link":"x","banner_id":4294967296,"image":"{pic}"})", false, 0,
         "banner reply ignored: \"banner_id\" is not"},
        {R"({"link":"x","banner_id":" 7","image":"{pic}"})", false, 0,
         "banner reply ignored: \"banner_id\" is not"},
        {R"({"link":"x","banner_id":1,"image":"file:///etc/passwd"})", false, 0,
         "banner reply ignored: \"image\""},
        {std::string(100'000, '[') + std::string(100'000, ']'), false, 0,
         "banner reply ignored: nested too deeply"},
    };
    for (const Case& c : cases) {
        // Cut short because the nested reply is 200,000 characters long.
        SCOPED_TRACE(c.reply.substr(0, 80));
        fw::Log::Clear();
        reply = c.reply;
        Screen s = Open();
        Settle();
        EXPECT_EQ(s.panel->activeSelf(), c.shown);
        EXPECT_EQ(s.landscape->object().activeSelf(), c.shown);
        // A refused reply leaves the id at 0 even when its own `banner_id` was valid, as in the
        // row with a null link: nothing is taken over unless the whole reply passes.
        EXPECT_EQ(s.banner->BannerID, c.bannerId);
        EXPECT_EQ(s.banner->link.empty(), !c.shown);
        EXPECT_TRUE(c.line.empty() || Logged(c.line));
        Close(s);
    }
}

TEST_F(JsonParsingTest, ATransferErrorWritesTheWwwErrorLineAndShowsNothing) {
    // The first row connects to a port nobody listens on, so its status and body are never sent.
    // The second carries a good body that the 500 must override. In the third, the ten million
    // leading spaces are legal JSON whitespace, so only the size limit can refuse it.
    struct Case {
        std::string origin;
        int status;
        std::string body;
        std::string line;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(fw::testing::ClosedPort()), 200, kGoodReply,
         "WWW Error: Failed to connect"},
        {server.origin(), 500, kGoodReply, "WWW Error: HTTP error 500"},
        {server.origin(), 200, std::string(10'000'000, ' ') + kGoodReply,
         "WWW Error: reply larger than 262144 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        fw::Log::Clear();
        // `Settle` pings the local server whatever this address is, so the wait also works while
        // the service is unreachable.
        JsonParsing::serviceAddress = c.origin;
        replyStatus = c.status;
        reply = c.body;
        Screen s = Open();
        Settle();
        EXPECT_TRUE(Logged(c.line));
        EXPECT_FALSE(s.panel->activeSelf());
        EXPECT_EQ(s.banner->link, "");
        Close(s);
    }
}

// The reply itself is good here and only the picture fails. The first body begins like a PNG, so
// the failure has to come from decoding it.
TEST_F(JsonParsingTest, ABrokenOrMissingPictureStillShowsThePanelWithABlankPicture) {
    struct Case {
        int status;
        std::string body;
        std::string line;
    } cases[] = {
        {200, "\x89PNG but not really", "banner picture not shown: not a picture"},
        {404, "", "banner picture not shown: HTTP error 404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        pictureStatus = c.status;
        picture = c.body;
        Screen s = Open();
        Settle();
        EXPECT_TRUE(Logged(c.line));
        EXPECT_TRUE(s.panel->activeSelf());
        ASSERT_TRUE(s.landscape->object().activeSelf());
        ASSERT_TRUE(s.landscape->sprite && s.landscape->sprite->texture);
        EXPECT_EQ(s.landscape->sprite->texture->width, 1400);
        EXPECT_EQ(s.landscape->sprite->texture->height, 800);
        EXPECT_EQ(s.banner->link, "https://store.example/app?id=9");  // still opens on tap
        Close(s);
    }
}

TEST_F(JsonParsingTest, TheStartCounterRequestsEveryShowFrequencyThStart) {
    constexpr int kAbsent = -1000;
    // An absent count acts as 1, and a start tests the count before moving it. With frequency 3
    // the starts see 1, 2, 3, 1: the third is due, requests and writes 1, the others write count +
    // 1, giving 2, 3, 1, 2. Stored -2 goes to -1, then 0, and 0 is due. A frequency of zero or
    // below neither requests nor touches the stored value.
    struct Case {
        int frequency;
        int stored;              // "SelfAdNo" before the first start, or kAbsent
        std::vector<int> after;  // "SelfAdNo" after each start, or kAbsent
        int requests;
    } cases[] = {
        {3, kAbsent, {2, 3, 1, 2}, 1},
        {1, kAbsent, {1, 1, 1}, 3},
        {0, kAbsent, {kAbsent, kAbsent, kAbsent}, 0},
        {-2, 4, {4, 4}, 0},
        {3, 5, {1, 2}, 1},  // a count left past a lowered frequency is due at once
        // Zero and negative counts follow the same rule: due on a multiple of the frequency.
        {3, 0, {1, 2}, 1},
        {3, -3, {1, 2}, 1},
        {3, -2, {-1, 0, 1}, 1},
        {2, -5, {-4, 1}, 1},
        {1, -7, {1, 1}, 2},
    };
    reply = "{}";  // no picture: only the banner requests are counted
    for (const Case& c : cases) {
        SCOPED_TRACE("showFrequency " + std::to_string(c.frequency));
        // A new store for each case; otherwise the count left by the previous row would be carried
        // on.
        eng().SetPrefs(fw::MakeMemoryPrefStore());
        if (c.stored != kAbsent) eng().prefs().SetInt("SelfAdNo", c.stored);
        bannerRequests = 0;
        for (int expected : c.after) {
            Screen s = Open(c.frequency);
            if (expected == kAbsent)
                EXPECT_FALSE(eng().prefs().HasKey("SelfAdNo"));
            else
                EXPECT_EQ(eng().prefs().GetInt("SelfAdNo"), expected);
            eng().Destroy(*s.panel);
            eng().Destroy(s.banner->object());
            Frames(1);
        }
        // One wait covers all the starts, since the server counts requests even after the screens
        // that made them are gone.
        Settle();
        EXPECT_EQ(bannerRequests, c.requests);
    }
}

TEST_F(JsonParsingTest, WithoutAWebOriginAsTheServiceAddressNothingIsRequested) {
    // An origin is scheme, host and port alone, so the third address is refused for its path
    // although its scheme is fine.
    for (std::string address :
         {"", "ftp://banners.example", "http://127.0.0.1:1/path", "javascript:alert(1)"}) {
        SCOPED_TRACE(address);
        fw::Log::Clear();
        JsonParsing::serviceAddress = address;
        Screen s = Open();
        Settle();
        EXPECT_EQ(bannerRequests, 0);
        EXPECT_EQ(fw::Log::DebugLines().size(), 1u);
        EXPECT_TRUE(Logged("banner service address "));
        // The start still counts: with frequency 1 it was due and wrote 1, although nothing was
        // sent.
        EXPECT_EQ(eng().prefs().GetInt("SelfAdNo"), 1);
        Close(s);
    }
}

TEST_F(JsonParsingTest, TappingOpensOnlyAWebLinkAndNothingBeforeTheReply) {
    {
        Screen s = Open(0);  // no request, so no reply
        s.banner->onCLick();
        EXPECT_TRUE(opener->opened.empty());
        EXPECT_TRUE(Logged("banner tapped before any banner arrived"));
        Close(s);
    }
    // The scheme is matched without regard to case, and an accepted link reaches the opener
    // exactly as it was received, capitals included.
    struct Case {
        std::string link;
        bool opened;
    } cases[] = {
        {"https://store.example/app?id=9&ref=x", true},
        {"HTTP://store.example/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"/usr/bin/xterm", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        opener->opened.clear();
        fw::Log::Clear();
        // The link is pasted into the JSON unescaped, so links in the table must not contain
        // quotes or backslashes.
        reply = R"({"link":")" + c.link + R"(","banner_id":1,"image":"{pic}"})";
        Screen s = Open();
        Settle();
        s.banner->onCLick();
        EXPECT_EQ(opener->opened, c.opened ? std::vector<std::string>{c.link} : std::vector<std::string>{});
        EXPECT_TRUE(c.opened || Logged("link not opened: only http and https links are"));
        Close(s);
    }
}

// Does not use the fixture: a scripted client answers for any host, so no TLS server is needed.
// The third row shows that a plain http picture is refused only when the service itself is on
// https.
TEST(JsonParsingHttps, AServiceOnHttpsGetsItsPictureOnHttpsOnly) {
    struct Case {
        std::string service;
        std::string image;
        bool fetched;
    } cases[] = {
        {"https://banners.example", "https://cdn.example/b.png", true},
        {"https://banners.example", "http://cdn.example/b.png", false},
        {"http://banners.example", "http://cdn.example/b.png", true},
    };
    for (const Case& c : cases) {
        // The fixture does this for the other tests; here each case must clear the run-wide values
        // itself.
        fw::ResetRunValues();
        fw::Engine engine;
        auto web = std::make_shared<fw::ScriptedWebClient>();
        web->respond = [&](const fw::ScriptedWebClient::Request& r) {
            if (r.method == "POST")
                return fw::WebReply{
                    true, 200, "",
                    R"({"link":"https://s.example/","banner_id":1,"image":")" + c.image + "\"}"};
            // Failing the picture is enough, because only the fact that it was asked for is
            // checked.
            return fw::WebReply{false, 404, "HTTP error 404", ""};
        };
        engine.services.web = web;
        JsonParsing::serviceAddress = c.service;
        // Panel and image handles stay unset; the picture is requested without them.
        auto& banner = engine.CreateObject("SelfAd").AddComponent<JsonParsing>();
        banner.showFrequency = 1;
        engine.RunFrames(5, 1.0f / 60);
        bool got = false;
        for (const auto& r : web->requests) got |= r.method == "GET";
        EXPECT_EQ(got, c.fetched) << c.service << " " << c.image;
    }
}

}  // namespace
