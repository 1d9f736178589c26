/*
 * Checks the player record from its JSON text up to the enciphered file, and the play time that is
 * counted into it. PlayerData turns itself into text and overlays text onto itself, while
 * PlayerRecordFile stamps the date, enciphers, writes and loads. The tests compare the deciphered
 * file with the record in memory, so a fault in saving cannot be hidden by a matching fault in
 * loading. PlayTimeCounter is driven frame by frame, and the time span type is checked by its
 * arithmetic alone.
 */
#include "ProgressTest.hpp"

#include "engine/platform/Files.hpp"
#include "game/progress/DES.hpp"
#include "game/progress/PlayTimeCounter.hpp"
#include "game/progress/PlayerData.hpp"
#include "game/progress/PlayerRecordFile.hpp"
#include "game/progress/TimeSpanSerializable.hpp"

#include <limits>
#include <regex>

namespace {

using engine::LogLevel;
using game::LoadOutcome;
using game::PlayerData;
using game::PlayerRecordFile;

class PlayerRecordTest : public marrowby_test::ProgressTest {
 protected:
  // Deciphers the file directly, without PlayerRecordFile, to show what was really written. A file
  // that does not decipher fails the test and yields an empty text.
  std::string PlainRecord() {
    engine::Result<std::string> result =
        game::DES::DecryptFromBase64(ReadFile(Path("userPreferences.dat")), "mq7tz2wk");
    EXPECT_TRUE(result) << result.error();
    return result.value_or("");
  }
};

TEST_F(PlayerRecordTest, RecordJsonHasTheMembersInOrder) {
  PlayerData record;
  record.PlayTime = 120;
  record.SaveDate = "2024-05-01 \"17:03\"";
  record.RODOAccepted = true;
  record.completedGamesNumber = 14;
  record.restartsGamesCount = 3;
  EXPECT_EQ(record.ToJson(),
            "{\"Money\":0,\"PlayTime\":120.0,\"SaveDate\":\"2024-05-01 \\\"17:03\\\"\",\"RODOAccepted\":true,"
            "\"gameRated\":false,\"completedGamesNumber\":14,\"restartsGamesCount\":3,"
            "\"displayedInterstitialAds\":0,\"displayedRewardedAds\":0}");
  // Widened to a double, 0.1f is about 0.10000000149, so a writer that went through double would
  // print those extra digits.
  record.PlayTime = 0.1f;  // the float's shortest form, and it reads back the same
  EXPECT_NE(record.ToJson().find("\"PlayTime\":0.1,"), std::string::npos) << record.ToJson();
  PlayerData back;
  ASSERT_TRUE(back.Overlay(record.ToJson()));
  EXPECT_EQ(back, record);
}

// Every PlayTime the game writes reads back as the very same float, including the rare
// float whose shortest decimal, read through a double, rounds to its neighbour.
TEST_F(PlayerRecordTest, PlayTimeReadsBackAsTheSameFloat) {
  struct Case {
    float playTime;
    const char* written;  // how it appears in the text; null: any form
  };
  // The largest floats must not come back as infinity, nor the smallest positive one as zero.
  for (const Case& c :
       {Case{120.0f, "120.0"}, Case{0.1f, "0.1"}, Case{7.038531e-26f, nullptr}, Case{-7.038531e-26f, nullptr},
        Case{std::numeric_limits<float>::max(), nullptr}, Case{-std::numeric_limits<float>::max(), nullptr},
        Case{std::numeric_limits<float>::denorm_min(), nullptr}}) {
    SCOPED_TRACE(c.playTime);
    PlayerData record;
    record.PlayTime = c.playTime;
    const std::string text = record.ToJson();
    if (c.written) {
      // The closing comma is part of the search, so 120.0 cannot match the start of a longer
      // number such as 120.01.
      EXPECT_NE(text.find(std::string("\"PlayTime\":") + c.written + ","), std::string::npos) << text;
    }
    PlayerData back;
    ASSERT_TRUE(back.Overlay(text)) << text;
    EXPECT_EQ(back.PlayTime, c.playTime) << text;
  }
}

TEST_F(PlayerRecordTest, OverlayReplacesOnlyTheMembersPresent) {
  PlayerData record;
  record.gameRated = true;
  record.Money = 7;
  // An old record without "gameRated", with a whole-number PlayTime and a member
  // this version does not know.
  ASSERT_TRUE(record.Overlay("{\"Money\":3,\"PlayTime\":40,\"completedGamesNumber\":2,\"legacy\":[1]}"));
  EXPECT_EQ(record.Money, 3);
  EXPECT_EQ(record.PlayTime, 40.0f);
  EXPECT_EQ(record.completedGamesNumber, 2);
  EXPECT_TRUE(record.gameRated);

  const PlayerData before = record;
  // In turn: a text for a number, a fraction for a whole number, a number for a flag, a value past
  // the 32-bit range, an array instead of an object, and a text cut off after a good member. The
  // last one would set Money to 1 if members were applied while still reading.
  for (const char* bad : {"{\"Money\":\"many\"}", "{\"completedGamesNumber\":3.5}", "{\"gameRated\":1}",
                          "{\"restartsGamesCount\":99999999999}", "[1,2]", "{\"Money\":1,"}) {
    SCOPED_TRACE(bad);
    engine::Status read = record.Overlay(bad);
    EXPECT_FALSE(read);
    EXPECT_FALSE(read.error().empty());
    EXPECT_EQ(record, before);  // all or nothing
  }
}

TEST_F(PlayerRecordTest, SaveAndLoadThroughTheFile) {
  PlayerRecordFile file;
  EXPECT_EQ(file.Path(), Path("userPreferences.dat"));
  PlayerData record;
  EXPECT_EQ(file.LoadFromFile(record), LoadOutcome::Missing);
  EXPECT_EQ(record, PlayerData{});

  record.restartsGamesCount = 5;
  // Save writes the date into the caller's record as well, which is why the file can be compared
  // with record.ToJson() afterwards.
  ASSERT_TRUE(file.Save(record));
  EXPECT_TRUE(std::regex_match(record.SaveDate, std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")))
      << record.SaveDate;
  EXPECT_EQ(PlainRecord(), record.ToJson());
  // An exact listing also shows that no temporary file stays behind.
  EXPECT_EQ(Listing(dir_), std::vector<std::string>{"userPreferences.dat"});

  PlayerData loaded;
  EXPECT_EQ(file.LoadFromFile(loaded), LoadOutcome::Loaded);
  EXPECT_EQ(loaded, record);
}

// A save left to the background writer makes the same file as one written at once, and a
// write that cannot be made is logged with its reason.
TEST_F(PlayerRecordTest, SaveLaterWritesTheSameRecordOrLogsWhyNot) {
  PlayerRecordFile file;
  PlayerData record;
  record.completedGamesNumber = 7;
  file.SaveLater(record);
  EXPECT_FALSE(record.SaveDate.empty()) << "stamped at once";
  EXPECT_EQ(PlainRecord(), record.ToJson());
  PlayerData loaded;
  EXPECT_EQ(file.LoadFromFile(loaded), LoadOutcome::Loaded);
  EXPECT_EQ(loaded, record);

  WriteFile(Path("blocker"), "a file where a folder should be");
  // A path that runs through an ordinary file cannot be created, so this write is bound to fail.
  PlayerRecordFile blocked(Path("blocker") + "/userPreferences.dat", "mq7tz2wk");
  blocked.SaveLater(record);
  // The failure happens in the background writer, so the log can be checked only after the pending
  // writes have ended.
  engine::Files::FinishWrites();
  EXPECT_TRUE(Logged(LogLevel::Error, {"Could not save the player record to", "blocker/userPreferences.dat"}))
      << LogText();
}

TEST_F(PlayerRecordTest, DamagedRecordIsLoggedKeptAsideAndReplacedAtTheNextSave) {
  struct Case {
    const char* plain;   // the record's text inside the envelope
    const char* reason;  // what the log says of it
  };
  // Both texts are enciphered correctly, so the load gets past the envelope and fails on the
  // content: the first is cut short, the second holds a number beyond the range of a double.
  for (const Case& c :
       {Case{"{\"Money\":", "not valid JSON (at byte"}, Case{"{\"PlayTime\":1e999}", "number too large to read"}}) {
    SCOPED_TRACE(c.plain);
    // Each case needs an empty folder, or the copy kept aside by the case before would be counted
    // too.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    const std::string damaged = game::DES::EncryptToBase64(c.plain, "mq7tz2wk");
    WriteFile(Path("userPreferences.dat"), damaged);
    PlayerRecordFile file;
    PlayerData record;
    EXPECT_EQ(file.LoadFromFile(record), LoadOutcome::Damaged);
    EXPECT_EQ(record, PlayerData{});
    EXPECT_TRUE(Logged(LogLevel::Error, {"player record", "userPreferences.dat", c.reason, "kept as"})) << LogText();
    std::vector<std::string> aside = FilesStartingWith("userPreferences.dat.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(Path(aside[0])), damaged);

    record.gameRated = true;
    ASSERT_TRUE(file.Save(record));
    PlayerData again;
    EXPECT_EQ(file.LoadFromFile(again), LoadOutcome::Loaded);
    EXPECT_TRUE(again.gameRated);
  }
}

TEST_F(PlayerRecordTest, PlayTimeGrowsInWholeStepsOfGameTime) {
  PlayerData record;
  game::PlayTimeCounter counter;  // 10 s steps
  // 35 s of frames make three whole steps of 10 s; the remaining 5 s stay pending in the counter
  // and are not yet in the record.
  for (int frame = 0; frame < 35 * 60; ++frame) counter.Advance(record, 1.0 / 60);
  EXPECT_EQ(record.PlayTime, 30.0f);

  // With the time scale at 0 no game time passes, however long the frames run.
  for (int frame = 0; frame < 6000; ++frame) counter.Advance(record, 0.0 * (1.0 / 60));
  EXPECT_EQ(record.PlayTime, 30.0f);
  // 5 + 5.5 is 10.5 s, one step. The half second to spare keeps rounding in the 2100 small
  // additions from deciding the result.
  EXPECT_EQ(counter.Advance(record, 5.5), 10);  // 5 s were already pending
  EXPECT_EQ(record.PlayTime, 40.0f);
  EXPECT_EQ(counter.Advance(record, -3), 0);
  // Two whole steps fit into 25 s, which takes PlayTime from 40 to 60.
  EXPECT_EQ(counter.Advance(record, 25), 20);
  EXPECT_EQ(record.PlayTime, 60.0f);
}

TEST(TimeSpanSerializableTest, PartsAddUpPastTheirUsualRange) {
  // The parts are days, hours, minutes and seconds. 25 hours are not refused or wrapped but simply
  // summed to 90000 s.
  const game::TimeSpanSerializable span(0, 25, 0, 0);
  const std::chrono::seconds duration = span;
  EXPECT_EQ(duration, std::chrono::days(1) + std::chrono::hours(1));
  EXPECT_EQ(static_cast<std::chrono::seconds>(game::TimeSpanSerializable::Zero()), std::chrono::seconds(0));
  EXPECT_EQ(static_cast<std::chrono::seconds>(game::TimeSpanSerializable(1, 2, 3, 4)),
            std::chrono::seconds(86400 + 7200 + 180 + 4));
}

}  // namespace
