/*
 * Drives the game headless with random events and stops at the first broken invariant. Run
 * launches a game, then repeats one cycle: draw an event, play it, relaunch if the game asked to
 * quit, otherwise check. Game frames pass through Frame, whether a gesture or a wait asks for
 * them, so the stuck-touch watch and the statistics miss none. Choices come from the one generator
 * `random_`, so their order matters: an added or removed draw changes everything that follows for
 * a given seed. Events are noted before they are played, which puts the guilty one at the end of
 * the reported history.
 */
#include "apps/monkey/Monkey.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <ostream>

#include "game/interaction/Item.h"
#include "game/menus/EscapeButtonManager.h"
#include "game/state/GameData.h"
#include "platform/backends/headless/HeadlessRuntime.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputDriver.h"
#include "platform/prefs/Preferences.h"
#include "platform/services/DemoAdNetwork.h"
#include "platform/services/RemoteConfigServer.h"

namespace {
struct ScreenShape {
  int width, height;
  float pixelRatio;
};
// Phones held sideways, a tablet, a desktop window.
constexpr ScreenShape kScreens[] = {{2532, 1170, 3}, {2400, 1080, 2.75f}, {1920, 1080, 1}, {2048, 1536, 2}, {1280, 720, 1}};

// In these tables a repeated entry is a weight: "is_interstitial_show" is drawn two times in
// three, Answer::Ok two in five and Fill::Ready two in four.
constexpr const char* kRemoteKeys[] = {"is_interstitial_show", "is_interstitial_show", "unknown_key"};
constexpr const char* kRemoteValues[] = {"true", "false", "on", "off", "1", "0", "yes", "", "maybe", "TRUE"};
constexpr RemoteConfigServer::Answer kAnswers[] = {RemoteConfigServer::Answer::Ok, RemoteConfigServer::Answer::Ok,
                                                   RemoteConfigServer::Answer::Fail,
                                                   RemoteConfigServer::Answer::Throttled,
                                                   RemoteConfigServer::Answer::Cancel};
constexpr DemoAdNetwork::Fill kFills[] = {DemoAdNetwork::Fill::Ready, DemoAdNetwork::Fill::Ready,
                                          DemoAdNetwork::Fill::Loading, DemoAdNetwork::Fill::None};
constexpr DemoAdNetwork::Outcome kOutcomes[] = {DemoAdNetwork::Outcome::Finish, DemoAdNetwork::Outcome::Skip,
                                                DemoAdNetwork::Outcome::Fail};
// Date moves: the next day (a daily reward), a missed day, a day back (a
// clock set back), a few hours, a month, a year back.
constexpr long long kDateMoves[] = {86400, 86400, 2 * 86400, -86400, 3 * 3600, -5 * 3600, 30 * 86400, -365 * 86400};

std::string PointText(Vec2 p) {
  char text[48];
  std::snprintf(text, sizeof text, "%.0f %.0f", p.x, p.y);
  return text;
}

std::string NameOf(const ScreenTarget& target) {
  std::string name = "@";
  name += target.object ? target.object->Path() : "(gone)";
  return name;
}
}  // namespace

// mkdtemp writes the final name over the X's, so the pattern has to be a writable array. If it
// fails, `storeDir_` stays empty and Launch sets no store file.
Monkey::Monkey(MonkeyOptions options, std::ostream& out)
    : options_(std::move(options)), out_(out), random_(options_.seed) {
  char pattern[] = "/tmp/tidyrush-monkey-XXXXXX";
  if (const char* dir = mkdtemp(pattern)) storeDir_ = dir;
}

// The driver's callback runs frames on the runtime, so the driver goes first. The directory is
// removed once the runtime is gone, and the error_code overload keeps a failed removal from
// throwing out of the destructor.
Monkey::~Monkey() {
  input_.reset();
  runtime_.reset();
  std::error_code ignored;
  if (!storeDir_.empty()) std::filesystem::remove_all(storeDir_, ignored);
}

