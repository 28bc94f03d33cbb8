#pragma once

namespace bk {

class Runtime;

// The engine demo: sprites, a line, world text, a button that counts, a slider, a paged scroll
// view and a skeletal robot whose wave fires an event. Reached with --demo.
class DemoScene {
 public:
  static constexpr const char* kName = "EngineDemo";
  static void registerWith(Runtime& rt);
};

inline void registerDemoScene(Runtime& rt) { DemoScene::registerWith(rt); }

}  // namespace bk
