/*
 * Registers, by template name, the functions that fit creature objects with their components.
 * InstallValues() hands each helper its own entry of the scene values; the helper reads its
 * settings once, with a default for each, and captures them in the function it registers. That
 * function adds the components to the object it is given and links those that need each other. The
 * body models share one recipe for five characters, with four orderings of the same six pieces.
 */
#include "game/weapons/creatures/CreatureSetup.hpp"

#include <string>
#include <vector>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/ClipLibrary.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/BodyParent.hpp"
#include "game/character/BodyPosition.hpp"
#include "game/data/SceneValues.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/weapons/SetupKit.hpp"
#include "game/weapons/creatures/CaPiranha.hpp"
#include "game/weapons/creatures/Chong.hpp"
#include "game/weapons/creatures/ColliderPiraha.hpp"
#include "game/weapons/creatures/MaPiraha.hpp"
#include "game/weapons/creatures/MoveShark.hpp"
#include "game/weapons/creatures/eatPl.hpp"
#include "game/weapons/guns/GunSetup.hpp"

namespace bk {

namespace {

// The pieces of a body model in the order of CharacterHome::ChildPL.
constexpr const char* kPieces[] = {"Body", "Head", "HandLeft", "HandRight", "FootLeft", "FootRight"};

void shark(const SceneValues& v) {
  std::string anim = v.text("skeleton", "anim/shark");
  float maxY = v.number("MaxCurrentY", -6.8f), follow = v.number("FollowSeconds", 2);
  int mask = v.layerMask("layerMask", {"Default", "Player", "HandLeft", "HandRight", "FootLeft", "FootRight"});
  float reach = v.number("Reach", 7), damage = v.number("PieceDamage", 3);
  // Captured by value, as are the other recipes' settings: Install() passes a temporary
  // SceneValues, so a reference to it would dangle once installation is over.
  TemplateCatalog::setBehaviour("ObjCaMap", [=](GameObject& g) {
    SkeletonAnimation& s = SetupKit::Skeleton(g, anim);
    auto& m = g.addComponent<MoveShark>();
    m.MaxCurrentY = maxY, m.FollowSeconds = follow;
    auto& e = g.addComponent<eatPl>();
    // The skeleton is added first so that eatPl can be pointed at it on the same object.
    e.skeletonGit = &s;
    e.layerMask = mask, e.Reach = reach, e.PieceDamage = damage;
  });
}

void piranha(const SceneValues& v) {
  float speed = v.number("Speed", 0.2f), disMax = v.number("DisMax", 2), maxY = v.number("MaxCurrentY", -7.9f);
  float probe = v.number("Distance", 1.0f);
  Vec2 spread = v.vec2("BiteSpread", {0.45f, 0.1f});
  int level = v.integer("index_Level", 21);
  int dots = v.integer("dotsNumber", 12);
  float spacing = v.number("dotSpacing", 0.06f), force = v.number("ForceAdd", 20);
  std::string dot = v.text("dotPerfab", "ThrowDot"), sound = v.text("sound", "Piranha");
  TemplateCatalog::setBehaviour("ObjPrianha", [=](GameObject& g) {
    auto& f = g.addComponent<CaPiranha>();
    f.Speed = speed, f.DisMax = disMax, f.MaxCurrentY = maxY;
    auto& c = g.addComponent<ColliderPiraha>();
    c.Distance = probe, c.BiteSpread = spread, c.index_Level = level;
    auto& m = g.addComponent<MaPiraha>();
    // MaPiraha is linked to both the bite and the swim, so those two components have to exist
    // before it is wired up.
    m.ColliderPiraha = &c;
    m.folow = &f;
    m.dotPerfab = dot, m.dotsNumber = dots, m.dotSpacing = spacing, m.ForceAdd = force;
    m.dotsParent = GunSetup::FindChild(g, "Dots");
    m.spriteBall = GunSetup::FindChild(g, "Trail");
    auto& a = g.addComponent<AudioSource>();
    ClipLibrary* lib = SoundManager::library();
    // Without a sound library, or without that clip in it, the source is still added but holds no
    // clip.
    a.setClip(lib && lib->has(sound) ? lib->get(sound) : nullptr);
    // It starts silent; MaPiraha gets the source through AudioSou below.
    a.setVolume(0);
    m.AudioSou = &a;
  });
}

void clam() {
  TemplateCatalog::setBehaviour("ObjChong", [](GameObject& g) {
    auto& a = g.addComponent<FrameAnimator>();
    a.load("anim/clam");
    // The animator is handed over directly, already loaded with the clam's animation.
    g.addComponent<Chong>().animator = &a;
  });
}

// The body model's pieces by name, in the order a list names them.
std::vector<Ref<GameObject>> pieces(GameObject& model, const std::vector<std::string>& names) {
  std::vector<Ref<GameObject>> out;
  // A name with no matching child is left out, so the result can be shorter than the list of
  // names, but the order of the rest holds.
  for (const std::string& n : names)
    if (GameObject* p = GunSetup::FindChild(model, n)) out.emplace_back(p);
  return out;
}

void bodyModels(const SceneValues& v) {
  // The first two orders put the limbs ahead of the torso and head, and the second runs the first
  // one's four limbs backwards. The last two orders both begin with the head.
  std::vector<std::string> one =
      v.texts("ListHandFoot_One", {"HandLeft", "FootLeft", "HandRight", "FootRight", "Body", "Head"});
  std::vector<std::string> two =
      v.texts("ListHandFoot_Two", {"FootRight", "HandRight", "FootLeft", "HandLeft", "Head", "Body"});
  std::vector<std::string> three =
      v.texts("ListHead_One", {"Head", "Body", "HandLeft", "HandRight", "FootLeft", "FootRight"});
  std::vector<std::string> four =
      v.texts("ListHead_Two", {"Head", "HandRight", "HandLeft", "Body", "FootRight", "FootLeft"});
  // Covers the names ending in _Char0 to _Char4, all with the same orders.
  for (int c = 0; c < 5; ++c) {
    TemplateCatalog::setBehaviour("objAnimatonBody_Char" + std::to_string(c), [=](GameObject& g) {
      for (int i = 0; i < static_cast<int>(std::size(kPieces)); ++i) {
        GameObject* p = GunSetup::FindChild(g, kPieces[i]);
        // A missing piece does not shift the numbers of the others: the head gets 1 even if there
        // is no torso, which keeps it matched to the head's place in CharacterHome::ChildPL.
        if (!p) continue;
        auto& rb = p->addComponent<Rigidbody2D>();
        // Kinematic and without gravity, a piece neither falls nor gets pushed about by contacts;
        // it moves only when code moves it.
        rb.setBodyType(BodyType::Kinematic);
        rb.setGravityScale(0);
        p->addComponent<BodyPosition>().number = i;
      }
      auto& b = g.addComponent<BodyParent>();
      // Each list refers to the children of this very object, so the names are looked up anew for
      // each model.
      b.ListHandFoot_One = pieces(g, one);
      b.ListHandFoot_Two = pieces(g, two);
      b.ListHead_One = pieces(g, three);
      b.ListHead_Two = pieces(g, four);
    });
  }
}

}  // namespace

// The values object lives only for this call, which is enough because the helpers copy what they
// need.
void CreatureSetup::Install(std::string_view path) { InstallValues(SceneValues(path)); }

void CreatureSetup::InstallValues(const SceneValues& values) {
  shark(values.entry("ObjCaMap"));
  piranha(values.entry("ObjPrianha"));
  clam();
  bodyModels(values.entry("bodyModel"));
}

}  // namespace bk
