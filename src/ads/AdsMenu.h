#pragma once

#include <string>

#include "platform/content/FieldListFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

// A development aid, there only while the scene's developer switch is on: holding a finger on
// the money icon of the main panel for HoldSeconds opens a small menu with the four ad
// operations; a press on one runs it and closes the menu, a press beside the card closes it.
class AdsMenu : public engine::Component {
public:
    float HoldSeconds = 0.6f;
    // The main panel's child the long press starts on.
    std::string HoldPath = "Top/Image";

    static void Describe(engine::FieldList<AdsMenu>& fields);

    void Open();
    void Close();
    bool IsOpen() const;

protected:
    void Awake() override;
    void Update(float deltaTime) override;

private:
    void Bind(const char* path, void (*run)());
    bool PointerOnHoldTarget() const;

    engine::Ref<engine::GameObject> backdrop_;
    engine::Ref<engine::GameObject> card_;
    bool holding_ = false;
    float held_ = 0.0f;
};
