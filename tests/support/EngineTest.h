#pragma once
// A fresh program for each test: statics back at their start values, an
// empty log, and a running engine stepped at 60 frames a second.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"

class EngineTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    engine.reset();
    Statics::ResetAll();
    Log::Clear();
    Log::SetEcho(false);
    engine = std::make_unique<Engine>();
  }
  void TearDown() override { engine.reset(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

  std::unique_ptr<Engine> engine;
};
