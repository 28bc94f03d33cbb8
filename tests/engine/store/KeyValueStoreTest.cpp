/*
 * Checks a key-value store from the outside: typed reads, change tracking, and what survives in
 * its file. The persistence tests write through one store, let close() or the destructor flush it,
 * then open the same path again and compare, so a value that lived just in memory fails. The
 * fixture supplies a fresh folder per test, so file() is a missing file at first and names the
 * same path for the rest of that test. Pending changes, the open file and the result of
 * commitIfDirty() depend on call order, so statements can't be shuffled freely.
 */
#include "engine/store/KeyValueStore.hpp"

#include "StoreTestSupport.hpp"

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace bk::test {
namespace {

using Type = KeyValueStore::Type;

class KeyValueStoreTest : public StoreTest {};

TEST_F(KeyValueStoreTest, ReadOfAnotherTypeOrMissingKeyGivesDefault) {
  struct Case {
    const char* key;  // written as named; "Retyped" was an int first, then a string
    bool hasInt;
    bool hasFloat;
    bool hasString;
  };
  const Case cases[] = {
      {"Int", true, false, false},     {"Float", false, true, false},    {"String", false, false, true},
      {"Retyped", false, false, true}, {"Removed", false, false, false}, {"Missing", false, false, false},
  };
  // Runs once on the live store and once after reopening, so both must answer alike. The defaults
  // differ from the stored values, so a returned default can't pass for a hit: "Int" read as a
  // float must give -1.5, not 7.
  auto check = [&](const KeyValueStore& s, const char* when) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.key) + " " + when);
      EXPECT_EQ(s.getInt(c.key, -1), c.hasInt ? 7 : -1);
      EXPECT_EQ(s.getFloat(c.key, -1.5f), c.hasFloat ? 2.5f : -1.5f);
      EXPECT_EQ(s.getString(c.key, "default"), c.hasString ? "seven" : "default");
      EXPECT_EQ(s.has(c.key), c.hasInt || c.hasFloat || c.hasString);
    }
  };

  KeyValueStore s;
  ASSERT_TRUE(s.open(file()));
  s.setInt("Int", 7);
  s.setFloat("Float", 2.5f);
  s.setString("String", "seven");
  s.setInt("Retyped", 7);
  // Puts the int form of "Retyped" into the file first, so the later string has to replace a
  // stored entry of another type rather than just a pending one.
  s.commitIfDirty();
  s.setString("Retyped", "seven");
  s.setInt("Removed", 7);
  // "Removed" must reach the file before it is removed. Otherwise the reopened check would pass
  // even if remove() never touched the disk.
  s.commitIfDirty();
  s.remove("Removed");
  check(s, "in memory");
  s.close();
  ASSERT_TRUE(s.open(file()));
  check(s, "after reopening");
}

TEST_F(KeyValueStoreTest, ReadOfAnotherTypeIsSaidOncePerKeyAndKeepsTheEntry) {
  {
    // The inner scope matters: this store's destructor writes both entries before the second store
    // opens the same file.
    KeyValueStore s;
    ASSERT_TRUE(s.open(file()));
    s.setString("CoinGold", "500");  // coins written as text, by hand or by an older version
    s.setInt("Rate", 3);
  }
  KeyValueStore s;
  ASSERT_TRUE(s.open(file()));
  // Capturing starts after open(), so just the output of the four reads below is counted.
  testing::internal::CaptureStderr();
  EXPECT_EQ(s.getInt("CoinGold", 100), 100);
  EXPECT_EQ(s.getInt("CoinGold", 100), 100);
  EXPECT_EQ(s.getFloat("Rate", 0), 0);
  EXPECT_EQ(s.getInt("Rate"), 3);
  const auto said = lines(testing::internal::GetCapturedStderr());
  // Four reads give two lines: the repeated "CoinGold" read stays silent, and reading "Rate" as an
  // int matches its type. The lines follow the order of the reads.
  ASSERT_EQ(said.size(), 2u);
  EXPECT_NE(said[0].find("CoinGold is stored as a string but read as an int"), std::string::npos) << said[0];
  EXPECT_NE(said[0].find(file()), std::string::npos) << said[0];
  EXPECT_NE(said[1].find("Rate is stored as an int but read as a float"), std::string::npos) << said[1];
  EXPECT_EQ(s.getString("CoinGold"), "500") << "the entry itself is left as it was";
}

