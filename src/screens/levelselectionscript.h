// The level selection screen ("ThemeLevel"): one button per level, opened in order up to the stored
// counter "Chapter1lvlunlock", the list scrolled to the newest level's theme, the chosen level stored and
// started, a rewarded skip of the newest level (reward code 4), and the second wolf granted once the
// fourth level is reached.
//
// Each level button carries this child layout (positions under the button, from 0):
//   child 1: shown only on the current level;
//   child 2: a panel with an image of its own and at least four children:
//            0 a label shown on every open level, 1 a second label, 2 and 3 shown only on the current level.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"

class levelselectionscript : public fw::Component {
public:
    static inline fw::Handle<levelselectionscript> instance;

    std::vector<fw::ObjectHandle> Lock;     // lock overlay of level i
    std::vector<fw::ObjectHandle> Buttons;  // button of level i, with the layout above
    fw::ObjectHandle naam;                  // carries the list's scroll bar
    fw::Color selectedcolor;                // labels of completed levels
    fw::Color Unselectedcolor;              // labels of the current level
    fw::ObjectHandle loading;               // the loading overlay, which leads to the gameplay scene
    fw::ObjectHandle UnlockSecondwolf;      // notice of the second wolf's grant
    std::int32_t btn = 0;                   // number of level buttons, from Buttons at start

    static constexpr float kBackSeconds = 2.5f;

    void OnCreated() override;
    void OnEnabled() override;
    void Start() override;
    void Update() override;

    void stageFun(int lvl);
    void BackBtn();
    void skipLevelBtn();
    void rewardskipLevelBtn();  // reward code 4
    void Staythere();
    void SetupLevelUi();
    void ReAssign();
    static void Rewardad(int reward);

private:
    void ShowCurrentLook(std::size_t i);
    void ShowCompletedLook(std::size_t i);
    std::int32_t Counter();
};
