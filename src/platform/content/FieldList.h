#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/content/ComponentKinds.h"
#include "platform/content/ContentError.h"
#include "platform/content/TemplateRef.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {

// How one type of stored field is read from content and copied with a template. The readers
// that look into the JSON value live in FieldList.cpp: the many sources that describe fields
// need only its forward declaration.
template <class M, class = void> struct FieldCodec; // unsupported field type

namespace detail {

// A value as a message quotes it: short, and never cut inside a character.
std::string Shown(const nlohmann::json& value);
[[noreturn]] void Expected(const char* what, const nlohmann::json& got);
// A number within the float range; anything else is refused as `what`.
float Number(const nlohmann::json& value, const char* what);
// [x, y], [x, y, z] or [x, y, z, w]; N is 2, 3 or 4.
template <int N> glm::vec<N, float> Vector(const nlohmann::json& value, const char* what);
// The path a reference field names into path; false for null. Anything else is refused.
bool PathOf(const nlohmann::json& value, const char* what, std::string& path);
// The number of items of a list; anything else is refused as `what`.
std::size_t ListSize(const nlohmann::json& value, const char* what);
const nlohmann::json& ListItem(const nlohmann::json& list, std::size_t index);
// The text of a string value; null for any other value.
const std::string* TextOf(const nlohmann::json& value);

// Reads a path to resolve once every object of the file exists (see FieldContext::Later);
// null names nothing and leaves resolve unused.
template <class Resolve>
void ReadPath(const nlohmann::json& value, const char* what, FieldContext& context,
              Resolve resolve) {
    std::string path;
    if (!PathOf(value, what, path))
        return;
    context.Later([resolve, path = std::move(path)](FieldContext& c) { resolve(c, path); });
}

} // namespace detail

template <> struct FieldCodec<float> {
    static constexpr const char* Expected = "a number";
    static void Read(float& slot, const nlohmann::json& value, FieldContext&);
    static float Copy(const float& value, const CopyContext&) { return value; }
};

template <> struct FieldCodec<int> {
    static constexpr const char* Expected = "an integer";
    static void Read(int& slot, const nlohmann::json& value, FieldContext&);
    static int Copy(const int& value, const CopyContext&) { return value; }
};

template <> struct FieldCodec<bool> {
    static constexpr const char* Expected = "true or false";
    static void Read(bool& slot, const nlohmann::json& value, FieldContext&);
    static bool Copy(const bool& value, const CopyContext&) { return value; }
};

template <> struct FieldCodec<std::string> {
    static constexpr const char* Expected = "a string";
    static void Read(std::string& slot, const nlohmann::json& value, FieldContext&);
    static std::string Copy(const std::string& value, const CopyContext&) { return value; }
};

template <> struct FieldCodec<glm::vec2> {
    static constexpr const char* Expected = "[x, y]";
    static void Read(glm::vec2& slot, const nlohmann::json& value, FieldContext&) {
        slot = detail::Vector<2>(value, Expected);
    }
    static glm::vec2 Copy(const glm::vec2& value, const CopyContext&) { return value; }
};

template <> struct FieldCodec<glm::vec3> {
    static constexpr const char* Expected = "[x, y, z]";
    static void Read(glm::vec3& slot, const nlohmann::json& value, FieldContext&) {
        slot = detail::Vector<3>(value, Expected);
    }
    static glm::vec3 Copy(const glm::vec3& value, const CopyContext&) { return value; }
};

// Colours: [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA".
template <> struct FieldCodec<glm::vec4> {
    static constexpr const char* Expected = "a colour: [r, g, b, a] or \"#RRGGBB\"";
    static void Read(glm::vec4& slot, const nlohmann::json& value, FieldContext&);
    static glm::vec4 Copy(const glm::vec4& value, const CopyContext&) { return value; }

    static glm::vec4 FromHex(const std::string& text, const nlohmann::json& value);
};

// An object of the same file, by path from the file's root; null for none.
template <> struct FieldCodec<Ref<GameObject>> {
    static constexpr const char* Expected = "an object path or null";
    static void Read(Ref<GameObject>& slot, const nlohmann::json& value, FieldContext& context) {
        slot = nullptr;
        detail::ReadPath(
            value, Expected, context,
            [&slot](FieldContext& c, const std::string& path) { slot = c.ResolveObject(path); });
    }
    static Ref<GameObject> Copy(const Ref<GameObject>& value, const CopyContext& context) {
        return context.Map(value.Get());
    }
};

