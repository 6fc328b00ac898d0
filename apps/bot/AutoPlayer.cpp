#include "apps/bot/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "apps/bot/TaskOrder.h"
#include "apps/bot/TouchAim.h"
#include "game/content/CatalogueNames.h"
#include "game/content/ItemsData.h"
#include "game/content/ToolTable.h"
#include "game/interaction/CleaningTool.h"
#include "game/interaction/Item.h"
#include "game/interaction/Tutorial.h"
#include "game/room/RoomScene.h"
#include "game/state/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/input/PointerRaycaster.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/list/Camera.h"
#include "platform/render/list/SpriteRenderer.h"
#include "platform/ui/Button.h"

namespace {
// A quick, sure hand: a drag takes at most 0.3 s at 60 frames a second.
constexpr int kDragFrames = 18;
// Long enough for the slowest thing the game does after a touch (a tool's
// cleaning and glide home, an erased drawer's fade), short enough to report a
// refused touch soon.
constexpr double kSettleSeconds = 5;
// A dropped thing finds the trash within 0.5 world units; aims keep inside that.
constexpr float kTrashReach = 0.4f;
// How much of the snap distance an aim may give away to keep the finger on the screen.
constexpr float kSnapSlackShare = 0.75f;
// Prompts and popups open with an animation and the screen blocked meanwhile.
constexpr double kPopupSeconds = 6;


const char* ActionName(ItemActionType action) {
  switch (action) {
    case ItemActionType::rotate: return "rotate";
    case ItemActionType::move: return "move";
    case ItemActionType::moveAndChangeSprite: return "moveAndChangeSprite";
    case ItemActionType::dispose: return "dispose";
    case ItemActionType::clean: return "clean";
    case ItemActionType::changeSprite: return "changeSprite";
    case ItemActionType::eraseSprite: return "eraseSprite";
    default: return "none";
  }
}

bool IsOpen(const Ref<SceneObject>& popup) { return popup && popup->activeInHierarchy(); }

std::string Where(Vec3 world) {
  std::ostringstream text;
  text.precision(3);
  text << "(" << world.x << ", " << world.y << ")";
  return text.str();
}
}  // namespace

// One catalogue row and the object the room made for it.
struct AutoPlayer::Task {
  std::string key;
  ItemData row;
  Ref<SceneObject> object;
  std::string startAnchor;
  std::string target;  // what the last touch aimed at, for the report

  // Done, or on its way: gone, switched off, hidden, or out of reach of touches.
  bool Finished() const {
    SceneObject* o = object.get();
    if (!o || o->isBeingDestroyed() || !o->activeInHierarchy()) return true;
    const Item* item = o->GetComponent<Item>();
    const Collider2D* collider = o->GetComponent<Collider2D>();
    const SpriteRenderer* sprite = o->GetComponent<SpriteRenderer>();
    return (item && !item->enabled()) || (collider && !collider->enabled()) || (sprite && !sprite->enabled());
  }
};

AutoPlayer::AutoPlayer(Engine& engine, std::function<void()> stepFrame, double frameSeconds, std::uint64_t seed)
    : engine_(engine),
      stepFrame_([this, step = std::move(stepFrame)] {
        step();
        elapsed_ += frameSeconds_;
      }),
      frameSeconds_(frameSeconds),
      input_([this] { stepFrame_(); }, frameSeconds),
      random_(seed) {}

void AutoPlayer::Wait(double seconds) {
  for (int frame = 0; frame * frameSeconds_ < seconds - 1e-9; ++frame) stepFrame_();
}

bool AutoPlayer::WaitFor(const std::function<bool()>& condition, double seconds) {
  for (int frame = 0; frame * frameSeconds_ <= seconds; ++frame) {
    if (condition()) return true;
    stepFrame_();
  }
  return condition();
}

// An advert may come up while a scene changes; it is closed so that play goes on.
bool AutoPlayer::WaitForSceneOtherThan(const std::string& scene) {
  return WaitFor([&] { return !DismissAdvert() && engine_.sceneName() != scene; }, kPopupSeconds);
}

bool AutoPlayer::Fail(std::string problem) {
  problem_ = room_ > 0 ? "room " + std::to_string(room_) + ": " + problem : std::move(problem);
  return false;
}

