#include "core/containers.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "core/log.h"
#include "support/game_test.h"

namespace {

struct Record {
  int64_t count;
  float speed;
  std::string name;
  List<std::string> tags;
};

using Keys = std::vector<std::string>;

template <class T>
Keys KeysInOrder(Map<T>& map) {
  Keys keys;
  for (map.Reset(); map.Next();) keys.push_back(map.CurrentKey());
  return keys;
}

template <class T>
std::vector<T> Values(List<T>& list) {
  std::vector<T> values;
  for (list.Reset(); T* v = list.Next();) values.push_back(*v);
  return values;
}

using Texts = std::vector<std::string>;

}  // namespace

using MapTest = GameTest;
using ListTest = GameTest;
using FixedArrayTest = GameTest;

TEST_F(MapTest, IteratesBucketsAscendingNewestFirstWithinABucket) {
  // "a", "1R" and "qzssnbloa" share bucket 97; "b" is in 98, "\x01" in 1, "eQ" in 300. "\xFF" is
  // the signed byte -1 and lands in bucket 511 (taken unsigned it would be 255, before "eQ").
  Map<Record> map;
  for (const char* key : {"a", "b", "\xFF", "1R", "\x01", "eQ", "qzssnbloa"}) map.FindOrAdd(key);
  EXPECT_EQ(KeysInOrder(map), (Keys{"\x01", "qzssnbloa", "1R", "a", "b", "eQ", "\xFF"}));
  EXPECT_EQ(map.Size(), 7);
}

TEST_F(MapTest, AReadOnlyWalkGoesInMapOrderAndKeepsTheCurrentElement) {
  Map<Record> map;
  for (const char* key : {"a", "b", "\xFF", "1R", "\x01", "eQ", "qzssnbloa"})
    map.FindOrAdd(key).count = static_cast<int64_t>(std::string(key).size());
  map.Find("b");
  std::vector<int64_t> walked;
  map.ForEach([&walked](const Record& r) { walked.push_back(r.count); });
  EXPECT_EQ(walked, (std::vector<int64_t>{1, 9, 2, 1, 1, 2, 1}));
  EXPECT_EQ(map.CurrentKey(), "b");
  Map<Record>{}.ForEach([&walked](const Record&) { walked.push_back(0); });
  EXPECT_EQ(walked.size(), 7u);
}

TEST_F(MapTest, ReadOfAMissingKeyAddsNothingAndFindOrAddDoes) {
  Map<Record> map;
  map.FindOrAdd("hero").count = 5;
  const Record& missing = map.Read("ghost");
  static_assert(std::is_const_v<std::remove_reference_t<decltype(map.Read("ghost"))>>,
                "the shared element of a missing key cannot be written");
  EXPECT_EQ(missing.count, 0);
  EXPECT_EQ(missing.speed, 0.0f);
  EXPECT_EQ(missing.name, "");
  EXPECT_TRUE(missing.tags.Empty());
  EXPECT_EQ(map.Find("ghost"), nullptr);
  EXPECT_EQ(KeysInOrder(map), (Keys{"hero"}));

  Record& added = map.FindOrAdd("ghost");
  EXPECT_EQ(added.count, 0);
  EXPECT_EQ(added.name, "");
  EXPECT_TRUE(added.tags.Empty());
  EXPECT_EQ(map.CurrentKey(), "ghost");
  added.tags.Add() = "seen";
  EXPECT_EQ(map.Size(), 2);
  Keys keys = KeysInOrder(map);
  EXPECT_NE(std::find(keys.begin(), keys.end(), "ghost"), keys.end());
  EXPECT_EQ(map.Read("ghost").tags.Size(), 1);
  EXPECT_EQ(map.Read("hero").count, 5);
  // The shared element stays all zero.
  EXPECT_EQ(map.Read("nobody").count, 0);
  EXPECT_TRUE(map.Read("nobody").tags.Empty());

  // Copies are deep.
  Map<Record> copy = map;
  copy.FindOrAdd("ghost").tags.Add() = "copy only";
  EXPECT_EQ(map.Read("ghost").tags.Size(), 1);
  EXPECT_EQ(copy.Read("ghost").tags.Size(), 2);
  EXPECT_EQ(KeysInOrder(copy), KeysInOrder(map));
}

