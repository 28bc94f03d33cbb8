#include "game/scene/MainGameScene.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SpringJoint2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/character/AniMouth.hpp"
#include "game/character/Body.hpp"
#include "game/character/ChangeAni.hpp"
#include "game/character/CollisionParen.hpp"
#include "game/character/FrameLine.hpp"
#include "game/character/HandRotationBody.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/character/LegRotationBody.hpp"
#include "game/character/MousePos.hpp"
#include "game/character/RotationBody.hpp"
#include "game/character/ShadowBody.hpp"
#include "game/data/LayerSetup.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/feedback/CameraAnimator.hpp"
#include "game/feedback/CameraShake.hpp"
#include "game/feedback/MapRung.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/hud/MainUi.hpp"
#include "game/hud/SiliderHP.hpp"
#include "game/hud/Tutorial.hpp"
#include "game/hud/TutorialStart.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/play/DropCoin.hpp"
#include "game/play/MainGame.hpp"
#include "game/scene/MetaPanels.hpp"
#include "game/services/NoInters.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/ui/ButtonPrivacyOptionsForm.hpp"
#include "game/ui/PanelNoInternet.hpp"
#include "game/ui/PanelRateUs.hpp"
#include "game/ui/PopUpWeapon.hpp"
#include "game/ui/WeaponShop.hpp"
#include "game/weapons/WeaponTable.hpp"
#include "game/weapons/guns/GunSetup.hpp"