SceneObject* AutoPlayer::ButtonFor(const std::string& operation, int argument, bool anyArgument) const {
  SceneObject* found = nullptr;
  SceneObject::VisitActive([&](SceneObject& o) {
    if (const Button* button = o.GetComponent<Button>())
      for (const Binding& call : button->onClick)
        if (call.operation == operation && (anyArgument || call.argument.As<int>() == argument)) {
          found = &o;
          return true;
        }
    return false;
  });
  return found;
}

bool AutoPlayer::TapButton(const std::string& operation, int argument, bool anyArgument) {
  SceneObject* object = ButtonFor(operation, argument, anyArgument);
  if (!object || !object->GetComponent<Button>()->IsInteractable()) return false;
  const auto point = TouchAim::PressPoint(*object);
  if (!point) return false;
  input_.Tap(*point);
  return true;
}

bool AutoPlayer::TapButtonWhenReady(const std::string& operation, double seconds, int argument, bool anyArgument) {
  return WaitFor([&] { return TapButton(operation, argument, anyArgument); }, seconds);
}

// The demo network's adverts cover the screen until closed.
bool AutoPlayer::DismissAdvert() { return TapButton("CloseClick"); }

bool AutoPlayer::PlayToMap() {
  const double deadline = elapsed_ + 60;
  bool homeSettled = false, rewardCollected = false;
  while (elapsed_ < deadline) {
    if (DismissAdvert()) continue;
    const std::string scene = engine_.sceneName();
    if (scene == "Map" && ButtonFor("btnPlayClick", 0, true)) return true;
    if (scene == "Home") {
      // The privacy prompt opens a second after the home screen; going on
      // before it would walk past it.
      if (!homeSettled) Wait(1.5);
      homeSettled = true;
      if (TapButton("AccpetBtn") || TapButton("NoThanks")) {
        Wait(0.5);
        continue;
      }
      // The daily reward, collected once and closed when it stays, as on the sixth day.
      if (!rewardCollected && TapButton("Collect")) {
        rewardCollected = true;
        Wait(1.5);
        continue;
      }
      if (rewardCollected && TapButton("Play")) {
        Wait(0.5);
        continue;
      }
      // A second press would load the map twice, so the first has its time; an
      // advert coming up under the finger may still have taken it.
      if (TapButton("btnPlayClick")) {
        WaitForSceneOtherThan("Home");
        continue;
      }
    } else {
      homeSettled = false;
    }
    if (scene == "Room" && !LeaveRoom()) return false;
    Wait(0.1);
  }
  return Fail("could not get to the map from the scene '" + engine_.sceneName() + "'");
}

bool AutoPlayer::LeaveRoom() {
  if (TapButton("btnHomeClick")) return WaitForSceneOtherThan("Room");
  // Mid-room: the pause popup has the way home.
  if (TapButton("btnPauseClick") && TapButtonWhenReady("btnHomeClick", kPopupSeconds))
    return WaitForSceneOtherThan("Room");
  return true;
}

bool AutoPlayer::OpenRoomFromMap(int room) {
  SceneObject* button = ButtonFor("btnPlayClick", room, false);
  if (!button) return Fail("the map has no button for room " + std::to_string(room));
  const double deadline = elapsed_ + 30;
  while (elapsed_ < deadline) {
    if (DismissAdvert()) continue;
    // An advert coming up between press and release takes the tap; then it is tried again.
    if (TapButton("btnPlayClick", room, false) && WaitForSceneOtherThan("Map")) return true;
    button = ButtonFor("btnPlayClick", room, false);
    if (!button) return Fail("the map lost its button for room " + std::to_string(room));
    if (!button->GetComponent<Button>()->IsInteractable())
      return Fail("room " + std::to_string(room) + " is locked on the map");
    // Turn the carousel towards the room's card.
    const Vec2 at = InputDriver::ScreenPointOf(*button);
    const bool ahead = at.x > static_cast<float>(Screen::width()) / 2 || at.y < 0;
    if (!TapButton(ahead ? "ForwardButtonPressed" : "BackwardButtonPressed")) Wait(0.1);
    Wait(0.6);
  }
  return Fail("could not reach room " + std::to_string(room) + "'s button on the map");
}

bool AutoPlayer::Tap(const SceneObject& object) {
  const auto point = TouchAim::PressPoint(object);
  if (!point) {
    const SceneObject* over = PointerRaycaster::TopObjectAt(InputDriver::ScreenPointOf(object));
    return Fail(object.name() +
                " cannot be touched: " + (over ? over->Path() + " lies over it" : "it is off the screen"));
  }
  input_.Tap(*point);
  return true;
}

