/*
 * Checks a banner reply in stages, from nesting depth through JSON syntax and members to the
 * number, and stops at the first failure with its own status. The depth scan runs on the raw text,
 * so deeply nested input never reaches the parser.
 */
#include "services/BannerReply.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

// Deepest bracket nesting outside strings; stops counting once past the limit.
bool NestingWithin(std::string_view text, int limit) {
    // Brackets are counted without matching their kinds, which is left to the parser. At a limit
    // of 64, the 65th open bracket is refused.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string and brackets after it
            // stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::optional<std::string> TextForm(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    // The number 42 becomes "42" and true becomes "true", which later fails as a banner id.
    if (it->is_number() || it->is_boolean()) return it->dump();
    return std::nullopt;  // null, arrays and objects have no text form
}

std::optional<std::int32_t> DecimalInt(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "42x" and "4.0" stop early and are refused, as are a
    // leading plus or space and values beyond 32 bits.
    if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return value;
}

}  // namespace

BannerReplyStatus ParseBannerReply(std::string_view text, BannerReply& out) {
    if (!NestingWithin(text, kMaxBannerReplyDepth)) return BannerReplyStatus::TooDeep;
    const auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a syntax error comes back as a discarded value.
    if (json.is_discarded()) return BannerReplyStatus::NotJson;
    if (!json.is_object()) return BannerReplyStatus::NotAnObject;
    auto link = TextForm(json, "link");
    auto id = TextForm(json, "banner_id");
    auto image = TextForm(json, "image");
    if (!link || !id || !image) return BannerReplyStatus::MissingMember;
    auto bannerId = DecimalInt(*id);
    if (!bannerId) return BannerReplyStatus::BadBannerId;
    // Written only after every check has passed, so a failed reply leaves the caller's `out`
    // untouched.
    out.link = std::move(*link);
    out.bannerId = *bannerId;
    out.image = std::move(*image);
    return BannerReplyStatus::Ok;
}

const char* Describe(BannerReplyStatus status) {
    switch (status) {
        case BannerReplyStatus::Ok:
            return "ok";
        case BannerReplyStatus::NotJson:
            return "not JSON";
        case BannerReplyStatus::TooDeep:
            return "nested too deeply";
        case BannerReplyStatus::NotAnObject:
            return "not a JSON object";
        case BannerReplyStatus::MissingMember:
            return "no text \"link\", \"banner_id\" or \"image\"";
        case BannerReplyStatus::BadBannerId:
            return "\"banner_id\" is not an integer";
    }
    // Reached only by a value outside the enumeration.
    return "unknown";
}
