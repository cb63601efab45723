// Any bytes the banner service might send: the reader must refuse or accept them without crashing,
// throwing or reading out of bounds, and an accepted reply must read back the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/BannerReply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    BannerReply reply;
    const BannerReplyStatus status = ParseBannerReply(text, reply);
    if (Describe(status) == nullptr) std::abort();
    if (status != BannerReplyStatus::Ok) return 0;

    // The same reply read twice gives the same banner.
    BannerReply again;
    if (ParseBannerReply(text, again) != BannerReplyStatus::Ok || again.link != reply.link ||
        again.bannerId != reply.bannerId || again.image != reply.image)
        std::abort();
    return 0;
}
