/*
 * Places the game's visual effects from pooled templates and gives most of them a timed end. On
 * waking, loadFields reads template names and settings from a JSON file, then attachBehaviours
 * registers components for those templates. An operation picks a name, spawns it through place or
 * placeDefault, and hands the object to timer, a delayed return to the pool, or to fade, a
 * sequence that lowers its alpha before returning it. Some operations return the object with no
 * end set, which leaves its end to the caller. A null object passes through these helpers, so an
 * unset name simply places nothing.
 */
#include "game/play/CreateEffect.hpp"
#include "game/data/TemplateFields.hpp"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <optional>
#include <string_view>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/feedback/Blur.hpp"
#include "game/feedback/FlashGovernor.hpp"
#include "game/play/EffectDestroys.hpp"
#include "game/play/FloatUp.hpp"
#include "game/play/MainGame.hpp"
#include "game/state/SaveData.hpp"

namespace bk {

namespace {

constexpr std::string_view kEffectFieldsPath = "scene/CreateEffect.json";
constexpr Vec3 kUnturned{0, 0, 0};
// Floor bands: blood and scorch marks lie on the floor line, bullet holes just below it.
constexpr float kBloodLow = -9.f, kBloodHigh = -8.5f;
constexpr float kHoleLow = -10.f, kHoleHigh = -9.f;

using EffectNameField = TemplateFields<CreateEffect>::Name;
using EffectListField = TemplateFields<CreateEffect>::List;

// The text is the member's own name, so renaming a member also changes the name it is paired with
// here.
#define BK_NAME(f) \
  EffectNameField { #f, &CreateEffect::f }
#define BK_LIST(f) \
  EffectListField { #f, &CreateEffect::f }
// templateNames reads this table and the list table below. A name missing from both gets no
// EffectDestroys and is not counted in the snapshot.
const EffectNameField kEffectNames[] = {
    BK_NAME(ObjKimTiem),          BK_NAME(ObjLaze),       BK_NAME(ObjBoom),     BK_NAME(ObjBoomHatNhan),
    BK_NAME(ObjKhoiExcaliber),    BK_NAME(ObjSawder),     BK_NAME(ObjHitMouse), BK_NAME(ObjNoHitMouse),
    BK_NAME(ObjRocket),           BK_NAME(ObjBirdBomb),   BK_NAME(ObjTNT),      BK_NAME(ObjSword),
    BK_NAME(ObjXucXich),          BK_NAME(ObjKhoiDoc),    BK_NAME(ObjDuaHau),   BK_NAME(ObjDaVo),
    BK_NAME(ObjCauLua),           BK_NAME(ObjFireCircle), BK_NAME(bgNgoiSao),   BK_NAME(ObjCaChua),
    BK_NAME(ObjXucXich_e1),       BK_NAME(ObjXucXich_e2), BK_NAME(ObjIce),      BK_NAME(ObjCoin),
    BK_NAME(ObjTextCoin),         BK_NAME(ObjChotLuuDan), BK_NAME(ObjBulletLo), BK_NAME(ObjBulletLoGround_0),
    BK_NAME(ObjBulletLoGround_2),
};
// Each wound kind gives three lists: the plain one, Char2 and Char3. The trailing comma is needed
// because the kinds expand one after another inside the array.
#define BK_WOUND_LISTS(P, K) BK_LIST(Obj_##P##K), BK_LIST(Obj_##P##K##Char2), BK_LIST(Obj_##P##K##Char3),
const EffectListField kEffectLists[] = {BK_LIST(ObjHit_One),
                                        BK_LIST(iceChild),
                                        BK_LIST(ObjKinhVo),
                                        BK_LIST(ObjBloodS),
                                        BK_LIST(ObjBlack),
                                        BK_LIST(ObjBulletLoGround),
                                        BK_WOUND_KINDS(BK_WOUND_LISTS)};
#undef BK_WOUND_LISTS
#undef BK_NAME
#undef BK_LIST

// Scene values of the flash effects, by template name: "Blur": {"name": {TimeLive, ColorWhite, ColorBlack}}.
constexpr const char* kBlurKey = "Blur";
// Animated effects, by template name: "Animation": {"name": "anim/<file>.json"}, a frame animation
// whose default state plays from its start each time the effect is placed.
constexpr const char* kAnimationKey = "Animation";

// Counts a running sequence for as long as its frame lives, however the sequence stops. Frames
// may be freed after their owner (when the runtime goes), so the owner's life is checked first.
struct Pending {
  // Points into the owner, so it may be used only while the owner's life token has not expired.
  int* n;
  std::weak_ptr<const bool> owner;
  Pending(int& count, const Object& o) : n(&count), owner(o.lifeToken()) { ++*n; }
  ~Pending() {
    if (!owner.expired()) --*n;
  }
  // A copy would lower the count a second time for a single increment.
  Pending(const Pending&) = delete;
  Pending& operator=(const Pending&) = delete;
};

void reportEffect(const std::string& what) { std::fprintf(stderr, "CreateEffect: %s\n", what.c_str()); }

// Leaves out untouched on failure, so the caller's default colour stands.
bool parseColour(const nlohmann::json& v, Color& out) {
  std::optional<Color> c = v.is_string() ? Color::parseHex(v.get_ref<const std::string&>()) : std::nullopt;
  if (c) out = *c;
  return c.has_value();
}

// The initial values here are the defaults for a setting that is left out or malformed.
struct BlurSetting {
  std::string templ;
  float TimeLive = 0.1f;
  Color ColorWhite = Color::white(), ColorBlack{0.1f, 0.1f, 0.1f, 1};
};

// Shared by loadFields, which clears and refills it, and attachBehaviours, which reads it. Being
// static, it outlives any one CreateEffect, hence the clearing before each load.
std::vector<BlurSetting>& blurSettings() {
  static std::vector<BlurSetting> s;
  return s;
}

// (template, animation file) pairs.
std::vector<std::pair<std::string, std::string>>& animationSettings() {
  static std::vector<std::pair<std::string, std::string>> s;
  return s;
}

// A pooled effect shows its animation from the start every time, not where its last use left it.
GameObject* restart(GameObject* g) {
  // Accepts null, and leaves alone an effect without an animator or without a default state.
  if (auto* a = g ? g->getComponent<FrameAnimator>() : nullptr; a && !a->defaultState.empty()) a->play(a->defaultState);
  return g;
}

// Hands a large flash (on the effect itself, or on its child of that name) to the flash governor.
GameObject* governFlash(GameObject* g, std::string_view child = {}) {
  // Returns the effect itself whatever was found, so the call can sit between place and timer.
  // With a child name, only direct children are searched; if none matches, nothing is handed over.
  GameObject* on = g;
  if (g && !child.empty()) {
    on = nullptr;
    for (Transform* t : g->transform().children())
      if (t->gameObject().name() == child) on = &t->gameObject();
  }
  if (auto* sr = on ? on->getComponent<SpriteRenderer>() : nullptr; sr && FlashGovernor::Ins)
    FlashGovernor::Ins->Govern(*sr);
  return g;
}

}  // namespace

void CreateEffect::awake() {
  Ins = this;
  // Must come first: attachBehaviours works from the names and settings that this loads.
  loadFields();
  attachBehaviours();
}

void CreateEffect::loadFields() {
  // Emptied before the load, so that a failed one does not leave the settings of an earlier scene
  // in force.
  blurSettings().clear();
  animationSettings().clear();
  const nlohmann::json* j = TemplateFields<CreateEffect>::load(*this, kEffectFieldsPath, kEffectNames, kEffectLists,
                                                               reportEffect, "no effects", {kBlurKey, kAnimationKey});
  if (!j) return;
  const std::string file(kEffectFieldsPath);
  if (auto b = j->find(kBlurKey); b != j->end()) {
    if (!b->is_object()) {
      reportEffect(file + ": key \"Blur\": expected an object of template name: {TimeLive, ColorWhite, ColorBlack}");
    } else {
      for (auto it = b->begin(); it != b->end(); ++it) {
        BlurSetting s;
        s.templ = it.key();
        const nlohmann::json& v = it.value();
        const std::string where = file + ": Blur \"" + it.key() + "\"";
        if (!v.is_object()) {
          // The entry is still stored below, so the template gets its Blur with the default time
          // and colours.
          reportEffect(where + ": expected an object; defaults used");
        } else {
          if (auto t = v.find("TimeLive"); t != v.end()) {
            // The range is checked as a double, before the conversion, so a number too large for a
            // float is refused instead of overflowing.
            if (t->is_number() && t->get<double>() >= 0 && t->get<double>() <= FLT_MAX) s.TimeLive = t->get<float>();
            else reportEffect(where + ": TimeLive: expected seconds (0 or more); default used");
          }
          // Pairs each key with the member it fills, so both colours share one check and one
          // message.
          for (auto [key, slot] : {std::pair{"ColorWhite", &s.ColorWhite}, std::pair{"ColorBlack", &s.ColorBlack}})
            if (auto c = v.find(key); c != v.end() && !parseColour(*c, *slot))
              reportEffect(where + ": " + key + ": expected \"#RRGGBB\" or \"#RRGGBBAA\"; default used");
        }
        blurSettings().push_back(std::move(s));
      }
    }
  }
  if (auto a = j->find(kAnimationKey); a != j->end()) {
    if (!a->is_object()) {
      reportEffect(file + ": key \"Animation\": expected an object of template name: animation file");
    } else {
      for (auto it = a->begin(); it != a->end(); ++it) {
        // Unlike a Blur entry, a bad entry here is dropped, because there is no default file to
        // fall back on.
        if (it->is_string()) animationSettings().emplace_back(it.key(), it->get<std::string>());
        else
          reportEffect(file + ": Animation \"" + it.key() + "\": expected the name of an animation file; not animated");
      }
    }
  }
}

std::vector<std::string> CreateEffect::templateNames() const {
  std::vector<std::string> out;
  auto add = [&](const std::string& n) {
    // Skips unset names and repeats. A repeat would make attachBehaviours remove and add
    // behaviours twice for the same template.
    if (!n.empty() && std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
  };
  for (const EffectNameField& f : kEffectNames) add(this->*f.field);
  for (const EffectListField& f : kEffectLists)
    for (const std::string& n : this->*f.field) add(n);
  return out;
}

void CreateEffect::attachBehaviours() {
  // Behaviours are process-wide and this runs on every scene build: replace, never stack.
  for (const std::string& name : templateNames()) {
    // Names come only once from templateNames, so no later turn of this loop strips what an
    // earlier one added. The loops further down add to the same templates and therefore have to
    // follow this one.
    TemplateCatalog::removeBehaviours(name);
    // The starry background belongs to the HUD; a sweep must not take it.
    if (name != bgNgoiSao) TemplateCatalog::addBehaviour(name, [](GameObject& g) { g.addComponent<EffectDestroys>(); });
  }
  if (!ObjTextCoin.empty())
    TemplateCatalog::addBehaviour(ObjTextCoin, [](GameObject& g) {
      // The coin text is set up here in code, and FloatUp is added beside it. CFFTextCoin later
      // fades it with the same CoinTextColor.
      auto& text = g.addComponent<TextMesh>();
      text.text = "+1";
      text.height = 0.9f;
      text.bold = true;
      text.color = CoinTextColor;
      text.setSortingLayerName("Effects");
      text.sortingOrder = 16;
      g.addComponent<FloatUp>();
    });
  for (const BlurSetting& s : blurSettings()) {
    // An unknown template is reported and skipped; the remaining settings are still applied.
    if (!TemplateCatalog::contains(s.templ)) {
      reportEffect(std::string(kEffectFieldsPath) + ": Blur \"" + s.templ + "\": no such template");
      continue;
    }
    // The setting is captured by value because the registered function can outlive the list, which
    // the next loadFields clears. A reference would then dangle.
    TemplateCatalog::addBehaviour(s.templ, [s](GameObject& g) {
      auto& b = g.addComponent<Blur>();
      b.TimeLive = s.TimeLive;
      b.ColorWhite = s.ColorWhite;
      b.ColorBlack = s.ColorBlack;
    });
  }
  for (const auto& [templ, file] : animationSettings()) {
    if (!TemplateCatalog::contains(templ)) {
      reportEffect(std::string(kEffectFieldsPath) + ": Animation \"" + templ + "\": no such template");
      continue;
    }
    TemplateCatalog::addBehaviour(templ, [file](GameObject& g) { g.addComponent<FrameAnimator>().load(file); });
  }
}

ObjectPool& CreateEffect::pool() const { return gameObject().scene().runtime().pool(); }

// An empty name means the effect is not set: it gives null without a message.
GameObject* CreateEffect::place(const std::string& templ, Vec3 p, Vec3 euler) {
  if (templ.empty()) return nullptr;
  return restart(pool().spawn(templ, p, euler));
}

// Spawns without a position or rotation of its own. Callers that need a place set the position
// afterwards and leave the rotation as spawned.
GameObject* CreateEffect::placeDefault(const std::string& templ) {
  if (templ.empty()) return nullptr;
  return restart(pool().spawn(templ));
}

// Looks up an index chosen by the caller: a list of 3 accepts 0 to 2, while -1 or 3 is reported
// and gives null. The result points into the list, so it is valid only while the list is
// unchanged.
const std::string* CreateEffect::entry(const std::vector<std::string>& list, int i, const char* listName) const {
  if (i < 0 || i >= static_cast<int>(list.size())) {
    std::fprintf(stderr, "CreateEffect: %s has no entry %d (it holds %zu); nothing placed\n", listName, i, list.size());
    return nullptr;
  }
  return &list[static_cast<size_t>(i)];
}

const std::string* CreateEffect::anyOf(const std::vector<std::string>& list, const char* listName) const {
  if (list.empty()) {
    std::fprintf(stderr, "CreateEffect: %s is empty; nothing placed\n", listName);
    return nullptr;
  }
  // Relies on the integer range leaving out its upper bound: with 3 entries the index has to be 0,
  // 1 or 2.
  return &list[static_cast<size_t>(Random::range(0, static_cast<int>(list.size())))];
}

void CreateEffect::timer(GameObject* g, float seconds) {
  // The tag marks the return as this object's, which lets pendingEnds count it.
  if (g) pool().despawn(g, seconds, {.tag = this});
}

void CreateEffect::fade(GameObject* g, float seconds, Color colour) {
  // The generation is taken now, while the effect is surely this caller's; fadeRun compares
  // against it after each wait. The Ref lets the sequence notice that the object is gone.
  if (g) startSequence(fadeRun(Ref<GameObject>(g), g->spawnGeneration(), seconds, colour));
}

// Adds the two ways an effect can end: running fade sequences and the pool's timed returns under
// this tag.
int CreateEffect::pendingEnds() const { return fadesRunning_ + pool().pendingReturns(this); }

// The fade checks the spawn generation as the pool's timed return does: an effect that went back
// early (a sweep) and was handed out again belongs to its new user.
Sequence CreateEffect::fadeRun(Ref<GameObject> obj, uint32_t generation, float seconds, Color colour) {
  // Lives in the sequence's frame, so the count drops on every exit, including a stop from
  // outside.
  Pending pending(fadesRunning_, *this);
  GameObject* g = obj.get();
  SpriteRenderer* sprite = g ? g->getComponent<SpriteRenderer>() : nullptr;
  TextMesh* text = g ? g->getComponent<TextMesh>() : nullptr;
  // Replaces the whole colour, not just the alpha. Callers pass white for pictures and the text's
  // own colour for the coin text.
  auto paint = [&](float alpha) {
    if (sprite) sprite->color = colour.withAlpha(alpha);
    if (text) text->color = colour.withAlpha(alpha);
  };
  // Also refreshes g after a wait. It must hold before sprite or text is touched again, as both
  // pointers belong to the object checked here.
  auto mine = [&] {
    g = obj.get();
    return g && g->activeSelf() && g->spawnGeneration() == generation;
  };
  // A reused effect may still carry the zero alpha of its last fade, so it is made opaque at once.
  paint(1);
  co_await NextFrame{};
  // With 5 seconds, 2 left still gives alpha 1, 0.5 left gives 0.5, and 0 ends the loop. With 1
  // second the fading starts on the next frame.
  float left = seconds;
  while (mine()) {
    left -= Time::deltaTime();
    // Alpha is the time left, so the effect stays opaque until its last second.
    paint(std::clamp(left, 0.f, 1.f));
    if (left <= 0) break;
    co_await NextFrame{};
  }
  // The loop also ends when the effect is no longer ours; returning it to the pool then would take
  // it from its new user.
  if (!mine()) co_return;
  // The effect may have been attached to another object meanwhile; detached first, it does not go
  // back to the pool still hanging under that object.
  if (g->transform().parent()) g->transform().setParent(nullptr);
  pool().despawn(g);
}

bool CreateEffect::snapshot(nlohmann::json& out) const {
  nlohmann::json live = nlohmann::json::object();
  int total = 0;
  const ObjectPool& p = gameObject().scene().runtime().pool();
  for (const std::string& n : templateNames()) {
    // The background belongs to the HUD and has no timed end, so counting it would keep the total
    // above zero while it is shown.
    if (n == bgNgoiSao) continue;
    int c = p.activeCount(n);
    // Only templates in use are listed, which keeps the output short; zeros would not change the
    // total either.
    if (c > 0) live[n] = c;
    total += c;
  }
  out["live"] = std::move(live);
  out["liveTotal"] = total;
  out["pendingEnds"] = pendingEnds();
  return true;
}

// ---- Operations.

GameObject* CreateEffect::CreatebgNgoiSao() {
  // Takes its place and rotation from this object. No end is set, so it stays until something else
  // returns it.
  return place(bgNgoiSao, transform().position(), transform().eulerAngles());
}

// In these operations the last number is the effect's life in seconds. timer ignores the null that
// place gives for an unset name.
void CreateEffect::CFFexcaliber(float x, float y, float z) { timer(place(ObjKhoiExcaliber, {x, y, z}, kUnturned), 5); }
void CreateEffect::CFFKimTiem(float x, float y) { timer(place(ObjKimTiem, {x, y, 0}, kUnturned), 2); }
void CreateEffect::CFFLaZe(float x, float y) { timer(place(ObjLaze, {x, y, 0}, kUnturned), 2); }
void CreateEffect::CFFboom(Transform& t) { timer(governFlash(place(ObjBoom, t.position(), kUnturned)), 2); }
void CreateEffect::CFFChotLuuDan(Transform& t) { timer(place(ObjChotLuuDan, t.position(), kUnturned), 2); }
void CreateEffect::CFFBoomHatNhan(Transform& t) {
  // The large flash of this effect is on its child named "Flash", so that child is governed, not
  // the root.
  timer(governFlash(place(ObjBoomHatNhan, t.position(), kUnturned), "Flash"), 3);
}

void CreateEffect::CFFSawder(Transform& t) {
  // Placed by position only, so the source's rotation is not copied.
  GameObject* g = placeDefault(ObjSawder);
  if (g) g->transform().setPosition(t.position());
  timer(g, 0.1f);
}

void CreateEffect::CFFHitMouse(float x, float y, float z) {
  timer(place(ObjHitMouse, {x, y, z}, transform().eulerAngles()), 2);
}

void CreateEffect::CFFNoHitMouse(float x, float y, float z) {
  GameObject* g = placeDefault(ObjNoHitMouse);
  if (g) g->transform().setPosition({x, y, z});
  timer(g, 2);
}

void CreateEffect::CFFRocket(Transform& t) { timer(governFlash(place(ObjRocket, t.position(), kUnturned)), 1); }
void CreateEffect::CFFTNT(Transform& t) { timer(governFlash(place(ObjTNT, t.position(), kUnturned)), 1); }
void CreateEffect::CFFBirdBomb(Transform& t) { timer(governFlash(place(ObjBirdBomb, t.position(), kUnturned)), 1); }
// Copies the rotation as well, unlike the blasts above, which are placed unturned.
void CreateEffect::CFFSword(Transform& t) { timer(place(ObjSword, t.position(), t.eulerAngles()), 5); }

void CreateEffect::CFFXucXich(float x, float y, float z) {
  timer(place(ObjXucXich, {x, y, z}, transform().eulerAngles()), 5);
}

// No end is set here: the caller receives the effect and has to finish it.
GameObject* CreateEffect::CFFKhoiDoc(float x, float y, float z) { return place(ObjKhoiDoc, {x, y, z}, kUnturned); }

void CreateEffect::CFFHit(Transform& t) {
  // Picks one of the hit effects at random; an empty list is reported and places nothing.
  if (const std::string* n = anyOf(ObjHit_One, "ObjHit_One")) timer(place(*n, t.position(), t.eulerAngles()), 5);
}

void CreateEffect::CFFDuaHau(Transform& t) {
  GameObject* g = placeDefault(ObjDuaHau);
  if (g) {
    Vec3 p = t.position();
    // Keeps x and y but sets depth to 0, whatever depth the source has.
    g->transform().setPosition({p.x, p.y, 0});
  }
  timer(g, 3);
}

void CreateEffect::CFFDaVo(float x, float y, float z) { timer(place(ObjDaVo, {x, y, z}, kUnturned), 3); }
void CreateEffect::CFFCauLua(float x, float y, float z) {
  timer(governFlash(place(ObjCauLua, {x, y, z}, kUnturned)), 3);  // a fireball bursting on the ground is a blast too
}

GameObject* CreateEffect::CFFFire_Circle() {
  GameObject* torso = MainGame::Ins ? MainGame::Ins->BodyTarget.get() : nullptr;
  // The empty name is checked here because spawnChild is called directly, without place and its
  // check. Without a MainGame or a torso there is nothing to burn.
  if (!torso || ObjFireCircle.empty()) return nullptr;
  GameObject* g = pool().spawnChild(ObjFireCircle, &torso->transform());
  // Zero offset from its parent puts the fire at the torso's origin, and as a child it moves along
  // with the torso.
  if (g) g->transform().setLocalPosition({0, 0, 0});
  // Burnt out, a fire leaves the part it burnt on instead of waiting in the pool under it.
  if (g) pool().despawn(g, 10, {.unparent = true, .tag = this});
  return g;
}

void CreateEffect::CFFTomato(float x, float y, float z) { timer(place(ObjCaChua, {x, y, z}, kUnturned), 3); }

GameObject* CreateEffect::CFFXucxich_E1(float x, float y, float z, Transform& r) {
  GameObject* g = place(ObjXucXich_e1, {x, y, z}, r.eulerAngles());
  // The fade and the caller share the effect: it is returned for further use, but goes back to the
  // pool after about a second.
  fade(g, 1, Color::white());
  return g;
}

GameObject* CreateEffect::CFFXucxich_E2(float x, float y, float z, Transform& r) {
  GameObject* g = place(ObjXucXich_e2, {x, y, z}, r.eulerAngles());
  fade(g, 1, Color::white());
  return g;
}

void CreateEffect::CFFKem(float x, float y, float z) { timer(place(ObjIce, {x, y, z}, kUnturned), 3); }

void CreateEffect::CFFCucKem(float x, float y, float z, int id) {
  // The caller chooses the piece by index; an index outside iceChild is reported and places
  // nothing.
  if (const std::string* n = entry(iceChild, id, "iceChild")) timer(place(*n, {x, y, z}, kUnturned), 1.2f);
}

void CreateEffect::CFFCoin(float x, float y, float z) { timer(place(ObjCoin, {x, y, z}, kUnturned), 3); }

void CreateEffect::CFFTextCoin(float x, float y, float z) {
  // Needs the coin text's own colour, since the fade overwrites the colour of the TextMesh and
  // white would repaint it.
  fade(place(ObjTextCoin, {x, y, z}, kUnturned), 1, CoinTextColor);
}

void CreateEffect::CFFKinhVo(float x, float y, float z) {
  // Opaque for about 4 seconds, then fading through the fifth.
  if (const std::string* n = anyOf(ObjKinhVo, "ObjKinhVo")) fade(place(*n, {x, y, z}, kUnturned), 5, Color::white());
}

// Shared by the blood and scorch marks. The height is not the caller's: it is drawn at random
// between -9 and -8.5, so marks do not all lie on one line.
GameObject* CreateEffect::onFloor(const std::vector<std::string>& list, const char* listName, float x, float z) {
  const std::string* n = anyOf(list, listName);
  GameObject* g = n ? placeDefault(*n) : nullptr;
  if (!g) return nullptr;
  g->transform().setPosition({x, Random::range(kBloodLow, kBloodHigh), z});
  fade(g, 5, Color::white());
  return g;
}

// The y argument is accepted but left unnamed, since onFloor chooses the height itself.
GameObject* CreateEffect::CFFBlood(float x, float, float z) { return onFloor(ObjBloodS, "ObjBloodS", x, z); }
GameObject* CreateEffect::CFFBlack(float x, float, float z) { return onFloor(ObjBlack, "ObjBlack", x, z); }

GameObject* CreateEffect::CFFBulletLo() {
  GameObject* g = placeDefault(ObjBulletLo);
  if (g) {
    // One factor for both axes varies the size from half to full without distorting the picture.
    // The hole gets no timed end here, so its life is up to the caller.
    float s = Random::range(0.5f, 1.f);
    g->transform().setLocalScale({s, s, 1});
  }
  return g;
}

GameObject* CreateEffect::CFFBulletGround(float x, float, float z, int i) {
  // The stored background decides the hole: 0 and 1 have their own choices, and every other value
  // uses ObjBulletLoGround_2. The index i matters only for 1, where it picks from the list and is
  // checked.
  int bg = SaveData::GetBGFont();
  const std::string* n = bg == 0   ? &ObjBulletLoGround_0
                         : bg == 1 ? entry(ObjBulletLoGround, i, "ObjBulletLoGround")
                                   : &ObjBulletLoGround_2;
  GameObject* g = n ? placeDefault(*n) : nullptr;
  if (!g) return nullptr;
  g->transform().setPosition({x, Random::range(kHoleLow, kHoleHigh), z});
  // Only the single-template holes are varied in size; those from the list keep the scale they
  // were spawned with.
  if (bg != 1) {
    float s = Random::range(0.7f, 1.f);
    g->transform().setLocalScale({s, s, s});
  }
  // Stays opaque for about a second and fades during the next.
  fade(g, 2, Color::white());
  return g;
}

// Defines three methods per wound kind: the suffixes _1, _2 and _3 read the plain, Char2 and Char3
// list. Each checks the index and returns the spawned wound, or null, with neither a position nor
// an end set, so both are left to the caller.
#define BK_WOUND_DEFS(P, K)                                                   \
  GameObject* CreateEffect::CFF_##P##K##_1(int i) {                           \
    const std::string* n = entry(Obj_##P##K, i, "Obj_" #P #K);                \
    return n ? placeDefault(*n) : nullptr;                                    \
  }                                                                           \
  GameObject* CreateEffect::CFF_##P##K##_2(int i) {                           \
    const std::string* n = entry(Obj_##P##K##Char2, i, "Obj_" #P #K "Char2"); \
    return n ? placeDefault(*n) : nullptr;                                    \
  }                                                                           \
  GameObject* CreateEffect::CFF_##P##K##_3(int i) {                           \
    const std::string* n = entry(Obj_##P##K##Char3, i, "Obj_" #P #K "Char3"); \
    return n ? placeDefault(*n) : nullptr;                                    \
  }
// Uses the same list of kinds as the table of lists near the top, so a kind's lists and methods
// stay together.
BK_WOUND_KINDS(BK_WOUND_DEFS)
#undef BK_WOUND_DEFS

}  // namespace bk