bool AutoPlayer::DragOnto(const SceneObject& object, Vec3 worldTarget, float liftPx, const std::string& where,
                          float upwardSlack) {
  const std::vector<Vec2> presses = TouchAim::PressPoints(object);
  if (presses.empty()) {
    const SceneObject* over = PointerRaycaster::TopObjectAt(InputDriver::ScreenPointOf(object));
    return Fail(object.name() +
                " cannot be picked up: " + (over ? over->Path() + " lies over it" : "it is off the screen"));
  }
  const Vec2 from = Camera::WorldToScreen(object.position());
  // On a short screen a carried thing riding above the finger cannot get down
  // to a place near the bottom edge; it aims higher while that still counts.
  for (float up : {0.0f, upwardSlack / 2, upwardSlack}) {
    const Vec2 to = Camera::WorldToScreen(worldTarget + Vec3{0, up, 0});
    for (Vec2 press : presses)
      if (auto drag = TouchAim::DragPath(press, from, to, liftPx, kDragFrames)) {
        input_.Drag(drag->path, drag->frames * frameSeconds_);
        return true;
      }
    if (upwardSlack <= 0) break;
  }
  return Fail("carrying " + object.name() + " to " + where + " " + Where(worldTarget) +
              " would take the finger off the screen");
}

RoomResult AutoPlayer::PlayRoom(int room) {
  room_ = 0;
  problem_.clear();
  RoomResult result;
  result.room = room;
  auto finish = [&]() -> RoomResult {
    result.problem = problem_;
    return Finish(result);
  };

  RoomScene* previous = RoomScene::instance.get();
  const bool nextFromPopup = engine_.sceneName() == "Room" && previous && IsOpen(previous->PopUpLevelCompleted) &&
                             GameData::CurrentLevel + 1 == room;
  if (nextFromPopup) {
    if (!TapButtonWhenReady("btnNextLevelClick", kPopupSeconds)) {
      Fail("the level-completed popup's next-room button cannot be touched");
      return finish();
    }
  } else if (!PlayToMap() || !OpenRoomFromMap(room)) {
    return finish();
  }
  room_ = room;
  // The scene is reloaded at the end of the frame of the touch, with its popups closed.
  auto opened = [&] {
    RoomScene* scene = RoomScene::instance.get();
    return engine_.sceneName() == "Room" && scene && GameData::CurrentLevel == room &&
           !IsOpen(scene->PopUpLevelCompleted) && !IsOpen(scene->PopUpWIN);
  };
  if (!WaitFor([&] { return !DismissAdvert() && opened(); }, kPopupSeconds)) {
    Fail("the room did not open");
    return finish();
  }
  // The room holds still for its first two seconds; an advert may cover it.
  WaitFor([&] { return !DismissAdvert() && !RoomScene::bPause; }, 4);

  const std::string group = "ImageBG/" + CatalogueNames::RoomGroup(room) + "/";
  std::vector<Task> tasks;
  for (const auto& [key, row] : *ItemsData::ActiveRoom) {
    Task task{key, row, {}, {}, {}};
    for (const std::string& anchor : ItemData::SplitList(row.START_POS_ANCHORS, false))
      if (SceneObject* a = SceneObject::Find(group + anchor))
        for (const auto& child : a->children())
          if (child->name() == CatalogueNames::ObjectName(key)) {
            task.object = child.get();
            task.startAnchor = anchor;
          }
    if (!task.object) {
      Fail(key + " is on none of its start anchors " + row.START_POS_ANCHORS);
      return finish();
    }
    tasks.push_back(std::move(task));
  }

  if (Tutorial::bTutorial && !FollowTutorial()) return finish();

  std::vector<std::string> order = TaskOrder::Draw(*ItemsData::ActiveRoom, random_);
  const int total = static_cast<int>(tasks.size());
  for (const std::string& key : order) {
    Task& task = *std::find_if(tasks.begin(), tasks.end(), [&](const Task& t) { return t.key == key; });
    if (task.Finished()) continue;
    if (TimeRanOut()) return finish();
    int unfinished = 0;
    for (const Task& t : tasks) unfinished += !t.Finished();
    if (unfinished == 1 && beforeLastTask_) {
      WaitFor([&] { return GameData::CompletedTasks == total - 1 && !Item::bCleaning && !CleaningTool::bCleaning; },
              kSettleSeconds);
      beforeLastTask_(room);
    }
    if (!DoTask(task) || !WaitUntilSettled(task)) return finish();
  }

  const bool ended = WaitFor(
      [&] {
        RoomScene* scene = RoomScene::instance.get();
        const SceneObject* home = ButtonFor("btnHomeClick", 0, true);
        return scene && (IsOpen(scene->PopUpLevelCompleted) || IsOpen(scene->PopUpWIN)) && home &&
               TouchAim::PressPoint(*home).has_value();
      },
      kSettleSeconds);
  result.won = ended && GameData::CompletedTasks == GameData::TotalTasks;
  if (!result.won)
    Fail(std::to_string(GameData::CompletedTasks) + " of " + std::to_string(GameData::TotalTasks) +
         " tasks were counted and the room's end popup " + (ended ? "opened anyway" : "did not open"));
  return finish();
}

