// Templates: settings of every kind, internal references, nesting, copies of live
// objects, and the loader's error messages.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CoreFixture.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Template.hpp"
#include "engine/platform/Paths.hpp"

namespace coretest {
namespace {

using namespace engine;

using Templates = CoreTest;

// Reads the Pair template from the test content and checks one Probe field per kind of setting.
// The expected values mirror that file, so the two must be changed together.
TEST_F(Templates, EverySettingKindIsRead) {
  const Template* t = Resources::LoadTemplate("Pair");
  ASSERT_NE(t, nullptr);
  GameObject* o = world.Instantiate(*t);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->name(), "Pair(Clone)");
  EXPECT_EQ(o->tag(), "Robber");
  EXPECT_EQ(o->layer(), 9);
  auto* p = o->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, 3);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->text, "héllo");
  EXPECT_TRUE(p->offset == Vec2(1, 2));
  EXPECT_TRUE(p->spot == Vec3(1, 2, 3));
  // Alpha is stored from 0 to 1, so a colour byte of 128 arrives as 128 / 255, about 0.502.
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(p->mood, Mood::Angry);
  EXPECT_EQ(p->numbers, (std::vector<int>{3, 6, 9}));
  // A mask holds one bit per layer number: layers 8 and 9 give 256 + 512 = 768.
  EXPECT_EQ(p->mask.value, (1u << 8) | (1u << 9));
  EXPECT_EQ(p->spawn.name(), "Dot");
  Transform* tip = o->transform().FindPath("Right/Tip");
  ASSERT_NE(tip, nullptr);
  EXPECT_FALSE(tip->gameObject().activeSelf());
  EXPECT_NEAR(tip->position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(tip->position().y, 3.0f, 1e-4f) << "Right is turned 90 degrees";
}

// Two copies of one template stand in the world together, and each reference is compared with an
// object found in its own copy's tree. A reference still pointing into the template or the other
// copy would fail here.
TEST_F(Templates, EachCopyReferencesItsOwnObjects) {
  const Template* t = Resources::LoadTemplate("Pair");
  GameObject* a = world.Instantiate(*t);
  GameObject* b = world.Instantiate(*t, Vec3{10, 0, 0}, Quat::Identity());
  auto* pa = a->GetComponent<Probe>();
  auto* pb = b->GetComponent<Probe>();
  EXPECT_EQ(pa->target.get(), &a->transform().Find("Left")->gameObject());
  EXPECT_EQ(pb->target.get(), &b->transform().Find("Left")->gameObject());
  // A reference to a component is resolved to that component on the named object of the same copy,
  // not to the object.
  EXPECT_EQ(pb->recorder.get(), b->transform().Find("Left")->gameObject().GetComponent<Recorder>());
  ASSERT_EQ(pb->points.size(), 3u);
  EXPECT_EQ(pb->points[2].get(), b->transform().FindPath("Right/Tip"));
  EXPECT_NEAR(b->transform().position().x, 10.0f, 1e-5f);
  // "At creation" ran after the settings were read.
  EXPECT_NE(std::find(Journal().begin(), Journal().end(), "left:Awake"), Journal().end());
  EXPECT_EQ(std::find(Journal().begin(), Journal().end(), "r:Awake"), Journal().end());
}

