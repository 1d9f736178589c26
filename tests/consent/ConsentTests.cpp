// The privacy consent as a player meets it, on the panels the game ships: who is asked, what
// agreeing, disagreeing, withdrawing and the back key do, and when adverts start. The buttons
// are pressed through the UI (a tap at the button's place on the screen).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Project.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Ui.hpp"
#include "game/Registration.hpp"
#include "game/ads/AdsController.hpp"
#include "game/consent/PrivacyButton.hpp"
#include "game/consent/PrivacyPolicy.hpp"
#include "game/consent/RODO.hpp"
#include "game/consent/RODOCancelConsentSucessfully.hpp"
#include "game/consent/RODOInfoPanelController.hpp"
#include "game/consent/RODOPrivacyMenu.hpp"
#include "game/localisation/GameLanguage.hpp"
#include "game/localisation/LanguageController.hpp"
#include "game/progress/PlayerRecordFile.hpp"
#include "game/progress/UserPreferences.hpp"
#include "game/ui/BackManager.hpp"
#include "game/ui/CanvasPanelAnimation.hpp"
#include "tests/fixtures/FakeRewardedAds.hpp"
#include "tests/fixtures/UiFit.hpp"
#include "tests/platform/PlatformTest.hpp"

namespace {

using game::RODO;

class Consent : public marrowby_test::PlatformTest {
 protected:
  // The order matters. The shared objects are reset first, then the fake adverts and browser are
  // put in place, and only then are the subsystems added and the scene opened, so that the game
  // cannot reach real ones.
  void SetUp() override {
    PlatformTest::SetUp();
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    engine::Paths::SetContentDir(MARROWBY_CONTENT_DIR);
    // Anything cached under another content folder would be served in place of the shipped panels.
    engine::Resources::ClearCache();
    for (auto reset : {&game::UserPreferences::ResetForNewRun, &game::LanguageController::ResetForNewRun,
                       &game::AdsController::ResetForNewRun, &game::BackManager::ResetForNewRun})
      reset();
    marrowby_test::FakeRewardedAds::Install(ads_, [this](marrowby_test::FakeRewardedAds& fake) {
      fake.rewardedLoaded = false;
      fake.calls = &adsCalls;
    });
    // Records the address instead of starting a browser. The function captures this fixture, so
    // TearDown has to clear it before the fixture goes away.
    game::PrivacyPolicy::OpenInBrowser = [this](const std::string& address) {
      opened.push_back(address);
      return engine::Status::Ok();
    };
    game::GameLanguage::SetCommandLineChoice("");
    game::DefineSettings();
    game::RegisterComponents();
    engine::Project::Load();
    game::AddSubsystems(world, {.headless = true});
    world.NewScene("GameRoom");
  }
  void TearDown() override {
    // Both hooks are static and outlive the fixture; left in place, they would be used by the next
    // test.
    game::AdsController::MakeImplementation = {};
    game::PrivacyPolicy::OpenInBrowser = {};
    game::GameLanguage::SetCommandLineChoice("");
    for (auto reset : {&game::UserPreferences::ResetForNewRun, &game::LanguageController::ResetForNewRun,
                       &game::AdsController::ResetForNewRun, &game::BackManager::ResetForNewRun})
      reset();
    engine::Paths::SetContentDir("");
    engine::Resources::ClearCache();
    PlatformTest::TearDown();
  }

