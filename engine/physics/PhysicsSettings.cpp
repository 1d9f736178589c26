// The physics settings: gravity, the layer collision matrix and the project's "physics" entry.
#include <string>

#include "engine/core/Layers.hpp"
#include "engine/physics/PhysicsInternal.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/platform/Log.hpp"

namespace engine {

using namespace physics_detail;

Vec2 PhysicsSystem::gravity() const { return FromB2(s_->b2->GetGravity()); }
void PhysicsSystem::SetGravity(Vec2 g) {
  s_->b2->SetGravity(physics_detail::ToB2(g));
  for (Rigidbody2D* rb : s_->bodies)
    if (rb->body_) rb->body_->SetAwake(true);
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) {
    Log::Error("IgnoreLayerCollision: layers are numbered 0 to 31, got " + std::to_string(a) + " and " +
               std::to_string(b));
    return;
  }
  auto& m = s_->matrix;
  std::uint32_t before = m[static_cast<std::size_t>(a)];
  if (ignore) {
    m[static_cast<std::size_t>(a)] &= ~(1u << b);
    m[static_cast<std::size_t>(b)] &= ~(1u << a);
  } else {
    m[static_cast<std::size_t>(a)] |= 1u << b;
    m[static_cast<std::size_t>(b)] |= 1u << a;
  }
  if (m[static_cast<std::size_t>(a)] != before) RefilterLayer(a, b);
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return ((s_->matrix[static_cast<std::size_t>(a)] >> b) & 1u) == 0;
}

LayerMask PhysicsSystem::GetLayerCollisionMask(int layer) const {
  if (layer < 0 || layer >= 32) return LayerMask();
  return LayerMask(s_->matrix[static_cast<std::size_t>(layer)]);
}

void PhysicsSystem::RefilterLayer(int a, int b) {
  for (Collider2D* c : s_->colliders)
    if (c->layer_ == a || c->layer_ == b) Refilter(*c);
}

void PhysicsSystem::Refilter(Collider2D& c) {
  for (b2Fixture* f : c.fixtures_) f->Refilter();
  // Sleeping bodies would keep their old contacts' effect (resting on what they now pass through).
  if (!c.body_) return;
  if (c.body_->GetType() == b2_dynamicBody)
    c.body_->SetAwake(true);
  else
    WakeAround(*s_->b2, c.body_);
}

bool PhysicsSystem::ApplySettings(const nlohmann::json& physics, std::string_view file) {
  const std::string where = std::string(file) + ": physics";
  if (physics.is_null()) return true;
  if (!physics.is_object()) {
    Log::Error(where + " should be an object of settings; the physics defaults stay");
    return false;
  }
  bool ok = true;
  auto fail = [&](const std::string& what) {
    Log::Error(where + ": " + what);
    ok = false;
  };
  auto layerOf = [](const nlohmann::json& j) {
    if (j.is_string()) return Layers::NameToLayer(j.get<std::string>());
    if (j.is_number_integer()) {
      int n = j.get<int>();
      return n >= 0 && n < 32 ? n : -1;
    }
    return -1;
  };
  s_->matrix.fill(0xFFFFFFFFu);
  for (auto& [key, value] : physics.items()) {
    if (key == "gravity") {
      if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
        SetGravity({value[0].get<float>(), value[1].get<float>()});
      else
        fail("'gravity' should be [x, y]; keeping " + std::to_string(gravity().x) + ", " + std::to_string(gravity().y));
    } else if (key == "ignore") {
      if (!value.is_array()) {
        fail("'ignore' should be a list of [layerA, layerB] pairs; every layer collides with every layer");
        continue;
      }
      for (std::size_t i = 0; i < value.size(); ++i) {
        const auto& pair = value[i];
        int a = pair.is_array() && pair.size() == 2 ? layerOf(pair[0]) : -1;
        int b = pair.is_array() && pair.size() == 2 ? layerOf(pair[1]) : -1;
        if (a < 0 || b < 0) {
          fail("'ignore' item " + std::to_string(i) + " (" + pair.dump() +
               ") should be two known layer names or numbers 0-31; it is skipped");
          continue;
        }
        IgnoreLayerCollision(a, b, true);
      }
    } else if (key == "queriesHitTriggers" || key == "queriesStartInColliders") {
      if (!value.is_boolean()) {
        fail("'" + key + "' should be true or false");
        continue;
      }
      (key == "queriesHitTriggers" ? queriesHitTriggers : queriesStartInColliders) = value.get<bool>();
    } else if (key == "velocityIterations" || key == "positionIterations") {
      if (!value.is_number_integer() || value.get<int>() < 1 || value.get<int>() > 100) {
        fail("'" + key + "' should be a whole number from 1 to 100");
        continue;
      }
      (key == "velocityIterations" ? velocityIterations : positionIterations) = value.get<int>();
    } else {
      Log::Warning(where + ": unknown setting '" + key + "' is ignored");
    }
  }
  // Colliders made before now follow the new matrix.
  for (Collider2D* c : s_->colliders) Refilter(*c);
  return ok;
}

}  // namespace engine