// Starts a new game on the same store directory and date, with a newly drawn screen shape. The old
// driver and runtime are destroyed before the new runtime is built, and the invariants forget the
// old game's blocked time.
void Monkey::Launch() {
  input_.reset();
  runtime_.reset();
  invariants_.Forget();
  const ScreenShape& screen = kScreens[Below(static_cast<int>(std::size(kScreens)))];
  HeadlessOptions o;
  o.contentDir = options_.contentDir;
  if (!storeDir_.empty()) o.storeFile = (storeDir_ / "store.json").string();
  // The game's seed is drawn from the monkey's generator, so it follows from the run's seed yet
  // differs between launches.
  o.seed = random_();
  o.width = screen.width;
  o.height = screen.height;
  o.pixelRatio = screen.pixelRatio;
  o.now = now_;
  Log::SetEcho(false);
  runtime_ = std::make_unique<HeadlessRuntime>(o);
  input_ = std::make_unique<InputDriver>([this] { Frame(); }, runtime_->frameSeconds());
  ++launches_;
  std::string returning;
  // Half the starts are a player who has been here before: tutorial seen and
  // some rooms unlocked, so every room gets played, not only the first.
  if (Chance(0.5)) {
    // Below starts at 0, so this gives 1 to kRoomCount. The preferences can be written only once
    // the runtime exists, and RestoreProgress has to follow them and precede the first scene.
    const int lastRoom = 1 + Below(GameData::kRoomCount);
    Preferences::SetInt("TUTORIAL", 1);
    Preferences::SetInt("LastLevel", lastRoom);
    GameData::RestoreProgress();
    returning = ", rooms up to " + std::to_string(lastRoom) + " unlocked";
  }
  Note("launch " + std::to_string(screen.width) + "x" + std::to_string(screen.height) + " at " + now_.ToIso() +
       returning);
  if (!runtime_->LoadScene("Splash")) Note("the splash scene could not be loaded");
}

// The date has to be read before Launch destroys the device that holds it; `now_` carries it into
// the next game. Without `quitFirst` the engine gets no ApplicationQuit call, as when the system
// kills an app.
void Monkey::Relaunch(bool quitFirst) {
  now_ = runtime_->device().Now();
  if (quitFirst) runtime_->engine().ApplicationQuit();
  Note(quitFirst ? "quit and relaunch" : "killed and relaunched");
  Launch();
}

// Handed to the InputDriver as its callback and also called directly by waits and world changes.
// The invariants see the state after the frame has run.
void Monkey::Frame() {
  runtime_->Frames(1);
  invariants_.WatchFrame(runtime_->engine());
  const std::string& scene = runtime_->engine().sceneName();
  scenes_.insert(scene);
  if (scene == "Room") {
    roomsPlayed_.insert(GameData::CurrentLevel);
    mostTasksDone_ = std::max(mostTasksDone_, GameData::CompletedTasks);
  }
}

void Monkey::Wait(double seconds) {
  // The division is cut to whole frames: with frames of 0.02 s, 0.11 s becomes 5. At least one
  // frame is always run.
  const int frames = std::max(1, static_cast<int>(seconds / runtime_->frameSeconds()));
  for (int i = 0; i < frames; ++i) Frame();
}

// The scene named is the one current when the note is made, which for a gesture is before it takes
// effect. Past kHistoryLength lines the oldest is dropped.
void Monkey::Note(std::string description) {
  const std::string scene = runtime_ ? runtime_->engine().sceneName() : "";
  std::string line = "#";
  line += std::to_string(event_) + " [" + scene + "] " + description;
  history_.push_back(std::move(line));
  if (history_.size() > kHistoryLength) history_.pop_front();
}

int Monkey::Run() {
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  Launch();
  // The time limit is looked at only between events, so a long wait can overrun it. A run cut
  // short by the clock may end at a different event next time, even with the same seed.
  while (event_ < options_.events && (options_.seconds <= 0 || elapsed() < options_.seconds)) {
    ++event_;
    // Counted before the event is played, since the event may change the scene.
    ++eventsOn_[runtime_->engine().sceneName()];
    PlayOneEvent();
    // Comes before the quit test, so that the trace still shows the state the event left rather
    // than the relaunched game.
    if (options_.traceFrom > 0 && event_ >= options_.traceFrom) Trace();
    // A game that asked to quit is gone; what it left behind is no screen.
    if (runtime_->device().quitRequested()) {
      Relaunch(true);
      continue;
    }
    if (const auto failure = invariants_.Check()) {
      out_ << "monkey: FAILED: " << *failure << "\n"
           << "  seed " << options_.seed << ", event " << event_ << ", launch " << launches_ << ", scene "
           << runtime_->engine().sceneName() << "\n  last events:\n";
      for (const std::string& line : history_) out_ << "    " << line << "\n";
      out_ << "  last log lines:\n";
      const auto& lines = Log::Lines();
      // The sizes are unsigned, so the comparison has to come before the subtraction. With 100
      // lines the output starts at index 60, with 12 at index 0.
      for (std::size_t i = lines.size() > kLogLinesShown ? lines.size() - kLogLinesShown : 0; i < lines.size(); ++i)
        out_ << "    " << Log::ChannelName(lines[i].channel) << ": " << lines[i].text << "\n";
      return 1;
    }
  }
  out_ << "monkey: passed " << event_ << " events in " << static_cast<long long>(elapsed()) << " s, seed "
       << options_.seed << ", " << launches_ << " launches; events on";
  for (const auto& [scene, count] : eventsOn_) out_ << " " << scene << " " << count;
  out_ << "; rooms";
  for (int room : roomsPlayed_) out_ << " " << room;
  out_ << ", at most " << mostTasksDone_ << " tasks done in a visit\n";
  return 0;
}

