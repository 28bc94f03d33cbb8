/*
 * Checks that JSON catalogue entries become working game objects. Entries are registered with a
 * Runtime, which builds an instance when its pool has to hand out a new one, and the tests then
 * read sprites, tags, layers, bodies and colliders off the result. Other tests feed in broken
 * entries or tables and expect an error naming the culprit while the rest stays usable. Layer
 * tables, behaviours and the resource root are reached through static calls rather than through
 * the Runtime, so tests apply the layers they need, clear the behaviours they add and put the root
 * back.
 */
#include "game/data/TemplateCatalog.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/data/LayerSetup.hpp"
#include "game/state/SaveData.hpp"

namespace bk {
namespace {

using nlohmann::json;

// GoogleTest constructs a new fixture for each test, so templates registered with rt and instances
// in its pool do not carry over to the next one.
class TemplateCatalogTest : public ::testing::Test {
 protected:
  Runtime rt;
  // Must stay declared after rt: members are built in order and destroyed in reverse, so the
  // runtime exists before the physics world is attached and outlives it.
  PhysicsWorld physics{rt};
};

// Every name the spawner hands out, by field.
std::vector<std::pair<std::string, std::string>> spawnerTemplates() {
  std::vector<std::pair<std::string, std::string>> out;
  const json* j = Resources::json("scene/CreateFix.json");
  // A missing scene file gives an empty list instead of a failure here; the caller's size check
  // turns that into a test failure.
  if (!j) return out;
  for (auto it = j->begin(); it != j->end(); ++it) {
    // A plain string gives one pair and an array gives one pair per element under the same key, so
    // a field can occur several times. Values of other kinds are skipped, but a non-string inside
    // an array makes get throw.
    if (it->is_string()) out.emplace_back(it.key(), it->get<std::string>());
    if (it->is_array())
      for (const auto& v : *it) out.emplace_back(it.key(), v.get<std::string>());
  }
  return out;
}

TEST_F(TemplateCatalogTest, EveryTemplateTheSpawnerNamesBuildsWithItsLookTagAndBody) {
  TemplateCatalog::Report r = TemplateCatalog::registerAll(rt);
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(r.errors.empty()) << r.errors.front();

  // Tags other code compares against.
  const std::map<std::string, std::string> tags = {
      {"ObjRobot", "Robot_Attack"},   {"ObjRobot_Loa", "Robot_Loa"}, {"ObjSungNhieuNong", "DiaBaySung"},
      {"ObjXucXich", "HotDog"},       {"objBulletLuc", "Bullet"},    {"objBulletAK", "Bullet"},
      {"objBulletGatting", "Bullet"}, {"objBulletSocGun", "Bullet"}, {"objBulletFollow", "Bullet"},
  };
  // Decals, flashes, aiming dots, the two pure looks and the body models the shark swallows have
  // no body (a model's pieces get theirs from the creatures' setup).
  const std::set<std::string> lookOnly = {"objGun",           "impactHead",      "impactBody",       "impact_HandLeft",
                                          "impact_HandRight", "impact_FootLeft", "impact_FootRight", "objDirecGun",
                                          "objSkeleton",      "objAniXucXich",   "objAnimatonBody"};
  // Their look is a skeleton their family's setup adds (checked with the setups in place).
  const std::set<std::string> skeletal = {"ObjCaMap", "ThanDenAmanDa"};

  auto all = spawnerTemplates();
  // Without this floor, an empty or shortened list would let the loop below pass while checking
  // little or nothing.
  ASSERT_GT(all.size(), 100u);
  for (auto& [field, name] : all) {
    SCOPED_TRACE(field + " -> " + name);
    GameObject* g = rt.pool().spawn(name, {3, 2, 0}, {0, 0, 0});
    // ASSERT leaves the whole test function, so the first name that cannot be spawned also ends
    // the checks for the names after it. The trace above says which field it was.
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->activeInHierarchy());
    EXPECT_EQ(g->templateName(), name);
    auto* look = g->getComponentInChildren<SpriteRenderer>(true);
    // The exception is keyed by field, not template name. For these two fields the sprite may be
    // missing, but tag, body and colliders are still checked.
    if (!skeletal.count(field)) {
      ASSERT_NE(look, nullptr);
      EXPECT_NE(look->sprite, nullptr);
    }
    if (auto t = tags.find(field); t != tags.end()) {
      EXPECT_EQ(g->tag(), t->second);
    }

    std::vector<Collider2D*> colliders;
    g->getComponentsInChildren<Collider2D>(colliders, true);
    auto* rb = g->getComponent<Rigidbody2D>();
    if (lookOnly.count(field)) {
      EXPECT_EQ(rb, nullptr);
      EXPECT_TRUE(colliders.empty());
    } else {
      // The body must sit on the root itself, while colliders may sit on any descendant, hidden
      // ones included.
      ASSERT_NE(rb, nullptr);
      ASSERT_FALSE(colliders.empty());
      EXPECT_NE(rb->body(), nullptr);
      // A collider on a child the template keeps hidden joins the body when the child is shown.
      for (Collider2D* c : colliders) {
        if (c->gameObject().activeInHierarchy()) {
          EXPECT_EQ(c->attachedRigidbody(), rb);
        }
      }
    }
  }
  // Nothing has been despawned, so this steps every spawned object together, all placed at the
  // same point. No expectation follows; the frame only has to complete.
  rt.frame(1.f / 60);
}

TEST_F(TemplateCatalogTest, SceneListsHaveTheLengthsTheirCallersIndexBy) {
  const json* j = Resources::json("scene/CreateFix.json");
  ASSERT_NE(j, nullptr);
  // Characters are picked by the stored selection 0..4.
  for (const char* k : {"objAnimatonBody", "objHandLeft_Charaters", "objHandRight_Charaters", "objFootLeft_Charaters",
                        "objFootRight_Charaters", "objHead_Charaters"})
    EXPECT_EQ((*j)[k].size(), static_cast<size_t>(SaveData::kCharacters)) << k;
  // These lengths are fixed numbers, so adding or removing an entry in the scene file has to be
  // matched here and in the code that indexes the list.
  EXPECT_EQ((*j)["listBall_items"].size(), 6u);
  EXPECT_EQ((*j)["ObjStore"].size(), 3u);
  EXPECT_EQ((*j)["objGun"].size(), 3u);

  // The dispatcher reads the detonator's plunger and the popcorn box's first child.
  TemplateCatalog::registerAll(rt);
  GameObject* det = rt.pool().spawn("ObjClickTNT");
  ASSERT_NE(det, nullptr);
  // ASSERT rather than EXPECT, because child(0) is read next and needs at least one child.
  ASSERT_GE(det->transform().childCount(), 1);
  auto* plunger = det->transform().child(0)->gameObject().getComponent<SpriteRenderer>();
  ASSERT_NE(plunger, nullptr);
  EXPECT_TRUE(plunger->enabled());
  GameObject* box = rt.pool().spawn("ObjGitBox");
  ASSERT_NE(box, nullptr);
  ASSERT_GE(box->transform().childCount(), 1);
  EXPECT_TRUE(box->transform().child(0)->gameObject().activeSelf());
}

TEST_F(TemplateCatalogTest, BuildsWhatTheEntryDescribes) {
  // Needed before registering: layer and sorting layer names in an entry are checked against the
  // current tables, and an unknown name rejects the entry.
  LayerSetup::apply();
  // Root and children differ on purpose: Look leaves out tag, layer and order to show what is
  // inherited, Hidden overrides tag and layer, and Deep shows which ancestor an omitted value
  // comes from.
  json cat = json::parse(R"({
    "Probe": {
      "sprite": "weapons/grenade", "size": [2, 1], "tag": "Probe", "layer": "Weapon",
      "sortingLayer": "Weapons", "order": 4, "localEuler": 15,
      "body": "kinematic", "gravityScale": 0.5, "mass": 3,
      "collider": {"capsule": [2, 0.5], "trigger": true, "offset": [0.1, 0.2]},
      "children": [
        {"name": "Look", "sprite": "weapons/tnt", "localPosition": [1, 2, 0], "scale": 2, "collider": {"box": [1, 1]}},
        {"name": "Hidden", "active": false, "layer": "Default", "tag": "Other",
         "children": [{"name": "Deep", "collider": {"circle": 0.25}}]}
      ]
    }
  })");
  auto r = TemplateCatalog::registerJson(rt, cat, "probe.json");
  ASSERT_EQ(r.registered, 1);
  // Behaviours are kept by template name outside the Runtime, so leftovers are dropped first to
  // make the run counts below depend on this test's behaviour alone.
  TemplateCatalog::removeBehaviours("Probe");
  // The counter is shared with the lambda by value, so it stays alive as long as the stored
  // behaviour does, even if an ASSERT ends the test before the behaviour is removed.
  auto runs = std::make_shared<int>(0);
  const int& behaviourRuns = *runs;
  TemplateCatalog::addBehaviour("Probe", [runs](GameObject& g) {
    ++*runs;
    EXPECT_FALSE(g.activeSelf());  // behaviours see the inactive, fully built root
    EXPECT_EQ(g.transform().childCount(), 2);
  });