  // A device set to `language` (a language of the game, by name).
  void DeviceIn(const std::string& language) { game::GameLanguage::SetCommandLineChoice(language); }
  // A player record that already holds this answer.
  void StoredConsent(bool accepted) {
    // Goes straight to the file and not through UserPreferences. The tests call it before anything
    // in the game asks for the consent, so the answer is found there as after an earlier run.
    game::PlayerData record;
    record.RODOAccepted = accepted;
    ASSERT_TRUE(game::PlayerRecordFile().Save(record));
  }
  // Reads the file anew each time, so it shows what was really saved and not what the game holds
  // in memory.
  bool SavedConsent() {
    game::PlayerData record;
    game::PlayerRecordFile().LoadFromFile(record);
    return record.RODOAccepted;
  }

  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
  // one: 1.5 s is 90 frames.
  void Seconds(float s) { world.StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
  template <class Panel>
  Panel* Find() {
    // A destroyed panel can still be found until the frame ends, so one that is already marked
    // counts as gone.
    Panel* panel = world.FindObjectOfType<Panel>();
    return panel && !panel->gameObject().DestroyRequested() ? panel : nullptr;
  }
  // Taps the middle of the named element of a panel, as a finger would.
  void Tap(engine::Component& panel, const std::string& path) {
    // The tap goes by screen position, so whatever covers the element would receive it instead. A
    // wrong path leaves only this helper, not the calling test, though the failure is recorded.
    engine::Transform* element = panel.transform().FindPath(path);
    ASSERT_NE(element, nullptr) << path;
    auto* rect = element->gameObject().GetComponent<engine::RectTransform>();
    const engine::UiRect r = rect->ScreenRect();
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    // Press and release are sent in separate frames, because a button needs to see the finger go
    // down and then come up over it.
    input().Push(engine::InputEvent::PointerDown(x, y));
    world.Step(1.0f / 60.0f);
    input().Push(engine::InputEvent::PointerUp(x, y));
    world.Step(1.0f / 60.0f);
  }
  void BackKey() {
    input().Push(engine::InputEvent::KeyDown(engine::Key::Escape));
    world.Step(1.0f / 60.0f);
    input().Push(engine::InputEvent::KeyUp(engine::Key::Escape));
    world.Step(1.0f / 60.0f);
  }
  engine::InputSystem& input() { return *world.GetSubsystem<engine::InputSystem>(); }

  // The game room's privacy button: a round button at the top left with PrivacyButton on it.
  engine::GameObject* PrivacyButtonOnScreen() {
    // Returns the canvas object and not the button, since Tap looks for "Privacy" below the
    // component it is given.
    engine::GameObject* hud = world.CreateObject("Hud");
    hud->AddComponent<engine::RectTransform>();
    hud->AddComponent<engine::Canvas>();
    engine::GameObject* button = world.CreateObject("Privacy", &hud->transform());
    auto* rect = button->AddComponent<engine::RectTransform>();
    // Both anchors are on the top left corner, so the negative y moves the button down into the
    // screen, whatever its size.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetSizeDelta({80, 80});
    rect->SetAnchoredPosition({55, -55});
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    button->AddComponent<game::PrivacyButton>();
    return hud;
  }

  engine::World world;
  std::vector<std::string> adsCalls;
  marrowby_test::FakeRewardedAds* ads_ = nullptr;
  std::vector<std::string> opened;
};

using Calls = std::vector<std::string>;

TEST_F(Consent, AFreshInstallInEnglishAsksAndStartsTheAdvertsOnlyWhenThePlayerAgrees) {
  DeviceIn("English");
  RODO::TryOpenRODOPanel();
  auto* panel = Find<game::RODOInfoPanelController>();
  ASSERT_NE(panel, nullptr) << "the consent panel is up";
  // Asked again while the first panel is still open, which must not stack a second one on top.
  RODO::TryOpenRODOPanel();
  EXPECT_EQ(world.FindObjectsOfType<game::RODOInfoPanelController>().size(), 1u) << "asked once, not twice";
  Seconds(2);
  EXPECT_EQ(adsCalls, Calls{}) << "no advert service before the answer";
  auto* text = panel->transform().FindDeep("MainTextField")->gameObject().GetComponent<engine::Text>();
  EXPECT_NE(text->text.find("Do you agree?"), std::string::npos) << text->text;
  EXPECT_EQ(text->text.find("<br>"), std::string::npos) << "the rich string's line break is a line break";

  Tap(*panel, "Frame/Panel/Agree");
  // The whole list is compared, so an additional call to the advert service fails the check as
  // well as a missing one.
  EXPECT_EQ(adsCalls, Calls{"Initialize"});
  EXPECT_TRUE(game::UserPreferences::instance()->PlayerData.RODOAccepted);
  EXPECT_TRUE(SavedConsent()) << "the answer is in the player record file";
  // The panel is on its way out but still exists, so the pointer can be used. After the next
  // second it must not be touched.
  Tap(*panel, "Frame/Panel/Agree");
  EXPECT_EQ(adsCalls, Calls{"Initialize"}) << "a second tap while it goes starts nothing again";
  Seconds(1);
  EXPECT_EQ(Find<game::RODOInfoPanelController>(), nullptr) << "it has gone";
  EXPECT_EQ(game::BackManager::instance()->Count(), 0u) << "and left the back key's list";

  // The next start does not ask again.
  RODO::TryOpenRODOPanel();
  EXPECT_EQ(Find<game::RODOInfoPanelController>(), nullptr);
  // The second entry comes from this new start: stored consent leads straight to the adverts,
  // without a panel.
  EXPECT_EQ(adsCalls, (Calls{"Initialize", "Initialize"}));
}

TEST_F(Consent, OnlyTurkishJapaneseAndRussianDevicesAreNeverAsked) {
  struct Case {
    const char* language;  // by --language, or the locale when it is not a language of the game
    bool asked;
  };
  // Turkish is not a language of the game, so it can only be recognised from the device's locale.
  // The Chinese and Italian locales show that an arbitrary foreign locale is still asked.
  const Case cases[] = {{"Russian", false}, {"Japanese", false}, {"tr_TR.UTF-8", false},
                        {"Polish", true},   {"zh_TW", true},     {"it_IT", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    game::UserPreferences::ResetForNewRun();
    game::AdsController::ResetForNewRun();
    adsCalls.clear();
    // Decides how the case is fed in. "Russian" parses, so it becomes the command line choice and
    // no locale is given; "tr_TR.UTF-8" does not, so the choice stays empty and LANGUAGE carries
    // it. The variable lasts for one pass of the loop.
    const bool gameLanguage = game::ParseLanguageChoice(c.language).ok();
    marrowby_test::ScopedEnv locale("LANGUAGE", gameLanguage ? std::nullopt : std::optional<std::string>(c.language));
    DeviceIn(gameLanguage ? c.language : "");
    EXPECT_EQ(RODO::IsRODOLanguage(), c.asked);
    RODO::TryOpenRODOPanel();
    EXPECT_EQ(Find<game::RODOInfoPanelController>() != nullptr, c.asked);
    EXPECT_EQ(adsCalls, c.asked ? Calls{} : Calls{"Initialize"}) << "without asking, the adverts start at once";
    // Clears the open panel and lets a frame finish the destruction, so the next case does not
    // find the panel of this one.
    for (auto* panel : world.FindObjectsOfType<game::RODOInfoPanelController>()) world.Destroy(&panel->gameObject());
    world.Step(1.0f / 60.0f);
  }
}

TEST_F(Consent, OnARussianDeviceThePrivacyButtonOpensThePolicyAndWithdrawingDoesNothing) {
  DeviceIn("Russian");
  StoredConsent(true);
  engine::GameObject* hud = PrivacyButtonOnScreen();
  world.Step(1.0f / 60.0f);
  Tap(*hud->GetComponent<engine::Canvas>(), "Privacy");
  EXPECT_EQ(opened, Calls{game::PrivacyPolicy::kDefaultUrl});
  Seconds(1);
  EXPECT_EQ(Find<game::RODOPrivacyMenu>(), nullptr) << "never the privacy menu";

  // Even a privacy menu opened some other way withdraws nothing there.
  auto* menu =
      world.Instantiate(*engine::Resources::LoadTemplate(RODO::kPrivacyMenu))->GetComponent<game::RODOPrivacyMenu>();
  // The menu was created straight from its template, past the check that the privacy button makes,
  // so the refusal has to come from the menu itself.
  Seconds(1);
  Tap(*menu, "Frame/Panel/Withdraw");
  Seconds(2);
  // Consent is stored, yet the list is empty: nothing here started the adverts, and the tap on
  // Withdraw did not reconfigure them.
  EXPECT_EQ(adsCalls, Calls{});
  EXPECT_EQ(Find<game::RODOCancelConsentSucessfully>(), nullptr);
  EXPECT_EQ(Find<game::RODOInfoPanelController>(), nullptr);
  EXPECT_TRUE(SavedConsent());
}

TEST_F(Consent, WithdrawingAsksAgainAndAgreeingAgainStoresConsentAndStartsTheAdverts) {
  DeviceIn("Polish");
  StoredConsent(true);
  RODO::TryOpenRODOPanel();
  ASSERT_EQ(adsCalls, Calls{"Initialize"}) << "stored consent counts at once";
  engine::GameObject* hud = PrivacyButtonOnScreen();
  world.Step(1.0f / 60.0f);
  Tap(*hud->GetComponent<engine::Canvas>(), "Privacy");
  auto* menu = Find<game::RODOPrivacyMenu>();
  ASSERT_NE(menu, nullptr) << "where consent is asked, the button opens the privacy menu";
  Seconds(1);

  Tap(*menu, "Frame/Panel/Policy");
  EXPECT_EQ(opened, Calls{game::PrivacyPolicy::kDefaultUrl});
  Tap(*menu, "Frame/Panel/Withdraw");
  // The running service is told about the withdrawal right away, not at the next start.
  EXPECT_EQ(adsCalls, (Calls{"Initialize", "Reconfigure(false)"}));
  ASSERT_NE(Find<game::RODOCancelConsentSucessfully>(), nullptr) << "the confirmation shows";
  // One frame is allowed for the record to reach the file before it is read back.
  world.Step(1.0f / 60.0f);
  EXPECT_FALSE(SavedConsent()) << "the withdrawal is saved at once";
  Seconds(1);
  EXPECT_EQ(Find<game::RODOPrivacyMenu>(), nullptr) << "the menu has gone";

  // With the second before it, about 2.5 s have passed since the tap on Withdraw, enough for the
  // confirmation to show and the question to follow.
  Seconds(1.5f);
  auto* panel = Find<game::RODOInfoPanelController>();
  ASSERT_NE(panel, nullptr) << "a second after the confirmation, the question comes again";
  Seconds(1);
  EXPECT_EQ(Find<game::RODOCancelConsentSucessfully>(), nullptr) << "the confirmation has gone";
  Tap(*panel, "Frame/Panel/Agree");
  // Agreeing anew goes through Initialize again, not through a Reconfigure with true.
  EXPECT_EQ(adsCalls, (Calls{"Initialize", "Reconfigure(false)", "Initialize"}));
  EXPECT_TRUE(SavedConsent());
}

TEST_F(Consent, TheBackKeyLeavesTheQuestionAndTheConfirmationAndClosesThePrivacyMenu) {
  DeviceIn("English");
  RODO::TryOpenRODOPanel();
  Seconds(2);
  // The question has to swallow the key: it may neither close without an answer nor let the press
  // through to quit the game.
  BackKey();
  Seconds(1);
  auto* panel = Find<game::RODOInfoPanelController>();
  ASSERT_NE(panel, nullptr) << "the question stays";
  EXPECT_FALSE(world.QuitRequested());
  Tap(*panel, "Frame/Panel/Agree");
  Seconds(1);

  // Calls the button's action directly, so this test needs no button on the screen. Consent was
  // just given, so the menu opens.
  RODO::PrivacyButtonPressed();
  Seconds(1);
  ASSERT_NE(Find<game::RODOPrivacyMenu>(), nullptr);
  BackKey();
  Seconds(1);
  EXPECT_EQ(Find<game::RODOPrivacyMenu>(), nullptr) << "the back key closes the privacy menu";
  EXPECT_EQ(adsCalls, Calls{"Initialize"}) << "and withdraws nothing";

  RODO::PrivacyButtonPressed();
  Seconds(1);
  Tap(*Find<game::RODOPrivacyMenu>(), "Frame/Panel/Withdraw");
  world.Step(1.0f / 60.0f);
  ASSERT_NE(Find<game::RODOCancelConsentSucessfully>(), nullptr);
  // Checked right after the key's two frames, while the confirmation would still be up in any
  // case. The question appearing two seconds later shows that the key did not break the sequence.
  BackKey();
  EXPECT_NE(Find<game::RODOCancelConsentSucessfully>(), nullptr) << "the confirmation stays";
  Seconds(2);
  EXPECT_NE(Find<game::RODOInfoPanelController>(), nullptr) << "and leads to the question as usual";
}

TEST_F(Consent, DisagreeingQuitsTheGameWithoutStartingTheAdverts) {
  DeviceIn("German");
  RODO::TryOpenRODOPanel();
  Seconds(2);
  Tap(*Find<game::RODOInfoPanelController>(), "Frame/Panel/Disagree");
  // Quitting is only a request to the world, which goes on existing, so the rest can still be
  // checked.
  EXPECT_TRUE(world.QuitRequested());
  EXPECT_EQ(adsCalls, Calls{});
  EXPECT_FALSE(SavedConsent());
}

TEST_F(Consent, APolicyAddressThatIsNoWebPageIsNeverOpened) {
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "https://example.org/\n--x"}) {
    engine::Settings::Set(game::PrivacyPolicy::kUrlSetting, address);
    EXPECT_FALSE(game::PrivacyPolicy::Open()) << address;
  }
  EXPECT_EQ(opened, Calls{});
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, {"privacy.policyUrl", "must start with http:// or https://"}));

  // Without a window (and without a browser set up by the test) nothing starts.
  game::PrivacyPolicy::OpenInBrowser = {};
  engine::Settings::Set(game::PrivacyPolicy::kUrlSetting, "https://example.org/privacy");
  EXPECT_FALSE(game::PrivacyPolicy::Open());
  EXPECT_TRUE(Logged(engine::LogLevel::Info, {"No window", "https://example.org/privacy"}));
}

