// Non-owning references that read empty once their target is destroyed, like Box2D's ids that turn
// invalid when their body dies. Scenes own objects and objects own components; everyone else keeps one
// of these. A handle is cheap to copy; `Get()` costs one pointer load.
#pragma once

#include <memory>

namespace fw {

class Component;
class Object;

namespace detail {
template <class Target>
struct LifeBlock {
    Target* target = nullptr;  // cleared when the target is destroyed
};
}  // namespace detail

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <class U>
    Handle(const Handle<U>& other) : block_(other.block_) {
        static_assert(std::is_base_of_v<T, U>, "only upcasts are implicit");
    }

    // Taken from the target's own block (see Component::HandleTo / Object::GetHandle).
    explicit Handle(
        std::shared_ptr<detail::LifeBlock<Component>> block) requires std::is_base_of_v<Component, T>
        : block_(std::move(block)) {}
    explicit Handle(std::shared_ptr<detail::LifeBlock<Object>> block) requires std::is_same_v<Object, T>
        : block_(std::move(block)) {}

    T* Get() const { return block_ && block_->target ? static_cast<T*>(block_->target) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsValid() const { return Get() != nullptr; }
    void Reset() { block_.reset(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    template <class U>
    friend class Handle;
    using Block = detail::LifeBlock<std::conditional_t<std::is_same_v<T, Object>, Object, Component>>;
    std::shared_ptr<Block> block_;
};

using ObjectHandle = Handle<Object>;

}  // namespace fw