// A template is read once; each copy starts from the template as read, whatever became of the
// copies before it, until the file is read again.
TEST_F(Templates, EveryCopyStartsFromTheTemplateAsRead) {
  GameObject* outside = world.CreateObject("Outside");
  GameObject* a = world.Instantiate(*Resources::LoadTemplate("Pair"));
  auto* pa = a->GetComponent<Probe>();
  // From here the first copy is changed in plain values, a list, a text and references, so that
  // any of them shared with the kept template would show up in the second copy.
  pa->count = 99;
  pa->numbers.push_back(12);
  pa->text = "changed";
  pa->target = outside;
  pa->anchor = &outside->transform();
  pa->points.clear();
  GameObject* b = world.Instantiate(*Resources::LoadTemplate("Pair"));
  auto* pb = b->GetComponent<Probe>();
  EXPECT_EQ(pb->count, 3);
  EXPECT_EQ(pb->numbers, (std::vector<int>{3, 6, 9}));
  EXPECT_EQ(pb->text, "héllo");
  EXPECT_EQ(pb->target.get(), &b->transform().Find("Left")->gameObject());
  ASSERT_EQ(pb->points.size(), 3u);
  EXPECT_EQ(pb->anchor.get(), b->transform().FindPath("Right/Tip"));

  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  const auto dir = std::filesystem::temp_directory_path() / ("marrowby-proto-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "templates");
  const std::string before = Paths::ContentDir();
  Paths::SetContentDir(dir.string());
  for (int count : {1, 2}) {
    // The stream is a temporary that closes at the end of this statement, so the whole text is in
    // the file before the template is loaded.
    std::ofstream(dir / "templates" / "Counter.json")
        << R"({"name": "Counter", "components": [{"type": "Probe", "count": )" << count << "}]}";
    // A template already read is kept in memory. Without this the second round would get the first
    // one again, with count 1 instead of 2.
    Resources::ClearCache();  // the file changed
    GameObject* c = world.Instantiate(*Resources::LoadTemplate("Counter"));
    EXPECT_EQ(c->GetComponent<Probe>()->count, count);
  }
  // The content folder and the cache are shared by all tests, so the folder is put back and the
  // cache emptied, or later tests could meet templates from a deleted folder.
  Paths::SetContentDir(before);
  Resources::ClearCache();
  std::filesystem::remove_all(dir);
}

// Preloading reads a template and every template its settings name, round a loop too, so that
// later copies need no file at all.
TEST_F(Templates, PreloadingReadsTheTemplatesATemplateNames) {
  const auto dir = std::filesystem::temp_directory_path() / ("marrowby-preload-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "templates");
  // Hen spawns Egg and Egg spawns Hen, so preloading has to notice what it has already read in
  // order to end.
  for (auto [name, other] : {std::pair{"Hen", "Egg"}, std::pair{"Egg", "Hen"}})
    std::ofstream(dir / "templates" / (std::string(name) + ".json"))
        << R"({"name": ")" << name << R"(", "components": [{"type": "Probe", "spawn": ")" << other << R"("}]})";
  const std::string before = Paths::ContentDir();
  Paths::SetContentDir(dir.string());
  Resources::ClearCache();
  std::vector<std::string> sprites;
  // The callback refers to the local list and is therefore removed again before the test ends.
  Resources::SetPreloader(ResourceKind::Sprite, [&sprites](std::string_view n) { sprites.emplace_back(n); });
  Resources::Preload("Hen");
  // The files go before anything is loaded by name, so Egg can come only from what preloading Hen
  // has kept.
  std::filesystem::remove_all(dir);
  const Template* egg = Resources::LoadTemplate("Egg");
  ASSERT_NE(egg, nullptr) << "read ahead, before its file went";
  EXPECT_EQ(world.Instantiate(*egg)->GetComponent<Probe>()->spawn.name(), "Hen");
  EXPECT_TRUE(sprites.empty()) << "nothing here names a sprite";
  Resources::SetPreloader(ResourceKind::Sprite, nullptr);
  Paths::SetContentDir(before);
  Resources::ClearCache();
}

// An override that clears a reference the nested template sets wins in every copy too.
TEST_F(Templates, AnOverrideClearsANestedReference) {
  const auto dir = std::filesystem::temp_directory_path() / ("marrowby-clear-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "templates");
  // Inner points its target at its own child Kid. Outer nests Inner, sets that target to null and
  // adds an anchor. The anchor's path is "Inner/Kid" because paths in an override start at the
  // root of Outer.
  std::ofstream(dir / "templates" / "Inner.json")
      << R"({"name": "Inner", "components": [{"type": "Probe", "target": "Kid", "count": 4}],
             "children": [{"name": "Kid"}]})";
  std::ofstream(dir / "templates" / "Outer.json") << R"({"name": "Outer", "children": [{"template": "Inner",
             "components": [{"type": "Probe", "target": null, "anchor": "Inner/Kid"}]}]})";
  const std::string before = Paths::ContentDir();
  Paths::SetContentDir(dir.string());
  Resources::ClearCache();
  // Two copies are made because the cleared reference must hold for the first one after reading
  // and also for one made from the kept template.
  for (int copy = 0; copy < 2; ++copy) {
    SCOPED_TRACE(copy);
    GameObject* o = world.Instantiate(*Resources::LoadTemplate("Outer"));
    Transform* inner = o->transform().Find("Inner");
    ASSERT_NE(inner, nullptr);
    auto* p = inner->gameObject().GetComponent<Probe>();
    EXPECT_EQ(p->target.get(), nullptr);
    EXPECT_EQ(p->anchor.get(), inner->Find("Kid"));
    // The count is not named in the override, so Inner's own value of 4 must come through beside
    // the cleared target.
    EXPECT_EQ(p->count, 4);
  }
  Paths::SetContentDir(before);
  Resources::ClearCache();
  std::filesystem::remove_all(dir);
}

