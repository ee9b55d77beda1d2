#include <cstdio>

#include "platform/Scene.h"

int main() {
    engine::Scene scene;
    for (int i = 0; i < 60; ++i)
        scene.Step(1.0f / 60.0f);
    std::printf("tidetown: ran %lld frames\n", scene.Clock().FrameCount());
    return 0;
}
