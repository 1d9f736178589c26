// The drawing components' settings in templates: numbers that do not fit the setting are
// content faults with a clear message, never a conversion gone wrong.
#include "RenderTest.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/Template.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace rendertest {
namespace {

// Feeds component settings as JSON text through Template::Parse. Numbers that do not fit must
// throw ContentError from Parse itself, before anything is instantiated, with a message that leads
// from the file and object down to the setting. Good numbers are followed further: the template is
// instantiated in the world and the values are read back from the resulting ParticleSystem.
class RenderSettings : public RenderTest {};

// Apart from the unknown key 'when', the cases hold valid JSON numbers that the setting cannot
// take: 3000000000 is past an int's 2147483647, 1e39 is past a float's largest value of about
// 3.4e38, and -1 is below a count's minimum of 0.
TEST_F(RenderSettings, NumbersBeyondTheirSettingAreContentFaults) {
  struct Case {
    const char* component;  // one component of object 'X'
    const char* message;    // what the fault says, after the file and the object
  } cases[] = {
      {R"({"type": "SpriteRenderer", "sortingOrder": 3000000000.0})",
       "component 'SpriteRenderer', setting 'sortingOrder': expected a whole number from -2147483648 to 2147483647, "
       "got 3000000000.0"},
      {R"({"type": "SpriteRenderer", "sortingOrder": 1e100})", "setting 'sortingOrder': expected a whole number from"},
      {R"({"type": "SpriteRenderer", "material": {"floats": {"_Alpha": 1e300}}})",
       "setting 'material', 'floats', '_Alpha': expected a number that fits a float, got 1e+300"},
      {R"({"type": "ParticleSystem", "bursts": [{"count": 3000000000}]})",
       "setting 'bursts', item 0, 'count': expected a whole number of at least 0, got 3000000000"},
      {R"({"type": "ParticleSystem", "bursts": [{"cycles": 1e100}]})",
       "setting 'bursts', item 0, 'cycles': expected a whole number of at least 0, got 1e+100"},
      {R"({"type": "ParticleSystem", "bursts": [{"count": -1}]})", "'count': expected a whole number of at least 0"},
      {R"({"type": "ParticleSystem", "bursts": [{"time": 1e300}]})", "'time': expected a number that fits a float"},
      {R"({"type": "ParticleSystem", "bursts": [{"when": 1}]})", "unknown burst setting 'when'"},
      {R"({"type": "ParticleSystem", "startLifetime": [0, 1e300]})",
       "setting 'startLifetime', item 1: expected a number that fits a float"},
      {R"({"type": "ParticleSystem", "startSpeed": 1e39})",
       "setting 'startSpeed': expected a number that fits a float"},
  };
  for (const Case& c : cases) {
    // Adds the component text to each failure below, since "no fault" alone would not tell which
    // case it was.
    SCOPED_TRACE(c.component);
    const std::string text = std::string(R"({"name": "X", "components": [)") + c.component + "]}";
    try {
      engine::Template::Parse(text, "X", "content/templates/X.json");
      ADD_FAILURE() << "no fault";
    } catch (const engine::ContentError& e) {
      const std::string m = e.what();
      // rfind from position 0 can match only at the very start, so this demands the prefix; the
      // case's own message may stand anywhere.
      EXPECT_EQ(m.rfind("content/templates/X.json: object 'X', ", 0), 0u) << m;
      EXPECT_NE(m.find(c.message), std::string::npos) << m;
    }
  }
}

TEST_F(RenderSettings, GoodNumbersStillRead) {
  const auto t = engine::Template::Parse(
      R"({"name": "X", "components": [{"type": "ParticleSystem", "startLifetime": [0.5, 2],
          "bursts": [{"time": 0.5, "count": 3, "cycles": 2, "interval": 0.1, "probability": 0.5}]}]})",
      "X", "content/templates/X.json");
  engine::GameObject* x = world.Instantiate(*t);
  ASSERT_NE(x, nullptr);
  const auto* ps = x->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  // Ends the test on a wrong size, because the lines below index bursts[0].
  ASSERT_EQ(ps->bursts.size(), 1u);
  EXPECT_FLOAT_EQ(ps->bursts[0].time, 0.5f);
  EXPECT_EQ(ps->bursts[0].count, 3);
  EXPECT_EQ(ps->bursts[0].cycles, 2);
  EXPECT_FLOAT_EQ(ps->bursts[0].interval, 0.1f);
  EXPECT_FLOAT_EQ(ps->bursts[0].probability, 0.5f);
  // The two-number list is read as a range whose second item is max.
  EXPECT_FLOAT_EQ(ps->startLifetime.max, 2);
}

}  // namespace
}  // namespace rendertest
