/*
 * Pins down how EvtDispatcher keeps and calls its listeners: newest first, matched by receiver and
 * operation, and read from the live list while a trigger runs. The listener lists are static and
 * shared by the whole program, so the fixture empties them around each test. Recorders and keyed
 * lambdas write into one journal, and its order shows who ran and when. Later tests change the
 * list from inside a trigger, let listeners throw, and destroy a component that never took its
 * listeners out.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/EvtDispatcher.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/world/World.h"

using engine::LogCapture;

namespace {

// A receiver whose operations note their calls.
struct Recorder {
    std::string Tag;
    // Shared by several recorders, so that the order between receivers can be read from it. It
    // must be set before a call, as Note and Other write through it unchecked.
    std::vector<std::string>* Journal = nullptr;
    void Note(const EvtArgs&) { Journal->push_back(Tag); }
    // A second operation on the same receiver, so that equality can be tested on the operation
    // alone.
    void Other(const EvtArgs&) { Journal->push_back(Tag + "'"); }
};

// Makes a new listener on each call. Removing with a fresh one still works because equality looks
// at receiver and operation. The listener refers to r itself, so r must stay at its address while
// registered.
EvtListener NoteOf(Recorder& r) {
    return EvtListener::Bind<&Recorder::Note>(r);
}

class EvtDispatcherTest : public ::testing::Test {
protected:
    // Starts from empty lists, whatever ran earlier in the same process.
    void SetUp() override { EvtDispatcher::RemoveAllListener(); }
    // The listeners refer to the recorders and journal of this fixture, which die with it, so they
    // have to be out of the static lists by then.
    void TearDown() override { EvtDispatcher::RemoveAllListener(); }

    std::vector<std::string> journal;
    Recorder a{"a", &journal}, b{"b", &journal}, c{"c", &journal};
};

} // namespace

TEST_F(EvtDispatcherTest, CallsTheMostRecentListenerFirst) {
    for (Recorder* r : {&a, &b, &c})
        EvtDispatcher::AddListener(Events::OnCityActive, NoteOf(*r));
    EvtDispatcher::Trigger(Events::OnCityActive, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(EvtDispatcherTest, EqualityIsReceiverAndOperation) {
    EXPECT_EQ(NoteOf(a), NoteOf(a));
    EXPECT_FALSE(NoteOf(a) == NoteOf(b));
    EXPECT_FALSE(NoteOf(a) == EvtListener::Bind<&Recorder::Other>(a));
    // The two lambdas are different objects, yet the listeners are equal: for Keyed, the key alone
    // is compared here. That is how a lambda can be removed later without keeping it.
    EXPECT_EQ(EvtListener::Keyed(&a, [](const EvtArgs&) {}),
              EvtListener::Keyed(&a, [](const EvtArgs&) {}));
}

TEST_F(EvtDispatcherTest, DoubleRegistrationRunsTwiceAndOneRemovalTakesBoth) {
    EvtDispatcher::AddListener(Events::OnMoneyChange, NoteOf(a));
    EvtDispatcher::AddListener(Events::OnMoneyChange, NoteOf(b));
    // The list is now a, b, a, which reads the same backwards, so the order below tells only that
    // a ran twice, around b.
    EvtDispatcher::AddListener(Events::OnMoneyChange, NoteOf(a));
    EvtDispatcher::Trigger(Events::OnMoneyChange, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));

    journal.clear();
    // One call removes both entries of a, not just the newest.
    EvtDispatcher::RemoveListener(Events::OnMoneyChange, NoteOf(a));
    EvtDispatcher::Trigger(Events::OnMoneyChange, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
}

TEST_F(EvtDispatcherTest, EntriesOutliveTheirLastListenerUntilRemoved) {
    EXPECT_FALSE(EvtDispatcher::HasEvent(Events::OnLvAdd));
    // Also must not create an entry, as the next check shows.
    EvtDispatcher::RemoveListener(Events::OnLvAdd, NoteOf(a)); // no entry: no effect
    EXPECT_FALSE(EvtDispatcher::HasEvent(Events::OnLvAdd));

    EvtDispatcher::AddListener(Events::OnLvAdd, NoteOf(a));
    EvtDispatcher::RemoveListener(Events::OnLvAdd, NoteOf(b)); // not registered: no effect
    EvtDispatcher::RemoveListener(Events::OnLvAdd, NoteOf(a));
    // The entry is still there with an empty list, so HasEvent does not tell whether anyone
    // listens.
    EXPECT_TRUE(EvtDispatcher::HasEvent(Events::OnLvAdd));
    // A trigger on the empty list calls nobody and must not fail.
    EvtDispatcher::Trigger(Events::OnLvAdd, {1});
    // Without a listener argument the call drops the whole entry, unlike the removals above.
    EvtDispatcher::RemoveListener(Events::OnLvAdd);
    EXPECT_FALSE(EvtDispatcher::HasEvent(Events::OnLvAdd));
    EXPECT_TRUE(journal.empty());
}

TEST_F(EvtDispatcherTest, ListenerRemovingItselfLeavesTheOthersCalledOnce) {
    EvtDispatcher::AddListener(Events::OnCityActive, NoteOf(a));
    // The address of b serves only as a key; b itself is never called. The empty lambda in the
    // removal equals this listener because it has the same key.
    EvtDispatcher::AddListener(Events::OnCityActive, EvtListener::Keyed(&b, [&](const EvtArgs&) {
                                   journal.push_back("self");
                                   EvtDispatcher::RemoveListener(
                                       Events::OnCityActive,
                                       EvtListener::Keyed(&b, [](const EvtArgs&) {}));
                               }));
    EvtDispatcher::AddListener(Events::OnCityActive, NoteOf(c));
    EvtDispatcher::Trigger(Events::OnCityActive, {});
    EvtDispatcher::Trigger(Events::OnCityActive, {});
    // The list is a, self, c. The first trigger runs index 2, then index 1, which removes itself,
    // and index 0 is still a, so nobody is skipped or repeated. The second trigger finds only a
    // and c.
    EXPECT_EQ(journal, (std::vector<std::string>{"c", "self", "a", "c", "a"}));
}

TEST_F(EvtDispatcherTest, ChangesDuringATriggerFollowTheLiveList) {
    // Added during a trigger: not called by it. Removing a lower index: the loop runs past the
    // shortened list, which is logged, and the rest still runs.
    LogCapture log;
    EvtDispatcher::AddListener(Events::OnAccelerate, NoteOf(a));
    EvtDispatcher::AddListener(Events::OnAccelerate, NoteOf(b));
    // Runs first, at index 2, and leaves two entries. When index 0 brings it round again, a and b
    // are already gone, and the c it adds lands behind the position of the loop, so that one is
    // not called in this trigger.
    EvtDispatcher::AddListener(Events::OnAccelerate, EvtListener::Keyed(&c, [&](const EvtArgs&) {
                                   journal.push_back("x");
                                   EvtDispatcher::RemoveListener(Events::OnAccelerate, NoteOf(a));
                                   EvtDispatcher::RemoveListener(Events::OnAccelerate, NoteOf(b));
                                   EvtDispatcher::AddListener(Events::OnAccelerate, NoteOf(c));
                               }));
    EvtDispatcher::Trigger(Events::OnAccelerate, {});
    // List after the call: [x, c]; index 1 now holds the new listener c, index 0 runs x again.
    EXPECT_EQ(journal, (std::vector<std::string>{"x", "c", "x"}));
    // Both remaining indices still pointed into the changed list, so nothing was logged.
    EXPECT_TRUE(log.Errors().empty());

    // Removing the whole entry from inside: the remaining indices are past the end.
    journal.clear();
    // The first half left x and two entries of c behind, which would spoil the count of errors
    // below.
    EvtDispatcher::RemoveAllListener();
    EvtDispatcher::AddListener(Events::OnAccelerate, NoteOf(a));
    // Sits at index 1 and so runs before a. Once it has dropped the entry, index 0 is out of
    // range: a is not called and that single miss gives the single error.
    EvtDispatcher::AddListener(Events::OnAccelerate, EvtListener::Keyed(&b, [&](const EvtArgs&) {
                                   EvtDispatcher::RemoveListener(Events::OnAccelerate);
                               }));
    EvtDispatcher::Trigger(Events::OnAccelerate, {});
    EXPECT_TRUE(journal.empty());
    ASSERT_EQ(log.Errors().size(), 1u);
    // rfind with position 0 tests for a prefix. What follows the last colon is the text of the
    // exception and is left open.
    EXPECT_EQ(log.Errors()[0].rfind("Event is Trigger:OnAccelerate:", 0), 0u);
}

TEST_F(EvtDispatcherTest, ThrowingAndNullListenersAreLoggedAndTheRestRun) {
    LogCapture log;
    EvtDispatcher::AddListener(Events::OnMoneyChange, NoteOf(a));
    // A default listener has nothing to call. It is accepted into the list and reported only when
    // its turn comes.
    EvtDispatcher::AddListener(Events::OnMoneyChange, EvtListener());
    EvtDispatcher::AddListener(Events::OnMoneyChange, EvtListener::Keyed(&b, [](const EvtArgs&) {
                                   throw std::runtime_error("no money text");
                               }));
    EvtDispatcher::AddListener(Events::OnMoneyChange, NoteOf(c));
    EXPECT_NO_THROW(EvtDispatcher::Trigger(Events::OnMoneyChange, {}));
    EXPECT_EQ(journal, (std::vector<std::string>{"c", "a"}));
    // Errors come in calling order, newest first: the throwing listener at index 2, with its
    // message after the event name, then the null one at index 1.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "Event is Trigger:OnMoneyChange:no money text", "evt is NULL!!"}));
}

TEST_F(EvtDispatcherTest, ArgumentsReachEveryListenerAndTriggersNest) {
    std::vector<int> seen;
    EvtDispatcher::AddListener(Events::OnLvAdd, EvtListener::Keyed(&a, [&](const EvtArgs& args) {
                                   // any_cast wants exactly the stored type, so a trigger that
                                   // passed a long or a float here would throw instead of
                                   // converting.
                                   seen.push_back(std::any_cast<int>(args.at(0)));
                               }));
    EvtDispatcher::AddListener(Events::OnLvAdd, EvtListener::Keyed(&b, [&](const EvtArgs& args) {
                                   seen.push_back(std::any_cast<int>(args.at(0)) * 10);
                                   // Triggers another event from inside this one; the outer loop
                                   // must then go on to a.
                                   EvtDispatcher::Trigger(Events::OnCityActive, {});
                               }));
    EvtDispatcher::AddListener(Events::OnCityActive, NoteOf(c));
    EvtDispatcher::Trigger(Events::OnLvAdd, {3});
    // The listener on b was added last and gives 3 * 10 = 30 first, then a gives 3.
    EXPECT_EQ(seen, (std::vector<int>{30, 3}));
    EXPECT_EQ(journal, (std::vector<std::string>{"c"}));
}

TEST(Events, NamesAndValues) {
    // Fixed numbers, so that inserting or reordering events in the enumeration fails here.
    EXPECT_EQ(static_cast<int>(Events::OnCityActive), 16);
    EXPECT_EQ(static_cast<int>(Events::OnLvAdd), 20);
    EXPECT_EQ(static_cast<int>(Events::ChangeLanguage), 23);
    EXPECT_EQ(EventName(Events::OnMoneyChange), "OnMoneyChange");
    EXPECT_EQ(EventName(Events::None), "None");
    // A value without a name comes back as its number in text, not as an error or an empty string.
    EXPECT_EQ(EventName(static_cast<Events>(99)), "99");
}

namespace {

// A component that listens on OnMoneyChange from its creation and never removes its listener.
class CarelessListener : public engine::Component {
public:
    // Careless sets this only after AddComponent has returned, while the listeners are registered
    // in Awake, so OnMoneyChange must not be triggered in between.
    std::vector<std::string>* Journal = nullptr;
    void Note(const EvtArgs&) { Journal->push_back(Object().Name()); }

protected:
    // Registers both kinds of listener, one bound to a member and one keyed by this, so that the
    // clean-up of each is tested. The keyed one is newer and runs first, which is why the quoted
    // name precedes the plain one in the journals.
    void Awake() override {
        EvtDispatcher::AddListener(Events::OnMoneyChange,
                                   EvtListener::Bind<&CarelessListener::Note>(*this));
        EvtDispatcher::AddListener(Events::OnMoneyChange,
                                   EvtListener::Keyed(this, [this](const EvtArgs&) {
                                       Journal->push_back(Object().Name() + "'");
                                   }));
    }
};

CarelessListener& Careless(engine::Scene& scene, const char* name,
                           std::vector<std::string>& journal) {
    auto& listener = scene.CreateObject(name).AddComponent<CarelessListener>();
    listener.Journal = &journal;
    return listener;
}

} // namespace

// The component is freed without removing its listeners: they must never run (the sanitizer
// build turns a call into freed memory into a failure), and the order of the others holds,
// also for a trigger nested inside one.
TEST_F(EvtDispatcherTest, ListenersOfADestroyedComponentAreSkippedAndDropped) {
    engine::LogCapture log;
    engine::World world;
    engine::Scene& scene = world.GetScene();
    EvtDispatcher::AddListener(Events::OnMoneyChange, NoteOf(a));
    CarelessListener& gone = Careless(scene, "gone", journal);
    int nested = 0;
    EvtDispatcher::AddListener(Events::OnMoneyChange, EvtListener::Keyed(&b, [&](const EvtArgs&) {
                                   journal.push_back("b");
                                   // Only the first call nests. Without the counter, each nested
                                   // trigger would reach this listener again and never end.
                                   if (nested++ == 0)
                                       EvtDispatcher::Trigger(Events::OnMoneyChange, {});
                               }));
    EvtDispatcher::Trigger(Events::OnMoneyChange, {});
    // The first b starts the inner trigger, which runs the full list b, gone', gone, a. Then the
    // outer one carries on below b with gone', gone, a.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"b", "b", "gone'", "gone", "a", "gone'", "gone", "a"}));

    scene.Destroy(gone.Object());
    // A step of the scene completes the destruction before the next trigger.
    scene.Step(0.016f);
    journal.clear();
    // Back to zero so that the trigger nests again, now over a list whose middle listeners belong
    // to a destroyed component.
    nested = 0;
    EvtDispatcher::Trigger(Events::OnMoneyChange, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "b", "a", "a"}));

    // A component made later listens for itself; the dropped listeners stay gone.
    Careless(scene, "new", journal);
    journal.clear();
    // Anything but zero keeps b from nesting, so each listener shows up once.
    nested = 1;
    EvtDispatcher::Trigger(Events::OnMoneyChange, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"new'", "new", "b", "a"}));
    EXPECT_TRUE(log.Errors().empty());
}

// Many listeners taken out between triggers in no particular order, one of them registered again
// and one removed by a listener during a trigger: the rest run once each, newest first.
TEST_F(EvtDispatcherTest, RemovalsBetweenTriggersLeaveTheRestInOrder) {
    // Sized once and never resized afterwards: the listeners refer to the elements, and growing
    // the vector would move them.
    std::vector<Recorder> many(40);
    for (std::size_t i = 0; i < many.size(); ++i) {
        many[i] = {std::to_string(i), &journal};
        EvtDispatcher::AddListener(Events::OnLvAdd, NoteOf(many[i]));
    }
    // Takes out the first and the last, direct neighbours such as 21 and 22, and single ones, out
    // of order.
    for (const std::size_t i : {7u, 0u, 39u, 21u, 3u, 22u, 38u, 8u})
        EvtDispatcher::RemoveListener(Events::OnLvAdd, NoteOf(many[i]));
    // Registering 0 again puts it at the new end of the list, not back in its old place.
    EvtDispatcher::AddListener(Events::OnLvAdd, NoteOf(many[0]));
    // Runs first and removes 1 before the loop gets there. That moves the later entries down by
    // one, so the loop meets this listener a second time; it writes nothing to the journal and
    // finds nothing more to remove.
    EvtDispatcher::AddListener(Events::OnLvAdd, EvtListener::Keyed(&a, [&](const EvtArgs&) {
                                   EvtDispatcher::RemoveListener(Events::OnLvAdd, NoteOf(many[1]));
                               }));
    EvtDispatcher::Trigger(Events::OnLvAdd, {});
    std::vector<std::string> expected{"0"};
    // Counts from 39 down to 2, testing before it decrements because the index is unsigned. 0 is
    // already at the front and 1 is removed during the trigger, which leaves 0 and 31 others.
    for (std::size_t i = many.size(); i-- > 2;)
        if (i != 7 && i != 39 && i != 21 && i != 3 && i != 22 && i != 38 && i != 8)
            expected.push_back(std::to_string(i));
    EXPECT_EQ(journal, expected);

    journal.clear();
    EvtDispatcher::Trigger(Events::OnLvAdd, {});
    EXPECT_EQ(journal, expected) << "the second trigger runs the same list";
}
