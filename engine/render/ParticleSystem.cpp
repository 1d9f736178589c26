/*
 * Simulates particles and draws them as quads. Update and Simulate both run Step and then Deliver:
 * Step empties events_, emits through EmitOne, moves the particles, records their hits and removes
 * the dead, and Deliver turns the recorded hits into messages. That order matters, because the
 * next Step wipes the events that Deliver and GetCollisionEvents read. Play and Pause only set
 * flags and clocks that later steps act on. One collision query serves every system.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldTraits.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

namespace {
ParticleCollisionQuery& Query() {
  static ParticleCollisionQuery q;
  return q;
}

constexpr float kGravity = 9.81f;

// The soft round dot drawn when a system has no sprite.
const std::shared_ptr<RenderTexture>& Dot() {
  static std::shared_ptr<RenderTexture> dot = [] {
    constexpr int n = 64;
    auto rt = std::make_shared<RenderTexture>(n, n);
    rt->name = "particle dot";
    std::vector<std::uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Pixel centres are mapped to -1..1, so the dot is symmetric: x = 0 gives about -0.984 and
        // x = 63 about 0.984.
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float r = std::sqrt(dx * dx + dy * dy);
        float a = std::clamp(1.0f - r, 0.0f, 1.0f);
        // Smoothstep flattens the fade at the centre and the rim: 0.5 stays 0.5, while 0.25 drops
        // to about 0.16.
        a = a * a * (3 - 2 * a);
        std::uint8_t* p = &px[(y * n + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
      }
    rt->UpdatePixels(px.data(), n * 4);
    return rt;
  }();
  return dot;
}

// The inverse of the linear part of a 2D affine map.
Vec2 InverseVector(const Affine2D& m, Vec2 v) {
  float det = m.ax.x * m.ay.y - m.ay.x * m.ax.y;
  // An object scaled to nothing has no inverse; the vector comes back unchanged instead of being
  // divided by almost zero.
  if (std::fabs(det) < 1e-9f) return v;
  // Cramer's rule. With ax = (2, 0) and ay = (0, 1), det is 2 and (4, 3) becomes (2, 3).
  return {(v.x * m.ay.y - v.y * m.ay.x) / det, (m.ax.x * v.y - m.ax.y * v.x) / det};
}
Vec2 InversePoint(const Affine2D& m, Vec2 p) { return InverseVector(m, p - m.origin); }
}  // namespace

void SetParticleCollisionQuery(ParticleCollisionQuery query) { Query() = std::move(query); }

void FieldTraits<MinMax>::Read(MinMax& out, const Json& j, ReadContext& ctx) {
  const ContentReader in = ctx.Reader(j);
  if (in.IsNumber()) {
    out = MinMax(in.Float());
    return;
  }
  if (!in.IsArray() || in.Size() != 2 || !in.Item(0).IsNumber() || !in.Item(1).IsNumber()) in.Expected(TypeName());
  out = MinMax(in.Item(0).Float(), in.Item(1).Float());
}

void FieldTraits<ParticleBurst>::Read(ParticleBurst& out, const Json& j, ReadContext& ctx) {
  const ContentReader in = ctx.Reader(j);
  in.ExpectObject(TypeName());
  in.AllowOnly({"time", "count", "cycles", "interval", "probability"}, "burst setting");
  // Keys left out take the struct's defaults, not what `out` held before: {"count": 5} still gets
  // one cycle at time 0.
  ParticleBurst b;
  for (auto [key, value] : {std::pair{"time", &b.time}, {"interval", &b.interval}, {"probability", &b.probability}})
    if (auto v = in.Optional(key)) *value = v->Float();
  for (auto [key, value] : {std::pair{"count", &b.count}, {"cycles", &b.cycles}})
    if (auto v = in.Optional(key)) *value = v->Int(0);
  out = b;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren) return {this};
  auto all = gameObject().GetComponentsInChildren<ParticleSystem>(false);
  // The search may leave this system out; adding it makes sure a call on a system reaches that
  // system itself.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  return all;
}

void ParticleSystem::Awake() {
  // Children are not started from here; each one's own playOnAwake decides in its own Awake.
  if (playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) {
    // Resuming keeps the clock, the remaining delay and the burst counters, so nothing restarts.
    if (ps->paused_) {
      ps->paused_ = false;
      continue;
    }
    // Repeated calls do not restart a running cycle. A system that has finished emitting but still
    // waits for its last particles does begin a new one, and those particles stay.
    if (ps->playing_ && ps->emitting_) continue;
    ps->playing_ = true;
    ps->emitting_ = true;
    ps->cycleTime_ = 0;
    ps->delayLeft_ = ps->startDelay;
    ps->emitCarry_ = 0;
    ps->burstDone_.assign(ps->bursts.size(), 0);
  }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  for (ParticleSystem* ps : Family(withChildren)) {
    ps->playing_ = false;
    ps->emitting_ = false;
    ps->paused_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps->particles_.clear();
  }
}

// Idle systems are skipped: with paused_ set, the next Play would only lift the pause and not
// start them.
void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren))
    if (ps->playing_ || !ps->particles_.empty()) ps->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) ps->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (playing_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(false))
    if (ps != this && (ps->playing_ || !ps->particles_.empty())) return true;
  return false;
}

void ParticleSystem::Emit(int count) {
  Affine2D m = transform().WorldMatrix2D();
  for (int i = 0; i < count; ++i) EmitOne(m);
}

void ParticleSystem::EmitOne(const Affine2D& m) {
  // Particles that expire in the current step still count towards the limit, since Step removes
  // them only after emission and motion.
  if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
  Vec2 pos{0, 0}, dir{0, 1};
  auto unit = [](float deg) { return Vec2{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)}; };
  switch (shape) {
    case ParticleShape::Cone: {
      pos = {Random::Range(-radius, radius), 0};
      float a = Random::Range(-angle, angle);
      dir = unit(90 + a);
      break;
    }
    case ParticleShape::Circle: {
      Vec2 d = unit(Random::Range(0.0f, arc));
      // The square root spreads particles evenly over the area: a random value of 0.25 gives half
      // the radius, and that inner disc holds a quarter of the area.
      pos = d * (radius * std::sqrt(Random::Value()));
      dir = d;
      break;
    }
    case ParticleShape::Edge:
      pos = {Random::Range(-radius, radius), 0};
      dir = {0, 1};
      break;
    case ParticleShape::Point:
      dir = unit(Random::Range(0.0f, 360.0f));
      break;
  }
  if (randomDirection) dir = unit(Random::Range(0.0f, 360.0f));
  Particle p;
  float speed = startSpeed.Pick(Random::Value());
  if (simulationSpace == ParticleSpace::World) {
    p.position = m.Apply(pos);
    // Normalizing after the transform keeps the object's scale out of the speed. At scale 2 a
    // start speed of 5 stays 5 world units per second here, but looks like 10 in Local space,
    // where the matrix is applied to the positions.
    p.velocity = m.ApplyVector(dir).Normalized() * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  // The lower limit keeps the later divisions of age by lifetime defined.
  p.lifetime = std::max(1e-3f, startLifetime.Pick(Random::Value()));
  p.size = startSize.Pick(Random::Value());
  p.rotation = startRotation.Pick(Random::Value());
  p.angularVelocity = angularVelocity.Pick(Random::Value());
  p.color = randomColor ? Color::Lerp(startColor, startColor2, Random::Value()) : startColor;
  particles_.push_back(p);
}

void ParticleSystem::Update() {
  // While paused, the events of the last step stay readable through GetCollisionEvents.
  if (paused_) return;
  Step(world().time().deltaTime);
  Deliver();
}

void ParticleSystem::Simulate(float seconds, bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) {
    float left = seconds;
    while (left > 1e-6f) {
      // Long spans are cut into steps of at most 1/30 s, so 0.05 s runs as about 0.033 and 0.017.
      // Each slice delivers its own hits before the next one clears them. A paused system advances
      // too.
      float dt = std::min(left, 1.0f / 30.0f);
      ps->Step(dt);
      ps->Deliver();
      left -= dt;
    }
  }
}

void ParticleSystem::Step(float dt) {
  events_.clear();
  if (dt <= 0) return;
  const Affine2D m = transform().WorldMatrix2D();

  // Emission.
  if (playing_ && emitting_) {
    float emitDt = dt;
    if (delayLeft_ > 0) {
      delayLeft_ -= dt;
      // The part of the step after the delay ends still emits: 0.01 s left and a step of 0.03 s
      // give 0.02 s of emission.
      emitDt = delayLeft_ < 0 ? -delayLeft_ : 0;
      if (delayLeft_ < 0) delayLeft_ = 0;
    }
    if (emitDt > 0) {
      float t1 = cycleTime_ + emitDt;
      if (emission) {
        // The fraction is carried over: at 10 per second and steps of 0.016 s the sum grows by
        // 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
        emitCarry_ += std::max(0.0f, rateOverTime) * emitDt;
        int n = static_cast<int>(std::floor(emitCarry_ + 1e-4f));  // steps of 1/rate add up exactly
        emitCarry_ -= static_cast<float>(n);
        for (int i = 0; i < n; ++i) EmitOne(m);
        if (burstDone_.size() != bursts.size()) burstDone_.assign(bursts.size(), 0);
        for (size_t k = 0; k < bursts.size(); ++k) {
          const ParticleBurst& b = bursts[k];
          for (;;) {
            int c = burstDone_[k];
            if (b.cycles > 0 && c >= b.cycles) break;
            // The minimum spacing lets the loop end: an endless burst with interval 0 would
            // otherwise never reach t1.
            float at = b.time + static_cast<float>(c) * std::max(1e-3f, b.interval);
            if (at >= t1) break;
            // Counted before the probability is drawn, so a failed draw uses up the repeat as
            // well.
            burstDone_[k] = c + 1;
            if (b.probability >= 1 || Random::Value() < b.probability)
              for (int i = 0; i < b.count; ++i) EmitOne(m);
          }
        }
      }
      cycleTime_ = t1;
      if (std::isfinite(duration) && cycleTime_ >= duration) {
        if (loop && duration > 0) {
          // The overshoot carries into the next cycle: 5.02 s of a 5 s cycle continues at 0.02.
          // Bursts at time 0 then fire in the next step.
          cycleTime_ = std::fmod(cycleTime_, duration);
          burstDone_.assign(bursts.size(), 0);
        } else {
          emitting_ = false;
        }
      }
    }
  }

  // Motion.
  Vec2 gravity{0, -kGravity * gravityModifier};
  // Turned into local axes so that particles fall down in the world however the object is rotated;
  // for an object turned by 90 degrees this is local -x.
  if (simulationSpace == ParticleSpace::Local) gravity = InverseVector(m, gravity);
  const bool collide = collision && Query();
  const float scale =
      simulationSpace == ParticleSpace::Local ? std::sqrt(std::fabs(m.ax.x * m.ay.y - m.ay.x * m.ax.y)) : 1.0f;
  for (Particle& p : particles_) {
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += gravity * dt;
    // The floor at zero stops strong drag from reversing the motion in a long step.
    if (drag > 0) p.velocity *= std::max(0.0f, 1.0f - drag * dt);
    Vec2 next = p.position + p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    if (collide) {
      bool local = simulationSpace == ParticleSpace::Local;
      Vec2 from = local ? m.Apply(p.position) : p.position;
      Vec2 to = local ? m.Apply(next) : next;
      float t = p.age / p.lifetime;
      // Half the current size times radiusScale: size 1 with the default 0.5 gives a radius of
      // 0.25 at scale 1.
      float r = std::max(0.0f, p.size * Mathf::LerpUnclamped(sizeOverLifetimeStart, sizeOverLifetimeEnd, t) *
                                   radiusScale * 0.5f * scale);
      ParticleHit hit = Query()(from, to, r, collidesWith);
      if (hit.hit) {
        Vec2 worldVel = local ? m.ApplyVector(p.velocity) : p.velocity;
        Vec2 n = hit.normal.Normalized();
        // A normal of length zero is replaced by the direction back along the path.
        if (n.SqrMagnitude() < 0.5f) n = (from - to).Normalized();
        Vec2 vn = n * Vec2::Dot(worldVel, n);
        Vec2 vt = worldVel - vn;
        // Only the part along the normal is reversed. Velocity (3, -4) on a floor with bounce 0.5
        // and no dampen leaves as (3, 2); dampen slows both parts.
        Vec2 bounced = (vt - vn * bounce) * (1 - std::clamp(dampen, 0.0f, 1.0f));
        // The centre is set just clear of the surface, so the next step does not start in contact.
        // The rest of this step's movement is dropped.
        Vec2 at = hit.point + n * (r + 1e-3f);
        events_.push_back({Vec3(hit.point), Vec3(n), Vec3(worldVel), hit.object});
        p.position = local ? InversePoint(m, at) : at;
        p.velocity = local ? InverseVector(m, bounced) : bounced;
        // The loss is added as age: 0.2 of a 5 s lifetime costs 1 s, and a full loss removes the
        // particle at the end of this step.
        p.age += std::clamp(lifetimeLoss, 0.0f, 1.0f) * p.lifetime;
        continue;
      }
    }
    p.position = next;
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
      particles_.end());
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;  // a finished cycle without loop
}

void ParticleSystem::Deliver() {
  if (events_.empty() || !sendCollisionMessages) return;
  // Each object is listed once, so many hits on it in a step make one message per receiver. Hits
  // without an object send none.
  std::vector<GameObject*> others;
  for (auto& e : events_)
    if (e.other && std::find(others.begin(), others.end(), e.other) == others.end()) others.push_back(e.other);
  for (GameObject* other : others) {
    Vec3 v;
    for (auto& e : events_)
      if (e.other == other) {
        v = e.velocity;
        break;
      }
    for (auto& c : gameObject().Components())
      if (auto* r = c->As<ParticleCollisionReceiver>(); r && c->isActiveAndEnabled()) r->OnParticleCollision(*other, v);
    // A receiver called above may have destroyed the other object, hence the Alive check. If it is
    // this same object, its components have already been told.
    if (other != &gameObject() && other->Alive())
      for (auto& c : other->Components())
        if (auto* r = c->As<ParticleCollisionReceiver>(); r && c->isActiveAndEnabled())
          r->OnParticleCollision(gameObject(), v);
  }
}

int ParticleSystem::GetCollisionEvents(GameObject& other, std::vector<ParticleCollisionEvent>& out) const {
  out.clear();
  for (auto& e : events_)
    if (e.other == &other) out.push_back(e);
  return static_cast<int>(out.size());
}

void ParticleSystem::Draw(DrawContext& ctx) {
  if (particles_.empty()) return;
  const Affine2D m = transform().WorldMatrix2D();
  const bool local = simulationSpace == ParticleSpace::Local;
  const float scale = local ? std::sqrt(std::fabs(m.ax.x * m.ay.y - m.ay.x * m.ax.y)) : 1.0f;
  // World particles ignore the object's rotation and scale when drawn; Local ones follow both.
  const float objectAngle = local ? std::atan2(m.ax.y, m.ax.x) * kRad2Deg : 0.0f;
  std::vector<Vertex> v;
  std::vector<int> idx;
  v.reserve(particles_.size() * 4);
  idx.reserve(particles_.size() * 6);
  float biggest = 1;
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float size = p.size * Mathf::LerpUnclamped(sizeOverLifetimeStart, sizeOverLifetimeEnd, t) * scale;
    if (size <= 0) continue;
    Color over = Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t);
    Color c = ApplyMaterial({p.color.r * over.r, p.color.g * over.g, p.color.b * over.b, p.color.a * over.a});
    if (c.a <= 0) continue;
    Vec2 centre = ctx.ToScreen(local ? m.Apply(p.position) : p.position);
    float half = size * ctx.pixelsPerUnit * 0.5f;
    biggest = std::max(biggest, half * 2);
    float a = (p.rotation + objectAngle) * kDeg2Rad;
    Vec2 ux{std::cos(a) * half, std::sin(a) * half}, uy{-ux.y, ux.x};
    int base = static_cast<int>(v.size());
    v.push_back({centre - ux - uy, c, {0, 0}});
    v.push_back({centre + ux - uy, c, {1, 0}});
    v.push_back({centre + ux + uy, c, {1, 1}});
    v.push_back({centre - ux + uy, c, {0, 1}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // With every particle skipped there is no command to add, and back() below must refer to the one
  // added here.
  if (v.empty()) return;
  const std::size_t first = ctx.list.size();
  ImageRef image = sprite ? ImageRef::Sprite(sprite.name()) : ImageRef::Of(Dot());
  ctx.list.Geometry(image, std::move(v), std::move(idx), material.blend());
  ctx.list.commands().back().tileSize = {biggest, biggest};
  AddGlow(ctx.list, first);
}

}  // namespace engine
