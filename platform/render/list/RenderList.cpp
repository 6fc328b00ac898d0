/*
 * Quads and texts are kept in separate arrays, while the commands record how the two were
 * interleaved, each covering a contiguous range of one array.
 */
#include "platform/render/list/RenderList.h"

void RenderList::Clear() {
  quads_.clear();
  texts_.clear();
  clips_.clear();
  commands_.clear();
}

int RenderList::AddClip(const Rect& screenRect) {
  if (!clips_.empty() && clips_.back() == screenRect) return static_cast<int>(clips_.size()) - 1;
  clips_.push_back(screenRect);
  return static_cast<int>(clips_.size()) - 1;
}

void RenderList::AddQuad(const RenderQuad& quad) {
  quads_.push_back(quad);
  Extend(DrawCommand::Kind::Quads, quad.page, quad.clip, static_cast<int>(quads_.size()) - 1);
}

void RenderList::AddText(TextRun run) {
  const int clip = run.clip;
  texts_.push_back(std::move(run));
  Extend(DrawCommand::Kind::Text, -1, clip, static_cast<int>(texts_.size()) - 1);
}

void RenderList::Extend(DrawCommand::Kind kind, int page, int clip, int index) {
  if (!commands_.empty()) {
    DrawCommand& last = commands_.back();
    // Only the last command may grow. Page 2 quad, text, page 2 quad gives three commands, because
    // merging the quads would change what covers what.
    if (last.kind == kind && last.page == page && last.clip == clip) {
      ++last.count;
      return;
    }
  }
  commands_.push_back({kind, page, clip, index, 1});
}
