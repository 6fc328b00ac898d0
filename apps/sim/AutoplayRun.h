#pragma once
// The simulator's --autoplay: the bot plays a range of rooms from the splash
// screen on, one line per room, and in a soak the same rooms over and over
// while the heap is watched.
#include <cstdint>
#include <iosfwd>

class HeadlessRuntime;

struct AutoplayOptions {
  int firstRoom = 1;
  int lastRoom = 8;
  int soakRooms = 0;  // 0: each room of the range once
  std::uint64_t seed = 1;
};

class AutoplayRun {
 public:
  // A soak fails when the heap grows by this much between its 10th room and its end.
  static constexpr long long kSoakGrowthLimit = 1 << 20;
  static constexpr int kSoakBaselineRoom = 10;

  AutoplayRun(HeadlessRuntime& runtime, std::ostream& out, std::ostream& err);
  // 0 when every room was won, 1 otherwise.
  int Run(const AutoplayOptions& options);

 private:
  HeadlessRuntime& runtime_;
  std::ostream& out_;
  std::ostream& err_;
};
