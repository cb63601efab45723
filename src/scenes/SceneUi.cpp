#include "scenes/SceneUi.h"

#include "ads/AdManager.h"
#include "progress/Game_Money.h"
#include "screens/loading.h"

namespace fw::scenes {

std::shared_ptr<const Sprite> NamedSprite(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

Object& MakeNode(Engine& e, const std::string& name, Object* parent, bool active) {
    Object& o = e.CreateObject(name, parent);
    o.SetActive(active);
    return o;
}

Button& MakeButton(Engine& e, const std::string& name, Object* parent) {
    return e.CreateObject(name, parent).AddComponent<Button>();
}

Text& MakeText(Engine& e, const std::string& name, Object* parent, const std::string& text) {
    Text& t = e.CreateObject(name, parent).AddComponent<Text>();
    t.text = text;
    return t;
}

Slider& MakeSlider(Engine& e, const std::string& name, Object* parent, float min, float max) {
    Slider& s = e.CreateObject(name, parent).AddComponent<Slider>();
    s.minValue = min;
    s.maxValue = max;
    s.SetValueWithoutNotify(min);
    return s;
}

Object& MakeLoadingOverlay(Engine& e, Object* parent, const std::string& sceneName) {
    Object& overlay = MakeNode(e, "Loading", parent, false);
    auto& l = overlay.AddComponent<loading>();
    l.loading_Slider = MakeSlider(e, "LoadingBar", &overlay, 0, 100).HandleTo<Slider>();
    l.loadingPercentage = MakeText(e, "LoadingPercent", &overlay, "0%").HandleTo<Text>();
    l.sceneName = sceneName;
    return overlay;
}

Game_Money& MakeWallet(Engine& e, Object* parent) {
    auto& wallet = e.CreateObject("Wallet", parent).AddComponent<Game_Money>();
    wallet.Money_Text.push_back(MakeText(e, "CoinsLabel", parent).HandleTo<Text>());
    return wallet;
}

void MakeServices(Engine& e) { e.CreateObject("Services").AddComponent<AdManager>(); }

}  // namespace fw::scenes
