// Layout groups: grid cells, columns, content fitting, and rebuilding after changes.
#include "UiFixture.hpp"

namespace uitest {
namespace {

using namespace engine;

// Holds the canvas object that layout tests build under. It has no CanvasScaler, so on the default
// 1080 x 1920 screen a canvas unit is one pixel and sizes set in units can be compared with screen
// rects.
class LayoutTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    root = &MakeCanvas()->gameObject();
  }
  // The distance from the container's top edge to a child's top edge, and its left x.
  static Vec2 TopLeft(const RectTransform& container, const RectTransform& child) {
    // Screen y grows upwards while layouts are read from the top, so the vertical distance is the
    // difference of the two top edges. A child whose top is at 795 in a container that ends at 800
    // gives 5.
    UiRect c = container.ScreenRect(), r = child.ScreenRect();
    return {r.x - c.x, c.yMax() - r.yMax()};
  }
  GameObject* root = nullptr;
};

// One grid set-up with the places expected for four of its seven cells. `count` is the number of
// columns or rows, depending on the constraint, and means nothing for a flexible grid.
struct GridCase {
  const char* name;
  GridLayoutGroup::Corner corner;
  GridLayoutGroup::StartAxis axis;
  GridLayoutGroup::Constraint constraint;
  int count;
  TextAnchor alignment;
  std::vector<Vec2> expected;  // top-left of children 0, 1, 3 and 6
};

class GridPositions : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridPositions, PlaceCellsFromTheCorner) {
  const GridCase& c = GetParam();
  RectTransform* box = MakeAt("grid", root, {0, 0, 400, 800});
  auto* grid = box->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->spacing = {10, 10};
  // The order is left, right, top, bottom, so this insets the left and top by 5. Inside the 400
  // wide box 395 units remain for the columns.
  grid->padding = {5, 0, 5, 0};
  grid->startCorner = c.corner;
  grid->startAxis = c.axis;
  grid->constraint = c.constraint;
  grid->constraintCount = c.count;
  grid->childAlignment = c.alignment;
  std::vector<RectTransform*> cells;
  // The 30 x 30 is meant to be overwritten; each picked cell is checked for 100 x 100 after the
  // rebuild.
  for (int i = 0; i < 7; ++i) cells.push_back(MakeAt("cell" + std::to_string(i), &box->gameObject(), {0, 0, 30, 30}));
  LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
  // With three columns, 1 is the next cell along the row, 3 starts the second row and 6 sits alone
  // in the third. With two rows filled downwards, 3 ends the second column and 6 starts the
  // fourth, at x 5 + 3 * 110 = 335.
  const int picks[] = {0, 1, 3, 6};
  for (int k = 0; k < 4; ++k) {
    // `expected` is indexed by the position in `picks`, not by cell number, so both lists must
    // keep the same order and length.
    EXPECT_EQ(TopLeft(*box, *cells[picks[k]]), c.expected[k])
        << c.name << ", cell " << picks[k] << ": " << TopLeft(*box, *cells[picks[k]]).x << ", "
        << TopLeft(*box, *cells[picks[k]]).y;
    EXPECT_EQ(cells[picks[k]]->rect().size(), Vec2(100, 100)) << c.name;
  }
}

using G = GridLayoutGroup;
// Cells repeat every 110 units. Three columns take 3 * 100 + 2 * 10 = 320 of the 395 available, so
// centring adds 75 / 2 = 37.5 to the padding and starts at 42.5. The flexible grid also gets
// three, since a fourth would need 430. The start corner changes the filling order inside the
// block, not where the block sits: from the bottom, cell 0 is in the row at 225 and the last row
// is at 5, still at the top of the box.
INSTANTIATE_TEST_SUITE_P(Table, GridPositions,
                         ::testing::Values(GridCase{"three columns",
                                                    G::Corner::UpperLeft,
                                                    G::StartAxis::Horizontal,
                                                    G::Constraint::FixedColumnCount,
                                                    3,
                                                    TextAnchor::UpperLeft,
                                                    {{5, 5}, {115, 5}, {5, 115}, {5, 225}}},
                                           GridCase{"from the right",
                                                    G::Corner::UpperRight,
                                                    G::StartAxis::Horizontal,
                                                    G::Constraint::FixedColumnCount,
                                                    3,
                                                    TextAnchor::UpperLeft,
                                                    {{225, 5}, {115, 5}, {225, 115}, {225, 225}}},
                                           GridCase{"centred",
                                                    G::Corner::UpperLeft,
                                                    G::StartAxis::Horizontal,
                                                    G::Constraint::FixedColumnCount,
                                                    3,
                                                    TextAnchor::UpperCenter,
                                                    {{42.5f, 5}, {152.5f, 5}, {42.5f, 115}, {42.5f, 225}}},
                                           GridCase{"as many as fit",
                                                    G::Corner::UpperLeft,
                                                    G::StartAxis::Horizontal,
                                                    G::Constraint::Flexible,
                                                    0,
                                                    TextAnchor::UpperLeft,
                                                    {{5, 5}, {115, 5}, {5, 115}, {5, 225}}},
                                           GridCase{"two rows, down first",
                                                    G::Corner::UpperLeft,
                                                    G::StartAxis::Vertical,
                                                    G::Constraint::FixedRowCount,
                                                    2,
                                                    TextAnchor::UpperLeft,
                                                    {{5, 5}, {5, 115}, {115, 115}, {335, 5}}},
                                           GridCase{"from the bottom",
                                                    G::Corner::LowerLeft,
                                                    G::StartAxis::Horizontal,
                                                    G::Constraint::FixedColumnCount,
                                                    3,
                                                    TextAnchor::UpperLeft,
                                                    {{5, 225}, {115, 225}, {5, 115}, {5, 5}}}),
                         [](const auto& info) {
                           // Spaces and commas are not accepted in test names, so each becomes an
                           // underscore: "three columns" turns into "three_columns". The cleaned
                           // names must still differ from each other.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(LayoutTest, GridWithFitterGrowsToItsRows) {
  // Anchored and pivoted at the canvas's top-left corner, 400 wide and 10 high. With the pivot at
  // the top, a change of height moves the bottom edge.
  RectTransform* box = MakeRect("grid", root, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 10}});
  auto* grid = box->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->spacing = {10, 10};
  grid->padding = {5, 0, 5, 0};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  box->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 7; ++i) MakeAt("cell", &box->gameObject(), {0, 0, 10, 10});
  LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
  // Seven cells in three columns need three rows. Each takes 110 with its gap, and the last gap is
  // taken off again: 5 + 330 - 10 = 325.
  EXPECT_FLOAT_EQ(box->rect().height, 5 + 3 * 110 - 10);
  EXPECT_FLOAT_EQ(box->ScreenRect().yMax(), 1920) << "the pivot at the top stays put";
}

