#include "ui/WorldCanvas.h"

WorldCanvas* WorldCanvas::Inst = nullptr;

void WorldCanvas::Awake() {
    Inst = this;
}

void WorldCanvas::OnDestroy() {
    if (Inst == this)
        Inst = nullptr;
}

void WorldCanvas::Init() {}

void WorldCanvas::RefeshUnlockUI(bool /*isInit*/) {}

void WorldCanvas::ShowCross(BaseHouse& /*house*/) {}
void WorldCanvas::HideCross() {}
