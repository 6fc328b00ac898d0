#pragma once
// The frame loop's drawing step: builds the render list and hands it to the
// presenter (the GL renderer of a windowed backend; headless runs keep the
// list for tests and dumps). Owned by whoever adds it to the engine.
#include <functional>

#include "platform/core/EngineSystem.h"
#include "platform/render/list/RenderList.h"
#include "platform/render/list/RenderListBuilder.h"

class RenderSystem : public EngineSystem {
 public:
  using Presenter = std::function<void(const RenderList&)>;
  void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

  // The list of the last frame drawn.
  const RenderList& list() const { return list_; }

  void Render() override;

 private:
  RenderList list_;
  RenderListBuilder builder_;
  Presenter presenter_;
};
