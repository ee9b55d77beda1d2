/*
 * Hands out copies of template trees and takes them back for reuse. Each entry holds a pooled
 * name, its original and a stack of free copies, while instances_ maps an object's address to a
 * record of its entry and whether it is free. Spawn pops from the stack or makes a copy, and
 * Despawn pushes the copy back. Copies and originals may be destroyed elsewhere, so an address
 * counts only while the Ref kept with it still leads to that object.
 */
#include "platform/content/ObjectPool.h"

#include <algorithm>
#include <memory>

#include "platform/content/FieldList.h"
#include "platform/content/ObjectCopier.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Log.h"

namespace engine {

namespace {

std::string LastSegment(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void ObjectPool::Describe(FieldList<ObjectPool>& fields) {
    fields.Add("Templates", &ObjectPool::Templates);
    fields.Add("PreparedCount", &ObjectPool::PreparedCount);
}

void ObjectPool::Awake() {
    // Entries that AddTemplate added before this point come first: they keep their names against a
    // stored template of the same name, and the loop below prepares them too.
    for (const TemplateRef& pooled : Templates)
        if (pooled)
            AddEntry(LastSegment(pooled.Path()), *pooled, PreparedCount);
    ready_ = true;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        Prepare(i);
}

bool ObjectPool::AddTemplate(std::string name, const GameObject& original, int count) {
    if (!AddEntry(std::move(name), original, count))
        return false;
    if (ready_)
        Prepare(entries_.size() - 1);
    return true;
}

bool ObjectPool::AddEntry(std::string name, const GameObject& original, int count) {
    if (FindEntry(name)) {
        Log::Error("ObjectPool \"" + Object().Path() + "\": the name \"" + name +
                   "\" is pooled twice; the second template is ignored");
        return false;
    }
    // A negative count becomes 0: nothing is prepared, and the first Spawn makes the copy.
    entries_.push_back(
        Entry{std::move(name), Ref<const GameObject>(original), {}, std::max(0, count)});
    return true;
}

void ObjectPool::Prepare(std::size_t entryIndex) {
    const int count = entries_[entryIndex].Prepared;
    for (int i = 0; i < count; ++i)
        if (Instance* copy = MakeCopy(entryIndex))
            entries_[entryIndex].Free.push_back({copy->Object, copy});
}

ObjectPool::Instance* ObjectPool::MakeCopy(std::size_t entryIndex) {
    const GameObject* original = entries_[entryIndex].Original.Get();
    if (!original) {
        Log::Error("ObjectPool \"" + Object().Path() + "\": the original of \"" +
                   entries_[entryIndex].Name + "\" has been destroyed; nothing to copy");
        return nullptr;
    }
    std::unique_ptr<GameObject> copy = ObjectCopier::Copy(*original);
    // Inactive before it joins the scene: its components wake on the first spawn.
    copy->SetActive(false);
    GameObject& added = Object().AddChild(std::move(copy));
    // A destroyed copy may have left a record under this address, so the whole record is
    // overwritten. A free-stack item that still points to it has an empty Ref, and Spawn drops it
    // without reading the record.
    Instance& record = instances_[&added];
    record = Instance{entryIndex, Ref<GameObject>(added), true};
    return &record;
}

const ObjectPool::Entry* ObjectPool::FindEntry(std::string_view name) const {
    for (const Entry& entry : entries_)
        if (entry.Name == name)
            return &entry;
    return nullptr;
}

ObjectPool::Instance* ObjectPool::FindInstance(const GameObject& object) {
    const auto it = instances_.find(&object);
    if (it == instances_.end())
        return nullptr;
    if (it->second.Object.Get() != &object) { // destroyed; the address was reused
        instances_.erase(it);
        return nullptr;
    }
    return &it->second;
}

GameObject* ObjectPool::Spawn(std::string_view name) {
    const Entry* found = FindEntry(name);
    if (!found) {
        Log::Error("ObjectPool \"" + Object().Path() + "\": nothing is pooled under the name \"" +
                   std::string(name) + "\"");
        return nullptr;
    }
    const auto entryIndex = static_cast<std::size_t>(found - entries_.data());
    Entry& entry = entries_[entryIndex];
    GameObject* object = nullptr;
    Instance* record = nullptr;
    // Takes the most recently returned copy first and discards destroyed ones: with A and then a
    // destroyed B on the stack, B is popped and A is spawned.
    while (!object && !entry.Free.empty()) {
        object = entry.Free.back().Object.Get();
        record = entry.Free.back().Record;
        entry.Free.pop_back();
    }
    if (!object) {
        record = MakeCopy(entryIndex);
        if (!record)
            return nullptr;
        object = record->Object.Get();
    }
    // Cleared before activation, so component code that runs inside SetActive can already despawn
    // the object; with the flag still set, Despawn would return false.
    record->Free = false;
    object->SetActive(true);
    return object;
}

bool ObjectPool::Despawn(GameObject& instance, GameObject* parent) {
    Instance* record = FindInstance(instance);
    if (!record || record->Free)
        return false;
    // Set before deactivation, so a nested Despawn of the same object returns false and the copy
    // is not pushed twice.
    record->Free = true;
    instance.SetActive(false);
    GameObject* home = parent ? parent : &Object();
    if (instance.Parent() != home)
        instance.SetParent(home, true);
    entries_[record->EntryIndex].Free.push_back({Ref<GameObject>(instance), record});
    return true;
}

int ObjectPool::InstanceCount(std::string_view name) const {
    const Entry* entry = FindEntry(name);
    if (!entry)
        return 0;
    const auto entryIndex = static_cast<std::size_t>(entry - entries_.data());
    // Records of destroyed copies can linger in the map, so only those whose Ref still matches
    // their key count. With 5 prepared and 2 of them spawned this gives 5, and FreeCount gives 3.
    return static_cast<int>(
        std::count_if(instances_.begin(), instances_.end(), [&](const auto& item) {
            return item.second.EntryIndex == entryIndex && item.second.Object.Get() == item.first;
        }));
}

int ObjectPool::FreeCount(std::string_view name) const {
    const Entry* entry = FindEntry(name);
    if (!entry)
        return 0;
    return static_cast<int>(std::count_if(entry->Free.begin(), entry->Free.end(),
                                          [](const FreeCopy& copy) { return bool(copy.Object); }));
}

} // namespace engine
