#include "game/scene/MainGameScene.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/DistanceJoint2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SpringJoint2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuild.hpp"
#include "game/character/AniMouth.hpp"
#include "game/character/Body.hpp"
#include "game/character/ChangeAni.hpp"
#include "game/character/CharacterHome.hpp"
#include "game/character/CollisionParen.hpp"
#include "game/character/FrameLine.hpp"
#include "game/character/HandRotationBody.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/character/LegRotationBody.hpp"
#include "game/character/MousePos.hpp"
#include "game/character/PoseAnchors.hpp"
#include "game/character/RotationBody.hpp"
#include "game/character/ShadowBody.hpp"
#include "game/data/LayerSetup.hpp"
#include "game/data/SceneValues.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/feedback/CameraAnimator.hpp"
#include "game/feedback/CameraShake.hpp"
#include "game/feedback/FlashGovernor.hpp"
#include "game/feedback/MapRung.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/hud/MainUi.hpp"
#include "game/hud/SiliderHP.hpp"
#include "game/hud/Tutorial.hpp"
#include "game/hud/TutorialStart.hpp"
#include "game/hud/WorldGroupAlpha.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/play/DropCoin.hpp"
#include "game/play/MainGame.hpp"
#include "game/scene/BackChainSetup.hpp"
#include "game/scene/MetaPanels.hpp"
#include "game/scene/RoundEndPanels.hpp"
#include "game/services/NoInters.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/ui/BackChain.hpp"
#include "game/ui/ButtonPrivacyOptionsForm.hpp"
#include "game/ui/PanelNoInternet.hpp"
#include "game/ui/PanelRateUs.hpp"
#include "game/ui/ProfilePanel.hpp"
#include "game/ui/RecyclevBin.hpp"
#include "game/ui/TamskRate.hpp"
#include "game/ui/TryUser.hpp"
#include "game/ui/WeaponCollection.hpp"
#include "game/ui/WeaponShop.hpp"
#include "game/ui/replay/KOReplay.hpp"
#include "game/weapons/WeaponTable.hpp"
#include "game/weapons/blades/BladeSetup.hpp"
#include "game/weapons/creatures/CreatureSetup.hpp"
#include "game/weapons/electric/ElectricSetup.hpp"
#include "game/weapons/explosives/ExplosiveSetup.hpp"
#include "game/weapons/fighters/FighterSetup.hpp"
#include "game/weapons/food/FoodSetup.hpp"
#include "game/weapons/guns/GunSetup.hpp"
#include "game/weapons/robots/RobotSetup.hpp"
#include "game/weapons/toys/ToySetup.hpp"

