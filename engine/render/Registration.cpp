// The drawing components that templates can name, with their settings.
#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"

// The quoted names are the spellings for the enum's values, so changing one breaks templates that
// use it, while a new enumerator needs its own entry. The macro is used outside the namespace,
// which is why the types are fully qualified.
ENGINE_ENUM_NAMES(engine::SpriteDrawMode, {{"Simple", engine::SpriteDrawMode::Simple},
                                           {"Sliced", engine::SpriteDrawMode::Sliced},
                                           {"Tiled", engine::SpriteDrawMode::Tiled}});
// Read by LineRenderer's textureMode field; TrailRenderer registers a texture but no mode.
ENGINE_ENUM_NAMES(engine::LineTextureMode,
                  {{"Stretch", engine::LineTextureMode::Stretch}, {"Tile", engine::LineTextureMode::Tile}});
// Each name selects a case of the switch in ParticleSystem::EmitOne, so a new shape needs an entry
// here and a case there.
ENGINE_ENUM_NAMES(engine::ParticleShape, {{"Cone", engine::ParticleShape::Cone},
                                          {"Circle", engine::ParticleShape::Circle},
                                          {"Edge", engine::ParticleShape::Edge},
                                          {"Point", engine::ParticleShape::Point}});
// ParticleStopBehavior has no such table because it is only an argument of Stop and not a
// registered setting.
ENGINE_ENUM_NAMES(engine::ParticleSpace,
                  {{"Local", engine::ParticleSpace::Local}, {"World", engine::ParticleSpace::World}});
ENGINE_ENUM_NAMES(engine::CameraClearFlags, {{"SolidColor", engine::CameraClearFlags::SolidColor},
                                             {"Nothing", engine::CameraClearFlags::Nothing}});

namespace engine {

// Each Field call ties a name to a member pointer. The two are independent: a member can be
// renamed in C++ while its string stays the same, which keeps existing templates working. A member
// without a Field call here or in RegisterBase is not registered as a setting.
void RegisterRenderComponents() {
  using Registry::Register;
  // Camera does not go through Renderer::RegisterBase, so the fields chained here are all that
  // this function registers for it.
  Register<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask);

  {
    // The result is kept in a variable because RegisterBase needs it before the component's own
    // fields are added. The braces let each renderer reuse the name b, whose type may differ from
    // block to block.
    auto b = Register<SpriteRenderer>("SpriteRenderer");
    Renderer::RegisterBase(b);
    b.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size)
        .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit);
  }
  {
    // Follows the same order as SpriteRenderer: register the type, then the base settings, then
    // its own.
    auto b = Register<LineRenderer>("LineRenderer");
    Renderer::RegisterBase(b);
    // Covers every data member that LineRenderer declares. Writing positions directly skips
    // SetPositions, and textureTileLength matters only when textureMode is Tile.
    b.Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("texture", &LineRenderer::texture)
        .Field("textureMode", &LineRenderer::textureMode)
        .Field("textureTileLength", &LineRenderer::textureTileLength)
        .Field("numCornerVertices", &LineRenderer::numCornerVertices)
        .Field("numCapVertices", &LineRenderer::numCapVertices);
  }
  {
    // A trail has no positions, loop or useWorldSpace setting here, unlike a line, although the
    // width, colour and rounding settings carry the same names.
    auto b = Register<TrailRenderer>("TrailRenderer");
    Renderer::RegisterBase(b);
    b.Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("widthMultiplier", &TrailRenderer::widthMultiplier)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("autodestruct", &TrailRenderer::autodestruct)
        .Field("texture", &TrailRenderer::texture)
        .Field("numCornerVertices", &TrailRenderer::numCornerVertices)
        .Field("numCapVertices", &TrailRenderer::numCapVertices);
  }
  {
    auto b = Register<ParticleSystem>("ParticleSystem");
    // Inherited members such as material, which ParticleSystem::Draw uses, are not in the list
    // below; base settings are left to this call.
    Renderer::RegisterBase(b);
    // Covers every public data member that ParticleSystem declares, so a new setting needs a line
    // here as well. Playback state is left out, since Play sets it up. The MinMax settings go
    // through their FieldTraits: 5 gives a constant and [3, 5] a range. Awake reads playOnAwake,
    // so the value has to be in place before then.
    b.Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("angularVelocity", &ParticleSystem::angularVelocity)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("startColor2", &ParticleSystem::startColor2)
        .Field("randomColor", &ParticleSystem::randomColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("drag", &ParticleSystem::drag)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("emission", &ParticleSystem::emission)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("angle", &ParticleSystem::angle)
        .Field("radius", &ParticleSystem::radius)
        .Field("arc", &ParticleSystem::arc)
        .Field("randomDirection", &ParticleSystem::randomDirection)
        .Field("sizeOverLifetimeStart", &ParticleSystem::sizeOverLifetimeStart)
        .Field("sizeOverLifetimeEnd", &ParticleSystem::sizeOverLifetimeEnd)
        .Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart)
        .Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("collision", &ParticleSystem::collision)
        .Field("collidesWith", &ParticleSystem::collidesWith)
        .Field("bounce", &ParticleSystem::bounce)
        .Field("dampen", &ParticleSystem::dampen)
        .Field("lifetimeLoss", &ParticleSystem::lifetimeLoss)
        .Field("radiusScale", &ParticleSystem::radiusScale)
        .Field("sendCollisionMessages", &ParticleSystem::sendCollisionMessages);
  }
  // Animator and SkeletonAnimation are registered without the shared renderer settings, so their
  // chains need no variable.
  Register<Animator>("Animator").Field("controller", &Animator::controller).Field("speed", &Animator::speed);
  // startingAnimation and startingLoop are separate settings, so a template that names an
  // animation can choose its looping independently.
  Register<SkeletonAnimation>("SkeletonAnimation")
      .Field("skeletonData", &SkeletonAnimation::skeletonData)
      .Field("startingAnimation", &SkeletonAnimation::startingAnimation)
      .Field("startingLoop", &SkeletonAnimation::startingLoop)
      .Field("timeScale", &SkeletonAnimation::timeScale);
}

}  // namespace engine
