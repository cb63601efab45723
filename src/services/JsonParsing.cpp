#include "services/JsonParsing.h"

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/ImageDecoder.h"
#include "engine/Log.h"
#include "engine/UrlOpener.h"
#include "engine/WebClient.h"
#include "engine/WebLink.h"
#include "services/BannerReply.h"

namespace {

// Whether this start asks for a banner; `count` is the stored "SelfAdNo". Due on every start at a
// frequency of 1, else on a count other than 1 that is a multiple of the frequency and not above it;
// zero and negative counts included, which count up to the next multiple. A count past the frequency
// (left by a build that showed banners less often) is due at once, so lowering the frequency can never
// silence the banner for good. A frequency of 0 or less never asks.
bool BannerDue(std::int32_t count, std::int32_t frequency) {
    if (frequency <= 0) return false;
    if (frequency == 1 || count > frequency) return true;
    return count != 1 && count % frequency == 0;
}

}  // namespace

void JsonParsing::Start() {
    switch (engine().device.orientation) {
        case fw::ScreenOrientation::LandscapeLeft:
        case fw::ScreenOrientation::LandscapeRight:
            screenOrientation = 1;
            break;
        case fw::ScreenOrientation::Portrait:
            screenOrientation = 2;
            break;
        default:
            break;
    }

    auto& prefs = engine().prefs();
    const std::int32_t count = prefs.GetInt("SelfAdNo", 1);
    if (BannerDue(count, showFrequency)) {
        getData();
        prefs.SetInt("SelfAdNo", 1);
    } else if (count < showFrequency) {
        prefs.SetInt("SelfAdNo", count + 1);
    }
}

void JsonParsing::getData() {
    const std::string& origin = serviceAddress.get();
    if (origin.empty()) {
        fw::Log::Debug("banner service address not set: no banner requested");
        return;
    }
    if (!fw::IsWebOrigin(origin)) {
        fw::Log::Debug("banner service address is not an http or https origin: no banner requested");
        return;
    }
    std::string base = origin;
    if (base.back() == '/') base.pop_back();
    StartSequence(Request(base + kBannerPath));
}

fw::Sequence JsonParsing::Request(std::string url) {
    const fw::FormFields form = {
        {"key", AndroidORiOS},
        {"game_id", std::to_string(GameID)},
        {"recent_banner", std::to_string(BannerID)},
        {"imageType", std::to_string(screenOrientation)},
        {"banner_type", store},
    };
    fw::WebLimits limits;
    limits.maxBytes = kMaxReplyBytes;
    auto reply = fw::Web().PostForm(url, form, limits);
    co_await reply;
    if (!reply.result().ok) {
        fw::Log::Debug("WWW Error: " + reply.result().error);
        co_return;
    }

    BannerReply banner;
    const BannerReplyStatus status = ParseBannerReply(reply.result().body, banner);
    if (status != BannerReplyStatus::Ok) {
        fw::Log::Debug(std::string("banner reply ignored: ") + Describe(status));
        co_return;
    }
    // The picture address comes from outside: fetch nothing but the web, and from a service on https
    // nothing but https (the web client keeps its redirects there too).
    if (!fw::IsWebLink(banner.image)) {
        fw::Log::Debug("banner reply ignored: \"image\" is not an http or https address");
        co_return;
    }
    if (url.rfind("https://", 0) == 0 && banner.image.rfind("https://", 0) != 0) {
        fw::Log::Debug("banner reply ignored: \"image\" is not on https like the service");
        co_return;
    }
    link = std::move(banner.link);
    BannerID = banner.bannerId;
    StartSequence(DownloadPicture(std::move(banner.image)));
}

fw::Sequence JsonParsing::DownloadPicture(std::string address) {
    fw::WebLimits limits;
    limits.maxBytes = kMaxPictureBytes;
    auto download = fw::Web().Get(address, limits);
    co_await download;

    if (auto* panel = selfAdPanel.Get()) panel->SetActive(true);

    std::shared_ptr<fw::Texture> texture;
    std::string error;
    if (!download.result().ok) {
        error = download.result().error;
    } else {
        // Off the main thread, and never more pixels than a banner needs.
        auto decoded = fw::DecodeImageAsync(engine(), download.result().body, kPictureLimits);
        co_await decoded;
        texture = decoded.result().texture;
        error = decoded.result().error;
    }
    if (!texture) {
        texture = std::make_shared<fw::Texture>();
        // A blank picture of the size the panel was laid out for; the panel keeps its close control.
        fw::Log::Debug("banner picture not shown: " + error);
        texture->width = kPlaceholderWidth;
        texture->height = kPlaceholderHeight;
        texture->rgba.assign(static_cast<std::size_t>(kPlaceholderWidth) * kPlaceholderHeight * 4, 0);
    }

    auto sprite = std::make_shared<fw::Sprite>();
    sprite->texture = texture;
    sprite->width = static_cast<float>(texture->width);
    sprite->height = static_cast<float>(texture->height);
    sprite->pivot = {0, 0};

    fw::Image* image = (screenOrientation == 2 ? bannerImagePortrait : bannerImageLandscape).Get();
    if (!image) {
        fw::Log::Debug("banner picture has no image to go on");
        co_return;
    }
    image->sprite = sprite;
    image->object().SetActive(true);
}

void JsonParsing::onCLick() {
    if (link.empty()) {
        fw::Log::Debug("banner tapped before any banner arrived: nothing to open");
        return;
    }
    fw::Urls().Open(link);
}
