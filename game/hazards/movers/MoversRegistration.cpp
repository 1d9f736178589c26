/*
 * Binds the path, motion and jelly components to the names that templates and UI actions use.
 * RegisterMoverComponents pairs each setting's name with a member pointer, then adds three actions
 * for PathWalker. It only describes the classes and creates no component. It has to run before
 * templates or buttons look these names up.
 */
#include "game/hazards/movers/MoversRegistration.hpp"

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "game/hazards/movers/CirclePathCreator.hpp"
#include "game/hazards/movers/JellyProp.hpp"
#include "game/hazards/movers/LinearPathCreator.hpp"
#include "game/hazards/movers/PathWalker.hpp"
#include "game/hazards/movers/Pendulum.hpp"
#include "game/hazards/movers/RotateConstant.hpp"
#include "game/hazards/movers/Rotator.hpp"
#include "game/hazards/movers/StickToBall.hpp"
#include "game/hazards/movers/VertexPath.hpp"

namespace game {

void RegisterMoverComponents() {
  using engine::Registry::Register;
  // The strings are what templates refer to, so renaming a member in C++ can leave them as they
  // are, while changing a string breaks the templates that use it.
  Register<VertexPath>("VertexPath").Field("closedPath", &VertexPath::closedPath).Field("points", &VertexPath::points);
  // "resolution" below 3 is accepted here and raised to 3, with a warning, when the creator
  // awakes.
  Register<CirclePathCreator>("CirclePathCreator")
      .Field("arcAngle", &CirclePathCreator::arcAngle)
      .Field("startAngle", &CirclePathCreator::startAngle)
      .Field("radius", &CirclePathCreator::radius)
      .Field("resolution", &CirclePathCreator::resolution)
      .Field("flipNormals", &CirclePathCreator::flipNormals);
  // A template that gives fewer than two points gets (0, 0), (1, 1) from CreatePath instead.
  Register<LinearPathCreator>("LinearPathCreator")
      .Field("flipNormals", &LinearPathCreator::flipNormals)
      .Field("points", &LinearPathCreator::points);
  // The actions at the end of this function repeat this class name, so a rename has to reach them
  // too.
  Register<PathWalker>("PathWalker")
      .Field("path", &PathWalker::path)
      .Field("walkType", &PathWalker::walkType)
      .Field("rotationType", &PathWalker::rotationType)
      .Field("selfRotationSpeed", &PathWalker::selfRotationSpeed)
      .Field("startPositionPercent", &PathWalker::startPositionPercent)
      .Field("angleOffset", &PathWalker::angleOffset)
      .Field("moveDirection", &PathWalker::moveDirection)
      .Field("moveSpeed", &PathWalker::moveSpeed);
  Register<Pendulum>("Pendulum")
      .Field("fullCircle", &Pendulum::fullCircle)
      .Field("angleRange", &Pendulum::angleRange)
      .Field("startPosition", &Pendulum::startPosition)
      .Field("rotationSpeed", &Pendulum::rotationSpeed)
      .Field("rotationPart", &Pendulum::rotationPart)
      .Field("rodRenderer", &Pendulum::rodRenderer)
      .Field("rodEnd", &Pendulum::rodEnd)
      .Field("rodLength", &Pendulum::rodLength);
  // "arcAngle" and "startAngle" are also settings of CirclePathCreator. Each binding belongs to
  // its own class, so the two sets stay separate.
  Register<Rotator>("Rotator")
      .Field("arcAngle", &Rotator::arcAngle)
      .Field("startAngle", &Rotator::startAngle)
      .Field("rotationSpeed", &Rotator::rotationSpeed)
      .Field("fullCircle", &Rotator::fullCircle);
  Register<RotateConstant>("RotateConstant")
      .Field("minRotation", &RotateConstant::minRotation)
      .Field("maxRotation", &RotateConstant::maxRotation)
      .Field("rotateAxis", &RotateConstant::rotateAxis);
  Register<StickToBall>("StickToBall")
      .Field("stickSRs", &StickToBall::stickSRs)
      .Field("BloodSplatter", &StickToBall::BloodSplatter);
  // "effectValue" is given as a plain strength, and "DecreasesSpeed" makes JellyProp::Start negate
  // it; a negative value together with that flag would speed robbers up. "numberOfRobbersInside"
  // sets the count the block starts from, to which entries then add.
  Register<JellyProp>("JellyProp")
      .Field("DecreasesSpeed", &JellyProp::DecreasesSpeed)
      .Field("effectValue", &JellyProp::effectValue)
      .Field("splashClips", &JellyProp::splashClips)
      .Field("numberOfRobbersInside", &JellyProp::numberOfRobbersInside)
      .Field("splashParticles", &JellyProp::splashParticles);

  // These member functions are passed directly, without a lambda, so their signatures must stay
  // ones that UiActions::Register accepts.
  engine::UiActions::Register("PathWalker", "MoveLeft", &PathWalker::MoveLeft);
  engine::UiActions::Register("PathWalker", "MoveRight", &PathWalker::MoveRight);
  engine::UiActions::Register("PathWalker", "Stop", &PathWalker::Stop);
}

}  // namespace game
