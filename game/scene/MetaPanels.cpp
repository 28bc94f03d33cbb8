/*
 * Builds the lucky spin, the daily check-in, the settings panel, the gesture tutorial's hand and
 * the first-run hints in code, and hands the finished objects to the controllers that run them.
 * Build reads one JSON file and passes it to the builders that take values from it, where missing
 * or bad entries mostly fall back to built-in ones. The builders add their objects under a shared
 * root, so creation order and sibling index decide what covers what. They also store references in
 * MainUi, Tutorial and TutorialStart. HoldBackControls must come after Build, because it looks up
 * the spin's holder and copies the spin button that Build stored in MainUi.
 */
#include "game/scene/MetaPanels.hpp"
#include "game/data/SceneValues.hpp"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/core/Ease.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Tween.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SkeletonImage.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuild.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/hud/Tutorial.hpp"
#include "game/hud/TutorialStart.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/CharacterPreview.hpp"
#include "game/ui/ClickWeapon.hpp"
#include "game/ui/CoinFlight.hpp"
#include "game/ui/DienDanh.hpp"
#include "game/ui/LuckySpin.hpp"
#include "game/ui/PanelKit.hpp"
#include "game/ui/Retention.hpp"
#include "game/ui/Setting.hpp"
#include "game/ui/WeaponShop.hpp"
#include "game/ui/replay/ReplaySwitch.hpp"
#include "game/ui/scaleButton.hpp"
#include "game/weapons/WeaponTable.hpp"

