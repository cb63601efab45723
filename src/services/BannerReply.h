// Reading the banner service's reply: a JSON object whose "link", "banner_id" and "image" members are
// read through their text form (a string's contents, a number's or a boolean's literal). "banner_id"
// must read as a decimal 32-bit integer, so 42 and "42" mean the same banner. Kept free of the engine
// so the fuzzer can drive it alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct BannerReply {
    std::string link;
    std::int32_t bannerId = 0;
    std::string image;
};

enum class BannerReplyStatus { Ok, NotJson, TooDeep, NotAnObject, MissingMember, BadBannerId };

// Deeper nesting than this is refused before parsing.
inline constexpr int kMaxBannerReplyDepth = 64;

// Fills `out` only on Ok. Never throws on any input.
BannerReplyStatus ParseBannerReply(std::string_view text, BannerReply& out);

const char* Describe(BannerReplyStatus status);