namespace bk {

namespace {

Vec2 vec2(const nlohmann::json& j, Vec2 def) {
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
    return {j[0].get<float>(), j[1].get<float>()};
  return def;
}

const nlohmann::json& member(const nlohmann::json& j, const char* key) {
  static const nlohmann::json empty = nlohmann::json::object();
  return (j.is_object() && j.contains(key)) ? j[key] : empty;
}

SpriteRenderer& skin(GameObject& part, const std::string& sprite, float scale, int order) {
  GameObject* s = part.scene().createObject("Skin", &part.transform());
  s->transform().setLocalScale({scale, scale, 1});
  auto& sr = s->addComponent<SpriteRenderer>();
  sr.setSprite(sprite);
  sr.sortingOrder = order;
  return sr;
}

GameObject* part(Scene& s, const char* name, const char* tag, const char* layer, Vec2 pos, Transform* parent) {
  GameObject* g = s.createObject(name, parent);
  g->setTag(tag);
  g->setLayer(PhysicsLayers::id(layer));
  g->transform().setPosition({pos.x, pos.y, 0});
  auto& rb = g->addComponent<Rigidbody2D>();
  rb.setAngularDrag(1.7f);
  return g;
}

// An arm or a leg: a curve from a node on the torso to the hand or foot.
LineRenderer& limb(Scene& s, GameObject* torso, GameObject* end, Vec2 offset, Color colour, const char* name,
                   LrPartS path) {
  GameObject* root = s.createObject(std::string(name) + "Root", &torso->transform());
  root->transform().setLocalPosition({offset.x, offset.y, 0});
  GameObject* g = s.createObject(name, &torso->transform());
  auto& line = g->addComponent<LineRenderer>();
  line.setWidth(0.42f, 0.34f);
  line.setColors(colour, colour);
  line.sortingOrder = 4;
  auto& l = g->addComponent<FrameLine>();
  l.lrPaths = path;
  l.lr = &line;
  l.Pos0 = root;
  l.Pos1 = end;
  l.vertextCount = 10;
  // Knees bend outwards and a little up.
  l.X = -0.5f;
  l.Y = 0.5f;
  l.Material.fill(colour);
  return line;
}

struct Character {
  GameObject *root, *torso, *head, *handL, *handR, *footL, *footR;
};

// The six-part ragdoll. The torso is held at its home pose; the head turns on a limited hinge and
// the hands and feet hang on springs, so the character stands until the hit reactions take over.
Character buildCharacter(Scene& s, const nlohmann::json& c) {
  int who = SaveData::GetNumbCharacter();
  std::string prefix = CollisionParen::skinSprite(who, "");
  float sc = member(c, "skinScale").is_number() ? member(c, "skinScale").get<float>() : 1.5f;
  Vec2 home = vec2(member(c, "home"), {0, -4.6f});
  Character ch{};
  ch.root = s.createObject("Character", nullptr, false);

  ch.torso = part(s, "Body", std::string(Ulit::BodyN).c_str(), "Player", home, &ch.root->transform());
  auto& trb = *ch.torso->getComponent<Rigidbody2D>();
  trb.setMass(3);
  // Held while the feet stand on the floor (LegRotationBody); let go, it falls like the rest.
  trb.setBodyType(BodyType::Kinematic);
  Vec2 torsoSize = vec2(member(member(c, "torso"), "size"), {2.2f, 2.8f});
  ch.torso->addComponent<BoxCollider2D>().setSize(torsoSize);
  Body& body = ch.torso->addComponent<Body>();
  skin(*ch.torso, prefix + "torso", sc, 5);
  // The neck sits behind the torso's top edge and the head (child 1: child 0 is the skin).
  GameObject* neckObj = s.createObject("Neck", &ch.torso->transform());
  neckObj->transform().setLocalPosition({0, 0.5f * torsoSize.y + 0.2f, 0});
  neckObj->transform().setLocalScale({sc, sc, 1});
  SpriteRenderer& neckSkin = neckObj->addComponent<SpriteRenderer>();
  neckSkin.setSprite(prefix + "neck");
  neckSkin.sortingOrder = 4;
  body.BodyCo = &neckSkin;

  auto place = [&](const char* key, Vec2 def) { return home + vec2(member(member(c, key), "offset"), def); };
  ch.head =
      part(s, "Head", std::string(Ulit::BodyA).c_str(), "Default", place("head", {0, 2.75f}), &ch.root->transform());
  ch.head->addComponent<CircleCollider2D>().setRadius(
      member(member(c, "head"), "radius").is_number() ? member(member(c, "head"), "radius").get<float>() : 1.05f);
  SpriteRenderer& headSkin = skin(*ch.head, prefix + "head", sc, 7);
  (void)headSkin;
  GameObject* eyes = s.createObject("Eyes", &ch.head->transform());
  eyes->transform().setLocalPosition({0, 0.05f * sc, 0});
  eyes->transform().setLocalScale({sc, sc, 1});
  eyes->addComponent<SpriteRenderer>().setSprite(prefix + "eyes_open");
  eyes->getComponent<SpriteRenderer>()->sortingOrder = 8;
  GameObject* mouth = s.createObject("Mouth", &ch.head->transform());
  mouth->transform().setLocalPosition({0, -0.35f * sc, 0});
  mouth->transform().setLocalScale({sc, sc, 1});
  mouth->addComponent<SpriteRenderer>().setSprite("character/mouth_smile");
  mouth->getComponent<SpriteRenderer>()->sortingOrder = 8;
  mouth->addComponent<AniMouth>();
  GameObject* sparks = s.createObject("FX_Electro", &ch.head->transform(), false);
  sparks->transform().setLocalScale({sc, sc, 1});
  sparks->addComponent<SpriteRenderer>().setSprite("effects/spark");
  sparks->getComponent<SpriteRenderer>()->sortingOrder = 9;
  auto& neck = ch.head->addComponent<HingeJoint2D>();
  neck.setConnectedBody(&trb);
  neck.setAnchor({0, -1.0f});
  neck.setUseLimits(true);
  neck.setLimits(-25, 25);
  // Pulls the head's centre over the neck, so it stands upright until a fall lets it go.
  auto& upright = ch.head->addComponent<SpringJoint2D>();
  upright.setConnectedBody(&trb);
  upright.setAutoConfigureConnectedAnchor(false);
  upright.setConnectedAnchor(place("head", {0, 2.75f}) - home);
  upright.setDistance(0.01f);
  upright.setFrequency(3.f);
  upright.setDampingRatio(0.7f);
  auto& headCtl = ch.head->addComponent<RotationBody>();
  headCtl.spingRotate = &upright;
  headCtl.eyesBody = eyes;
  headCtl.mouthBody = mouth;
  headCtl.Toon_Eye = eyes->getComponent<SpriteRenderer>();
  headCtl.FX_Electro = sparks;

  Vec2 shoulder = vec2(member(c, "shoulder"), {1.0f, 0.9f});
  Vec2 hip = vec2(member(c, "hip"), {0.55f, -1.2f});
  struct Limb {
    GameObject** slot;
    const char* name;
    const char* layer;
    const char* key;
    Vec2 def;
    Vec2 attach;
    bool hand;
  };
  Limb limbs[4] = {{&ch.handL, "HandLeft", "HandLeft", "handLeft", {-2.0f, -0.4f}, {-shoulder.x, shoulder.y}, true},
                   {&ch.handR, "HandRight", "HandRight", "handRight", {2.0f, -0.4f}, {shoulder.x, shoulder.y}, true},
                   {&ch.footL, "FootLeft", "FootLeft", "footLeft", {-0.7f, -3.55f}, {-hip.x, hip.y}, false},
                   {&ch.footR, "FootRight", "FootRight", "footRight", {0.7f, -3.55f}, {hip.x, hip.y}, false}};
  Color limbColour = Color::rgb(0x2B2D42);
  for (auto& l : limbs) {
    GameObject* g =
        part(s, l.name, std::string(Ulit::BodyA).c_str(), l.layer, place(l.key, l.def), &ch.root->transform());
    *l.slot = g;
    if (l.hand) {
      // Cartoon hands float at the end of their arms; the springs bring them back after a hit.
      auto& hrb = *g->getComponent<Rigidbody2D>();
      hrb.setGravityScale(0);
      hrb.setDrag(3.4f);
      g->addComponent<CircleCollider2D>().setRadius(0.38f);
      skin(*g, prefix + "hand", sc, 6);
      g->addComponent<HandRotationBody>().DifferentBody = l.attach.x < 0;
    } else {
      g->addComponent<BoxCollider2D>().setSize(vec2(member(member(c, l.key), "size"), {1.1f, 0.6f}));
      SpriteRenderer& foot = skin(*g, prefix + "foot", sc, 6);
      if (l.attach.x < 0) foot.gameObject().transform().setLocalEulerAngles({0, 180, 0});  // toes point outwards
      g->addComponent<LegRotationBody>().DifferentBody = l.attach.x < 0;
    }
    auto& spring = g->addComponent<SpringJoint2D>();
    spring.setConnectedBody(&trb);
    spring.setConnectedAnchor(l.attach);
    spring.setFrequency(l.hand ? 2.5f : 6.f);
    spring.setDampingRatio(0.6f);
    LineRenderer& line = limb(s, ch.torso, g, l.attach, limbColour, l.hand ? "Arm" : "Leg",
                              l.hand ? (l.attach.x < 0 ? LrPartS::Left_Hand : LrPartS::Right_Hand)
                                     : (l.attach.x < 0 ? LrPartS::Left_Leg : LrPartS::Right_Leg));
    if (auto* hand = g->getComponent<HandRotationBody>()) hand->lineDiff = &line;
  }
  for (GameObject* foot : {ch.footL, ch.footR}) {
    auto* leg = foot->getComponent<LegRotationBody>();
    leg->rigiBody = &trb;
    leg->rigiHandL = ch.handL->getComponent<Rigidbody2D>();
    leg->rigiHandR = ch.handR->getComponent<Rigidbody2D>();
    leg->rigiFootL = ch.footL->getComponent<Rigidbody2D>();
    leg->rigiFootR = ch.footR->getComponent<Rigidbody2D>();
  }
  return ch;
}

void registerSceneTemplates(Runtime& rt) {
  // The starry night overlay; the other effects come from the effects spawner's own templates.
  if (rt.pool().hasTemplate("bgNgoiSao")) return;
  rt.pool().registerTemplate("bgNgoiSao", [](Scene& s) {
    GameObject* g = s.createObject("bgNgoiSao", nullptr, false);
    auto& sr = g->addComponent<SpriteRenderer>();
    sr.setSprite("backgrounds/starry");
    sr.sortingOrder = -50;
    return g;
  });
}

}  // namespace

void MainGameScene::registerWith(Runtime& rt) { rt.scenes().registerScene(kName, build); }

void MainGameScene::build(Scene& s) {
  Runtime& rt = s.runtime();
  LayerSetup::apply();
  TemplateCatalog::registerAll(rt);
  registerSceneTemplates(rt);
  DropCoin::Install("objCoin");
  std::string error;
  const nlohmann::json* cfg = Resources::tryJson("scene/MainGame.json", &error);
  static const nlohmann::json none = nlohmann::json::object();
  if (!cfg) std::fprintf(stderr, "%s (using built-in values)\n", error.c_str());
  const nlohmann::json& v = cfg ? *cfg : none;

  // Everything is built inactive and switched on at the end, so every wake runs before any start.
  GameObject* world = s.createObject("World", nullptr, false);

  GameObject* cam = s.createObject("Main Camera", &world->transform());
  cam->setTag("MainCamera");
  cam->transform().setPosition(
      {0, 0, member(member(v, "camera"), "z").is_number() ? member(member(v, "camera"), "z").get<float>() : -10.f});
  auto& camera = cam->addComponent<Camera>();
  cam->addComponent<CameraAnimator>();
  cam->addComponent<CameraShake>();
  if (member(member(v, "camera"), "orthographicSize").is_number())
    camera.orthographicSize = member(member(v, "camera"), "orthographicSize").get<float>();

  float floorY = member(v, "floorY").is_number() ? member(v, "floorY").get<float>() : -8.5f;
  GameObject* backdrop = s.createObject("Backdrop", &world->transform());
  auto& bg = backdrop->addComponent<SpriteRenderer>();
  const auto& bgs = member(v, "backgrounds");
  int bgIndex = SaveData::GetBGFont();
  std::string bgName = "backgrounds/bg0";
  if (bgs.is_array() && !bgs.empty()) {
    if (bgIndex < 0 || bgIndex >= static_cast<int>(bgs.size())) bgIndex = 0;
    if (bgs[bgIndex].is_string()) bgName = bgs[bgIndex].get<std::string>();
  }
  bg.setSprite(bgName);
  bg.sortingOrder = -100;
  // The art is 24 units tall with its floor line 3.5 units above its bottom edge.
  backdrop->transform().setPosition({0, floorY - 3.5f + 12.f, 0});
  backdrop->addComponent<MapRung>();

  GameObject* floor = s.createObject("Ground", &world->transform());
  floor->setTag(std::string(Ulit::Ground));
  floor->setLayer(PhysicsLayers::id("Ground"));
  floor->transform().setPosition({0, floorY - 2.f, 0});
  floor->addComponent<BoxCollider2D>().setSize({80, 4});
  float wallX = member(v, "wallX").is_number() ? member(v, "wallX").get<float>() : 23.f;
  for (int side : {-1, 1}) {
    GameObject* wall = s.createObject(side < 0 ? "WallLeft" : "WallRight", &world->transform());
    wall->setTag(std::string(Ulit::DiffenGround));
    wall->setLayer(PhysicsLayers::id("Wall"));
    wall->transform().setPosition({side * (wallX + 1.f), 10, 0});
    wall->addComponent<BoxCollider2D>().setSize({2, 60});
  }

  Character ch = buildCharacter(s, member(v, "character"));

  GameObject* controllers = s.createObject("Controllers", nullptr, false);
  auto& fix = controllers->addComponent<CreateFix>();
  (void)fix;
  controllers->addComponent<CreateEffect>();
  controllers->addComponent<SoundManager>().Setup();
  controllers->addComponent<VibrationScreen>();
  controllers->addComponent<Tutorial>();
  auto& hp = controllers->addComponent<HpBodyCTL>();
  hp.ObjParentGround = floor;
  controllers->addComponent<MousePos>();
  controllers->addComponent<ChangeAni>();
  controllers->addComponent<ShadowBody>();
  controllers->addComponent<TutorialStart>();
  auto& mg = controllers->addComponent<MainGame>();
  mg.weaponRows = WeaponTable::All();
  mg.BodyTarget = ch.torso;
  mg.Head_Target = ch.head;
  mg.HandL_Targert = ch.handL;
  mg.HandR_Targert = ch.handR;
  mg.FootL_Target = ch.footL;
  mg.FootR_Target = ch.footR;
  const auto& start = member(v, "startWeapon");
  if (start.is_object()) mg.SelectWeapon(start.value("category", 0), start.value("value", 0));

  // Interface: coin counter, health bar, the HUD and the weapon shop.
  Canvas& canvas = Canvas::create(s, "Canvas");
  canvas.gameObject().setActive(false);
  RectTransform& root = *canvas.gameObject().getComponent<RectTransform>();
  auto& ui = canvas.gameObject().addComponent<MainUi>();
  RectTransform& coins = RectTransform::create("CoinCounter", root.transform());
  coins.set({1, 1}, {1, 1}, {1, 1}, {-30, -24}, {300, 90});
  auto& coinBack = coins.gameObject().addComponent<Image>();
  coinBack.setSprite("ui/button");
  coinBack.color = Color::rgb(0x1D3557, 0.85f);
  RectTransform& coinIcon = RectTransform::create("CoinIcon", coins.transform());
  coinIcon.set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, {70, 70});
  coinIcon.gameObject().addComponent<Image>().setSprite("ui/icons/icon_coin");
  RectTransform& coinText = RectTransform::create("TextGold", coins.transform());
  coinText.stretch(90, 0, 16, 0);
  auto& gold = coinText.gameObject().addComponent<Text>();
  gold.fontSize = 52;
  gold.bold = true;
  gold.color = Color::rgb(0xFFD166);
  ui.textGold = &gold;
  canvas.gameObject().addComponent<SiliderHP>().build(root);
  canvas.gameObject().addComponent<WeaponShop>().build(ui.build(root));
  canvas.gameObject().addComponent<PopUpWeapon>();
  MetaPanels::Build({.root = &root,
                     .ui = &ui,
                     .shop = canvas.gameObject().getComponent<WeaponShop>(),
                     .coinIcon = &coinIcon,
                     .coinCounter = &coins,
                     .tutorial = controllers->getComponent<Tutorial>(),
                     .tutorialStart = controllers->getComponent<TutorialStart>(),
                     .torso = ch.torso,
                     .startCategory = start.is_object() ? start.value("category", 0) : 0,
                     .startValue = start.is_object() ? start.value("value", 0) : 0});

  // The character controller drives this ragdoll and opens the knock-out panel slots (plain
  // objects until the panels exist).
  controllers->getComponent<MousePos>()->bindCharacter(ch.root);
  if (!ui.ObjKO) ui.ObjKO = s.createObject("ObjKO", &controllers->transform(), false);
  if (!ui.ObjGitBox) ui.ObjGitBox = s.createObject("ObjGitBox", &controllers->transform(), false);
  // Services the player meets in the game: the rate-us panel, the offline panel with its check,
  // and the privacy options in the settings.
  if (!ui.ObjRate) ui.ObjRate = &PanelRateUs::create(root.transform()).gameObject();
  controllers->addComponent<NoInters>().pannalNoInternet = &PanelNoInternet::create(root.transform()).gameObject();
  if (GameObject* settings = ui.ObjSetting.get()) ButtonPrivacyOptionsForm::create(settings->transform(), 0, -220);

  GunSetup::Install(*controllers);
  world->setActive(true);
  ch.root->setActive(true);
  controllers->setActive(true);
  canvas.gameObject().setActive(true);
}

}  // namespace bk
