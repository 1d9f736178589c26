// UI screens as templates: settings, button actions bound by name, copies, and errors.
#include "UiFixture.hpp"
#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Template.hpp"

namespace uitest {
namespace {

using namespace engine;

// The target of the template's button actions. It records the calls, one action without an
// argument and one with, so the tests can tell which instance was reached.
class TestMenu : public Component {
 public:
  int opened = 0;
  std::string said;
  void Open() { ++opened; }
  void Say(const std::string& words) { said = words; }
};

// The targets "" and "." both lead to the root object, where TestMenu sits, while "List" is looked
// up by name. The error table below replaces pieces of this text literally, so a change of wording
// or spacing here has to be repeated there.
const char* kMenu = R"({
  "name": "MenuCanvas",
  "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "sortingOrder": 2},
    {"type": "CanvasScaler", "matchWidthOrHeight": 1},
    {"type": "CanvasGroup", "alpha": 0.5},
    {"type": "TestMenu"}
  ],
  "children": [
    {"name": "Play", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [100, 100], "sizeDelta": [200, 100]},
      {"type": "Image", "color": "#ff000080"},
      {"type": "Button", "transition": "SpriteSwap", "colors": {"pressedColor": "#808080"},
       "onClick": [{"target": "", "component": "TestMenu", "method": "Open"},
                   {"target": ".", "component": "TestMenu", "method": "Say", "argument": "hello"}]}
    ]},
    {"name": "List", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "VerticalLayoutGroup", "padding": [1, 2, 3, 4], "spacing": 5, "childAlignment": "MiddleCenter"},
      {"type": "ScrollRect", "content": "List", "movementType": "Clamped"}
    ]}
  ]
})";

class UiTemplateTest : public UiTest {
 protected:
  // The template refers to the component and its methods by these strings, so they must be
  // registered before Build runs. SetUp runs for each test, so the same names may be registered
  // again in one process.
  void SetUp() override {
    UiTest::SetUp();
    Registry::Register<TestMenu>("TestMenu");
    UiActions::Register("TestMenu", "Open", &TestMenu::Open);
    UiActions::Register("TestMenu", "Say", &TestMenu::Say);
  }
  GameObject* Build(const std::string& text) {
    auto t = Template::Parse(text, "MenuCanvas", "tests/MenuCanvas.json");
    return BuildFromTemplateOrThrow(world, *t, nullptr);
  }
  // Replaces the first match only. If nothing matches, the text comes back unchanged; an error
  // case then builds without trouble and fails as "was accepted".
  static std::string Replace(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }
};

TEST_F(UiTemplateTest, SettingsAreReadAndButtonsCallTheirActions) {
  GameObject* menu = Build(kMenu);
  ASSERT_NE(menu, nullptr);
  EXPECT_FLOAT_EQ(menu->GetComponent<CanvasScaler>()->matchWidthOrHeight, 1);
  EXPECT_EQ(menu->GetComponent<Canvas>()->sortingOrder, 2);
  GameObject& play = menu->transform().Find("Play")->gameObject();
  EXPECT_EQ(play.GetComponent<RectTransform>()->ScreenRect(), UiRect(100, 100, 200, 100));
  auto* button = play.GetComponent<Button>();
  EXPECT_EQ(button->transition, Selectable::Transition::SpriteSwap);
  EXPECT_NEAR(button->colors.pressedColor.r, 128 / 255.0f, 1e-6f);
  GameObject& list = menu->transform().Find("List")->gameObject();
  auto* column = list.GetComponent<VerticalLayoutGroup>();
  EXPECT_EQ(column->padding, (RectOffset{1, 2, 3, 4}));
  EXPECT_EQ(column->childAlignment, TextAnchor::MiddleCenter);
  // The scroll view names its own object as content, so the reference has to resolve to the
  // RectTransform beside it.
  EXPECT_EQ(list.GetComponent<ScrollRect>()->content.get(), list.GetComponent<RectTransform>());

  // The point lies in Play's rect, x 100 to 300 and y 100 to 200. List stretches over the whole
  // canvas too, but has no Image to catch the tap.
  Tap({150, 150});
  auto* target = menu->GetComponent<TestMenu>();
  EXPECT_EQ(target->opened, 1);
  EXPECT_EQ(target->said, "hello");
}

// Both canvases have sorting order 2 and the same layout, so the tap meets two buttons at one
// place. The copy's button has to call the TestMenu on the copy; a binding still tied to the
// original would raise the wrong counter.
TEST_F(UiTemplateTest, CopiesCallTheirOwnComponents) {
  GameObject* menu = Build(kMenu);
  GameObject* copy = world.Instantiate(*menu);
  Tap({150, 150});  // the copy was made later: it is on top
  EXPECT_EQ(menu->GetComponent<TestMenu>()->opened, 0);
  EXPECT_EQ(copy->GetComponent<TestMenu>()->opened, 1);
}

// One way to break kMenu: the piece to replace, its replacement, and a text the error message must
// contain.
struct BadUi {
  const char* name;
  std::string from, to;
  const char* mentions;
};

class UiTemplateErrors : public UiTemplateTest, public ::testing::WithParamInterface<BadUi> {};

TEST_P(UiTemplateErrors, NameThePlaceAndTheProblem) {
  const BadUi& c = GetParam();
  std::string text = Replace(kMenu, c.from, c.to);
  // Only a ContentError counts as a proper refusal. FAIL leaves the function at once, so the check
  // for leftovers runs only after an error was caught.
  try {
    Build(text);
    FAIL() << c.name << " was accepted";
  } catch (const ContentError& e) {
    std::string msg = e.what();
    EXPECT_NE(msg.find(c.mentions), std::string::npos) << c.name << ": " << msg;
    EXPECT_NE(msg.find("MenuCanvas"), std::string::npos) << c.name << ": " << msg;
  }
  // The canvas itself is valid in every row and the fault lies in a child, so this holds only if a
  // failed build leaves no half-made root behind.
  EXPECT_EQ(world.FindObjectOfType<Canvas>(), nullptr) << "nothing of a broken copy stays";
}

// The list "Open, Say" in the first row mirrors what SetUp registers, so a new action on TestMenu
// changes the expected text. In the enum row "MiddleCenter" has been replaced in the template, so
// finding it in the message means the message offers the accepted names.
INSTANTIATE_TEST_SUITE_P(
    Table, UiTemplateErrors,
    ::testing::Values(BadUi{"unknown action", R"("method": "Open")", R"("method": "Close")",
                            "'TestMenu' has no UI action 'Close' (it has: Open, Say)"},
                      BadUi{"unknown component", R"("component": "TestMenu", "method": "Open")",
                            R"("component": "Nope", "method": "Open")", "no component type named 'Nope'"},
                      BadUi{"stray key", R"("argument": "hello")", R"("arg": "hello")", "no setting 'arg'"},
                      BadUi{"short padding", "[1, 2, 3, 4]", "[1, 2]", "padding"},
                      BadUi{"enum", R"("MiddleCenter")", R"("Middle")", "\"MiddleCenter\""},
                      BadUi{"bad target", R"("target": "")", R"("target": "Nowhere")", "Nowhere"}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

}  // namespace
}  // namespace uitest