namespace bk {

namespace {

SpriteRenderer& skin(GameObject& part, const std::string& sprite, float scale, int order) {
  GameObject* s = part.scene().createObject("Skin", &part.transform());
  s->transform().setLocalScale({scale, scale, 1});
  // Marks (holes, burns, cuts) and wound pieces land on the skin; fires and stuck weapons on the
  // part: room for them up front.
  s->transform().reserveChildren(48);
  part.transform().reserveChildren(64);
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
LineRenderer& limb(Scene& s, GameObject* torso, GameObject* lines, GameObject* end, Vec2 offset,
                   const std::array<Color, 5>& colours, const char* name, LrPartS path) {
  GameObject* root = s.createObject(std::string(name) + "Root", &torso->transform());
  root->transform().setLocalPosition({offset.x, offset.y, 0});
  GameObject* g = s.createObject(name, &lines->transform());
  Color colour = colours[std::clamp(SaveData::GetNumbCharacter(), 0, 4)];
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
  l.Material = colours;
  return line;
}

// How much farther than at rest a hand or foot may get from its place on the torso.
constexpr float kLimbSlack = 1.3f;

struct Character {
  GameObject *root, *torso, *head, *handL, *handR, *footL, *footR;
  GameObject *lines, *hat, *hair, *eyes, *mouth;
};

// One limb-line colour per character; the animated figures' limbs are drawn in the same ones.
std::array<Color, 5> limbColours(const SceneValues& c) {
  std::array<Color, 5> out;
  out.fill(Color::rgb(0x2B2D42));
  const std::vector<std::string> list = c.texts("limbColours", {});
  for (size_t i = 0; i < out.size() && i < list.size(); ++i) {
    std::optional<Color> parsed = Color::parseHex(list[i]);
    if (parsed) out[i] = *parsed;
    else
      std::fprintf(stderr, "scene/MainGame.json: character.limbColours[%zu] is not a \"#RRGGBB\" colour; using ink\n",
                   i);
  }
  return out;
}

// The six-part ragdoll. The torso is held at its home pose; the head turns on a limited hinge and
// the hands and feet hang on springs, so the character stands until the hit reactions take over.
Character buildCharacter(Scene& s, const SceneValues& c) {
  int who = SaveData::GetNumbCharacter();
  std::string prefix = CollisionParen::skinSprite(who, "");
  float sc = c.number("skinScale", 1.5f);
  Vec2 home = c.vec2("home", {0, -4.6f});
  Character ch{};
  ch.root = s.createObject("Character", nullptr, false);

  ch.torso = part(s, "Body", std::string(Ulit::BodyN).c_str(), "Player", home, &ch.root->transform());
  auto& trb = *ch.torso->getComponent<Rigidbody2D>();
  trb.setMass(3);
  // Held while the feet stand on the floor (LegRotationBody); let go, it falls like the rest.
  trb.setBodyType(BodyType::Kinematic);
  Vec2 torsoSize = c.entry("torso").vec2("size", {2.2f, 2.8f});
  ch.torso->addComponent<BoxCollider2D>().setSize(torsoSize);
  Body& body = ch.torso->addComponent<Body>();
  skin(*ch.torso, prefix + "torso", sc, 5);
  // The limb lines and the neck, which the animated figure hides as one.
  ch.lines = s.createObject("LineDay", &ch.torso->transform());
  // The neck sits behind the torso's top edge and the head.
  GameObject* neckObj = s.createObject("Neck", &ch.lines->transform());
  neckObj->transform().setLocalPosition({0, 0.5f * torsoSize.y + 0.2f, 0});
  neckObj->transform().setLocalScale({sc, sc, 1});
  SpriteRenderer& neckSkin = neckObj->addComponent<SpriteRenderer>();
  neckSkin.setSprite(prefix + "neck");
  neckSkin.sortingOrder = 4;
  body.BodyCo = &neckSkin;

  auto place = [&](const char* key, Vec2 def) { return home + c.entry(key).vec2("offset", def); };
  ch.head =
      part(s, "Head", std::string(Ulit::BodyA).c_str(), "Default", place("head", {0, 2.75f}), &ch.root->transform());
  ch.head->addComponent<CircleCollider2D>().setRadius(c.entry("head").number("radius", 1.05f));
  // The head's skin is its node: the eyes, mouth, hat, hair and sparks sit on it, so the head
  // shake and the scared tremble tilt the whole face while the head's body keeps to its joints.
  SpriteRenderer& headSkin = skin(*ch.head, prefix + "head", sc, 7);
  Transform& face = headSkin.transform();
  GameObject* eyes = s.createObject("Eyes", &face);
  eyes->transform().setLocalPosition({0, 0.05f, 0});
  eyes->addComponent<SpriteRenderer>().setSprite(prefix + "eyes_open");
  eyes->getComponent<SpriteRenderer>()->sortingOrder = 8;
  GameObject* mouth = s.createObject("Mouth", &face);
  mouth->transform().setLocalPosition({0, -0.35f, 0});
  mouth->addComponent<SpriteRenderer>().setSprite(prefix + "mouth_idle");
  mouth->getComponent<SpriteRenderer>()->sortingOrder = 8;
  auto& mouthAni = mouth->addComponent<FrameAnimator>();
  auto& mouthCtl = mouth->addComponent<AniMouth>();
  mouthCtl.ani = &mouthAni;
  for (int i = 0; i < 5; ++i) mouthCtl.CurrentColtrolAni[i] = "anim/mouth_c" + std::to_string(i);
  mouthAni.load(mouthCtl.CurrentColtrolAni[std::clamp(who, 0, 4)]);
  ch.eyes = eyes;
  ch.mouth = mouth;
  // Hat and hair have their own renderers; the five characters wear theirs drawn into the head.
  for (GameObject** slot : {&ch.hat, &ch.hair}) {
    *slot = s.createObject(slot == &ch.hat ? "HatHead" : "HairHead", &face);
    (*slot)->addComponent<SpriteRenderer>().sortingOrder = 9;
  }
  GameObject* sparks = s.createObject("FX_Electro", &face, false);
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
  headCtl.ObjParenBody = &face.gameObject();
  headCtl.eyesBody = eyes;
  headCtl.mouthBody = mouth;
  headCtl.Toon_Eye = eyes->getComponent<SpriteRenderer>();
  headCtl.FX_Electro = sparks;
  headCtl.hatToon = ch.hat->getComponent<SpriteRenderer>();
  headCtl.hairToon = ch.hair->getComponent<SpriteRenderer>();

  Vec2 shoulder = c.vec2("shoulder", {1.0f, 0.9f});
  Vec2 hip = c.vec2("hip", {0.55f, -1.2f});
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
  std::array<Color, 5> colours = limbColours(c);
  // The body-pose animator moves the hands' and feet's spring anchors through these nodes.
  auto& poseAni = ch.torso->addComponent<FrameAnimator>();
  poseAni.load("anim/character_pose");
  auto& pose = ch.torso->addComponent<PoseAnchors>();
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
      g->addComponent<BoxCollider2D>().setSize(c.entry(l.key).vec2("size", {1.1f, 0.6f}));
      SpriteRenderer& foot = skin(*g, prefix + "foot", sc, 6);
      if (l.attach.x < 0) foot.gameObject().transform().setLocalEulerAngles({0, 180, 0});  // toes point outwards
      g->addComponent<LegRotationBody>().DifferentBody = l.attach.x < 0;
    }
    auto& spring = g->addComponent<SpringJoint2D>();
    spring.setConnectedBody(&trb);
    spring.setConnectedAnchor(l.attach);
    spring.setFrequency(l.hand ? 2.5f : 6.f);
    spring.setDampingRatio(0.6f);
    // The spring is soft; the rope beside it is not, so however hard the finger swings the
    // character a limb stays within an arm's length of the torso.
    auto& rope = g->addComponent<DistanceJoint2D>();
    rope.setConnectedBody(&trb);
    rope.setConnectedAnchor(l.attach);
    rope.setMaxDistanceOnly(true);
    rope.setDistance(Vec2::distance(place(l.key, l.def) - home, l.attach) + kLimbSlack);
    GameObject* poseNode = s.createObject(
        std::string("Pose") + (l.hand ? "Hand" : "Foot") + (l.attach.x < 0 ? "L" : "R"), &ch.torso->transform());
    pose.add(spring, *poseNode);
    LineRenderer& line = limb(s, ch.torso, ch.lines, g, l.attach, colours, l.hand ? "Arm" : "Leg",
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

// The animated figure: one skeleton per character (child i = character i) drawn where the ragdoll
// stands, and a trigger around it that taps and weapons find (tag CharacAni). Built inactive; it
// wakes after the controllers, which it hands the ragdoll to.
GameObject* buildFigure(Scene& s, Transform* parent, const Character& ch, const SceneValues& f) {
  GameObject* g = s.createObject("CharacAni", parent, false);
  g->setTag(std::string(Ulit::CharacAni));
  g->transform().setPosition({0, 0, -1});
  auto& box = g->addComponent<BoxCollider2D>();
  box.setSize(f.vec2("size", {4.6f, 8.2f}));
  box.setOffset(f.vec2("offset", {0, -4.4f}));
  box.setTrigger(true);
  auto& ani = g->addComponent<ChangeAni>();
  GameObject* holder = s.createObject("SkeleTonAni", &g->transform());
  for (int i = 0; i < CollisionParen::kCharacters; ++i) {
    GameObject* fig = s.createObject("Figure" + std::to_string(i), &holder->transform(), false);
    auto& sk = fig->addComponent<SkeletonAnimation>();
    sk.setSkeleton("anim/figure_c" + std::to_string(i));
    sk.sortingOrder = 6;
  }
  ani.SkeleTonAni = holder;
  const std::vector<std::string> clips = {"Appear", "Wave", "Jump", "Dizzy", "Idle", "Dance"};
  ani.animations = f.texts("animations", clips);
  if (ani.animations.size() < clips.size()) {
    std::fprintf(stderr, "scene/MainGame.json: figure.animations names %zu clips, not %zu; using the built-in ones\n",
                 ani.animations.size(), clips.size());
    ani.animations = clips;
  }
  ani.TossVelocity = f.vec2("tossVelocity", ani.TossVelocity);
  ani.rigisBody = ch.torso->getComponent<Rigidbody2D>();
  ani.TorsoHome = ch.torso->transform().position().xy();
  auto skinOf = [](GameObject* part) -> GameObject* {
    Transform* t = part ? part->transform().child(0) : nullptr;
    return t ? &t->gameObject() : nullptr;
  };
  ani.Body = skinOf(ch.torso);
  ani.Head = skinOf(ch.head);
  ani.HandL = skinOf(ch.handL);
  ani.HandR = skinOf(ch.handR);
  ani.FootL = skinOf(ch.footL);
  ani.FootR = skinOf(ch.footR);
  ani.HatHead = ch.hat;
  ani.HairHead = ch.hair;
  ani.EeysHead = ch.eyes;
  ani.MoutHead = ch.mouth;
  ani.LineDay = ch.lines;
  return g;
}

// The lid's layer meets the character's five layers and nothing else, whatever other layers the
// table names.
int characterLid() {
  int lid = PhysicsLayers::id("Lid");
  if (lid < 0) {
    std::fprintf(stderr, "scene/layers.json: no \"Lid\" layer; the field has no lid\n");
    return -1;
  }
  const int body = PhysicsLayers::mask({"Player", "HandLeft", "HandRight", "FootLeft", "FootRight"});
  for (int l = 0; l < PhysicsLayers::Count; ++l) PhysicsLayers::setCollision(lid, l, PhysicsLayers::inMask(l, body));
  return lid;
}

}  // namespace

void MainGameScene::registerWith(Runtime& rt) { rt.scenes().registerScene(kName, build); }

void MainGameScene::build(Scene& s) {
  Runtime& rt = s.runtime();
  LayerSetup::apply();
  TemplateCatalog::registerAll(rt);
  DropCoin::Install("objCoin");
  const SceneValues v("scene/MainGame.json");

  // Everything is built inactive and switched on at the end, so every wake runs before any start.
  GameObject* world = s.createObject("World", nullptr, false);

  GameObject* cam = s.createObject("Main Camera", &world->transform());
  cam->setTag("MainCamera");
  const SceneValues cameraValues = v.entry("camera");
  cam->transform().setPosition({0, 0, cameraValues.number("z", -10.f)});
  auto& camera = cam->addComponent<Camera>();
  cam->addComponent<CameraAnimator>();
  cam->addComponent<CameraShake>();
  camera.orthographicSize = cameraValues.number("orthographicSize", camera.orthographicSize);
  // The play field stays in sight on a narrow screen: the view grows upward, the floor stays put.
  camera.minHalfWidth = cameraValues.optional().number("minHalfWidth", camera.minHalfWidth);

  float floorY = v.number("floorY", -8.5f);
  // The backdrop node rests at the world origin, where its shakes are keyed; the pictures hang under
  // a drifting holder: the middle one and a mirrored copy on each side.
  GameObject* backdrop = s.createObject("Backdrop", &world->transform());
  auto& shakes = backdrop->addComponent<FrameAnimator>();
  shakes.load("anim/backdrop_shake");
  GameObject* layers = s.createObject("Layers", &backdrop->transform());
  auto& drift = layers->addComponent<FrameAnimator>();
  drift.load("anim/backdrop_drift");
  auto& map = backdrop->addComponent<MapRung>();
  map.animator = &shakes;
  map.DoAni = &drift;
  map.bgSprite = v.texts("backgrounds", {"backgrounds/bg0"});
  // The art is 42.67 x 24 units with its floor line 3.5 units above its bottom edge.
  const float picW = 42.67f, picY = floorY - 3.5f + 12.f;
  Ref<SpriteRenderer>* layerRefs[3] = {&map.bg1, &map.bg2, &map.bg3};
  for (int i = 0; i < 3; ++i) {
    GameObject* g = s.createObject("bg" + std::to_string(i + 1), &layers->transform());
    float side = i == 0 ? 0.f : (i == 1 ? -1.f : 1.f);
    g->transform().setLocalPosition({side * picW, picY, 0});
    if (i > 0) g->transform().setLocalEulerAngles({0, 180, 0});  // mirrored, so the edges meet
    auto& sr = g->addComponent<SpriteRenderer>();
    sr.sortingOrder = -100;
    *layerRefs[i] = &sr;
    // The sky strip laps a little over the picture's top edge, whose last rows are not sky.
    GameObject* sky = s.createObject("Sky", &g->transform());
    sky->transform().setLocalPosition({0, 24.f - 0.2f, 0});
    auto& strip = sky->addComponent<SpriteRenderer>();
    strip.size = Vec2{picW, 24.f};
    strip.sortingOrder = -100;
    map.bgSky.emplace_back(&strip);
  }

  GameObject* floor = s.createObject("Ground", &world->transform());
  floor->setTag(std::string(Ulit::Ground));
  floor->setLayer(PhysicsLayers::id("Ground"));
  floor->transform().setPosition({0, floorY - 2.f, 0});
  floor->addComponent<BoxCollider2D>().setSize({80, 4});
  float wallX = v.number("wallX", 23.f);
  for (int side : {-1, 1}) {
    GameObject* wall = s.createObject(side < 0 ? "WallLeft" : "WallRight", &world->transform());
    wall->setTag(std::string(Ulit::DiffenGround));
    wall->setLayer(PhysicsLayers::id("Wall"));
    wall->transform().setPosition({side * (wallX + 1.f), 10, 0});
    wall->addComponent<BoxCollider2D>().setSize({2, 60});
  }
  // A lid a little above the view closes the field for the character alone: a kicked or thrown
  // ragdoll comes back down from just over the top edge instead of flying off the screen. What
  // falls in from above (the sword, the toilet, rocks, robots) passes through it.
  const float viewTop = cam->transform().position().y + camera.orthographicSize;
  float lidY = v.optional().number("lidY", viewTop + 3.f);
  if (int lidLayer = characterLid(); lidLayer > 0) {
    GameObject* lid = s.createObject("Lid", &world->transform());
    lid->setTag(std::string(Ulit::DiffenGround));
    lid->setLayer(lidLayer);
    lid->transform().setPosition({0, lidY + 2.f, 0});
    lid->addComponent<BoxCollider2D>().setSize({80, 4});
  }

  // Before the character is dressed: a trial the last run left running is over.
  TryUser::EndTrialLeftByLastRun();
  Character ch = buildCharacter(s, v.entry("character"));
  CharacterHome::Record(*ch.root);
  GameObject* figureObj = buildFigure(s, &world->transform(), ch, v.entry("figure"));

  GameObject* controllers = s.createObject("Controllers", nullptr, false);
  auto& fix = controllers->addComponent<CreateFix>();
  (void)fix;
  controllers->addComponent<CreateEffect>();
  controllers->addComponent<SoundManager>().Setup();
  controllers->addComponent<VibrationScreen>();
  controllers->addComponent<FlashGovernor>();
  controllers->addComponent<Tutorial>();
  auto& hp = controllers->addComponent<HpBodyCTL>();
  hp.ObjParentGround = floor;
  controllers->addComponent<MousePos>();
  auto& shadow = controllers->addComponent<ShadowBody>();
  {
    // The shadow lies on the floor under the torso; its top marker is over the play field.
    float top = v.entry("shadow").number("top", 11.5f);
    GameObject* hi = s.createObject("ShadowTop", &world->transform());
    hi->transform().setPosition({0, top, 0});
    GameObject* lo = s.createObject("ShadowFloor", &world->transform());
    lo->transform().setPosition({0, floorY + 0.05f, 0});
    GameObject* pic = s.createObject("Shadow", &lo->transform());
    pic->transform().setLocalScale({1.1f, 1.1f, 1});
    auto& sr = pic->addComponent<SpriteRenderer>();
    sr.setSprite("character/shadow");
    sr.sortingOrder = 3;
    shadow.objBody = ch.torso;
    shadow.objMin = hi;
    shadow.objMax = lo;
    shadow.spriteShadow = &sr;
  }
  controllers->addComponent<TutorialStart>();
  auto& mg = controllers->addComponent<MainGame>();
  mg.weaponRows = WeaponTable::All();
  mg.BodyTarget = ch.torso;
  mg.Head_Target = ch.head;
  mg.HandL_Targert = ch.handL;
  mg.HandR_Targert = ch.handR;
  mg.FootL_Target = ch.footL;
  mg.FootR_Target = ch.footR;
  int startCategory = 0, startValue = 0;
  if (const SceneValues start = v.optional().entry("startWeapon"); start.valid()) {
    startCategory = start.integer("category", 0);
    startValue = start.integer("value", 0);
    mg.SelectWeapon(startCategory, startValue);
  }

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
  auto& hpBar = canvas.gameObject().addComponent<SiliderHP>();
  hpBar.build(root);
  // What the test build's toggles fade: the backdrop's pictures and the floor with the marks left
  // on it, and the health bar. Both start shown.
  auto groupOf = [](GameObject* g) -> CanvasGroup* { return g ? &g->addComponent<CanvasGroup>() : nullptr; };
  ui.CVGround_One = groupOf(layers);
  ui.CVGround_Two = groupOf(floor);
  for (GameObject* g : {layers, floor}) g->addComponent<WorldGroupAlpha>();
  ui.CVGround_Hp = groupOf(hpBar.sliderBG ? &hpBar.sliderBG->gameObject() : nullptr);
  ui.CheckGround = true;
  canvas.gameObject().addComponent<WeaponShop>().build(ui.build(root));
  // The weapon collection takes the side panel's place.
  if (GameObject* standIn = ui.ObjWeapon.get()) GameObject::destroy(standIn);
  ui.ObjWeapon = &WeaponCollection::Build(root);
  ProfilePanel& profile = ProfilePanel::build(root);
  ui.ObjProfile = &profile.gameObject();
  ui.ParentProfile = profile.ParentProfile;
  if (GameObject* tiles = profile.ParentProfile.get())
    for (Transform* t : tiles->transform().children())
      ui.ListProFile.emplace_back(t->gameObject().getComponent<RectTransform>());
  map.IMBG = profile.IMBG;
  MetaPanels::Build({.root = &root,
                     .ui = &ui,
                     .shop = canvas.gameObject().getComponent<WeaponShop>(),
                     .coinIcon = &coinIcon,
                     .coinCounter = &coins,
                     .tutorial = controllers->getComponent<Tutorial>(),
                     .tutorialStart = controllers->getComponent<TutorialStart>(),
                     .torso = ch.torso,
                     .startCategory = startCategory,
                     .startValue = startValue});
  RoundEndPanels::Build(root, ui, coins, coinIcon, *ch.root, *figureObj);
  // The knock-out replay, with its save button on the knock-out card.
  GameObject* koCard = ui.ObjKO ? GunSetup::FindChild(*ui.ObjKO, "Card") : nullptr;
  KOReplay::Install(*controllers, koCard ? &koCard->transform() : nullptr);

  // The character controller drives this ragdoll and opens the knock-out panels.
  auto& mouse = *controllers->getComponent<MousePos>();
  mouse.bindCharacter(ch.root);
  // A held part's centre stays clear of the walls and on the screen.
  mouse.FieldHalfWidth = wallX - 2.f;
  mouse.FieldTop = viewTop;
  mouse.anitorS = ch.torso->getComponent<FrameAnimator>();
  // The recycle bin in the corner; the HUD's ThungRac and ThungRacNap show and hide it.
  Vec2 binAt = v.optional().vec2("recycleBin", {17.6f, floorY + 0.05f});
  RecyclevBin* bin = RecyclevBin::Build(s, ch.root, {binAt.x, binAt.y, 0});
  if (bin) {
    bin->CharacAni = figureObj;
    ui.ThungRac = bin->objThungRac;
    if (GameObject* b = bin->objThungRac.get()) ui.ThungRacNap = GunSetup::FindChild(*b, "ThungRacNap");
  }
  // Every control the first-run layout holds back is built now.
  MetaPanels::HoldBackControls(ui, *controllers->getComponent<TutorialStart>(), root);
  // Services the player meets in the game: the rate-us panel, the offline panel with its check,
  // and the privacy options in the settings.
  if (!ui.ObjRate) ui.ObjRate = &PanelRateUs::create(root.transform()).gameObject();
  controllers->addComponent<NoInters>().pannalNoInternet = &PanelNoInternet::create(root.transform()).gameObject();
  if (GameObject* settings = ui.ObjSetting.get()) {
    ButtonPrivacyOptionsForm::create(settings->transform(), -230, -220);
    // The settings' "Rate us" opens the second rating pop-up over everything.
    auto& rate = settings->addComponent<TamskRate>();
    rate.canvasTrans = &root.gameObject();
    Button& open = UiBuild::button("BtnRateUs", settings->transform(), {230, -220}, {420, 110}, "Rate us", 40,
                                   Color::rgb(0xFFB627), Color::rgb(0x7A3A00));
    open.onClick.addListener([r = Ref<TamskRate>(&rate)] {
      SoundManager::ButtonClick();
      if (TamskRate* t = r.get()) t->CallRatePopup();
    });
  }

  GunSetup::Install(*controllers);
  ExplosiveSetup::Install(*controllers);
  BladeSetup::Install(*controllers);
  ElectricSetup::Install(*controllers);
  CreatureSetup::Install();
  RobotSetup::Install(*controllers);
  FighterSetup::Install(*controllers);
  FoodSetup::Install();
  ToySetup::Install();
  BackChainSetup::Install(canvas.gameObject());
  BackChain::Ensure(rt);
  world->setActive(true);
  ch.root->setActive(true);
  controllers->setActive(true);
  figureObj->setActive(true);
  canvas.gameObject().setActive(true);
  if (bin) bin->gameObject().setActive(true);
}

}  // namespace bk
