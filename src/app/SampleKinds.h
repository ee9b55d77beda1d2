#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/ComponentKinds.h"
#include "platform/Ref.h"

namespace engine {
class ButtonWidget;
class ParticleEffect;
class TextWidget;
} // namespace engine

// The sample scene's own behaviours, until the game's world replaces it.

// Changes a text each time the button on its object is pressed.
class ButtonLabel : public engine::Component {
public:
    engine::Ref<engine::TextWidget> Target;
    std::string PressedText = "Pressed";

    static void Describe(engine::FieldList<ButtonLabel>& fields);
    int Presses() const { return presses_; }

protected:
    void Start() override;

private:
    int presses_ = 0;
};

// Plays a particle burst where a tap meets the ground plane (y = 0), unless the tap went to the
// interface.
class TapBurst : public engine::Component {
public:
    engine::Ref<engine::ParticleEffect> Effect;

    static void Describe(engine::FieldList<TapBurst>& fields);

protected:
    void Update(float deltaTime) override;
};

// Registers the sample behaviours so content can name them.
void RegisterSampleKinds();
