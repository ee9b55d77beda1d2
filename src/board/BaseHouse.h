#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/content/FieldListFwd.h"
#include "platform/content/TemplateRef.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/TweenHandle.h"

class BaseBlock;

// The piece the player buys, drags and merges. It sits on a spawn slot, is carried by the
// finger, or stands on a block.
class BaseHouse : public engine::Component {
public:
    // Show states of the drop check.
    static constexpr int NoTarget = 0;
    static constexpr int OnTarget = 2;

    // The template of the placement preview; the house shows its own copy of it.
    engine::TemplateRef ShowTra;
    int LV = 1;
    float Radius = 0.5f;
    engine::Action LockCB;
    engine::Action ReleaseCB;
    engine::Ref<BaseBlock> CurrentBlock;
    glm::vec3 OldPos{0.0f};
    glm::vec3 TargetPos{0.0f};
    // Declared for content that marks places; no operation reads it.
    std::vector<engine::Ref<engine::BoxCollider>> ChackPlaces;
    // The model's renderers that were active at Init, and the material (a renderer's colour)
    // each had then, index by index.
    std::vector<engine::Ref<engine::MeshRenderer>> MeshRenderers;
    std::vector<glm::vec4> InitMaterials;
    engine::Ref<engine::BoxCollider> m_Trigger;
    engine::Ref<engine::GameObject> m_Model;

    static void Describe(engine::FieldList<BaseHouse>& fields);

    // Right after the game creates the house: collects MeshRenderers and InitMaterials.
    void Init();
    // Picked up by the finger.
    void Lock();
    // Follows the finger and moves the preview.
    void Move(glm::vec3 pos);
    // Let go: flies onto the accepting block under the finger, or home to the slot it was lifted
    // from, which holds it from that moment and carries it along if the view moves meanwhile.
    void Release();
    // The drop check: NoTarget or OnTarget; with isSetPos it also commits the target.
    int ChackShowState(bool isSetPos);
    void SetShowState(int state, glm::vec3 pos);
    // With true every collected renderer gets back its material from Init; false changes
    // nothing (a carried house keeps its look).
    void SetMat(bool isInit);

    bool IsActive() const { return isActive; }
    // Stores the flag and calls SetMat with it.
    void SetIsActive(bool active);

    // The preview copy (empty before creation or once it has gone).
    engine::GameObject* Preview() const { return preview_.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    BaseBlock* BlockUnderPointer() const;
    void Land();
    void ReturnStep();
    bool SeatOnNearestFreeSlot();

    bool isActive = true;
    engine::Ref<engine::GameObject> preview_;
    // The flight after a release; a pick-up stops it, so it never ends under the finger.
    engine::TweenHandle flight_;
};
