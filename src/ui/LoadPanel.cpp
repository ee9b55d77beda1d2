#include "ui/LoadPanel.h"

#include "support/ToolManager.h"
#include "ui/UIRoot.h"

void LoadPanel::Show(float time) {
    Show();
    ToolManager::inst(GetScene()).DoAction(time, [] {
        if (UIRoot::Inst)
            UIRoot::Inst->Close<LoadPanel>();
    });
}
