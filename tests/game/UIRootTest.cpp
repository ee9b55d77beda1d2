/*
 * Tests the interface root that opens, finds, shows again and closes panels by their class. SetUp
 * stores panel templates under "UI/" plus the registered class name, then builds a holder with a
 * root rect and an interface camera and adds UIRoot last, which binds these children. Add copies
 * the template below Root, sets up its transform and calls Init; Close calls the panel's own Close
 * and leaves the destruction to the next frame. The last two tests cover the money change with its
 * event and the way from a world point to Root's plane.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataContral.h"
#include "core/EvtDispatcher.h"
#include "platform/content/ComponentKinds.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/world/World.h"
#include "ui/UIRoot.h"

using engine::Camera;
using engine::GameObject;
using engine::InterfaceRect;
using engine::Scene;

namespace {

// Counts its hooks; binds a child when created, as panels do.
class ProbePanel : public BasePanel {
public:
    int Inits = 0;
    int Closes = 0;
    GameObject* Label = nullptr;
    void Init() override { ++Inits; }
    void Close() override { ++Closes; }

protected:
    // Looks the child up below its own object, so Label belongs to the copy and not to the
    // template.
    void Awake() override { Label = Object().Find("Label"); }
};

// Adds nothing; it exists to show that a panel of a derived class is not taken for one of its base
// class.
class DerivedPanel : public ProbePanel {};

class UIRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registered name is what leads from a class to its template, so it has to match the
        // last part of the template's path.
        engine::ComponentKinds::Register<ProbePanel>("ProbePanel");
        engine::ComponentKinds::Register<DerivedPanel>("DerivedPanel");
        EvtDispatcher::RemoveAllListener();
        AddTemplate<ProbePanel>("UI/ProbePanel");
        AddTemplate<DerivedPanel>("UI/DerivedPanel");

        GameObject& holder = scene.CreateObject("UIRoot");
        // Differs from the label's layer 3, so a test can tell which objects of a panel take over
        // the holder's layer.
        holder.SetLayer(5);
        GameObject& root = holder.CreateChild("Root");
        rootRect = &root.AddComponent<InterfaceRect>();
        rootRect->SetSizeDelta({720, 1280});
        GameObject& camera = holder.CreateChild("UICamera");
        camera.AddComponent<Camera>().Orthographic = true;
        // Away from the origin, so a position that ignores this camera would not match in the
        // GetUIPos test.
        camera.SetPosition({5, 7, 10});
        // Added last: UIRoot looks for Root and UICamera when it is added, so both must be there
        // by then.
        ui = &holder.AddComponent<UIRoot>();
    }
    void TearDown() override { EvtDispatcher::RemoveAllListener(); }

    // A panel stretched over its parent with even margins, with one child. (Placing the panel at
    // local position 0 centres it, so uneven margins would even out.)
    template <class T> void AddTemplate(std::string path) {
        auto top = GameObject::CreateDetached("Panel");
        InterfaceRect& rect = top->AddComponent<InterfaceRect>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsetMin({10, 20});
        rect.SetOffsetMax({-10, -20});
        top->AddComponent<T>();
        top->CreateChild("Label").SetLayer(3);
        // A scale that opening the panel must replace by 1; if it were 1 here, the test could not
        // tell.
        top->SetLocalScale({2, 2, 2});
        scene.Templates().Add(std::move(path), std::move(top));
    }

    engine::World world;
    // Initialised from the member above, so the order of these two matters.
    Scene& scene = world.GetScene();
    InterfaceRect* rootRect = nullptr;
    UIRoot* ui = nullptr;
};

} // namespace

TEST_F(UIRootTest, BindsItsChildrenAndRegistersItself) {
    EXPECT_EQ(UIRoot::Inst.Get(), ui);
    EXPECT_EQ(ui->Root.Get(), rootRect);
    ASSERT_TRUE(ui->UICamera);
    EXPECT_EQ(ui->UICamera->Object().Name(), "UICamera");
    // The holder stays when another scene is loaded, and with it the panels below Root.
    EXPECT_TRUE(ui->Object().SurvivesSceneLoads());
}

TEST_F(UIRootTest, AddOpensOncePerClassAndShowsAgainWithoutInit) {
    ProbePanel& panel = ui->Add<ProbePanel>();
    EXPECT_EQ(panel.Inits, 1);
    ASSERT_NE(panel.Label, nullptr); // bound while the template was copied, before Init
    panel.Hide();
    EXPECT_FALSE(panel.Object().ActiveSelf());

    // The panel is hidden but still open, so Add returns the same object and makes it visible
    // without a second Init.
    ProbePanel& again = ui->Add<ProbePanel>();
    EXPECT_EQ(&again, &panel);
    EXPECT_EQ(again.Inits, 1);
    EXPECT_TRUE(again.Object().ActiveSelf());
    EXPECT_EQ(ui->OpenPanels().size(), 1u);
    // Hidden or shown, there is one panel object below Root and no second copy.
    EXPECT_EQ(rootRect->Object().ChildCount(), 1);
}

TEST_F(UIRootTest, ClassesMatchExactly) {
    ProbePanel& base = ui->Add<ProbePanel>();
    EXPECT_EQ(ui->Get<DerivedPanel>(), nullptr);
    DerivedPanel& derived = ui->Add<DerivedPanel>();
    // Compared as the same pointer type: an open base panel must not be handed out for the derived
    // class.
    EXPECT_NE(static_cast<ProbePanel*>(&derived), &base);
    EXPECT_EQ(ui->Get<ProbePanel>(), &base);
    EXPECT_EQ(ui->Get<DerivedPanel>(), &derived);
    // Opened later, drawn later: the last child of Root.
    EXPECT_EQ(rootRect->Object().GetChild(1), &derived.Object());

    // Closing goes by the exact class as well, so the derived panel stays open.
    ui->Close<ProbePanel>();
    EXPECT_EQ(ui->Get<ProbePanel>(), nullptr);
    EXPECT_EQ(ui->Get<DerivedPanel>(), &derived);
}

TEST_F(UIRootTest, CloseDestroysAndTheNextAddMakesAFreshPanel) {
    ui->Close<ProbePanel>(); // nothing open: nothing happens
    ProbePanel& first = ui->Add<ProbePanel>();
    // A Ref turns false once its object is destroyed, which a plain reference cannot show.
    engine::Ref<ProbePanel> firstRef = &first;
    ui->Close<ProbePanel>();
    // The closed panel may still be read here: it is no longer listed as open, but its object
    // lives until the next step.
    EXPECT_EQ(first.Closes, 1);
    EXPECT_EQ(ui->Get<ProbePanel>(), nullptr);
    scene.Step(0.016f);
    EXPECT_FALSE(firstRef);

    ProbePanel& second = ui->Add<ProbePanel>();
    EXPECT_EQ(second.Inits, 1);
    EXPECT_EQ(ui->OpenPanels().size(), 1u);
}

TEST_F(UIRootTest, PanelsKeepTheirMarginsInsideRoot) {
    ProbePanel& panel = ui->Add<ProbePanel>();
    GameObject& object = panel.Object();
    EXPECT_EQ(object.Parent(), &rootRect->Object());
    const InterfaceRect& rect = *object.GetComponent<InterfaceRect>();
    EXPECT_EQ(rect.OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rect.OffsetMax(), glm::vec2(-10, -20));
    // 700 by 1240: the margins of 10 left and right and 20 above and below come off Root's 720 by
    // 1280.
    EXPECT_EQ(rect.Size(), glm::vec2(720 - 20, 1280 - 40));
    EXPECT_EQ(object.LocalPosition(), glm::vec3(0));
    EXPECT_EQ(object.LocalScale(), glm::vec3(1));
    EXPECT_EQ(object.Layer(), 5);
    EXPECT_EQ(panel.Label->Layer(), 3); // only the panel's own object takes the layer
}

TEST_F(UIRootTest, MissingTemplateIsAClearError) {
    class Unstored : public BasePanel {};
    // Registered but without a template, so the class name is known and the missing template is
    // what makes Add fail.
    engine::ComponentKinds::Register<Unstored>("Unstored");
    try {
        ui->Add<Unstored>();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("\"UI/Unstored\""), std::string::npos);
    }
    // The failed Add leaves no half-open panel behind.
    EXPECT_TRUE(ui->OpenPanels().empty());
}

TEST_F(UIRootTest, SetMoneyChangesTheAmountThenAnnouncesIt) {
    DataContral::Money = 500;
    std::vector<float> seen;
    EvtDispatcher::AddListener(Events::OnMoneyChange,
                               EvtListener::Keyed(&seen, [&](const EvtArgs& args) {
                                   EXPECT_TRUE(args.empty());
                                   // Read inside the callback, so the amount must have changed
                                   // before the event goes out: 500 - 150 is seen as 350.
                                   seen.push_back(DataContral::Money.ToFloat());
                               }));
    UIRoot::SetMoney(-150);
    UIRoot::SetMoney(1e9f);
    // Floats near 1e9 lie 64 apart, so the second value is not 1000000350 but rounds to
    // 1000000320, and the amount read as a float has to round the same way.
    EXPECT_EQ(seen, (std::vector<float>{350.0f, 350.0f + 1e9f}));
}

TEST_F(UIRootTest, GetUIPosCastsThroughTheInterfaceCamera) {
    GameObject& world = scene.CreateObject("Main");
    Camera& main = world.AddComponent<Camera>();
    main.IsMain = true;
    // Straight ahead of the main camera: the middle of the screen, which the orthographic
    // interface camera at (5, 7, 10) sees on Root's plane at (5, 7, 0).
    const glm::vec3 onRoot = ui->GetUIPos({0, 0, -20});
    EXPECT_NEAR(onRoot.x, 5, 1e-3f);
    EXPECT_NEAR(onRoot.y, 7, 1e-3f);
    EXPECT_NEAR(onRoot.z, 0, 1e-3f);

    // Looking along the plane: the cast misses and the screen point comes back.
    ui->UICamera->Object().SetEulerAngles({0, 90, 0});
    const glm::vec3 screen = ui->GetUIPos({0, 0, -20});
    EXPECT_NEAR(screen.x, 360, 1e-2f);
    EXPECT_NEAR(screen.y, 640, 1e-2f);
    // The z of the screen point is the distance from the main camera, 20 for a point at z = -20.
    EXPECT_NEAR(screen.z, 20, 1e-3f);
}
