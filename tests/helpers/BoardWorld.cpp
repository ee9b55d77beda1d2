/*
 * Assembles a small playable world for the tests. The constructor and Restart both go through
 * Build, which makes a whole new engine world, so only the map, the options, the clock's time and
 * the save store carry over. Build makes the templates before the objects that look them up, and
 * adds the game's roots to the scene last. The access helpers reach areas and slots through the
 * running controller, so references taken before a Restart must be fetched again. TempStore gives
 * the world a store file of its own.
 */
#include "helpers/BoardWorld.h"

#include <atomic>
#include <stdexcept>
#include <unistd.h>

#include "app/common/GameKinds.h"
#include "core/Const.h"
#include "core/SaveKeys.h"
#include "helpers/UiProbe.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ObjectCopier.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/input/Input.h"
#include "platform/input/TouchCamera.h"
#include "platform/input/TouchCameraFocus.h"
#include "platform/interface/InterfaceCanvas.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/interface/TextWidget.h"
#include "platform/physics/BoxCollider.h"
#include "platform/save/SaveStore.h"
#include "tutorial/TutorialManager.h"

using engine::GameObject;

namespace {

// Turns a layer mask into its index by trying one bit after another: for 8 it passes 1, 2 and 4
// and returns 3. The mask must have exactly one bit set, since nothing else ends the loop.
int LayerOf(int mask) {
    int layer = 0;
    while ((1 << layer) != mask)
        ++layer;
    return layer;
}

GameObject& AddBox(GameObject& object, int mask, glm::vec3 size) {
    object.SetLayer(LayerOf(mask));
    object.AddComponent<engine::BoxCollider>().SetSize(size);
    return object;
}

} // namespace

BoardWorld::BoardWorld(std::vector<AreaMap> areas, int slots, bool withInterface, bool withContent)
    : areas_(std::move(areas)), slots_(slots), withInterface_(withInterface),
      withContent_(withContent) {
    RegisterGameKinds();
    Build();
}

BoardWorld::~BoardWorld() {
    // scene_ points into world_, so it is cleared before the world goes.
    scene_ = nullptr;
    world_.reset();
}

void BoardWorld::Restart() {
    // Read before the reset, because the old world owns the clock. The new clock starts from this
    // time, so an hour added by a test is still there after the restart.
    clockNow_ = clock_->NowSeconds();
    scene_ = nullptr;
    // The old world is gone before the new one is built, so two controllers never stand behind the
    // static GameContral::Inst at once.
    world_.reset();
    Build();
}

void BoardWorld::Build() {
    // A world starts as in a new process: a tutorial an earlier world left open is not shown.
    TutorialManager::hasShow = false;
    world_ = std::make_unique<engine::World>();
    scene_ = &world_->GetScene();
    auto clock = std::make_unique<engine::FakeWallClock>(clockNow_);
    // The plain pointer is taken before the move, which leaves the unique_ptr empty; from then on
    // the world owns the clock.
    clock_ = clock.get();
    world_->SetWallClock(std::move(clock));
    if (withContent_)
        LoadContentTemplates();
    MakeTemplates();
    if (withInterface_)
        MakeInterface();

    auto camera = GameObject::CreateDetached("Camera");
    camera->SetPosition({3.0f, 20.0f, -3.0f});
    camera->SetEulerAngles({-90.0f, 0.0f, 0.0f});
    auto& cam = camera->AddComponent<engine::Camera>();
    cam.Orthographic = true;
    cam.OrthographicSize = 10.0f;
    cam.IsMain = true;
    camera->AddComponent<engine::TouchCamera>();
    camera->AddComponent<engine::TouchCameraFocus>();
    camera->AddComponent<CameraControl>();
    scene_->AddRoot(std::move(camera));

    auto game = GameObject::CreateDetached("Game");
    auto& contral = game->AddComponent<GameContral>();
    // Levels count from 1 and the list from 0, so the house of level 3 sits at index 2. The order
    // of this loop is what keeps them matched.
    for (int lv = 1; lv <= Const::MaxLV; ++lv) {
        const std::string path = "Houses/House" + std::to_string(lv);
        contral.GearModels.emplace_back(path, scene_->Templates().Find(path));
    }
    GameObject& areas = game->CreateChild("Areas");
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        GameObject& area = areas.AddChild(MakeArea(areas_[i]));
        // Rows run towards -z one unit apart, so ten rows fit before the next area starts. Area 1
        // with an offset of -4 on z stands at -14.
        area.SetPosition(areas_[i].Offset + glm::vec3(0.0f, 0.0f, -10.0f * static_cast<float>(i)));
    }
    GameObject& slotRow = game->CreateChild("BirthPlaces");
    for (int j = 0; j < slots_; ++j) {
        GameObject& slot = slotRow.CreateChild("Slot" + std::to_string(j));
        slot.SetPosition({2.0f * static_cast<float>(j), 0.0f, 5.0f});
        AddBox(slot, Const::BirthPlace, glm::vec3(1.0f, 0.2f, 1.0f));
        slot.AddComponent<BirthPlace>();
    }
    contral.BirthPlaces = slotRow;
    game->CreateChild("SpawnBlue").AddComponent<engine::ParticleEffect>();
    game->CreateChild("TutorialArrow");
    std::vector<std::unique_ptr<GameObject>> roots;
    roots.push_back(std::move(game));
    if (withContent_)
        for (const char* path : {"Canvas/WorldCanvas", "Effects/VFX", "Effects/PrefabContral"})
            roots.push_back(engine::ObjectCopier::Copy(*scene_->Templates().Find(path)));
    // The roots are built detached and enter the scene in one call, when the controller already
    // has its models, areas and slots.
    scene_->AddRoots(std::move(roots));
}

