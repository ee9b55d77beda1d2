#pragma once

#include "platform/graphics/Camera.h"
#include "platform/input/TouchCamera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

// Turns touches into picks, drags, block taps and the tap boost. For now it carries what the
// board and the game controller use: the pointer camera, the touch camera, the trash target and
// the tap-boost flag.
class CameraControl : public engine::Component {
public:
    static CameraControl* Inst;

    engine::Ref<engine::Camera> Cam;
    engine::Ref<engine::TouchCamera> mobileTouch;
    engine::Ref<engine::GameObject> Trash;
    // While set, every block's income timer runs eight times faster.
    bool HasBuff = false;

    // "Trash_Yes" shows exactly when state is true, "Trash_No" otherwise.
    void ChangeTrashState(bool state);

protected:
    void Awake() override;
    void OnDestroy() override;
};