  GameObject* g = rt.pool().spawn("Probe");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->tag(), "Probe");
  EXPECT_EQ(g->layer(), PhysicsLayers::id("Weapon"));
  EXPECT_NEAR(g->transform().localEulerAngles().z, 15, 1e-4);
  auto* sr = g->getComponent<SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  EXPECT_EQ(sr->sprite->name, "weapons/grenade");
  ASSERT_TRUE(sr->size.has_value());
  EXPECT_EQ(*sr->size, Vec2(2, 1));
  EXPECT_EQ(sr->sortingLayer, SortingLayers::id("Weapons"));
  EXPECT_EQ(sr->sortingOrder, 4);
  auto* rb = g->getComponent<Rigidbody2D>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->bodyType(), BodyType::Kinematic);
  EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
  EXPECT_FLOAT_EQ(rb->mass(), 3);
  auto* cap = g->getComponent<CapsuleCollider2D>();
  ASSERT_NE(cap, nullptr);
  EXPECT_TRUE(cap->isTrigger());
  // The direction is derived from the size: 2 wide by 0.5 high is wider than tall, so the capsule
  // lies horizontally.
  EXPECT_EQ(cap->direction(), CapsuleCollider2D::Direction::Horizontal);
  EXPECT_EQ(cap->offset(), Vec2(0.1f, 0.2f));

  GameObject& look = g->transform().child(0)->gameObject();
  EXPECT_EQ(look.name(), "Look");
  EXPECT_EQ(look.tag(), "Probe");  // children take the root's tag and layer unless told
  EXPECT_EQ(look.layer(), PhysicsLayers::id("Weapon"));
  EXPECT_EQ(look.transform().localPosition(), Vec3(1, 2, 0));
  // A single number scales x and y only; 2 becomes (2, 2, 1) and z stays 1.
  EXPECT_EQ(look.transform().localScale(), Vec3(2, 2, 1));
  // Look gives no order of its own, so it takes the root's 4.
  EXPECT_EQ(look.getComponent<SpriteRenderer>()->sortingOrder, 4);
  ASSERT_NE(look.getComponent<BoxCollider2D>(), nullptr);
  // The trigger flag is not inherited: the root's collider is a trigger, while this one leaves the
  // flag out and is solid.
  EXPECT_FALSE(look.getComponent<BoxCollider2D>()->isTrigger());
  GameObject& hidden = g->transform().child(1)->gameObject();
  EXPECT_FALSE(hidden.activeSelf());
  EXPECT_EQ(hidden.tag(), "Other");
  EXPECT_EQ(hidden.layer(), 0);
  ASSERT_EQ(hidden.transform().childCount(), 1);
  EXPECT_NE(hidden.transform().child(0)->gameObject().getComponent<CircleCollider2D>(), nullptr);
  // Inheritance goes through the nearest parent: Deep takes "Other" from Hidden, not "Probe" from
  // the root.
  EXPECT_EQ(hidden.transform().child(0)->gameObject().tag(), "Other");

  // A second hand-out of the same instance does not build (or dress) it again.
  EXPECT_EQ(behaviourRuns, 1);
  rt.pool().despawn(g);
  // The returned instance is handed out again, so no build happens and the count stays at 1.
  EXPECT_EQ(rt.pool().spawn("Probe"), g);
  EXPECT_EQ(behaviourRuns, 1);
  // With g in use the pool has to build a second instance, which runs the behaviour again.
  EXPECT_NE(rt.pool().spawn("Probe"), g);
  EXPECT_EQ(behaviourRuns, 2);

  // Outside the pool: the same build, inactive, not counted by the pool.
  GameObject* loose = TemplateCatalog::build("Probe", rt.activeScene());
  ASSERT_NE(loose, nullptr);
  EXPECT_FALSE(loose->activeSelf());
  // Still the two pooled instances; the loose one ran the behaviour, making three runs, but the
  // pool does not own it.
  EXPECT_EQ(rt.pool().instanceCount("Probe"), 2);
  EXPECT_EQ(behaviourRuns, 3);
  EXPECT_EQ(TemplateCatalog::build("NoSuchTemplate", rt.activeScene()), nullptr);
  TemplateCatalog::removeBehaviours("Probe");
  // Both pooled instances are out, so this builds a third. The run count staying at 3 shows the
  // removal took effect.
  EXPECT_NE(rt.pool().spawn("Probe"), nullptr);
  EXPECT_EQ(behaviourRuns, 3);
}