std::unique_ptr<GameObject> BoardWorld::MakeArea(const AreaMap& map) const {
    auto area = GameObject::CreateDetached(map.Name);
    auto& component = area->AddComponent<BlockArea>();
    component.Name = map.Name;
    component.UnlockIndex = map.UnlockIndex;
    area->CreateChild("Lock");
    GameObject& blocks = area->CreateChild("BaseBlocks");
    for (std::size_t r = 0; r < map.Rows.size(); ++r)
        for (std::size_t c = 0; c < map.Rows[r].size(); ++c) {
            const char kind = map.Rows[r][c];
            if (kind == ' ')
                continue;
            const std::string name = "B" + std::to_string(r) + "_" + std::to_string(c);
            const glm::vec3 at{static_cast<float>(c), 0.0f, -static_cast<float>(r)};
            // Found whenever the templates of content/ are loaded, which the interface alone also
            // brings about. Otherwise a 'B' falls through to the code-built block below, with its
            // type set to Buff.
            const GameObject* landmark =
                kind == 'B' ? scene_->Templates().Find("Board/BuffBlock") : nullptr;
            if (landmark) {
                GameObject& block = blocks.AddChild(engine::ObjectCopier::Copy(*landmark));
                block.SetName(name);
                block.SetLocalPosition(at);
                continue;
            }
            GameObject& block = blocks.CreateChild(name);
            block.SetLocalPosition(at);
            AddBox(block, Const::Block, glm::vec3(1.0f, 0.2f, 1.0f));
            auto& base = block.AddComponent<BaseBlock>();
            base.IsShowOnStart = kind == 'S';
            base.m_Type = kind == 'B' ? BlockType::Buff : BlockType::Nomal;
            GameObject& lock = block.CreateChild("Lock");
            lock.CreateChild("Num").AddComponent<engine::TextWidget>();
            block.CreateChild("Unlock").CreateChild("Model");
        }
    return area;
}

void BoardWorld::MakeTemplates() {
    auto preview = GameObject::CreateDetached("Preview");
    // Added before the houses because each of them refers to the stored template; all levels share
    // this one preview.
    GameObject& previewTemplate = scene_->Templates().Add("Houses/Preview", std::move(preview));
    for (int lv = 1; lv <= Const::MaxLV; ++lv) {
        auto house = GameObject::CreateDetached("House" + std::to_string(lv));
        house->SetLayer(LayerOf(Const::House));
        auto& component = house->AddComponent<BaseHouse>();
        component.LV = lv;
        component.Radius = 0.5f;
        component.ShowTra = engine::TemplateRef("Houses/Preview", &previewTemplate);
        house->CreateChild("Model");
        AddBox(house->CreateChild("Trigger"), Const::House, glm::vec3(0.8f));
        scene_->Templates().Add("Houses/House" + std::to_string(lv), std::move(house));
    }
}

