/*
 * Builds a demo of a still camera, a ground plane, a title and eight boxes and capsules that roam
 * for as long as the scene runs. Each one heads for a random point in a straight line, counts the
 * arrival, picks the next point, and logs its count when destroyed.
 */
#include "scenes/DemoScene.h"

#include <cmath>
#include <string>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/ShapeRenderer.h"
#include "engine/ui/Text.h"

namespace fw::scenes {
namespace {

class Wanderer : public Component {
public:
    void Start() override { PickGoal(); }
    void Update() override {
        Object& o = object();
        // Scaling 2 units per second by the frame's time keeps the pace the same at any frame
        // rate.
        o.localPosition = MoveTowards(o.localPosition, goal_, 2.0f * engine().time.deltaTime);
        if (Distance(o.localPosition, goal_) < 0.01f) {
            ++arrivals_;
            PickGoal();
        }
    }
    void OnDestroyed() override {
        Log::Debug(object().name + " arrived " + std::to_string(arrivals_) + " times");
    }

private:
    void PickGoal() {
        goal_ = {engine().random.Range(-10.0f, 10.0f), 0, engine().random.Range(-10.0f, 10.0f)};
    }
    Vec3 goal_;
    int arrivals_ = 0;
};

}  // namespace

void BuildDemoScene(Engine& engine) {
    Object& eye = engine.CreateObject("MainCamera");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>();
    eye.localPosition = {0, 14, -22};
    eye.LookAt({0, 0, 0});
    auto& ground = engine.CreateObject("Ground").AddComponent<ShapeRenderer>();
    ground.kind = ShapeRenderer::Kind::Plane;
    ground.size = {24, 0, 24};
    ground.color = {0.36f, 0.52f, 0.30f, 1};
    for (int i = 0; i < 8; ++i) {
        Object& o = engine.CreateObject("wanderer" + std::to_string(i));
        o.AddComponent<Wanderer>();
        auto& body = o.AddComponent<ShapeRenderer>();
        body.kind = i % 2 ? ShapeRenderer::Kind::Capsule : ShapeRenderer::Kind::Box;
        body.size = {1, 2, 1};
        // Half the height of 2, so the shape stands on y = 0, where the goals lie.
        body.center = {0, 1, 0};
        // Red climbs from 0.55 for the first to 0.90 for the eighth, which tells them apart.
        body.color = {0.55f + 0.05f * static_cast<float>(i), 0.45f, 0.35f, 1};
    }
    auto& title = engine.CreateObject("Title").AddComponent<Text>();
    title.text = "Fangwood demo";
    title.fontSize = 40;
    title.rect.anchorMin = title.rect.anchorMax = {0.5f, 1};
    title.rect.pivot = {0.5f, 1};
    title.rect.position = {0, -20};
    title.rect.size = {600, 60};
}

}  // namespace fw::scenes