TEST_F(LayoutTest, ColumnRebuiltAfterAddingAChild) {
  // Stretched across the canvas with 80 taken off the width, so it is 1080 - 80 = 1000 wide. The
  // height starts at 0 and is left to the fitter.
  RectTransform* list = MakeRect("list", root, {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {-80, 0}});
  auto* column = list->gameObject().AddComponent<VerticalLayoutGroup>();
  column->spacing = 20;
  column->padding = {0, 0, 10, 0};
  // Otherwise children could be stretched to fill spare height, and the sums below rely on their
  // preferred 100.
  column->childForceExpandHeight = false;
  list->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto section = [&](const std::string& name) {
    RectTransform* s = MakeAt(name, &list->gameObject(), {0, 0, 10, 10});
    // The layout reads this preferred height; the 10 x 10 given above is a starting size that the
    // rebuild replaces.
    s->gameObject().AddComponent<LayoutElement>()->preferredHeight = 100;
    return s;
  };
  RectTransform* a = section("a");
  RectTransform* b = section("b");
  LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
  EXPECT_FLOAT_EQ(list->rect().height, 10 + 100 + 20 + 100);
  EXPECT_EQ(TopLeft(*list, *a), Vec2(0, 10));
  // Top padding 10, then a's height 100 and the gap of 20.
  EXPECT_EQ(TopLeft(*list, *b), Vec2(0, 130));
  EXPECT_FLOAT_EQ(b->rect().width, 1000) << "widths follow the column";
  // Children are placed from the list's top-left corner: the anchored y of b (pivot at its
  // bottom) is how far down its bottom edge is.
  EXPECT_FLOAT_EQ(b->anchoredPosition().y, -230);

  RectTransform* c = section("c");
  // The new child still has its 10 x 10 rect at the list's bottom-left corner. The list is 230
  // high, so the child's top edge is 230 - 10 = 220 below the list's.
  EXPECT_EQ(TopLeft(*list, *c), Vec2(0, 220)) << "not laid out until a rebuild";
  LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
  EXPECT_FLOAT_EQ(list->rect().height, 350);
  // Two children and two gaps come before it: 10 + 2 * (100 + 20) = 250. The list's height is 10 +
  // 3 * 100 + 2 * 20 = 350.
  EXPECT_EQ(TopLeft(*list, *c), Vec2(0, 250));

  // Hidden and ignored children take no room; the next frame lays out by itself.
  b->gameObject().SetActive(false);
  RectTransform* badge = section("badge");
  // Without this the badge would be a third visible child and the list would be 350 high again.
  badge->GetComponent<LayoutElement>()->ignoreLayout = true;
  Frame();
  // c moves up into b's old place, and the gap next to the hidden child goes as well: 10 + 100 +
  // 20 = 130, with a total height of 230.
  EXPECT_EQ(TopLeft(*list, *c), Vec2(0, 130));
  EXPECT_FLOAT_EQ(list->rect().height, 230);
}

