// The containers of the data model: text-keyed maps, linked lists and fixed arrays of records.
// Their orders are observable (the saved game and the result line write in map order), so the
// hash, the bucket count, the insertion point and the iteration order are exact.
//
// Zero-filled elements: every element a container adds starts as ZeroRecord<T>::Make(), which is
// T{}. Element records are plain aggregates WITHOUT default member initialisers, so T{} gives
// numbers 0, texts empty and nested containers empty, as the game expects of a new element. A
// record type that needs C++ defaults for some other use specialises ZeroRecord to return its
// all-zero record instead.
//
// Element addresses stay valid until that element is deleted (or its container cleared or
// assigned to). Containers copy deeply and keep the copied current element.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

template <class T>
struct ZeroRecord {
  static T Make() { return T{}; }
};

// Logs an index outside a fixed array (the access itself is ignored by the caller).
void LogArrayIndexOutside(int64_t index, int64_t size);
void LogArrayIndexOutside2D(int64_t x, int64_t y, int64_t width, int64_t height);

// --- Map
// ------------------------------------------------------------------------------------------ 512
// buckets; a new key goes to the head of its bucket's chain; iteration runs over the buckets in
// ascending order and each chain from its head (newest first). Keys compare exactly.
//
// The current element is set by a successful lookup (FindOrAdd, Find, Read), an insertion and each
// iteration step. Iterate with: for (m.Reset(); T* e = m.Next();) { ... }
// Deleting the current element makes the element before it (in iteration order) current, so an
// iteration goes on with the element that followed the deleted one.
//
// Reset and Next walk with the current element, so a lookup in between moves that walk on. A walk
// that calls out to procedures which may look the same map up is a Walk, which keeps its own place:
// for (Map<T>::Walk walk(m); T* e = walk.Next();) { ... }
//
// The chains keep the order; lookups go through a hash index of the keys beside them, so a map of
// hundreds of thousands of keys is found and filled in constant time per key.
template <class T>
class Map {
  struct Node;

 public:
  static constexpr uint32_t kBucketCount = 512;

  // h = h * 65599 + b over the key's bytes taken as signed bytes, modulo 2^32.
  static uint32_t Bucket(std::string_view key) {
    uint32_t h = 0;
    for (char c : key)
      h = h * 65599u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
    return h % kBucketCount;
  }

  class Walk;

  Map() = default;
  ~Map() { Clear(); }
  Map(const Map& other) { CopyFrom(other); }
  Map& operator=(const Map& other) {
    if (this != &other) {
      Clear();
      CopyFrom(other);
    }
    return *this;
  }
  Map(Map&& other) noexcept { Swap(other); }
  Map& operator=(Map&& other) noexcept {
    if (this != &other) {
      Clear();
      Swap(other);
    }
    return *this;
  }

  // The element of the key; a zero-filled one is added when the key is missing.
  T& FindOrAdd(std::string_view key) {
    if (Node* node = Lookup(key)) {
      current_ = node;
      return node->value;
    }
    if (!table_) table_ = std::make_unique<Table>();
    uint32_t bucket = Bucket(key);
    Node*& head = table_->heads[bucket];
    Node* node = new Node{std::string(key), ZeroRecord<T>::Make(), nullptr, head, bucket};
    if (node->next)
      node->next->prev = node;
    else
      table_->tails[bucket] = node;
    head = node;
    table_->index.emplace(std::string_view(node->key), node);
    ++size_;
    current_ = node;
    return node->value;
  }

  // The element of the key, or nullptr (the current element is then unchanged).
  T* Find(std::string_view key) {
    Node* node = Lookup(key);
    if (!node) return nullptr;
    current_ = node;
    return &node->value;
  }

  // The element of the key without adding one: a missing key reads as the shared all-zero
  // element, which cannot be written.
  const T& Read(std::string_view key) const {
    Node* node = Lookup(key);
    if (!node) return Zero();
    current_ = node;
    return node->value;
  }

  // Removes the element of the key; returns whether there was one.
  bool Delete(std::string_view key) {
    Node* node = Lookup(key);
    if (!node) return false;
    if (node == current_)
      DeleteCurrent();
    else
      Remove(node);
    return true;
  }

  void DeleteCurrent() {
    if (!current_) return;
    Node* previous = PreviousInOrder(current_);
    Remove(current_);
    current_ = previous;
  }

  // Iteration: Reset, then Next until it returns nullptr. At the end the current element stays
  // the last one.
  void Reset() { current_ = nullptr; }
  T* Next() {
    Node* node = After(current_);
    if (!node) return nullptr;
    current_ = node;
    return &node->value;
  }

