// The store is read and written every frame, so a steady frame must not touch the heap.
#include "engine/store/KeyValueStore.hpp"

#include "StoreTestSupport.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/CountingAllocator.hpp"

namespace bk::test {
namespace {

class KeyValueStoreFrameCostTest : public StoreTest {};

TEST_F(KeyValueStoreFrameCostTest, SteadyFrameDoesNotAllocate) {
  KeyValueStore s;
  ASSERT_TRUE(s.open(file()));
  s.setInt("CoinGold", 100);
  s.setFloat("BestTime", 10.0f);
  s.setString("LastLevel", "level-with-a-long-name-01");  // longer than the small-string buffer
  s.commitIfDirty();

  long sink = 0;
  auto frame = [&](int n) {
    // string_view keys: a read must find the entry without building a std::string
    sink += s.getInt("CoinGold", 100) + s.getInt("NotThere", 1);
    sink += s.getInt("KeyTooLongForTheSmallStringBuffer", 2);  // would allocate if copied
    sink += static_cast<long>(s.getFloat("BestTime") + s.getFloat("CoinGold"));
    sink += s.has("LastLevel");
    s.setInt("CoinGold", 100 + n);
    s.setFloat("BestTime", 10.0f - 0.01f * static_cast<float>(n));
    s.setString("LastLevel", n % 2 ? "level-with-a-long-name-02" : "level-with-a-long-name-03");
    s.commitIfDirty();
    s.commitIfDirty();  // nothing dirty
  };
  frame(0);  // first commit after setup may size the change list

  allocationCount = 0;
  allocationCounting = true;
  for (int n = 1; n <= 200; ++n) frame(n);
  allocationCounting = false;
  EXPECT_EQ(allocationCount.load(), 0);
  EXPECT_EQ(s.getInt("CoinGold"), 300);
  EXPECT_NE(sink, 0);

  s.close();
  ASSERT_TRUE(s.open(file()));
  EXPECT_EQ(s.getInt("CoinGold"), 300) << "the counted frames were really written";
  EXPECT_EQ(s.getString("LastLevel"), "level-with-a-long-name-03");
}

}  // namespace
}  // namespace bk::test
