#include "scenes/DemoScene.h"

#include <cmath>
#include <string>

#include "platform/Log.h"

namespace fw::scenes {
namespace {

class Wanderer : public Component {
public:
    void Start() override { PickGoal(); }
    void Update() override {
        Object& o = object();
        o.localPosition = MoveTowards(o.localPosition, goal_, 2.0f * engine().time.deltaTime);
        if (Distance(o.localPosition, goal_) < 0.01f) {
            ++arrivals_;
            PickGoal();
        }
    }
    void OnDestroyed() override { Log::Debug(object().name + " arrived " + std::to_string(arrivals_) + " times"); }

private:
    void PickGoal() { goal_ = {engine().random.Range(-10.0f, 10.0f), 0, engine().random.Range(-10.0f, 10.0f)}; }
    Vec3 goal_;
    int arrivals_ = 0;
};

}  // namespace

void BuildDemoScene(Engine& engine) {
    for (int i = 0; i < 8; ++i) engine.CreateObject("wanderer" + std::to_string(i)).AddComponent<Wanderer>();
}

}  // namespace fw::scenes
