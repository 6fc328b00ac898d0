/*
 * Loads the font, builds the renderer on its glyphs, then fills the renderer's texture pages, each
 * from the filler when it has that page and from the pack folder otherwise. The pages are loaded
 * again after a lost context, while the font objects are kept. Drawing goes straight through to
 * the renderer.
 */
#include "platform/backends/windowed/GLPresenter.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/common/DirectoryContentSource.h"
#include "platform/core/Log.h"
#include "platform/ui/TextMeasurer.h"

GLPresenter::GLPresenter(const std::filesystem::path& packDir, const std::filesystem::path& fontFile,
                         const PageFiller& fillPage)
    : packDir_(packDir), fillPage_(fillPage) {
  if (std::optional<std::string> bytes = fontFile.empty() ? std::nullopt : DirectoryContentSource::ReadFile(fontFile))
    font_ = Font::Load(*bytes);
  if (font_) {
    glyphs_ = std::make_unique<GlyphAtlas>(*font_);
    measurer_ = std::make_unique<FontMeasurer>(*font_);
  } else {
    Log::Error(fontFile.empty() ? std::string("No font was found; text is not drawn")
                                : "No font could be read from '" + fontFile.string() + "'; text is not drawn");
  }
  // Made after the glyph atlas, whose raw pointer it takes (null without a font), and before
  // LoadPages, which writes into it.
  renderer_ = std::make_unique<GLRenderer>(glyphs_.get());
  LoadPages();
}

bool GLPresenter::ContextRestored() {
  renderer_->ContextRestored();
  if (!renderer_->ready()) return false;
  LoadPages();
  return true;
}

void GLPresenter::LoadPages() {
  // Ends at the first number that neither the filler nor the folder has: with only atlas-0.png and
  // atlas-2.png, page 2 is not reached. The filler must therefore answer false sooner or later.
  for (int page = 0;; ++page) {
    if (fillPage_ && fillPage_(page, *renderer_)) continue;
    const std::filesystem::path file = packDir_ / ("atlas-" + std::to_string(page) + ".png");
    std::optional<std::string> bytes = DirectoryContentSource::ReadFile(file);
    if (!bytes) {
      if (page == 0) Log::Warning("No atlas pages in '" + packDir_.string() + "'; pictures draw as plain colour");
      break;
    }
    std::optional<Bitmap> bitmap = Bitmap::Decode(*bytes);
    if (!bitmap) {
      Log::Error("The atlas page '" + file.string() + "' is not a picture that can be read");
      // An unreadable picture still uses up its number, so the pages after it do not shift.
      continue;
    }
    renderer_->SetPage(page, std::move(*bitmap));
  }
}

std::filesystem::path GLPresenter::FindFont(const std::filesystem::path& packDir) {
  std::error_code error;
  std::vector<std::filesystem::path> fonts;
  for (const auto& entry : std::filesystem::directory_iterator(packDir, error))
    if (entry.path().extension() == ".ttf") fonts.push_back(entry.path());
  // Directory order is unspecified; sorting makes the choice repeatable.
  std::sort(fonts.begin(), fonts.end());
  return fonts.empty() ? std::filesystem::path() : fonts.front();
}

void GLPresenter::InstallMeasurer() const {
  if (measurer_) TextMeasurer::Use(measurer_.get());
}

void GLPresenter::Present(const RenderList& list, int framebufferWidth, int framebufferHeight) {
  renderer_->Draw(list, framebufferWidth, framebufferHeight);
}
