#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace bk::test {

// A runtime with an event system and one canvas on a 1280x720 screen; elements are placed by their
// centre in canvas units from the canvas centre.
struct UiFixture : ::testing::Test {
  UiFixture() {
    Screen::setSize(1280, 720);
    Input::reset();
    rt.addSystem(&events);
    canvas = &Canvas::create(rt.activeScene(), "Canvas");
  }
  ~UiFixture() override {
    Input::reset();
    Screen::setSize(1280, 720);
  }

  RectTransform& element(const std::string& name, Vec2 centre, Vec2 size, Transform* parent = nullptr) {
    RectTransform& r = RectTransform::create(name, parent ? *parent : canvas->transform());
    r.setSizeDelta(size);
    r.setAnchoredPosition(centre);
    return r;
  }
  Image& image(const std::string& name, Vec2 centre, Vec2 size, Transform* parent = nullptr) {
    return element(name, centre, size, parent).gameObject().addComponent<Image>();
  }
  Button& button(const std::string& name, Vec2 centre, Vec2 size, int* clicks, Transform* parent = nullptr) {
    Image& im = image(name, centre, size, parent);
    Button& b = im.gameObject().addComponent<Button>();
    if (clicks) b.onClick.addListener([clicks] { ++*clicks; });
    return b;
  }

  // Screen pixels (origin top left) of a canvas point given from the canvas centre.
  static Vec2 screenAt(Vec2 canvasPoint) {
    float s = Canvas::scaleFactor();
    return {Screen::width() * 0.5f + canvasPoint.x * s, Screen::height() * 0.5f - canvasPoint.y * s};
  }

  void frame() { rt.frame(1 / 60.f); }
  void down(Vec2 p) { Input::feedPointer(true, p), frame(); }
  void move(Vec2 p) { Input::feedPointer(true, p), frame(); }
  void up(Vec2 p) { Input::feedPointer(false, p), frame(); }
  void hover(Vec2 p) { Input::feedPointer(false, p), frame(); }
  void tap(Vec2 p) { down(p), up(p); }
  // A press dragged in even steps from a to b, then released at b.
  void drag(Vec2 a, Vec2 b, int steps) {
    down(a);
    for (int i = 1; i <= steps; ++i) move(Vec2::lerp(a, b, static_cast<float>(i) / steps));
    up(b);
  }

  EventSystem events;  // outlives the runtime that calls it
  Runtime rt;
  Canvas* canvas = nullptr;
};

}  // namespace bk::test