// Relies on a non-empty history, which Launch guarantees by making a note before the first event.
void Monkey::Trace() {
  out_ << history_.back() << "\n  back keys [";
  for (const std::string& entry : EscapeButtonManager::EscapeButonFunctionStack) out_ << " " << entry;
  out_ << " ], routines " << runtime_->engine().routines().Count() << ", blocked "
       << (GameInvariants::InputBlocked() ? "yes" : "no") << ", tasks " << GameData::CompletedTasks << "/"
       << GameData::TotalTasks << ", time left " << GameData::TimeLeft << "\n";
}

void Monkey::PlayOneEvent() {
  const std::vector<ScreenTarget> targets = ScreenTargets::Collect();
  const bool any = !targets.empty();
  // Weights: mostly what the screen offers, a little of everything else.
  const int roll = Below(1000);
  if (roll < 300 && any) TapTarget(targets);
  else if (roll < 340 && any) TapRepeatedly(targets);
  else if (roll < 580 && any) DragTarget(targets);
  else if (roll < 610 && any) LongPressTarget(targets);
  else if (roll < 670) TapAnywhere();
  else if (roll < 710) DragAnywhere();
  else if (roll < 770) Back();
  // Waits are most of the game time played; the longest let a room's countdown run out.
  else if (roll < 880) {
    const double s = Uniform(0.1, 2);
    Note("wait " + std::to_string(s));
    Wait(s);
  } else if (roll < 900) {
    const double s = Uniform(3, 20);
    Note("wait " + std::to_string(s));
    Wait(s);
  } else if (roll < 902) {
    const double s = Uniform(60, 300);
    Note("wait " + std::to_string(s));
    Wait(s);
  } else if (roll < 940) ChangeAdverts();
  else if (roll < 960) ChangeRemoteValues();
  else if (roll < 985) MoveDate();
  else if (roll < 998) PauseAndResume();
  else Relaunch(Chance(0.5));
}

// `targets` must not be empty; PlayOneEvent sees to that. The result refers into the caller's
// vector and is valid only as long as that is.
const ScreenTarget& Monkey::Pick(const std::vector<ScreenTarget>& targets, bool wantsDrag) {
  // The room's objects and the tools are what the game is about; favour them.
  std::vector<double> weights;
  weights.reserve(targets.size());
  for (const ScreenTarget& t : targets) {
    double w = t.isTool ? 6 : t.isItem ? 3 : (t.takesTap || t.takesDrag) ? 2 : 0.5;
    // Targets that do not take drags stay possible but rare: such an item drops from 3 to 0.6,
    // while a draggable tool keeps its 6.
    if (wantsDrag && !t.takesDrag) w *= 0.2;
    weights.push_back(w);
  }
  std::discrete_distribution<std::size_t> choose(weights.begin(), weights.end());
  // Mostly what a press would really reach; now and then a covered one.
  const bool mustReach = Chance(0.8);
  std::size_t chosen = choose(random_);
  // Up to four redraws, after which the last choice stands even if covered. This keeps the loop
  // finite on a screen where nothing can be reached.
  for (int attempt = 0; mustReach && attempt < 4 && !ScreenTargets::Reaches(targets[chosen]); ++attempt)
    chosen = choose(random_);
  return targets[chosen];
}

Vec2 Monkey::Where(const ScreenTarget& target) {
  // A finger is never quite on the centre.
  const float jitter = 12 * Screen::pixelRatio();
  // Up to 12 points each way, so 36 pixels at a ratio of 3. On a small target the press may land
  // beside it.
  return target.point + Vec2(static_cast<float>(Uniform(-jitter, jitter)), static_cast<float>(Uniform(-jitter, jitter)));
}