TEST_F(KeyValueStoreTest, ReadsSeeWritesAtOnceWithAndWithoutAFile) {
  auto exercise = [](KeyValueStore& s) {
    s.setInt("CoinGold", 5);
    EXPECT_EQ(s.getInt("CoinGold", 100), 5);
    s.setInt("CoinGold", 6);
    EXPECT_EQ(s.getInt("CoinGold", 100), 6);
    s.setString("Name", "Bonk");
    s.setFloat("Volume", 0.75f);
    s.remove("CoinGold");
    EXPECT_FALSE(s.has("CoinGold"));
    EXPECT_EQ(s.getInt("CoinGold", 100), 100);
    s.setInt("CoinGold", 1);
    EXPECT_EQ(s.getInt("CoinGold"), 1);

    // Entries come back sorted by key. "CoinGold" was removed and added again last, yet it is
    // first. The size is asserted before indexing so that a short list can't be read past its end.
    const auto all = s.entries();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "CoinGold");
    EXPECT_EQ(all[1].key, "Name");
    EXPECT_EQ(all[1].type, Type::String);
    EXPECT_EQ(all[1].s, "Bonk");
    EXPECT_EQ(all[2].key, "Volume");
    EXPECT_EQ(all[2].f, 0.75f);

    s.clear();
    EXPECT_TRUE(s.entries().empty());
    EXPECT_EQ(s.getString("Name", "none"), "none");
    s.setInt("AfterClear", 3);
    EXPECT_EQ(s.getInt("AfterClear"), 3);
  };
  {
    SCOPED_TRACE("memory only");
    KeyValueStore s;
    exercise(s);
    EXPECT_TRUE(s.path().empty());
  }
  {
    SCOPED_TRACE("with a file");
    KeyValueStore s;
    ASSERT_TRUE(s.open(file()));
    EXPECT_EQ(s.path(), file());
    exercise(s);
  }
}

TEST_F(KeyValueStoreTest, ReopeningKeepsEveryValueExactly) {
  // The length is passed because construction from a plain C string would stop at the NUL and
  // leave just "a".
  const std::string nul("a\0b", 3);
  const std::string big(20000, 'x');
  {
    KeyValueStore s;
    // Neither folder exists yet in the fresh test directory, so open() has to create the parents.
    ASSERT_TRUE(s.open(file("nested/folders/progress.db")));
    s.setInt("Min", INT_MIN);
    s.setInt("Max", INT_MAX);
    s.setInt("", 42);  // empty key is a key like any other
    s.setString("Empty", "");
    s.setString("Utf8", "Größe ✓ 小");
    s.setString(nul, nul);
    s.setString("Big", big);
    s.setInt("Gone", 1);
    s.setString("Overwritten", "old");
    // After this commit "Gone" and the old string are in the file, so the removal and the change
    // of type below must alter saved entries.
    s.commitIfDirty();
    s.remove("Gone");
    s.setFloat("Overwritten", 1.25f);
  }  // destructor commits the last changes
  KeyValueStore s;
  ASSERT_TRUE(s.open(file("nested/folders/progress.db")));
  EXPECT_EQ(s.getInt("Min"), INT_MIN);
  EXPECT_EQ(s.getInt("Max"), INT_MAX);
  EXPECT_EQ(s.getInt(""), 42);
  EXPECT_TRUE(s.has("Empty"));
  EXPECT_EQ(s.getString("Empty", "default"), "");
  EXPECT_EQ(s.getString("Utf8"), "Größe ✓ 小");
  EXPECT_EQ(s.getString(nul), nul);
  EXPECT_FALSE(s.has("a"));  // the key was not cut at the NUL
  EXPECT_EQ(s.getString("Big"), big);
  EXPECT_FALSE(s.has("Gone"));
  EXPECT_EQ(s.getFloat("Overwritten"), 1.25f);
  EXPECT_EQ(s.getString("Overwritten", "default"), "default");
  // Min, Max, the empty key, Empty, Utf8, the NUL key, Big and Overwritten make eight; "Gone" must
  // not be counted.
  EXPECT_EQ(s.entries().size(), 8u);

  // Clearing and setting happen without a commit between them. The write on close() must drop the
  // eight old entries and still keep the new one.
  s.clear();
  s.setInt("OnlyOne", 1);
  s.close();
  ASSERT_TRUE(s.open(file("nested/folders/progress.db")));
  ASSERT_EQ(s.entries().size(), 1u);
  EXPECT_EQ(s.getInt("OnlyOne"), 1);
}

TEST_F(KeyValueStoreTest, FloatsComeBackBitForBit) {
  // A running total saved and reloaded each step must equal the total kept in a float.
  float expected = 0;
  // Each pass loads, adds and saves through a new store. The first finds no key and starts from 0.
  // Any rounding in the file format would build up over the five passes and show in the bit
  // comparison.
  for (int step = 0; step < 5; ++step) {
    KeyValueStore s;
    ASSERT_TRUE(s.open(file()));
    s.setFloat("Total", s.getFloat("Total") + 0.2f);
    expected += 0.2f;
  }
  KeyValueStore s;
  ASSERT_TRUE(s.open(file()));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(s.getFloat("Total")), std::bit_cast<std::uint32_t>(expected));

  const float values[] = {0.1f,
                          1.0f / 3.0f,
                          -0.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          16777217.0f,
                          std::numeric_limits<float>::quiet_NaN()};
  for (std::size_t n = 0; n < std::size(values); ++n) s.setFloat("F" + std::to_string(n), values[n]);
  s.close();
  ASSERT_TRUE(s.open(file()));
  // Bits are compared because -0.0f == 0.0f would hide a lost sign. NaN has to come back as some
  // NaN, with no demand on its payload, and the 12345 default makes a lost key fail even there.
  for (std::size_t n = 0; n < std::size(values); ++n) {
    SCOPED_TRACE(n);
    const float got = s.getFloat("F" + std::to_string(n), 12345.0f);
    if (std::isnan(values[n])) EXPECT_TRUE(std::isnan(got));
    else EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(values[n]));
  }
}

