#include "apps/desktop/ReviewShots.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "apps/bot/AutoPlayer.h"
#include "game/menus/MenuManager.h"
#include "game/room/RoomScene.h"
#include "game/services/AdsManager.h"
#include "game/state/GameData.h"
#include "platform/backends/common/GameRuntime.h"
#include "platform/backends/desktop/DesktopGame.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/gl/Font.h"

namespace {
namespace fs = std::filesystem;

// Long enough for any popup's opening or closing animation to end.
constexpr double kPopUpSeconds = 1.0;
// A room pauses for two seconds after it is built.
constexpr double kRoomStartSeconds = 2.5;
constexpr int kSheetTileHeight = 195;
constexpr int kSheetColumns = 6;
// The order the bot takes each room's tasks in; fixed, so a review shows the same rooms as the last.
constexpr std::uint64_t kBotSeed = 1;

std::string RoomPicture(int room, const char* when, const std::string& suffix) {
  return "room-" + std::to_string(room) + "-" + when + suffix;
}

std::unique_ptr<Font> LoadFont(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  return Font::Load(std::string(std::istreambuf_iterator<char>(in), {}));
}

// The day before today as the calendar reads it, which the daily reward
// counts as the visit before this one.
DateTime Yesterday(DateTime today) {
  if (today.day > 1) {
    today.day -= 1;
    return today;
  }
  // New Year's Eve counts as the day before any first of a month.
  return DateTime{today.year - 1, 12, 31, 12, 0, 0};
}
}  // namespace

ReviewShots::ReviewShots(DesktopGame& game, fs::path folder, Parts parts)
    : game_(game),
      folder_(std::move(folder)),
      parts_(parts),
      input_([this] { game_.StepFrame(); }, DesktopGame::kFrameSeconds),
      sheet_(LoadFont(game.fontFile()), kSheetTileHeight, kSheetColumns) {}

ReviewShots::~ReviewShots() = default;

int ReviewShots::Run() {
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error) {
    Log::Error("The folder '" + folder_.string() + "' could not be made: " + error.message());
    return 1;
  }
  // Only the frames that are kept are drawn.
  game_.SetDrawing(false);
  Log::SetEcho(false);
  logRead_ = Log::LastSequence();
  if (parts_.screens) ShootScreens();
  if (parts_.rooms) {
    ShootRooms("");
    if (game_.Resize(kSquareWidth, kSquareHeight))
      ShootRooms("-4x3");
    else
      Missed("the rooms at 4:3", "the window could not be resized");
  }

  const fs::path sheetFile = folder_ / kSheetName;
  if (sheet_.size() > 0 && DesktopGame::WritePng(sheet_.Compose(), sheetFile)) {
    written_.push_back(kSheetName);
  } else {
    Missed(kSheetName, "nothing to show or not written");
  }

  KeepWarnings();
  Log::SetEcho(true);
  for (const std::string& warning : warnings_) std::printf("%s\n", warning.c_str());
  std::printf("Wrote %zu pictures to %s\n", written_.size(), folder_.string().c_str());
  for (const std::string& problem : problems_) std::printf("  not made: %s\n", problem.c_str());
  return problems_.empty() ? 0 : 1;
}

void ReviewShots::ShootScreens() {
  // The splash screen fills its bar for a second; halfway is the picture.
  Seconds(0.5);
  Shot("splash");
  if (!AwaitScene("Home")) return;
  ShootHome();
  ShootMap();
  ShootRoomPopups();
}

