#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {

// The components of one kind that are enabled and active, in creation order whatever order they
// were enabled in. The components keep it themselves (added in OnEnable, removed in OnDisable),
// so finding them never walks the scene.
//
// Adding and removing cost the same however long the list is: an item leaves a hole and a new
// one joins at the end, and the next read of Items() closes the holes and restores creation
// order. A pool that switches on a thousand effects at once would otherwise shift the whole list
// for each. Read Items() again after a change rather than keeping the reference it returned.
template <class T> class ActiveList {
public:
    const std::vector<T*>& Items() const {
        if (holes_ > 0 || unsorted_)
            Settle();
        return items_;
    }

    void Add(T& item) {
        Component& entry = item;
        if (entry.listIndex_ != kNone)
            return;
        // Joining behind a hole or an item created later leaves the order to the next read.
        if (!items_.empty() && (!items_.back() || SlotOf(*items_.back()) > SlotOf(item)))
            unsorted_ = true;
        entry.listIndex_ = items_.size();
        items_.push_back(&item);
    }

    void Remove(T& item) {
        Component& entry = item;
        if (entry.listIndex_ == kNone)
            return;
        items_[entry.listIndex_] = nullptr;
        entry.listIndex_ = kNone;
        ++holes_;
        // Unread, the holes would pile up for as long as things are switched on and off.
        if (holes_ >= 32 && holes_ * 2 >= items_.size())
            Settle();
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Update slots rise with creation and keep their order when the scene compacts them.
    static std::size_t SlotOf(const T& item) {
        return static_cast<const Component&>(item).updateSlot_;
    }
    static bool Before(const T* a, const T* b) { return SlotOf(*a) < SlotOf(*b); }

    void Settle() const {
        std::size_t first = 0; // the first item whose place may change
        if (holes_ > 0) {
            first = static_cast<std::size_t>(std::find(items_.begin(), items_.end(), nullptr) -
                                             items_.begin());
            std::erase(items_, nullptr);
            holes_ = 0;
        }
        if (unsorted_) {
            // Items in order up to some point, then the ones that joined since, often in reverse
            // (a pool hands out its copies last returned first).
            const auto tail = std::is_sorted_until(items_.begin(), items_.end(), Before);
            if (tail != items_.end()) {
                if (std::is_sorted(tail, items_.end(),
                                   [](const T* a, const T* b) { return Before(b, a); }))
                    std::reverse(tail, items_.end());
                else
                    std::sort(tail, items_.end(), Before);
                // Items of the ordered part before the earliest newcomer stay where they are.
                const auto kept = std::upper_bound(items_.begin(), tail, *tail, Before);
                first = std::min(first, static_cast<std::size_t>(kept - items_.begin()));
                std::inplace_merge(kept, tail, items_.end(), Before);
            }
            unsorted_ = false;
        }
        for (std::size_t i = first; i < items_.size(); ++i)
            static_cast<Component&>(*items_[i]).listIndex_ = i;
    }

    mutable std::vector<T*> items_; // null where an item left since the last read
    mutable std::size_t holes_ = 0;
    mutable bool unsorted_ = false;
};

} // namespace engine
