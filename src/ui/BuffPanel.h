#pragma once

#include <string>
#include <vector>

#include "board/BuffType.h"
#include "platform/content/FieldListFwd.h"
#include "platform/interface/ButtonWidget.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "ui/BasePanel.h"

// Describes a landmark when it is unlocked: its name, its picture, and a sentence saying which
// bonus it gives the buildings around it. Closed by its back button.
class BuffPanel : public BasePanel {
public:
    engine::Ref<engine::TextWidget> Name;   // "Name"
    engine::Ref<engine::TextWidget> Info;   // "Info", with colour tags
    engine::Ref<engine::ButtonWidget> Back; // "Back"
    // One picture per landmark, in this order: 0 Empire State Building, 1 Statue of Liberty,
    // 2 Burj Al Arab Hotel, 3 Burj Khalifa Tower.
    engine::Ref<engine::GameObject> Icons;

    static void Describe(engine::FieldList<BuffPanel>& fields);

    using BasePanel::Init;
    // Fills the panel; value is the bonus as a fraction (0.2 for 20 %). Each call adds a back
    // handler: a second landmark while the panel is open leaves two, and one press closes it.
    void Init(const std::string& name, BuffType buffType, float value);
    void BackCB();

    // The sentence of a landmark's bonus, tags included.
    static std::string InfoText(BuffType buffType, float value);
    // The picture of a landmark name (exact, case and spaces counting); 0 for any other.
    static int IconIndex(const std::string& name);

protected:
    void Awake() override;

private:
    std::vector<engine::ButtonWidget::HandlerId> backHandlers_;
};
