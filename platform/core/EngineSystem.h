#pragma once
// A part of the engine that takes its turn in the frame loop: input delivery,
// animation and particles, drawing. Systems are owned by whoever adds them.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void DeliverInput() {}
  virtual void Animate() {}
  virtual void Render() {}
  // The scene's objects are about to be removed for a scene load.
  virtual void OnSceneUnloading() {}
};