// Each frame lays out every root canvas that holds a layout, also when the layout sits under
// a nested canvas, in a canvas made later than another one, or is a size fitter alone.
TEST_F(LayoutTest, FramesLayOutEveryCanvasThatHoldsALayout) {
  GameObject* second = &MakeCanvas("Second", 1)->gameObject();
  GameObject* nested = &MakeAt("nested", second, {0, 0, 500, 500})->gameObject();
  // The list's nearest canvas is now this one, not the root canvas "Second", so finding the layout
  // means looking through nested canvases.
  nested->AddComponent<Canvas>();
  RectTransform* list = MakeAt("list", nested, {0, 0, 300, 500});
  auto* column = list->gameObject().AddComponent<VerticalLayoutGroup>();
  column->childForceExpandHeight = false;
  RectTransform* a = MakeAt("a", &list->gameObject(), {0, 0, 10, 10});
  a->gameObject().AddComponent<LayoutElement>()->preferredHeight = 40;
  RectTransform* b = MakeAt("b", &list->gameObject(), {0, 0, 10, 10});
  b->gameObject().AddComponent<LayoutElement>()->preferredHeight = 60;
  // This one is on the first canvas and has no layout group at all, so a search for groups alone
  // would miss it.
  RectTransform* fitted = MakeAt("fitted", root, {0, 0, 10, 10});
  fitted->gameObject().AddComponent<LayoutElement>()->preferredWidth = 250;
  fitted->gameObject().AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  Frame();
  // b follows a's preferred height of 40 directly, as no spacing is set. Its width of 300 comes
  // from the list.
  EXPECT_EQ(TopLeft(*list, *b), Vec2(0, 40));
  EXPECT_FLOAT_EQ(b->rect().width, 300);
  EXPECT_FLOAT_EQ(fitted->rect().width, 250);

  // A layout switched off leaves its children where they are.
  column->SetEnabled(false);
  // Changed while the column is off. The next frame must leave b at 40, yet the new height must
  // not be lost.
  a->GetComponent<LayoutElement>()->preferredHeight = 100;
  Frame();
  EXPECT_EQ(TopLeft(*list, *b), Vec2(0, 40));
  column->SetEnabled(true);
  Frame();
  // Switching the column back on is enough to pick up the height of 100 set in the meantime,
  // without a forced rebuild.
  EXPECT_EQ(TopLeft(*list, *b), Vec2(0, 100));
}

TEST_F(LayoutTest, ColumnWithoutSizeControlAlignsChildrenInTheSpareRoom) {
  RectTransform* box = MakeAt("box", root, {0, 0, 300, 500});
  auto* column = box->gameObject().AddComponent<VerticalLayoutGroup>();
  // With control off the group places the children but leaves their sizes alone; with expansion
  // off as well, the spare room stays free for the alignment to share out.
  column->childControlWidth = column->childControlHeight = false;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  column->childAlignment = TextAnchor::MiddleCenter;
  RectTransform* tall = MakeAt("tall", &box->gameObject(), {0, 0, 80, 100});
  RectTransform* small = MakeAt("small", &box->gameObject(), {0, 0, 80, 50});
  LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
  // Sideways, (300 - 80) / 2 = 110. Downwards the pair is 150 high, which leaves 350 spare and
  // starts the block at 175. The second child follows at 175 + 100 = 275, so the children are
  // centred as one block and not each by itself.
  EXPECT_EQ(TopLeft(*box, *tall), Vec2(110, 175));
  EXPECT_EQ(TopLeft(*box, *small), Vec2(110, 275));
  EXPECT_EQ(small->rect().size(), Vec2(80, 50)) << "sizes are the children's own";
}

TEST_F(LayoutTest, FlexibleChildrenShareTheSpareRoom) {
  RectTransform* box = MakeAt("row", root, {0, 0, 600, 100});
  auto* row = box->gameObject().AddComponent<HorizontalLayoutGroup>();
  row->spacing = 0;
  // Off, so that the flexible widths alone decide who gets spare room and "fixed" stays at 200.
  row->childForceExpandWidth = false;
  auto child = [&](const char* name, float pref, float flex) {
    RectTransform* r = MakeAt(name, &box->gameObject(), {0, 0, 1, 1});
    auto* le = r->gameObject().AddComponent<LayoutElement>();
    le->preferredWidth = pref;
    le->flexibleWidth = flex;
    return r;
  };
  RectTransform* fixed = child("fixed", 200, 0);
  RectTransform* one = child("one", 100, 1);
  RectTransform* three = child("three", 0, 3);
  // Preferred widths take 200 + 100 + 0 = 300 of the 600, leaving 300 to share. The flexible
  // weights add up to 4, so one share is 75: "one" grows to 175 and "three" gets 3 * 75 = 225.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
  EXPECT_FLOAT_EQ(fixed->rect().width, 200);
  EXPECT_FLOAT_EQ(one->rect().width, 100 + 75);
  EXPECT_FLOAT_EQ(three->rect().width, 225);
  // The two children before it: 200 + 175 = 375, with no spacing.
  EXPECT_FLOAT_EQ(TopLeft(*box, *three).x, 375);
  // The child was made 1 unit high and has no preferred height, so the full 100 comes from the
  // row's default settings for the height.
  EXPECT_FLOAT_EQ(three->rect().height, 100) << "heights fill the row (forced to expand)";
}

}  // namespace
}  // namespace uitest
