/*
 * Turns JSON values into typed component fields, refusing whatever does not fit. Each reader
 * checks the value first and assigns the slot last, so a refused value leaves the slot as it was.
 * Refusals go through detail::Expected, which throws a FieldError quoting a shortened form of the
 * value. The templates in the header reach into JSON through the detail functions here.
 */
#include "platform/content/FieldList.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

namespace detail {

std::string Shown(const nlohmann::json& value) {
    std::string text = value.dump();
    if (text.size() > 40) {
        std::size_t cut = 37;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut backs up to that
        // character's first byte. At most 37 bytes plus the dots keep the result within 40.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text = text.substr(0, cut) + "...";
    }
    return text;
}

void Expected(const char* what, const nlohmann::json& got) {
    throw FieldError(std::string("expected ") + what + ", got " + Shown(got));
}

float Number(const nlohmann::json& value, const char* what) {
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

// The template's body is visible only in this source, so the sizes other sources use must be
// instantiated here or they fail to link.
template glm::vec<2, float> Vector<2>(const nlohmann::json&, const char*);
template glm::vec<3, float> Vector<3>(const nlohmann::json&, const char*);
template glm::vec<4, float> Vector<4>(const nlohmann::json&, const char*);

bool PathOf(const nlohmann::json& value, const char* what, std::string& path) {
    if (value.is_null())
        return false;
    if (!value.is_string())
        Expected(what, value);
    path = value.get<std::string>();
    return true;
}

std::size_t ListSize(const nlohmann::json& value, const char* what) {
    if (!value.is_array())
        Expected(what, value);
    return value.size();
}

// The index must be below ListSize, since the const [] does not check it.
const nlohmann::json& ListItem(const nlohmann::json& list, std::size_t index) {
    return list[index];
}

const std::string* TextOf(const nlohmann::json& value) {
    return value.get_ptr<const std::string*>();
}

} // namespace detail

void FieldCodec<float>::Read(float& slot, const nlohmann::json& value, FieldContext&) {
    slot = detail::Number(value, Expected);
}

void FieldCodec<int>::Read(int& slot, const nlohmann::json& value, FieldContext&) {
    // Unsigned values are compared as unsigned: 18446744073709551615 read as a long long would
    // become -1 and pass. A float such as 3.0 is refused, even though it is whole.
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

void FieldCodec<bool>::Read(bool& slot, const nlohmann::json& value, FieldContext&) {
    if (!value.is_boolean())
        detail::Expected(Expected, value);
    slot = value.get<bool>();
}

void FieldCodec<std::string>::Read(std::string& slot, const nlohmann::json& value, FieldContext&) {
    if (!value.is_string())
        detail::Expected(Expected, value);
    slot = value.get<std::string>();
}

void FieldCodec<glm::vec4>::Read(glm::vec4& slot, const nlohmann::json& value, FieldContext&) {
    if (value.is_string()) {
        slot = FromHex(value.get<std::string>(), value);
        return;
    }
    // Three numbers mean an opaque colour; any other length falls through to the four-number
    // reader, which refuses it.
    if (value.is_array() && value.size() == 3) {
        slot = glm::vec4(detail::Vector<3>(value, Expected), 1.0f);
        return;
    }
    slot = detail::Vector<4>(value, Expected);
}

glm::vec4 FieldCodec<glm::vec4>::FromHex(const std::string& text, const nlohmann::json& value) {
    // Checking every digit here keeps std::stoi below from throwing, or from accepting a sign or a
    // space.
    const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                         text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shapeOk)
        detail::Expected(Expected, value);
    auto channel = [&](std::size_t at) {
        return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    // "#FF8000" gives 1.0, 128/255 (about 0.502) and 0.0, with alpha 1.0 because no fourth pair is
    // present.
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}

} // namespace engine
