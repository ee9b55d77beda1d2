#pragma once

#include <any>
#include <map>
#include <queue>
#include <stack>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/Action.h"
#include "platform/time/Routine.h"
#include "support/MonoSingleton.h"

#include "platform/scene/GameObject.h"

// Shared tool operations, reached through ToolManager::inst(scene).
class ToolManager : public MonoSingleton<ToolManager> {
public:
    // Runs _action (when present) after _time seconds of game time, from the frame loop; never
    // inside this call.
    void DoAction(float _time, engine::Action _action);
    // The same after one frame.
    void DoAction(engine::Action _action);
    engine::Routine IDoAction(float _time, engine::Action _action);
    engine::Routine IDoAction(engine::Action _action);
    // Destroys _obj (unless it is already gone) after _time seconds.
    void DestroyObj(float _time, engine::GameObject& _obj);

    // Where an interface element must stand to cover a world point on screen (the interface
    // root's answer); without an interface root, the screen point under it.
    glm::vec3 GetUIPos(glm::vec3 coinPos) const;

    // Child i is set to _isActive, or to its opposite when i is listed in _values.
    static void SetAllChildActiveState(engine::GameObject& _parent, bool _isActive,
                                       const std::vector<int>& _values);

    // --- children's components, in child order (null for a child without a T)
    // Replaces _array by one of exactly the child count.
    template <class T>
    static void AddChildrenToArray(std::vector<T*>& _array, const engine::GameObject& _parent);
    template <class T>
    static void AddChildrenToList(std::vector<T*>& _list, const engine::GameObject& _parent);
    template <class T>
    static void AddChildrenToStack(std::stack<T*>& _stack, const engine::GameObject& _parent);
    template <class T>
    static void AddChildrenToQueue(std::queue<T*>& _queue, const engine::GameObject& _parent);
    // Keys are the child index plus one. A key already present throws std::invalid_argument.
    template <class T>
    static void AddChildrenToDictionary(std::map<int, T*>& _dictionary,
                                        const engine::GameObject& _parent);

    // --- random choice (the engine's shared generator, except getRandoms)
    // True with _probability per cent (clamped to 0..100).
    static bool Probability(int _probability);
    // An index drawn by weight; -1 when every weight is 0. Logs "r--index".
    static int GetIndexByWeight(const std::vector<int>& Probabilitys);
    // An index drawn by fractions (1.0 is 100 per cent, whole per cents count); -1 when the
    // draw falls beyond them. Logs "r--index".
    static int GetIndexByProbability(const std::vector<float>& Probabilitys);
    // sum distinct integers of [min, max) in the order drawn, from a clock-seeded generator.
    // A range too small for sum values logs "参数不对！" and gives every value it holds, in
    // random order; sum <= 0 gives none.
    static std::vector<int> getRandoms(int sum, int min, int max);

    // --- lists from text, split at every c. A piece that is not a decimal number ("nan" and
    // "inf" are not) throws std::invalid_argument (a format error naming the piece). A float
    // piece beyond the float range gives the nearest float (the largest finite float with its
    // sign, or zero); an int piece beyond the int range throws std::out_of_range.
    static std::vector<float> GetListFloatByStr(std::string_view _str, char c);
    // Skips empty pieces.
    static std::vector<int> GetListIntByStr(std::string_view _str, char c);
    // _floats is replaced by the new list before it is filled, so a failure leaves it partial.
    static void GetListByStr(std::vector<float>& _floats, std::string_view _str, char c);
    static void GetListByStr(std::vector<int>& _floats, std::string_view _str, char c);

    // --- extremes: the index of the first largest (smallest) value; -1 for fewer than two
    // values or when all are equal. Any ordered type serves (int, float, a big integer).
    template <class V> static int GetMaxValue(const std::vector<V>& _values);
    template <class V> static int GetMinValue(const std::vector<V>& _values);