  // A walk in iteration order with a place of its own: lookups, insertions and other walks of the
  // map move the current element but not the walk. Each step makes the walk's element current, as
  // Next does, so what is called for it may read the current element; the step after goes on from
  // the walk's element whatever was looked up meanwhile. When the walk's element is deleted
  // (through the walk or the map) the walk goes on with the element that followed it, and Clear
  // starts it over. At the end the walk's last element is current, as after Next. The map
  // outlives its walks.
  class Walk {
   public:
    explicit Walk(Map& map) : map_(&map), next_walk_(map.walks_) { map.walks_ = this; }
    ~Walk() { map_->Forget(this); }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    T* Next() {
      Node* node = map_->After(at_);
      if (node) at_ = node;
      map_->current_ = at_;
      return node ? &node->value : nullptr;
    }

    // Deletes the walk's element; the map's current element becomes the one before it.
    void DeleteCurrent() {
      if (!at_) return;
      map_->current_ = at_;
      map_->DeleteCurrent();
    }

   private:
    friend class Map;
    Map* map_;
    Node* at_ = nullptr;  // the walk's element; nullptr before the first
    Walk* next_walk_;
  };

  // Every element in iteration order, read-only: the current element stays as it is.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const Node* node = FirstFrom(0); node; node = After(node)) visit(node->value);
  }

  T* Current() { return current_ ? &current_->value : nullptr; }
  const T* Current() const { return current_ ? &current_->value : nullptr; }
  // The key of the current element; empty when there is none.
  const std::string& CurrentKey() const {
    static const std::string none;
    return current_ ? current_->key : none;
  }

  void Clear() {
    if (table_) {
      for (uint32_t b = 0; b < kBucketCount; ++b) {
        Node* node = table_->heads[b];
        while (node) {
          Node* next = node->next;
          delete node;
          node = next;
        }
        table_->heads[b] = table_->tails[b] = nullptr;
      }
      table_->index.clear();
    }
    size_ = 0;
    current_ = nullptr;
    RestartWalks();
  }

  int64_t Size() const { return static_cast<int64_t>(size_); }
  bool Empty() const { return size_ == 0; }

  static const T& Zero() {
    static const T zero = ZeroRecord<T>::Make();
    return zero;
  }

 private:
  struct Node {
    std::string key;
    T value;
    Node* prev;
    Node* next;
    uint32_t bucket;
  };
  // Allocated with the first element: the chains' ends and the lookup index, whose keys are views
  // of the nodes' own keys.
  struct Table {
    Node* heads[kBucketCount] = {};
    Node* tails[kBucketCount] = {};
    std::unordered_map<std::string_view, Node*> index;
  };

  Node* Lookup(std::string_view key) const {
    if (!table_) return nullptr;
    auto found = table_->index.find(key);
    return found == table_->index.end() ? nullptr : found->second;
  }

  Node* FirstFrom(uint32_t bucket) const {
    if (!table_) return nullptr;
    for (uint32_t b = bucket; b < kBucketCount; ++b)
      if (table_->heads[b]) return table_->heads[b];
    return nullptr;
  }

  // The element after the node in iteration order; the first one for nullptr.
  Node* After(const Node* node) const {
    if (!node) return FirstFrom(0);
    return node->next ? node->next : FirstFrom(node->bucket + 1);
  }

  Node* PreviousInOrder(Node* node) const {
    if (node->prev) return node->prev;
    for (uint32_t b = node->bucket; b-- > 0;)
      if (table_->tails[b]) return table_->tails[b];
    return nullptr;
  }

  void Remove(Node* node) {
    for (Walk* walk = walks_; walk; walk = walk->next_walk_)
      if (walk->at_ == node) walk->at_ = PreviousInOrder(node);
    if (node->prev)
      node->prev->next = node->next;
    else
      table_->heads[node->bucket] = node->next;
    if (node->next)
      node->next->prev = node->prev;
    else
      table_->tails[node->bucket] = node->prev;
    table_->index.erase(std::string_view(node->key));
    delete node;
    --size_;
  }

  void CopyFrom(const Map& other) {
    if (!other.table_) return;
    if (!table_) table_ = std::make_unique<Table>();
    table_->index.reserve(other.size_);
    for (uint32_t b = 0; b < kBucketCount; ++b) {
      Node* tail = nullptr;
      for (Node* from = other.table_->heads[b]; from; from = from->next) {
        Node* node = new Node{from->key, from->value, tail, nullptr, b};
        if (tail)
          tail->next = node;
        else
          table_->heads[b] = node;
        tail = node;
        table_->index.emplace(std::string_view(node->key), node);
        ++size_;
        if (from == other.current_) current_ = node;
      }
      table_->tails[b] = tail;
    }
  }

  // The walks stay with their map, whose elements went to the other one.
  void Swap(Map& other) {
    std::swap(table_, other.table_);
    std::swap(size_, other.size_);
    std::swap(current_, other.current_);
    RestartWalks();
    other.RestartWalks();
  }

  void RestartWalks() {
    for (Walk* walk = walks_; walk; walk = walk->next_walk_) walk->at_ = nullptr;
  }

  void Forget(const Walk* gone) {
    for (Walk** walk = &walks_; *walk; walk = &(*walk)->next_walk_) {
      if (*walk == gone) {
        *walk = gone->next_walk_;
        return;
      }
    }
  }

  std::unique_ptr<Table> table_;
  size_t size_ = 0;
  // A cursor, not content: lookups through a const map move it too.
  mutable Node* current_ = nullptr;
  // The walks under way, newest first.
  Walk* walks_ = nullptr;
};

