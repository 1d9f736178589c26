// The query index: a top-down tree of settled static shapes and a Box2D tree of moving ones.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.hpp"

namespace engine::physics_detail {

namespace {
// The tree's user data is a pointer, but what is stored in it is the slot number, not an address.
void* SlotData(int slot) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(slot)); }
constexpr int kLeafSize = 2;
}  // namespace

b2AABB QueryIndex::BoxOf(const b2Fixture& f) {
  b2AABB box;
  f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), 0);
  return box;
}

// Gives the box spare room so that small moves need no change to the tree: kRoom on each side,
// plus twice the last move on the side it heads for. After a move of (0.5, 0) the right side gains
// 1 more and the left none. The centre is kept to measure the next move from.
void QueryIndex::MakeRoom(Entry& e, const b2AABB& box, b2Vec2 moved) {
  b2AABB& room = e.room;
  room.lowerBound = box.lowerBound - b2Vec2(kRoom, kRoom);
  room.upperBound = box.upperBound + b2Vec2(kRoom, kRoom);
  const b2Vec2 ahead = 2.0f * moved;
  (ahead.x < 0 ? room.lowerBound.x : room.upperBound.x) += ahead.x;
  (ahead.y < 0 ? room.lowerBound.y : room.upperBound.y) += ahead.y;
  e.centre = box.GetCenter();
}

// Setting the proxy is what marks an entry as moving; the callers keep the two counts in step.
void QueryIndex::Insert(Entry& e, int slot) {
  MakeRoom(e, BoxOf(*e.fixture), b2Vec2_zero);
  e.proxy = moving_.CreateProxy(e.room, SlotData(slot));
}

// Freed slots are used again and the others keep their numbers, so callers can hold on to a slot.
// Static shapes are only counted here and enter their tree at the next EnsureBuilt; the rest go
// into the moving tree at once.
int QueryIndex::Add(b2Fixture* fixture, Collider2D* collider) {
  int slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<int>(entries_.size());
    entries_.emplace_back();
    // boxes_ is indexed by slot as well and must grow together with entries_.
    boxes_.emplace_back();
  }
  Entry& e = entries_[static_cast<std::size_t>(slot)];
  e = Entry{fixture, collider, -1, {}, {0, 0}, true, false};
  if (fixture->GetBody()->GetType() == b2_staticBody) {
    ++staticCount_;
    dirty_ = true;
  } else {
    Insert(e, slot);
    ++movingCount_;
  }
  return slot;
}

void QueryIndex::Remove(int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= entries_.size()) return;
  Entry& e = entries_[static_cast<std::size_t>(slot)];
  if (!e.used) return;
  if (e.proxy >= 0) {
    moving_.DestroyProxy(e.proxy);
    --movingCount_;
  } else {
    --staticCount_;
    dirty_ = true;
  }
  // Clears the used mark, so a second Remove of the slot returns early and cannot put it on the
  // free list twice.
  e = Entry{};
  free_.push_back(slot);
}

void QueryIndex::Moved(int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= entries_.size()) return;
  Entry& e = entries_[static_cast<std::size_t>(slot)];
  if (!e.used) return;
  if (e.proxy >= 0) {
    b2AABB box = BoxOf(*e.fixture);
    // Still inside its room: the tree stays as it is, and so does the centre, so the next refit
    // measures the whole way since the last one.
    if (e.room.Contains(box)) return;
    MakeRoom(e, box, box.GetCenter() - e.centre);
    moving_.MoveProxy(e.proxy, e.room, b2Vec2_zero);
    return;
  }
  dirty_ = true;
  // A static shape that moves after the build goes over to the moving tree, so that further moves
  // do not each force a rebuild.
  if (!e.settled) return;  // placed before the tree was built: it is built where it is now
  --staticCount_;
  ++movingCount_;
  Insert(e, slot);
}

void QueryIndex::Reshaped(int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= entries_.size()) return;
  Entry& e = entries_[static_cast<std::size_t>(slot)];
  if (!e.used) return;
  if (e.proxy >= 0) {
    // No check against the old room here: a shape that shrank would fit in it and keep a box far
    // too large.
    MakeRoom(e, BoxOf(*e.fixture), b2Vec2_zero);
    moving_.MoveProxy(e.proxy, e.room, b2Vec2_zero);
  } else {
    dirty_ = true;
  }
}

