/*
 * Builds a text strip that shows the smoothed frame time: update does the smoothing, and
 * lateUpdate formats the result after it.
 */
#include "game/startup/FpsMain.hpp"

#include <cstdio>
#include <cstring>

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace bk {

FpsMain& FpsMain::create(GameObject& canvas) {
  RectTransform& strip = RectTransform::create("FpsMain", canvas.transform());
  strip.set({0, 0.98f}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  Text& t = strip.gameObject().addComponent<Text>();
  t.fontSize = 50;
  t.color = Color(0, 0, 0.5f, 1);
  t.alignment = TextAlign::Center;
  t.verticalAlignment = Text::VerticalAlign::Top;
  t.wrap = false;
  FpsMain& f = strip.gameObject().addComponent<FpsMain>();
  f.label = &t;
  return f;
}

void FpsMain::awake() { Screen::targetFrameRate = 60; }

// Moves a tenth of the way to the newest frame time, so single spikes barely show. It starts from
// 0: at a steady 16.7 ms the first frame reads 1.7 ms, and it takes about 22 frames to come within
// 10 % of the real value.
void FpsMain::update() { deltaTime += (Time::unscaledDeltaTime() - deltaTime) * 0.1f; }

void FpsMain::lateUpdate() {
  Text* t = label.get();
  if (!t) return;
  char buf[sizeof shown_];
  float fps = deltaTime > 0 ? 1.f / deltaTime : 0.f;
  std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", deltaTime * 1000.f, fps);
  // The label re-renders only when the text changes, which at a steady rate is rarely.
  if (std::strcmp(buf, shown_) == 0) return;
  std::memcpy(shown_, buf, sizeof buf);
  t->setText(shown_);
}

}  // namespace bk
