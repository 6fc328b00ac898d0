/*
 * Checks every room's content against what a finger can do with it and gathers the faults as
 * ContentProblem entries. Run first passes the engine's ContentCheck the scenes and the template
 * paths that RoomTemplates builds from the catalogue and the tool table. It then loads the Room
 * scene in a new runtime for each pair of screen and room and hands it to a RoomVisit. The visit
 * finds the room's anchors and their hint twins, notes where the HUD lies and walks the catalogue
 * rows. Placement on the screen is checked on both devices, the rest on the phone only. All visits
 * append to one list, which goes through ContentProblem::Distinct on return.
 */
#include "apps/bot/RoomContentAudit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "apps/bot/TaskOrder.h"
#include "apps/bot/TouchAim.h"
#include "game/audio/SoundManager.h"
#include "game/content/CatalogueNames.h"
#include "game/content/ItemData.h"
#include "game/content/ItemsData.h"
#include "game/content/ToolTable.h"
#include "game/interaction/CleaningTool.h"
#include "game/interaction/Item.h"
#include "game/room/RoomScene.h"
#include "game/state/GameData.h"
#include "platform/audio/AudioSource.h"
#include "platform/backends/headless/HeadlessRuntime.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/Template.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/input/InputDriver.h"
#include "platform/input/PointerRaycaster.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/list/Camera.h"
#include "platform/render/list/Rect.h"
#include "platform/render/list/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
// Dividing the device pixels by pixelRatio gives the points in the name: 2532 / 3 = 844 and 1170 /
// 3 = 390.
struct AuditScreen {
  const char* name;
  int width, height;
  float pixelRatio;
  bool phone;  // touch areas are measured on the phone
};
// A landscape phone and a 4:3 tablet, in device pixels.
constexpr AuditScreen kScreens[] = {{"an 844x390 phone", 2532, 1170, 3, true},
                                    {"a 1024x768 tablet", 2048, 1536, 2, false}};

// Names the file in reports only; the scene itself is loaded by its name, Room.
constexpr const char* kRoomScene = "Scenes/Room.json";
// Anchors and their twins may differ by rounding, not by placement.
constexpr float kSamePlace = 0.01f;

// RoomTemplates and CheckForms both ask this, so the placed forms handed to the engine's check are
// the same ones that are later tested for a sprite.
bool ChangesForm(ItemActionType action) {
  return action == ItemActionType::changeSprite || action == ItemActionType::moveAndChangeSprite;
}

// Rounds for the message only. The callers compare the unrounded sides, so a side of 43.6 points
// reads as 44 in a report.
std::string Points(float w, float h) {
  std::ostringstream text;
  text << std::lround(w) << "x" << std::lround(h);
  return text.str();
}

// What a touch meets on screen of a collider: its two side lengths in device pixels.
std::optional<Vec2> TouchArea(const SceneObject& object) {
  // Goes through the object's transform before the camera, so its own and its parents' scale count
  // towards the size a finger meets.
  auto screen = [&](Vec2 local) { return Camera::WorldToScreen(object.TransformPoint({local.x, local.y, 0})); };
  if (const auto* box = object.GetComponent<BoxCollider2D>()) {
    // Three corners are enough, as the two sides that meet in the lower left one give both
    // lengths. With no offset and a size of 2 by 1 they are (-1, -0.5), (1, -0.5) and (-1, 0.5).
    // Measuring along the sides keeps a turned box from looking larger than it is, as an upright
    // frame around it would.
    const Vec2 o = box->offset(), half = box->size() * 0.5f;
    const Vec2 corner = screen(o - half);
    return Vec2{(screen({o.x + half.x, o.y - half.y}) - corner).Length(),
                (screen({o.x - half.x, o.y + half.y}) - corner).Length()};
  }
  if (const auto* circle = object.GetComponent<CircleCollider2D>()) {
    // The radius is already in world units, so the object's transform is not applied again. The
    // diameter along the x axis stands for both sides.
    const Vec2 c = circle->worldCentre();
    const float across = (Camera::WorldToScreen({c.x + circle->worldRadius(), c.y, 0}) -
                          Camera::WorldToScreen({c.x - circle->worldRadius(), c.y, 0}))
                             .Length();
    return Vec2{across, across};
  }
  // Only boxes and circles are measured; for anything else CheckTouchArea reports that there is no
  // collider to touch.
  return std::nullopt;
}

