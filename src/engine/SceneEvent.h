// A list of calls configured with the scene (target, operation, optional fixed argument bound into the
// operation) plus listeners added and removed at run time. Invoking calls every entry in order; a call
// whose target is gone is skipped. Entries added or removed while invoking take effect next time.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace fw {

template <class... Args>
class SceneEventT {
public:
    using Fn = std::function<void(Args...)>;
    using ListenerId = int;

    // A configured call on a component: skipped once the component is destroyed.
    template <class T>
    void AddCall(T& target, void (T::*op)(Args...)) {
        Handle<T> h = target.template HandleTo<T>();
        calls_.push_back(
            {ObjectHandle(), Handle<Component>(h), [h, op](Args... a) { (h.Get()->*op)(a...); }});
    }
    // The same with a fixed argument, for operations taking one value of their own.
    template <class T, class P, class V>
    void AddCall(T& target, void (T::*op)(P), V fixed) {
        Handle<T> h = target.template HandleTo<T>();
        calls_.push_back(
            {ObjectHandle(), Handle<Component>(h), [h, op, fixed](Args...) { (h.Get()->*op)(fixed); }});
    }
    // A configured call on an object, such as activating it.
    void AddCall(Object& target, std::function<void(Object&, Args...)> op) {
        ObjectHandle h = target.GetHandle();
        calls_.push_back({h, Handle<Component>(), [h, op](Args... a) { op(*h.Get(), a...); }});
    }
    void AddSetActiveCall(Object& target, bool active) {
        AddCall(target, [active](Object& o, Args...) { o.SetActive(active); });
    }

    ListenerId AddListener(Fn fn) {
        listeners_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t callCount() const { return calls_.size(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        auto calls = calls_;
        for (auto& c : calls) {
            bool alive = c.component ? c.component.IsValid() : c.object.IsValid();
            if (alive) c.fn(args...);
        }
        auto listeners = listeners_;
        for (auto& l : listeners) l.second(args...);
    }

private:
    struct Call {
        ObjectHandle object;
        Handle<Component> component;
        Fn fn;
    };
    std::vector<Call> calls_;
    std::vector<std::pair<ListenerId, Fn>> listeners_;
    ListenerId nextId_ = 0;
};

using SceneEvent = SceneEventT<>;

}  // namespace fw