TEST_F(TemplateCatalogTest, MalformedEntryIsReportedOnceNamingFileTemplateAndKeyAndTheRestLoad) {
  LayerSetup::apply();
  // entry is the raw JSON of one broken template; key is the path the error must give, with nested
  // keys joined by dots and array positions in brackets.
  struct Case {
    const char* entry;
    const char* key;
  };
  // Each entry has exactly one fault, since the loop expects exactly one error. Some faults depend
  // on context: "Weapons" is a sorting layer but not a physics layer, gravityScale is refused when
  // body is "none", and a root must state its body while a child may not have one. The last two
  // hold numbers too large for a float and for a 32-bit int.
  const Case cases[] = {
      {R"({"sprtie": "weapons/tnt", "body": "none"})", "sprtie"},
      {R"({"sprite": "weapons/tnt", "body": "floating"})", "body"},
      {R"({"sprite": "weapons/tnt"})", "body"},
      {R"({"sprite": "", "body": "none"})", "sprite"},
      {R"({"size": [1], "body": "none"})", "size"},
      {R"({"size": [1, -2], "body": "none"})", "size"},
      {R"({"layer": "Weapons", "body": "none"})", "layer"},
      {R"({"sortingLayer": "Nowhere", "body": "none"})", "sortingLayer"},
      {R"({"body": "none", "gravityScale": 0})", "gravityScale"},
      {R"({"body": "dynamic", "mass": 0})", "mass"},
      {R"({"body": "dynamic", "collider": {"circle": -1}})", "collider.circle"},
      {R"({"body": "dynamic", "collider": {"box": [1, 1], "circle": 1}})", "collider.circle"},
      {R"({"body": "dynamic", "collider": {"trigger": true}})", "collider"},
      {R"({"body": "dynamic", "collider": {"polygon": [[0, 0], [1, 0]]}})", "collider.polygon"},
      {R"({"body": "none", "children": [{"sprite": "weapons/tnt"}]})", "children[0].name"},
      {R"({"body": "none", "children": [{"name": "a", "body": "dynamic"}]})", "children[0].body"},
      {R"({"body": "none", "children": {"name": "a"}})", "children"},
      {R"("weapons/tnt")", "(entry)"},
      // Found by the catalogue fuzzer: an empty key was named as nothing at all.
      {R"({"body": "none", "": "Weapon"})", "\"\""},
      {R"({"body": "none", "localPosition": [1e300, 0]})", "localPosition"},
      {R"({"body": "none", "order": 99999999999})", "order"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    json cat = json::object();
    cat["GoodBefore"] = json::parse(R"({"sprite": "weapons/tnt", "body": "dynamic", "collider": {"box": [1, 1]}})");
    cat["Broken"] = json::parse(c.entry);
    cat["GoodAfter"] = json::parse(R"({"sprite": "weapons/grenade", "body": "none"})");
    // A new Runtime per case, because the same three names are registered every time and a
    // template left from an earlier case would blur the result.
    Runtime local;
    auto r = TemplateCatalog::registerJson(local, cat, "scene/bad.json");
    EXPECT_EQ(r.registered, 2);
    ASSERT_EQ(r.errors.size(), 1u);
    const std::string& e = r.errors[0];
    EXPECT_NE(e.find("scene/bad.json"), std::string::npos) << e;
    EXPECT_NE(e.find("\"Broken\""), std::string::npos) << e;
    // The colon pins the end of the path: expecting "collider:" is not satisfied by an error about
    // "collider.circle:".
    EXPECT_NE(e.find(std::string(c.key) + ":"), std::string::npos) << e;
    EXPECT_FALSE(local.pool().hasTemplate("Broken"));
    EXPECT_NE(local.pool().spawn("GoodBefore"), nullptr);
    EXPECT_NE(local.pool().spawn("GoodAfter"), nullptr);
  }

  // A missing catalogue is one message naming the file, and nothing registered.
  auto r = TemplateCatalog::registerAll(rt, "scene/no_such_catalogue.json");
  EXPECT_EQ(r.registered, 0);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("scene/no_such_catalogue.json"), std::string::npos);
}

