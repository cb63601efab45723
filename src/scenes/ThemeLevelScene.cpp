#include "scenes/ThemeLevelScene.h"

#include <algorithm>
#include <string>

#include "campaign/Themes.h"
#include "campaign/Wolves.h"
#include "engine/ui/ActionBinding.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollContent.h"
#include "engine/ui/Scrollbar.h"
#include "progress/Game_Money.h"
#include "progress/PrefKeys.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneUi.h"
#include "screens/CampaignEnding.h"
#include "screens/PageSnap.h"
#include "screens/levelselectionscript.h"
#include "settings/GraphicsSettings.h"
#include "settings/Mixer.h"

namespace fw::scenes {

using namespace campaign;

namespace {

constexpr Color kGold{1.0f, 0.84f, 0.0f, 1.0f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// The list shows one theme at a time: a page of two rows of five, the pages side by side far enough
// apart that a neighbour stays off even a wide window, the scroll bar sliding from the first to the last.
constexpr int kPages = kLevelButtons / kLevelsPerTheme;
constexpr float kPagePitch = 1600;
const Grid kPage{Anchor::Centre, {0, 0}, 5, 10, {170, 140}, {26, 26}};

// A locked level as authored: the lock on top, the button dead, its highlight off, its number grey.
Object& MakeLevelButton(Engine& e, Object& list, int level) {
    Button& b = MakeButton(e, "Level" + std::to_string(level), &list);
    b.interactable = false;
    Object& button = b.object();
    MakeNode(e, "Frame", &button);                              // child 0
    Object& glow = MakeNode(e, "CurrentGlow", &button, false);  // child 1: the current level only
    Object& panel = MakeNode(e, "Panel", &button);              // child 2
    panel.AddComponent<Image>();
    MakeText(e, "Number", &panel, std::to_string(level + 1)).color = kGrey;  // 0: every open level
    MakeText(e, "Caption", &panel, "Level").color = kGrey;                   // 1
    Object& star = MakeNode(e, "Star", &panel, false);                       // 2: current only
    Object& arrow = MakeNode(e, "Arrow", &panel, false);                     // 3: current only

    // A completed level shows the button itself with gold labels; the current one its panel in a gold
    // ring, with a star and a play mark; a locked one stays dimmed under its lock.
    const int page = ThemeOfLevel(level);
    RectLayout cell = kPage.Cell(level % kLevelsPerTheme);
    cell.position.x += kPagePitch * static_cast<float>(page);
    Place(b, cell);
    AddCell(glow, Filling(-6), kGold);
    panel.GetComponent<Image>()->rect = Filling(6);
    panel.GetComponent<Image>()->color = {0.12f, 0.20f, 0.36f, 1};
    panel.GetComponent<Image>()->sprite = NamedSprite("ui_chip");
    Style(Place(*panel.GetChild(0)->GetComponent<Text>(), Anchor::Centre, {0, 4}, {80, 52}), 46, kGrey);
    Style(Place(*panel.GetChild(1)->GetComponent<Text>(), Anchor::Bottom, {0, 8}, {140, 28}), 20, kGrey);
    AddIcon(star, At(Anchor::TopLeft, {8, -8}, {28, 28}), "star", kGold);
    AddIcon(arrow, At(Anchor::TopRight, {-8, -8}, {28, 28}), "play", kGold);
    return button;
}

}  // namespace

void BuildThemeLevelScene(Engine& e) {
    MakeServices(e);
    Object& settings = e.CreateObject("Settings");
    settings.AddComponent<Mixer>();
    settings.AddComponent<GraphicsSettings>();
    AddLoop(e, nullptr, "music_levels", MixerGroup::Music, 0.6f);
    Object& canvas = e.CreateObject("Canvas");
    AddBox(canvas, Filling(), {0.10f, 0.14f, 0.20f, 1});
    PlaceWallet(MakeWallet(e, &canvas));  // what the levels have paid, beside what they offer
    Object& screen = e.CreateObject("LevelSelection", &canvas);
    auto& s = screen.AddComponent<levelselectionscript>();
    s.selectedcolor = kGold;
    s.Unselectedcolor = kWhite;

    Object& list = e.CreateObject("LevelList", &canvas);
    // The list's first widget is the moving page strip the buttons hang under: a point with nothing to
    // draw or hit. The scroll bar beneath stays put.
    Image& strip = AddBox(list, At(Anchor::Centre, {0, -24}, {0, 0}), {0, 0, 0, 0});
    Scrollbar& bar = list.AddComponent<Scrollbar>();
    s.naam = list.GetHandle();
    for (int i = 0; i < kLevelButtons; ++i) {
        Object& button = MakeLevelButton(e, list, i);
        button.GetComponent<Button>()->onClick->AddCall(s, &levelselectionscript::stageFun, i);
        s.Buttons.push_back(button.GetHandle());
        Object& lock = MakeNode(e, "Lock" + std::to_string(i), &button);  // child 3
        s.Lock.push_back(lock.GetHandle());
        AddCell(lock, Filling(), {0.02f, 0.03f, 0.05f, 0.45f});
        AddIcon(lock, At(Anchor::TopRight, {-10, -10}, {26, 26}), "lock", kMuted);
    }
    // Confirm with nothing focused plays the newest open level, the one the list opens on.
    const int current = std::clamp(e.prefs().GetInt(PrefKeys::Chapter1lvlunlock), 0, kLevelButtons - 1);
    BindActions(*s.Buttons[static_cast<std::size_t>(current)]->GetComponent<Button>(), {Action::Confirm});
    for (int p = 0; p < kPages; ++p)
        MakeLabel(e, "Theme" + std::to_string(p + 1) + "Title", list,
                  Theme(p).name + "  \u00B7  Levels " + std::to_string(p * kLevelsPerTheme + 1) + "\u2013" +
                      std::to_string((p + 1) * kLevelsPerTheme),
                  At(Anchor::Centre, {kPagePitch * static_cast<float>(p), 200}, {700, 44}), 30, kTitle);
    Place(bar, Anchor::Bottom, {0, 18}, {640, 68});
    auto& scroll = list.AddComponent<ScrollContent>();
    scroll.bar = bar.HandleTo<Scrollbar>();
    scroll.content = strip.HandleTo<Widget>();
    scroll.start = strip.rect.position;
    scroll.end = {strip.rect.position.x - kPagePitch * (kPages - 1), strip.rect.position.y};
    auto& snap = list.AddComponent<PageSnap>();
    snap.bar = bar.HandleTo<Scrollbar>();
    snap.pages = kPages;
    snap.items = s.Buttons;
    snap.itemsPerPage = 10;

    Button& skip = MakeButton(e, "SkipButton", &canvas);
    skip.onClick->AddCall(s, &levelselectionscript::skipLevelBtn);
    Button& back = BindActions(MakeButton(e, "BackButton", &canvas), {Action::Back});
    back.onClick->AddCall(s, &levelselectionscript::BackBtn);
    Object& notice = MakeNode(e, "UnlockSecondwolf", &canvas, false);
    Text& noticeText = MakeText(e, "NoticeText", &notice, std::string(kWolves[1].name) + " joins your pack!");
    Button& ok = BindActions(MakeButton(e, "NoticeOk", &notice), {Action::Back, Action::Confirm});
    ok.onClick->AddSetActiveCall(notice, false);
    s.UnlockSecondwolf = notice.GetHandle();
    s.loading = MakeLoadingOverlay(e, &canvas, kGameplayScene, e.prefs().GetInt(PrefKeys::Chapter1lvlunlock))
                    .GetHandle();

    // After the thirtieth level: the hunt is over, every level stays open to play again.
    Object& ending = MakeNode(e, "CampaignEnding", &canvas, false);
    Text& endingText =
        MakeText(e, "EndingText", &ending,
                 "All 30 levels won. Every level stays open: hunt them again, or try another wolf.");
    Button& endingOk = MakeButton(e, "EndingOk", &ending);
    endingOk.onClick->AddSetActiveCall(ending, false);
    auto& finale = screen.AddComponent<CampaignEnding>();
    finale.panel = ending.GetHandle();
    finale.wolves = kShowroomWolves;
    finale.totals = MakeText(e, "EndingTotals", &ending).HandleTo<Text>();
    AddIcon(e.CreateObject("EndingTrophy", &ending), At(Anchor::Centre, {0, 110}, {110, 110}), "trophy",
            kGold);

    Place(back, Anchor::TopLeft, {24, -24}, {170, 68});
    IconCaption(e, back, "back", "Back");
    // What the marks on the tiles mean, under the list.
    const struct {
        const char* icon;
        const char* text;
        Color color;
    } legend[] = {
        {"star", "Next to hunt", kGold}, {"play", "Tap to play", kGold}, {"lock", "Locked", kMuted}};
    for (int k = 0; k < 3; ++k) {
        const float x = -300 + 230 * static_cast<float>(k);
        AddIcon(e.CreateObject(std::string("LegendIcon") + legend[k].icon, &screen),
                At(Anchor::Bottom, {x - 70, 98}, {26, 26}), legend[k].icon, legend[k].color);
        MakeLabel(e, std::string("Legend") + legend[k].icon, screen, legend[k].text,
                  At(Anchor::Bottom, {x + 20, 92}, {150, 36}), 20, kMuted);
    }
    Place(skip, Anchor::TopRight, {-24, -92}, {280, 68});
    IconCaption(e, skip, "video", "Skip Level");
    Heading(MakeLabel(e, "ScreenTitle", screen, "Select Level", At(Anchor::Top, {0, -28}, {520, 52}), 44,
                      kTitle));
    MakePopup(e, notice, {600, 300}, "New Wolf!");
    Style(Place(noticeText, Anchor::Centre, {0, 20}, {520, 80}), 28);
    Place(ok, Anchor::Centre, {0, -90}, {200, 68});
    IconCaption(e, ok, "check", "OK");
    MakePopup(e, ending, {780, 520}, "The Hunt Is Complete");
    Style(Place(endingText, Anchor::Centre, {0, -8}, {680, 90}), 28);
    Style(Place(*finale.totals, Anchor::Centre, {0, -80}, {680, 44}), 28, kGold);
    Place(endingOk, Anchor::Centre, {0, -180}, {220, 68});
    Caption(e, endingOk, "Hunt on");
}

}  // namespace fw::scenes
