#pragma once
// Shared pieces of the drawing tests: a headless world on the fixture content folder
// (tests/fixtures/render) with the drawing components registered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"

namespace rendertest {

// Points the engine at the fixture content and forgets every cache of pictures, texts and
// animations. Sorting layers: Background, Default, Foreground; tag MainCamera.
void SetUpRenderContent();

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A headless render subsystem of `w` × `h` pixels.
  engine::RenderSystem& Rendering(int w = 540, int h = 960);
  engine::GameObject* Spawn(const std::string& templateName);
  // A camera at the origin (z −10) showing `halfHeight` units above and below.
  engine::Camera* MakeCamera(float halfHeight = 4.8f, const std::string& tag = "MainCamera");
  // The colour of the screen pixel (x, y), origin bottom-left, of a captured frame.
  static engine::Color Probe(const engine::Picture& frame, int x, int y);
  engine::World world;
  std::vector<std::string> errors;  // errors and warnings logged during the test
};

// Colours equal within `tol` per channel (alpha ignored).
::testing::AssertionResult Near(engine::Color got, engine::Color want, float tol = 0.08f);

}  // namespace rendertest
