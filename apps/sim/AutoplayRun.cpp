#include "apps/sim/AutoplayRun.h"

#include <ostream>

#include "apps/bot/AutoPlayer.h"
#include "apps/sim/HeapInUse.h"
#include "game/state/GameData.h"
#include "platform/backends/headless/HeadlessRuntime.h"
#include "platform/core/Log.h"

AutoplayRun::AutoplayRun(HeadlessRuntime& runtime, std::ostream& out, std::ostream& err)
    : runtime_(runtime), out_(out), err_(err) {}

int AutoplayRun::Run(const AutoplayOptions& options) {
  if (!runtime_.LoadScene("Splash")) {
    err_ << "autoplay: the scene 'Splash' could not be loaded\n";
    return 1;
  }
  AutoPlayer bot(runtime_.engine(), [this] { runtime_.Frames(1); }, runtime_.frameSeconds(), options.seed);
  if (!bot.PlayToMap()) {
    err_ << "autoplay: " << bot.problem() << "\n";
    return 1;
  }
  // A fresh store has only room 1 open: the rooms before the range are won first, quietly.
  for (int room = 1; room < options.firstRoom && GameData::LastLevel < options.firstRoom; ++room) {
    const RoomResult result = bot.PlayRoom(room);
    if (!result.won) {
      err_ << "autoplay: opening room " << options.firstRoom << " failed: " << result.problem << "\n";
      return 1;
    }
  }
  const int span = options.lastRoom - options.firstRoom + 1;
  const int rooms = options.soakRooms > 0 ? options.soakRooms : span;
  long long baseline = -1;
  for (int played = 0; played < rooms; ++played) {
    const int room = options.firstRoom + played % span;
    // A soak goes back to the map every time, the way a player picks rooms.
    if (options.soakRooms > 0 && !bot.PlayToMap()) {
      err_ << "autoplay: " << bot.problem() << "\n";
      return 1;
    }
    const RoomResult result = bot.PlayRoom(room);
    out_ << "room " << result.room << ": " << result.completed << "/" << result.total << " tasks, "
         << result.secondsLeft << " s left" << std::endl;
    if (!result.won) {
      err_ << "autoplay: " << result.problem << "\n";
      return 1;
    }
    // The log keeps thousands of lines and the silent mixer every voice it
    // started, both for tests; a long soak would see them as growth.
    Log::Clear();
    runtime_.mixer().Clear();
    if (options.soakRooms > 0 && (played + 1 == kSoakBaselineRoom || (played + 1 == rooms && baseline < 0))) {
      baseline = static_cast<long long>(HeapInUse::Bytes());
      out_ << "heap after room " << played + 1 << ": " << baseline << " bytes" << std::endl;
    }
  }
  if (options.soakRooms > kSoakBaselineRoom) {
    const long long end = static_cast<long long>(HeapInUse::Bytes());
    out_ << "heap at the end, after room " << rooms << ": " << end << " bytes (" << (end - baseline >= 0 ? "+" : "")
         << end - baseline << ")" << std::endl;
    if (end - baseline >= kSoakGrowthLimit) {
      err_ << "autoplay: the heap grew by " << end - baseline << " bytes between room " << kSoakBaselineRoom
           << " and room " << rooms << " (the limit is " << kSoakGrowthLimit << ")\n";
      return 1;
    }
  }
  // The player closes the game, which keeps the day of the visit for the daily reward.
  runtime_.engine().ApplicationQuit();
  return 0;
}
