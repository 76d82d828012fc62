// Every game replayed from its recording in tests/golden/: the same seed,
// the same number of steps in auto-play, and after every step the same
// host. A replay that fails shows a change of behaviour: find it, never
// record the game again to make it pass. The loop skips steps that would
// change nothing only outside auto-play (app/rest.h), so here every step
// runs and the recordings compare step by step, not as sequences of
// distinct states.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "kit/game_rows.h"
#include "kit/golden_replay.h"

namespace {

class GoldenReplayTest : public ::testing::Test {
 public:
  explicit GoldenReplayTest(const GameRow& row) : row_(row) {}
  void TestBody() override {
    const std::string path =
        std::string(ZEM_GOLDEN_DIR) + "/" + ReplayFileName(row_.game, row_.key);
    std::ifstream file(path);
    ASSERT_TRUE(file) << "no recording " << path
                      << " (zem_golden_record makes one; see tests/golden/README.md)";
    std::stringstream text;
    text << file.rdbuf();
    Replay want;
    std::string error;
    ASSERT_TRUE(ParseReplay(text.str(), want, error)) << path << ": " << error;
    ASSERT_EQ(want.game, row_.game) << path;
    ASSERT_GE(want.banners.size(), 3u) << path << " records fewer than three banners";
    const std::string differs = CheckReplay(want);
    if (!differs.empty()) ADD_FAILURE() << path << ": " << differs;
  }

 private:
  GameRow row_;
};

// A recording whose step `step` says `from` where the game does `to`: what
// the replay then names.
std::string Tampered(const Replay& played, const std::string& from, const std::string& to) {
  Replay want = played;
  for (ReplayStep& s : want.trace) {
    const size_t at = s.changes.find(from);
    if (at == std::string::npos) continue;
    s.changes.replace(at, from.size(), to);
    s.digest ^= 1;
    return CheckReplay(want);
  }
  return "no step changes " + from;
}

TEST(GoldenReplayFormat, ATraceReadsBackAndADifferenceIsNamedWithBothValues) {
  const Replay played = PlayReplay(1, "Pyramid", 400);
  Replay read;
  std::string error;
  ASSERT_TRUE(ParseReplay(FormatReplay(played), read, error)) << error;
  EXPECT_EQ(FormatReplay(read), FormatReplay(played));
  EXPECT_EQ(CheckReplay(read), "");

  const struct {
    std::string from, to, named;
  } cases[] = {
      {"Delay=20", "Delay=21", "Delay (the pause the step asked for): recorded 21, played 20"},
      {"Phase=4", "Phase=6", "Phase: recorded 6, played 4"},
      // A card taken from the stock moves the rest of the pile up a place.
      {"Deck=<<1", "Deck=<<2", "Deck[0]: recorded "},
      {"LayoutRaised[23]=1", "LayoutRaised[22]=1", "LayoutRaised[22]: recorded 1, played 0"},
      {"SparePile[0]=", "SparePile[0]=0 SparePile[1]=", "SparePile[0]: recorded 0 (2S), played "},
  };
  for (const auto& c : cases) {
    const std::string differs = Tampered(played, c.from, c.to);
    EXPECT_NE(differs.find(c.named), std::string::npos) << c.from << " -> " << c.to << ": " << differs;
  }
}

TEST(GoldenReplayFormat, TheTextsAStepWritesAreTraced) {
  // Napoleon writes its captions onto the window.
  const Replay played = PlayReplay(93, "Napoleon", 200);
  std::string wrote;
  for (const ReplayStep& s : played.trace)
    if (s.changes.find("Wrote=") != std::string::npos) wrote += s.changes + "\n";
  EXPECT_NE(wrote.find("Wrote=120,344,18,#ffff00,until-next-step,\"ナポレオンを決めます。\""),
            std::string::npos)
      << wrote;
  const std::string differs =
      Tampered(played, "\"ナポレオンを決めます。\"", "\"ナポレオンを決めません。\"");
  EXPECT_NE(differs.find("Wrote (the texts the step wrote): recorded 120,344,18,#ffff00,"
                         "until-next-step,\"ナポレオンを決めません。\""),
            std::string::npos)
      << differs;
}

const bool kRegistered = [] {
  for (const GameRow& row : EveryGameRow()) {
    ::testing::RegisterTest("GoldenReplay", GameCaseName(row).c_str(), nullptr, nullptr,
                            __FILE__, __LINE__,
                            [row]() -> ::testing::Test* { return new GoldenReplayTest(row); });
  }
  return true;
}();

}  // namespace