// --- List
// ----------------------------------------------------------------------------------------- Add
// inserts after the current element (at the head when there is none) and makes the new one current,
// so adding to a list whose current element is the last keeps the order of adding. Iterate with:
// for (l.Reset(); T* e = l.Next();) { ... } Deleting the current element makes the previous one
// current (none when it was the first), so an iteration goes on with the element that followed the
// deleted one.
template <class T>
class List {
  struct Node;

 public:
  List() = default;
  ~List() { Clear(); }
  List(const List& other) { CopyFrom(other); }
  List& operator=(const List& other) {
    if (this != &other) {
      Clear();
      CopyFrom(other);
    }
    return *this;
  }
  List(List&& other) noexcept { Swap(other); }
  List& operator=(List&& other) noexcept {
    if (this != &other) {
      Clear();
      Swap(other);
    }
    return *this;
  }

  T& Add() {
    Node* node = new Node{ZeroRecord<T>::Make(), current_, nullptr};
    if (current_) {
      node->next = current_->next;
      current_->next = node;
    } else {
      node->next = head_;
      head_ = node;
    }
    if (node->next)
      node->next->prev = node;
    else
      tail_ = node;
    ++size_;
    current_ = node;
    return node->value;
  }

  // Adds a zero-filled element at the end of the list (whatever the current element was) and makes
  // it current.
  T& Append() {
    current_ = tail_;
    return Add();
  }

  void DeleteCurrent() {
    Node* node = current_;
    if (!node) return;
    current_ = node->prev;
    if (node->prev)
      node->prev->next = node->next;
    else
      head_ = node->next;
    if (node->next)
      node->next->prev = node->prev;
    else
      tail_ = node->prev;
    delete node;
    --size_;
  }

  // Iteration: Reset, then Next until it returns nullptr. At the end the current element stays
  // the last one.
  void Reset() { current_ = nullptr; }
  T* Next() {
    Node* node = current_ ? current_->next : head_;
    if (!node) return nullptr;
    current_ = node;
    return &node->value;
  }
  T* First() {
    current_ = head_;
    return head_ ? &head_->value : nullptr;
  }
  T* Last() {
    current_ = tail_;
    return tail_ ? &tail_->value : nullptr;
  }
  T* Current() { return current_ ? &current_->value : nullptr; }
  const T* Current() const { return current_ ? &current_->value : nullptr; }

  // A read-only walk in list order that leaves the current element alone, for a list read through
  // a const reference (a definition record): for (const T& e : list) { ... }
  class ConstIterator {
   public:
    explicit ConstIterator(const Node* node) : node_(node) {}
    const T& operator*() const { return node_->value; }
    ConstIterator& operator++() {
      node_ = node_->next;
      return *this;
    }
    bool operator!=(const ConstIterator& other) const { return node_ != other.node_; }

   private:
    const Node* node_;
  };
  ConstIterator begin() const { return ConstIterator(head_); }
  ConstIterator end() const { return ConstIterator(nullptr); }

  void Clear() {
    Node* node = head_;
    while (node) {
      Node* next = node->next;
      delete node;
      node = next;
    }
    head_ = tail_ = current_ = nullptr;
    size_ = 0;
  }

  int64_t Size() const { return static_cast<int64_t>(size_); }
  bool Empty() const { return size_ == 0; }

