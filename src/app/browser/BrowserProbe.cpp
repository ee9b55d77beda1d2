/*
 * Builds JSON snapshots of a running game by reading the host, its scene and the game's global
 * instances, changing none of them. State gathers input, screen, camera and root names, and adds
 * banner and game entries only when the objects behind them exist. Find walks the roots for an
 * object whose path ends as asked. Both rely on ScreenPoint to turn an object into pixels, so
 * interface and world objects are reported in the same form.
 */
#include "app/browser/BrowserProbe.h"

#include "app/browser/BrowserHost.h"
#include "ads/AdPlacements.h"
#include "platform/ads/AdsService.h"
#include "board/BaseBlock.h"
#include "board/BaseHouse.h"
#include "board/BirthPlace.h"
#include "board/BlockArea.h"
#include "core/DataContral.h"
#include "core/GameContral.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/interface/InterfaceCanvas.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "tutorial/TutorialManager.h"

namespace {

// Gives a two-number array [x, y], or JSON null when the object has no interface rectangle and the
// scene has no main camera. A caller must be ready for either.
nlohmann::json ScreenPoint(const engine::Scene& scene, const engine::GameObject& object) {
    if (const auto* rect = object.GetComponent<engine::InterfaceRect>()) {
        // The frame step ends by laying out every canvas, so the last layout is current.
        const auto* canvas = object.GetComponentInParent<engine::InterfaceCanvas>();
        // Corners 0 and 2 are taken as opposite ones, so their mean is the centre: (0, 0) and
        // (100, 40) give (50, 20).
        const auto corners = rect->WorldCorners();
        const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        // A canvas seen through a camera is in the world; one without is laid out in pixels.
        const engine::Camera* eye = canvas ? canvas->CastCamera() : nullptr;
        const glm::vec3 screen = eye ? eye->WorldToScreenPoint(centre) : centre;
        return {screen.x, screen.y};
    }
    const engine::Camera* camera = engine::Camera::FindMain(scene);
    if (!camera)
        return nullptr;
    const glm::vec3 screen = camera->WorldToScreenPoint(object.Position());
    return {screen.x, screen.y};
}

// Whether the object's path ends with the given one ("Tray/Num" matches ".../Buttom/Tray/Num").
bool PathEndsWith(const engine::GameObject& object, std::string_view path) {
    // Walks up the parents while cutting names off the end of the path. For "Tray/Num" the object
    // itself must be named "Num"; the path then becomes "Tray" and is compared with the parent.
    // Names are compared whole, so "ray/Num" does not match an object under "Tray".
    const engine::GameObject* at = &object;
    while (at) {
        const std::size_t slash = path.rfind('/');
        const std::string_view last =
            slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (at->Name() != last)
            return false;
        if (slash == std::string_view::npos)
            return true;
        path = path.substr(0, slash);
        at = at->Parent();
    }
    // The parents ran out while names were still left in the path.
    return false;
}

// A parent is tested before its children and children in index order, so when several objects
// match, the earliest in that order is returned.
const engine::GameObject* FindNamed(const engine::GameObject& object, std::string_view path) {
    if (object.ActiveInHierarchy() && PathEndsWith(object, path))
        return &object;
    for (int i = 0; i < object.ChildCount(); ++i)
        if (const engine::GameObject* found = FindNamed(*object.GetChild(i), path))
            return found;
    return nullptr;
}

// Recurses to the root first, so the names come out from the root down, joined by slashes.
std::string PathOf(const engine::GameObject& object) {
    return object.Parent() ? PathOf(*object.Parent()) + "/" + object.Name() : object.Name();
}

// An empty slot or block reads as level 0, so the entry keeps the same shape with or without a
// house.
int LevelOf(const BaseHouse* house) {
    return house ? house->LV : 0;
}

// Dereferences GameContral::Inst without a test, so the caller must have checked it, as State
// does.
nlohmann::json Game(const engine::Scene& scene) {
    nlohmann::json game = {{"money", DataContral::Money.ToDouble()},
                           {"tutorial", TutorialManager::IsShowTutorial()},
                           {"slots", nlohmann::json::array()},
                           {"blocks", nlohmann::json::array()}};
    // Null slots are left out, so a position in the JSON array can be lower than the slot's index
    // in birthPlaces. The blocks below are gathered the same way.
    for (const engine::Ref<BirthPlace>& slot : GameContral::Inst->birthPlaces)
        if (slot)
            game["slots"].push_back({{"house", LevelOf(slot->CurrentGear())},
                                     {"screen", ScreenPoint(scene, slot->Object())}});
    if (!GameContral::Inst->blockAreas.empty() && GameContral::Inst->blockAreas.front())
        for (const engine::Ref<BaseBlock>& block :
             GameContral::Inst->blockAreas.front()->BaseBlocks)
            if (block)
                game["blocks"].push_back({{"house", LevelOf(block->currentHouse.Get())},
                                          {"state", static_cast<int>(block->State)},
                                          {"screen", ScreenPoint(scene, block->Object())}});
    return game;
}

} // namespace

nlohmann::json BrowserProbe::State(const BrowserHost& host) {
    const engine::Scene& scene = host.GetScene();
    const engine::Input& input = host.GetScene().GetInput();
    nlohmann::json state = {
        {"frames", host.FramesRun()},
        {"presses", host.PressesSeen()},
        {"mostTouches", host.MostTouchesSeen()},
        {"pinchSpread", host.LastPinchSpread()},
        {"pointer", {input.PointerPosition().x, input.PointerPosition().y}},
        {"held", input.PointerHeld()},
        {"screen", {scene.GetScreen().Width, scene.GetScreen().Height}},
        {"roots", nlohmann::json::array()},
    };
    const engine::ScreenInsets& safe = scene.GetScreen().SafeInsets;
    state["safeInsets"] = {safe.Top, safe.Right, safe.Bottom, safe.Left};
    // The banner key is absent, not null, when there is no banner view to measure.
    if (AdPlacements::Instance && AdPlacements::Instance->bannerView) {
        const engine::ScreenRect banner =
            scene.GetAds().BannerArea(*AdPlacements::Instance->bannerView);
        state["banner"] = {banner.X, banner.Y, banner.Width, banner.Height};
    }
    for (int i = 0; i < scene.RootCount(); ++i)
        state["roots"].push_back(scene.GetRoot(i)->Name());
    if (const engine::Camera* camera = engine::Camera::FindMain(scene)) {
        const glm::vec3 position = camera->Object().Position();
        state["camera"] = {{"position", {position.x, position.y, position.z}},
                           {"fieldOfView", camera->FieldOfView},
                           {"orthographicSize", camera->OrthographicSize}};
    }
    if (GameContral::Inst)
        state["game"] = Game(scene);
    return state;
}

nlohmann::json BrowserProbe::Find(const BrowserHost& host, std::string_view path) {
    const engine::Scene& scene = host.GetScene();
    // Roots are searched in order and the first one holding a match ends the search, even if a
    // later root has one too.
    for (int i = 0; i < scene.RootCount(); ++i) {
        const engine::GameObject* found = FindNamed(*scene.GetRoot(i), path);
        if (!found)
            continue;
        // The screen value can itself be null for an object that was found, so only a null result
        // as a whole means no match.
        nlohmann::json result = {{"path", PathOf(*found)}, {"screen", ScreenPoint(scene, *found)}};
        if (const auto* text = found->GetComponent<engine::TextWidget>())
            result["text"] = text->Text;
        return result;
    }
    return nullptr;
}
