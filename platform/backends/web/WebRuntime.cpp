#include "platform/backends/web/WebRuntime.h"

#include <emscripten.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/backends/common/DirectoryContentSource.h"
#include "platform/backends/common/GameRuntime.h"
#include "platform/backends/web/LocalStoragePreferenceStorage.h"
#include "platform/backends/web/WebPage.h"
#include "platform/backends/web/WebQueryHook.h"
#include "platform/backends/windowed/GLPresenter.h"
#include "platform/backends/windowed/OpenALMixer.h"
#include "platform/content/CachedContentSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/input/Input.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/TextMeasurer.h"

namespace {
// The log's echo, kept for the page, which takes it a few times a second
// between frames (tidy_web_take_echo): a room's entry logs dozens of lines,
// and handing them over inside the frame cost more than a tenth of it, most
// of it in the browser's bookkeeping of each call into the page's script.
std::string& EchoText() {
  static std::string text;
  return text;
}

void EchoLine(LogChannel channel, std::string_view line) {
  std::string& text = EchoText();
  text += Log::EchoedLine(channel, line);
  text += '\n';
}

// An atlas page the page script uploaded before the game started, or since
// (see tidyrush-page.js), given a GL name; 0 when it has none for that page.
EM_JS(unsigned, TakeAtlasTexture, (int page), {
  var textures = Module.atlasTextures;
  var texture = textures && textures[page];
  if (!texture) return 0;
  textures[page] = null;
  var name = GL.getNewId(GL.textures);
  texture.name = name;
  GL.textures[name] = texture;
  return name;
});

EM_JS(int, AtlasTextureCount, (), { return (Module.atlasTextures || []).length; });
}  // namespace

WebRuntime::WebRuntime() : device_([this] { quitRequested_ = true; }) {
  Log::EchoTo(EchoLine);
  Log::SetEcho(true);
}

WebRuntime::~WebRuntime() {
  Log::EchoTo(nullptr);
  if (current_ == this) current_ = nullptr;
  hook_.reset();
  preloader_.reset();
  game_.reset();
  TextMeasurer::Use(nullptr);
  Device::SetBackend(nullptr);
  mixer_.reset();
  presenter_.reset();
}

bool WebRuntime::Boot() {
  if (!canvas_.CreateContext()) {
    Log::Error("Web: this browser gives no WebGL context");
    WebPage::ShowFailure("This browser cannot show the game: it has no WebGL.");
    return false;
  }
  presenter_ = std::make_unique<GLPresenter>(kContentRoot, GLPresenter::FindFont(kContentRoot),
                                             [](int page, GLRenderer& renderer) {
                                               const unsigned texture = TakeAtlasTexture(page);
                                               if (texture) renderer.AdoptPage(page, texture);
                                               return texture != 0;
                                             });
  if (!presenter_->renderer().ready()) {
    WebPage::ShowFailure("This browser cannot show the game: its WebGL refused the game's shader.");
    return false;
  }
  mixer_ = std::make_unique<OpenALMixer>();
  // Until the first frame is drawn: see MakeMusic.
  mixer_->HoldStarts(true);

  GameRuntimeOptions options;
  options.content = std::make_unique<CachedContentSource>(std::make_unique<DirectoryContentSource>(kContentRoot));
  options.storage = std::make_unique<LocalStoragePreferenceStorage>();
  options.seed = static_cast<std::uint64_t>(emscripten_get_now() * 1000);
  game_ = std::make_unique<GameRuntime>(std::move(options));

  // After the program reset, which forgets the backend and the measurer.
  Device::SetBackend(&device_);
  presenter_->InstallMeasurer();
  game_->renderer().setPresenter([this](const RenderList& list) { Present(list); });
  hook_ = std::make_unique<WebQueryHook>(game_->renderer().list());
  pointers_.Listen();
  musicToMake_ = OpenALMixer::Loops();
  for (const AudioClip& clip : musicToMake_) mixer_->Expect(clip);
  current_ = this;
  return true;
}

void WebRuntime::PreloadTemplates(std::vector<std::string> folders) {
  preloader_ = std::make_unique<TemplatePreloader>(game_->resources(), std::move(folders));
}

void WebRuntime::UseSpareTime(double untilMs) {
  while (preloader_ && emscripten_get_now() < untilMs)
    if (!preloader_->LoadNext()) preloader_.reset();
  MakeMusic((untilMs - emscripten_get_now()) / 1000.0);
}

