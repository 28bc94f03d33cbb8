/*
 * Keeps one record per ad unit and moves it through Idle, Loading and Ready as loads run. A
 * full-screen ad goes on to Showing and back to Idle when its screen closes, so it needs a new
 * load for the next show; an inline ad stays Ready while its box is shown or hidden. Results reach
 * the game through Emit(). Event handlers may call back into the network and erase units, so code
 * that goes on after a wait or an event looks the unit up by its id again.
 */
#include "game/ui/ads/HouseAdNetwork.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/ScriptCommands.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/ui/ads/HouseAdInline.hpp"
#include "game/ui/ads/HouseAdScreen.hpp"
#include "game/ui/ads/HouseAdSettings.hpp"

namespace bk {

namespace {

constexpr int kOverlayOrder = 900;

bool fullScreen(AdFormat f) { return f == AdFormat::Interstitial || f == AdFormat::Rewarded || f == AdFormat::AppOpen; }

// A rate of 0 never happens and 1 always does, whatever the random source says.
bool chance(float rate) { return rate >= 1 || (rate > 0 && Random::value() < rate); }

Ref<Canvas>& overlayRef() {
  static Ref<Canvas> c;
  return c;
}

}  // namespace

// Makes the canvas on first use, and again if the old one is gone. It is created in the active
// scene, so it has to be marked to outlive that scene.
Canvas& HouseAdNetwork::overlay(Runtime& runtime) {
  if (Canvas* c = overlayRef().get()) return *c;
  Canvas& c = Canvas::create(runtime.activeScene(), "HouseAds", kOverlayOrder);
  runtime.dontDestroyOnLoad(&c.gameObject());
  overlayRef() = Ref<Canvas>(&c);
  return c;
}

void HouseAdNetwork::awake() {
  // Scripts ask for ads with "ads fill F latency S fail R"; every house network shares them.
  ScriptCommands::set("ads", [](const std::vector<std::string>& args, std::string* error) {
    return HouseAdSettings::current().apply(args, error);
  });
}

void HouseAdNetwork::initialize(std::function<void()> done) { startSequence(Init(std::move(done))); }

Sequence HouseAdNetwork::Init(std::function<void()> done) {
  co_await NextFrame();
  initialized_ = true;
  if (done) done();
}

HouseAdNetwork::Unit* HouseAdNetwork::find(std::string_view unit) {
  auto it = units_.find(unit);
  return it == units_.end() ? nullptr : &it->second;
}

const HouseAdNetwork::Unit* HouseAdNetwork::find(std::string_view unit) const {
  auto it = units_.find(unit);
  return it == units_.end() ? nullptr : &it->second;
}

void HouseAdNetwork::load(const AdRequest& request) {
  if (request.unitId.empty()) return;
  Unit& u = units_[request.unitId];
  if (u.state == State::Loading || u.state == State::Showing) return;
  if (u.state == State::Ready && fullScreen(request.format)) return;  // already has one
  // An inline unit that is Ready gets here too: its old box stays as it is until a fill replaces
  // it, and a no fill leaves it in place.
  u.request = request;
  u.state = State::Loading;
  u.loading = startSequence(Load(request.unitId));
}

// Takes the id by value, because the sequence outlives the caller's string, and searches after the
// wait because the unit may be gone or changed by then.
Sequence HouseAdNetwork::Load(std::string unit) {
  co_await Realtime(HouseAdSettings::current().latency);
  Unit* u = find(unit);
  if (!u || u->state != State::Loading) co_return;
  if (!chance(HouseAdSettings::current().fill)) {
    u->state = State::Idle;
    ++noFills_;
    Emit(AdEvent::Kind::LoadFailed, *u, "No fill");
    co_return;
  }
  ++fills_;
  u->state = State::Ready;
  // The counter is shared by all instances and moves on a fill alone, so successive fills get
  // different promos while the catalog has more than one.
  u->promo = nextPromo_++;
  u->paid = false;
  // An inline ad that was asked to show while loading appears now, with its new content.
  if (GameObject* old = u->view.get()) {
    old->setActive(false);
    GameObject::destroy(old);
  }
  Emit(AdEvent::Kind::Loaded, *u);
  // A Loaded handler may have destroyed the unit or called show() itself; in the second case
  // ShowInline() finds the box already made and reports no second impression.
  if (Unit* again = find(unit); again && again->visible && !fullScreen(again->request.format)) ShowInline(*again);
}

bool HouseAdNetwork::isReady(AdFormat, std::string_view unitId) const {
  const Unit* u = find(unitId);
  return u && u->state == State::Ready;
}

void HouseAdNetwork::show(AdFormat format, std::string_view unitId) {
  Unit* u = find(unitId);
  if (!fullScreen(format)) {
    if (!u) return;
    // Remembered even while the unit is loading, so Load() can show the ad when it arrives.
    u->visible = true;
    if (u->state == State::Ready) ShowInline(*u);
    return;
  }
  if (!u || u->state != State::Ready) {
    if (u) Emit(AdEvent::Kind::DisplayFailed, *u, "No ad is ready");
    return;
  }
  if (chance(HouseAdSettings::current().displayFailRate)) {
    u->state = State::Idle;  // a failed show spends the ad
    Emit(AdEvent::Kind::DisplayFailed, *u, "The ad could not be displayed");
    return;
  }
  ShowFullScreen(*u);
}

void HouseAdNetwork::ShowInline(Unit& u) {
  GameObject* view = u.view.get();
  if (!view) {
    std::string unit = u.request.unitId;
    HouseAdInline& v =
        HouseAdInline::create(overlay(gameObject().scene().runtime()).transform(), u.request,
                              HouseAdCatalog::get().at(u.promo), [self = Ref<HouseAdNetwork>(this), unit] {
                                HouseAdNetwork* n = self.get();
                                if (Unit* x = n ? n->find(unit) : nullptr) n->Emit(AdEvent::Kind::Clicked, *x);
                              });
    view = &v.gameObject();
    u.view = view;
  }
  view->setActive(true);
  if (!u.paid) {
    // Set before the event, so a handler that calls show() again cannot report the impression
    // twice; a later hide and show of the same load reports none either.
    u.paid = true;
    ++served_;
    Emit(AdEvent::Kind::Paid, u);
  }
}

void HouseAdNetwork::ShowFullScreen(Unit& u) {
  u.state = State::Showing;
  ++served_;
  const HouseAdSettings& s = HouseAdSettings::current();
  std::string unit = u.request.unitId;
  Ref<HouseAdNetwork> self(this);
  auto fire = [self, unit](AdEvent::Kind kind) {
    HouseAdNetwork* n = self.get();
    if (Unit* x = n ? n->find(unit) : nullptr) n->Emit(kind, *x);
  };
  HouseAdScreen::Handlers h;
  h.clicked = [fire] { fire(AdEvent::Kind::Clicked); };
  h.rewarded = [fire] { fire(AdEvent::Kind::Rewarded); };
  // The unit goes back to Idle before Closed is sent, so a handler may call load() at once; load()
  // ignores a unit that is still Showing.
  h.closed = [self, unit, fire] {
    HouseAdNetwork* n = self.get();
    if (Unit* x = n ? n->find(unit) : nullptr) x->state = State::Idle;
    fire(AdEvent::Kind::Closed);
  };
  HouseAdScreen& screen =
      HouseAdScreen::create(overlay(gameObject().scene().runtime()).transform(), u.request.format,
                            HouseAdCatalog::get().at(u.promo), s.closeAfter, s.rewardedSeconds, std::move(h));
  u.view = &screen.gameObject();
  startSequence(Displayed(unit));
}

Sequence HouseAdNetwork::Displayed(std::string unit) {
  // As from an SDK, the display notification comes after the show call has returned.
  co_await NextFrame();
  // A screen closed within that frame has left the unit Idle, and then neither Displayed nor Paid
  // is sent.
  Unit* u = find(unit);
  if (!u || u->state != State::Showing) co_return;
  Emit(AdEvent::Kind::Displayed, *u);
  if ((u = find(unit))) Emit(AdEvent::Kind::Paid, *u);
}

void HouseAdNetwork::hide(AdFormat, std::string_view unitId) {
  Unit* u = find(unitId);
  if (!u || fullScreen(u->request.format)) return;
  // Also cancels a show() made while loading, which would otherwise bring the ad up on arrival.
  u->visible = false;
  if (GameObject* v = u->view.get()) v->setActive(false);
}

void HouseAdNetwork::destroy(AdFormat, std::string_view unitId) {
  Unit* u = find(unitId);
  // A showing ad keeps its record, which the screen's callbacks still need to send Closed.
  if (!u || u->state == State::Showing) return;
  if (u->loading) stopSequence(u->loading);
  if (GameObject* v = u->view.get()) {
    v->setActive(false);
    GameObject::destroy(v);
  }
  units_.erase(units_.find(unitId));
}

bool HouseAdNetwork::showingFullScreen() const {
  for (const auto& [id, u] : units_)
    if (u.state == State::Showing) return true;
  return false;
}

void HouseAdNetwork::Emit(AdEvent::Kind kind, const Unit& u, std::string message) {
  AdEvent e;
  e.kind = kind;
  e.format = u.request.format;
  e.unitId = u.request.unitId;
  e.message = std::move(message);
  if (kind == AdEvent::Kind::Paid) {
    e.source = source;
    e.revenue = HouseAdSettings::current().revenue[static_cast<int>(u.request.format)];
    // Rounds instead of cutting off: 0.0123 becomes 12300 even if the product lands just below it.
    e.revenueMicros = static_cast<int64_t>(std::llround(e.revenue * 1000000.0));
    e.currency = "USD";
  }
  // Comes last, since a handler may erase the unit that u refers to.
  events(e);
}

bool HouseAdNetwork::snapshot(nlohmann::json& out) const {
  out["initialized"] = initialized_;
  out["served"] = served_;
  out["fills"] = fills_;
  out["noFills"] = noFills_;
  out["showing"] = showingFullScreen();
  out["settings"] = HouseAdSettings::current().snapshot();
  // Formats only: unit identifiers stay out of the snapshot.
  nlohmann::json ready = nlohmann::json::array();
  for (const auto& [id, u] : units_)
    if (u.state == State::Ready) ready.push_back(adFormatName(u.request.format));
  out["ready"] = std::move(ready);
  return true;
}

}  // namespace bk