namespace bk {

namespace {

// Serves both as the resource path and as the prefix of the messages about bad values.
constexpr const char* kMetaFile = "scene/meta.json";
constexpr int kFlyingCoins = 10;  // coin images of a check-in payout
constexpr const char* M = "ui/meta/";

std::string art(const char* name) { return std::string(M) + name; }

// ---- Scene values: one line naming the file and key for a bad value, then the default. ----

float number(const nlohmann::json& j, const char* group, const char* key, float def, float lo, float hi) {
  // A missing key is normal and gives the default silently; only a value that is present but
  // unusable is reported.
  const nlohmann::json& v = SceneValues::member(j, key);
  if (v.is_null()) return def;
  // Both ends of the range are allowed, and a value outside it is replaced by the default, not
  // clamped: a timeRotate of 45 against 0.5..30 gives 5, not 30.
  if (v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi) return v.get<float>();
  std::fprintf(stderr, "%s: \"%s.%s\" must be a number from %g to %g (using %g)\n", kMetaFile, group, key, lo, hi, def);
  return def;
}

// ---- Pieces (PanelKit's, placed by their centre), and where they differ from the other panels. ----

constexpr uint32_t kWhite = 0xFFFFFF, kGold = 0xFFD166, kInk = 0x2B2137, kOrange = 0xE76F00;

// Centred at `pos` from `anchor` of the parent (0..1 each way).
RectTransform& placed(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                      bool active = true) {
  RectTransform& r = RectTransform::create(name, parent, active);
  // Both anchors are the same point, so `size` is the real size and does not grow with the parent;
  // `pos` is measured from that point to the centre.
  r.set(anchor, anchor, {0.5f, 0.5f}, pos, size);
  return r;
}

Image& picture(const std::string& name, Transform& parent, const std::string& sprite, Vec2 pos, Vec2 size,
               bool blocks = false) {
  return PanelKit::image(name, parent, sprite, pos, size, blocks);
}

Text& text(const std::string& name, Transform& parent, std::string_view s, float size, uint32_t rgb, Vec2 pos,
           Vec2 box) {
  return PanelKit::text(name, parent, s, size, rgb, pos, box);
}

// The panels' button, pressed in while held.
Button& button(const std::string& name, Transform& parent, std::string_view face, std::string_view label, Vec2 pos,
               Vec2 size, std::string_view icon = {}) {
  Button& b = PanelKit::button(name, parent, face, label, pos, size, icon);
  b.gameObject().addComponent<scaleButton>();
  return b;
}

Button& closeButton(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos) {
  Button& b = button(name, parent, "ui/round/close", "", pos, {110, 110});
  // The shared helper takes no anchor, so the rectangle is set again here to let a close button
  // hang from a corner: {1, 1} with {-90, -190} puts its centre 90 in from the right edge and 190
  // below the top.
  b.gameObject().getComponent<RectTransform>()->set(anchor, anchor, {0.5f, 0.5f}, pos, {110, 110});
  return b;
}

// A full-screen panel, hidden, with the dimmer that takes every touch behind it.
RectTransform& fullPanel(const std::string& name, Transform& root) {
  // Created inactive, so nothing shows until a controller switches it on. The dimmer is the first
  // child, which keeps it behind whatever the caller adds later.
  RectTransform& r = RectTransform::create(name, root, false);
  r.stretch();
  PanelKit::dimmer("Dimmer", r.transform());
  return r;
}

void bounce(RectTransform& r, Vec2 by) {
  // The resting place is read once, here, so the rectangle must be in its final position before
  // this call. The endless yoyo then takes 0.45 s out to `at + by` and 0.45 s back.
  Vec2 at = r.anchoredPosition();
  UiTweens::anchorPos(r, at + by, 0.45f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
}

// Treats a shop id as an index into the shop's button list. Gives null for a missing shop, a
// negative id or one past the end, and the entry itself may be null too, so callers have to check
// the result.
ClickWeapon* shopButton(const WeaponShop* shop, int id) {
  if (!shop || id < 0 || id >= static_cast<int>(shop->buttons().size())) return nullptr;
  return shop->buttons()[id].get();
}

std::string weaponIcon(int shopId) {
  // An id with no row, or a row with no icon, shows the question mark, so a wrong id in the JSON
  // still gives a picture.
  const WeaponRow* row = WeaponTable::ByShopId(shopId);
  return row && row->icon ? std::string("ui/icons/icon_") + row->icon : std::string("ui/icons/icon_question");
}

// ---- The lucky spin ----

void buildSpin(const MetaPanels::Parts& p, const nlohmann::json& v) {
  Transform& root = p.root->transform();
  // The HUD button, on the right edge; "FREE" on it once the free spin waits.
  RectTransform& hud = placed("BtnSpin", root, {1, 0.5f}, {-110, 170}, {170, 170});
  UiBuild::image(hud, art("spin_button").c_str(), Color::white(), true);
  Button& open = hud.gameObject().addComponent<Button>();
  hud.gameObject().addComponent<scaleButton>();
  RectTransform& free = PanelKit::node("ObjTimeFree", hud.transform(), {0, -78}, {150, 60});
  UiBuild::image(free, art("free_badge").c_str());
  text("Text", free.transform(), "FREE", 36, kWhite, {0, 2}, {140, 50});
  // HoldBackControls later copies this reference to TutorialStart, so it has to be set first.
  if (p.ui) p.ui->btnSpin = &hud.gameObject();

  // The controller stays on while the panel comes and goes: its count-down runs all game long.
  RectTransform& holder = RectTransform::create("LuckySpin", root);
  // The panel inside stretches to this holder, so the holder has to fill the root for the panel
  // and its corner anchors to cover the whole screen.
  holder.stretch();
  auto& spin = holder.gameObject().addComponent<LuckySpin>();
  spin.btn_StartRota = &open;
  spin.ObjTimeFree = &free.gameObject();
  spin.timeRotate = number(SceneValues::member(v, "LuckySpin"), "LuckySpin", "timeRotate", 5, 0.5f, 30);
  // Rounded down to whole turns, so 6.7 becomes 6; the lower limit of 1 means the result cannot be
  // 0.
  spin.numberCircleRotate =
      std::floor(number(SceneValues::member(v, "LuckySpin"), "LuckySpin", "numberCircleRotate", 6, 1, 50));
  if (p.shop && p.shop->grid()) spin.ObjChildWeapon = p.shop->grid()->ObjChildWeapon.get();

  RectTransform& panel = fullPanel("objPanelSpin", holder.transform());
  spin.objPanelSpin = &panel.gameObject();
  Transform& pt = panel.transform();
  // Shared centre of the cabinet, wheel, hub, glows and reward card; the pointer and claim buttons
  // are offset from it, so moving this point moves them together.
  const Vec2 wheelAt{-330, -10};

  RectTransform& cabinet = PanelKit::node("Cabinet", pt, wheelAt, {10, 10});
  auto& skel = cabinet.gameObject().addComponent<SkeletonImage>();
  skel.unitsPerSkeletonUnit = 90;
  skel.setSkeleton("anim/lucky_spin");
  spin.skeletonAnimationMy = &skel;

  // The segments and rim are children of this node and turn with it. The hub and pointer are
  // attached to the panel instead, so they stay still while the wheel's transform rotates.
  RectTransform& wheel = PanelKit::node("ObjSpin", pt, wheelAt, {540, 540});
  spin.ObjSpin = &wheel;
  RectTransform& segments = PanelKit::node("Segments", wheel.transform(), {0, 0}, {540, 540});
  spin.parrent = &segments;
  // Indexed by segment, in step with `prizes` further down: segment 2 reads "100" and has the
  // prize_coins_100 picture. A null entry gets no text. Change the two tables together.
  const char* labels[LuckySpin::numberOfAngle] = {"50", nullptr, "100", nullptr, "200", nullptr};
  for (int i = 0; i < LuckySpin::numberOfAngle; ++i) {
    Image& seg = picture("Segment" + std::to_string(i), segments.transform(), art("wheel_segment_") + std::to_string(i),
                         {0, 0}, {540, 540});
    // Child 0 is the highlight shown when the wheel stops here.
    Image& glow = picture("Glow", seg.transform(), art("wheel_glow"), {0, 0}, {540, 540});
    glow.gameObject().setActive(false);
    // Added after the glow on purpose: creating the text first would make it child 0, the place
    // kept for the highlight.
    if (labels[i]) text("Amount", seg.transform(), labels[i], 44, kWhite, {0, 105}, {120, 56});
  }
  picture("Rim", wheel.transform(), art("wheel_rim"), {0, 0}, {630, 630});
  picture("Hub", pt, art("wheel_hub"), wheelAt, {126, 126});
  Image& pointer = picture("StopPoint", pt, art("wheel_pointer"), wheelAt + Vec2{0, 300}, {110, 143});
  spin.StopPoint = &pointer.gameObject();

  // Right column: title, energy, the spin buttons and when the next free spin comes.
  const float col = 470;
  text("Title", pt, "LUCKY SPIN", 92, kGold, {col, 330}, {760, 120});
  picture("EnergyIcon", pt, art("energy_icon"), {col - 300, 160}, {100, 100});
  picture("EnergyFrame", pt, art("energy_frame"), {col + 20, 160}, {520, 80});
  Image& fill = picture("Energy", pt, art("energy_fill"), {col + 20, 160}, {460, 44});
  // A horizontal fill reveals the picture in proportion to fillAmount, so 0 starts the bar empty
  // inside its frame.
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Horizontal;
  fill.fillAmount = 0;
  spin.Energy = &fill;
  text("EnergyHint", pt, "Fill the bar for a bonus prize!", 36, kWhite, {col, 90}, {640, 50});
  // The free and the video spin buttons occupy the same spot, {470, -110}. Both references go to
  // LuckySpin, and neither button is switched off here.
  spin.btn_RotateFull = &button("BtnRotateFull", pt, PanelKit::kGreen, "FREE SPIN", {col, -110}, {400, 140});
  spin.btn_RotateVideo =
      &button("BtnRotateVideo", pt, PanelKit::kBlue, "SPIN", {col, -110}, {400, 140}, PanelKit::kVideo);
  RectTransform& next = PanelKit::node("ObjTextTime", pt, {col, -220}, {500, 60});
  text("Caption", next.transform(), "Free spin in", 34, kWhite, {-60, 0}, {260, 50});
  spin.textTimeCountDown = &text("textTimeCountDown", next.transform(), "05:00", 40, kGold, {130, 0}, {140, 56});
  spin.ObjTextTime = &next.gameObject();
  spin.btn_Close = &closeButton("BtnSpinClose", pt, {1, 1}, {-90, -190});

  // The reward card over the wheel, its glows behind it and the claims below it.
  Image& glowOne = picture("ObjEff_One", pt, art("glow_yellow"), wheelAt, {760, 760});
  Image& glowTwo = picture("ObjEff_Two", pt, art("glow_green"), wheelAt, {760, 760});
  glowOne.gameObject().setActive(false);
  glowTwo.gameObject().setActive(false);
  spin.ObjEff_One = &glowOne.gameObject();
  spin.ObjEff_Two = &glowTwo.gameObject();
  RectTransform& card = PanelKit::node("bgQua", pt, wheelAt, {460, 420});
  UiBuild::image(card, art("reward_card").c_str());
  // The card stays active but has no width or height at this scale, so it and its contents cannot
  // be seen until it is scaled up.
  card.transform().setLocalScale({0, 0, 1});
  spin.bgQua = &card;
  Image& prize = picture("ObjQua", card.transform(), art("prize_coins_50"), {0, 30}, {100, 100});
  spin.ObjQua = &prize;
  spin.textQua = &text("textQua", card.transform(), "", 70, kOrange, {0, -140}, {380, 90});
  // The two claim buttons share one place below the card, {-330, -310}, and both start hidden.
  Button& claim = button("BtnClaimSpin", pt, PanelKit::kGreen, "CLAIM", wheelAt + Vec2{0, -300}, {340, 120});
  Button& claimGreen = button("BtnClaimGreen", pt, art("btn_orange"), "BONUS!", wheelAt + Vec2{0, -300}, {340, 120});
  claim.gameObject().setActive(false);
  claimGreen.gameObject().setActive(false);
  spin.btn_Claim = &claim;
  spin.btn_ClaimGreen = &claimGreen;
  const char* prizes[LuckySpin::numberOfAngle] = {"prize_coins_50", "prize_energy",    "prize_coins_100",
                                                  nullptr,          "prize_coins_200", nullptr};
  // Entries 3 and 5 have no picture, so those slots of countSprite are left as LuckySpin
  // initialised them.
  for (int i = 0; i < LuckySpin::numberOfAngle; ++i)
    if (prizes[i]) spin.countSprite[i] = &SpriteLibrary::get(art(prizes[i]));

  // The energy bonus: a comet from the bar to the wheel on a half turn about the point between them.
  const Vec2 bar{col + 20, 160};
  // With the bar at {490, 160} and the wheel at {-330, -10} the midpoint is {80, 75}. The comet
  // sits at {410, 85} from it, so turning the parent by 180 degrees takes it to {-410, -85}, which
  // is exactly the wheel's centre.
  const Vec2 mid = (bar + wheelAt) * 0.5f;
  RectTransform& trails = PanelKit::node("ObjEffTrails", pt, mid, {10, 10}, false);
  Image& comet = picture("Comet", trails.transform(), art("trail"), bar - mid, {210, 80});
  const Vec2 arm = bar - mid;
  // Turns the comet at right angles to its arm, along the circle it travels. The arm {410, 85}
  // lies at about 11.7 degrees, so the picture is rotated to about -78.3.
  comet.transform().setLocalEulerAngles({0, 0, std::atan2(arm.y, arm.x) * 57.29578f - 90.f});
  spin.ObjEffTrails = &trails;
  Image& green = picture("EffGreen", pt, art("burst_green"), wheelAt, {480, 480});
  green.gameObject().setActive(false);
  spin.EffGreen = &green.gameObject();

  // The weapon won flies to the shop's corner.
  RectTransform& end = placed("PosEnd", pt, {0, 1}, {300, -70}, {10, 10});
  spin.PosEnd = &end;
  Image& yellow = picture("EffYellow", end.transform(), art("burst_yellow"), {0, 0}, {260, 260});
  yellow.gameObject().setActive(false);
  spin.EffYellow = &yellow.gameObject();
  Image& flying = picture("PosStart", pt, "ui/icons/icon_question", {0, 0}, {200, 200});
  flying.gameObject().setActive(false);
  // The flying icon starts hidden with a placeholder picture; the controller gets its rectangle,
  // not its object, as the thing to move.
  spin.PosStart = flying.rectTransform();
}

// ---- The daily check-in ----

struct Day {
  // One day's reward. The code that fills it sets exactly one of the three flags: coins use
  // `money`, a weapon keeps its shop id in `child`, and a character keeps its entry in `child` and
  // its page in `parent`. The built-in table below fills these by position, so the field order
  // matters.
  bool coins = false, weapon = false, character = false;
  int money = 0, child = 0, parent = 0;
};

// Gives the seven check-in days from the JSON, or the built-in ones. A missing list is silent; one
// that is not an array or has another length is reported and rejected whole, since the panel's
// layout is made for seven cards.
std::vector<Day> checkInDays(const nlohmann::json& list) {
  std::vector<Day> days = {{true, false, false, 100},    {false, true, false, 0, 16}, {true, false, false, 200},
                           {false, true, false, 0, 21},  {true, false, false, 300},   {false, true, false, 0, 30},
                           {false, false, true, 0, 3, 1}};
  if (list.is_null()) return days;
  if (!list.is_array() || list.size() != days.size()) {
    std::fprintf(stderr, "%s: \"checkIn\" must list %zu days (using the built-in days)\n", kMetaFile, days.size());
    return days;
  }
  std::vector<Day> out;
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& d = list[i];
    Day day;
    // The kinds are tried in the order coins, weapon, character, and the first valid one wins: an
    // entry with both coins 100 and weapon 3 pays coins. Coins of 0 fail the test, so such an
    // entry counts as a weapon if it has a valid one. An entry that is not an object contains no
    // keys and ends in the fallback.
    if (d.contains("coins") && d["coins"].is_number_integer() && d["coins"].get<int>() > 0) {
      day.coins = true;
      day.money = d["coins"].get<int>();
    } else if (d.contains("weapon") && d["weapon"].is_number_integer() && d["weapon"].get<int>() >= 0) {
      day.weapon = true;
      day.child = d["weapon"].get<int>();
    } else if (d.contains("character") && d["character"].is_array() && d["character"].size() == 2 &&
               d["character"][0].is_number_integer() && d["character"][1].is_number_integer()) {
      day.character = true;
      day.child = d["character"][0].get<int>();
      day.parent = d["character"][1].get<int>();
    } else {
      std::fprintf(stderr,
                   "%s: \"checkIn[%zu]\" needs coins (above 0), weapon (a shop id) or character ([entry, page]) "
                   "(using the built-in day)\n",
                   kMetaFile, i);
      // Only the bad day is replaced; the others keep their JSON values. The index is valid
      // because both lists were checked to be the same length.
      day = days[i];
    }
    out.push_back(day);
  }
  return out;
}

void buildCheckIn(const MetaPanels::Parts& p, const nlohmann::json& v) {
  Transform& root = p.root->transform();
  RectTransform& pop = fullPanel("PopUpDiemDanh", root);
  Transform& pt = pop.transform();
  auto& retention = pop.gameObject().addComponent<Retention>();
  retention.PopDiemDanh = &pop.gameObject();
  // The rays turn behind the card and show above its top edge, round the title.
  picture("Rays", pt, "ui/round/rays", {0, 380}, {820, 820}).decoration = true;
  Image& panel = PanelKit::card("Panel", pt, "DAILY REWARD", {0, -40}, {1500, 860});
  auto& anim = pop.gameObject().addComponent<FrameAnimator>();
  anim.load("anim/checkin_rays");
  retention.animator = &anim;
  Transform& ct = panel.transform();
  // Left of the title's ribbon, as the close button is right of it.
  retention.textDay = &text("textDay", ct, "Day1", 44, kOrange, {-580, 350}, {210, 56});
  retention.btn_Close = &closeButton("BtnDiemDanhClose", ct, {0.5f, 0.5f}, {700, 380});

  RectTransform& content = PanelKit::node("ContentParent", ct, {0, -40}, {1460, 740});
  retention.ContentParent = &content.gameObject();
  std::vector<Day> days = checkInDays(SceneValues::member(v, "checkIn"));
  // Collected so that the coin flight, built after the cards, can still be given to every row.
  std::vector<DienDanh*> rows;
  for (size_t i = 0; i < days.size(); ++i) {
    const Day& d = days[i];
    const bool big = i + 1 == days.size();
    // The first six days form two rows of three at x -520, -250 and 20, with y 160 for the upper
    // row and -170 for the lower. Day 5 (i = 4) lands at {-250, -170}. The last day is the large
    // card to the right of both rows.
    const Vec2 at = big ? Vec2{470, -5} : Vec2{-520.f + 270.f * static_cast<float>(i % 3), i < 3 ? 160.f : -170.f};
    const Vec2 size = big ? Vec2{420, 640} : Vec2{230, 300};
    const std::string day = std::to_string(i + 1);
    Image& face = picture("Day" + day, content.transform(), art(big ? "day_card_big" : "day_card"), at, size);
    Transform& rt = face.transform();
    auto& row = face.gameObject().addComponent<DienDanh>();
    // Half the card's height, from which the heading and the buttons are placed: a small card has
    // 150, so its heading is at 118 and its buttons at -106; the big one has 320, giving 280 and
    // -250.
    const float top = size.y * 0.5f;
    row.text_Day =
        &text("text_Day", rt, "Day" + day, big ? 48 : 36, kWhite, {0, top - (big ? 40 : 32)}, {size.x - 30, 50});
    row.OnCoin = d.coins;
    row.OnWeapon = d.weapon;
    row.onChar = d.character;
    row.Money = d.money;
    row.IdChildWeapon = d.child;
    row.IdParentWeapon = d.parent;
    const float pic = big ? 280 : 120;
    const Vec2 picAt{0, big ? 40.f : 30.f};
    if (d.coins) {
      picture("Coins", rt, "ui/round/coin_stack", picAt, {pic, pic});
    } else if (d.weapon) {
      picture("Weapon", rt, weaponIcon(d.child), picAt, {pic, pic});
      Image& mark = picture("objWP", rt, "ui/round/check", picAt + Vec2{pic * 0.4f, pic * 0.35f}, {64, 64});
      // Only weapon days have this check mark, so objWP keeps its initial value on coin and
      // character rows.
      mark.gameObject().setActive(false);
      row.objWP = &mark.gameObject();
    } else {
      // Reached only for character days, because each day has exactly one flag set. Only `child`
      // goes to the preview; the page reaches the row through IdParentWeapon.
      CharacterPreview& preview = CharacterPreview::Build(rt, "Preview", picAt + Vec2{0, 10}, pic * 1.35f);
      preview.SetCharacter(d.child);
      preview.startDelay = 0.8f;
      preview.show = {{5, 5.1f}, {1, 1.3f}, {4, 1.7f}, {2, 1.3f}, {4, 2.5f}, {2, 1.3f}};
      row.skeletonAnimationMy = &preview;
    }
    row.text_Money = &text("text_Money", rt, "", big ? 60 : 40, kOrange, {0, big ? -150.f : -48.f},
                           {size.x - 30, big ? 70.f : 50.f});
    const Vec2 lower{0, -top + (big ? 70 : 44)};
    const Vec2 btnSize = big ? Vec2{320, 110} : Vec2{196, 70};
    row.btn_Claim = &button("BtnClaimDay" + day, rt, PanelKit::kGreen, "CLAIM", lower, btnSize);
    Button& got = button("BtnReceived" + day, rt, art("btn_grey"), "RECEIVED", lower, btnSize);
    // Sits exactly over the claim button as a label for a day already taken, so it cannot be
    // pressed and starts hidden.
    got.interactable = false;
    got.gameObject().setActive(false);
    row.btn_Received = &got;
    rows.push_back(&row);
  }
  // The payout's coins, over every card; the claimed row moves them onto itself before they fly.
  CoinFlight& coins = CoinFlight::Build(pt, {0, 0, 0}, kFlyingCoins, p.coinIcon, p.coinCounter);
  for (DienDanh* r : rows) r->ParentCoin = &coins;

  if (p.ui) {
    if (GameObject* standIn = p.ui->PopUpDiemDanh.get()) GameObject::destroy(standIn);
    p.ui->PopUpDiemDanh = &pop.gameObject();
  }
}

// ---- Settings ----

void buildSettings(const MetaPanels::Parts& p) {
  Transform& root = p.root->transform();
  RectTransform& panel = fullPanel("ObjSetting", root);
  Image& card = PanelKit::card("Panel", panel.transform(), "SETTINGS", {0, -40}, {980, 760});
  Transform& ct = card.transform();
  auto& setting = panel.gameObject().addComponent<Setting>();
  struct Toggle {
    const char* name;
    const char* label;
    const char* art;
    // A pointer to member, so one loop can fill a different button field of Setting on each pass.
    Ref<Button> Setting::*button;
    // Points at the first element of one of Setting's own sprite arrays, so writing through it
    // fills that array: index 0 is the off picture, index 1 the on picture.
    const Sprite** pictures;
  };
  Toggle toggles[] = {
      {"BtnVoice", "Voice", "set_voice", &Setting::btnNhanVat, setting.SpiteVoice},
      {"BtnSound", "Sounds", "set_sound", &Setting::btnLoad, setting.SpiteNoice},
      {"BtnVibration", "Vibration", "set_vibe", &Setting::btnVibrationS, setting.SpiteVibrationS},
      {"BtnReducedFlash", "Less flash", "set_flash", &Setting::btnReducedFlash, setting.SpiteReducedFlash}};
  constexpr int kToggles = static_cast<int>(std::size(toggles));
  for (int i = 0; i < kToggles; ++i) {
    const Toggle& t = toggles[i];
    // Side by side across the card, evenly spaced however many there are.
    const float step = 840.f / static_cast<float>(kToggles);
    // Centre of slot i. Four toggles give a step of 210 and centres at -315, -105, 105 and 315,
    // leaving 30 between pictures 180 wide.
    const float x = -420.f + step * (static_cast<float>(i) + 0.5f);
    const std::string off = art(t.art) + "_off", on = art(t.art) + "_on";
    // Every toggle is built showing its on picture, whatever the setting's value.
    Image& face = picture(t.name, ct, on, {x, 60}, {180, 184}, true);
    setting.*t.button = &face.gameObject().addComponent<Button>();
    face.gameObject().addComponent<scaleButton>();
    t.pictures[0] = &SpriteLibrary::get(off);
    t.pictures[1] = &SpriteLibrary::get(on);
    text("Label", ct, t.label, 40, kInk, {x, -70}, {step - 10, 56});
  }
  ReplaySwitch::Build(ct, {0, -292});
  Button& close = closeButton("BtnSettingClose", ct, {0.5f, 0.5f}, {450, 340});
  // Copied into the listener as a plain pointer. The close button is a descendant of this panel,
  // so the listener does not outlive the object it hides.
  GameObject* g = &panel.gameObject();
  close.onClick.addListener([g] {
    if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
    g->setActive(false);
  });
  if (p.ui) {
    if (GameObject* standIn = p.ui->ObjSetting.get()) GameObject::destroy(standIn);
    p.ui->ObjSetting = &panel.gameObject();  // where the services put the privacy options' button
  }
}

// ---- Gesture hints and the first run ----

void buildTutorial(const MetaPanels::Parts& p, const nlohmann::json& v) {
  Tutorial* t = p.tutorial;
  if (!t) return;
  // A flag or offset of the wrong type is ignored without a message and the component keeps the
  // value it has; only TimeSpeed goes through the reporting check.
  const nlohmann::json& tv = SceneValues::member(v, "Tutorial");
  t->TimeSpeed = number(tv, "Tutorial", "TimeSpeed", 4, 0.5f, 120);
  if (SceneValues::member(tv, "isImpactHold").is_boolean())
    t->isImpactHold = SceneValues::member(tv, "isImpactHold").get<bool>();
  const nlohmann::json& off = SceneValues::member(tv, "weaponOffset");
  if (off.is_array() && off.size() == 2 && off[0].is_number() && off[1].is_number())
    t->weaponOffset = {off[0].get<float>(), off[1].get<float>()};
  t->CharacterTarget = p.torso;
  Scene& scene = t->gameObject().scene();
  // The hand uses sprite renderers under the tutorial's own object, not the interface canvas, and
  // is created inactive.
  GameObject* hand = scene.createObject("TutorialHand", &t->transform(), false);
  hand->transform().setPosition({0, 0, -1});
  auto& anim = hand->addComponent<FrameAnimator>();
  anim.load("anim/tutorial_hand");
  GameObject* ring = scene.createObject("Ring", &hand->transform());
  // Zero scale hides the ring while the hand is at rest. Its sorting order, one below the
  // finger's, draws it underneath.
  ring->transform().setLocalScale({0, 0, 1});
  auto& rs = ring->addComponent<SpriteRenderer>();
  rs.setSprite(art("tap_ring"));
  rs.sortingOrder = 499;
  GameObject* finger = scene.createObject("Hand", &hand->transform());
  auto& hs = finger->addComponent<SpriteRenderer>();
  hs.setSprite(art("hand"));
  hs.sortingOrder = 500;
  t->objChid = hand;
  t->aniChild = &anim;

  // The weapons' hint flags, and the start weapon's for the first round.
  const nlohmann::json& hints = SceneValues::member(v, "weaponHints");
  if (p.shop && hints.is_object()) {
    for (auto it = hints.begin(); it != hints.end(); ++it) {
      // atoi gives 0 for a key that does not start with a number, so such a key is refused by the
      // range test below.
      int hint = std::atoi(it.key().c_str());
      if (hint < 2 || hint > 5 || !it->is_array()) {
        std::fprintf(stderr, "%s: \"weaponHints.%s\" must be a list of shop ids under a hint 2..5; skipped\n",
                     kMetaFile, it.key().c_str());
        continue;
      }
      for (const auto& id : *it) {
        ClickWeapon* w = id.is_number_integer() ? shopButton(p.shop, id.get<int>()) : nullptr;
        if (!w) continue;
        // Hint numbers start at 2, so hint 3 picks index 1, IsTutorialThree, and hint 5 picks
        // IsTutorialFire. Flags are only ever switched on here, so a weapon listed under two hints
        // gets both.
        bool* flags[] = {&w->IsTutorialTwo, &w->IsTutorialThree, &w->IsTutorialFour, &w->IsTutorialFire};
        *flags[hint - 2] = true;
      }
    }
  }
  // Copies the flags as they stand, so this has to follow the loop that sets them. With no row or
  // no shop button for the start weapon, the tutorial's own flags stay unchanged.
  if (const WeaponRow* start = WeaponTable::Find(p.startCategory, p.startValue))
    if (const ClickWeapon* b = shopButton(p.shop, start->shopId)) {
      t->isTutorial_Two = b->IsTutorialTwo;
      t->isTutorial_Three = b->IsTutorialThree;
      t->isTutorial_Four = b->IsTutorialFour;
      t->isTutorial_Fire = b->IsTutorialFire;
    }
}

void buildFirstRun(const MetaPanels::Parts& p, const nlohmann::json& v) {
  TutorialStart* ts = p.tutorialStart;
  MainUi* ui = p.ui;
  if (!ts || !ui) return;
  Transform& root = p.root->transform();

  // The side buttons come in once the first weapon is chosen.
  RectTransform& play = RectTransform::create("PanelGamePlay", root, false);
  play.stretch();
  // Takes over the weapon button's place among the root's children, so the group does not stay on
  // top of the panels as the newest child. This must come before the buttons are moved, since
  // afterwards the index would be relative to the new parent.
  if (Button* first = ui->btn_Weapon.get()) play.transform().setSiblingIndex(first->transform().siblingIndex());
  // The new parent is stretched over the root, so the buttons' edge anchors still have the whole
  // area to refer to. Missing buttons are skipped.
  for (Ref<Button>* b : {&ui->btn_Weapon, &ui->btn_profile, &ui->btn_Setting, &ui->btn_Achievment})
    if (Button* side = b->get()) side->transform().setParent(&play.transform(), false);
  ts->PanelGamePlay = &play.gameObject();

  // Why the shop and the rest are not there yet.
  RectTransform& trans = placed("PanelTrans", root, {0, 1}, {320, -60}, {560, 90});
  UiBuild::image(trans, "ui/button", Color::rgb(0x1B1035, 0.8f));
  picture("Lock", trans.transform(), art("lock_badge"), {-230, 0}, {70, 70});
  text("Text", trans.transform(), "Win a round to open the shop!", 32, kWhite, {35, 0}, {460, 60});
  ts->PanelTrans = &trans.gameObject();

  // The first weapon: the free starters, pressed as the shop's own buttons, with a mark on the first.
  // Right of the side buttons, which come in while the first weapon may still wait to be chosen.
  const Vec2 cardAt{600, -260};
  RectTransform& card = placed("FirstWeapons", root, {0, 1}, cardAt, {560, 270});
  UiBuild::image(card, "ui/button", Color::rgb(0x1B1035, 0.85f));
  text("Title", card.transform(), "Pick your first weapon", 38, kGold, {0, -100}, {520, 56});
  std::vector<int> starters = {0, 1};
  const nlohmann::json& first = SceneValues::member(v, "firstWeapons");
  if (first.is_array()) {
    // Any array replaces the default pair, even an empty one, which leaves the card without
    // buttons; another type keeps 0 and 1.
    starters.clear();
    for (const auto& id : first)
      if (id.is_number_integer()) starters.push_back(id.get<int>());
  }
  // Counts the buttons really made, up to three. An id the shop does not know is skipped without
  // using up a place.
  int n = 0;
  for (int id : starters) {
    const ClickWeapon* target = shopButton(p.shop, id);
    if (!target || n >= 3) continue;
    // Centres the row with 220 between buttons, using the list's length capped at three: two
    // starters sit at -110 and 110, three at -220, 0 and 220.
    float x = (static_cast<float>(n) - (static_cast<float>(std::min<size_t>(starters.size(), 3)) - 1) * 0.5f) * 220.f;
    RectTransform& r = PanelKit::node("BtnFirstWeapon" + std::to_string(n), card.transform(), {x, 25}, {170, 150});
    UiBuild::image(r, "ui/button", Color::rgb(0xFFF3D6), true);
    picture("Icon", r.transform(), weaponIcon(id), {0, 0}, {130, 120});
    Button& b = r.gameObject().addComponent<Button>();
    r.gameObject().addComponent<scaleButton>();
    // A Ref is captured and tested at the moment of the press, so the press does nothing if it is
    // null by then. performClick runs the shop button's own listeners, which keeps the choosing
    // logic in one place.
    Ref<Button> shopButtonRef = target->gameObject().getComponent<Button>();
    b.onClick.addListener([shopButtonRef] {
      if (Button* s = shopButtonRef.get()) s->performClick();
    });
    if (n == 0) {
      // Placed from the root's top left corner like the card, so the button's x within the card is
      // added to cardAt: with two starters the mark is centred at {490, -465}, just below the
      // card.
      RectTransform& mark = placed("pos3", root, {0, 1}, cardAt + Vec2{x, -205}, {90, 98});
      UiBuild::image(mark, art("mark_arrow").c_str());
      mark.transform().setLocalEulerAngles({0, 0, 180});  // points up at the button
      bounce(mark, {0, 24});
      ts->pos3 = &mark.gameObject();
    }
    ++n;
  }
  ts->pos2 = &card.gameObject();
  // Under the panels a player opens, as the rest of the HUD is.
  for (RectTransform* hint : {&trans, &card}) ui->PlaceUnderPanels(hint->transform());
  // The mark exists only if at least one starter was found, hence the test.
  if (GameObject* mark = ts->pos3.get()) ui->PlaceUnderPanels(mark->transform());

  // The achievements' mark, beside their button, pointing at it.
  RectTransform& award = placed("pos1", root, {0, 0.5f}, {285, -150}, {90, 98}, false);
  UiBuild::image(award, art("mark_arrow").c_str());
  // The same arrow picture points up at 180 degrees, so at -90 it points left, towards the button
  // it stands beside.
  award.transform().setLocalEulerAngles({0, 0, -90});
  bounce(award, {24, 0});
  ts->pos1 = &award.gameObject();
}

}  // namespace

// Does nothing without a root, so the builders can use it unchecked. If the file cannot be read,
// the error is printed and an empty object takes its place, which makes each lookup behave as a
// missing key.
void MetaPanels::Build(const Parts& p) {
  if (!p.root) return;
  std::string error;
  const nlohmann::json* cfg = Resources::tryJson(kMetaFile, &error);
  if (!cfg) std::fprintf(stderr, "%s (using built-in values)\n", error.c_str());
  static const nlohmann::json none = nlohmann::json::object();
  const nlohmann::json& v = cfg ? *cfg : none;
  buildSpin(p, v);
  buildCheckIn(p, v);
  buildSettings(p);
  buildTutorial(p, v);
  buildFirstRun(p, v);
}

// Passes the HUD's controls to TutorialStart. Call it once the spin and the free-coin tab exist: a
// name that is not found gives null, and the reordering below is then skipped.
void MetaPanels::HoldBackControls(MainUi& ui, TutorialStart& ts, RectTransform& root) {
  // The scene is still switched off while it is built: look among the inactive objects too.
  auto named = [&root](std::string_view name) -> GameObject* {
    // Looks only at the root's direct children and returns the first one with the name.
    for (Transform* t : root.transform().children())
      if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
  };
  if (!ui.btnFree) ui.btnFree = named("BtnClaimCoin");
  // The free-coin tab is a HUD control: under the meta panels' dimmers like the others.
  GameObject* spin = named("LuckySpin");
  // Sibling indices can be compared only under one parent, hence that test. If the tab is at 9 and
  // the spin at 5, the tab moves to 5 and is drawn below the spin; a tab already lower stays where
  // it is.
  if (GameObject* tab = ui.btnFree.get(); tab && spin && tab->transform().parent() == spin->transform().parent() &&
                                          tab->transform().siblingIndex() > spin->transform().siblingIndex())
    tab->transform().setSiblingIndex(spin->transform().siblingIndex());
  // Optional buttons are passed on as null when absent, so the reference is tested before its
  // object is taken.
  ts.btnShop = ui.btn_Shop ? &ui.btn_Shop->gameObject() : nullptr;
  ts.imShop = ui.btn_Shop_Gia;
  ts.btnSpin = ui.btnSpin;
  ts.btnDiemDanh = ui.btn_DiemDanh ? &ui.btn_DiemDanh->gameObject() : nullptr;
  ts.btnFree = ui.btnFree;
  ts.objThungRac = ui.ThungRac;
}

}  // namespace bk
