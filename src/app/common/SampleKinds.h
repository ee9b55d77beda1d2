#pragma once

#include <memory>
#include <string>

#include "platform/content/FieldListFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Ad;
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

// Shows the local ads on keys, so they can be seen (and tested) before the game places its own:
// B puts a banner at the top and takes it away again, I shows an interstitial and R a rewarded
// video, each as soon as it has loaded.
class SampleAds : public engine::Component {
public:
    static void Describe(engine::FieldList<SampleAds>& fields);

protected:
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    void ToggleBanner();
    void ShowWhenLoaded(std::shared_ptr<engine::Ad> ad);

    std::shared_ptr<engine::Ad> banner_;
    std::shared_ptr<engine::Ad> fullScreen_;
};

// Registers the sample behaviours so content can name them.
void RegisterSampleKinds();
