/*
 * Checks what a copy of an object tree takes over: described fields, flags, placement, and
 * references, which are redirected when they point inside the tree and kept when they point
 * outside. Sources are stored templates as well as live objects, and copies are made mostly
 * through Scene::Instantiate. The last tests cover names that change hands: a component kind
 * registered twice, and a template path that gets a new template.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/content/ComponentKinds.h"
#include "platform/content/ObjectCopier.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/content/TemplateRef.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

// Has a number, a string, an object reference and a list, so that different sorts of stored fields
// pass through the copier.
class Pointer : public Component {
public:
    float Speed = 0.0f;
    std::string Label;
    Ref<GameObject> Target;
    std::vector<int> Levels;
    // Left out of Describe on purpose of the check: a copy can show true here once its own Awake
    // has run.
    bool AwakeSeen = false;

    static void Describe(FieldList<Pointer>& fields) {
        fields.Add("Speed", &Pointer::Speed);
        fields.Add("Label", &Pointer::Label);
        fields.Add("Target", &Pointer::Target);
        fields.Add("Levels", &Pointer::Levels);
    }

protected:
    void Awake() override { AwakeSeen = true; }
};

} // namespace

TEST(ObjectCopier, CopiesStoredFieldsAndRemapsInnerReferences) {
    // The copier needs the kind to be registered. Tests that copy this type register it
    // themselves, so they also work when run alone.
    ComponentKinds::Register<Pointer>("TestPointer");
    World world;
    Scene& scene = world.GetScene();
    GameObject& outside = scene.CreateObject("Outside");
    auto tmpl = GameObject::CreateDetached("House");
    GameObject& roof = tmpl->CreateChild("Roof");
    roof.SetLocalPosition({0, 2, 0});
    auto& p = tmpl->AddComponent<Pointer>();
    p.Speed = 2.5f;
    p.Label = "lv1";
    // This target lies inside the tree, so the copy must point to its own roof; the roof's target
    // below lies outside and must stay the same object.
    p.Target = &roof;
    p.Levels = {1, 2};
    auto& q = roof.AddComponent<Pointer>();
    q.Target = &outside;
    // The library takes over the tree and tmpl is empty from here on; stored is the way to reach
    // the template.
    GameObject& stored = scene.Templates().Add("Houses/House1", std::move(tmpl));

    GameObject& copy = scene.Instantiate(stored);
    auto* cp = copy.GetComponent<Pointer>();
    ASSERT_NE(cp, nullptr);
    EXPECT_TRUE(cp->AwakeSeen) << "created before Instantiate returns";
    EXPECT_FALSE(stored.GetComponent<Pointer>()->AwakeSeen) << "templates never run";
    EXPECT_EQ(cp->Speed, 2.5f);
    EXPECT_EQ(cp->Label, "lv1");
    EXPECT_EQ(cp->Levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(cp->Target.Get(), copy.Find("Roof"));
    EXPECT_EQ(copy.Find("Roof")->GetComponent<Pointer>()->Target.Get(), &outside);
    EXPECT_EQ(copy.Find("Roof")->LocalPosition(), glm::vec3(0, 2, 0));
}

TEST(ObjectCopier, CopiesOfLiveObjectsTakeTheirCurrentFieldsAndFlags) {
    ComponentKinds::Register<Pointer>("TestPointer");
    World world;
    Scene& scene = world.GetScene();
    GameObject& live = scene.CreateObject("Live");
    live.SetLocalEulerAngles({0, 90, 0});
    live.SetLayer(5);
    GameObject& hidden = live.CreateChild("Hidden");
    hidden.SetActive(false);
    auto& p = live.AddComponent<Pointer>();
    auto& sleeping = hidden.AddComponent<Pointer>();
    // Lets the live object run first, so the copy is made from something already started.
    scene.Step(0.016f);
    p.Speed = 7.0f; // changed while running: the copy takes the value it has now
    p.Target = &hidden;
    sleeping.SetEnabled(false);

    // The copy becomes a child of its own source, so the copier must not walk into the object it
    // is just creating.
    GameObject& copy = scene.Instantiate(live, &live); // under the original itself
    EXPECT_EQ(copy.Parent(), &live);
    EXPECT_EQ(copy.Layer(), 5);
    EXPECT_NEAR(copy.LocalEulerAngles().y, 90.0f, 1e-3f);
    auto* cp = copy.GetComponent<Pointer>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->Speed, 7.0f);
    EXPECT_TRUE(cp->AwakeSeen);
    GameObject* copiedHidden = copy.Find("Hidden");
    ASSERT_NE(copiedHidden, nullptr);
    EXPECT_EQ(cp->Target.Get(), copiedHidden);
    EXPECT_FALSE(copiedHidden->ActiveInHierarchy());
    EXPECT_FALSE(copiedHidden->GetComponent<Pointer>()->AwakeSeen) << "created when first active";
    EXPECT_FALSE(copiedHidden->GetComponent<Pointer>()->Enabled());
    // The two children are Hidden and the copy.
    EXPECT_EQ(live.ChildCount(), 2) << "the copy did not copy itself";
}

namespace {
class FirstOwner : public Component {};
class SecondOwner : public Component {
public:
    std::string Text; // a different layout: making it for a FirstOwner would break memory
    static void Describe(FieldList<SecondOwner>& fields) { fields.Add("Text", &SecondOwner::Text); }
};
} // namespace

TEST(ObjectCopier, AKindNameTakenOverByAnotherTypeNoLongerCopiesTheOldType) {
    // Registrations are made through static calls and are not tied to a world, so this test uses a
    // name of its own.
    ComponentKinds::Register<FirstOwner>("TestTakenOver");
    ComponentKinds::Register<SecondOwner>("TestTakenOver");
    auto tree = GameObject::CreateDetached("T");
    const Component& first = tree->AddComponent<FirstOwner>();
    // The second registration took the name, which leaves the first type without a kind; copying
    // it then throws instead of creating the wrong type.
    EXPECT_EQ(ComponentKinds::Of(first), nullptr);
    EXPECT_EQ(ComponentKinds::Find("TestTakenOver")->Type, std::type_index(typeid(SecondOwner)));
    EXPECT_THROW(ObjectCopier::Copy(*tree), std::logic_error);
}

TEST(ObjectCopier, ATemplateReferenceReadsEmptyOnceItsTemplateIsReplaced) {
    World world;
    Scene& scene = world.GetScene();
    // Add returns the stored template, and the reference keeps its path along with it.
    const TemplateRef house(
        "Houses/House1", &scene.Templates().Add("Houses/House1", GameObject::CreateDetached("A")));
    EXPECT_EQ(house->Name(), "A");
    scene.Templates().Add("Houses/House1", GameObject::CreateDetached("B")); // a reload
    // The reference does not switch over to "B", although the path now leads there; the path stays
    // readable, so the new template can be looked up.
    EXPECT_FALSE(house);
    EXPECT_EQ(house.Get(), nullptr);
    EXPECT_EQ(house.Path(), "Houses/House1");
}
