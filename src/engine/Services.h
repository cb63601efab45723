// The engine's fronts for outside services. Each front is a small interface with a null implementation
// that the accessor falls back to, so game code never checks for a missing service. The accessors are
// defined beside each interface; the game or a test installs the implementation it wants.
#pragma once

#include <memory>

namespace fw {

class AdService;
class AnalyticsService;
class Haptics;
class AudioMixer;
class ReviewService;
class WebClient;
class LocalClock;
class UrlOpener;
class TouchInput;

struct Services {
    std::shared_ptr<AdService> ads;
    std::shared_ptr<AnalyticsService> analytics;
    std::shared_ptr<Haptics> haptics;
    std::shared_ptr<AudioMixer> mixer;
    std::shared_ptr<ReviewService> review;
    std::shared_ptr<WebClient> web;
    std::shared_ptr<LocalClock> clock;
    std::shared_ptr<UrlOpener> urlOpener;
    std::shared_ptr<TouchInput> touch;
};

}  // namespace fw
