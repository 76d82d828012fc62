// The family templates (app/games.h), each standing in for a game of its
// family: played through the kit's checks like every game, and never a
// game of the collection.
#include <gtest/gtest.h>

#include <cstring>

#include "app/games.h"
#include "kit/game_kit.h"
#include "kit/game_rows.h"
#include "kit/host_fixture.h"
#include "kit/test_hooks.h"

namespace {

#ifdef ZEM_TEST_HOOKS
const TemplateGame* TemplateOf(const GameRow& row) {
  for (const TemplateGame& t : TemplateGames())
    if (std::strcmp(t.Key, row.key) == 0) return &t;
  return nullptr;
}

class FamilyTemplate : public ::testing::TestWithParam<GameRow>, public HeadlessHost {};

TEST_P(FamilyTemplate, PlaysThroughTheKitInPlaceOfAGameOfItsFamily) {
  const TemplateGame* t = TemplateOf(GetParam());
  ASSERT_NE(t, nullptr) << GetParam().key << " has a kit row but no row in the registry";
  ASSERT_EQ(t->Entry.No, GetParam().game);
  const GameStandIn standIn(t->Entry);
  const KitGame g = GetParam().describe(GetParam().game);
  const AutoPlayResult r = RunAutoPlay(g, g.deals);
  EXPECT_EQ(r.banners, g.deals);
  EXPECT_EQ(f().SelectionWins, r.wins);
  RunRandomInput(g, g.events, g.seed);
}

INSTANTIATE_TEST_SUITE_P(Template, FamilyTemplate, ::testing::ValuesIn(TemplateRows()),
                         [](const ::testing::TestParamInfo<GameRow>& info) {
                           return GameCaseName(info.param);
                         });

TEST(FamilyTemplates, EachHasAKitRowAndStandsInOnlyWhileAsked) {
  ASSERT_EQ(TemplateGames().size(), TemplateRows().size());
  for (const TemplateGame& t : TemplateGames()) {
    bool hasRow = false;
    for (const GameRow& r : TemplateRows()) hasRow |= std::strcmp(r.key, t.Key) == 0;
    EXPECT_TRUE(hasRow) << t.Key;
    // Not a game of the collection: the registry's row keeps its number.
    for (const GameEntry& e : BuiltGames()) EXPECT_NE(e.Idle.Call, t.Entry.Idle.Call) << t.Key;
    const GameEntry& own = GameEntryFor(t.Entry.No);
    {
      const GameStandIn standIn(t.Entry);
      EXPECT_EQ(&GameEntryFor(t.Entry.No), &t.Entry) << t.Key;
    }
    EXPECT_EQ(&GameEntryFor(t.Entry.No), &own) << t.Key;
  }
}
#else
TEST(FamilyTemplates, PlayThroughTheKit) { GTEST_SKIP() << kWithoutTestHooks; }
#endif

}  // namespace
