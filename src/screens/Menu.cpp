/*
 * Sets the device and clock up for the menu. play() restores the time scale and shows the overlay,
 * but loads no scene itself.
 */
#include "screens/Menu.h"

#include "engine/AnalyticsService.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/AnalyticsManager.h"
#include "settings/Vibrationscript.h"

void Menu::OnCreated() {
    // A later menu does not replace an instance that is still set.
    if (!instance) instance = HandleTo<Menu>();
}

void Menu::Start() {
    fw::Analytics().LogEvent(AnalyticsManager::MenuStart);
    fw::Log::Debug("MenuStart");
    engine().device.sleepTimeout = -1;  // never sleep while the menu is up
    engine().time.timeScale = 1;
}

void Menu::play() {
    Vibrationscript::HeavyPulseIfOn();
    engine().time.timeScale = 1;
    if (loading) loading->SetActive(true);
}
