/*
 * Numbers objects from 1 and clears the shared alive flag on destruction.
 */
#include "engine/core/Object.hpp"

#include <atomic>

namespace engine {

static std::atomic<std::uint64_t> g_nextId{1};

Object::Object() : id_(g_nextId.fetch_add(1)), alive_(std::make_shared<bool>(true)) {}

Object::~Object() { *alive_ = false; }

}  // namespace engine
