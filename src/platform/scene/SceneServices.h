#pragma once

namespace engine {

class AdsService;
class AudioService;
class GameClock;
class GestureService;
class HapticsService;
class Input;
class InterfaceEvents;
class Physics;
class RenderWorld;
class Routines;
class SceneGraphics;
class TemplateLibrary;
class Tweens;
class WallClock;

// The services a scene hands its components, owned by the world that holds the scene. Every
// pointer is set before the scene is made and stays valid for the scene's life; a host that
// replaces a service (through its world) replaces the pointer here too, before the first frame.
struct SceneServices {
    GameClock* Clock = nullptr;
    Input* InputState = nullptr;
    InterfaceEvents* Interface = nullptr;
    TemplateLibrary* Templates = nullptr;
    Routines* RoutineList = nullptr;
    Tweens* TweenList = nullptr;
    Physics* PhysicsWorld = nullptr;
    GestureService* Gestures = nullptr;
    SceneGraphics* Graphics = nullptr;
    RenderWorld* Render = nullptr;
    HapticsService* Haptics = nullptr;
    AdsService* Ads = nullptr;
    AudioService* Audio = nullptr;
    WallClock* Calendar = nullptr;
    // Whether a renderer will ever read the scene: what only shows may be left out when not.
    bool Drawn = true;
};

} // namespace engine
