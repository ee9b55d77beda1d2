#pragma once

#include "ui/BasePanel.h"

// The loading screen shown over the first second of the game.
class LoadPanel : public BasePanel {
public:
    using BasePanel::Show;
    // Shows the panel and closes it through the panel registry time seconds later.
    void Show(float time);
};
