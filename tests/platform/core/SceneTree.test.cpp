/*
 * Exercises the object tree directly: sending messages, deferred removal, moving objects between
 * parents, world transforms, lookups by path and tag, and sibling order. Two small receiver
 * components count the calls that reach them, and the other tests read the tree itself. Objects
 * are created at the root or under a parent and stay until removed, and a destroy request takes
 * effect only when a frame is run. Local values belong to the object, while world values are
 * worked out through its parents.
 */
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "tests/support/EngineTest.h"

namespace {
class Receiver : public Behaviour {
 public:
  void Ping() { ++pings; }
  void Take(int v) { last = v; }
  int pings = 0;
  int last = 0;
};
TIDY_REGISTER_COMPONENT(Receiver, t) {
  t.Operation("Ping", &Receiver::Ping);
  t.Operation("Take", &Receiver::Take);
}
// A second type with the same operation name, so that one "Ping" can be seen to reach more than
// one component on an object.
class OtherReceiver : public Behaviour {
 public:
  void Ping() { ++pings; }
  int pings = 0;
};
TIDY_REGISTER_COMPONENT(OtherReceiver, t) { t.Operation("Ping", &OtherReceiver::Ping); }

using SceneTreeTest = EngineTest;

// Rotated transforms pass through float arithmetic, so components are compared within 1e-4 rather
// than exactly.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(SceneTreeTest, MessagesReachEveryReceiverEnabledOrNotAndInactiveObjectsIgnoreThem) {
  SceneObject* o = SceneObject::Create("O");
  auto* a = o->AddComponent<Receiver>();
  auto* b = o->AddComponent<OtherReceiver>();
  b->setEnabled(false);
  EXPECT_TRUE(o->SendMessage("Ping", 7));  // a no-argument operation takes a message with one
  EXPECT_EQ(a->pings, 1);
  EXPECT_EQ(b->pings, 1);
  // The other component has no "Take". One receiver is enough for the message to count as
  // received.
  EXPECT_TRUE(o->SendMessage("Take", 42));
  EXPECT_EQ(a->last, 42);

  EXPECT_FALSE(o->SendMessage("Nobody"));
  EXPECT_FALSE(Log::Contains("no receiver"));
  // The last argument asks for a warning when nobody answers. The silent form is checked first,
  // because the warning would still be in the log afterwards.
  EXPECT_FALSE(o->SendMessage("Nobody", {}, true));
  EXPECT_TRUE(Log::Contains("SendMessage Nobody has no receiver"));

  o->SetActive(false);
  EXPECT_FALSE(o->SendMessage("Ping"));
  EXPECT_EQ(a->pings, 1);
}

TEST_F(SceneTreeTest, DestroyIsDeferredAndWeakReferencesEmptyOnceRemoved) {
  SceneObject* parent = SceneObject::Create("P");
  SceneObject* child = SceneObject::Create("C", parent);
  // These are checked after the removal, when the raw pointers above must no longer be used.
  Ref<SceneObject> parentRef = parent, childRef = child;
  Ref<Receiver> receiver = child->AddComponent<Receiver>();

  SceneObject::Destroy(parent);
  EXPECT_TRUE(parentRef && childRef && receiver) << "still there during the frame";
  EXPECT_TRUE(parent->isBeingDestroyed());
  Frames(1);
  EXPECT_FALSE(parentRef);
  // The child was never destroyed by name. It goes with its parent.
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(receiver);
  EXPECT_EQ(SceneObject::Find("P"), nullptr);

  SceneObject* o = SceneObject::Create("O");
  Ref<Receiver> onlyComponent = o->AddComponent<Receiver>();
  // Destroying a component removes only that component, and its object stays findable.
  SceneObject::Destroy(onlyComponent.get());
  Frames(1);
  EXPECT_FALSE(onlyComponent);
  EXPECT_EQ(o->GetComponent<Receiver>(), nullptr);
  EXPECT_EQ(SceneObject::Find("O"), o);
}

