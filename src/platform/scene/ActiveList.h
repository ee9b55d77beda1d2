#pragma once

#include <algorithm>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {

// The components of one kind that are enabled and active, in creation order whatever order they
// were enabled in. The components keep it themselves (added in OnEnable, removed in OnDisable),
// so finding them never walks the scene.
template <class T> class ActiveList {
public:
    const std::vector<T*>& Items() const { return items_; }

    void Add(T& item) {
        if (std::find(items_.begin(), items_.end(), &item) != items_.end())
            return;
        const auto at = std::lower_bound(
            items_.begin(), items_.end(), SlotOf(item),
            [](const T* listed, std::size_t slot) { return SlotOf(*listed) < slot; });
        items_.insert(at, &item);
    }
    void Remove(T& item) { std::erase(items_, &item); }

private:
    // Update slots rise with creation and keep their order when the scene compacts them.
    static std::size_t SlotOf(const T& item) {
        return static_cast<const Component&>(item).updateSlot_;
    }

    std::vector<T*> items_;
};

} // namespace engine
