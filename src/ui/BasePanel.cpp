#include "ui/BasePanel.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

void BasePanel::Destroy() {
    Close();
    GetScene().Destroy(Object());
}

void BasePanel::Hide() {
    Object().SetActive(false);
}

void BasePanel::Show() {
    Object().SetActive(true);
}
