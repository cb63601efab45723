// The legacy all-in-one garage screen: the showroom's wolf roster with names and stat numbers, arrows
// that hide at the ends, its own coin labels and test balance, two volume sliders on two mixers ("Sound"
// and "Music" keys), vibration buttons ("game_vib"), a list of chapters and an asynchronous scene loader
// with a progress bar. It is the garage of an older screen layout, kept whole; no scene builds it and no
// other component calls it, since the showroom and the wolf selection screen do its work.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioMixer.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class UI_Manger : public fw::Component {
public:
    // One chapter: its level buttons.
    struct SubClass {
        std::vector<fw::ObjectHandle> level;
    };

    std::vector<fw::Handle<fw::Text>> Money_Text;
    bool test = false;  // the balance is set to 90000 at start
    std::vector<fw::ObjectHandle> Cars;
    bool car_Rotate = false;
    float Rotate_Speed = 0;  // degrees per second
    std::int32_t Car_NO = 0;
    std::vector<std::int32_t> CarPrice;
    fw::Handle<fw::Text> CarPriceText;
    fw::Handle<fw::Button> Left, Right;
    fw::Handle<fw::Button> CarBuyButton;
    std::vector<std::int32_t> Spacificaion1_value, Spacificaion2_value, Spacificaion3_value;
    std::vector<fw::Handle<fw::Slider>> Spacification_Slider1;  // three bars
    std::vector<fw::Handle<fw::Text>> Spacification_text1;      // three stat numbers
    fw::Handle<fw::Button> Test_Drive;  // shown for wolves not owned; no handler of its own
    std::vector<std::string> car_Name;
    fw::Handle<fw::Text> Car_Name_Text;
    fw::Handle<fw::Button> Play;
    fw::ObjectHandle lock_img;                   // one badge for the wolf on show
    std::shared_ptr<fw::AudioMixer> Mixer;       // sound effects, exposes "RCCVolume"
    std::shared_ptr<fw::AudioMixer> MixerMusic;  // music, exposes "HRVolume"
    fw::Handle<fw::Slider> Music, Sound;         // 1 is full volume
    fw::Handle<fw::Button> vibration_ON, vibration_Off;
    std::int32_t unlock_level_NO = 0;  // levels unlocked, for levelData
    fw::Handle<fw::Slider> loading_Slider;
    fw::ObjectHandle Loading_panel;

    static constexpr std::int32_t kTestBalance = 90000;

    void OnCreated() override;
    void Start() override;
    void Update() override;

    void SetValue(int index, SubClass subClass);  // grows the chapter list to reach `index`
    SubClass GetValue(int index) const;           // an empty chapter outside the list
    void Money_Increse(std::int32_t Value);
    void MoneyUpdate();
    void Next_Car();
    void Previce_Car();
    void Car_Spown(int value);
    void BuyCar();
    void vib_on();
    void vib_off();
    void Musice(float value);
    void Sounde(float value);
    void levelData();
    void loadScene(const std::string& name);

    // The volume curve at 20 × log10(value), half the settings' factor; a value of 0 gives minus
    // infinity, which a mixer takes as its floor.
    static constexpr float kDecibelFactor = 20;
    static float VolumeToDecibels(float value);

private:
    fw::Sequence start_Loading(std::string name);
    std::vector<SubClass> Chapter;
};
