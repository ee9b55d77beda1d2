#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "platform/content/ComponentKinds.h"
#include "platform/content/ContentError.h"
#include "platform/content/TemplateRef.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {

// How one type of stored field is read from content and copied with a template.
template <class M, class = void> struct FieldCodec; // unsupported field type

namespace detail {

// A value as a message quotes it: short, and never cut inside a character.
inline std::string Shown(const nlohmann::json& value) {
    std::string text = value.dump();
    if (text.size() > 40) {
        std::size_t cut = 37;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text = text.substr(0, cut) + "...";
    }
    return text;
}

[[noreturn]] inline void Expected(const char* what, const nlohmann::json& got) {
    throw FieldError(std::string("expected ") + what + ", got " + Shown(got));
}

inline float Number(const nlohmann::json& value, const char* what) {
    // Converting a double beyond the float range is undefined, so it is refused.
    if (!value.is_number() || !(std::abs(value.get<double>()) <= std::numeric_limits<float>::max()))
        Expected(what, value);
    return value.get<float>();
}

template <int N> glm::vec<N, float> Vector(const nlohmann::json& value, const char* what) {
    if (!value.is_array() || value.size() != N)
        Expected(what, value);
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i)
        out[i] = Number(value[i], what);
    return out;
}

// Reads a path to resolve once every object of the file exists (see FieldContext::Later);
// null names nothing and leaves resolve unused.
template <class Resolve>
void ReadPath(const nlohmann::json& value, const char* what, FieldContext& context,
              Resolve resolve) {
    if (value.is_null())
        return;
    if (!value.is_string())
        Expected(what, value);
    context.Later(
        [resolve, path = value.get<std::string>()](FieldContext& c) { resolve(c, path); });
}

} // namespace detail

template <> struct FieldCodec<float> {
    static constexpr const char* Expected = "a number";
    static void Read(float& slot, const nlohmann::json& value, FieldContext&) {
        slot = detail::Number(value, Expected);
    }
    static float Copy(const float& value, const CopyContext&) { return value; }
};

template <> struct FieldCodec<int> {
    static constexpr const char* Expected = "an integer";
    static void Read(int& slot, const nlohmann::json& value, FieldContext&) {
        const bool fits = value.is_number_unsigned()
                              ? value.get<unsigned long long>() <=
                                    static_cast<unsigned long long>(std::numeric_limits<int>::max())
                              : value.is_number_integer() &&
                                    value.get<long long>() >= std::numeric_limits<int>::min() &&
                                    value.get<long long>() <= std::numeric_limits<int>::max();
        if (!fits)
            detail::Expected(Expected, value);
        slot = value.get<int>();
    }
    static int Copy(const int& value, const CopyContext&) { return value; }
};

template <> struct FieldCodec<bool> {
    static constexpr const char* Expected = "true or false";
    static void Read(bool& slot, const nlohmann::json& value, FieldContext&) {
        if (!value.is_boolean())
            detail::Expected(Expected, value);
        slot = value.get<bool>();
    }
    static bool Copy(const bool& value, const CopyContext&) { return value; }
};

template <> struct FieldCodec<std::string> {
    static constexpr const char* Expected = "a string";
    static void Read(std::string& slot, const nlohmann::json& value, FieldContext&) {
        if (!value.is_string())
            detail::Expected(Expected, value);
        slot = value.get<std::string>();
    }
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
    static void Read(glm::vec4& slot, const nlohmann::json& value, FieldContext&) {
        if (value.is_string()) {
            slot = FromHex(value.get<std::string>(), value);
            return;
        }
        if (value.is_array() && value.size() == 3) {
            slot = glm::vec4(detail::Vector<3>(value, Expected), 1.0f);
            return;
        }
        slot = detail::Vector<4>(value, Expected);
    }
    static glm::vec4 Copy(const glm::vec4& value, const CopyContext&) { return value; }

    static glm::vec4 FromHex(const std::string& text, const nlohmann::json& value) {
        const bool shapeOk =
            (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shapeOk)
            detail::Expected(Expected, value);
        auto channel = [&](std::size_t at) {
            return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    }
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
        if (!value.is_array())
            detail::Expected(Expected, value);
        slot.clear();
        slot.resize(value.size()); // sized first: deferred readers keep pointers to elements
        for (std::size_t i = 0; i < value.size(); ++i) {
            try {
                FieldCodec<E>::Read(slot[i], value[i], context);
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
                if (value.is_string())
                    for (const auto& [text, enumerator] : table)
                        if (value.get<std::string>() == text) {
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
