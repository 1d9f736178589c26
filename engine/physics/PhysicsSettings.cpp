// The physics settings: gravity, the layer collision matrix and the project's "physics" entry.
#include <string>
#include <vector>

#include "engine/core/ContentReader.hpp"
#include "engine/core/Layers.hpp"
#include "engine/physics/PhysicsInternal.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/platform/Log.hpp"

namespace engine {

using namespace physics_detail;

// Holds gravity and the layer matrix, and loads them with the query flags and solver iterations
// from JSON. Row a of the matrix is a 32-bit mask whose bit b is set while layers a and b collide,
// and changes keep it symmetric. A changed pair goes through RefilterLayer to Refilter, which
// makes Box2D judge existing contacts again. ApplySettings uses the same setters, so it also works
// on a world that already has bodies.
Vec2 PhysicsSystem::gravity() const { return FromB2(s_->b2->GetGravity()); }
void PhysicsSystem::SetGravity(Vec2 g) {
  s_->b2->SetGravity(physics_detail::ToB2(g));
  // Box2D does not apply gravity to sleeping bodies, so without this a resting body would hang
  // where it is.
  for (Rigidbody2D* rb : s_->bodies)
    if (rb->body_) rb->body_->SetAwake(true);
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  // The layers serve as both array index and shift count, and shifting a 32-bit value by 32 or
  // more is undefined.
  if (a < 0 || a >= 32 || b < 0 || b >= 32) {
    Log::Error("IgnoreLayerCollision: layers are numbered 0 to 31, got " + std::to_string(a) + " and " +
               std::to_string(b));
    return;
  }
  auto& m = s_->matrix;
  // By symmetry row a alone shows whether the pair changed; an unchanged pair skips the
  // refiltering.
  std::uint32_t before = m[static_cast<std::size_t>(a)];
  if (ignore) {
    // For layers 3 and 5 this clears bit 5 of row 3, then bit 3 of row 5. With a equal to b both
    // lines clear the same bit.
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
  // Box2D only flags the contacts here; the filter decides on them in the next step.
  for (b2Fixture* f : c.fixtures_) f->Refilter();
  // Sleeping bodies would keep their old contacts' effect (resting on what they now pass through).
  if (!c.body_) return;
  if (c.body_->GetType() == b2_dynamicBody)
    c.body_->SetAwake(true);
  else
    WakeAround(*s_->b2, c.body_);
}

// Null counts as success and changes nothing. Otherwise the ignored pairs are replaced, while
// other settings without an entry keep their current values.
bool PhysicsSystem::ApplySettings(const Json& physics, std::string_view file) {
  if (physics.is_null()) return true;
  const std::string fileName(file);
  const ContentReader in(physics, fileName, "physics");
  bool ok = true;
  // Reads one setting; a broken one is logged with what happens instead and the rest still count.
  auto setting = [&ok](const std::string& otherwise, auto read) {
    try {
      read();
    } catch (const ContentError& e) {
      Log::Error(std::string(e.what()) + "; " + otherwise);
      ok = false;
    }
  };
  setting("the physics defaults stay", [&] { in.ExpectObject("an object of settings"); });
  // Leaves before the matrix is reset, so a value that is not an object changes nothing.
  if (!ok) return false;
  s_->matrix.fill(0xFFFFFFFFu);
  for (const ContentReader& value : in.Members()) {
    const std::string& key = value.key();
    if (key == "gravity") {
      // The fallback text is built before the read, so it names the gravity that stays if the read
      // fails.
      setting("keeping " + std::to_string(gravity().x) + ", " + std::to_string(gravity().y),
              [&] { SetGravity(value.Vector2()); });
    } else if (key == "ignore") {
      std::vector<ContentReader> pairs;
      setting("every layer collides with every layer",
              [&] { pairs = value.Items("a list of [layerA, layerB] pairs of layer names or numbers 0-31"); });
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        const ContentReader pair = pairs[i].At(in.PlaceWith("'ignore' item " + std::to_string(i)));
        setting("it is skipped", [&] {
          auto layerOf = [&pair](std::size_t side) {
            const ContentReader layer = pair.Item(side);
            // A value that is neither string nor number becomes -1, so it ends in the same error
            // as a negative lookup result.
            int n = layer.IsString() ? Layers::NameToLayer(layer.String()) : layer.IsNumber() ? layer.Int(0, 31) : -1;
            if (n < 0) pair.Expected("two known layer names or numbers 0-31");
            return n;
          };
          if (!pair.IsArray() || pair.Size() != 2) pair.Expected("two known layer names or numbers 0-31");
          // Both layers are resolved before the call, so a bad second one leaves the matrix
          // untouched.
          IgnoreLayerCollision(layerOf(0), layerOf(1), true);
        });
      }
    } else if (key == "queriesHitTriggers" || key == "queriesStartInColliders") {
      bool& flag = key == "queriesHitTriggers" ? queriesHitTriggers : queriesStartInColliders;
      setting(std::string("keeping ") + (flag ? "true" : "false"), [&] { flag = value.Bool(); });
    } else if (key == "velocityIterations" || key == "positionIterations") {
      int& iterations = key == "velocityIterations" ? velocityIterations : positionIterations;
      setting("keeping " + std::to_string(iterations), [&] { iterations = value.Int(1, 100); });
    } else {
      Log::Warning(in.Where() + ": unknown setting '" + key + "' is ignored");
    }
  }
  // Colliders made before now follow the new matrix.
  for (Collider2D* c : s_->colliders) Refilter(*c);
  return ok;
}

}  // namespace engine