void WebRuntime::MakeMusic(double seconds) {
  // The sounds the first frame started, one frame late, so that the first
  // picture does not wait for them.
  if (soundsHeld_) {
    mixer_->HoldStarts(false);
    soundsHeld_ = false;
  }
  if (musicToMake_.empty() || seconds <= 0) return;
  if (!making_) {
    // A tune that is waiting to play goes first.
    auto next = std::find_if(musicToMake_.begin(), musicToMake_.end(),
                             [this](const AudioClip& clip) { return mixer_->HasVoiceWaitingFor(clip); });
    if (next != musicToMake_.end()) std::iter_swap(musicToMake_.begin(), next);
    making_ = OpenALMixer::Recipe(musicToMake_.front());
  }
  if (making_ && !making_->Continue(seconds)) return;
  const AudioClip clip = musicToMake_.front();
  musicToMake_.erase(musicToMake_.begin());
  mixer_->Give(clip, making_ ? OpenALMixer::Samples(clip, *making_) : std::nullopt);
  making_.reset();
}

bool WebRuntime::LoadScene(const std::string& name) { return game_->LoadScene(name); }

void WebRuntime::Run() {
  lastFrameMs_ = emscripten_get_now();
  emscripten_set_main_loop_arg([](void* self) { static_cast<WebRuntime*>(self)->Frame(); }, this, 0, 1);
}

void WebRuntime::Frame() {
  const double nowMs = emscripten_get_now();
  if (holds_) {
    lastFrameMs_ = nowMs;
    return;
  }
  const double seconds = std::clamp((nowMs - lastFrameMs_) / 1000.0, 0.0, kMaxFrameSeconds);
  lastFrameMs_ = nowMs;
  canvas_.Follow();
  const unsigned loadsAtStart = game_->engine().scenesLoaded();
  game_->Step(seconds);
  // A scene loaded in this step, or between the last frame and this one, is
  // built and first drawn in this frame or the next: those two frames are
  // long enough already.
  const bool buildingScene = game_->engine().scenesLoaded() != loadsAtPreviousStart_;
  loadsAtPreviousStart_ = loadsAtStart;
  if (drewFirstFrame_ && !buildingScene) UseSpareTime(nowMs + kFrameWorkSeconds * 1000.0);
  if (Input::backKeyDown()) ++backKeysSeen_;
  if (!drewFirstFrame_) {
    drewFirstFrame_ = true;
    WebPage::FirstFrameDrawn();
  }
  if (quitRequested_) Quit();
}

void WebRuntime::Present(const RenderList& list) { presenter_->Present(list, canvas_.width(), canvas_.height()); }

void WebRuntime::Quit() {
  quit_ = true;
  emscripten_cancel_main_loop();
  mixer_->SetPaused(true);
  game_->engine().ApplicationQuit();
  WebPage::ShowGoodbye();
}

nlohmann::json WebRuntime::BackendState() const {
  return {{"backKeysSeen", backKeysSeen_},
          {"paused", holds_ != 0},
          {"held", game_->engine().holds()},
          {"anotherTabPlays", (holds_ & HoldBit(HoldReason::AnotherTab)) != 0},
          {"contextLost", contextLost_},
          {"quit", quit_},
          {"screen", {canvas_.width(), canvas_.height()}}};
}

void WebRuntime::Back() {
  if (!quit_) Input::PushKeyDown(InputKey::Back);
}

void WebRuntime::Hold(HoldReason reason, bool held) {
  if (quit_) return;
  const bool wasHeld = holds_ != 0;
  holds_ = held ? holds_ | HoldBit(reason) : holds_ & ~HoldBit(reason);
  const bool paused = holds_ != 0;
  if (paused == wasHeld) return;
  // A finger held when the page went away is never lifted on it.
  if (paused) pointers_.CancelAll();
  mixer_->SetPaused(paused);
  game_->engine().ApplicationPause(paused);
  // The time held does not count towards the next frame.
  if (!paused) lastFrameMs_ = emscripten_get_now();
}

void WebRuntime::SetContextLost(bool lost) {
  if (quit_ || lost == contextLost_) return;
  contextLost_ = lost;
  if (lost) {
    Log::Warning("Web: the drawing context was lost; the game holds still until the browser gives it back");
    Hold(HoldReason::NoDrawingContext, true);
    return;
  }
  if (!presenter_->ContextRestored()) {
    WebPage::ShowFailure("The game stopped: the browser's WebGL refused the game's shader after it came back.");
    return;
  }
  Log::Info("Web: the drawing context is back; the game draws on");
  Hold(HoldReason::NoDrawingContext, false);
}

