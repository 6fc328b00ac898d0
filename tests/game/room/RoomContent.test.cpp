/*
 * Runs the content checker over the game's real content directory, handing it the template names
 * the rooms use, and passes when it reports no problems.
 */
#include <gtest/gtest.h>

#include <set>

#include "apps/bot/RoomContentAudit.h"
#include "platform/backends/common/DirectoryContentSource.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"

namespace {
TEST(RoomContentTest, TheGamesContentIsSoundAndHoldsEveryTemplateARoomNames) {
  Statics::ResetAll();
  Log::Clear();
  Log::SetEcho(false);
  DirectoryContentSource files(std::string(TIDY_SOURCE_DIR) + "/content");
  ResourceStore store(files);
  const std::set<std::string> named = RoomContentAudit::RoomTemplates();
  // Guards against an empty or shortened name list, which would leave the check below little to
  // look for.
  EXPECT_GT(named.size(), 270u);
  const auto problems = ContentCheck::Run(store, {{"Items", "Popups", "Prefabs"}, {named.begin(), named.end()}, {}});
  EXPECT_EQ(ContentProblem::Lines(problems), std::vector<std::string>{});
}
}  // namespace