void ReviewShots::ShootHome() {
  // The privacy prompt opens a second after the home screen starts.
  Seconds(0.5);
  Shot("home");
  Seconds(1.0 + kPopUpSeconds);
  Shot("home-privacy-policy");
  Tap("PopUpPrivacyPolicy/AnimationHolder/Body/Buttons/BtnAccept");
  Seconds(kPopUpSeconds);

  ShootPopUp("home-settings", "BtnSettings", "PopUpSettings/AnimationHolder/Body/Buttons/BtnClose");
  ShootPopUp("home-help", "BtnHelp", "PopUpHelp/AnimationHolder/Body/Buttons/BtnClose");
  ShootPopUp("home-cross-promotion", "BtnMoreGames", "PopUpCrossPromotion/AnimationHolder/Body/Buttons/BtnClose");
  ShootPopUp("home-are-you-sure", "BtnExit", "PopUpAreYouSure/AnimationHolder/Body/Buttons/BtnNo");

  // The rate prompt waits for the sixth start.
  if (MenuManager* menus = MenuManager::OfScene()) {
    menus->ShowPopUpMenuAt("Canvas/PopUps/PopUpRate");
    Seconds(kPopUpSeconds);
    Shot("home-rate");
    Tap("PopUpRate/AnimationHolder/Body/Buttons/BtnNoThanks");
    Seconds(kPopUpSeconds);
  } else {
    Missed("home-rate", "no popup manager on the home screen");
  }

  // The daily reward shows when the last visit was yesterday; day 3 of the streak.
  Preferences::SetString("VremeQuit", Yesterday(Device::Now()).ToIso());
  Preferences::SetInt("LevelReward", 2);
  game_.game().engine().LoadScene("Home");
  if (!AwaitScene("Home")) return;
  Seconds(1.5);
  Shot("home-daily-reward");
  Tap("DailyReward/AnimationHolder/Body/ButtonCollect");
  Seconds(2.5);
}

void ReviewShots::ShootMap() {
  if (!Tap("BtnPlay") || !AwaitScene("Map")) {
    Missed("map", "the play button did not lead to the map");
    return;
  }
  Seconds(kPopUpSeconds);
  Shot("map");
  ShootPopUp("map-are-you-sure", "BtnBack", "PopUpAreYouSure/AnimationHolder/Body/Buttons/BtnNo");
}

void ReviewShots::ShootRoomPopups() {
  // A first visit to room 1 starts with the tutorial.
  if (!Tap("ButtonPlayRoom1") || !AwaitScene("Room")) {
    Missed("room-tutorial-hand", "room 1's button did not lead to the room");
    return;
  }
  Seconds(kRoomStartSeconds + 1.0);
  Shot("room-tutorial-hand");

  EnterRoom(1);
  Shot("room-hud");
  ShootPopUp("popup-pause", "BtnPause", "PopUpPause/AnimationHolder/Body/Buttons/BtnResume");
  // Play resumes a moment after the popup has gone.
  Seconds(1.0);
  ShootPopUp("room-options-menu", "BtnMenu", "BtnMenu");

  // Time running out offers a minute more for a video, once a room.
  Statics::Write("GameData.TimeLeft", "4");
  Seconds(5.0 + kPopUpSeconds);
  Shot("popup-watch-video-for-time");
  if (Tap("PopUpWatchVideoForTime/AnimationHolder/Body/Buttons/BtnWatch")) {
    Seconds(kPopUpSeconds);
    Shot("advert-rewarded-video");
    // The video runs its five seconds and gives the time.
    Seconds(6.0 + kPopUpSeconds);
  } else {
    Missed("advert-rewarded-video", "no watch button");
  }
  Statics::Write("GameData.TimeLeft", "4");
  Seconds(5.0 + kPopUpSeconds);
  Shot("popup-level-failed");

  // Leaving a room shows an interstitial where the remote switch allows it.
  AdsManager* ads = AdsManager::Instance();
  if (ads) ads->isInterstitialShow = true;
  Tap("PopUpLevelFailed/AnimationHolder/Body/Buttons/BtnReplay");
  Seconds(kPopUpSeconds);
  Shot("advert-interstitial");
  Tap("Interstitial/Card/Close");
  if (ads) ads->isInterstitialShow = false;
  AwaitScene("Room");
  Seconds(kRoomStartSeconds);

  // A hint asked for with a video when neither network has one; the
  // networks' videos loaded at start-up would play, so the answer is the one
  // the adverts give when they have nothing.
  if (RoomScene* room = RoomScene::instance.get()) {
    room->menuWatchVideoName = "HintsButton";
    room->object().SendMessage("FinishWatchingVideoError", Variant(true));
    Seconds(0.5 + kPopUpSeconds);
    Shot("popup-video-not-available");
    Seconds(3.0);
  } else {
    Missed("popup-video-not-available", "no room");
  }

  // The end of a room, as its last task would bring it.
  for (const auto& [room, popup] : {std::pair{1, "popup-level-completed"}, std::pair{8, "popup-win"}}) {
    EnterRoom(room);
    SceneObject* camera = SceneObject::Find("Main Camera");
    while (camera && GameData::CompletedTasks < GameData::TotalTasks) camera->SendMessage("TaskCompleted", Vec3{});
    Seconds(1.0 + kPopUpSeconds + 1.0);
    Shot(popup);
  }
}

