#pragma once
// The drawing half of a windowed backend (desktop or browser): the packed
// atlas pages and the font loaded into the GL renderer, the font's measurer
// for labels, and the frame's render list drawn to the framebuffer. Needs a
// current GL context for its whole life.
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/render/gl/Font.h"
#include "platform/render/gl/FontMeasurer.h"
#include "platform/render/gl/GLRenderer.h"
#include "platform/render/gl/GlyphAtlas.h"

class RenderList;

class GLPresenter {
 public:
  // Fills a page's texture with a picture decoded elsewhere (the browser's
  // decoder, say); false when it has none for that page.
  using PageFiller = std::function<bool(int page, GLRenderer& renderer)>;

  // Loads "atlas-0.png", "atlas-1.png", ... from the pack folder, as many as
  // there are, and the font; pages the filler has are taken from it instead.
  // What is missing is logged and drawn without: sprites of a missing page in
  // plain colour, no text without a font.
  GLPresenter(const std::filesystem::path& packDir, const std::filesystem::path& fontFile,
              const PageFiller& fillPage = {});

  // The first TrueType font in the pack folder, or nothing.
  static std::filesystem::path FindFont(const std::filesystem::path& packDir);

  // Labels measure with the drawn font from now on. Call it after the
  // program reset, which puts the fixed-advance measurer back.
  void InstallMeasurer() const;

  void Present(const RenderList& list, int framebufferWidth, int framebufferHeight);
  // After a lost context came back (a browser's): everything on the GPU is
  // made again, the pages from the filler or the pack folder as at the start.
  // False when the shader did not build.
  bool ContextRestored();
  GLRenderer& renderer() { return *renderer_; }

 private:
  void LoadPages();

  std::filesystem::path packDir_;
  PageFiller fillPage_;
  std::unique_ptr<Font> font_;
  std::unique_ptr<GlyphAtlas> glyphs_;
  std::unique_ptr<FontMeasurer> measurer_;
  std::unique_ptr<GLRenderer> renderer_;
};