TEST_F(SceneTreeTest, ReparentingKeepsTheWorldPlacementUnderScaledAndRotatedParents) {
  struct Case {
    Vec3 parentPosition;
    float parentRotation;
    Vec3 parentScale;
  };
  // Covers no change, a large scale, a quarter turn, a negative angle with shrinking, and a
  // mirrored parent.
  const Case cases[] = {
      {{0, 0, 0}, 0, {1, 1, 1}},
      {{2, -1, 0.5f}, 0, {45, 45, 1}},
      {{-3, 4, 0}, 90, {2, 2, 1}},
      {{1, 1, 0}, -30, {0.5f, 0.5f, 1}},
      {{5, 0, 0}, 180, {-1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parentRotation);
    SceneObject* parent = SceneObject::Create("Parent");
    parent->setLocalPosition(c.parentPosition);
    parent->setLocalRotation(c.parentRotation);
    parent->setLocalScale(c.parentScale);
    SceneObject* o = SceneObject::Create("O");
    o->setLocalPosition({1.5f, -2.0f, 0.1f});
    o->setLocalRotation(15);
    o->setLocalScale({3, 3, 1});

    // With true the world placement is kept and the local values are recalculated to fit the new
    // parent.
    o->SetParent(parent, true);
    ExpectNear(o->position(), {1.5f, -2.0f, 0.1f});
    EXPECT_NEAR(o->rotation(), 15, 1e-4f);
    ExpectNear(o->lossyScale(), {3, 3, 1});

    o->SetParent(nullptr, true);
    // Without a parent, local and world values are the same, so the round trip must return the
    // original numbers.
    ExpectNear(o->localPosition(), {1.5f, -2.0f, 0.1f});
    ExpectNear(o->localScale(), {3, 3, 1});

    // With false the local numbers are kept instead, and the object moves to wherever the parent's
    // transform puts them.
    o->SetParent(parent, false);
    ExpectNear(o->localPosition(), {1.5f, -2.0f, 0.1f});
    ExpectNear(o->position(), parent->TransformPoint({1.5f, -2.0f, 0.1f}));
  }
}

TEST_F(SceneTreeTest, WorldTransformComposesTranslateRotateScale) {
  SceneObject* parent = SceneObject::Create("Parent");
  parent->setLocalPosition({1, 2, 0});
  parent->setLocalRotation(90);
  parent->setLocalScale({2, 2, 1});
  SceneObject* child = SceneObject::Create("Child", parent);
  child->setLocalPosition({1, 0, 0});
  // Scale comes first, then rotation, then translation: {1, 0, 0} becomes {2, 0, 0}, turns by 90
  // degrees to {0, 2, 0}, and moves by {1, 2, 0} to {1, 4, 0}.
  ExpectNear(child->position(), {1, 4, 0});
  child->setPosition({0, 0, 0});
  // The same steps undone in reverse: {0, 0, 0} minus {1, 2, 0} is {-1, -2, 0}, turned back it is
  // {-2, 1, 0}, and halved {-1, 0.5, 0}.
  ExpectNear(child->localPosition(), {-1, 0.5f, 0});
}

TEST_F(SceneTreeTest, LookupsFindActiveObjectsOnlyButChildLookupSeesInactiveOnes) {
  SceneObject* canvas = SceneObject::Create("Canvas");
  SceneObject* bg = SceneObject::Create("ImageBG", canvas);
  SceneObject* room = SceneObject::Create("Room3", bg);
  SceneObject* anchor = SceneObject::Create("A1", room);
  anchor->setTag("ANCHOR");
  SceneObject* other = SceneObject::Create("A2", room);
  other->setTag("ANCHOR");

  // A path without a leading slash may begin at any depth; ImageBG is not a root.
  EXPECT_EQ(SceneObject::Find("ImageBG/Room3/A1"), anchor);
  EXPECT_EQ(SceneObject::Find("Canvas/ImageBG/Room3/A2"), other);
  EXPECT_EQ(SceneObject::Find("/ImageBG/Room3/A1"), nullptr) << "a leading slash starts at the roots";
  EXPECT_EQ(SceneObject::Find("A1"), anchor);
  EXPECT_EQ(SceneObject::FindWithTag("ANCHOR").size(), 2u);
  EXPECT_EQ(anchor->Path(), "Canvas/ImageBG/Room3/A1");

  // The anchors keep their own active flag, but an inactive ancestor is enough to hide them from
  // the global lookups.
  room->SetActive(false);
  EXPECT_EQ(SceneObject::Find("ImageBG/Room3/A1"), nullptr);
  EXPECT_EQ(SceneObject::Find("A1"), nullptr);
  EXPECT_TRUE(SceneObject::FindWithTag("ANCHOR").empty());
  EXPECT_EQ(bg->FindChild("Room3/A1"), anchor);
  EXPECT_EQ(bg->FindChild("Room3/Nope"), nullptr);
}

TEST_F(SceneTreeTest, SiblingOrderAndRefusedCycles) {
  SceneObject* p = SceneObject::Create("P");
  SceneObject* a = SceneObject::Create("A", p);
  SceneObject* b = SceneObject::Create("B", p);
  b->SetAsFirstSibling();
  EXPECT_EQ(p->child(0), b);
  EXPECT_EQ(a->siblingIndex(), 1);
  // Putting P under its own child would close a loop. The call is refused, P stays a root, and the
  // reason is logged.
  p->SetParent(a);
  EXPECT_EQ(p->parent(), nullptr);
  EXPECT_TRUE(Log::Contains("own descendant"));
}
}  // namespace
