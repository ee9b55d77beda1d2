/*
 * Ends a panel through its Close hook, and toggles visibility by activating its object.
 */
#include "ui/BasePanel.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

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