    // --- small vector and transform utilities
    static float DistanceXZ(glm::vec3 v1, glm::vec3 v2);
    static bool InOffsetRange(float x1, float x2, float _offset);
    // An empty _path throws std::out_of_range.
    static float GetMoveTime(glm::vec3 _startPoint, float _speed,
                             const std::vector<glm::vec3>& _path);
    static float GetMoveTime(glm::vec3 _startPoint, glm::vec3 _endPoint, float _speed);
    // Appends _list2 converted to T1. From std::any, an item that holds no T1 throws
    // std::bad_any_cast.
    template <class T1, class T2>
    static void ChangeListType(std::vector<T1>& _list1, const std::vector<T2>& _list2);

    static void SetLocalScaleX(engine::GameObject& _transform, float _x);
    static void SetLocalScaleY(engine::GameObject& _transform, float _y);
    static void SetLocalScaleZ(engine::GameObject& _transform, float _z);
    static void SetLocalPositionX(engine::GameObject& _transform, float _x);
    static void SetLocalPositionY(engine::GameObject& _transform, float _y);
    static void SetLocalPositionZ(engine::GameObject& _transform, float _z);
    static void SetPositionX(engine::GameObject& _transform, float _x);
    static void SetPositionY(engine::GameObject& _transform, float _y);
    static void SetPositionZ(engine::GameObject& _transform, float _z);

private:
    template <class V, class Better>
    static int ExtremeIndex(const std::vector<V>& _values, Better better);
    static std::vector<std::string_view> Split(std::string_view _str, char c);
    template <class N> static N ParseNumber(std::string_view piece);
};

template <class T>
void ToolManager::AddChildrenToArray(std::vector<T*>& _array, const engine::GameObject& _parent) {
    std::vector<T*> fresh(static_cast<std::size_t>(_parent.ChildCount()), nullptr);
    for (int i = 0; i < _parent.ChildCount(); ++i)
        fresh[static_cast<std::size_t>(i)] = _parent.GetChild(i)->GetComponent<T>();
    _array = std::move(fresh);
}

template <class T>
void ToolManager::AddChildrenToList(std::vector<T*>& _list, const engine::GameObject& _parent) {
    for (int i = 0; i < _parent.ChildCount(); ++i)
        _list.push_back(_parent.GetChild(i)->GetComponent<T>());
}

template <class T>
void ToolManager::AddChildrenToStack(std::stack<T*>& _stack, const engine::GameObject& _parent) {
    for (int i = 0; i < _parent.ChildCount(); ++i)
        _stack.push(_parent.GetChild(i)->GetComponent<T>());
}

template <class T>
void ToolManager::AddChildrenToQueue(std::queue<T*>& _queue, const engine::GameObject& _parent) {
    for (int i = 0; i < _parent.ChildCount(); ++i)
        _queue.push(_parent.GetChild(i)->GetComponent<T>());
}

template <class T>
void ToolManager::AddChildrenToDictionary(std::map<int, T*>& _dictionary,
                                          const engine::GameObject& _parent) {
    for (int i = 0; i < _parent.ChildCount(); ++i)
        if (!_dictionary.emplace(i + 1, _parent.GetChild(i)->GetComponent<T>()).second)
            throw std::invalid_argument("AddChildrenToDictionary: key " + std::to_string(i + 1) +
                                        " is already present");
}

template <class V, class Better>
int ToolManager::ExtremeIndex(const std::vector<V>& _values, Better better) {
    if (_values.size() < 2)
        return -1;
    std::size_t extreme = 0;
    bool allEqual = true;
    for (std::size_t i = 1; i < _values.size(); ++i) {
        allEqual = allEqual && _values[i] == _values[i - 1];
        if (better(_values[i], _values[extreme]))
            extreme = i;
    }
    return allEqual ? -1 : static_cast<int>(extreme);
}

template <class V> int ToolManager::GetMaxValue(const std::vector<V>& _values) {
    return ExtremeIndex(_values, [](const V& a, const V& b) { return b < a; });
}

template <class V> int ToolManager::GetMinValue(const std::vector<V>& _values) {
    return ExtremeIndex(_values, [](const V& a, const V& b) { return a < b; });
}

template <class T1, class T2>
void ToolManager::ChangeListType(std::vector<T1>& _list1, const std::vector<T2>& _list2) {
    for (const T2& item : _list2) {
        if constexpr (std::is_same_v<T2, std::any>)
            _list1.push_back(std::any_cast<T1>(item));
        else
            _list1.push_back(static_cast<T1>(item));
    }
}
