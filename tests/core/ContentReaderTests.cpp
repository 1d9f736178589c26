// The content reader: parsing a file's text, the typed getters, and the one form of
// message with the file and the place.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/core/ContentReader.hpp"
#include "engine/core/Registry.hpp"

namespace coretest {
namespace {

using engine::ContentError;
using engine::ContentNotation;
using engine::ContentReader;
using engine::Json;

// The enum is declared in its own early block because its name table below has to stand at global
// scope; the namespaces are then opened again for the tests.
enum class Shade { Light, Dark };

}  // namespace
}  // namespace coretest

// The order of this table shows in messages: a wrong value is answered with "Light" before "Dark",
// as the bad enum case expects word for word.
ENGINE_ENUM_NAMES(coretest::Shade, {{"Light", coretest::Shade::Light}, {"Dark", coretest::Shade::Dark}});

namespace coretest {
namespace {

// No file of this name is opened here. The text is handed over directly, and the name only has to
// come back at the head of each message.
const std::string kFile = "content/test.json";

// The message of the ContentError that `read` throws, or "" when it throws none.
std::string FaultOf(const std::function<void()>& read) {
  // Only ContentError is turned into text. An exception of another type passes through and fails
  // the test that called, so a raw parser exception can't be mistaken for a proper message.
  try {
    read();
  } catch (const ContentError& e) {
    return e.what();
  }
  // An empty result means that nothing was thrown, so a test that compares it with a real message
  // fails when the fault goes unnoticed.
  return "";
}

TEST(ContentReader, ParsingFaultsNameTheFile) {
  struct Case {
    const char* what;
    const char* text;
    // Only the beginning of the message, since the parser's own explanation may follow it.
    const char* says;
  };
  // In the first case the text stops after six characters, so the parser reports column 7, the
  // place where it wanted the next one. The third holds the byte 0xff, which can't occur in UTF-8.
  const Case cases[] = {
      {"syntax", "{\"a\": ", "content/test.json: not valid JSON: parse error at line 1, column 7"},
      {"number too large", "{\"a\": 1e999}", "content/test.json: not valid JSON: number overflow parsing '1e999'"},
      {"bad text", "[\"\xff\"]", "content/test.json: not valid JSON: parse error"},
      {"comment where none are allowed", "// note\n{}", "content/test.json: not valid JSON: parse error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string m = FaultOf([&] { engine::ParseContent(c.text, kFile); });
    // Cutting the message to the length of the expected text makes this a prefix check. A message
    // that is too short is compared whole and fails without reading past its end.
    EXPECT_EQ(m.substr(0, std::string(c.says).size()), c.says) << m;
    // The JSON library starts its own messages with a bracketed tag of this form, which must not
    // reach whoever edits the content.
    EXPECT_EQ(m.find("[json.exception"), std::string::npos) << m;
  }
  // The last argument permits comments, here both a line and a block comment. Without it the same
  // opening line is a fault, as the table above shows.
  EXPECT_EQ(engine::ParseContent("// note\n{\"a\": 1 /* one */}", kFile, true)["a"], 1);
}

TEST(ContentReader, WholeNumbersAreCheckedBeforeTheyBecomeInts) {
  struct Case {
    const char* json;
    // INT_MIN and INT_MAX stand for "no limit" in the wording: with INT_MAX as `most` a fault says
    // "at least 1", and with INT_MIN as `least` it says "at most -1".
    int least, most;
    int value;          // when accepted
    const char* fault;  // "" when accepted
  };
  // The range must be checked on the JSON number, before it is narrowed. 1e300 converted straight
  // to int would be undefined behaviour, and 18446744073709551615 fits only an unsigned 64-bit
  // value. A fraction of zero is accepted, so 3.0 gives 3, while 3.5 is refused as not whole. A
  // value beyond int names the full int range even when no limits were asked for.
  const Case cases[] = {
      {"3", INT_MIN, INT_MAX, 3, ""},
      {"3.0", INT_MIN, INT_MAX, 3, ""},
      {"-7", INT_MIN, INT_MAX, -7, ""},
      {"2147483647", INT_MIN, INT_MAX, INT_MAX, ""},
      {"-2147483648", INT_MIN, INT_MAX, INT_MIN, ""},
      {"-2147483648.0", INT_MIN, INT_MAX, INT_MIN, ""},
      {"5", 1, 5, 5, ""},
      {"3.5", INT_MIN, INT_MAX, 0, "expected a whole number, got 3.5"},
      {"\"3\"", INT_MIN, INT_MAX, 0, "expected a whole number, got \"3\""},
      {"true", 1, INT_MAX, 0, "expected a whole number of at least 1, got true"},
      {"2147483648", INT_MIN, INT_MAX, 0, "expected a whole number from -2147483648 to 2147483647, got 2147483648"},
      {"-2147483649", INT_MIN, INT_MAX, 0, "expected a whole number from -2147483648 to 2147483647"},
      {"18446744073709551615", INT_MIN, INT_MAX, 0, "expected a whole number from -2147483648 to 2147483647"},
      {"1e300", INT_MIN, INT_MAX, 0, "expected a whole number from -2147483648 to 2147483647, got 1e+300"},
      {"-1e20", 0, 10, 0, "expected a whole number from 0 to 10"},
      {"6", 1, 5, 0, "expected a whole number from 1 to 5, got 6"},
      {"0", INT_MIN, -1, 0, "expected a whole number of at most -1, got 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Json j = Json::parse(c.json);
    // The third argument names the place of the root value, so it appears between the file and the
    // fault.
    ContentReader in(j, kFile, "setting 'count'");
    if (*c.fault == '\0') {
      EXPECT_EQ(in.Int(c.least, c.most), c.value);
    } else {
      std::string m = FaultOf([&] { in.Int(c.least, c.most); });
      // The 19 is the length of ": setting 'count': ", so the cut falls right after the expected
      // fault text and ignores what follows, such as the value in cases that leave it out. A
      // change to the label above changes this number too.
      EXPECT_EQ(m.substr(0, kFile.size() + 19 + std::string(c.fault).size()), kFile + ": setting 'count': " + c.fault);
    }
  }
}

TEST(ContentReader, ValuesOfEachKind) {
  // One member for each getter, with vectors in both notations: a list and an object with x and y.
  Json j = Json::parse(R"({"on": true, "f": -2.5, "t": "hi", "v2": [1, 2], "v2o": {"x": 3, "y": 4},
                          "v3": [1, 2, 3], "v3short": [1, 2], "c": "#ff000080", "e": "Dark", "pick": "b"})");
  ContentReader in(j, kFile);
  EXPECT_TRUE(in.Member("on").Bool());
  EXPECT_FLOAT_EQ(in.Member("f").Float(), -2.5f);
  EXPECT_EQ(in.Member("t").String(), "hi");
  // Name reads the same text as String but refuses an empty one, which the fault table below
  // covers.
  EXPECT_EQ(in.Member("t").Name(), "hi");
  EXPECT_TRUE(in.Member("v2").Vector2() == engine::Vec2(1, 2));
  EXPECT_TRUE(in.Member("v2o").Vector2() == engine::Vec2(3, 4));
  EXPECT_TRUE(in.Member("v3").Vector3() == engine::Vec3(1, 2, 3));
  // A list of two is accepted for a 3D vector and leaves z at 0. The 2D getter is stricter: it
  // refuses a list of three.
  EXPECT_TRUE(in.Member("v3short").Vector3() == engine::Vec3(1, 2, 0));
  // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(in.Member("c").Colour().a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(in.Member("e").Enum<Shade>(), Shade::Dark);
  // The result is the index in the list of choices, so "b" gives 1.
  EXPECT_EQ(in.Member("pick").OneOf({"a", "b"}), 1u);
  // An absent member gives a false result here, where Member would throw.
  EXPECT_FALSE(in.Optional("missing"));
  EXPECT_TRUE(in.Has("on"));
  EXPECT_EQ(in.Member("v3").Items().size(), 3u);
}

struct FaultCase {
  const char* what;
  // Decides how the place is written and, in the Path form, also how the value is described.
  ContentNotation notation;
  const char* json;
  // Must run into the fault itself; the reader it gets stands at the root of `json`.
  std::function<void(const ContentReader&)> read;
  std::string says;  // the whole message
};

TEST(ContentReader, FaultsNameTheFileAndThePlaceInTheFilesNotation) {
  const auto W = ContentNotation::Words;
  const auto Q = ContentNotation::QuotedNames;
  const auto P = ContentNotation::Path;
  // The same kind of place reads 'a', item 1 in Words, "groups", item 0 in QuotedNames and
  // worlds[0].levels[1] in Path. Path also says what was found, such as "a list", where the others
  // quote the JSON after "got". At replaces the place reached so far: 'groups', item 0 becomes
  // group 'Music', and later members are added to that.
  const std::vector<FaultCase> cases = {
      {"number", W, R"({"a": [1, "x"]})", [](const ContentReader& in) { in.Member("a").Item(1).Float(); },
       "content/test.json: 'a', item 1: expected a number, got \"x\""},
      {"number beyond float", W, R"({"a": 1e300})", [](const ContentReader& in) { in.Member("a").Float(); },
       "content/test.json: 'a': expected a number that fits a float, got 1e+300"},
      {"own words", W, R"({"groups": [{"trim": "loud"}]})",
       [](const ContentReader& in) { in.Member("groups").Item(0).At("group 'Music'").Member("trim").Float(); },
       "content/test.json: group 'Music', 'trim': expected a number, got \"loud\""},
      {"quoted names", Q, R"({"groups": [{"trim": "loud"}]})",
       [](const ContentReader& in) { in.Member("groups").Item(0).Member("trim").Float(); },
       "content/test.json: \"groups\", item 0, \"trim\": expected a number, got \"loud\""},
      {"top level", W, "[]", [](const ContentReader& in) { in.ExpectObject("an object with \"groups\""); },
       "content/test.json: expected an object with \"groups\", got []"},
      {"missing member", W, R"({"a": {}})", [](const ContentReader& in) { in.Member("a").Member("b"); },
       "content/test.json: 'a': missing member 'b'"},
      {"unknown member", W, R"({"a": 1, "colour": 2})",
       [](const ContentReader& in) {
         // The second argument is the noun for the message, "unknown key". The permitted "b" is
         // absent from the JSON and that is no fault: the list limits members but doesn't require
         // them.
         in.AllowOnly({"a", "b"}, "key");
       },
       "content/test.json: unknown key 'colour' (expected one of: a, b)"},
      {"unknown quoted member", Q, R"({"extra": 2})", [](const ContentReader& in) { in.AllowOnly({"a"}, "entry"); },
       "content/test.json: unknown entry \"extra\" (expected one of: a)"},
      {"long value shortened", W, R"({"a": "0123456789012345678901234567890123456789012345678901234567890"})",
       [](const ContentReader& in) { in.Member("a").Bool(); },
       "content/test.json: 'a': expected true or false, got "
       "\"01234567890123456789012345678901234567890123456789012345..."},
      {"bad colour", W, R"(["#12345"])", [](const ContentReader& in) { in.Item(0).Colour(); },
       "content/test.json: item 0: expected an HTML colour such as \"#ff8800\" or \"#ff880080\", got \"#12345\""},
      {"bad enum", W, R"("Grey")", [](const ContentReader& in) { in.Enum<Shade>(); },
       "content/test.json: expected one of \"Light\" \"Dark\", got \"Grey\""},
      {"choice in own words", W, R"("Easy")",
       [](const ContentReader& in) {
         // The second argument replaces the wording after "expected"; the choices themselves still
         // decide what is accepted.
         in.OneOf({"Standard", "Hard"}, "\"Standard\" or \"Hard\"");
       },
       "content/test.json: expected \"Standard\" or \"Hard\", got \"Easy\""},
      {"empty name", W, R"({"name": ""})", [](const ContentReader& in) { in.Member("name").Name(); },
       "content/test.json: 'name': expected a non-empty text, got \"\""},
      {"vector", W, R"({"at": [1, 2, 3]})", [](const ContentReader& in) { in.Member("at").Vector2(); },
       "content/test.json: 'at': expected a 2D vector [x, y], got [1,2,3]"},
      {"path: top level", P, "[]", [](const ContentReader& in) { in.ExpectObject("a catalogue object"); },
       "content/test.json: the top level: expected a catalogue object, found a list"},
      {"path: member and items", P, R"({"worlds": [{"levels": [{}, {"count": "five"}]}]})",
       [](const ContentReader& in) { in.Member("worlds").Item(0).Member("levels").Item(1).Member("count").Int(1); },
       "content/test.json: worlds[0].levels[1].count: expected a whole number of at least 1, found the text \"five\""},
      {"path: missing member", P, R"({"worlds": [{}]})",
       [](const ContentReader& in) { in.Member("worlds").Item(0).Member("levels"); },
       "content/test.json: worlds[0]: missing member \"levels\""},
      {"path: unknown member", P, R"({"worlds": [{"level": 1}]})",
       [](const ContentReader& in) {
         // In the Path form the unknown member becomes part of the place, worlds[0].level, instead
         // of being named after the noun.
         in.Member("worlds").Item(0).AllowOnly({"worldId", "levels"});
       },
       "content/test.json: worlds[0].level: unknown member (expected one of: worldId, levels)"},
      {"path: an object found", P, R"({"a": {"b": 1}})", [](const ContentReader& in) { in.Member("a").Float(); },
       "content/test.json: a: expected a number, found an object"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    Json j = Json::parse(c.json);
    ContentReader in(j, kFile, c.notation);
    // Whole messages are compared, so a change of wording or punctuation in the reader needs the
    // same change here.
    EXPECT_EQ(FaultOf([&] { c.read(in); }), c.says);
  }
}

TEST(ContentReader, MembersAndItemsKnowTheirPlaces) {
  // The text has "b" first on purpose: the expected list below shows that members come in key
  // order, not in the order of the text.
  Json j = Json::parse(R"({"b": [10, 20], "a": {"x": 1}})");
  ContentReader in(j, kFile, "object 'Root'");
  std::vector<std::string> seen;
  for (const ContentReader& m : in.Members()) seen.push_back(m.key() + " @ " + m.place());
  EXPECT_EQ(seen, (std::vector<std::string>{"a @ object 'Root', 'a'", "b @ object 'Root', 'b'"}));
  // Items counts from 0, so index 1 is called item 1, and the root's label stays at the front of
  // the place.
  EXPECT_EQ(in.Member("b").Items()[1].place(), "object 'Root', 'b', item 1");
  EXPECT_EQ(in.Member("b").Items()[1].Int(), 20);
  // The argument words the expectation only; an object is refused because it isn't a list.
  EXPECT_EQ(FaultOf([&] { in.Member("a").Items("a list of points"); }),
            "content/test.json: object 'Root', 'a': expected a list of points, got {\"x\":1}");
}

}  // namespace
}  // namespace coretest
