#pragma once

namespace bk {

class GameObject;

// The panels' living effects: rays that turn slowly behind a reward, sparkles that pulse around a
// gift. Each shows the object and loops until Stop hides it again.
class PanelGlow {
 public:
  static void Spin(GameObject& rays, float secondsPerHalfTurn = 4.f);
  static void Pulse(GameObject& sparkles, float scale = 1.12f, float seconds = 0.6f);
  // Hides the effect and ends its loop.
  static void Stop(GameObject& effect);
};

}  // namespace bk
