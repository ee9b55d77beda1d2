/*
 * Implements a shared toolbox: delayed actions, random picks, number lists read from text, and
 * distance and transform helpers. Delayed work runs as coroutines handed to the scene's routines
 * together with this component, and delayed destruction takes the same path. Both index pickers
 * draw r and let Choose walk the running totals. The list readers share one pipeline, in which
 * Split cuts the text into views and ParseNumber turns each one into a number or throws.
 */
#include "support/ToolManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <set>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/content/TextExcerpt.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/time/Routines.h"
#include "ui/UIRoot.h"

void ToolManager::DoAction(float _time, engine::Action _action) {
    GetScene().GetRoutines().Start(*this, IDoAction(_time, std::move(_action)));
}

void ToolManager::DoAction(engine::Action _action) {
    GetScene().GetRoutines().Start(*this, IDoAction(std::move(_action)));
}

// The action is a by-value parameter because the coroutine outlives the call that started it; a
// reference could dangle after the wait.
engine::Routine ToolManager::IDoAction(float _time, engine::Action _action) {
    co_await engine::WaitSeconds{_time};
    if (_action)
        _action();
}

engine::Routine ToolManager::IDoAction(engine::Action _action) {
    co_await engine::WaitFrame{};
    if (_action)
        _action();
}

void ToolManager::DestroyObj(float _time, engine::GameObject& _obj) {
    // The callback holds a Ref rather than the bare reference, so after the wait it can tell
    // whether the object is still there.
    engine::Ref<engine::GameObject> target = &_obj;
    DoAction(_time, [target] {
        if (target && target->GetScene())
            target->GetScene()->Destroy(*target);
    });
}

glm::vec3 ToolManager::GetUIPos(glm::vec3 coinPos) const {
    if (UIRoot::Inst)
        return UIRoot::Inst->GetUIPos(coinPos);
    // With neither an interface root nor a main camera, the world position comes back unchanged.
    const engine::Camera* world = engine::Camera::FindMain(GetScene());
    return world ? world->WorldToScreenPoint(coinPos) : coinPos;
}

void ToolManager::SetAllChildActiveState(engine::GameObject& _parent, bool _isActive,
                                         const std::vector<int>& _values) {
    for (int i = 0; i < _parent.ChildCount(); ++i) {
        const bool listed = std::find(_values.begin(), _values.end(), i) != _values.end();
        // With _isActive true and _values {1}, child 1 is switched off and the others on; listed
        // indexes beyond the children match nothing.
        _parent.GetChild(i)->SetActive(listed ? !_isActive : _isActive);
    }
}

bool ToolManager::Probability(int _probability) {
    const int chance = std::clamp(_probability, 0, 100);
    return engine::Random::Range(0, 100) < chance;
}

namespace {

// Walks the running total: index i wins when total < r <= total + share(i).
template <class Share> int Choose(std::size_t count, int r, Share share) {
    int total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int next = total + share(i);
        // For shares 20, 0, 30 and r = 21, the totals run 20, 20, 50 and index 2 wins. A zero
        // share leaves total and next equal, so it cannot be chosen.
        if (total < r && next >= r)
            return static_cast<int>(i);
        total = next;
    }
    return -1;
}

int LoggedChoice(int r, int index) {
    engine::Log::Info(std::to_string(r) + "--" + std::to_string(index));
    return index;
}

} // namespace

int ToolManager::GetIndexByWeight(const std::vector<int>& Probabilitys) {
    const int sum = std::accumulate(Probabilitys.begin(), Probabilitys.end(), 0);
    // Weights {1, 3} give r from 1 to 4: 1 picks index 0, the rest pick index 1. An empty or
    // all-zero list fixes r at 1, which no total reaches, so Choose returns -1.
    const int r = sum == 0 ? 1 : engine::Random::Range(1, sum + 1);
    return LoggedChoice(
        r, Choose(Probabilitys.size(), r, [&](std::size_t i) { return Probabilitys[i]; }));
}

int ToolManager::GetIndexByProbability(const std::vector<float>& Probabilitys) {
    const int r = engine::Random::Range(1, 101);
    return LoggedChoice(r, Choose(Probabilitys.size(), r, [&](std::size_t i) {
                            const float perCent = Probabilitys[i] * 100.0f;
                            // The cast drops fractions of a per cent before summing: {0.125, 0.5}
                            // counts as 12 and 50, so a draw above 62 gives -1.
                            return static_cast<int>(perCent);
                        }));
}

