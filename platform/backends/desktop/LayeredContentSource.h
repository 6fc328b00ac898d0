#pragma once
// The desktop game reads the content folder of the source tree as it is, with
// the build's pack laid over it: a file in the upper layer (the sprite
// manifest that places sprites on the atlases) hides the one below.
#include <memory>

#include "platform/content/ContentSource.h"

class LayeredContentSource final : public ContentSource {
 public:
  LayeredContentSource(std::unique_ptr<ContentSource> upper, std::unique_ptr<ContentSource> lower)
      : upper_(std::move(upper)), lower_(std::move(lower)) {}

  std::optional<std::string> ReadText(const std::string& path) const override;
  std::vector<std::string> ListFiles(const std::string& folder) const override;

 private:
  std::unique_ptr<ContentSource> upper_;
  std::unique_ptr<ContentSource> lower_;
};
