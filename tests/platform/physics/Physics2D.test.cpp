/*
 * Places box and circle colliders in a scene and asks which of them a point or circle touches,
 * first through the colliders' own overlap methods and then through the scene-wide Physics2D
 * queries. The shape tests compare transforms with corners and radii worked out by hand; the query
 * tests compare names, since the order of the result matters too. Queries see changes to a
 * transform or an enabled state at once, but a destroyed object stays until a frame has been
 * stepped.
 */
#include "platform/physics/Physics2D.h"

#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "tests/support/EngineTest.h"

namespace {

class Physics2DTest : public EngineTest {
 protected:
  BoxCollider2D* Box(const std::string& name, Vec3 position, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->setLocalPosition(position);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->setSize(size);
    return box;
  }
  CircleCollider2D* Circle(const std::string& name, Vec3 position, float radius) {
    SceneObject* o = SceneObject::Create(name);
    o->setLocalPosition(position);
    auto* circle = o->AddComponent<CircleCollider2D>();
    circle->setRadius(radius);
    return circle;
  }
  static std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
    std::vector<std::string> names;
    for (Collider2D* c : found) names.push_back(c->object().name());
    return names;
  }
};

// A queryRadius of 0 asks about a single point.
struct ShapeCase {
  const char* what;
  float rotation;
  Vec3 scale;
  Vec2 offset;
  Vec2 queryCentre;
  float queryRadius;
  bool overlaps;
};

// A 2 x 2 box on an object at (10, 0); the query is relative to that object.
const ShapeCase kBoxCases[] = {
    {"plain box, point inside near the corner", 0, {1, 1, 1}, {0, 0}, {0.95f, 0.95f}, 0, true},
    {"plain box, point just outside", 0, {1, 1, 1}, {0, 0}, {1.05f, 0}, 0, false},
    {"turned 45 degrees, the old corner is outside", 45, {1, 1, 1}, {0, 0}, {0.9f, 0.9f}, 0, false},
    {"turned 45 degrees, the new corner reaches further along x", 45, {1, 1, 1}, {0, 0}, {1.35f, 0}, 0, true},
    {"scaled 3 along x, point far along x", 0, {3, 1, 1}, {0, 0}, {2.9f, 0}, 0, true},
    {"scaled 3 along x, y is not scaled", 0, {3, 1, 1}, {0, 0}, {0, 1.1f}, 0, false},
    {"mirrored by a negative scale", 0, {-2, 1, 1}, {0, 0}, {-1.9f, 0}, 0, true},
    {"offset turns with the object", 90, {1, 1, 1}, {2, 0}, {0, 2.9f}, 0, true},
    {"offset is scaled with the object", 0, {2, 2, 1}, {1, 0}, {3.9f, 0}, 0, true},
    {"circle reaching the edge", 0, {1, 1, 1}, {0, 0}, {1.45f, 0}, 0.5f, true},
    {"circle short of the edge", 0, {1, 1, 1}, {0, 0}, {1.55f, 0}, 0.5f, false},
    {"circle short of a turned box's corner", 45, {1, 1, 1}, {0, 0}, {1.95f, 0}, 0.5f, false},
    {"circle reaching a turned box's corner", 45, {1, 1, 1}, {0, 0}, {1.85f, 0}, 0.5f, true},
    {"box squashed flat still touches a circle across it", 0, {1, 0, 1}, {0, 0}, {0, 0.3f}, 0.5f, true},
    {"box squashed flat has no inside", 0, {1, 0, 1}, {0, 0}, {0, 0.3f}, 0, false},
};

TEST_F(Physics2DTest, BoxOverlapFollowsPositionRotationScaleAndOffset) {
  // Turned by 45 degrees, the box has corners on the axes at sqrt(2), about 1.41, and sides at
  // distance 1. So (1.35, 0) is inside, while (0.9, 0.9), about 1.27 from the centre, is outside.
  // A circle of radius 0.5 at 1.85 reaches back to 1.35 and touches the corner; at 1.95 it stops
  // at 1.45 and misses.
  for (const ShapeCase& c : kBoxCases) {
    SCOPED_TRACE(c.what);
    BoxCollider2D* box = Box("Box", {10, 0, 0}, {2, 2});
    box->object().setLocalRotation(c.rotation);
    box->object().setLocalScale(c.scale);
    // The offset is in the object's own space. Turned 90 degrees, (2, 0) becomes (0, 2) and the
    // box covers y from 1 to 3; scaled by 2, an offset of 1 puts the centre at 2 and the right
    // edge at 4.
    box->setOffset(c.offset);
    const Vec2 centre = Vec2{10, 0} + c.queryCentre;
    EXPECT_EQ(box->OverlapCircle(centre, c.queryRadius), c.overlaps);
    // The box is the one collider in the scene, so the count must agree with its own answer. That
    // is also why it is destroyed and a frame stepped before the next case.
    EXPECT_EQ(Physics2D::OverlapCircleAll(centre, c.queryRadius).size(), c.overlaps ? 1u : 0u);
    SceneObject::Destroy(&box->object());
    Frames(1);
  }
}