// One room on one screen. It keeps plain pointers into the loaded scene and references to the
// screen and the problem list, so it must not outlive the runtime it checks.
class RoomVisit {
 public:
  RoomVisit(int room, const AuditScreen& screen, std::vector<ContentProblem>& problems)
      : room_(room), screen_(screen), problems_(problems), items_(CatalogueNames::CollectionFile(room)) {}

  // Expects the Room scene to be loaded for this room and ItemsData::ActiveRoom to hold its rows.
  // The order matters: Anchor uses both groups without a null check, and CheckReachable reads the
  // HUD rectangles that CollectInterface stores.
  void Check(HeadlessRuntime& runtime) {
    group_ = Child(SceneObject::Find("RoomCanvas"), "ImageBG/" + CatalogueNames::RoomGroup(room_));
    twins_ = Child(SceneObject::Find("HintCanvas"), "HelpImageBG/" + CatalogueNames::RoomGroup(room_));
    if (!group_ || !twins_) {
      Report(kRoomScene, "ImageBG/" + CatalogueNames::RoomGroup(room_), "",
             "the room's anchors or their hint twins are missing");
      return;
    }
    CollectInterface();
    for (const auto& [key, row] : *ItemsData::ActiveRoom) CheckRow(key, row);
    // These checks look at sizes in points, world positions, templates and sounds, so one screen
    // is enough for them.
    if (screen_.phone) {
      CheckTools();
      CheckTrash();
      CheckForms(runtime);
      CheckSounds();
    }
  }

 private:
  // Passes a missing canvas on as null, so Check reports it together with a missing group.
  static SceneObject* Child(SceneObject* root, const std::string& path) {
    return root ? root->FindChild(path) : nullptr;
  }

  // An empty field means that the object as a whole is at fault, for instance because it is
  // missing.
  void Report(std::string file, std::string object, std::string field, std::string message) {
    problems_.push_back({std::move(file), std::move(object), std::move(field), std::move(message)});
  }
  std::string AnchorPath(const std::string& anchor) const {
    return "RoomCanvas/ImageBG/" + CatalogueNames::RoomGroup(room_) + "/" + anchor;
  }

