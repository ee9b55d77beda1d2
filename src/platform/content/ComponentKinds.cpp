/*
 * Keeps one process-wide table of component kinds, found by the name content uses or by the C++
 * type of a live component. Both routes end at the same entry, because a type is first turned into
 * its name and that name is then looked up. Add keeps the two maps in step, and lookups that find
 * nothing return null.
 */
#include "platform/content/ComponentKinds.h"

#include <map>

namespace engine {

namespace {

struct Registry {
    std::map<std::string, ComponentKind, std::less<>> byName;
    std::map<std::type_index, std::string> nameByType;
};

Registry& Kinds() {
    static Registry registry;
    return registry;
}

} // namespace

const FieldDesc* ComponentKind::FindField(std::string_view name) const {
    for (const FieldDesc& field : Fields)
        if (field.Name == name)
            return &field;
    return nullptr;
}

const ComponentKind& ComponentKinds::Add(ComponentKind kind) {
    Registry& registry = Kinds();
    auto& slot = registry.byName[kind.Name];
    // A name taken over by another type: the old type must not be made (or copied) as the new.
    if (slot.Type != kind.Type)
        registry.nameByType.erase(slot.Type);
    registry.nameByType[kind.Type] = kind.Name;
    // Moved last, since the lines above still read the name and type. Map entries stay in place,
    // so pointers handed out earlier see the new contents.
    slot = std::move(kind);
    return slot;
}

const ComponentKind* ComponentKinds::Find(std::string_view name) {
    const Registry& registry = Kinds();
    const auto it = registry.byName.find(name);
    return it == registry.byName.end() ? nullptr : &it->second;
}

const ComponentKind* ComponentKinds::Find(std::type_index type) {
    const Registry& registry = Kinds();
    const auto it = registry.nameByType.find(type);
    return it == registry.nameByType.end() ? nullptr : Find(it->second);
}

const ComponentKind* ComponentKinds::Of(const Component& component) {
    return Find(std::type_index(typeid(component)));
}

std::vector<std::string> ComponentKinds::Names() {
    std::vector<std::string> names;
    for (const auto& [name, kind] : Kinds().byName)
        names.push_back(name);
    return names;
}

} // namespace engine