struct Screen {
  int width, height;
};

// Consent already is a GoogleTest test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ConsentPanelsOn : public Consent, public ::testing::WithParamInterface<Screen> {};

// Every text of each panel, in each of the nine languages, is whole inside its own box, the
// boxes inside the panel, and the panel inside the screen.
TEST_P(ConsentPanelsOn, TheScreenHoldsEachPanelAndEachPanelItsTextsInEveryLanguage) {
  const Screen screen = GetParam();
  // The size is set before a panel exists, so that each one is laid out for this screen from the
  // beginning.
  world.GetSubsystem<engine::RenderSystem>()->SetHeadlessSize(screen.width, screen.height);
  const engine::UiRect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  using marrowby_test::Inside;
  for (int language : game::GameLanguage::availableLanguages) {
    // Comes before the panel is created, so its texts are filled in this language.
    game::LanguageController::instance()->ForceLanguage(language);
    for (const char* name : {RODO::kInfoPanel, RODO::kPrivacyMenu, RODO::kCancelConsentPanel}) {
      SCOPED_TRACE(std::string(name) + " in " + game::SystemLanguageName(language));
      engine::GameObject* copy = world.Instantiate(*engine::Resources::LoadTemplate(name));
      copy->GetComponent<game::CanvasPanelAnimation>()->SetAnimationProgress(1);
      world.Step(1.0f / 60.0f);
      // Set a second time because the frame in between may have started or advanced the opening
      // animation. The frame after it then lays out the panel at its final place, where it is
      // measured.
      copy->GetComponent<game::CanvasPanelAnimation>()->SetAnimationProgress(1);
      world.Step(1.0f / 60.0f);
      const engine::UiRect panel =
          copy->transform().FindPath("Frame/Panel")->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
      EXPECT_TRUE(Inside(panel, whole)) << "the panel runs over the screen's edge";
      int texts = 0;
      for (engine::Text* text : copy->GetComponentsInChildren<engine::Text>(true)) {
        // Empty texts have nothing to fit and are skipped. The count below makes sure that a panel
        // whose texts were all left empty does not pass unexamined.
        if (text->text.empty()) continue;
        ++texts;
        const auto* rect = text->gameObject().GetComponent<engine::RectTransform>();
        EXPECT_TRUE(Inside(rect->ScreenRect(), panel)) << text->gameObject().name() << " is outside the panel";
        // The helper returns a description of what does not fit, so an empty string means the text
        // is whole, and a failure prints the reason.
        EXPECT_EQ(marrowby_test::TextOverflow(*text), "");
      }
      EXPECT_GE(texts, 1) << "the panel's texts are filled in";
      // The copy is removed within the loop; otherwise the panels of all languages would pile up
      // in the same world.
      world.Destroy(copy);
      world.Step(1.0f / 60.0f);
    }
  }
}

// A portrait and a landscape screen of the same size, a very wide one at 3:1 and a tall phone, so
// both width and height become the tight side.
INSTANTIATE_TEST_SUITE_P(Screens, ConsentPanelsOn,
                         ::testing::Values(Screen{540, 960}, Screen{960, 540}, Screen{1620, 540}, Screen{1080, 2340}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, hence "540x960".
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
