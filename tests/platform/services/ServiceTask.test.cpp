// Asynchronous service calls: finishing once and running what waits for them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/services/ServiceTask.h"
#include "tests/support/EngineTest.h"

class ServiceTaskTest : public EngineTest {};

TEST_F(ServiceTaskTest, ContinuationsRunWhenTheTaskFinishesAndOnlyTheFirstEndCounts) {
  ServiceTask<int> task;
  std::vector<int> seen;
  task.ContinueWith([&](const ServiceTask<int>& t) { seen.push_back(t.Result()); });
  // The factor of ten tells this entry from the first one's, so {4, 40} also shows that
  // continuations run in the order they were added.
  task.ContinueWith([&](const ServiceTask<int>& t) { seen.push_back(t.IsFaulted() ? -1 : 10 * t.Result()); });
  EXPECT_TRUE(seen.empty());
  task.Complete(4);
  // Comes after Complete(4), so it must change nothing: no continuation runs again and the status
  // stays RanToCompletion.
  task.Fault();
  EXPECT_EQ(seen, (std::vector<int>{4, 40}));
  EXPECT_EQ(task.status(), ServiceTask<int>::Status::RanToCompletion);
  EXPECT_TRUE(task.IsCompleted());
}

TEST_F(ServiceTaskTest, AContinuationAddedAfterTheEndRunsOnTheNextFrameNotInsideTheCall) {
  ServiceTask<> task;
  task.Cancel();
  int runs = 0;
  task.ContinueWith([&](const ServiceTask<>& t) { runs += t.IsCanceled() && t.IsCompleted(); });
  EXPECT_EQ(runs, 0);
  // The late continuation waits for this frame; until then runs stays 0.
  Frames(1);
  EXPECT_EQ(runs, 1);
}