// A component on an object of the same file, by the object's path; null for none.
template <class T> struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr const char* Expected = "an object path or null";
    static void Read(Ref<T>& slot, const nlohmann::json& value, FieldContext& context) {
        slot = nullptr;
        detail::ReadPath(
            value, Expected, context,
            [&slot](FieldContext& c, const std::string& path) { slot = Resolve(c, path); });
    }
    // The T on the object at path; throws FieldError when it has none.
    static T* Resolve(FieldContext& context, const std::string& path) {
        GameObject* object = context.ResolveObject(path);
        if (T* component = object ? object->GetComponent<T>() : nullptr)
            return component;
        const ComponentKind* kind = ComponentKinds::Find(typeid(T));
        throw FieldError("expected an object with a " +
                         (kind ? kind->Name : std::string("matching")) + " component at \"" + path +
                         "\"");
    }
    static Ref<T> Copy(const Ref<T>& value, const CopyContext& context) {
        return static_cast<T*>(context.Map(static_cast<Component*>(value.Get())));
    }
};

template <> struct FieldCodec<TemplateRef> {
    static constexpr const char* Expected = "a template path or null";
    static void Read(TemplateRef& slot, const nlohmann::json& value, FieldContext& context) {
        slot = TemplateRef();
        detail::ReadPath(value, Expected, context,
                         [&slot](FieldContext& c, const std::string& path) {
                             slot = TemplateRef(path, c.ResolveTemplate(path));
                         });
    }
    static TemplateRef Copy(const TemplateRef& value, const CopyContext&) { return value; }
};

template <class E> struct FieldCodec<std::vector<E>> {
    static constexpr const char* Expected = "a list";
    static void Read(std::vector<E>& slot, const nlohmann::json& value, FieldContext& context) {
        const std::size_t size = detail::ListSize(value, Expected);
        slot.clear();
        slot.resize(size); // sized first: deferred readers keep pointers to elements
        for (std::size_t i = 0; i < size; ++i) {
            try {
                FieldCodec<E>::Read(slot[i], detail::ListItem(value, i), context);
            } catch (const FieldError& error) {
                throw FieldError("item " + std::to_string(i) + ": " + error.what());
            }
        }
    }
    static std::vector<E> Copy(const std::vector<E>& value, const CopyContext& context) {
        std::vector<E> out;
        out.reserve(value.size());
        for (const E& item : value)
            out.push_back(FieldCodec<E>::Copy(item, context));
        return out;
    }
};

// Collects the stored fields of component kind T.
template <class T> class FieldList {
public:
    // A stored field; M is any type with a FieldCodec. Members of base classes are allowed.
    template <class M, class B> void Add(std::string name, M B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        fields_.push_back(
            FieldDesc{std::move(name), FieldCodec<M>::Expected,
                      [member](Component& c, const nlohmann::json& value, FieldContext& context) {
                          FieldCodec<M>::Read(static_cast<B&>(c).*member, value, context);
                      },
                      [member](const Component& from, Component& to, const CopyContext& context) {
                          static_cast<B&>(to).*member =
                              FieldCodec<M>::Copy(static_cast<const B&>(from).*member, context);
                      }});
    }

    // A template the component copies when it is created (a preview, a part). Templates that
    // would copy each other this way without end are refused when content loads.
    template <class B> void AddCopiedAtCreation(std::string name, TemplateRef B::*member) {
        Add(std::move(name), member);
        fields_.back().CopiedAtCreation = [member](const Component& c) {
            return (static_cast<const B&>(c).*member).Get();
        };
    }

    // An enumeration stored by name.
    template <class E, class B>
    void Enum(std::string name, E B::*member,
              std::initializer_list<std::pair<const char*, E>> names) {
        static_assert(std::is_base_of_v<B, T> && std::is_enum_v<E>);
        std::vector<std::pair<std::string, E>> table(names.begin(), names.end());
        std::string expected = "one of";
        for (std::size_t i = 0; i < table.size(); ++i)
            expected += (i ? ", " : " ") + table[i].first;
        fields_.push_back(FieldDesc{
            std::move(name), expected,
            [member, table, expected](Component& c, const nlohmann::json& value, FieldContext&) {
                if (const std::string* given = detail::TextOf(value))
                    for (const auto& [text, enumerator] : table)
                        if (*given == text) {
                            static_cast<B&>(c).*member = enumerator;
                            return;
                        }
                throw FieldError("expected " + expected + ", got " + detail::Shown(value));
            },
            [member](const Component& from, Component& to, const CopyContext&) {
                static_cast<B&>(to).*member = static_cast<const B&>(from).*member;
            }});
    }

    // Every field of a registered base kind.
    template <class Base> void Inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        FieldList<Base> base;
        Base::Describe(base);
        for (FieldDesc& field : base.Take())
            fields_.push_back(std::move(field));
        for (std::string& path : base.TakeBound())
            bound_.push_back(std::move(path));
    }

    // A child path the kind finds when it is created. Content that gives the kind to an object
    // lacking that child is refused at load, so a renamed child is caught before play.
    void Binds(std::string childPath) { bound_.push_back(std::move(childPath)); }

    std::vector<FieldDesc> Take() { return std::move(fields_); }
    std::vector<std::string> TakeBound() { return std::move(bound_); }

private:
    std::vector<FieldDesc> fields_;
    std::vector<std::string> bound_;
};

} // namespace engine