// A plain TEST without the fixture, as the layer tables are static and need no Runtime.
TEST(LayerSetupTest, GameTableNamesTheCharacterLayersAndABadTableChangesNothing) {
  ASSERT_TRUE(LayerSetup::apply());
  std::set<int> ids;
  for (const char* n : {"Player", "HandLeft", "HandRight", "FootLeft", "FootRight", "Weapon", "Bullet"}) {
    int id = PhysicsLayers::id(n);
    // Above 0 means that no character layer falls back to Default, which has id 0.
    EXPECT_GT(id, 0) << n;
    ids.insert(id);
  }
  // The set drops duplicates, so seven entries prove that the seven names have seven different
  // ids.
  EXPECT_EQ(ids.size(), 7u);
  int bullet = PhysicsLayers::id("Bullet");
  EXPECT_FALSE(PhysicsLayers::collides(bullet, bullet));  // shotgun pellets start on one point
  EXPECT_TRUE(PhysicsLayers::collides(bullet, PhysicsLayers::id("Player")));
  EXPECT_LT(SortingLayers::id("Background"), SortingLayers::id("Default"));
  EXPECT_LT(SortingLayers::id("Character"), SortingLayers::id("Weapons"));
  EXPECT_TRUE(LayerSetup::hasSortingLayer("Effects"));

  struct Case {
    const char* table;
    const char* key;
  };
  // Rules shown here: an id of 40 is out of range though 20 is accepted, two names may not share
  // an id and the later one is blamed, Default must be 0, ignored pairs must use known names, and
  // unknown top-level keys are refused.
  const Case cases[] = {
      {R"({"physicsLayers": {"Default": 0, "Extra": 40}})", "physicsLayers.Extra"},
      {R"({"physicsLayers": {"Default": 0, "A": 20, "B": 20}})", "physicsLayers.B"},
      {R"({"physicsLayers": {"Default": 3}})", "physicsLayers.Default"},
      {R"({"physicsLayers": {"A": 20}, "ignoreCollisions": [["A", "Nope"]]})", "ignoreCollisions[0]"},
      {R"({"physicsLayers": {"A": 20}, "sortingLayers": ["Back", "Front"]})", "sortingLayers"},
      {R"({"physicsLayers": {"A": 20}, "colours": []})", "colours"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    std::string error;
    EXPECT_FALSE(LayerSetup::applyJson(json::parse(c.table), "layers.json", &error));
    EXPECT_NE(error.find("layers.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.key), std::string::npos) << error;
    // Several of the tables put a name on layer 20 before their fault, so a name showing up here
    // would mean a rejected table was partly applied. This relies on the game's own table leaving
    // 20 unnamed.
    EXPECT_EQ(PhysicsLayers::name(20), "");
    EXPECT_EQ(PhysicsLayers::id("Bullet"), bullet);
  }
}

}  // namespace
}  // namespace bk

namespace bk {
namespace {

// A folder of catalogues: every file is read in name order and a name defined twice keeps its
// first definition, with one line naming both files.
TEST_F(TemplateCatalogTest, FolderOfCataloguesKeepsTheFirstDefinitionOfARepeatedName) {
  const std::string root = ::testing::TempDir() + "/catalogue_folder";
  std::filesystem::create_directories(root + "/scene/templates");
  // Overwriting matters when the folder is left from an earlier run; copy_file would otherwise
  // throw because the target exists.
  std::filesystem::copy_file(Resources::path("scene/layers.json"), root + "/scene/layers.json",
                             std::filesystem::copy_options::overwrite_existing);
  // The stream is a temporary that is destroyed at the end of the statement, so the file is
  // flushed and closed before the catalogue reads it.
  std::ofstream(root + "/scene/templates/a.json") << R"({"Twice": {"body": "none", "sprite": "weapons/tnt"}, "OnlyA": {"body": "none"}})";
  std::ofstream(root + "/scene/templates/b.json") << R"({"Twice": {"body": "none", "sprite": "weapons/grenade"}, "OnlyB": {"body": "none"}})";
  const std::string previous = Resources::root();
  Resources::setRoot(root);
  // Clearing follows the change of root, so that documents cached from the real folder are not
  // served in place of the temporary ones. The same pair of calls undoes it below.
  Resources::clearCache();
  Runtime local;
  TemplateCatalog::Report r = TemplateCatalog::registerAll(local);
  // Restored before the first ASSERT, since a failed one returns at once and would leave later
  // tests reading from the temporary folder.
  Resources::setRoot(previous);
  Resources::clearCache();
  // Four definitions in two files make three templates: Twice from a.json, OnlyA and OnlyB. The
  // second Twice accounts for the single error.
  EXPECT_EQ(r.registered, 3);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("b.json"), std::string::npos) << r.errors[0];
  EXPECT_NE(r.errors[0].find("a.json"), std::string::npos) << r.errors[0];
  // The instance is built at spawn, when the real root is back in place; the temporary folder was
  // given only JSON files. The sprite name then tells which definition won.
  GameObject* twice = local.pool().spawn("Twice");
  ASSERT_NE(twice, nullptr);
  ASSERT_NE(twice->getComponent<SpriteRenderer>()->sprite, nullptr);
  EXPECT_EQ(twice->getComponent<SpriteRenderer>()->sprite->name, "weapons/tnt");
}

}  // namespace
}  // namespace bk
