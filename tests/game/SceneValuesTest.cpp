#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/anim/KeyCurve.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "game/data/LayerSetup.hpp"
#include "game/data/SceneValues.hpp"

namespace bk {
namespace {

// A family file in a fresh asset folder.
struct SceneValuesTest : ::testing::Test {
  std::filesystem::path root;
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "bk-values-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    std::filesystem::create_directories(root / "scene");
    std::ofstream(root / "scene" / "family.json") << R"({
      "Thing": {"Speed": 4, "Count": 3, "On": true, "Name": "Idle", "Names": ["A", "B"], "At": [1, 2],
                "Mask": ["Player", "Nope"], "Curve": [[0, 0], [1, 2]],
                "BadSpeed": "fast", "BadCount": 2.5, "BadOn": 1, "BadName": "", "BadNames": ["A", 3],
                "BadAt": [1], "BadCurve": [[1, 0], [0, 1]]},
      "NotAnEntry": 3
    })";
    ASSERT_TRUE(LayerSetup::apply());  // the game's layer names, from the real assets
    Resources::setRoot(root.string());
  }
  void TearDown() override {
    Resources::setRoot(BONKADOO_ASSET_DIR);
    Resources::clearCache();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

TEST_F(SceneValuesTest, GoodValuesAreReadAndEveryBadOneGivesItsDefaultWithOneReport) {
  SceneValues v = SceneValues("scene/family.json").entry("Thing");
  int reported = SceneValues::reported();
  EXPECT_FLOAT_EQ(v.number("Speed", 1), 4);
  EXPECT_EQ(v.integer("Count", 1), 3);
  EXPECT_TRUE(v.flag("On", false));
  EXPECT_EQ(v.text("Name", "x"), "Idle");
  EXPECT_EQ(v.texts("Names", {"x"}), (std::vector<std::string>{"A", "B"}));
  EXPECT_FLOAT_EQ(v.vec2("At", {}).y, 2);
  EXPECT_FLOAT_EQ(v.curve("Curve", KeyCurve()).evaluate(0.5f), 1);
  EXPECT_EQ(SceneValues::reported(), reported);

  EXPECT_FLOAT_EQ(v.number("BadSpeed", 1), 1);
  EXPECT_EQ(v.integer("BadCount", 7), 7);
  EXPECT_FALSE(v.flag("BadOn", false));
  EXPECT_EQ(v.text("BadName", "x"), "x");
  EXPECT_EQ(v.texts("BadNames", {"x"}), (std::vector<std::string>{"x"}));
  EXPECT_FLOAT_EQ(v.vec2("BadAt", {5, 6}).x, 5);
  EXPECT_FLOAT_EQ(v.curve("BadCurve", KeyCurve::constant(9)).evaluate(0), 9);
  EXPECT_FLOAT_EQ(v.number("Missing", 8), 8);
  EXPECT_EQ(SceneValues::reported(), reported + 8);

  // An unknown layer is reported and left out; the known one stays.
  EXPECT_EQ(v.layerMask("Mask", {"Ground"}), PhysicsLayers::mask({"Player"}));
  EXPECT_EQ(SceneValues::reported(), reported + 9);
}

TEST_F(SceneValuesTest, AMissingEntryOrFileGivesDefaultsReportedOnce) {
  int reported = SceneValues::reported();
  SceneValues file("scene/family.json");
  SceneValues notObject = file.entry("NotAnEntry");
  SceneValues missing = file.entry("Ghost");
  EXPECT_EQ(SceneValues::reported(), reported + 2);
  // Reads from an entry that is not there are quiet: its one line said so.
  EXPECT_FLOAT_EQ(notObject.number("Speed", 2), 2);
  EXPECT_FLOAT_EQ(missing.number("Speed", 3), 3);
  SceneValues none("scene/nothing_here.json");
  EXPECT_EQ(none.entry("Thing").integer("Count", 4), 4);
  EXPECT_EQ(SceneValues::reported(), reported + 3);
}

}  // namespace
}  // namespace bk
