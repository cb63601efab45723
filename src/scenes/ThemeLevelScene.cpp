#include "scenes/ThemeLevelScene.h"

#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "scenes/SceneUi.h"
#include "screens/levelselectionscript.h"

namespace fw::scenes {
namespace {

constexpr Color kGold{1.0f, 0.84f, 0.0f, 1.0f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// A locked level as authored: the lock on top, the button dead, its highlight off, its number grey.
Object& MakeLevelButton(Engine& e, Object& list, int level) {
    Button& b = MakeButton(e, "Level" + std::to_string(level), &list);
    b.interactable = false;
    Object& button = b.object();
    MakeNode(e, "Frame", &button);                     // child 0
    MakeNode(e, "CurrentGlow", &button, false);        // child 1: the current level only
    Object& panel = MakeNode(e, "Panel", &button);     // child 2
    panel.AddComponent<Image>();
    MakeText(e, "Number", &panel, std::to_string(level + 1)).color = kGrey;  // 0: every open level
    MakeText(e, "Caption", &panel, "Level").color = kGrey;                   // 1
    MakeNode(e, "Star", &panel, false);                                      // 2: current only
    MakeNode(e, "Arrow", &panel, false);                                     // 3: current only
    return button;
}

}  // namespace

void BuildThemeLevelScene(Engine& e) {
    MakeServices(e);
    Object& canvas = e.CreateObject("Canvas");
    Object& screen = e.CreateObject("LevelSelection", &canvas);
    auto& s = screen.AddComponent<levelselectionscript>();
    s.selectedcolor = kGold;
    s.Unselectedcolor = kWhite;

    Object& list = e.CreateObject("LevelList", &canvas);
    list.AddComponent<Scrollbar>();
    s.naam = list.GetHandle();
    for (int i = 0; i < kLevelButtons; ++i) {
        Object& button = MakeLevelButton(e, list, i);
        button.GetComponent<Button>()->onClick->AddCall(s, &levelselectionscript::stageFun, i);
        s.Buttons.push_back(button.GetHandle());
        s.Lock.push_back(MakeNode(e, "Lock" + std::to_string(i), &button).GetHandle());  // child 3
    }

    MakeButton(e, "SkipButton", &canvas).onClick->AddCall(s, &levelselectionscript::skipLevelBtn);
    MakeButton(e, "BackButton", &canvas).onClick->AddCall(s, &levelselectionscript::BackBtn);
    Object& notice = MakeNode(e, "UnlockSecondwolf", &canvas, false);
    MakeText(e, "NoticeText", &notice, "A new wolf joins your pack!");
    MakeButton(e, "NoticeOk", &notice).onClick->AddSetActiveCall(notice, false);
    s.UnlockSecondwolf = notice.GetHandle();
    s.loading = MakeLoadingOverlay(e, &canvas, kGameplayScene).GetHandle();
}

}  // namespace fw::scenes