void WebRuntime::AdoptAtlasPages() {
  if (quit_ || contextLost_ || !presenter_) return;
  // The texture coordinates of the sprites hold on either page.
  for (int page = 0, count = AtlasTextureCount(); page < count; ++page)
    if (const unsigned texture = TakeAtlasTexture(page)) presenter_->renderer().AdoptPage(page, texture);
}

void WebRuntime::SetCovered(bool covered) {
  if (quit_) return;
  // A finger on the game when the page covered it is never lifted on the game.
  if (covered) pointers_.CancelAll();
  game_->engine().Hold("page cover", covered);
}

void WebRuntime::GiveWayToAnotherTab() {
  if (quit_ || (holds_ & HoldBit(HoldReason::AnotherTab))) return;
  Log::Info("Web: the game is open in another tab; this one stands still");
  // Held for good: no frame runs, and the game keeps the moment it gave way.
  // The pause's save is refused by the store, which asks the page first.
  Hold(HoldReason::AnotherTab, true);
}

void WebRuntime::SaveStore() {
  if (!quit_) Preferences::Save();
}

// --- Called by the page ---

extern "C" {
EMSCRIPTEN_KEEPALIVE void tidy_web_back() {
  if (auto* runtime = WebRuntime::current()) runtime->Back();
}

EMSCRIPTEN_KEEPALIVE void tidy_web_set_paused(int paused) {
  if (auto* runtime = WebRuntime::current()) runtime->SetPaused(paused != 0);
}

EMSCRIPTEN_KEEPALIVE void tidy_web_give_way() {
  if (auto* runtime = WebRuntime::current()) runtime->GiveWayToAnotherTab();
}

EMSCRIPTEN_KEEPALIVE void tidy_web_adopt_atlas_pages() {
  if (auto* runtime = WebRuntime::current()) runtime->AdoptAtlasPages();
}

EMSCRIPTEN_KEEPALIVE void tidy_web_set_context_lost(int lost) {
  if (auto* runtime = WebRuntime::current()) runtime->SetContextLost(lost != 0);
}

// The log's lines since the last call; the answer lives until the next one.
EMSCRIPTEN_KEEPALIVE const char* tidy_web_take_echo() {
  static std::string taken;
  taken.clear();
  taken.swap(EchoText());
  return taken.c_str();
}

EMSCRIPTEN_KEEPALIVE void tidy_web_set_covered(int covered) {
  if (auto* runtime = WebRuntime::current()) runtime->SetCovered(covered != 0);
}

EMSCRIPTEN_KEEPALIVE void tidy_web_save() {
  if (auto* runtime = WebRuntime::current()) runtime->SaveStore();
}

// The answers live until the next query; the page copies them at once.
EMSCRIPTEN_KEEPALIVE const char* tidy_web_dump(const char* objectPath) {
  static std::string answer;
  auto* runtime = WebRuntime::current();
  answer = runtime ? runtime->hook().Dump(objectPath, runtime->BackendState()) : "null";
  return answer.c_str();
}

// The scene's name alone: a benchmark waiting for a scene asks often, and a
// whole dump each time would slow the game it measures.
EMSCRIPTEN_KEEPALIVE const char* tidy_web_scene() {
  static std::string answer;
  answer = WebRuntime::current() ? nlohmann::json(Engine::Current().sceneName()).dump() : "null";
  return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* tidy_web_object(const char* objectPath) {
  static std::string answer;
  auto* runtime = WebRuntime::current();
  answer = runtime ? runtime->hook().Object(objectPath) : "null";
  return answer.c_str();
}

// A scene loaded between two frames, so a benchmark can time the frame that
// follows: a room's entry happens in its scene's first frame.
EMSCRIPTEN_KEEPALIVE const char* tidy_web_load(const char* scene) {
  auto* runtime = WebRuntime::current();
  return runtime && runtime->LoadScene(scene) ? "true" : "false";
}

// The simulator's `call` and `set`, so a test can drive the game's statics.
EMSCRIPTEN_KEEPALIVE const char* tidy_web_call(const char* operation) {
  return WebRuntime::current() && Statics::Call(operation) ? "true" : "false";
}

EMSCRIPTEN_KEEPALIVE const char* tidy_web_set(const char* name, const char* value) {
  static std::string answer;
  answer = WebRuntime::current() ? WebQueryHook::Set(name, value) : nlohmann::json("not running").dump();
  return answer.c_str();
}
}
