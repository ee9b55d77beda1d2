/*
 * Checks the world models' shapes by arithmetic on their transforms, without drawing anything.
 * MeshBounds reduces a model to one box in world space for the checks of size and footprint, while
 * FlatFaces lists its flat sides and Flickers compares them in pairs. The fixture loads the
 * templates into a new scene for each test, and Create puts a copy of one of them there. The
 * gallery test runs the same flicker check on a whole scene and then compares the scene's file
 * with the loaded template paths, so a model left out of the gallery fails.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "app/common/GameKinds.h"
#include "board/BaseHouse.h"
#include "core/Const.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

namespace fs = std::filesystem;
using engine::GameObject;
using engine::MeshRenderer;
using engine::PrimitiveShape;

namespace {

// Starts inside out, Low at 1e9 and High at -1e9, so the first point merged in sets both. With no
// mesh it stays that way, and Size comes out negative.
struct Bounds {
    glm::vec3 Low{1e9f};
    glm::vec3 High{-1e9f};

    glm::vec3 Size() const { return High - Low; }
    float Volume() const { return Size().x * Size().y * Size().z; }
    // Slack widens this box on every side: with 0.001, a model reaching 0.4005 still fits a box
    // that ends at 0.4.
    bool Contains(const Bounds& other, float slack) const {
        for (int axis = 0; axis < 3; ++axis)
            if (other.Low[axis] < Low[axis] - slack || other.High[axis] > High[axis] + slack)
                return false;
        return true;
    }
};

bool Flat(PrimitiveShape shape) {
    return shape == PrimitiveShape::Plane || shape == PrimitiveShape::Disc;
}

// Around the unit cube of every shape under the object (its middle square for flat ones): every
// shape fills it.
Bounds MeshBounds(const GameObject& root) {
    Bounds bounds;
    for (const MeshRenderer* mesh : root.GetComponentsInChildren<MeshRenderer>(true))
        for (int corner = 0; corner < 8; ++corner) {
            // A flat shape has no thickness, so its corners lie at local y 0 and coincide in
            // pairs, which does not disturb the minimum and maximum.
            const float up = Flat(mesh->Shape) ? 0.0f : 0.5f;
            // The three low bits of corner pick the side on x, y and z: corner 5 is binary 101 and
            // gives (0.5, -up, 0.5).
            const glm::vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? up : -up,
                                  (corner & 4) ? 0.5f : -0.5f);
            // Each corner is transformed by itself so that turned shapes count with their real
            // reach: a unit cube turned 45 degrees about y spans about 1.41 on x.
            const glm::vec3 world = mesh->Object().TransformPoint(local);
            bounds.Low = glm::min(bounds.Low, world);
            bounds.High = glm::max(bounds.High, world);
        }
    return bounds;
}

// A flat face of an axis-aligned shape: it lies at Offset on Axis, faces Side (+1 or -1)
// and covers [Low, High] on the two other axes.
struct Face {
    const MeshRenderer* Mesh;
    int Axis;
    float Side;
    float Offset;
    glm::vec3 Low;
    glm::vec3 High;
};

// True when each local axis runs along a single world axis. Quarter turns and mirrored scales
// pass; a 45 degree turn leaves two entries in a column and fails, and an axis scaled to zero
// leaves none and fails too.
bool AxisAligned(const glm::mat4& m) {
    for (int column = 0; column < 3; ++column) {
        int nonZero = 0;
        for (int row = 0; row < 3; ++row)
            nonZero += std::abs(m[column][row]) > 1e-5f;
        if (nonZero != 1)
            return false;
    }
    return true;
}

// The flat faces of boxes, planes, discs and cylinder caps standing straight; others are
// skipped.
std::vector<Face> FlatFaces(const GameObject& root) {
    std::vector<Face> faces;
    for (const MeshRenderer* mesh : root.GetComponentsInChildren<MeshRenderer>(true)) {
        const glm::mat4& m = mesh->Object().LocalToWorld();
        if (!AxisAligned(m))
            continue;
        // Two opposite corners are enough here because the matrix is axis-aligned. A quarter turn
        // or a negative scale can swap their order, so the minimum and maximum are taken again
        // below.
        const glm::vec3 a = mesh->Object().TransformPoint(glm::vec3(-0.5f));
        const glm::vec3 b = mesh->Object().TransformPoint(glm::vec3(0.5f));
        const glm::vec3 low = glm::min(a, b), high = glm::max(a, b);
        const glm::vec3 centre = mesh->Object().TransformPoint(glm::vec3(0.0f));
        switch (mesh->Shape) {
        case PrimitiveShape::Box:
            for (int axis = 0; axis < 3; ++axis) {
                faces.push_back({mesh, axis, -1.0f, low[axis], low, high});
                faces.push_back({mesh, axis, 1.0f, high[axis], low, high});
            }
            break;
        case PrimitiveShape::Plane:
        case PrimitiveShape::Disc:
            // The height comes from the centre, since low and high were taken at local y -0.5 and
            // 0.5 and do not lie on the sheet itself.
            faces.push_back({mesh, 1, 1.0f, centre.y, low, high});
            break;
        case PrimitiveShape::Cylinder:
            // In an aligned matrix this entry is non-zero only when the cylinder's own y axis runs
            // along the world's. Each cap is recorded with the full square around its circle, so
            // the square's corners count as covered.
            if (std::abs(m[1][1]) > 1e-5f) { // upright
                faces.push_back({mesh, 1, -1.0f, low.y, low, high});
                faces.push_back({mesh, 1, 1.0f, high.y, low, high});
            }
            break;
        default:
            break;
        }
    }
    return faces;
}

// Two faces facing one way, overlapping, in different colours and too close for the depth
// buffer to tell apart at the game camera's distance: they flicker. Faces turned down are never
// seen, since the camera always looks down on the world.
bool Flickers(const Face& a, const Face& b) {
    if (a.Mesh == b.Mesh || a.Axis != b.Axis || a.Side != b.Side ||
        std::abs(a.Offset - b.Offset) > 1e-3f || a.Mesh->Color == b.Mesh->Color ||
        (a.Axis == 1 && a.Side < 0.0f))
        return false;
    // Both other axes must overlap by at least 1e-4. Faces covering [0, 1] and [1, 2] only share
    // an edge: 1 - 1 = 0, so they do not flicker.
    for (int axis = 0; axis < 3; ++axis)
        if (axis != a.Axis &&
            std::min(a.High[axis], b.High[axis]) - std::max(a.Low[axis], b.Low[axis]) < 1e-4f)
            return false;
    return true;
}

// Compares each pair once, which is enough because Flickers gives the same answer in either order.
void ExpectNoFlicker(const std::vector<Face>& faces) {
    for (std::size_t i = 0; i < faces.size(); ++i)
        for (std::size_t j = i + 1; j < faces.size(); ++j)
            EXPECT_FALSE(Flickers(faces[i], faces[j]))
                << faces[i].Mesh->Object().Path() << " and " << faces[j].Mesh->Object().Path();
}

class WorldModels : public testing::Test {
protected:
    void SetUp() override {
        RegisterGameKinds();
        engine::ContentLoader(fs::path(TIDETOWN_SOURCE_DIR) / "content").LoadTemplates(scene);
    }

    // Throws on an unknown path, so a misspelt or removed template fails the test at once instead
    // of handing on a null.
    GameObject& Create(const std::string& path) {
        const GameObject* original = scene.Templates().Find(path);
        if (!original)
            throw std::runtime_error("no template " + path);
        return scene.Instantiate(*original);
    }

    std::vector<std::string> WorldTemplates() const {
        std::vector<std::string> paths;
        for (const std::string& path : scene.Templates().Paths())
            if (path.starts_with("World/"))
                paths.push_back(path);
        return paths;
    }

    static std::string HousePath(int lv) { return "World/Houses/House" + std::to_string(lv); }

    // Declared before scene, which is a reference into it: members are initialised in the order of
    // their declaration.
    engine::World world;
    engine::Scene& scene = world.GetScene();
};

const std::array<const char*, 4> kLandmarks = {
    "World/Landmarks/EmpireStateBuilding", "World/Landmarks/StatueOfLiberty",
    "World/Landmarks/BurjAlArabHotel", "World/Landmarks/BurjKhalifaTower"};

} // namespace

TEST_F(WorldModels, EveryHouseLevelIsAPieceThatAPressAnywhereOnItPicksUp) {
    // Const::House is a mask with the layer's bit set, while objects hold the layer's index: a
    // mask of 8 would give 3.
    const int houseLayer = std::countr_zero(static_cast<unsigned>(Const::House));
    for (int lv = 1; lv <= Const::MaxLV; ++lv) {
        SCOPED_TRACE(HousePath(lv));
        GameObject& object = Create(HousePath(lv));
        scene.Step(1.0f / 60.0f);
        const BaseHouse* house = object.GetComponent<BaseHouse>();
        ASSERT_NE(house, nullptr);
        EXPECT_EQ(house->LV, lv);
        ASSERT_TRUE(house->m_Model);
        EXPECT_EQ(house->m_Model->Name(), "Model");
        ASSERT_TRUE(house->m_Trigger);
        EXPECT_EQ(house->m_Trigger->Object().Layer(), houseLayer);
        ASSERT_NE(house->Preview(), nullptr);
        EXPECT_FALSE(house->Preview()->ActiveSelf());
        // The trigger is its only collider; it holds the whole model and is a finger wide.
        EXPECT_EQ(object.GetComponentsInChildren<engine::Collider>(true).size(), 1u);
        const engine::Aabb box = house->m_Trigger->WorldBounds();
        const Bounds trigger{box.Min, box.Max};
        EXPECT_TRUE(trigger.Contains(MeshBounds(*house->m_Model), 1e-3f));
        // 0.8 is also the trigger size of the houses that BoardWorld builds in code; the tolerance
        // absorbs rounding in the transforms.
        EXPECT_GE(trigger.Size().x, 0.8f - 1e-3f);
        EXPECT_GE(trigger.Size().z, 0.8f - 1e-3f);
    }
}

TEST_F(WorldModels, HousesGrowPlainlyWithTheirLevelAndStandOnOneBlock) {
    Bounds previous;
    for (int lv = 1; lv <= Const::MaxLV; ++lv) {
        SCOPED_TRACE(HousePath(lv));
        const Bounds bounds = MeshBounds(*Create(HousePath(lv)).Find("Model"));
        EXPECT_NEAR(bounds.Low.y, 0.0f, 1e-3f) << "stands on the block's top";
        // With blocks one unit apart, an edge under 0.45 leaves more than 0.1 between the houses
        // of two neighbouring blocks.
        for (const float edge : {bounds.Low.x, bounds.Low.z, bounds.High.x, bounds.High.z})
            EXPECT_LT(std::abs(edge), 0.45f) << "keeps clear of the next block";
        // Level 1 has nothing to compare with; previous still holds its inside-out start there.
        // From then on a house 1.0 high needs a successor above 1.1, and a volume of 0.5 one above
        // 0.65.
        if (lv > 1) {
            EXPECT_GT(bounds.Size().y, previous.Size().y * 1.1f);
            EXPECT_GT(bounds.Volume(), previous.Volume() * 1.3f);
        }
        previous = bounds;
    }
}

TEST_F(WorldModels, LandmarksStandOnOneBlock) {
    for (const char* path : kLandmarks) {
        SCOPED_TRACE(path);
        const Bounds bounds = MeshBounds(Create(path));
        EXPECT_NEAR(bounds.Low.y, 0.0f, 1e-3f);
        // Looser than for houses: a landmark may reach the very edge of its block, 0.5 from the
        // centre.
        for (const float edge : {bounds.Low.x, bounds.Low.z, bounds.High.x, bounds.High.z})
            EXPECT_LE(std::abs(edge), 0.5f);
    }
}

TEST_F(WorldModels, OnlyHousesCatchPicksAndNoFacesFlicker) {
    const std::vector<std::string> paths = WorldTemplates();
    // Without this, an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const GameObject& object = Create(path);
        if (!path.starts_with("World/Houses/House")) {
            EXPECT_TRUE(object.GetComponentsInChildren<engine::Collider>(true).empty());
        }
        // Copies made in earlier rounds do not matter here, since only the faces under this one
        // object are compared.
        ExpectNoFlicker(FlatFaces(object));
    }
}

TEST_F(WorldModels, TheGalleryShowsEveryModelAndNothingFlickersWhereTheyMeet) {
    const fs::path content = fs::path(TIDETOWN_SOURCE_DIR) / "content";
    // The faces of all roots go into one list, so that faces of neighbouring models are compared
    // with each other too. The test above sees each model only by itself.
    std::vector<Face> faces;
    for (const GameObject* root :
         engine::ContentLoader(content).LoadScene(scene, "gallery.json").Roots)
        for (const Face& face : FlatFaces(*root))
            faces.push_back(face);
    ExpectNoFlicker(faces);

    std::set<std::string> shown;
    // A lambda cannot call itself by name, so it is handed to itself as self to walk the nested
    // children.
    const auto collect = [&shown](const nlohmann::json& objects, const auto& self) -> void {
        for (const nlohmann::json& object : objects) {
            // An object can both name a template and have children, so the two keys are looked at
            // independently.
            if (object.contains("template"))
                shown.insert(object["template"].get<std::string>());
            if (object.contains("children"))
                self(object["children"], self);
        }
    };
    collect(nlohmann::json::parse(std::ifstream(content / "gallery.json"))["objects"], collect);
    for (const std::string& path : WorldTemplates())
        EXPECT_TRUE(shown.contains(path)) << path << " is missing from the gallery";
}