void ReviewShots::ShootRooms(const std::string& suffix) {
  // The rooms as a returning player sees them; the tutorial has its own picture.
  Statics::Call("GameData.TuturialOver");
  Statics::Call("GameData.Init");
  AutoPlayer bot(game_.game().engine(), [this, &suffix] { StepPlaying(suffix); }, DesktopGame::kFrameSeconds, kBotSeed);
  bot.BeforeLastTask([this, &suffix](int room) { Shot(RoomPicture(room, "after", suffix)); });
  if (!bot.PlayToMap()) {
    Missed("the rooms" + suffix, "the bot did not reach the map: " + bot.problem());
    return;
  }
  // Arriving from a room, the map ignores taps on its cards for its first half second or so.
  Seconds(1.5);
  for (int room = 1; room <= GameData::kRoomCount; ++room) {
    beforePictureDue_ = room;
    const RoomResult result = bot.PlayRoom(room);
    if (beforePictureDue_ != 0) Missed(RoomPicture(room, "before", suffix), "the room did not start");
    beforePictureDue_ = 0;
    if (result.won) continue;
    Missed(RoomPicture(room, "after", suffix) + " or its end", "the bot: " + result.problem);
    // Where the bot gave up is worth seeing.
    Shot(RoomPicture(room, "stuck", suffix));
  }
}

void ReviewShots::StepPlaying(const std::string& suffix) {
  const bool roomStarted = beforePictureDue_ != 0 && game_.game().engine().sceneName() == "Room" &&
                           RoomScene::instance && GameData::CurrentLevel == beforePictureDue_ && !RoomScene::bPause &&
                           GameData::CompletedTasks == 0;
  if (!roomStarted) {
    game_.StepFrame();
    return;
  }
  // This frame is the picture; the bot sees one frame go by as ever.
  Shot(RoomPicture(beforePictureDue_, "before", suffix));
  beforePictureDue_ = 0;
}

void ReviewShots::EnterRoom(int room) {
  // The tutorial has its own picture; the rooms are shown as a returning player sees them.
  Statics::Call("GameData.TuturialOver");
  Statics::Call("GameData.Init");
  GameData::CurrentLevel = room;
  RoomScene::selectedRoom = room;
  game_.game().engine().LoadScene("Room");
  Seconds(DesktopGame::kFrameSeconds);
  AwaitScene("Room");
  Seconds(kRoomStartSeconds);
}

void ReviewShots::Seconds(double seconds) {
  const int frames = std::max(1, static_cast<int>(seconds / DesktopGame::kFrameSeconds + 0.5));
  for (int frame = 0; frame < frames; ++frame) game_.StepFrame();
}

bool ReviewShots::AwaitScene(const std::string& scene) {
  for (int frame = 0; frame < 600; ++frame) {
    if (game_.game().engine().sceneName() == scene) return true;
    game_.StepFrame();
  }
  Missed("the " + scene + " screen", "it did not load");
  return false;
}

void ReviewShots::ShootPopUp(const std::string& name, const std::string& openButton, const std::string& closeButton) {
  if (!Tap(openButton)) {
    Missed(name, "no " + openButton);
    return;
  }
  Seconds(kPopUpSeconds);
  Shot(name);
  Tap(closeButton);
  Seconds(kPopUpSeconds);
}

bool ReviewShots::Tap(const std::string& objectPath) {
  if (input_.Tap(objectPath)) return true;
  Log::Warning("Review: nothing to tap at '" + objectPath + "'");
  return false;
}

void ReviewShots::Shot(const std::string& name) {
  KeepWarnings();
  const Bitmap picture = game_.CaptureFrame();
  if (!DesktopGame::WritePng(picture, folder_ / (name + ".png"))) {
    Missed(name, "not written");
    return;
  }
  sheet_.Add(picture, name);
  written_.push_back(name + ".png");
}

void ReviewShots::Missed(const std::string& name, const std::string& why) {
  problems_.push_back(name + " (" + why + ")");
}

void ReviewShots::KeepWarnings() {
  for (const LogLine& line : Log::Since(logRead_)) {
    logRead_ = line.sequence;
    if (line.channel == LogChannel::Info) continue;
    std::string text = std::string("[") + Log::ChannelName(line.channel) + "] " + line.text;
    if (std::find(warnings_.begin(), warnings_.end(), text) == warnings_.end()) warnings_.push_back(std::move(text));
  }
}
