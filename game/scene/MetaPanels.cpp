#include "game/scene/MetaPanels.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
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
#include "game/ui/ClickWeapon.hpp"
#include "game/ui/DienDanh.hpp"
#include "game/ui/LuckySpin.hpp"
#include "game/ui/Retention.hpp"
#include "game/ui/Setting.hpp"
#include "game/ui/WeaponShop.hpp"
#include "game/ui/scaleButton.hpp"
#include "game/weapons/WeaponTable.hpp"

namespace bk {

namespace {

constexpr const char* kFile = "scene/meta.json";
constexpr const char* M = "ui/meta/";
const Color kInk = Color::rgb(0x2B2137);
const Color kWhite = Color::white();
const Color kGold = Color::rgb(0xFFD166);

std::string art(const char* name) { return std::string(M) + name; }

// ---- Scene values: one line naming the file and key for a bad value, then the default. ----

const nlohmann::json& member(const nlohmann::json& j, const char* key) {
  static const nlohmann::json none;
  return j.is_object() && j.contains(key) ? j[key] : none;
}

float number(const nlohmann::json& j, const char* group, const char* key, float def, float lo, float hi) {
  const nlohmann::json& v = member(j, key);
  if (v.is_null()) return def;
  if (v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi) return v.get<float>();
  std::fprintf(stderr, "%s: \"%s.%s\" must be a number from %g to %g (using %g)\n", kFile, group, key, lo, hi, def);
  return def;
}

// ---- Pieces, placed by their centre relative to the parent's centre, in canvas units. ----

RectTransform& node(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, bool active = true) {
  return UiBuild::element(name, parent, pos, size, active);
}

// Centred at `pos` from `anchor` of the parent (0..1 each way).
RectTransform& placed(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                      bool active = true) {
  RectTransform& r = RectTransform::create(name, parent, active);
  r.set(anchor, anchor, {0.5f, 0.5f}, pos, size);
  return r;
}

Image& picture(const std::string& name, Transform& parent, const std::string& sprite, Vec2 pos, Vec2 size,
               bool blocks = false) {
  RectTransform& r = node(name, parent, pos, size);
  Image& im = UiBuild::image(r, sprite.c_str(), kWhite, blocks);
  im.preserveAspect = true;
  return im;
}

Text& text(const std::string& name, Transform& parent, std::string_view s, float size, Color c, Vec2 pos, Vec2 box) {
  RectTransform& r = node(name, parent, pos, box);
  Text& t = UiBuild::label(r, s, size, c, true);
  t.shrinkToFit = true;
  return t;
}

// A face from the art with a bold label (and an icon at its left), pressed in while held.
Button& button(const std::string& name, Transform& parent, const char* face, std::string_view label, Vec2 pos,
               Vec2 size, const char* icon = nullptr, float fontSize = 46) {
  RectTransform& r = node(name, parent, pos, size);
  UiBuild::image(r, art(face).c_str(), kWhite, true);
  Button& b = r.gameObject().addComponent<Button>();
  r.gameObject().addComponent<scaleButton>();
  float left = 0;
  if (icon) {
    picture("Icon", r.transform(), art(icon), {-size.x * 0.5f + size.y * 0.55f, 4}, {size.y * 0.6f, size.y * 0.5f});
    left = size.y * 0.7f;
  }
  if (!label.empty()) {
    text("Label", r.transform(), label, fontSize, kWhite, {left * 0.5f, 6}, {size.x - left - 30, size.y - 20});
  }
  return b;
}

Button& closeButton(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos) {
  RectTransform& r = placed(name, parent, anchor, pos, {110, 110});
  UiBuild::image(r, art("btn_close").c_str(), kWhite, true);
  r.gameObject().addComponent<scaleButton>();
  return r.gameObject().addComponent<Button>();
}

// A full-screen panel, hidden, with a dimmer that takes every touch behind it.
RectTransform& fullPanel(const std::string& name, Transform& root) {
  RectTransform& r = RectTransform::create(name, root, false);
  r.stretch();
  r.gameObject().addComponent<Image>().color = Color::rgb(0x0B0618, 0.72f);
  return r;
}

void bounce(RectTransform& r, Vec2 by) {
  Vec2 at = r.anchoredPosition();
  UiTweens::anchorPos(r, at + by, 0.45f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
}

ClickWeapon* shopButton(const WeaponShop* shop, int id) {
  if (!shop || id < 0 || id >= static_cast<int>(shop->buttons().size())) return nullptr;
  return shop->buttons()[id].get();
}

std::string weaponIcon(int shopId) {
  const WeaponRow* row = WeaponTable::ByShopId(shopId);
  return row && row->icon ? std::string("ui/icons/icon_") + row->icon : std::string("ui/icons/icon_question");
}

// ---- The lucky spin ----

void buildSpin(const MetaPanels::Parts& p, const nlohmann::json& v) {
  Transform& root = p.root->transform();
  // The HUD button, on the right edge; "FREE" on it once the free spin waits.
  RectTransform& hud = placed("BtnSpin", root, {1, 0.5f}, {-110, 170}, {170, 170});
  UiBuild::image(hud, art("spin_button").c_str(), kWhite, true);
  Button& open = hud.gameObject().addComponent<Button>();
  hud.gameObject().addComponent<scaleButton>();
  RectTransform& free = node("ObjTimeFree", hud.transform(), {0, -78}, {150, 60});
  UiBuild::image(free, art("free_badge").c_str());
  text("Text", free.transform(), "FREE", 36, kWhite, {0, 2}, {140, 50});
  if (p.ui) p.ui->btnSpin = &hud.gameObject();

  // The controller stays on while the panel comes and goes: its count-down runs all game long.
  RectTransform& holder = RectTransform::create("LuckySpin", root);
  holder.stretch();
  auto& spin = holder.gameObject().addComponent<LuckySpin>();
  spin.btn_StartRota = &open;
  spin.ObjTimeFree = &free.gameObject();
  spin.timeRotate = number(member(v, "LuckySpin"), "LuckySpin", "timeRotate", 5, 0.5f, 30);
  spin.numberCircleRotate = std::floor(number(member(v, "LuckySpin"), "LuckySpin", "numberCircleRotate", 6, 1, 50));
  if (p.shop && p.shop->grid()) spin.ObjChildWeapon = p.shop->grid()->ObjChildWeapon.get();

  RectTransform& panel = fullPanel("objPanelSpin", holder.transform());
  spin.objPanelSpin = &panel.gameObject();
  Transform& pt = panel.transform();
  const Vec2 wheelAt{-330, -10};

  RectTransform& cabinet = node("Cabinet", pt, wheelAt, {10, 10});
  auto& skel = cabinet.gameObject().addComponent<SkeletonImage>();
  skel.unitsPerSkeletonUnit = 90;
  skel.setSkeleton("anim/lucky_spin");
  spin.skeletonAnimationMy = &skel;

  RectTransform& wheel = node("ObjSpin", pt, wheelAt, {540, 540});
  spin.ObjSpin = &wheel;
  RectTransform& segments = node("Segments", wheel.transform(), {0, 0}, {540, 540});
  spin.parrent = &segments;
  const char* labels[LuckySpin::numberOfAngle] = {"50", nullptr, "100", nullptr, "200", nullptr};
  for (int i = 0; i < LuckySpin::numberOfAngle; ++i) {
    Image& seg = picture("Segment" + std::to_string(i), segments.transform(), art("wheel_segment_") + std::to_string(i),
                         {0, 0}, {540, 540});
    // Child 0 is the highlight shown when the wheel stops here.
    Image& glow = picture("Glow", seg.transform(), art("wheel_glow"), {0, 0}, {540, 540});
    glow.gameObject().setActive(false);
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
  fill.preserveAspect = false;
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Horizontal;
  fill.fillAmount = 0;
  spin.Energy = &fill;
  text("EnergyHint", pt, "Fill the bar for a bonus prize!", 36, kWhite, {col, 90}, {640, 50});
  spin.btn_RotateFull = &button("BtnRotateFull", pt, "btn_green", "FREE SPIN", {col, -110}, {380, 130});
  spin.btn_RotateVideo = &button("BtnRotateVideo", pt, "btn_blue", "SPIN", {col, -110}, {380, 130}, "icon_video");
  RectTransform& next = node("ObjTextTime", pt, {col, -210}, {500, 60});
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
  RectTransform& card = node("bgQua", pt, wheelAt, {460, 420});
  UiBuild::image(card, art("reward_card").c_str());
  card.transform().setLocalScale({0, 0, 1});
  spin.bgQua = &card;
  Image& prize = picture("ObjQua", card.transform(), art("prize_coins_50"), {0, 30}, {100, 100});
  spin.ObjQua = &prize;
  spin.textQua = &text("textQua", card.transform(), "", 70, Color::rgb(0xE76F00), {0, -140}, {380, 90});
  Button& claim = button("BtnClaimSpin", pt, "btn_green", "CLAIM", wheelAt + Vec2{0, -300}, {340, 120});
  Button& claimGreen = button("BtnClaimGreen", pt, "btn_orange", "BONUS!", wheelAt + Vec2{0, -300}, {340, 120});
  claim.gameObject().setActive(false);
  claimGreen.gameObject().setActive(false);
  spin.btn_Claim = &claim;
  spin.btn_ClaimGreen = &claimGreen;
  const char* prizes[LuckySpin::numberOfAngle] = {"prize_coins_50", "prize_energy",    "prize_coins_100",
                                                  nullptr,          "prize_coins_200", nullptr};
  for (int i = 0; i < LuckySpin::numberOfAngle; ++i)
    if (prizes[i]) spin.countSprite[i] = &SpriteLibrary::get(art(prizes[i]));

  // The energy bonus: a comet from the bar to the wheel on a half turn about the point between them.
  const Vec2 bar{col + 20, 160};
  const Vec2 mid = (bar + wheelAt) * 0.5f;
  RectTransform& trails = node("ObjEffTrails", pt, mid, {10, 10}, false);
  Image& comet = picture("Comet", trails.transform(), art("trail"), bar - mid, {210, 80});
  const Vec2 arm = bar - mid;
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
  spin.PosStart = flying.rectTransform();
}

// ---- The daily check-in ----

struct Day {
  bool coins = false, weapon = false, character = false;
  int money = 0, child = 0, parent = 0;
};

std::vector<Day> checkInDays(const nlohmann::json& list) {
  std::vector<Day> days = {{true, false, false, 100},    {false, true, false, 0, 16}, {true, false, false, 200},
                           {false, true, false, 0, 21},  {true, false, false, 300},   {false, true, false, 0, 30},
                           {false, false, true, 0, 3, 1}};
  if (list.is_null()) return days;
  if (!list.is_array() || list.size() != days.size()) {
    std::fprintf(stderr, "%s: \"checkIn\" must list %zu days (using the built-in days)\n", kFile, days.size());
    return days;
  }
  std::vector<Day> out;
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& d = list[i];
    Day day;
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
                   kFile, i);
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
  // The rays turn behind the panel and show above its top edge, round the title.
  picture("Rays", pt, art("calendar_rays"), {0, 390}, {760, 760});
  picture("Panel", pt, art("calendar_panel"), {0, -30}, {1500, 860}, true).preserveAspect = false;
  RectTransform& ribbon = node("Ribbon", pt, {0, 390}, {800, 130});
  UiBuild::image(ribbon, art("calendar_ribbon").c_str());
  text("Title", ribbon.transform(), "DAILY REWARD", 62, kWhite, {0, 8}, {600, 90});
  auto& anim = pop.gameObject().addComponent<FrameAnimator>();
  anim.load("anim/checkin_rays");
  retention.animator = &anim;
  retention.textDay = &text("textDay", pt, "Day1", 44, kGold, {0, 290}, {400, 56});
  retention.btn_Close = &closeButton("BtnDiemDanhClose", pt, {0.5f, 0.5f}, {700, 360});

  RectTransform& content = node("ContentParent", pt, {0, -50}, {1460, 740});
  retention.ContentParent = &content.gameObject();
  const nlohmann::json& preview = member(v, "characterPreview");
  std::string skeleton = member(preview, "skeleton").is_string() ? member(preview, "skeleton").get<std::string>()
                                                                 : std::string("anim/figure_c");
  std::vector<std::string> moves = {"Appear", "Wave", "Jump", "Dizzy", "Idle", "Dance"};
  if (member(preview, "animations").is_array() && member(preview, "animations").size() == 6) {
    moves.clear();
    for (const auto& m : member(preview, "animations")) moves.push_back(m.is_string() ? m.get<std::string>() : "Idle");
  }

  // The coins of a payout, over every card; each row moves them to itself before they fly.
  std::vector<Day> days = checkInDays(member(v, "checkIn"));
  std::vector<DienDanh*> rows;
  for (size_t i = 0; i < days.size(); ++i) {
    const Day& d = days[i];
    bool big = i + 1 == days.size();
    Vec2 at = big ? Vec2{470, -35} : Vec2{-520.f + 270.f * static_cast<float>(i % 3), i < 3 ? 130.f : -200.f};
    Vec2 size = big ? Vec2{420, 640} : Vec2{230, 300};
    RectTransform& card = node("Day" + std::to_string(i + 1), content.transform(), at, size);
    Image& face = UiBuild::image(card, art(big ? "day_card_big" : "day_card").c_str());
    (void)face;
    auto& row = card.gameObject().addComponent<DienDanh>();
    Transform& ct = card.transform();
    const float top = size.y * 0.5f;
    row.text_Day = &text("text_Day", ct, "Day" + std::to_string(i + 1), big ? 48 : 36, kWhite,
                         {0, top - (big ? 40 : 32)}, {size.x - 30, 50});
    row.OnCoin = d.coins;
    row.OnWeapon = d.weapon;
    row.onChar = d.character;
    row.Money = d.money;
    row.IdChildWeapon = d.child;
    row.IdParentWeapon = d.parent;
    const float pic = big ? 280 : 120;
    const Vec2 picAt{0, big ? 40.f : 30.f};
    if (d.coins) {
      picture("Coins", ct, art("coins_stack"), picAt, {pic, pic * 0.94f});
    } else if (d.weapon) {
      picture("Weapon", ct, weaponIcon(d.child), picAt, {pic, pic});
      Image& mark = picture("objWP", ct, art("received"), picAt + Vec2{pic * 0.4f, pic * 0.35f}, {64, 64});
      mark.gameObject().setActive(false);
      row.objWP = &mark.gameObject();
    } else {
      std::string file = skeleton + std::to_string(d.child);
      if (std::filesystem::exists(Resources::path(file + ".json"))) {
        RectTransform& holder = node("Preview", ct, picAt + Vec2{0, -pic * 0.55f}, {10, 10});
        auto& figure = holder.gameObject().addComponent<SkeletonImage>();
        figure.unitsPerSkeletonUnit = pic / 9.f;
        figure.setSkeleton(file);
        row.skeletonAnimationMy = &figure;
        row.animations = moves;
      } else {
        // Until the animated figures exist, the character's own bust stands in for them.
        std::string c = "character/c" + std::to_string(d.child);
        const float k = pic / 3.2f;
        picture("Torso", ct, c + "_torso", picAt + Vec2{0, -0.9f * k}, {1.6f * k, 2.0f * k});
        picture("Head", ct, c + "_head", picAt + Vec2{0, 0.7f * k}, {1.5f * k, 1.6f * k});
        picture("Eyes", ct, c + "_eyes_open", picAt + Vec2{0, 0.716f * k}, {0.9f * k, 0.4f * k});
        picture("Mouth", ct, "character/mouth_smile", picAt + Vec2{0, 0.348f * k}, {0.5f * k, 0.3f * k});
      }
    }
    Text& amount = text("text_Money", ct, "", big ? 60 : 40, Color::rgb(0xE76F00), {0, big ? -150.f : -48.f},
                        {size.x - 30, big ? 70.f : 50.f});
    row.text_Money = &amount;
    Vec2 lower{0, -top + (big ? 70 : 44)};
    Vec2 btnSize = big ? Vec2{320, 110} : Vec2{196, 68};
    row.btn_Claim = &button("BtnClaimDay" + std::to_string(i + 1), ct, "btn_green", "CLAIM", lower, btnSize, nullptr,
                            big ? 48 : 32);
    Button& got = button("BtnReceived" + std::to_string(i + 1), ct, "btn_grey", "RECEIVED", lower, btnSize, nullptr,
                         big ? 40 : 26);
    got.interactable = false;
    got.gameObject().setActive(false);
    row.btn_Received = &got;
    row.Coin = p.coinIcon;
    rows.push_back(&row);
  }
  RectTransform& coins = node("ParentCoin", pt, {0, 0}, {10, 10}, false);
  for (int i = 0; i < 10; ++i) {
    float a = static_cast<float>(i) * 2.39996f;
    float r = 30.f + 18.f * static_cast<float>(i % 3);
    Image& c = picture("Coin_" + std::to_string(i), coins.transform(), "ui/icons/icon_coin",
                       {r * std::cos(a), r * std::sin(a) * 0.6f}, {90, 90});
    c.transform().setLocalEulerAngles({0, 0, static_cast<float>((i * 47) % 90 - 45)});
    c.transform().setLocalScale({0, 0, 1});
  }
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
  Transform& pt = panel.transform();
  picture("Panel", pt, art("settings_panel"), {0, 0}, {900, 700}, true).preserveAspect = false;
  text("Title", pt, "SETTINGS", 70, kGold, {0, 275}, {600, 90});
  auto& setting = panel.gameObject().addComponent<Setting>();
  struct Toggle {
    const char* name;
    const char* label;
    const char* art;
    Ref<Button> Setting::*button;
    const Sprite** pictures;
  };
  Toggle toggles[] = {{"BtnVoice", "Voice", "set_voice", &Setting::btnNhanVat, setting.SpiteVoice},
                      {"BtnSound", "Sounds", "set_sound", &Setting::btnLoad, setting.SpiteNoice},
                      {"BtnVibration", "Vibration", "set_vibe", &Setting::btnVibrationS, setting.SpiteVibrationS}};
  for (int i = 0; i < 3; ++i) {
    const Toggle& t = toggles[i];
    float x = -260.f + 260.f * static_cast<float>(i);
    RectTransform& r = node(t.name, pt, {x, 60}, {180, 184});
    Image& face = UiBuild::image(r, art((std::string(t.art) + "_on").c_str()).c_str(), kWhite, true);
    (void)face;
    setting.*t.button = &r.gameObject().addComponent<Button>();
    r.gameObject().addComponent<scaleButton>();
    t.pictures[0] = &SpriteLibrary::get(art((std::string(t.art) + "_off").c_str()));
    t.pictures[1] = &SpriteLibrary::get(art((std::string(t.art) + "_on").c_str()));
    text("Label", pt, t.label, 40, kWhite, {x, -70}, {240, 56});
  }
  Button& close = closeButton("BtnSettingClose", pt, {0.5f, 0.5f}, {400, 300});
  GameObject* g = &panel.gameObject();
  close.onClick.addListener([g] {
    if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
    g->setActive(false);
  });
  if (p.ui) {
    if (GameObject* standIn = p.ui->ObjSetting.get()) GameObject::destroy(standIn);
    p.ui->ObjSetting = &panel.gameObject();
  }
}

// ---- Gesture hints and the first run ----

void buildTutorial(const MetaPanels::Parts& p, const nlohmann::json& v) {
  Tutorial* t = p.tutorial;
  if (!t) return;
  const nlohmann::json& tv = member(v, "Tutorial");
  t->TimeSpeed = number(tv, "Tutorial", "TimeSpeed", 4, 0.5f, 120);
  if (member(tv, "isImpactHold").is_boolean()) t->isImpactHold = member(tv, "isImpactHold").get<bool>();
  const nlohmann::json& off = member(tv, "weaponOffset");
  if (off.is_array() && off.size() == 2 && off[0].is_number() && off[1].is_number())
    t->weaponOffset = {off[0].get<float>(), off[1].get<float>()};
  t->CharacterTarget = p.torso;
  Scene& scene = t->gameObject().scene();
  GameObject* hand = scene.createObject("TutorialHand", &t->transform(), false);
  hand->transform().setPosition({0, 0, -1});
  auto& anim = hand->addComponent<FrameAnimator>();
  anim.load("anim/tutorial_hand");
  GameObject* ring = scene.createObject("Ring", &hand->transform());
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
  const nlohmann::json& hints = member(v, "weaponHints");
  if (p.shop && hints.is_object()) {
    for (auto it = hints.begin(); it != hints.end(); ++it) {
      int hint = std::atoi(it.key().c_str());
      if (hint < 2 || hint > 5 || !it->is_array()) {
        std::fprintf(stderr, "%s: \"weaponHints.%s\" must be a list of shop ids under a hint 2..5; skipped\n", kFile,
                     it.key().c_str());
        continue;
      }
      for (const auto& id : *it) {
        ClickWeapon* w = id.is_number_integer() ? shopButton(p.shop, id.get<int>()) : nullptr;
        if (!w) continue;
        bool* flags[] = {&w->IsTutorialTwo, &w->IsTutorialThree, &w->IsTutorialFour, &w->IsTutorialFire};
        *flags[hint - 2] = true;
      }
    }
  }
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
  if (Button* first = ui->btn_Weapon.get()) play.transform().setSiblingIndex(first->transform().siblingIndex());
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
  const Vec2 cardAt{320, -260};
  RectTransform& card = placed("FirstWeapons", root, {0, 1}, cardAt, {560, 270});
  UiBuild::image(card, "ui/button", Color::rgb(0x1B1035, 0.85f));
  text("Title", card.transform(), "Pick your first weapon", 38, kGold, {0, -100}, {520, 56});
  std::vector<int> starters = {0, 1};
  const nlohmann::json& first = member(v, "firstWeapons");
  if (first.is_array()) {
    starters.clear();
    for (const auto& id : first)
      if (id.is_number_integer()) starters.push_back(id.get<int>());
  }
  int n = 0;
  for (int id : starters) {
    const ClickWeapon* target = shopButton(p.shop, id);
    if (!target || n >= 3) continue;
    float x = (static_cast<float>(n) - (static_cast<float>(std::min<size_t>(starters.size(), 3)) - 1) * 0.5f) * 220.f;
    RectTransform& r = node("BtnFirstWeapon" + std::to_string(n), card.transform(), {x, 25}, {170, 150});
    UiBuild::image(r, "ui/button", Color::rgb(0xFFF3D6), true);
    picture("Icon", r.transform(), weaponIcon(id), {0, 0}, {130, 120});
    Button& b = r.gameObject().addComponent<Button>();
    r.gameObject().addComponent<scaleButton>();
    Ref<Button> shopButtonRef = target->gameObject().getComponent<Button>();
    b.onClick.addListener([shopButtonRef] {
      if (Button* s = shopButtonRef.get()) s->performClick();
    });
    if (n == 0) {
      RectTransform& mark = placed("pos3", root, {0, 1}, cardAt + Vec2{x, -205}, {90, 98});
      UiBuild::image(mark, art("mark_arrow").c_str());
      mark.transform().setLocalEulerAngles({0, 0, 180});  // points up at the button
      bounce(mark, {0, 24});
      ts->pos3 = &mark.gameObject();
    }
    ++n;
  }
  ts->pos2 = &card.gameObject();

  // The achievements' mark, beside their button, pointing at it.
  RectTransform& award = placed("pos1", root, {0, 0.5f}, {260, -150}, {90, 98}, false);
  UiBuild::image(award, art("mark_arrow").c_str());
  award.transform().setLocalEulerAngles({0, 0, -90});
  bounce(award, {24, 0});
  ts->pos1 = &award.gameObject();

  // The six controls the first run holds back; any not built yet is left out.
  if (!ui->btnFree)
    if (GameObject* tab = root.gameObject().scene().find("BtnClaimCoin")) ui->btnFree = tab;
  ts->btnShop = ui->btn_Shop ? &ui->btn_Shop->gameObject() : nullptr;
  ts->imShop = ui->btn_Shop_Gia;
  ts->btnSpin = ui->btnSpin;
  ts->btnDiemDanh = ui->btn_DiemDanh ? &ui->btn_DiemDanh->gameObject() : nullptr;
  ts->btnFree = ui->btnFree;
  ts->objThungRac = ui->ThungRac;
}

}  // namespace

void MetaPanels::Build(const Parts& p) {
  if (!p.root) return;
  std::string error;
  const nlohmann::json* cfg = Resources::tryJson(kFile, &error);
  if (!cfg) std::fprintf(stderr, "%s (using built-in values)\n", error.c_str());
  static const nlohmann::json none = nlohmann::json::object();
  const nlohmann::json& v = cfg ? *cfg : none;
  buildSpin(p, v);
  buildCheckIn(p, v);
  buildSettings(p);
  buildTutorial(p, v);
  buildFirstRun(p, v);
  // The coin counter stays bright over the panels' dimmers, where their coins land.
  if (p.coinCounter) p.coinCounter->transform().setSiblingIndex(p.root->transform().childCount() - 1);
}

}  // namespace bk
