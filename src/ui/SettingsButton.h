#pragma once

#include "platform/content/FieldListFwd.h"
#include "platform/scene/Component.h"

// The gear on the heads-up line: a press on its button opens the settings panel, unless it is
// open already.
class SettingsButton : public engine::Component {
public:
    static void Describe(engine::FieldList<SettingsButton>& fields);
    void Open();

protected:
    void Awake() override;
};