RoomResult AutoPlayer::Finish(RoomResult result) {
  result.completed = GameData::CompletedTasks;
  result.total = GameData::TotalTasks;
  result.secondsLeft = GameData::TimeLeft;
  return result;
}

// Does what the pointing hand shows, as soon as it has shown it.
bool AutoPlayer::FollowTutorial() {
  Tutorial* tutorial = Tutorial::Instance.get();
  if (!tutorial) return Fail("the tutorial runs without its component");
  auto phase = [](int wanted) { return [wanted] { return Tutorial::TutorialPhase == wanted; }; };

  // The first tool, once the demonstration has let it glide home.
  if (!WaitFor(phase(2), 15)) return Fail("the tutorial never asked for the tool");
  SceneObject* slot = tutorial->F1Start ? tutorial->F1Start->FindChild(ToolTable::SlotName(1)) : nullptr;
  CleaningTool* tool = nullptr;
  WaitFor(
      [&] { return slot && (tool = slot->GetComponentInChildren<CleaningTool>()) && CleaningTool::activeToolNo == 0; },
      3);
  if (!tool) return Fail("the tutorial's first tool did not come back to its slot");
  Wait(0.3);
  SceneObject* dirt = nullptr;
  for (const auto& child : tutorial->F1End->children())
    if (child->GetComponent<Collider2D>()) dirt = child.get();
  if (!dirt) return Fail("the tutorial points at " + tutorial->F1End->Path() + ", which holds no dirt");
  const Vec2 spot = dirt->GetComponent<Collider2D>()->worldCentre();
  if (!DragOnto(tool->object(), {spot.x, spot.y, 0}, 0, dirt->Path())) return false;
  if (!WaitFor([] { return Tutorial::TutorialPhase >= 3; }, 1))
    return Fail("the tutorial did not take the cleaning of " + dirt->Path());

  if (!WaitFor(phase(4), 10)) return Fail("the tutorial never asked for the tap");
  if (tutorial->F2Start->childCount() == 0) return Fail(tutorial->F2Start->Path() + " holds nothing to tap");
  if (!Tap(*tutorial->F2Start->child(0))) return false;
  if (!WaitFor([] { return Tutorial::TutorialPhase >= 5; }, 1)) return Fail("the tutorial did not take the tap");

  if (!WaitFor(phase(7), 15)) return Fail("the tutorial never asked for the drag");
  if (tutorial->F3Start->childCount() != 1)
    return Fail(tutorial->F3Start->Path() + " does not hold the one thing to carry");
  if (!DragOnto(*tutorial->F3Start->child(0), tutorial->F3End->position(), Item::kHeldAboveFingerPx,
                tutorial->F3End->Path()))
    return false;
  if (!WaitFor([] { return Tutorial::TutorialPhase >= 8; }, 1))
    return Fail("the tutorial did not take the drag to " + tutorial->F3End->Path());

  if (!WaitFor(phase(9), 10)) return Fail("the tutorial never asked for the hint");
  if (!tutorial->btnHints || !Tap(tutorial->btnHints->object()))
    return Fail("the tutorial's hint button cannot be touched");
  if (!WaitFor([] { return Tutorial::TutorialPhase == 100; }, 10))
    return Fail("the tutorial did not end after the hint");
  return true;
}

