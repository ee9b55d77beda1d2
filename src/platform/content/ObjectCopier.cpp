/*
 * Copies an object tree in two passes that share one map. The first builds the objects and
 * components, parent before children, and records each original against its copy; the second
 * copies the stored fields, asking the map where a reference should lead. The order matters: a
 * field may refer to an object later in the tree, whose copy exists only once the first pass is
 * done.
 */
#include "platform/content/ObjectCopier.h"

#include <stdexcept>
#include <unordered_map>

#include "platform/content/ComponentKinds.h"

namespace engine {

namespace {

class TreeMap final : public CopyContext {
public:
    // Null and objects outside the copied tree have no entry and come back unchanged, so a
    // reference to something shared still leads to it.
    GameObject* Map(GameObject* original) const override {
        const auto it = objects.find(original);
        return it == objects.end() ? original : it->second;
    }
    Component* Map(Component* original) const override {
        const auto it = components.find(original);
        return it == components.end() ? original : it->second;
    }

    std::unordered_map<GameObject*, GameObject*> objects;
    std::unordered_map<Component*, Component*> components;
    std::vector<std::pair<const Component*, Component*>> pairs;
};

std::unique_ptr<GameObject> CopyTree(const GameObject& original, TreeMap& map) {
    auto copy = GameObject::CreateDetached(original.Name());
    copy->SetActive(original.ActiveSelf());
    copy->SetLayer(original.Layer());
    copy->SetLocalPosition(original.LocalPosition());
    copy->SetLocalRotation(original.LocalRotation());
    copy->SetLocalScale(original.LocalScale());
    // The cast only makes the address usable as a key; the original is not changed through it.
    map.objects[const_cast<GameObject*>(&original)] = copy.get();

    for (int i = 0; i < original.ComponentCount(); ++i) {
        const Component& source = *original.GetComponentAt(i);
        const ComponentKind* kind = ComponentKinds::Of(source);
        if (!kind)
            throw std::logic_error("cannot copy \"" + original.Path() +
                                   "\": a component kind is not registered (" +
                                   typeid(source).name() + ")");
        std::unique_ptr<Component> made = kind->Create();
        made->SetEnabled(source.Enabled());
        Component& target = copy->AddComponent(std::move(made));
        map.components[const_cast<Component*>(&source)] = &target;
        map.pairs.emplace_back(&source, &target);
    }
    for (int i = 0; i < original.ChildCount(); ++i)
        copy->AddChild(CopyTree(*original.GetChild(i), map));
    return copy;
}

} // namespace

std::unique_ptr<GameObject> ObjectCopier::Copy(const GameObject& original) {
    TreeMap map;
    std::unique_ptr<GameObject> copy = CopyTree(original, map);
    for (const auto& [source, target] : map.pairs) {
        // Not null here: CopyTree has already thrown for a component whose kind is not registered.
        const ComponentKind* kind = ComponentKinds::Of(*source);
        for (const FieldDesc& field : kind->Fields)
            field.Copy(*source, *target, map);
    }
    return copy;
}

} // namespace engine
