#include "input/CameraControl.h"

CameraControl* CameraControl::Inst = nullptr;

void CameraControl::Awake() {
    Inst = this;
    Cam = Object().GetComponent<engine::Camera>();
    mobileTouch = Object().GetComponent<engine::TouchCamera>();
    Trash = Object().Find("Trash");
    HasBuff = false;
}

void CameraControl::OnDestroy() {
    if (Inst == this)
        Inst = nullptr;
}

void CameraControl::ChangeTrashState(bool state) {
    if (!Trash)
        return;
    if (engine::GameObject* yes = Trash->Find("Trash_Yes"))
        yes->SetActive(state);
    if (engine::GameObject* no = Trash->Find("Trash_No"))
        no->SetActive(!state);
}
