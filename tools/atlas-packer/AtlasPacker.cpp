/*
 * Lays pictures out on as many pages as they need, surrounds each with copies of its own edge
 * pixels, and can redraw the finished layout at a larger scale. Pack runs first: it fills the
 * placements and pages kept in the object, and each call starts them afresh. ScaledPages only
 * reads that layout, so it needs a Pack that succeeded with the same pictures in the same order.
 * Both draw through Blit, which takes the position inside the padding, not the corner of the
 * padded rectangle.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <cstddef>

// stb_rect_pack sorts with qsort, which may order rectangles of equal size
// differently from one C library to the next; a stable sort keeps their input
// order, so a pack comes out the same everywhere.
static void StableSortRects(void* base, std::size_t count, std::size_t size, int (*compare)(const void*, const void*));
#define STBRP_SORT StableSortRects
// Static, so the tests binary may hold another copy (the font code may pack glyphs with it).
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

// Defined after the include because it needs the full stbrp_rect type; the element size goes
// unused, since the library sorts only those through this hook.
static void StableSortRects(void* base, std::size_t count, std::size_t, int (*compare)(const void*, const void*)) {
  auto* rects = static_cast<stbrp_rect*>(base);
  std::stable_sort(rects, rects + count,
                   [compare](const stbrp_rect& a, const stbrp_rect& b) { return compare(&a, &b) < 0; });
}

namespace {
int PowerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}
}  // namespace

bool AtlasPacker::Pack(const std::vector<Picture>& pictures, std::string& error) {
  placements_.assign(pictures.size(), {});
  pages_.clear();
  for (const Picture& p : pictures) {
    // This check also lets the loop below end: every rectangle fits an empty page, so each pass
    // places at least one. With a 2048 page and padding 2, the longest side allowed is 2044.
    if (p.width + 2 * padding_ > pageSize_ || p.height + 2 * padding_ > pageSize_) {
      error = p.name + ": " + std::to_string(p.width) + "x" + std::to_string(p.height) + " does not fit a " +
              std::to_string(pageSize_) + " page with its padding";
      return false;
    }
  }

  std::vector<int> waiting(pictures.size());
  for (std::size_t i = 0; i < waiting.size(); ++i) waiting[i] = static_cast<int>(i);
  // One node per pixel of page width, so the library places rectangles at exact widths instead of
  // rounding them up.
  std::vector<stbrp_node> nodes(pageSize_);
  while (!waiting.empty()) {
    std::vector<stbrp_rect> rects;
    for (int id : waiting)
      rects.push_back({id, pictures[id].width + 2 * padding_, pictures[id].height + 2 * padding_, 0, 0, 0});
    stbrp_context context;
    stbrp_init_target(&context, pageSize_, pageSize_, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));

    const int page = static_cast<int>(pages_.size());
    Page& target = pages_.emplace_back();
    std::vector<int> left;
    for (const stbrp_rect& r : rects) {
      if (!r.was_packed) {
        left.push_back(r.id);
        continue;
      }
      // With padding 2, a 10x20 picture asks for 14x24, and a rectangle put at (0, 0) gives the
      // place (2, 2).
      placements_[r.id] = {page, r.x + padding_, r.y + padding_, pictures[r.id].width, pictures[r.id].height};
      target.width = std::max(target.width, r.x + r.w);
      target.height = std::max(target.height, r.y + r.h);
    }
    // 600 pixels used become 1024. Drawing waits for a second pass because the row length must be
    // final first.
    target.width = PowerOfTwoAtLeast(target.width);
    target.height = PowerOfTwoAtLeast(target.height);
    target.rgba.assign(static_cast<std::size_t>(target.width) * target.height * 4, 0);
    for (const stbrp_rect& r : rects)
      if (r.was_packed) Blit(pictures[r.id], placements_[r.id].x, placements_[r.id].y, padding_, target);
    waiting = std::move(left);
  }
  return true;
}

bool AtlasPacker::ScaledPages(const std::vector<Picture>& scaled, int scale, std::vector<Page>& out,
                              std::string& error) const {
  if (scale < 1 || scaled.size() != placements_.size()) {
    error = "the scaled pictures are not the packed ones";
    return false;
  }
  out.clear();
  for (const Page& page : pages_) {
    Page& big = out.emplace_back();
    big.width = page.width * scale;
    big.height = page.height * scale;
    big.rgba.assign(static_cast<std::size_t>(big.width) * big.height * 4, 0);
  }
  for (std::size_t i = 0; i < scaled.size(); ++i) {
    const Picture& picture = scaled[i];
    const Placement& at = placements_[i];
    if (picture.width != at.width * scale || picture.height != at.height * scale) {
      error = picture.name + ": " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
              " is not " + std::to_string(scale) + " times " + std::to_string(at.width) + "x" +
              std::to_string(at.height);
      // Pictures before this one are already drawn, so `out` is incomplete after false.
      return false;
    }
    Blit(picture, at.x * scale, at.y * scale, padding_ * scale, out[at.page]);
  }
  return true;
}

void AtlasPacker::Blit(const Picture& picture, int x, int y, int padding, Page& page) {
  for (int dy = -padding; dy < picture.height + padding; ++dy) {
    const int sy = std::clamp(dy, 0, picture.height - 1);
    for (int dx = -padding; dx < picture.width + padding; ++dx) {
      // Clamping repeats the edge: with width 10 and padding 2, dx runs from -2 to 11, and both -2
      // and -1 read column 0, both 10 and 11 column 9.
      const int sx = std::clamp(dx, 0, picture.width - 1);
      const unsigned char* from = &picture.rgba[(static_cast<std::size_t>(sy) * picture.width + sx) * 4];
      unsigned char* to = &page.rgba[(static_cast<std::size_t>(y + dy) * page.width + (x + dx)) * 4];
      std::copy(from, from + 4, to);
    }
  }
}