TEST_F(Physics2DTest, BoxUnderTurnedParentWithUnevenScaleIsSheared) {
  // The parent turns 45 degrees and stretches 2 along its x; the child turns
  // back. Its world rotation is 0 and its world scale (2, 1), yet in the world
  // its unit box is a parallelogram with corners (1, 1), (0.5, -0.5),
  // (-1, -1) and (-0.5, 0.5), not a 2 x 1 rectangle.
  SceneObject* parent = SceneObject::Create("Parent");
  parent->setLocalRotation(45);
  parent->setLocalScale({2, 1, 1});
  BoxCollider2D* box = Box("Child", {0, 0, 0}, {1, 1}, parent);
  box->object().setLocalRotation(-45);
  // Two points that tell the shapes apart. (0.8, 0.8) is on the long diagonal but above a 2 x 1
  // rectangle, which ends at y = 0.5. (0.9, 0) would be in that rectangle, but the slanted side
  // from (0.5, -0.5) to (1, 1) crosses y = 0 at about 0.67.
  EXPECT_TRUE(box->OverlapPoint({0.8f, 0.8f}));
  EXPECT_FALSE(box->OverlapPoint({0.9f, 0}));
}

TEST_F(Physics2DTest, CircleRadiusGrowsWithTheLargerWorldScale) {
  CircleCollider2D* circle = Circle("Circle", {0, 0, 0}, 0.5f);
  SceneObject* parent = SceneObject::Create("Parent");
  parent->setLocalScale({1, 3, 1});
  // With false the local values are kept, so the parent's scale takes effect and the radius
  // becomes 0.5 * 3 = 1.5. The shape stays round: it reaches 1.5 along x as well, where the scale
  // is 1.
  circle->object().SetParent(parent, false);
  EXPECT_FLOAT_EQ(circle->worldRadius(), 1.5f);
  EXPECT_TRUE(circle->OverlapPoint({1.45f, 0}));
  EXPECT_FALSE(circle->OverlapPoint({1.55f, 0}));
  // The radii add up to exactly 2.5, so circles that just touch count as overlapping.
  EXPECT_TRUE(circle->OverlapCircle({2.5f, 0}, 1.0f));
  EXPECT_FALSE(circle->OverlapCircle({2.6f, 0}, 1.0f));
}

TEST_F(Physics2DTest, OverlapCircleAllReturnsCollidersOnMaskLayersInCreationOrder) {
  Layers::SetPhysicsLayers({"Default", "Trash", "Tool1Interact", "Tool2Interact"});
  // Created in this order, but the hierarchy puts them in another.
  SceneObject* holder = SceneObject::Create("Holder");
  Circle("Cobweb", {0.2f, 0, 0}, 0.3f)->object().setLayer(Layers::NameToLayer("Tool1Interact"));
  Box("Dirt", {-0.2f, 0, 0}, {0.5f, 0.5f}, holder)->object().setLayer(Layers::NameToLayer("Tool2Interact"));
  Box("Bin", {0, 0.3f, 0}, {1, 1})->object().setLayer(Layers::NameToLayer("Trash"));
  Box("Stain", {0, -0.3f, 0}, {0.5f, 0.5f})->object().setLayer(Layers::NameToLayer("Tool2Interact"));
  Box("FarDirt", {3, 0, 0}, {0.5f, 0.5f})->object().setLayer(Layers::NameToLayer("Tool2Interact"));
  // Puts Dirt last in the hierarchy although it was created second. It still comes before Bin and
  // Stain in the results.
  holder->SetAsLastSibling();

  // FarDirt is on the right layer but starts at x = 2.75, out of the circle's reach.
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.5f, Layers::GetMask({"Tool2Interact"}))),
            (std::vector<std::string>{"Dirt", "Stain"}));
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.5f, Layers::GetMask({"Trash"}))),
            (std::vector<std::string>{"Bin"}));
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.5f, Layers::GetMask({"Trash", "Tool1Interact"}))),
            (std::vector<std::string>{"Cobweb", "Bin"}));
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.5f)),
            (std::vector<std::string>{"Cobweb", "Dirt", "Bin", "Stain"}));
  // An unknown layer name gives a mask that matches nothing, rather than falling back to all
  // layers.
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.5f, Layers::GetMask({"NoSuchLayer"})).empty());
}

TEST(Collider2DRegistration, ContentCanSetEveryShapeField) {
  for (auto [type, field] : {std::pair{"BoxCollider2D", "size"}, {"BoxCollider2D", "offset"},
                             {"CircleCollider2D", "radius"}, {"CircleCollider2D", "offset"}}) {
    const ComponentType* t = ComponentRegistry::Find(type);
    // Must stop the test here, as t is dereferenced next.
    ASSERT_NE(t, nullptr) << type;
    EXPECT_TRUE(t->canCreate()) << type;
    EXPECT_NE(t->FindField(field), nullptr) << type << "." << field;
  }
}

TEST_F(Physics2DTest, DisabledRemovedAndInactiveCollidersAreNotFound) {
  BoxCollider2D* disabled = Box("Disabled", {}, {1, 1});
  BoxCollider2D* inactive = Box("Inactive", {}, {1, 1}, SceneObject::Create("Hidden"));
  BoxCollider2D* removed = Box("Removed", {}, {1, 1});
  Box("Live", {}, {1, 1});
  disabled->setEnabled(false);
  // Switched off through the parent: the collider's own object is not touched, yet it drops out of
  // the query.
  inactive->object().parent()->SetActive(false);
  SceneObject::Destroy(&removed->object());
  // Removal waits for the end of the frame, like every other removal.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"Removed", "Live"}));
  Frames(1);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"Live"}));
  disabled->setEnabled(true);
  inactive->object().parent()->SetActive(true);
  // Colliders that are switched on again take their old places by creation order and are not
  // appended after Live.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"Disabled", "Inactive", "Live"}));
}

}  // namespace
