#pragma once
// Keeps every running timed routine and resumes them at their points in the
// frame: due waits (seconds, next frame) after the updates, end-of-frame waits
// after drawing.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/TimedRoutine.h"

class Behaviour;

class RoutineScheduler {
 public:
  ~RoutineScheduler();

  RoutineHandle Start(Behaviour& owner, std::string name, TimedRoutine routine);
  void Stop(const Behaviour& owner, const std::string& name);
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour& owner);
  bool IsRunning(const Behaviour& owner, const std::string& name) const;
  std::size_t Count() const;

  void ResumeDue();
  void ResumeEndOfFrame();
  void Clear();

 private:
  struct Entry {
    Behaviour* owner;
    std::string name;
    std::uint64_t id;
    TimedRoutine::Handle handle;
    std::int64_t suspendFrame = 0;
    bool suspendedAtEndOfFrame = false;
    bool running = false;
    bool stopped = false;
  };
  void Resume(Entry& entry, bool atEndOfFrame);
  void Finish(Entry& entry);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
  bool anyStopped_ = false;
  int passDepth_ = 0;  // compaction waits until no pass is walking the list
};
