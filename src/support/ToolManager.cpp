#include "support/ToolManager.h"

#include <algorithm>

#include "platform/graphics/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "ui/UIRoot.h"

void ToolManager::DoAction(float _time, engine::Action _action) {
    GetScene().GetRoutines().Start(*this, IDoAction(_time, std::move(_action)));
}

void ToolManager::DoAction(engine::Action _action) {
    GetScene().GetRoutines().Start(*this, IDoAction(std::move(_action)));
}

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
    engine::Ref<engine::GameObject> target = &_obj;
    DoAction(_time, [target] {
        if (target && target->GetScene())
            target->GetScene()->Destroy(*target);
    });
}

glm::vec3 ToolManager::GetUIPos(glm::vec3 coinPos) const {
    if (UIRoot::Inst)
        return UIRoot::Inst->GetUIPos(coinPos);
    const engine::Camera* world = engine::Camera::FindMain(GetScene());
    return world ? world->WorldToScreenPoint(coinPos) : coinPos;
}

void ToolManager::SetAllChildActiveState(engine::GameObject& _parent, bool _isActive,
                                         const std::vector<int>& _values) {
    for (int i = 0; i < _parent.ChildCount(); ++i) {
        const bool listed = std::find(_values.begin(), _values.end(), i) != _values.end();
        _parent.GetChild(i)->SetActive(listed ? !_isActive : _isActive);
    }
}