  // Stable sort by less(a, b). The current element stays the same element.
  template <class Less>
  void Sort(Less less) {
    std::vector<Node*> nodes;
    nodes.reserve(size_);
    for (Node* node = head_; node; node = node->next) nodes.push_back(node);
    std::stable_sort(nodes.begin(), nodes.end(),
                     [&](const Node* a, const Node* b) { return less(a->value, b->value); });
    head_ = tail_ = nullptr;
    for (Node* node : nodes) {
      node->prev = tail_;
      node->next = nullptr;
      if (tail_)
        tail_->next = node;
      else
        head_ = node;
      tail_ = node;
    }
  }

  // Ascending by byte value (unsigned), or without regard to ASCII letter case; stable.
  void SortTexts(bool ignore_case = false) requires std::is_same_v<T, std::string> {
    if (!ignore_case) {
      Sort([](const std::string& a, const std::string& b) { return a < b; });
      return;
    }
    Sort([](const std::string& a, const std::string& b) {
      auto lower = [](char c) -> unsigned char {
        unsigned char u = static_cast<unsigned char>(c);
        return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
      };
      return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                          [&](char x, char y) { return lower(x) < lower(y); });
    });
  }

 private:
  struct Node {
    T value;
    Node* prev;
    Node* next;
  };

  void CopyFrom(const List& other) {
    for (Node* from = other.head_; from; from = from->next) {
      Node* node = new Node{from->value, tail_, nullptr};
      if (tail_)
        tail_->next = node;
      else
        head_ = node;
      tail_ = node;
      ++size_;
      if (from == other.current_) current_ = node;
    }
  }

  void Swap(List& other) {
    std::swap(head_, other.head_);
    std::swap(tail_, other.tail_);
    std::swap(current_, other.current_);
    std::swap(size_, other.size_);
  }

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  Node* current_ = nullptr;
  size_t size_ = 0;
};

// --- Fixed arrays
// --------------------------------------------------------------------------------- Zero-filled,
// fixed size; Create replaces the array with a new zero-filled one. An index outside is logged and
// ignored: a read gives a zero element, a write lands in a scratch element that is zeroed again
// before each use.
template <class T>
class FixedArray {
 public:
  FixedArray() = default;
  explicit FixedArray(int64_t size) { Create(size); }

  void Create(int64_t size) {
    items_.clear();
    items_.reserve(static_cast<size_t>(std::max<int64_t>(size, 0)));
    for (int64_t i = 0; i < size; ++i) items_.push_back(ZeroRecord<T>::Make());
  }

  int64_t Size() const { return static_cast<int64_t>(items_.size()); }

  T& operator[](int64_t index) {
    if (index >= 0 && index < Size()) return items_[static_cast<size_t>(index)];
    LogArrayIndexOutside(index, Size());
    scratch_ = ZeroRecord<T>::Make();
    return scratch_;
  }
  const T& operator[](int64_t index) const {
    if (index >= 0 && index < Size()) return items_[static_cast<size_t>(index)];
    LogArrayIndexOutside(index, Size());
    return Map<T>::Zero();
  }

 private:
  std::vector<T> items_;
  T scratch_ = ZeroRecord<T>::Make();
};

// Addressed by (x, y), 0 <= x < width, 0 <= y < height.
template <class T>
class Array2D {
 public:
  Array2D() = default;
  Array2D(int64_t width, int64_t height) { Create(width, height); }

  void Create(int64_t width, int64_t height) {
    width_ = std::max<int64_t>(width, 0);
    height_ = std::max<int64_t>(height, 0);
    items_.clear();
    items_.reserve(static_cast<size_t>(width_ * height_));
    for (int64_t i = 0; i < width_ * height_; ++i) items_.push_back(ZeroRecord<T>::Make());
  }

  int64_t Width() const { return width_; }
  int64_t Height() const { return height_; }

  T& operator()(int64_t x, int64_t y) {
    if (Inside(x, y)) return items_[static_cast<size_t>(y * width_ + x)];
    LogArrayIndexOutside2D(x, y, width_, height_);
    scratch_ = ZeroRecord<T>::Make();
    return scratch_;
  }
  const T& operator()(int64_t x, int64_t y) const {
    if (Inside(x, y)) return items_[static_cast<size_t>(y * width_ + x)];
    LogArrayIndexOutside2D(x, y, width_, height_);
    return Map<T>::Zero();
  }

 private:
  bool Inside(int64_t x, int64_t y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

  int64_t width_ = 0;
  int64_t height_ = 0;
  std::vector<T> items_;
  T scratch_ = ZeroRecord<T>::Make();
};