std::vector<int> ToolManager::getRandoms(int sum, int min, int max) {
    // Widened before subtracting, since the distance between two ints can exceed the int range; an
    // empty or reversed range has no room.
    const long long room = max > min ? static_cast<long long>(max) - min : 0;
    if (static_cast<long long>(max) - min < sum)
        engine::Log::Error("参数不对！");
    // Drawing more distinct values than the range holds would never end.
    const long long wanted = std::min<long long>(std::max(sum, 0), room);
    engine::GeneralRandom random;
    // The set only spots repeats; result keeps the order drawn, which the sorted set would lose.
    std::set<int> drawn;
    std::vector<int> result;
    result.reserve(static_cast<std::size_t>(wanted));
    while (static_cast<long long>(result.size()) < wanted) {
        const int value = random.Next(min, max);
        if (drawn.insert(value).second)
            result.push_back(value);
    }
    return result;
}

// The pieces are views into _str, valid only while its text lives. Splitting "1,,2," at commas
// gives "1", "", "2" and "", and empty text gives one empty piece.
std::vector<std::string_view> ToolManager::Split(std::string_view _str, char c) {
    std::vector<std::string_view> pieces;
    std::size_t begin = 0;
    for (std::size_t at = _str.find(c); at != std::string_view::npos; at = _str.find(c, begin)) {
        pieces.push_back(_str.substr(begin, at - begin));
        begin = at + 1;
    }
    pieces.push_back(_str.substr(begin));
    return pieces;
}

namespace {

// A float piece beyond the float range: the nearest float, which is the largest finite one
// (with the piece's sign) for a huge piece and zero or the nearest tiny one for a small piece.
// The piece already passed the decimal-number check.
float NearestFloat(const std::string& digits) {
    // On overflow strtof returns a signed infinity, so "-1e50" ends up as the most negative finite
    // float; an underflowing piece is returned as strtof rounded it.
    const float rounded = std::strtof(digits.c_str(), nullptr);
    if (!std::isinf(rounded))
        return rounded;
    return std::copysign(std::numeric_limits<float>::max(), rounded);
}

} // namespace

template <class N> N ToolManager::ParseNumber(std::string_view piece) {
    std::string_view digits = piece;
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front())))
        digits.remove_prefix(1);
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back())))
        digits.remove_suffix(1);
    // from_chars accepts no leading plus, so "+5" is cut to "5". In "+-5" the plus stays, which
    // makes the piece fail instead of reading as -5.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
        digits.remove_prefix(1);
    N value{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    const std::string shown = "\"" + engine::TextExcerpt::Of(piece) + "\"";
    // The number must use up the whole trimmed piece: "12abc" stops at the "a", and "1.5" read as
    // an int stops at the point, so both are rejected.
    const bool whole = !digits.empty() && end == digits.data() + digits.size();
    bool number = whole && (error == std::errc() || error == std::errc::result_out_of_range);
    if constexpr (std::is_floating_point_v<N>) {
        // from_chars also reads "nan" and "inf", which are not decimal numbers.
        const bool spelled = std::any_of(digits.begin(), digits.end(), [](char ch) {
            return std::isalpha(static_cast<unsigned char>(ch)) && ch != 'e' && ch != 'E';
        });
        number = number && !spelled;
        // Floats leave here when out of range, so the std::out_of_range below is thrown for
        // integers alone.
        if (number && (error == std::errc::result_out_of_range || !std::isfinite(value)))
            return NearestFloat(std::string(digits));
    }
    if (!number)
        throw std::invalid_argument("list piece " + shown + " is not a decimal number");
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("list piece " + shown + " is out of range");
    return value;
}

// Empty pieces are not skipped, so empty text or a trailing separator makes ParseNumber throw.
std::vector<float> ToolManager::GetListFloatByStr(std::string_view _str, char c) {
    std::vector<float> list;
    for (const std::string_view piece : Split(_str, c))
        list.push_back(ParseNumber<float>(piece));
    return list;
}

