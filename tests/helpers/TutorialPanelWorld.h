#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/interface/ButtonWidget.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"
#include "tutorial/TutorialPanel.h"

// The real tutorial panel, opened through the interface root over a small heads-up panel of two
// buttons, with a main camera looking down at the ground. The screen is the portrait reference,
// and the interface stands in front of its own camera, as in the game.
class TutorialPanelWorld {
public:
    TutorialPanelWorld();
    ~TutorialPanelWorld();

    engine::World world;
    engine::Scene& scene = world.GetScene();
    TutorialPanel* panel = nullptr;
    engine::GameObject* camera = nullptr;
    // "Buy" has a child "Label" that reaches beyond it on the right; "Other" is beside it.
    engine::GameObject* buy = nullptr;
    engine::GameObject* other = nullptr;
    int buyPresses = 0;
    int otherPresses = 0;

    void Step(float dt = 1.0f / 60.0f, int frames = 1);
    void Tap(glm::vec2 screen);
    // The screen point at the centre of an interface element.
    glm::vec2 Centre(const engine::GameObject& element) const;
    // Where a point of the interface shows on the screen.
    glm::vec2 ScreenOf(glm::vec3 onInterface) const;
    // Whether the interface took a press at the point (rather than leaving it to the world).
    bool PressCaught(glm::vec2 screen);

private:
    engine::GameObject& AddButton(engine::GameObject& parent, const char* name, glm::vec2 position,
                                  int& presses);
};
