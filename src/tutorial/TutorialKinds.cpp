/*
 * Registers the tutorial's panel, tap overlay and pick handler with engine::ComponentKinds, each
 * under a string spelled like its class.
 */
#include "tutorial/TutorialKinds.h"

#include "platform/content/ComponentKinds.h"
#include "tutorial/EventPermeate.h"
#include "tutorial/OnClickGameObject.h"
#include "tutorial/TutorialPanel.h"

void RegisterTutorialKinds() {
    engine::ComponentKinds::Register<TutorialPanel>("TutorialPanel");
    engine::ComponentKinds::Register<EventPermeate>("EventPermeate");
    engine::ComponentKinds::Register<OnClickGameObject>("OnClickGameObject");
}