// Only pieces of zero length are skipped; one made of blanks still reaches ParseNumber and throws.
// Empty text gives an empty list.
std::vector<int> ToolManager::GetListIntByStr(std::string_view _str, char c) {
    std::vector<int> list;
    for (const std::string_view piece : Split(_str, c))
        if (!piece.empty())
            list.push_back(ParseNumber<int>(piece));
    return list;
}

void ToolManager::GetListByStr(std::vector<float>& _floats, std::string_view _str, char c) {
    _floats = {};
    for (const std::string_view piece : Split(_str, c))
        _floats.push_back(ParseNumber<float>(piece));
}

// Unlike GetListIntByStr, this passes empty pieces on to ParseNumber, which throws.
void ToolManager::GetListByStr(std::vector<int>& _floats, std::string_view _str, char c) {
    _floats = {};
    for (const std::string_view piece : Split(_str, c))
        _floats.push_back(ParseNumber<int>(piece));
}

float ToolManager::DistanceXZ(glm::vec3 v1, glm::vec3 v2) {
    return glm::distance(glm::vec2(v1.x, v1.z), glm::vec2(v2.x, v2.z));
}

bool ToolManager::InOffsetRange(float x1, float x2, float _offset) {
    // The bound is inclusive: 3 and 5 are in range for an offset of 2.
    return std::abs(x1 - x2) <= _offset;
}

float ToolManager::GetMoveTime(glm::vec3 _startPoint, float _speed,
                               const std::vector<glm::vec3>& _path) {
    // The leg from the start to the first point counts too: from the origin through (3,0,0) and
    // (3,4,0) the length is 3 + 4 = 7, or 3.5 at speed 2.
    float length = glm::distance(_startPoint, _path.at(0));
    for (std::size_t i = 1; i < _path.size(); ++i)
        length += glm::distance(_path[i - 1], _path[i]);
    return length / _speed;
}

float ToolManager::GetMoveTime(glm::vec3 _startPoint, glm::vec3 _endPoint, float _speed) {
    return glm::distance(_startPoint, _endPoint) / _speed;
}

namespace {

// Reads the whole vector, replaces one component and writes it back, so the other two axes keep
// their values; Axis 0, 1, 2 means x, y, z.
template <int Axis> void SetLocalScaleAxis(engine::GameObject& object, float value) {
    glm::vec3 scale = object.LocalScale();
    scale[Axis] = value;
    object.SetLocalScale(scale);
}

template <int Axis> void SetLocalPositionAxis(engine::GameObject& object, float value) {
    glm::vec3 position = object.LocalPosition();
    position[Axis] = value;
    object.SetLocalPosition(position);
}

// Goes through Position, not LocalPosition, so the kept axes come from that same vector.
template <int Axis> void SetPositionAxis(engine::GameObject& object, float value) {
    glm::vec3 position = object.Position();
    position[Axis] = value;
    object.SetPosition(position);
}

} // namespace

void ToolManager::SetLocalScaleX(engine::GameObject& _transform, float _x) {
    SetLocalScaleAxis<0>(_transform, _x);
}
void ToolManager::SetLocalScaleY(engine::GameObject& _transform, float _y) {
    SetLocalScaleAxis<1>(_transform, _y);
}
void ToolManager::SetLocalScaleZ(engine::GameObject& _transform, float _z) {
    SetLocalScaleAxis<2>(_transform, _z);
}
void ToolManager::SetLocalPositionX(engine::GameObject& _transform, float _x) {
    SetLocalPositionAxis<0>(_transform, _x);
}
void ToolManager::SetLocalPositionY(engine::GameObject& _transform, float _y) {
    SetLocalPositionAxis<1>(_transform, _y);
}
void ToolManager::SetLocalPositionZ(engine::GameObject& _transform, float _z) {
    SetLocalPositionAxis<2>(_transform, _z);
}
void ToolManager::SetPositionX(engine::GameObject& _transform, float _x) {
    SetPositionAxis<0>(_transform, _x);
}
void ToolManager::SetPositionY(engine::GameObject& _transform, float _y) {
    SetPositionAxis<1>(_transform, _y);
}
void ToolManager::SetPositionZ(engine::GameObject& _transform, float _z) {
    SetPositionAxis<2>(_transform, _z);
}
