// Every key the game keeps in the preference store, with its type and the default its reads use.
// Components read a key at the moment of use and never cache it across a scene change.
#pragma once

#include <string>

namespace PrefKeys {

// ---- Level progress
inline constexpr char levelNo[] = "levelNo";                      // int, 0: the level chosen for play, 0..29
inline constexpr char Chapter1lvlunlock[] = "Chapter1lvlunlock";  // int, 0: highest unlocked level
inline constexpr char Revive[] = "Revive";  // text, "": ReviveYes, ReviveNo or never written
inline constexpr char ReviveYes[] = "Yes";  // the next load continues the level play after a revive
inline constexpr char ReviveNo[] = "No";    // the next load starts the level afresh
inline constexpr char DeadAniamalPrefix[] = "DeadAniamal";  // + animal index, int, 0: 1 = killed this play

// ---- Wolves
inline constexpr char SelectedPlayerCarIndex[] = "SelectedPlayerCarIndex";  // int, 0: wolf of the next play
inline constexpr char BuyCarPrefix[] = "BuyCar";          // + wolf index, int, 0: 1 = owned (showroom)
inline constexpr char test[] = "test";                    // int, 0: 1 = the selected wolf is on a try
inline constexpr char WolfNumberPrefix[] = "WolfNumber";  // + wolf number, int, 0: 1 = owned (roster)

// ---- Coins
inline constexpr char Money[] = "Money";            // int, 0: the wallet's balance; no bound
inline constexpr char TotalCoins[] = "TotalCoins";  // int, 0: the roster screen's own balance

// ---- Daily reward calendar
inline constexpr char MyDay[] = "MyDay";        // int, 0: next day to claim, 0..6
inline constexpr char timer[] = "_timer";       // text, "": "", "Standby" or the claim's "HH:mm:ss"
inline constexpr char date[] = "_date";         // int, 0: the claim's date as MMddyyyy
inline constexpr char DayCount[] = "DayCount";  // int: running day counter at the last claim
inline constexpr char DayPrefix[] = "Day";      // + 1..7, int: cleared when the calendar starts over

// ---- Settings and other
inline constexpr char MusicVolume[] = "MusicVolume";          // float, presence test, 1.0 when absent
inline constexpr char SoundVolume[] = "SoundVolume";          // float, as MusicVolume
inline constexpr char Vibrate[] = "Vibrate";                  // text: "true" / "false"
inline constexpr char GraphicsQuality[] = "GraphicsQuality";  // text: "auto" or a preset's name
inline constexpr char FrameRateCap[] = "FrameRateCap";        // int, 60: 30, 60 or 0 (no cap)
inline constexpr char Sound[] = "Sound";                      // float, presence test, 1.0 (legacy garage)
inline constexpr char Music[] = "Music";                      // float, presence test, 1.0 (legacy garage)
inline constexpr char game_vib[] = "game_vib";                // int: legacy garage vibration, 1 on / 0 off
inline constexpr char playername[] = "playername";            // text, presence test, ""
inline constexpr char SelfAdNo[] = "SelfAdNo";                // int, read with default 1
inline constexpr char Level[] = "Level";                      // int, 0: read by the review prompt
inline constexpr char PrizeWheelFreeSpin[] = "PrizeWheelFreeSpin";  // text: last free spin, local time
inline constexpr char PrizeWheelPrize[] = "PrizeWheelPrize";    // int, 0: coins the turning wheel will pay
inline constexpr char PrizeWheelQueued[] = "PrizeWheelQueued";  // int, 0: paid spins waiting their turn

// Each key's range of good values, applied at read time: PrefRules.h.

// A built key: the prefix followed directly by the number in plain decimal ("BuyCar" + 3 = "BuyCar3";
// no separator, no leading zeros).
inline std::string Built(const char* prefix, int number) { return prefix + std::to_string(number); }
inline std::string BuyCar(int wolfIndex) { return Built(BuyCarPrefix, wolfIndex); }
inline std::string WolfNumber(int wolfNumber) { return Built(WolfNumberPrefix, wolfNumber); }
inline std::string DeadAniamal(int animalIndex) { return Built(DeadAniamalPrefix, animalIndex); }
inline std::string Day(int day) { return Built(DayPrefix, day); }

}  // namespace PrefKeys
