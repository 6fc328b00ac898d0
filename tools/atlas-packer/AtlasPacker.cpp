/*
 * Fills one page after another until no picture is waiting. Pack first refuses anything that
 * cannot fit an empty page, then lets stb_rect_pack place the padded rectangles, sends those left
 * over to the next round and sizes the page to what it got. Blit then copies each placed picture
 * together with its border. Placements are stored by input index, so their order follows the
 * caller's list and not the packing.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <cstddef>

// stb_rect_pack sorts with qsort, which may order rectangles of equal size
// differently from one C library to the next; a stable sort keeps their input
// order, so a pack comes out the same everywhere.
static void StableSortRects(void* base, std::size_t count, std::size_t size, int (*compare)(const void*, const void*));
// stb reads this macro while its implementation is compiled, so it has to be defined, and the
// function declared, before the include.
#define STBRP_SORT StableSortRects
// Static, so the tests binary may hold another copy (the font code may pack glyphs with it).
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

static void StableSortRects(void* base, std::size_t count, std::size_t, int (*compare)(const void*, const void*)) {
  auto* rects = static_cast<stbrp_rect*>(base);
  // The library's comparison returns a negative, zero or positive number; testing for below zero
  // makes it the strict ordering stable_sort needs.
  std::stable_sort(rects, rects + count,
                   [compare](const stbrp_rect& a, const stbrp_rect& b) { return compare(&a, &b) < 0; });
}

namespace {
// 34 gives 64, while 128 stays 128. Anything up to 1 gives 1.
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
    // Checked for all pictures before any packing. One that is too large would be left over in
    // every round, and the loop below would never end.
    if (p.width + 2 * padding_ > pageSize_ || p.height + 2 * padding_ > pageSize_) {
      error = p.name + ": " + std::to_string(p.width) + "x" + std::to_string(p.height) + " does not fit a " +
              std::to_string(pageSize_) + " page with its padding";
      return false;
    }
  }

  std::vector<int> waiting(pictures.size());
  for (std::size_t i = 0; i < waiting.size(); ++i) waiting[i] = static_cast<int>(i);
  // One node for each pixel of page width lets stb place rectangles at exact widths without
  // rounding them. The storage is set up afresh for each page.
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
      // Every rectangle fits an empty page, so each round places at least one and the waiting list
      // shrinks.
      if (!r.was_packed) {
        left.push_back(r.id);
        continue;
      }
      // stb returns the corner of the padded rectangle; stepping in by the padding gives the
      // picture's own corner.
      placements_[r.id] = {page, r.x + padding_, r.y + padding_};
      target.width = std::max(target.width, r.x + r.w);
      target.height = std::max(target.height, r.y + r.h);
    }
    target.width = PowerOfTwoAtLeast(target.width);
    target.height = PowerOfTwoAtLeast(target.height);
    // The pixels can only be laid out once the final width is known, so copying is a second pass
    // over the rectangles. Space nobody fills stays fully transparent.
    target.rgba.assign(static_cast<std::size_t>(target.width) * target.height * 4, 0);
    for (const stbrp_rect& r : rects)
      if (r.was_packed) Blit(pictures[r.id], placements_[r.id]);
    waiting = std::move(left);
  }
  return true;
}

void AtlasPacker::Blit(const Picture& picture, const Placement& at) {
  Page& page = pages_[at.page];
  for (int dy = -padding_; dy < picture.height + padding_; ++dy) {
    // Clamping repeats the edges: a picture 5 wide with padding 2 reads columns 0, 0, 0, 1, 2, 3,
    // 4, 4, 4.
    const int sy = std::clamp(dy, 0, picture.height - 1);
    for (int dx = -padding_; dx < picture.width + padding_; ++dx) {
      const int sx = std::clamp(dx, 0, picture.width - 1);
      const unsigned char* from = &picture.rgba[(static_cast<std::size_t>(sy) * picture.width + sx) * 4];
      unsigned char* to = &page.rgba[(static_cast<std::size_t>(at.y + dy) * page.width + (at.x + dx)) * 4];
      std::copy(from, from + 4, to);
    }
  }
}