TEST_F(MapTest, KeysDifferingInCaseAreDistinct) {
  // "hero" and "HERO" even share bucket 506.
  Map<int64_t> map;
  map.FindOrAdd("hero") = 1;
  map.FindOrAdd("Hero") = 2;
  map.FindOrAdd("HERO") = 3;
  EXPECT_EQ(map.Size(), 3);
  EXPECT_EQ(map.Read("hero"), 1);
  EXPECT_EQ(map.Read("Hero"), 2);
  EXPECT_EQ(map.Read("HERO"), 3);
  EXPECT_TRUE(map.Delete("Hero"));
  EXPECT_EQ(map.Find("Hero"), nullptr);
  EXPECT_EQ(map.Read("hero"), 1);
  EXPECT_EQ(map.Read("HERO"), 3);
}

TEST_F(MapTest, DeletingTheCurrentElementDuringAnIterationGoesOnWithTheNextOne) {
  Map<int64_t> map;
  for (int i = 0; i < 40; ++i) map.FindOrAdd("unit" + std::to_string(i)) = i;
  Keys before = KeysInOrder(map);

  struct Case {
    const char* name;
    bool (*remove)(size_t position, size_t count);
  } cases[] = {
      {"every other", [](size_t p, size_t) { return p % 2 == 0; }},
      {"the first", [](size_t p, size_t) { return p == 0; }},
      {"the last", [](size_t p, size_t n) { return p + 1 == n; }},
      {"all", [](size_t, size_t) { return true; }},
  };
  for (const Case& c : cases) {
    Map<int64_t> m = map;
    Keys visited, kept;
    size_t position = 0;
    for (m.Reset(); m.Next(); ++position) {
      visited.push_back(m.CurrentKey());
      if (c.remove(position, before.size()))
        m.DeleteCurrent();
      else
        kept.push_back(m.CurrentKey());
    }
    EXPECT_EQ(visited, before) << c.name;
    EXPECT_EQ(KeysInOrder(m), kept) << c.name;
    EXPECT_EQ(m.Size(), static_cast<int64_t>(kept.size())) << c.name;
  }
}

namespace {

// Runs steps such as "find d; delete current" on the map: find, read, add or delete a key, delete
// the current element, clear, or walk the whole map with a walk or with Reset and Next.
void Act(Map<std::string>& map, const std::string& steps) {
  std::istringstream in(steps);
  std::string step;
  while (std::getline(in >> std::ws, step, ';')) {
    const std::string verb = step.substr(0, step.find(' '));
    const std::string key = step.substr(step.find(' ') + 1);
    if (verb == "find") {
      map.Find(key);
    } else if (verb == "read") {
      map.Read(key);
    } else if (verb == "add") {
      map.FindOrAdd(key) = key;
    } else if (step == "delete current") {
      map.DeleteCurrent();
    } else if (verb == "delete") {
      map.Delete(key);
    } else if (verb == "clear") {
      map.Clear();
    } else if (step == "walk all") {
      for (Map<std::string>::Walk inner(map); inner.Next();) continue;
    } else if (step == "next all") {
      for (map.Reset(); map.Next();) continue;
    } else {
      ADD_FAILURE() << "unknown step " << step;
    }
  }
}

std::string Joined(const Keys& keys) {
  std::string text;
  for (const std::string& key : keys) text += (text.empty() ? "" : " ") + key;
  return text;
}

}  // namespace

