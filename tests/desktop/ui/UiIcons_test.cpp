#include "desktop/ui/UiIcons.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "desktop/ui/UiDrawList.h"

namespace fw::ui {
namespace {

// Every icon is found by its sprite's name and draws something, all of it inside the square it is
// given (give or take its one-pixel soft edge), at a small and a large size and in a box of any shape.
TEST(UiIconsTest, EveryIconIsNamedAndInksOnlyItsSquare) {
    const ScreenRect boxes[] = {{10, 20, 24, 24}, {100, 50, 300, 300}, {0, 0, 200, 60}};
    for (int i = 0; i < kIconCount; ++i) {
        const Icon icon = static_cast<Icon>(i);
        const std::string name = "icon_" + std::string(IconName(icon));
        ASSERT_EQ(IconNamed(name), icon) << name;
        for (const ScreenRect& box : boxes) {
            UiDrawList out;
            out.Clear(1000, 1000);
            DrawIcon(out, icon, box, {1, 1, 1, 1});
            ASSERT_FALSE(out.indices().empty()) << name << " draws nothing";
            const float side = std::min(box.w, box.h);
            const float x0 = box.x + (box.w - side) / 2, y0 = box.y + (box.h - side) / 2;
            for (const UiVertex& v : out.vertices()) {
                EXPECT_GE(v.x, x0 - 1.5f) << name;
                EXPECT_LE(v.x, x0 + side + 1.5f) << name;
                EXPECT_GE(v.y, y0 - 1.5f) << name;
                EXPECT_LE(v.y, y0 + side + 1.5f) << name;
            }
        }
    }
    EXPECT_FALSE(IconNamed("coin").has_value()) << "only names that say they are icons";
    EXPECT_FALSE(IconNamed("icon_wolf").has_value());
}

// A sprite may say its colour after the icon's name, as the animals' markers do.
TEST(UiIconsTest, ANameMaySayAColourAfterTheIcon) {
    const struct {
        const char* name;
        std::optional<Icon> icon;
        bool coloured;
    } cases[] = {
        {"icon_deer_yellow", Icon::Deer, true}, {"icon_carcass_grey", Icon::Carcass, true},
        {"icon_coin", Icon::Coin, false},       {"icon_deer_", Icon::Deer, false},
        {"icon_wolf_red", std::nullopt, false}, {"deer_yellow", std::nullopt, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IconNamed(c.name), c.icon) << c.name;
        EXPECT_EQ(IconNameHasColour(c.name), c.coloured) << c.name;
    }
}

}  // namespace
}  // namespace fw::ui
