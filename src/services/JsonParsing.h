// The cross-promotion banner. Every `showFrequency`-th start of its screen it asks the publisher's banner
// service for a banner, downloads the picture, shows it in `selfAdPanel` on the image that suits the
// screen's orientation, and opens the banner's link when the player taps it. The picture is decoded off
// the main thread, PNG or JPEG only and never more than twice the banner's size.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ImageDecoder.h"
#include "engine/RunValue.h"
#include "engine/Sequence.h"
#include "engine/ui/Image.h"

class JsonParsing : public fw::Component {
public:
    static constexpr const char* kBannerPath = "/advertisement_portal/api/androidBanners";
    static constexpr std::size_t kMaxReplyBytes = 256 * 1024;
    static constexpr std::size_t kMaxPictureBytes = 8 * 1024 * 1024;
    static constexpr int kPlaceholderWidth = 1400, kPlaceholderHeight = 800;
    // Twice the banner's size each way, and no more pixels than that.
    static constexpr fw::ImageLimits kPictureLimits{2 * kPlaceholderWidth, 2 * kPlaceholderHeight,
                                                    4LL * (kPlaceholderWidth * kPlaceholderHeight)};

    // Scheme and host of the banner service, e.g. "https://banners.example.com"; a setting of the
    // executable. Empty: no banner is ever requested.
    static inline fw::RunValue<std::string> serviceAddress;

    fw::ObjectHandle selfAdPanel;
    fw::Handle<fw::Image> bannerImagePortrait;
    fw::Handle<fw::Image> bannerImageLandscape;
    std::int32_t GameID = 101;
    std::string store = "a";
    std::int32_t BannerID = 0;
    std::int32_t screenOrientation = 1;  // picture format: 1 landscape, 2 portrait
    std::string AndroidORiOS = "android";
    std::int32_t showFrequency = 0;  // starts per banner; 0 or less: never
    std::string link;

    void Start() override;

    // Sends the banner request; the reply and the picture are handled by timed sequences.
    void getData();
    // The banner's tap: opens `link` when it is a web link.
    void onCLick();

private:
    fw::Sequence Request(std::string url);
    fw::Sequence DownloadPicture(std::string address);
};