// A walk goes on from its own element whatever the body did to the map meanwhile: it visits what a
// Reset/Next loop visits that looks its element up again after the body (wherever that element is
// still there to be found), and leaves its last element current. "a" to "f" are buckets 97 to 102;
// "1R" and "1S" go to the heads of the chains of "a" and "b".
TEST_F(MapTest, AWalkGoesOnFromItsOwnElementWhateverTheBodyLooksUpAddsOrDeletes) {
  struct Case {
    const char* name;
    const char* at;     // the body's steps run when the walk is at this key
    const char* steps;  // see Act
    bool delete_own;    // then the walk deletes its element
    const char* visited;
    const char* current_after;
    bool refind_agrees;  // the looked-up-again loop finds its element and walks the same
  } cases[] = {
      {"a lookup of a later key", "b", "find d", false, "a b c d e", "e", true},
      {"a lookup of an earlier key", "c", "read a", false, "a b c d e", "e", true},
      {"a lookup at the last element", "e", "find b", false, "a b c d e", "e", true},
      {"a nested walk", "b", "walk all", false, "a b c d e", "e", true},
      {"a nested Reset and Next loop", "b", "next all", false, "a b c d e", "e", true},
      {"adding a key in a later bucket", "b", "add f", false, "a b c d e f", "f", true},
      {"adding a key in an earlier bucket", "b", "add 1R", false, "a b c d e", "e", true},
      {"adding a key to the walk's own bucket", "b", "add 1S", false, "a b c d e", "e", true},
      {"deleting a later key", "b", "delete d", false, "a b c e", "e", true},
      {"deleting the key after the walk's", "b", "delete c", false, "a b d e", "e", true},
      {"deleting an earlier key", "c", "delete a", false, "a b c d e", "e", true},
      {"the walk deleting its element", "b", "find d", true, "a b c d e", "e", true},
      {"the walk deleting its first element", "a", "", true, "a b c d e", "e", true},
      {"the walk deleting its last element", "e", "find a", true, "a b c d e", "d", true},
      {"deleting the walk's element by key", "b", "find d; delete b", false, "a b c d e", "e",
       false},
      {"deleting the walk's element as the current one", "b", "find b; delete current", false,
       "a b c d e", "e", false},
      {"clearing the map", "b", "clear", false, "a b", "", true},
      {"clearing the map and adding", "b", "clear; add x", false, "a b x", "x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Map<std::string> walked;
    for (const char* key : {"e", "c", "a", "d", "b"}) walked.FindOrAdd(key) = key;
    Map<std::string> looked_up = walked;
    Keys visited;
    for (Map<std::string>::Walk walk(walked); std::string* element = walk.Next();) {
      EXPECT_EQ(walked.CurrentKey(), *element);
      visited.push_back(*element);
      if (*element != c.at) continue;
      Act(walked, c.steps);
      if (c.delete_own) walk.DeleteCurrent();
    }
    EXPECT_EQ(Joined(visited), c.visited);
    EXPECT_EQ(walked.CurrentKey(), c.current_after);
    if (c.delete_own) {
      EXPECT_EQ(walked.Find(c.at), nullptr);
    }
    if (!c.refind_agrees) continue;

    Keys visited_before;
    for (looked_up.Reset(); looked_up.Next();) {
      const std::string own = looked_up.CurrentKey();
      visited_before.push_back(own);
      if (own != c.at) continue;
      Act(looked_up, c.steps);
      looked_up.Find(own);
      if (c.delete_own) looked_up.DeleteCurrent();
    }
    EXPECT_EQ(visited_before, visited);
    EXPECT_EQ(looked_up.CurrentKey(), walked.CurrentKey());
    EXPECT_EQ(KeysInOrder(looked_up), KeysInOrder(walked));
  }
}

TEST_F(MapTest, AWalkWhoseMapIsMovedAwayEnds) {
  Map<int64_t> map;
  for (const char* key : {"a", "b", "c"}) map.FindOrAdd(key);
  Map<int64_t>::Walk walk(map);
  ASSERT_NE(walk.Next(), nullptr);
  Map<int64_t> moved = std::move(map);
  EXPECT_EQ(walk.Next(), nullptr);
  walk.DeleteCurrent();
  EXPECT_EQ(KeysInOrder(moved), (Keys{"a", "b", "c"}));
}

// A large map against a model that keeps the documented chains as plain vectors: every insert,
// lookup, deletion (by key and of the current element mid-iteration) and copy leaves the same
// order, the same current element and the same contents.
TEST_F(MapTest, ALargeMapKeepsTheDocumentedOrderThroughInsertsLookupsAndDeletes) {
  std::vector<std::vector<std::string>> chains(Map<int64_t>::kBucketCount);  // head first
  auto model_add = [&](const std::string& key) {
    auto& chain = chains[Map<int64_t>::Bucket(key)];
    if (std::find(chain.begin(), chain.end(), key) == chain.end()) chain.insert(chain.begin(), key);
  };
  auto model_remove = [&](const std::string& key) {
    auto& chain = chains[Map<int64_t>::Bucket(key)];
    chain.erase(std::find(chain.begin(), chain.end(), key));
  };
  auto model_order = [&] {
    Keys keys;
    for (const auto& chain : chains) keys.insert(keys.end(), chain.begin(), chain.end());
    return keys;
  };

  Map<int64_t> map;
  uint64_t seed = 12345;
  auto next = [&] { return seed = seed * 6364136223846793005u + 1442695040888963407u; };
  for (int i = 0; i < 60000; ++i) {
    std::string key = "k" + std::to_string(next() % 40000);
    if (next() % 4 == 0 && map.Find(key)) {
      EXPECT_EQ(map.CurrentKey(), key);
      ASSERT_TRUE(map.Delete(key));
      model_remove(key);
      continue;
    }
    map.FindOrAdd(key) = static_cast<int64_t>(key.size());
    ASSERT_EQ(map.CurrentKey(), key);
    model_add(key);
  }
  Keys order = model_order();
  ASSERT_EQ(map.Size(), static_cast<int64_t>(order.size()));
  EXPECT_EQ(KeysInOrder(map), order);
  for (const std::string& key : order) ASSERT_EQ(map.Read(key), static_cast<int64_t>(key.size()));
  EXPECT_EQ(map.Find("k40000"), nullptr);

  // Deleting every third element during an iteration: the walk goes on with the next element,
  // also across bucket boundaries.
  Map<int64_t> copy = map;
  Keys visited, kept;
  size_t position = 0;
  for (copy.Reset(); copy.Next(); ++position) {
    visited.push_back(copy.CurrentKey());
    if (position % 3 == 0)
      copy.DeleteCurrent();
    else
      kept.push_back(copy.CurrentKey());
  }
  EXPECT_EQ(visited, order);
  EXPECT_EQ(KeysInOrder(copy), kept);
  for (size_t i = 0; i < order.size(); i += 3) ASSERT_EQ(copy.Find(order[i]), nullptr);
  // The copy was deep: the original still holds everything.
  EXPECT_EQ(KeysInOrder(map), order);

  // Moving keeps the lookups.
  Map<int64_t> moved = std::move(copy);
  EXPECT_EQ(KeysInOrder(moved), kept);
  EXPECT_NE(moved.Find(kept.front()), nullptr);
  moved.Clear();
  EXPECT_EQ(moved.Find(kept.front()), nullptr);
  moved.FindOrAdd(kept.front()) = 7;
  EXPECT_EQ(KeysInOrder(moved), Keys{kept.front()});
}

TEST_F(ListTest, AddDeleteAndClearFollowTheCurrentElement) {
  List<std::string> list;
  list.Add() = "A";
  list.Add() = "B";
  list.Add() = "C";
  EXPECT_EQ(Values(list), (Texts{"A", "B", "C"}));  // adding after the last keeps the order

  list.First();
  list.Add() = "X";  // after the current element
  EXPECT_EQ(*list.Current(), "X");
  list.Reset();
  list.Add() = "Y";  // no current element: at the head
  EXPECT_EQ(Values(list), (Texts{"Y", "A", "X", "B", "C"}));

  // Deleting the first leaves no current element, so the next one added goes to the head.
  list.First();
  list.DeleteCurrent();
  EXPECT_EQ(list.Current(), nullptr);
  list.Add() = "Z";
  EXPECT_EQ(Values(list), (Texts{"Z", "A", "X", "B", "C"}));

  // Deleting another makes the previous one current.
  list.Reset();
  while (std::string* v = list.Next())
    if (*v == "X") break;
  list.DeleteCurrent();
  EXPECT_EQ(*list.Current(), "A");
  list.Add() = "W";
  EXPECT_EQ(Values(list), (Texts{"Z", "A", "W", "B", "C"}));

  // After an iteration the last element stays current: adding appends.
  EXPECT_EQ(*list.Current(), "C");
  list.Add() = "D";
  EXPECT_EQ(Values(list), (Texts{"Z", "A", "W", "B", "C", "D"}));

  // Deleting during an iteration visits every element once.
  Texts visited;
  for (list.Reset(); std::string* v = list.Next();) {
    visited.push_back(*v);
    if (*v == "Z" || *v == "W" || *v == "D") list.DeleteCurrent();
  }
  EXPECT_EQ(visited, (Texts{"Z", "A", "W", "B", "C", "D"}));
  EXPECT_EQ(Values(list), (Texts{"A", "B", "C"}));

  list.Clear();
  EXPECT_EQ(list.Size(), 0);
  EXPECT_EQ(list.Current(), nullptr);
  list.Add() = "new1";
  list.Add() = "new2";
  EXPECT_EQ(Values(list), (Texts{"new1", "new2"}));

  // Append goes to the end whatever the current element is, and makes the new one current.
  list.First();
  list.Append() = "new3";
  EXPECT_EQ(*list.Current(), "new3");
  EXPECT_EQ(Values(list), (Texts{"new1", "new2", "new3"}));
  list.Reset();
  list.Append() = "new4";
  EXPECT_EQ(Values(list), (Texts{"new1", "new2", "new3", "new4"}));
}

TEST_F(ListTest, AReadOnlyWalkKeepsTheCurrentElement) {
  List<std::string> list;
  for (const char* t : {"A", "B", "C"}) list.Append() = t;
  list.First();
  const List<std::string>& read = list;
  Texts walked;
  for (const std::string& v : read) walked.push_back(v);
  EXPECT_EQ(walked, (Texts{"A", "B", "C"}));
  // The walk did not move the cursor: adding still goes after the first element.
  list.Add() = "X";
  EXPECT_EQ(Values(list), (Texts{"A", "X", "B", "C"}));
  for (const std::string& v : List<std::string>{}) walked.push_back(v);
  EXPECT_EQ(walked.size(), 3u);
}

TEST_F(ListTest, TextSortIsStable) {
  List<std::string> list;
  for (const char* t : {"b", "B", "a", "c", "A", "b"}) list.Append() = t;
  List<std::string> exact = list;
  exact.SortTexts();
  EXPECT_EQ(Values(exact), (Texts{"A", "B", "a", "b", "b", "c"}));
  list.SortTexts(true);
  EXPECT_EQ(Values(list), (Texts{"a", "A", "b", "B", "b", "c"}));
}

TEST_F(FixedArrayTest, AnIndexOutsideIsLoggedAndIgnored) {
  FixedArray<Record> slots(4);
  slots[3].count = 9;
  slots[4].count = 7;  // outside: goes nowhere
  slots[-1].name = "lost";
  EXPECT_EQ(slots[4].count, 0);
  EXPECT_EQ(slots[-1].name, "");
  EXPECT_EQ(slots[3].count, 9);
  const FixedArray<Record>& read = slots;
  EXPECT_EQ(read[100].count, 0);

  Array2D<int64_t> grid(9, 9);
  grid(8, 8) = 5;
  grid(9, 0) = 6;
  EXPECT_EQ(grid(8, 8), 5);
  EXPECT_EQ(grid(9, 0), 0);
  Array2D<uint8_t> empty(0, 0);
  empty(0, 0) = 1;
  EXPECT_EQ(empty(0, 0), 0);

  grid.Create(2, 2);  // created again: zero-filled
  EXPECT_EQ(grid(1, 1), 0);

  std::vector<std::string> lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "! ! Array index out of range : 4 (size 4) ! (string num 0) ");
  EXPECT_EQ(log_state.log_error_count, 9);
}
