#pragma once
// Packs pictures onto atlas pages. Each picture gets a border of `padding`
// pixels repeating its edge pixels, so linear filtering at its edge never
// reads a neighbour. Pixels are RGBA with straight (not premultiplied) alpha.
// A page is shrunk to the smallest power of two that holds what it got.
#include <string>
#include <vector>

class AtlasPacker {
 public:
  struct Picture {
    std::string name;  // for messages
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // rows top first
  };
  struct Placement {
    int page = 0;
    int x = 0;  // the picture's top-left pixel on the page, padding outside it
    int y = 0;
    int width = 0;  // the picture's size, padding outside it
    int height = 0;
  };
  struct Page {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
  };

  AtlasPacker(int pageSize, int padding) : pageSize_(pageSize), padding_(padding) {}

  // Places every picture, in the same order; false with a message when one
  // is too large for a page. The result does not depend on the platform's sort.
  bool Pack(const std::vector<Picture>& pictures, std::string& error);

  const std::vector<Placement>& placements() const { return placements_; }
  const std::vector<Page>& pages() const { return pages_; }

  // The packed pages again at `scale` times their size, from `scaled`: the
  // same pictures drawn at `scale` times their size, in the same order. Each
  // lands at its place times the scale with the padding times the scale, so
  // texture coordinates of the packed pages hold on these too. False with a
  // message when a picture is not exactly `scale` times its packed size.
  bool ScaledPages(const std::vector<Picture>& scaled, int scale, std::vector<Page>& out, std::string& error) const;

 private:
  static void Blit(const Picture& picture, int x, int y, int padding, Page& page);

  int pageSize_;
  int padding_;
  std::vector<Placement> placements_;
  std::vector<Page> pages_;
};