// Nest places another template inside itself and overrides some of its settings. The test
// separates what the outer file sets, what still comes from the inner one, and from which root
// each file's paths are read.
TEST_F(Templates, NestedTemplatesTakeOverrides) {
  const Template* t = Resources::LoadTemplate("Nest");
  ASSERT_NE(t, nullptr);
  GameObject* o = world.Instantiate(*t);
  Transform* inner = o->transform().Find("Inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_NEAR(inner->localPosition().x, 5.0f, 1e-5f);
  auto* p = inner->gameObject().GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(inner->gameObject().GetComponents<Probe>().size(), 1u) << "the override sets, it does not add";
  EXPECT_EQ(p->count, 7);
  EXPECT_EQ(p->speed, 2.5f) << "settings not overridden come from the inner template";
  EXPECT_EQ(p->target.get(), &inner->Find("Right")->gameObject()) << "override paths start at the outer root";
  EXPECT_EQ(p->recorder.get(), inner->Find("Left")->gameObject().GetComponent<Recorder>())
      << "inner paths start at the inner root";
  EXPECT_NE(inner->Find("Extra"), nullptr);
}

// Here a live object is the source instead of a template, so the copy takes the state of the
// moment, including changes made since creation. References are split in two: those inside the
// copied tree move to the copy, and those outside it stay as they are.
TEST_F(Templates, CopiesOfLiveObjectsPointIntoTheCopy) {
  GameObject* outside = world.CreateObject("Outside");
  GameObject* o = world.Instantiate(*Resources::LoadTemplate("Pair"));
  auto* p = o->GetComponent<Probe>();
  p->count = 42;  // state changed since creation is copied
  p->anchor = &outside->transform();
  o->transform().Find("Left")->gameObject().SetActive(false);

  GameObject* copy = world.Instantiate(*o);
  auto* q = copy->GetComponent<Probe>();
  // Each copying adds its own "(Clone)", so a copy of a copy carries two.
  EXPECT_EQ(copy->name(), "Pair(Clone)(Clone)");
  EXPECT_EQ(q->count, 42);
  EXPECT_EQ(q->target.get(), &copy->transform().Find("Left")->gameObject());
  EXPECT_EQ(q->anchor.get(), &outside->transform()) << "references outside the copied tree stay";
  EXPECT_FALSE(copy->transform().Find("Left")->gameObject().activeSelf());
  EXPECT_EQ(q->points[1].get(), copy->transform().Find("Right"));
}

// A bad template text and the pieces its error message must hold. Each piece is searched for on
// its own, so their order and the words between them are free to change.
struct BadCase {
  const char* what;
  const char* text;
  std::vector<const char*> mustContain;
};

TEST_F(Templates, TheLoaderNamesFilePlaceAndWhatWasExpected) {
  // The three oversized numbers fail at different stages. 1e999 does not fit a double, so the JSON
  // parser refuses it. 1e20 parses but is beyond int, and 1e300 parses but is beyond float, whose
  // largest value is about 3.4e38, so both of these are reported for their setting.
  const BadCase cases[] = {
      {"not JSON", "{\"name\": ", {"bad.json", "not valid JSON"}},
      {"unknown component",
       R"({"name": "X", "components": [{"type": "Teleporter"}]})",
       {"bad.json", "object 'X', component 0", "unknown component 'Teleporter'"}},
      {"unknown setting",
       R"({"name": "X", "children": [{"name": "Y", "components": [{"type": "Probe", "sped": 1}]}]})",
       {"bad.json", "object 'X/Y'", "component 'Probe'", "unknown setting 'sped'", "speed"}},
      {"wrong type",
       R"({"name": "X", "components": [{"type": "Probe", "speed": "fast"}]})",
       {"setting 'speed'", "expected a number", "\"fast\""}},
      {"fractional int",
       R"({"name": "X", "components": [{"type": "Probe", "count": 1.5}]})",
       {"setting 'count'", "expected a whole number"}},
      {"number too large for JSON", R"({"name": "X", "position": [1e999, 0]})", {"bad.json", "not valid JSON"}},
      {"whole number beyond int",
       R"({"name": "X", "components": [{"type": "Probe", "count": 1e20}]})",
       {"setting 'count'", "expected a whole number from -2147483648 to 2147483647", "1e+20"}},
      {"number beyond float",
       R"({"name": "X", "components": [{"type": "Probe", "speed": 1e300}]})",
       {"setting 'speed'", "a number that fits a float"}},
      {"bad colour",
       R"({"name": "X", "components": [{"type": "Probe", "tint": "#12345"}]})",
       {"setting 'tint'", "HTML colour"}},
      {"bad enum",
       R"({"name": "X", "components": [{"type": "Probe", "mood": "Happy"}]})",
       {"setting 'mood'", "\"Calm\" \"Angry\" \"Sleepy\""}},
      {"bad list item",
       R"({"name": "X", "components": [{"type": "Probe", "numbers": [1, "two"]}]})",
       {"setting 'numbers', item 1", "whole number"}},
      {"unknown layer in mask",
       R"({"name": "X", "components": [{"type": "Probe", "mask": ["Ghosts"]}]})",
       {"setting 'mask'", "layer name"}},
      {"missing object",
       R"({"name": "X", "components": [{"type": "Probe", "target": "Nowhere"}]})",
       {"setting 'target'", "no object at path 'Nowhere'"}},
      {"object without the component",
       R"({"name": "X", "components": [{"type": "Probe", "recorder": "."}]})",
       {"setting 'recorder'", "has none"}},
      {"missing template",
       R"({"name": "X", "components": [{"type": "Probe", "spawn": "Ghost"}]})",
       {"setting 'spawn'", "no template named 'Ghost'"}},
      {"unknown tag", R"({"name": "X", "tag": "Boss"})", {"object 'X'", "unknown tag 'Boss'"}},
      {"unknown key", R"({"name": "X", "colour": "red"})", {"unknown key 'colour'"}},
      {"bad position", R"({"name": "X", "position": "here"})", {"'position'"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      // Parse takes the text directly, with the path serving the messages, and throws ContentError
      // on a fault. The failure line after it is reached only when nothing was thrown, and the
      // loop then goes on to the next row.
      Template::Parse(c.text, "bad", "content/templates/bad.json");
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      std::string m = e.what();
      // The whole message is printed on a mismatch, since the missing piece alone would not show
      // what the loader said.
      for (const char* s : c.mustContain) EXPECT_NE(m.find(s), std::string::npos) << "message: " << m;
    }
  }
}

// LoadTemplate, unlike Parse, does not let the error out: the caller gets null and the reason goes
// to the log. Callers therefore have to check for null before they make a copy.
TEST_F(Templates, ABrokenTemplateIsLoggedAndLoadsAsNull) {
  std::vector<std::string> errors;
  engine::Log::SetSink([&](engine::LogLevel l, std::string_view m) {
    if (l == engine::LogLevel::Error) errors.emplace_back(m);
  });
  EXPECT_EQ(Resources::LoadTemplate("NoSuchThing"), nullptr);
  EXPECT_EQ(Resources::LoadTemplate("../scenes/Level"), nullptr) << "names never leave the content folder";
  engine::Log::SetSink({});
  // Exactly one error for each failed load. This is an ASSERT because the next line reads the
  // first entry.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("NoSuchThing"), std::string::npos);
}

}  // namespace
}  // namespace coretest