bool AutoPlayer::DoTask(Task& task) {
  SceneObject& object = *task.object;
  const std::string group = "ImageBG/" + CatalogueNames::RoomGroup(room_) + "/";
  switch (task.row.ACTION) {
    case ItemActionType::clean: {
      CleaningTool* tool = nullptr;
      for (int slot = 1; slot <= ToolTable::kSlotCount; ++slot)
        if (SceneObject* mask = SceneObject::Find(ToolTable::SlotName(slot)))
          if (CleaningTool* t = mask->GetComponentInChildren<CleaningTool>(); t && t->toolType == task.row.TOOL)
            tool = t;
      if (!tool) return Fail("no tool slot holds the tool for " + task.key);
      // One tool at a time: the last one has to be home first.
      WaitFor([] { return CleaningTool::activeToolNo == 0; }, kSettleSeconds);
      const Vec2 centre = object.GetComponent<Collider2D>()->worldCentre();
      task.target = Where({centre.x, centre.y, 0});
      return DragOnto(tool->object(), {centre.x, centre.y, 0}, 0, task.key);
    }
    case ItemActionType::dispose: {
      SceneObject* trash = SceneObject::Find(group + "Trash");
      const Collider2D* bin = trash ? trash->GetComponent<Collider2D>() : nullptr;
      if (!bin) return Fail("the room has no trash to drop " + task.key + " into");
      task.target = "the trash";
      // Anywhere within the trash's reach of its top edge is in.
      float top = 0;
      if (const auto* box = trash->GetComponent<BoxCollider2D>()) top = box->size().y * trash->lossyScale().y / 2;
      if (const auto* circle = trash->GetComponent<CircleCollider2D>()) top = circle->worldRadius();
      return DragOnto(object, {bin->worldCentre().x, bin->worldCentre().y, 0}, Item::kHeldAboveFingerPx, task.target,
                      top + kTrashReach);
    }
    case ItemActionType::move:
    case ItemActionType::moveAndChangeSprite: {
      std::vector<std::string> places{task.row.END_POS_ANCHOR};
      for (const std::string& alternative : ItemData::SplitList(task.row.END_POS_ANCHOR2, false))
        if (!alternative.empty()) places.push_back(alternative);
      std::vector<SceneObject*> free;
      for (const std::string& name : places)
        if (SceneObject* anchor = SceneObject::Find(group + name); anchor && anchor->childCount() == 0)
          free.push_back(anchor);
      if (free.empty())
        return Fail("every place for " + task.key + " is taken: " + task.row.END_POS_ANCHOR + " " +
                    task.row.END_POS_ANCHOR2);
      SceneObject* place = free[random_() % free.size()];
      task.target = place->name();
      // A carried object stops at the border however far the finger goes, so
      // a place beyond it is aimed at from the nearest point the object gets to.
      const Vec3 at = place->position();
      const Vec3 reach{std::max(at.x, Item::LeftBorder), std::min(at.y, Item::TopBorder), 0};
      if (Vec3::Distance(at, reach) >= object.GetComponent<Item>()->SnapItemOffset)
        task.target +=
            ", which lies out of reach beyond the drag border " + Where({Item::LeftBorder, Item::TopBorder, 0});
      return DragOnto(object, reach, Item::kHeldAboveFingerPx, task.target,
                      object.GetComponent<Item>()->SnapItemOffset * kSnapSlackShare);
    }
    default: task.target = "a tap"; return Tap(object);
  }
}

bool AutoPlayer::TimeRanOut() {
  RoomScene* scene = RoomScene::instance.get();
  if (!GameData::bOutOfTime && !(scene && (IsOpen(scene->PopUpLevelFailed) || IsOpen(scene->PopUpWatchVideoForTime))))
    return false;
  return !Fail("time ran out with " + std::to_string(GameData::CompletedTasks) + " of " +
               std::to_string(GameData::TotalTasks) + " tasks done");
}

bool AutoPlayer::WaitUntilSettled(Task& task) {
  if (WaitFor([&] { return task.Finished() && CleaningTool::activeToolNo == 0; }, kSettleSeconds)) return true;
  if (TimeRanOut()) return false;
  std::string problem = task.key + " (" + ActionName(task.row.ACTION) + ", from " + task.startAnchor +
                        ") was not done by " +
                        (task.row.ACTION == ItemActionType::clean ? "the tool dropped at " : "") + task.target;
  if (!task.row.ITEMS_LIST.empty()) problem += "; it needs " + task.row.ITEMS_LIST + " inside it first";
  return Fail(problem);
}
