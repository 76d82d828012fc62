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
    const Replay got = PlayReplay(row_.game, row_.key, want.steps, want.seed);
    const std::string diff = CompareReplays(want, got);
    EXPECT_EQ(diff, "") << path;
  }

 private:
  GameRow row_;
};

const bool kRegistered = [] {
  for (const GameRow& row : EveryGameRow()) {
    ::testing::RegisterTest("GoldenReplay", GameCaseName(row).c_str(), nullptr, nullptr,
                            __FILE__, __LINE__,
                            [row]() -> ::testing::Test* { return new GoldenReplayTest(row); });
  }
  return true;
}();

}  // namespace