  // The interface drawn around the room: every visible picture of the HUD.
  void CollectInterface() {
    // Without a HUD the list stays empty, and no start anchor counts as covered.
    SceneObject* hud = SceneObject::Find("Canvas/HUD");
    if (!hud) return;
    std::vector<SceneObject*> stack{hud};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      // Skipping here leaves out the whole branch, since the children are pushed further down. An
      // object that is active but has no picture of its own still gets its children visited.
      if (!o->activeInHierarchy()) continue;
      if (const Image* image = o->GetComponent<Image>(); image && image->enabled())
        if (const auto* rect = o->GetComponent<RectTransform>()) interface_.push_back({o->Path(), rect->screenRect()});
      for (const auto& child : o->children()) stack.push_back(child.get());
    }
  }

  // Whether an anchor exists under both groups at one place; the anchor, or nothing.
  SceneObject* Anchor(const std::string& name, const std::string& key, const char* role) {
    // Both lookups come before any report, so a name missing from both groups gives two problems.
    // A missing twin does not stop the caller, which still gets the anchor.
    SceneObject* anchor = group_->FindChild(name);
    SceneObject* twin = twins_->FindChild(name);
    const std::string what = std::string(role) + " of " + key;
    if (!anchor) Report(kRoomScene, AnchorPath(name), "", "missing: the " + what);
    if (!twin)
      Report(kRoomScene, "HintCanvas/HelpImageBG/" + CatalogueNames::RoomGroup(room_) + "/" + name, "",
             "missing: the hint twin of the " + what);
    if (anchor && twin && screen_.phone) {
      // Each axis is compared on its own and z is left out: x values of 1.000 and 1.008 pass, 1.00
      // and 1.02 are reported.
      const Vec3 a = anchor->position(), b = twin->position();
      if (std::abs(a.x - b.x) > kSamePlace || std::abs(a.y - b.y) > kSamePlace)
        Report(kRoomScene, AnchorPath(name), "localPosition",
               "the hint twin lies elsewhere: (" + std::to_string(a.x) + ", " + std::to_string(a.y) + ") against (" +
                   std::to_string(b.x) + ", " + std::to_string(b.y) + ")");
    }
    return anchor;
  }

  void CheckRow(const std::string& key, const ItemData& row) {
    const std::string name = CatalogueNames::ObjectName(key);
    // The default holds unless the object is found under a start anchor below. The start anchors
    // are therefore walked first, as the border check on the end anchors needs the object's own
    // distance.
    float snapDistance = Item::kDefaultSnapItemOffset;
    for (const std::string& start : ItemData::SplitList(row.START_POS_ANCHORS, true)) {
      SceneObject* anchor = Anchor(start, key, "start anchor");
      if (!anchor) continue;
      CheckReachable(*anchor, key);
      // A row may name several start anchors while the object hangs under only some of them. The
      // others are still checked for their twin and their place on the screen.
      for (const auto& child : anchor->children())
        if (child->name() == name) {
          if (const Item* item = child->GetComponent<Item>()) snapDistance = item->SnapItemOffset;
          if (row.ACTION == ItemActionType::clean) continue;  // the tools find dirt by place, not by touch
          if (screen_.phone) CheckTouchArea(*child, items_, name);
          CheckUncovered(*child, *anchor);
        }
    }
    // The end anchors of the other actions are not looked at.
    if (row.ACTION != ItemActionType::move && row.ACTION != ItemActionType::moveAndChangeSprite &&
        row.ACTION != ItemActionType::changeSprite)
      return;
    std::vector<std::string> ends{row.END_POS_ANCHOR};
    for (const std::string& alternative : ItemData::SplitList(row.END_POS_ANCHOR2, true)) ends.push_back(alternative);
    for (std::size_t i = 0; i < ends.size(); ++i) {
      SceneObject* anchor = Anchor(ends[i], key, i == 0 ? "end anchor" : "alternative end anchor");
      // A changeSprite object is tapped and not carried, so the drag border does not matter to it.
      if (anchor && screen_.phone && row.ACTION != ItemActionType::changeSprite)
        CheckInsideBorder(*anchor, key, snapDistance);
    }
  }

  void CheckReachable(const SceneObject& anchor, const std::string& key) {
    // Tests the anchor's point, not the object's outline; a point exactly on the screen's edge
    // still passes. On the phone an x of 2540 is past the width of 2532 and is reported.
    const Vec2 at = Camera::WorldToScreen(anchor.position());
    if (at.x < 0 || at.y < 0 || at.x > static_cast<float>(screen_.width) || at.y > static_cast<float>(screen_.height)) {
      Report(kRoomScene, anchor.Path(), "localPosition",
             "the start anchor of " + key + " is off the screen of " + screen_.name);
      return;
    }
    // Stops at the first picture that covers the point, so an anchor gets at most one problem per
    // call however many pictures overlap there.
    for (const auto& [path, rect] : interface_)
      if (rect.Contains(at)) {
        Report(kRoomScene, anchor.Path(), "localPosition",
               "the start anchor of " + key + " lies under " + path + " on " + screen_.name);
        return;
      }
  }

  // Some part of the object has to be on top where a finger lands.
  void CheckUncovered(const SceneObject& object, const SceneObject& anchor) {
    // The auto player takes its press points for drags from the same function, so an object that
    // fails here could not be picked up by it either.
    if (!TouchAim::PressPoints(object).empty()) return;
    const SceneObject* over = PointerRaycaster::TopObjectAt(InputDriver::ScreenPointOf(object));
    Report(kRoomScene, anchor.Path(), "localPosition",
           object.name() + " cannot be touched anywhere on " + screen_.name + ": " +
               (over ? over->Path() + " lies over it" : "it is off the screen"));
  }

  void CheckTouchArea(const SceneObject& object, const std::string& file, const std::string& name) {
    const std::optional<Vec2> area = TouchArea(object);
    if (!area) {
      Report(file, name, "", "has no collider to touch");
      return;
    }
    // From device pixels to points: 120 by 150 pixels at a ratio of 3 is 40 by 50 points. One
    // short side is enough for a report.
    const float w = area->x / screen_.pixelRatio, h = area->y / screen_.pixelRatio;
    if (w < RoomContentAudit::kMinTouchPoints || h < RoomContentAudit::kMinTouchPoints)
      Report(file, name, object.GetComponent<BoxCollider2D>() ? "BoxCollider2D.size" : "CircleCollider2D.radius",
             "touch area " + Points(w, h) + " points on " + screen_.name + ", under 44x44");
  }

  // A carried object stops at the border; it still lands when that is within its snap distance.
  void CheckInsideBorder(const SceneObject& anchor, const std::string& key, float snapDistance) {
    const Vec3 at = anchor.position();
    // Clamps the target the way AutoPlayer::DoTask does, x to the left border and y to the top
    // one. With a left border of -6, an anchor at x = -6.5 below the top border is 0.5 out of
    // reach; a snap distance of 0.5 is then reported, 0.6 is not.
    const Vec3 reach{std::max(at.x, Item::LeftBorder), std::min(at.y, Item::TopBorder), 0};
    if (Vec3::Distance(at, reach) >= snapDistance)
      Report(
          kRoomScene, anchor.Path(), "localPosition",
          "the end anchor of " + key + " lies beyond the drag border (TopLeftBorder), out of a carried object's reach");
  }

  void CheckTools() {
    for (int slot = 1; slot <= ToolTable::kSlotCount; ++slot) {
      // Taken from the tool table rather than from the scene, so an empty slot can still be
      // reported under its template.
      const std::string file = std::string(ToolTable::InSlot(slot)->templatePath) + ".json";
      SceneObject* mask = SceneObject::Find(ToolTable::SlotName(slot));
      const CleaningTool* tool = mask ? mask->GetComponentInChildren<CleaningTool>() : nullptr;
      // A missing slot, tool or rectangle all end up as null here and share one report.
      const RectTransform* rect = tool ? tool->object().GetComponent<RectTransform>() : nullptr;
      if (!rect) {
        Report(file, "", "", "the tool is not in its slot " + ToolTable::SlotName(slot));
        continue;
      }
      const auto corners = rect->screenCorners();
      // Corners 1 and 3 are taken as the neighbours of corner 0, so these are the lengths of two
      // adjoining sides.
      const float w = (corners[1] - corners[0]).Length() / screen_.pixelRatio;
      const float h = (corners[3] - corners[0]).Length() / screen_.pixelRatio;
      if (std::min(w, h) < RoomContentAudit::kMinTouchPoints)
        Report(file, tool->object().name(), "RectTransform.sizeDelta",
               "touch area " + Points(w, h) + " points on " + screen_.name + ", under 44x44");
    }
  }

  void CheckTrash() {
    bool disposes = false;
    for (const auto& [key, row] : *ItemsData::ActiveRoom) disposes |= row.ACTION == ItemActionType::dispose;
    // A room that throws nothing away needs no trash.
    if (!disposes) return;
    SceneObject* trash = group_->FindChild("Trash");
    const auto* bin = trash ? trash->GetComponent<Collider2D>() : nullptr;
    // A missing trash leaves bin null and is caught here, which is why the next branch can use
    // trash without a check. That branch gives no snap allowance: a trash exactly on the border is
    // already reported.
    if (!bin || trash->layer() != Layers::NameToLayer("Trash"))
      Report(kRoomScene, AnchorPath("Trash"), "",
             "the room throws things away but has no trash collider on the layer Trash");
    else if (trash->position().y >= Item::TopBorder || trash->position().x <= Item::LeftBorder)
      Report(kRoomScene, trash->Path(), "localPosition", "the trash lies beyond the drag border (TopLeftBorder)");
  }

  // Each object's, placed form's and alternative's template shows a sprite.
  void CheckForms(HeadlessRuntime& runtime) {
    // A set, so a form that several rows share is loaded and reported once.
    std::set<std::string> names;
    for (const auto& [key, row] : *ItemsData::ActiveRoom) {
      const std::string name = CatalogueNames::ObjectName(key);
      names.insert(name);
      if (ChangesForm(row.ACTION)) names.insert(CatalogueNames::PlacedForm(name));
      for (const std::string& form : ItemData::SplitList(row.PREFAB2, true)) names.insert(form);
    }
    // The copies are made under an inactive parent, so none of them becomes active in the room
    // being checked, and that one parent is destroyed at the end.
    SceneObject* holder = SceneObject::Create("Audit");
    holder->SetActive(false);
    for (const std::string& name : names) {
      auto form = runtime.game().resources().LoadTemplate(CatalogueNames::TemplatePath(room_, name));
      if (!form) continue;  // the engine's check names the missing template
      SceneObject* object = form->Instantiate(holder);
      const SpriteRenderer* sprite = object ? object->GetComponent<SpriteRenderer>() : nullptr;
      if (!sprite || !sprite->sprite()) Report(items_, name, "SpriteRenderer.sprite", "shows no sprite");
    }
    SceneObject::Destroy(holder);
  }

  void CheckSounds() {
    SoundManager* sounds = SoundManager::instance.get();
    if (!sounds) {
      Report("Prefabs/SoundManager.json", "SoundManager", "", "the room has no sound manager");
      return;
    }
    // Pairs each source with its field name so that a report can say which one is silent. A source
    // that is not set and one without a clip count alike.
    const std::pair<const char*, const Ref<AudioSource>*> sources[] = {
        {"buttonClick", &sounds->buttonClick},     {"menuMusic", &sounds->menuMusic},
        {"gameplayMusic", &sounds->gameplayMusic}, {"toolClick", &sounds->toolClick},
        {"taskCompleted", &sounds->taskCompleted}, {"error", &sounds->error},
        {"timeCountdown", &sounds->timeCountdown}, {"levelCleared", &sounds->levelCleared},
        {"levelFailed", &sounds->levelFailed},     {"popup", &sounds->popup}};
    for (const auto& [field, source] : sources)
      if (!*source || !(*source)->clip())
        Report("Prefabs/SoundManager.json", "SoundManager", field, "plays no sound from sounds.json");
  }

  int room_;
  const AuditScreen& screen_;
  std::vector<ContentProblem>& problems_;
  // The room's collection file, named in reports about its objects.
  std::string items_;
  // Owned by the scene, and null until Check has looked them up.
  SceneObject* group_ = nullptr;
  SceneObject* twins_ = nullptr;
  // Path and screen rectangle of each HUD picture, in the same screen coordinates as
  // Camera::WorldToScreen gives.
  std::vector<std::pair<std::string, Rect>> interface_;
};
}  // namespace

