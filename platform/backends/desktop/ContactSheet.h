#pragma once
// Many screenshots on one picture for a person to look over at a glance:
// each shrunk into a tile of the same height, in rows, with its caption
// under it in the game's own font.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/Bitmap.h"

class Font;

class ContactSheet {
 public:
  // Around and between the cells; a caption's band under its tile.
  static constexpr int kGap = 12;
  static constexpr int kCaptionPixels = 18;
  static constexpr int kCaptionHeight = kCaptionPixels + 14;

  // Without a font the tiles go without captions.
  ContactSheet(std::unique_ptr<Font> font, int tileHeight, int columns);
  ~ContactSheet();

  // Shrunk at once, so the sheet never holds the full-size pictures.
  void Add(const Bitmap& shot, const std::string& caption);
  int size() const { return static_cast<int>(tiles_.size()); }
  // Every cell is as wide as the widest tile; a narrower tile sits centred in its cell.
  Bitmap Compose() const;

  // An area average, so thin lines and text stay readable when shrunk.
  static Bitmap Shrink(const Bitmap& picture, int width, int height);

 private:
  struct Tile {
    Bitmap picture;
    std::string caption;
  };
  void DrawCaption(Bitmap& sheet, const std::string& caption, int centreX, int baseline, int maxWidth) const;

  std::unique_ptr<Font> font_;
  int tileHeight_;
  int columns_;
  std::vector<Tile> tiles_;
};
