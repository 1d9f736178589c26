// The game's own templates wire their sounds: the sound desk's music and click through the
// "Music" and "UI" groups, the robber's death sounds, the crown's chime and the box's knock.
// A wrong path in a template is only logged when it is made, so these load the shipped files.
#include <string>

#include "engine/core/Project.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Paths.hpp"
#include "game/Registration.hpp"
#include "game/audio/AudioController.hpp"
#include "game/audio/CollisionAudio.hpp"
#include "game/audio/RobberDeathAudio.hpp"
#include "game/level/finish/CrownController.hpp"
#include "game/level/robbers/RobberStateManager.hpp"
#include "tests/gameaudio/GameAudioFixture.hpp"

namespace {

// Instantiates the shipped templates and checks that their sources, clips and mixer groups are
// connected. SetUp() points the engine at the game's content folder, loads the project and
// registers the component types, all of which has to happen before Make() builds an object from a
// template. The tests then follow the wired fields from the components and search the log for
// paths that did not resolve.
class ShippedSounds : public gameaudio_test::GameAudioTest {
 protected:
  void SetUp() override {
    GameAudioTest::SetUp();
    engine::Paths::SetContentDir(MARROWBY_CONTENT_DIR);
    // The cache is shared by the whole process. Clearing it here and in TearDown() keeps templates
    // loaded under one content folder from being served under another.
    engine::Resources::ClearCache();
    engine::Project::Load();
    game::RegisterComponents();
  }
  void TearDown() override {
    engine::Paths::SetContentDir("");
    engine::Resources::ClearCache();
    GameAudioTest::TearDown();
  }
  // Returns null when the template cannot be loaded, so callers assert on the result before using
  // it.
  engine::GameObject* Make(const std::string& name) {
    const engine::Template* t = engine::Resources::LoadTemplate(name);
    if (!t) return nullptr;
    return world_->Instantiate(*t);
  }
  // The source plays through a group of the game's mixer.
  void ExpectGroup(const engine::AudioSource* source, const std::string& group) {
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_NE(source, nullptr) << group;
    EXPECT_EQ(source->output, group);
    // The name alone could be misspelt in the template and the test alike, so the mixer is asked
    // as well.
    EXPECT_TRUE(audio_->HasGroup(group)) << group;
  }
};

TEST_F(ShippedSounds, TheSoundDeskPlaysMusicAndClicksThroughTheirGroups) {
  engine::GameObject* desk = Make("AudioController");
  ASSERT_NE(desk, nullptr);
  auto* controller = desk->GetComponent<game::AudioController>();
  ASSERT_NE(controller, nullptr);
  ExpectGroup(controller->backgroundMusic.get(), "Music");
  ExpectGroup(controller->buttonSound.get(), "UI");
  EXPECT_FALSE(controller->backgroundMusic->loop) << "a looping source would keep the playlist on its first tune";
  ASSERT_EQ(controller->musicClips.size(), 3u);
  for (const engine::SoundRef& clip : controller->musicClips) EXPECT_EQ(clip.name().rfind("music/", 0), 0u);
  EXPECT_EQ(controller->buttonSound->clip.name(), "ui/button_click");
  EXPECT_EQ(LogText().find("no object at path"), std::string::npos) << LogText();
}

TEST_F(ShippedSounds, TheRobberCarriesEveryDeathSound) {
  engine::GameObject* robber = Make("Robber");
  ASSERT_NE(robber, nullptr);
  // Goes through the state manager's own reference, so that link is tested too. The cast gives
  // null if the object there is of another type, and the next line catches it.
  auto* sounds = dynamic_cast<game::RobberDeathAudio*>(robber->GetComponent<game::RobberStateManager>()->DeathAudio());
  ASSERT_NE(sounds, nullptr);
  ExpectGroup(sounds->deathAudioSource(), "Robbers");
  ExpectGroup(sounds->juicySource.get(), "Robbers");
  ExpectGroup(sounds->screamSource.get(), "Robbers");
  // The splat and the holder outlive the robber for different lengths of time, which needs two
  // separate objects.
  EXPECT_NE(&sounds->juicySource->gameObject(), &sounds->gameObject()) << "the splat leaves on a child of its own";
  for (const engine::SoundRef* clip : {&sounds->laserDeathClip, &sounds->taserDeathClip, &sounds->cactusDeathClip,
                                       &sounds->acidDeathClip, &sounds->spikeDeathClip, &sounds->freezeDeathClip})
    EXPECT_EQ(clip->name().rfind("death/", 0), 0u) << clip->name();
  EXPECT_EQ(sounds->juicyDeathClips.size(), 3u);
  EXPECT_EQ(sounds->screamClips.size(), 3u);
  EXPECT_EQ(LogText().find("no object at path"), std::string::npos) << LogText();
}

TEST_F(ShippedSounds, TheCrownChimesAndTheBoxKnocksInTheObstaclesChannel) {
  engine::GameObject* crown = Make("Crown");
  ASSERT_NE(crown, nullptr);
  auto* controller = crown->GetComponent<game::Collectable::CrownController>();
  ASSERT_NE(controller->respawnSound.get(), nullptr);
  EXPECT_EQ(controller->respawnSound->clip.name(), "crown/respawn");
  // A source holds one clip at a time, so the two chimes need a source each.
  EXPECT_NE(controller->respawnSound.get(), controller->collectSound.get());

  engine::GameObject* box = Make("Obstacles/Box");
  ASSERT_NE(box, nullptr);
  auto* knock = box->GetComponent<game::CollisionAudio>();
  ASSERT_NE(knock, nullptr);
  ExpectGroup(knock->source(), "InGameObstacles");
  EXPECT_EQ(LogText().find("no object at path"), std::string::npos) << LogText();
}

}  // namespace
