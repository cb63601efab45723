// Dense lists of the enabled components of a kind, for the systems that read them every frame (the
// renderer, the mixer, the layout), so none of them walks the scene. A class joins by deriving from
// Listed<Self>: it is in `engine().registries.Of<Self>()` from just before its OnEnabled to just after
// its OnDisabled. Order is not kept: removal swaps the last item into the hole.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Component.h"

namespace fw {

template <class T>
class Registry {
public:
    const std::vector<T*>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    void Add(T& item, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(items_.size());
        items_.push_back(&item);
    }
    // `slotOf(item)` gives the slot field of the item swapped into the hole.
    template <class SlotOf>
    void Remove(int& slot, SlotOf slotOf) {
        if (slot < 0) return;
        const auto at = static_cast<std::size_t>(slot);
        T* last = items_.back();
        items_[at] = last;
        slotOf(*last) = slot;
        items_.pop_back();
        slot = -1;
    }

private:
    std::vector<T*> items_;
};

class Registries {
public:
    template <class T>
    Registry<T>& Of() {
        const std::size_t id = TypeId<T>();
        if (lists_.size() <= id) lists_.resize(id + 1);
        if (!lists_[id]) lists_[id] = std::make_unique<Holder<T>>();
        return static_cast<Holder<T>&>(*lists_[id]).list;
    }
    // For readers: a kind that never had a member reads as an empty list.
    template <class T>
    const Registry<T>& Of() const {
        static const Registry<T> none;
        const std::size_t id = TypeId<T>();
        return id < lists_.size() && lists_[id] ? static_cast<Holder<T>&>(*lists_[id]).list : none;
    }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder : HolderBase {
        Registry<T> list;
    };
    static std::size_t NextId() {
        static std::size_t next = 0;
        return next++;
    }
    template <class T>
    static std::size_t TypeId() {
        static const std::size_t id = NextId();
        return id;
    }
    std::vector<std::unique_ptr<HolderBase>> lists_;
};

// Base of a component kind that a system reads as a dense list.
template <class Self>
class Listed : public Component {
protected:
    Listed() = default;

private:
    void SetListed(bool on) final;
    int listSlot_ = -1;
};

// The registries of the engine that `c` belongs to (defined with the engine, which this header cannot
// include, so that a listed kind needs no more than this header).
Registries& RegistriesOf(const Component& c);

template <class Self>
void Listed<Self>::SetListed(bool on) {
    Registry<Self>& list = RegistriesOf(*this).template Of<Self>();
    if (on) {
        list.Add(static_cast<Self&>(*this), listSlot_);
    } else {
        list.Remove(listSlot_, [](Self& s) -> int& { return static_cast<Listed&>(s).listSlot_; });
    }
}

}  // namespace fw
