#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/FieldListFwd.h"
#include "platform/content/TemplateRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

// Keeps ready copies of often-used templates so that showing one does not copy a tree.
//
// Each template is pooled under a name: the last segment of its path ("Effects/ClickEffect" is
// "ClickEffect"). PreparedCount inactive copies of each are made under the pool's object when
// the pool is created. Spawn activates a free copy (its components' on-enable runs again, and
// on the first spawn their creation) and only copies the template when none is free; Despawn
// deactivates it and moves it under a parent, ready for the next spawn.
class ObjectPool : public Component {
public:
    std::vector<TemplateRef> Templates;
    int PreparedCount = 5;

    static void Describe(FieldList<ObjectPool>& fields);

    // Pools a template from code; prepares count copies at once when the pool already exists.
    // False (with an error in the log) when the name is taken.
    bool AddTemplate(std::string name, const GameObject& original, int count);
    bool Has(std::string_view name) const { return FindEntry(name) != nullptr; }

    // An active instance of the named template, left where it was last put (under the pool at
    // first); null with an error in the log for a name the pool does not know, or when none is
    // free and the original has been destroyed.
    GameObject* Spawn(std::string_view name);
    // Deactivates a spawned instance and moves it under parent (null: under the pool),
    // keeping its world position. False for an object this pool did not spawn or that is
    // already back.
    bool Despawn(GameObject& instance, GameObject* parent = nullptr);

    // Live copies of the named template, spawned or free.
    int InstanceCount(std::string_view name) const;
    int FreeCount(std::string_view name) const;

protected:
    void Awake() override;

private:
    struct Instance {
        std::size_t EntryIndex = 0;
        Ref<GameObject> Object;
        bool Free = true;
    };
    // A copy ready to spawn, with its record: records stay put while their copy lives, so a
    // spawn need not look its copy up.
    struct FreeCopy {
        Ref<GameObject> Object;
        Instance* Record = nullptr;
    };
    struct Entry {
        std::string Name;
        Ref<const GameObject> Original; // a live object may be pooled too, and be destroyed
        std::vector<FreeCopy> Free;     // most recently returned last
        int Prepared = 0;
    };

    const Entry* FindEntry(std::string_view name) const;
    bool AddEntry(std::string name, const GameObject& original, int count);
    void Prepare(std::size_t entryIndex);
    // The new copy's record; null, with an error in the log, once the original is gone.
    Instance* MakeCopy(std::size_t entryIndex);
    // The record of a live instance of this pool; drops records of destroyed objects.
    Instance* FindInstance(const GameObject& object);

    std::vector<Entry> entries_;
    std::unordered_map<const GameObject*, Instance> instances_;
    bool ready_ = false; // copies are made once the pool is in the scene
};

} // namespace engine