// Switches ItemsData from room to room as it goes and leaves it on the last one, so a caller must
// not count on the active room staying as it was.
std::set<std::string> RoomContentAudit::RoomTemplates() {
  std::set<std::string> paths;
  for (int slot = 1; slot <= ToolTable::kSlotCount; ++slot) paths.insert(ToolTable::InSlot(slot)->templatePath);
  for (int room = 1; room <= GameData::kRoomCount; ++room) {
    // Has to come before the loop, which reads the rows through ActiveRoom.
    ItemsData::Init(room);
    for (const auto& [key, row] : *ItemsData::ActiveRoom) {
      const std::string name = CatalogueNames::ObjectName(key);
      paths.insert(CatalogueNames::TemplatePath(room, name));
      if (ChangesForm(row.ACTION)) paths.insert(CatalogueNames::TemplatePath(room, CatalogueNames::PlacedForm(name)));
      for (const std::string& form : ItemData::SplitList(row.PREFAB2, true)) paths.insert(CatalogueNames::TemplatePath(room, form));
    }
  }
  return paths;
}

std::vector<ContentProblem> RoomContentAudit::Run(const HeadlessOptions& options) {
  // The audit never touches a player's store.
  HeadlessOptions fresh = options;
  fresh.storeFile.clear();
  std::vector<ContentProblem> problems;
  {
    // The braces end this runtime before the visits below start their own.
    HeadlessRuntime runtime(fresh);
    const std::set<std::string> named = RoomTemplates();
    // The scenes the game loads by name: the flow from the splash screen to the rooms.
    problems = ContentCheck::Run(runtime.game().resources(), {{"Items", "Popups", "Prefabs"},
                                                              {named.begin(), named.end()},
                                                              {"Splash", "Home", "Map", "Room"}});
  }
  for (const AuditScreen& screen : kScreens)
    for (int room = 1; room <= GameData::kRoomCount; ++room) {
      // The screen's size is part of the options, so each visit gets a copy of them and a runtime
      // of its own.
      HeadlessOptions visit = fresh;
      visit.width = screen.width;
      visit.height = screen.height;
      visit.pixelRatio = screen.pixelRatio;
      HeadlessRuntime runtime(visit);
      Preferences::SetInt("TUTORIAL", 1);  // the tutorial's hand would stand over the room
      // Room choice and tutorial setting are both made before LoadScene, so that they are in place
      // when the scene is built.
      RoomScene::selectedRoom = room;
      // A room that cannot be built is a fault the engine's check has named.
      if (!runtime.LoadScene("Room")) return ContentProblem::Distinct(problems);
      runtime.Frames(1);
      RoomVisit(room, screen, problems).Check(runtime);
    }
  return ContentProblem::Distinct(problems);
}
