#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Resources.hpp"

namespace bk::test {

// Every render test runs headless on the small sprites in fixtures/.
inline void useRenderFixtures() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  static const bool once = [] {
    Resources::setRoot(BONKADOO_TEST_DIR "/engine/render/fixtures");
    return true;
  }();
  (void)once;
}

inline std::string tempPng(const std::string& name) { return ::testing::TempDir() + "bk_render_" + name + ".png"; }

// A decoded PNG with pixel access, read back from the file the device wrote.
struct Png {
  SDL_Surface* s = nullptr;
  explicit Png(const std::string& path) {
    if (SDL_Surface* raw = IMG_Load(path.c_str())) {
      s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Png() { SDL_FreeSurface(s); }
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;
  SDL_Color at(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

inline bool near(SDL_Color a, SDL_Color b, int tol = 8) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

inline std::string str(SDL_Color c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

}  // namespace bk::test
