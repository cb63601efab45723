/*
 * Keeps the object tree consistent as it changes: ownership, active flags, widget counts and stale
 * world transforms. Active flags and stale marks travel down the tree and widget counts travel up,
 * while world transforms are computed on demand from the parent. Active changes are first
 * collected over the whole subtree and then given to the engine in one call, so it sees flags that
 * are already settled.
 */
#include "engine/Object.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Widget.h"

namespace fw {

Object::Object(Engine& engine, std::string n) : name(std::move(n)), engine_(&engine) { life_->target = this; }

// The shared life block that GetHandle() hands out can outlive the object, so its pointer is
// cleared here.
Object::~Object() { life_->target = nullptr; }

void Object::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    std::vector<Object*> changed;
    // A root counts as having an active parent. Under an inactive parent only activeSelf_ flips,
    // so `changed` stays empty and the engine is not called.
    RecomputeActive(parent_ ? parent_->activeInHierarchy_ : true, changed);
    if (!changed.empty()) engine_->OnActiveChanged(changed);
}

void Object::RecomputeActive(bool parentActive, std::vector<Object*>& changed) {
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    for (auto& ch : children_) ch->RecomputeActive(now, changed);
}

Object* Object::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

Object* Object::FindChild(const std::string& childName) const {
    for (auto& ch : children_)
        if (ch->name == childName) return ch.get();
    return nullptr;
}

int Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : engine_->roots();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Object::SetParent(Object* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    for (Object* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before the move, because World() goes through parent_.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    auto& from =
        parent_ ? parent_->children_ : const_cast<std::vector<std::unique_ptr<Object>>&>(engine_->roots());
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Ownership is taken out first; erasing the slot while it still held the pointer would destroy
    // this object.
    std::unique_ptr<Object> self = std::move(*it);
    from.erase(it);
    const int widgets = widgetsBelow_;
    // An ancestor shared by both parents loses the count here and regains it on the next line, so
    // its total stays right.
    if (parent_) parent_->CountWidgets(-widgets);
    if (newParent) newParent->CountWidgets(widgets);
    auto& to = newParent ? newParent->children_
                         : const_cast<std::vector<std::unique_ptr<Object>>&>(engine_->roots());
    parent_ = newParent;
    to.push_back(std::move(self));
    TransformChanged();
    // Only position and rotation are kept. The local scale stays as it was, so the world scale may
    // change with the new parent.
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    std::vector<Object*> changed;
    RecomputeActive(parent_ ? parent_->activeInHierarchy_ : true, changed);
    if (!changed.empty()) engine_->OnActiveChanged(changed);
}

Widget* Object::firstWidget() const { return static_cast<Widget*>(firstWidget_); }

void Object::WidgetGone(const Component& gone) {
    CountWidgets(-1);
    if (firstWidget_ != &gone) return;
    firstWidget_ = nullptr;
    // The departing component may still be in the list, so it is skipped explicitly.
    for (auto& c : components_)
        if (c.get() != &gone && c->widget_ && !c->destroyed_) {
            firstWidget_ = c.get();
            break;
        }
}

void Object::CountWidgets(int delta) {
    for (Object* o = this; o; o = o->parent_) o->widgetsBelow_ += delta;
}

void Object::TransformChanged() {
    // RefreshWorld() updates the parents before it clears this flag, so nothing below a stale
    // object can be clean.
    if (worldDirty_) return;
    worldDirty_ = matrixDirty_ = true;
    for (auto& ch : children_) ch->TransformChanged();
}

void Object::RefreshWorld() const {
    // The same arithmetic as composing the chain on every read did, so cached values are bit for bit
    // what they were.
    if (!parent_) {
        world_ = {localPosition, localRotation, localScale};
    } else {
        const WorldTransform& p = parent_->World();
        // With a parent at x = 10, scale 2 and no rotation, a local x of 1 lands at 12.
        world_.position = p.position + p.rotation * Scale(p.scale, localPosition);
        world_.rotation = p.rotation * localRotation;
        world_.scale = Scale(p.scale, localScale);
    }
    worldDirty_ = false;
}

const Mat4& Object::localToWorldMatrix() const {
    const WorldTransform& w = World();
    if (matrixDirty_) {
        matrix_ = Mat4::TRS(w.position, w.rotation, w.scale);
        matrixDirty_ = false;
    }
    return matrix_;
}

Vec3 Object::TransformPoint(Vec3 local) const {
    const WorldTransform& w = World();
    return w.position + w.rotation * Scale(w.scale, local);
}

void Object::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    const WorldTransform& p = parent_->World();
    Vec3 rel = p.rotation.Inverse() * (world - p.position);
    Vec3 s = p.scale;
    // A parent axis scaled to almost zero cannot be inverted; dividing by 1 there keeps the result
    // finite.
    auto safe = [](float v) { return std::fabs(v) > 1e-9f ? v : 1.0f; };
    localPosition = {rel.x / safe(s.x), rel.y / safe(s.y), rel.z / safe(s.z)};
}

void Object::SetRotation(Quat world) {
    localRotation = parent_ ? parent_->World().rotation.Inverse() * world : world;
}

void Object::LookAt(Vec3 worldTarget) {
    Vec3 d = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (d.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(d));
}

void Object::Attach(std::unique_ptr<Component> component, PhaseMask phases) {
    Component& c = *component;
    // The back links are set before Register() and Reconcile(), which receive the component or its
    // object.
    c.object_ = this;
    c.engine_ = engine_;
    c.life_->target = &c;
    c.widget_ = dynamic_cast<Widget*>(&c) != nullptr;
    if (c.widget_) {
        CountWidgets(1);
        // Components are appended, so the earliest widget keeps this place until WidgetGone()
        // picks another.
        if (!firstWidget_) firstWidget_ = &c;
    }
    components_.push_back(std::move(component));
    engine_->Register(c, phases);
    if (activeInHierarchy_ && !engine_->inBatch()) engine_->Reconcile(*this);
}

}  // namespace fw