TEST_F(KeyValueStoreTest, CommitWritesOnlyWhenSomethingChanged) {
  KeyValueStore s;
  EXPECT_FALSE(s.commitIfDirty()) << "memory only: nothing to write to";
  // With no file open this change stays pending, and it is what makes the first commit after
  // open() return true.
  s.setInt("Early", 1);
  ASSERT_TRUE(s.open(file()));
  EXPECT_TRUE(s.commitIfDirty()) << "changes made before open() are written";
  EXPECT_FALSE(s.commitIfDirty());

  struct Step {
    const char* what;
    void (*apply)(KeyValueStore&);
    bool writes;
  };
  // The steps share one store and build on each other: "same int" writes nothing because the step
  // before it already committed A = 1. Going from 0.0f to -0.0f counts as a change although the
  // two compare equal, and a repeated NaN does not although NaN never equals itself, so equality
  // with == would fail both cases.
  const Step steps[] = {
      {"new int", [](KeyValueStore& k) { k.setInt("A", 1); }, true},
      {"same int", [](KeyValueStore& k) { k.setInt("A", 1); }, false},
      {"same value as float", [](KeyValueStore& k) { k.setFloat("A", 1.0f); }, true},
      {"zero", [](KeyValueStore& k) { k.setFloat("Z", 0.0f); }, true},
      {"negative zero", [](KeyValueStore& k) { k.setFloat("Z", -0.0f); }, true},
      {"NaN", [](KeyValueStore& k) { k.setFloat("N", std::nanf("")); }, true},
      {"NaN again", [](KeyValueStore& k) { k.setFloat("N", std::nanf("")); }, false},
      {"same string",
       [](KeyValueStore& k) {
         k.setString("S", "");
         // Commits the new key inside the step, so the check after it measures just the second,
         // identical set.
         k.commitIfDirty();
         k.setString("S", "");
       },
       false},
      {"missing key removed", [](KeyValueStore& k) { k.remove("Nope"); }, false},
      {"key removed", [](KeyValueStore& k) { k.remove("A"); }, true},
      {"removed again", [](KeyValueStore& k) { k.remove("A"); }, false},
      {"clear", [](KeyValueStore& k) { k.clear(); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.apply(s);
    // The commit is also the reset: it leaves nothing pending, so the next step's result reflects
    // its own change alone.
    EXPECT_EQ(s.commitIfDirty(), step.writes);
  }

  s.setInt("Saved", 9);
  s.save();
  EXPECT_FALSE(s.commitIfDirty()) << "save() already wrote it";
}

TEST_F(KeyValueStoreTest, ChangesMadeBeforeOpenWinOverTheFile) {
  {
    KeyValueStore s;
    ASSERT_TRUE(s.open(file()));
    s.setInt("Kept", 1);
    s.setInt("Changed", 1);
    s.setInt("Removed", 1);
  }
  KeyValueStore s;
  s.setInt("Changed", 2);
  // Nothing is loaded yet, so the store doesn't hold this key. The removal must still be
  // remembered, or open() would bring the value back from the file.
  s.remove("Removed");
  s.setInt("New", 3);
  // Opening merges the two sides: "Kept" comes from the file, while the pending 2 for "Changed"
  // beats the stored 1.
  ASSERT_TRUE(s.open(file()));
  EXPECT_EQ(s.getInt("Kept"), 1);
  EXPECT_EQ(s.getInt("Changed"), 2);
  EXPECT_FALSE(s.has("Removed"));
  EXPECT_EQ(s.getInt("New"), 3);
  s.close();
  EXPECT_TRUE(s.entries().empty()) << "close() empties the store";
  // The second open shows that the merged result, removal included, was written by close() and
  // wasn't just visible in memory.
  ASSERT_TRUE(s.open(file()));
  EXPECT_EQ(s.getInt("Changed"), 2);
  EXPECT_FALSE(s.has("Removed"));
  EXPECT_EQ(s.getInt("New"), 3);
}

TEST_F(KeyValueStoreTest, DestroyedStoreUnregistersItself) {
  auto* s = new KeyValueStore;
  // current() returns a reference, so assigning to it registers the store. The heap object lets
  // the test run the destructor at a chosen point and look at the pointer afterwards.
  KeyValueStore::current() = s;
  delete s;
  EXPECT_EQ(KeyValueStore::current(), nullptr) << "a dangling current() would crash the facade later";
}

}  // namespace
}  // namespace bk::test