void BoardWorld::LoadContentTemplates() {
    engine::ContentLoader(std::filesystem::path(TIDETOWN_SOURCE_DIR) / "content")
        .LoadTemplates(*scene_);
}

void BoardWorld::MakeInterface() {
    // The real panels, so a renamed child fails the tests that open them.
    if (!withContent_)
        LoadContentTemplates();

    // A screen canvas without a camera: the interface's world space is the screen in pixels.
    auto root = GameObject::CreateDetached("UIRoot");
    UiProbe::AddRoot(*root);
    GameObject& panels = root->CreateChild("Root");
    panels.AddComponent<engine::InterfaceRect>();
    panels.AddComponent<engine::InterfaceCanvas>();
    root->CreateChild("UICamera").AddComponent<engine::Camera>().Orthographic = true;
    scene_->AddRoot(std::move(root));
}

// Each frame gets the full dt, so Step(0.25f, 5) moves the world on by 1.25 seconds.
void BoardWorld::Step(float dt, int frames) {
    for (int i = 0; i < frames; ++i)
        scene_->Step(dt);
}

// An index out of range throws instead of reading past the list; a negative one turns into a huge
// number in the cast and throws as well.
BlockArea& BoardWorld::Area(int index) {
    return *Game().blockAreas.at(static_cast<std::size_t>(index));
}

// Looks the block up by name and not by position in the list, because a space in the map makes no
// block: in "S S" the second block is B0_2. Throws when there is no such block.
BaseBlock& BoardWorld::Block(int area, int row, int column) {
    const std::string name = "B" + std::to_string(row) + "_" + std::to_string(column);
    for (const engine::Ref<BaseBlock>& block : Area(area).BaseBlocks)
        if (block && block->Object().Name() == name)
            return *block;
    throw std::out_of_range("no block " + name);
}

BirthPlace& BoardWorld::Slot(int index) {
    return *Game().birthPlaces.at(static_cast<std::size_t>(index));
}

BaseHouse& BoardWorld::Put(BaseBlock& block, int lv) {
    GameObject* created = Game().CreatGrea(lv, block.Object().Position());
    BaseHouse& house = *created->GetComponent<BaseHouse>();
    block.Add(house);
    return house;
}

// Goes through the slot's own PutDown, where Put uses the block's Add.
BaseHouse& BoardWorld::PutOnSlot(int slot, int lv) {
    BirthPlace& place = Slot(slot);
    GameObject* created = Game().CreatGrea(lv, place.Object().Position());
    BaseHouse& house = *created->GetComponent<BaseHouse>();
    place.PutDown(house);
    return house;
}

// Only moves the pointer. For a tap the caller still has to press and release, with a frame after
// each as WorldCanvasTest does.
void BoardWorld::PointAt(glm::vec3 world) {
    const engine::Camera* camera = engine::Camera::FindMain(*scene_);
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    scene_->GetInput().PointerMove({screen.x, screen.y});
}

int BoardWorld::HouseCount() const {
    return static_cast<int>(scene_->FindAll<BaseHouse>().size());
}

TempStore::TempStore() {
    // The process id keeps test programs running side by side apart, and the counter keeps the
    // stores of one program apart: process 412 uses 412-0, then 412-1.
    static std::atomic<int> counter{0};
    path_ =
        std::filesystem::temp_directory_path() /
        ("tidetown-board-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".db");
    // Process ids come round again, and a file left by an earlier run would bring its progress
    // into this test.
    std::filesystem::remove(path_);
    engine::SaveStore::Open(path_);
}

TempStore::~TempStore() {
    engine::SaveStore::Close();
    // SQLite can keep a write-ahead log and a shared-memory file beside the database. They go too,
    // after the store is closed; removing a file that does not exist is no error.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path_.string() + suffix);
}

void TempStore::Clear() {
    engine::SaveStore::Close();
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path_.string() + suffix);
    engine::SaveStore::Open(path_);
}

// Keeps the file, unlike Clear, so what was saved is read back from disk.
void TempStore::Reopen() {
    engine::SaveStore::Close();
    engine::SaveStore::Open(path_);
}

TutorialSeen::TutorialSeen() {
    engine::SaveStore::SaveBool(SaveKeys::ShowTutorial, false);
}