// Nothing is returned when the target has no sensible end, and DragTarget then picks another one.
// The end point is not jittered.
std::optional<Vec2> Monkey::Destination(const ScreenTarget& target, const std::vector<ScreenTarget>& targets) {
  if (!target.object) return std::nullopt;
  // A held item is kept above the finger by this much, so the finger has to stop that far short
  // for the item itself to arrive. Tools below aim at the dirt without this offset.
  const Vec2 held(0, Item::kHeldAboveFingerPx * Screen::pixelRatio());
  if (target.isTool) {
    std::vector<const ScreenTarget*> dirt;
    for (const ScreenTarget& t : targets)
      if (const Item* item = t.object ? t.object->GetComponent<Item>() : nullptr;
          item && item->itemActionType == ItemActionType::clean)
        dirt.push_back(&t);
    if (dirt.empty()) return std::nullopt;
    return dirt[static_cast<std::size_t>(Below(static_cast<int>(dirt.size())))]->point;
  }
  const Item* item = target.object->GetComponent<Item>();
  if (!item) return std::nullopt;
  if (item->itemActionType == ItemActionType::dispose) {
    if (SceneObject* bin = SceneObject::Find("Trash")) return InputDriver::ScreenPointOf(*bin) - held;
    return std::nullopt;
  }
  if (!item->alternativeEndPositions.empty() && Chance(0.3)) {
    const auto& alt = item->alternativeEndPositions[static_cast<std::size_t>(
        Below(static_cast<int>(item->alternativeEndPositions.size())))];
    // An empty entry in the list falls through to the regular end position.
    if (alt) return InputDriver::ScreenPointOf(*alt) - held;
  }
  if (item->EndPosition) return InputDriver::ScreenPointOf(*item->EndPosition) - held;
  return std::nullopt;
}

void Monkey::TapTarget(const std::vector<ScreenTarget>& targets) {
  const ScreenTarget& target = Pick(targets, false);
  const Vec2 at = Where(target);
  Note("tap " + PointText(at) + " " + NameOf(target));
  input_->Tap(at);
}

// An impatient finger: the same place again and again, a few frames apart
// (a double press, or paging through the map's rooms).
void Monkey::TapRepeatedly(const std::vector<ScreenTarget>& targets) {
  const ScreenTarget& target = Pick(targets, false);
  const Vec2 at = Where(target);
  // Two to seven taps, with zero to three extra frames after each. The point is chosen once, so
  // later taps land there even if the first one changed the screen.
  const int times = 2 + Below(6);
  Note("tap " + PointText(at) + " " + std::to_string(times) + " times " + NameOf(target));
  for (int i = 0; i < times; ++i) {
    input_->Tap(at);
    for (int pause = Below(4); pause > 0; --pause) Frame();
  }
}

void Monkey::DragTarget(const std::vector<ScreenTarget>& targets) {
  const ScreenTarget& target = Pick(targets, true);
  const Vec2 from = Where(target);
  Vec2 to;
  // Rolls 0 to 5 ask for the purposeful end. If there is none they join 6 and 7 and go to a random
  // target, so an object without a destination gets a random target in 8 drags of 10 and a random
  // point in 2.
  const int how = Below(10);
  const auto destination = how < 6 ? Destination(target, targets) : std::nullopt;
  if (destination) to = *destination;
  else if (how < 8) to = Where(targets[static_cast<std::size_t>(Below(static_cast<int>(targets.size())))]);
  else to = AnyPoint(0.05f);
  const double seconds = DragSeconds();
  std::vector<Vec2> path{from};
  // Now and then a hand that wanders on the way.
  if (Chance(0.2)) path.push_back(AnyPoint(0.05f));
  path.push_back(to);
  if (Chance(0.05)) {
    // Only the two ends are passed on; a wandering point drawn above is dropped, as is the
    // duration.
    CancelledDrag(from, to, NameOf(target));
    return;
  }
  Note("drag " + PointText(from) + " " + PointText(to) + " " + std::to_string(seconds) + " " + NameOf(target) +
       (path.size() > 2 ? " via " + PointText(path[1]) : ""));
  input_->Drag(path, seconds);
}

// The system takes the touch away mid-drag (a call, a notification pulled down).
void Monkey::CancelledDrag(Vec2 from, Vec2 to, const std::string& what) {
  // Pushes raw pointer events and runs the frames itself, because the touch has to end in a cancel
  // rather than a release. Each event gets its own frame, so the game sees the press and the moves
  // one by one.
  const int steps = 2 + Below(10);
  Note("drag " + PointText(from) + " towards " + PointText(to) + " cancelled after " + std::to_string(steps) +
       " frames " + what);
  Input::PushPointerDown(from);
  Frame();
  for (int i = 1; i <= steps; ++i) {
    // Dividing by `steps + 2` keeps the finger short of `to`: two steps reach 0.25 and 0.5 of the
    // way, eleven reach about 0.85.
    const float t = static_cast<float>(i) / static_cast<float>(steps + 2);
    Input::PushPointerMove(from + (to - from) * t);
    Frame();
  }
  Input::PushPointerCancel();
  Frame();
  Frame();
}