void QueryIndex::Reclassify(int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= entries_.size() || !entries_[static_cast<std::size_t>(slot)].used)
    return;
  Entry& e = entries_[static_cast<std::size_t>(slot)];
  bool isStatic = e.fixture->GetBody()->GetType() == b2_staticBody;
  // Acts only if the tree no longer matches the body type. This is also the way back for a static
  // shape that Moved put into the moving tree.
  if (isStatic && e.proxy >= 0) {
    moving_.DestroyProxy(e.proxy);
    e.proxy = -1;
    e.settled = false;
    --movingCount_;
    ++staticCount_;
    dirty_ = true;
  } else if (!isStatic && e.proxy < 0) {
    --staticCount_;
    ++movingCount_;
    dirty_ = true;
    Insert(e, slot);
  }
}

void QueryIndex::EnsureBuilt() {
  if (!dirty_) return;
  dirty_ = false;
  // Cleared before the early returns, so that no nodes of removed shapes stay behind when nothing
  // static is left.
  nodes_.clear();
  items_.clear();
  if (staticCount_ == 0) return;
  for (std::size_t slot = 0; slot < entries_.size(); ++slot) {
    const Entry& e = entries_[slot];
    if (!e.used || e.proxy >= 0) continue;
    // From now on a move takes this shape out of the static tree; see Moved.
    entries_[slot].settled = true;
    boxes_[slot] = BoxOf(*e.fixture);
    items_.push_back(static_cast<int>(slot));
  }
  if (items_.empty()) return;
  centres_.resize(entries_.size());
  for (int slot : items_) centres_[static_cast<std::size_t>(slot)] = boxes_[static_cast<std::size_t>(slot)].GetCenter();
  // Each leaf holds at least one item, so a binary tree over n items has fewer than 2n nodes.
  nodes_.reserve(items_.size() * 2);
  Build(0, static_cast<int>(items_.size()));
}

// Top-down: split at the median of the box centres along the wider side.
int QueryIndex::Build(int first, int count) {
  // The first call makes node 0, the root. Nodes are reached by index throughout, as the recursive
  // calls append to nodes_ and could leave a reference dangling.
  int index = static_cast<int>(nodes_.size());
  nodes_.emplace_back();
  b2AABB box = boxes_[static_cast<std::size_t>(items_[static_cast<std::size_t>(first)])];
  b2AABB spread{centres_[static_cast<std::size_t>(items_[static_cast<std::size_t>(first)])],
                centres_[static_cast<std::size_t>(items_[static_cast<std::size_t>(first)])]};
  for (int i = first + 1; i < first + count; ++i) {
    auto slot = static_cast<std::size_t>(items_[static_cast<std::size_t>(i)]);
    box.Combine(boxes_[slot]);
    spread.lowerBound = b2Min(spread.lowerBound, centres_[slot]);
    spread.upperBound = b2Max(spread.upperBound, centres_[slot]);
  }
  nodes_[static_cast<std::size_t>(index)].box = box;
  if (count <= kLeafSize) {
    nodes_[static_cast<std::size_t>(index)].first = first;
    nodes_[static_cast<std::size_t>(index)].count = count;
    return index;
  }
  b2Vec2 extent = spread.upperBound - spread.lowerBound;
  bool alongX = extent.x >= extent.y;
  // Splitting by count rather than by position keeps both halves filled even if all centres
  // coincide: 5 items split into 2 and 3, and the 3 into 1 and 2.
  int half = count / 2;
  auto begin = items_.begin() + first;
  // Reorders only this node's part of items_, so a leaf can name its items by first and count.
  std::nth_element(begin, begin + half, begin + count, [&](int a, int b) {
    const b2Vec2& ca = centres_[static_cast<std::size_t>(a)];
    const b2Vec2& cb = centres_[static_cast<std::size_t>(b)];
    return alongX ? ca.x < cb.x : ca.y < cb.y;
  });
  int left = Build(first, half);
  int right = Build(first + half, count - half);
  nodes_[static_cast<std::size_t>(index)].left = left;
  nodes_[static_cast<std::size_t>(index)].right = right;
  return index;
}

}  // namespace engine::physics_detail
