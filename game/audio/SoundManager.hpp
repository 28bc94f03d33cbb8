#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace bk {

// The game's one audio entry point. For now it only keeps the requests the play loop makes (name
// and argument), so scripts can check them; the clip table, loops and voice lines are filled in
// with the sound work, behind these same operations.
class SoundManager : public Component {
 public:
  static inline SoundManager* Ins = nullptr;

  struct Request {
    std::string name;
    float value;
  };

  void awake() override;
  void onDestroy() override;

  void ActionDaRoi(float v) { request("ActionDaRoi", v); }
  void ActionNgoiSao(float v) { request("ActionNgoiSao", v); }
  void ElectricBaton(float v) { request("ElectricBaton", v); }
  void Electricutes(float v) { request("Electricutes", v); }

  const std::vector<Request>& requests() const { return requests_; }
  const char* typeName() const override { return "SoundManager"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void request(const char* name, float v);
  std::vector<Request> requests_;  // the last 64
};

}  // namespace bk