void Monkey::LongPressTarget(const std::vector<ScreenTarget>& targets) {
  const ScreenTarget& target = Pick(targets, false);
  const Vec2 at = Where(target);
  const double seconds = Uniform(0.3, 2);
  Note("long-press " + PointText(at) + " " + std::to_string(seconds) + " " + NameOf(target));
  input_->LongPress(at, seconds);
}

void Monkey::TapAnywhere() {
  const Vec2 at = AnyPoint();
  Note("tap " + PointText(at));
  input_->Tap(at);
}

void Monkey::DragAnywhere() {
  // The drag starts on the screen but may end up to 5% beyond its edge.
  const Vec2 from = AnyPoint(), to = AnyPoint(0.05f);
  const double seconds = DragSeconds();
  Note("drag " + PointText(from) + " " + PointText(to) + " " + std::to_string(seconds));
  input_->Drag(from, to, seconds);
}

void Monkey::Back() {
  Note("back");
  input_->Back();
}

void Monkey::ChangeAdverts() {
  const auto kestrel = kFills[Below(static_cast<int>(std::size(kFills)))];
  // Osprey has no loading state.
  const auto osprey = Chance(0.75) ? DemoAdNetwork::Fill::Ready : DemoAdNetwork::Fill::None;
  const auto outcome = kOutcomes[Below(static_cast<int>(std::size(kOutcomes)))];
  Note(std::string("ads kestrel=") + DemoAdNetwork::FillName(kestrel) + " osprey=" + DemoAdNetwork::FillName(osprey) +
       " outcome=" + DemoAdNetwork::OutcomeName(outcome));
  DemoAdNetwork::SetKestrelFill(kestrel);
  DemoAdNetwork::SetOspreyFill(osprey);
  DemoAdNetwork::SetOutcome(outcome);
  // One frame lets the running game meet the new answers before the invariants are checked.
  Frame();
}

void Monkey::ChangeRemoteValues() {
  const std::string key = kRemoteKeys[Below(static_cast<int>(std::size(kRemoteKeys)))];
  const std::string value = kRemoteValues[Below(static_cast<int>(std::size(kRemoteValues)))];
  const auto answer = kAnswers[Below(static_cast<int>(std::size(kAnswers)))];
  Note("remote " + key + "=" + value + " fetch=" + RemoteConfigServer::AnswerName(answer));
  RemoteConfigServer::SetValue(key, value);
  RemoteConfigServer::answer = answer;
  Frame();
}

void Monkey::MoveDate() {
  const long long seconds = kDateMoves[Below(static_cast<int>(std::size(kDateMoves)))];
  // Moves are relative to the device's present date, so they add up over a run, and Relaunch
  // carries the sum on.
  const DateTime to = runtime_->device().Now().PlusSeconds(seconds);
  Note("date " + to.ToIso());
  runtime_->device().SetNow(to);
  Frame();
}

void Monkey::PauseAndResume() {
  const double away = Uniform(0.1, 5);
  Note("background for " + std::to_string(away) + " s");
  runtime_->engine().ApplicationPause(true);
  Frame();
  // Away from the game the clock moves on and the frames stop.
  runtime_->device().SetNow(runtime_->device().Now().PlusSeconds(static_cast<long long>(away)));
  runtime_->engine().ApplicationPause(false);
  Frame();
}

// `margin` is a share of the screen on each side: 0.05 on a width of 1280 gives x from -64 to
// 1344. Points off the screen are intended.
Vec2 Monkey::AnyPoint(float margin) {
  const double w = Screen::width(), h = Screen::height();
  return {static_cast<float>(Uniform(-margin * w, (1 + margin) * w)),
          static_cast<float>(Uniform(-margin * h, (1 + margin) * h))};
}

// One drag in ten is slow; the others take at most half a second.
double Monkey::DragSeconds() { return Chance(0.1) ? Uniform(0.8, 2) : Uniform(0.08, 0.5); }

double Monkey::Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

// Gives 0 to `bound - 1`. `bound` must be at least 1, since the distribution requires its lower
// limit not to exceed the upper, so callers test for empty lists first.
int Monkey::Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

bool Monkey::Chance(double probability) { return Uniform(0, 1) < probability; }
