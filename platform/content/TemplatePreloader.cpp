/*
 * Works through three stacks, from folders to files to template paths, one step a call. The
 * deepest stack that is not empty goes first, so a file's templates are finished before the next
 * file is opened.
 */
#include "platform/content/TemplatePreloader.h"

#include <algorithm>

#include "platform/content/ContentSource.h"
#include "platform/content/ResourceStore.h"

TemplatePreloader::TemplatePreloader(ResourceStore& store, std::vector<std::string> folders)
    : store_(store), folders_(std::move(folders)) {
  // Steps take from the back, so reversing keeps the caller's order: {"Items", "Popups"} lists
  // "Items" first.
  std::reverse(folders_.begin(), folders_.end());
}

bool TemplatePreloader::LoadNext() {
  if (!paths_.empty()) {
    // The result is dropped on purpose: the call is made so that the store keeps the template.
    store_.LoadTemplateChecked(paths_.back());
    paths_.pop_back();
  } else if (!files_.empty()) {
    paths_ = store_.TemplatePathsIn(files_.back());
    std::reverse(paths_.begin(), paths_.end());
    files_.pop_back();
  } else if (!folders_.empty()) {
    for (std::string& file : store_.source().ListFiles(folders_.back()))
      if (file.ends_with(".json")) files_.push_back(std::move(file));
    std::reverse(files_.begin(), files_.end());
    folders_.pop_back();
  } else {
    return false;
  }
  return true;
}
