#pragma once
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/services/AdNetwork.hpp"

namespace bk {

class Canvas;
class GameObject;

// The desktop's ad network: house ads the game draws itself, promoting its own weapons,
// characters and backgrounds. Loads take the configured latency and fill at the configured rate
// (HouseAdSettings); a show fails at the configured rate. Every impression reports a nominal
// revenue, so the reporting path runs as on a phone. Sits on the persistent ad canvas; each ad
// adapter gets its own instance.
class HouseAdNetwork : public Component, public AdNetwork {
 public:
  std::string source = "house";  // "ad_source" of its impressions

  // The canvas over everything that every house network draws on (made once, kept across scenes).
  static Canvas& overlay(Runtime& runtime);

  void initialize(std::function<void()> done) override;
  void load(const AdRequest& request) override;
  bool isReady(AdFormat format, std::string_view unitId) const override;
  void show(AdFormat format, std::string_view unitId) override;
  void hide(AdFormat format, std::string_view unitId) override;
  void destroy(AdFormat format, std::string_view unitId) override;

  bool showingFullScreen() const;

  void awake() override;
  const char* typeName() const override { return "HouseAdNetwork"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  enum class State { Idle, Loading, Ready, Showing };
  struct Unit {
    AdRequest request;
    State state = State::Idle;
    size_t promo = 0;
    Ref<GameObject> view;  // inline ads: the box; full-screen: the screen while it shows
    bool visible = false;  // inline ads: meant to be on screen
    bool paid = false;     // the impression of this load was reported
    SequenceHandle loading;
  };

  Sequence Init(std::function<void()> done);
  Sequence Load(std::string unit);
  Sequence Displayed(std::string unit);
  void Emit(AdEvent::Kind kind, const Unit& u, std::string message = {});
  void ShowInline(Unit& u);
  void ShowFullScreen(Unit& u);
  Unit* find(std::string_view unit);
  const Unit* find(std::string_view unit) const;

  std::map<std::string, Unit, std::less<>> units_;
  bool initialized_ = false;
  int served_ = 0, fills_ = 0, noFills_ = 0;
  static inline size_t nextPromo_ = 0;
};

}  // namespace bk
