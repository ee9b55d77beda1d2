#pragma once

#include "platform/scene/Component.h"

class BaseHouse;

// The canvas placed in the world: the area-unlock sign and the destroy cross. For now only
// the calls the board and the game controller make.
class WorldCanvas : public engine::Component {
public:
    static WorldCanvas* Inst;

    void Init();
    // Brings the area-unlock sign in line with the progress.
    void RefeshUnlockUI(bool isInit);
    // The destroy cross above a house standing on a block.
    void ShowCross(BaseHouse& house);
    void HideCross();

protected:
    void Awake() override;
    void OnDestroy() override;
};
