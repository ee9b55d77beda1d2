#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/FieldContext.h"
#include "platform/scene/Component.h"

namespace engine {

// One stored field of a component kind: how to read it from content and how to copy it.
struct FieldDesc {
    std::string Name;
    std::string Expected; // what the content must hold, for error messages
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> Read;
    std::function<void(const Component&, Component&, const CopyContext&)> Copy;
    // For a template the component copies when it is created: that template (null for none).
    // Empty for every other field.
    std::function<const GameObject*(const Component&)> CopiedAtCreation = {};
};

// A kind of component that content files can name.
struct ComponentKind {
    std::string Name;
    std::type_index Type = typeid(void);
    std::function<std::unique_ptr<Component>()> Create;
    std::vector<FieldDesc> Fields;
    std::vector<std::string> BoundChildren; // child paths an object with this kind must have

    const FieldDesc* FindField(std::string_view name) const;
};

template <class T> class FieldList;

// The registry of component kinds. A kind declares its stored fields with a static
// `Describe(FieldList<T>&)`; registering the same kind again is harmless.
class ComponentKinds {
public:
    template <class T> static const ComponentKind& Register(std::string name);

    static const ComponentKind* Find(std::string_view name);
    static const ComponentKind* Find(std::type_index type);
    static const ComponentKind* Of(const Component& component);
    static std::vector<std::string> Names();

private:
    static const ComponentKind& Add(ComponentKind kind);
};

} // namespace engine

#include "platform/content/FieldList.h"

namespace engine {

template <class T> const ComponentKind& ComponentKinds::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentKind kind;
    kind.Name = std::move(name);
    kind.Type = typeid(T);
    kind.Create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (requires(FieldList<T> & list) { T::Describe(list); }) {
        FieldList<T> list;
        T::Describe(list);
        kind.Fields = list.Take();
        kind.BoundChildren = list.TakeBound();
    }
    return Add(std::move(kind));
}

} // namespace engine
