// Every short text that asks or answers the player while a game waits for
// him (a refusal, a prompt, a question) stands on the window through the
// wait's redraws and is gone after his next input.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "games/four_player/rummy/rummy.h"
#include "kit/game_rows.h"
#include "kit/golden_replay.h"
#include "kit/host_fixture.h"

namespace {

struct TextCase {
  const char* name;
  int game;
  int x, y, points;  // where the text is written
  const char* text;  // nullptr: whatever stands there (a number)
  // Brings the game near the text on top of the random presses, or null.
  std::function<void(HeadlessHost&)> prepare = nullptr;
};

const StandingText* StandingAt(const TForm1& f, int x, int y) {
  for (const StandingText& t : f.StandingTexts)
    if (t.X == x && t.Y == y && t.Until == Stand::UntilInput) return &t;
  return nullptr;
}

bool Wanted(const TForm1& f, const TextCase& c) {
  const StandingText* t = StandingAt(f, c.x, c.y);
  return t && (!c.text || t->Text == c.text);
}

// The game under random presses at its aims (a start click whenever it
// waits for one) until the text stands; false if it never did.
bool Provoke(HeadlessHost& h, const TextCase& c, const KitGame& g) {
  std::mt19937 rng(static_cast<unsigned>(c.game * 7919 + c.y));
  for (int event = 0; event < 4000; ++event) {
    for (int n = static_cast<int>(rng() % 6); n >= 0; --n) {
      if (c.prepare) c.prepare(h);
      if (Wanted(h.f(), c)) return true;
      h.Step();
    }
    if (c.prepare) c.prepare(h);
    if (Wanted(h.f(), c)) return true;
    if (h.f().Phase == PhaseWaitStart) {
      h.Click(300, 200);
    } else if (!g.aims.empty() && rng() % 4 != 0) {
      const auto [x, y] = g.aims[rng() % g.aims.size()];
      h.Click(x, y);
    } else {
      h.Click(static_cast<int>(rng() % 599) + 1, static_cast<int>(rng() % 399) + 1);
    }
    if (Wanted(h.f(), c)) return true;
  }
  return false;
}

// Where the text lies on the window: its advance and height in the table's
// font, as WindowText writes it.
QRect TextBand(const StandingText& t) {
  QFont font(QStringLiteral("IPA P Gothic"));
  font.setPixelSize(t.Points * 96 / 72);
  const QFontMetrics m(font);
  return QRect(t.X, t.Y, m.horizontalAdvance(QString::fromStdString(t.Text)), m.height())
      .intersected(QRect(0, 0, 600, 400));
}

bool Shows(TForm1& f, const QRect& band) {
  return f.Image1->copy(band) != f.TableBackBuffer->copy(band);
}

KitGame KitOf(int game) {
  for (const GameRow& row : EveryGameRow())
    if (row.game == game) return row.describe(game);
  return {};
}

void ExpectStandsUntilInput(const TextCase& c) {
  HeadlessHost h(c.game);
  ASSERT_TRUE(Provoke(h, c, KitOf(c.game)))
      << "the text never came (Phase " << h.f().Phase << ", PhaseStep " << h.f().PhaseStep
      << ", Turn " << h.f().Turn << ")";
  TForm1& f = h.f();
  const StandingText text = *StandingAt(f, c.x, c.y);
  EXPECT_EQ(text.Points, c.points);
  const QRect band = TextBand(text);
  EXPECT_TRUE(Shows(f, band)) << "written";
  // The wait: three seconds of its steps, the last half without a change
  // of the game, which waits for the player.
  const uint32_t from = h.platform.now;
  const int repaints = h.platform.repaints;
  while (h.platform.now - from < 1500) h.Step();
  const uint64_t waiting = HostDigest(f);
  while (h.platform.now - from < 3000) {
    h.Step();
    ASSERT_EQ(HostDigest(f), waiting) << "the game went on without the player";
  }
  EXPECT_TRUE(Shows(f, band)) << "still on the window after " << h.platform.repaints - repaints
                              << " repaints of the wait";
  h.Key('x');
  EXPECT_FALSE(Shows(f, band)) << "gone after the player's next input";
}

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class StandingTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(StandingTexts, StandUntilThePlayersInput) { ExpectStandsUntilInput(GetParam()); }

bool HumanAtStep(TForm1& f, int step) {
  return f.Phase == PhasePlay && f.Turn == 3 && f.PhaseStep == step;
}

// An empty stock: the click on it is refused.
void EmptyStock(HeadlessHost& h) {
  if (h.f().Phase != PhasePlay) return;
  for (int32_t& c : h.f().Deck) c = NoCard;
}

// The rummy tables' RummyMeldOrDiscard, the human's meld and discard: one
// card of his hand is taken as the card just picked up from the pile
// (LeadSuit) and alone selected, which a discard may not throw back.
void SelectTheTakenCard(HeadlessHost& h) {
  TForm1& f = h.f();
  if (!HumanAtStep(f, RummyMeldOrDiscard) || f.CardRows[3][1] == NoCard) return;
  for (int32_t& r : f.RowRaised[3]) r = 0;
  f.LeadSuit = f.CardRows[3][0];
  f.RowRaised[3][0] = 1;
}

// Seven Bridge, as the human's turn begins (RummyDraw, before the Chow is
// offered): two cards that run on with the top discard are brought into
// his hand from wherever a hand or the stock holds them.
void OfferAChow(HeadlessHost& h) {
  TForm1& f = h.f();
  if (!HumanAtStep(f, RummyDraw) || f.PlayCounter != 0 || f.SidePot != 0) return;
  const CardCode top = f.TablePile[0];
  if (!IsPlainCard(top)) return;
  const int v = AceLowValue(top);
  auto card = [&](int value) {
    return value < 1 || value > 13 ? NoCard
                                   : MakeCard(CardSuit(top), value == 1 ? RankAce : value - 2);
  };
  auto find = [&](CardCode c) -> int32_t* {
    for (int seat = 0; seat < 4; ++seat)
      for (int s = 0; s < 8; ++s)
        if (f.CardRows[seat][s] == c) return &f.CardRows[seat][s];
    for (int32_t& d : f.Deck)
      if (d == c) return &d;
    return nullptr;
  };
  for (const auto& [a, b] : {std::pair{v + 1, v + 2}, {v - 1, v + 1}, {v - 2, v - 1}}) {
    int32_t* first = card(a) == NoCard ? nullptr : find(card(a));
    int32_t* second = card(b) == NoCard ? nullptr : find(card(b));
    if (!first || !second) continue;
    std::swap(*first, f.CardRows[3][0]);
    std::swap(*find(card(b)), f.CardRows[3][1]);
    return;
  }
}

// Michigan's question to the human about the extra hand: with his chips
// gone, the purchase is refused.
void BuyWithoutChips(HeadlessHost& h) {
  if (!StandingAt(h.f(), 280, 276)) return;
  h.f().HandTallies[3] = 0;
  h.Click(530, 357);
}

const TextCase kCases[] = {
    {"EightsCannotLay", 71, 120, 341, 18, "このカードは出せません。"},
    {"EightsCannotPass", 71, 120, 341, 18, "パス出来ません。"},
    {"EightsNoStock", 71, 120, 341, 18, "山札が有りません。", EmptyStock},
    {"EightsChooseASuit", 71, 120, 341, 18, "マークを選んで下さい。"},
    {"LastOneCannotPass", 95, 120, 340, 18, "パス出来ません。"},
    {"DobonCannotLay", 96, 120, 340, 18, "このカードは出せません。"},
    {"BasicRummyDiscardOne", 68, 120, 341, 18, "不要カードを１枚選択して下さい。"},
    {"BasicRummyNotTheTakenCard", 68, 120, 341, 18, "捨て札はすぐに捨てられません。",
     SelectTheTakenCard},
    {"BasicRummyKeepOne", 68, 70, 341, 18, "捨て札を１枚残しておいて下さい。"},
    {"BasicRummyThreeToMeld", 68, 70, 341, 16, "メルドするカードを３枚以上選択して下さい。"},
    {"BasicRummyNoMeld", 68, 70, 341, 18, "役になっていません。"},
    {"SevenBridgeOneToMeld", 69, 70, 343, 18, "メルドするカードを１枚以上選択して下さい。"},
    {"SevenBridgePung", 69, 390, 253, 28, "Pung ?"},
    {"SevenBridgeChow", 69, 390, 253, 28, "Chow ?", OfferAChow},
    {"AuthorsNameACardFirst", 66, 20, 335, 24, "右下のカードを最初に選択してね！"},
    {"GoFishNameACardFirst", 67, 20, 335, 24, "右下のカードを最初に選択してね！"},
    {"DaihinminMiss", 65, 410, 270, 48, "Miss !"},
    {"DoubtNumber", 57, 470, 17, 36, nullptr},
    {"BlackLadyPassTwo", 63, 120, 335, 24, "不要カードを２枚選択して下さい。"},
    {"BlackLadyPassOne", 63, 120, 335, 24, "不要カードを１枚選択して下さい。"},
    {"ConfirmationBid", 87, 20, 344, 18, "何回勝てるか、その数のカードを選択して下さい。"},
    {"FiveHundredBid", 92, 120, 344, 18, "宣言を行いますか？"},
    {"NapoleonBid", 93, 120, 344, 18, "宣言を行いますか？"},
    {"FiveHundredDiscard", 92, 120, 344, 18, "不要カードを３枚捨ててください。"},
    {"NapoleonDiscard", 93, 120, 344, 18, "不要カードを４枚捨ててください。"},
    {"ReversiDiscard", 94, 70, 344, 18, "不要カードを１枚捨ててください。"},
    {"SevenUpGiftOrTrump", 99, 120, 336, 24, "ギフト or 切り札変更？"},
    {"SevenUpDiscard", 99, 120, 336, 24, "不要カードを捨てて下さい。"},
    {"FamilyPokerDrawPrompt", 74, 50, 335, 24, "不要カードを選択して下さい。"},
    {"FamilyPokerBetPrompt", 74, 50, 335, 24, "チップを賭けて下さい。"},
    {"FiveCardStudBetPrompt", 78, 50, 335, 24, "チップを賭けて下さい。"},
    {"SameNext", 85, 240, 284, 36, "-- Next -->"},
    {"MichiganAnte", 100, 100, 336, 24, "チップを賭けて下さい"},
    {"MichiganLead", 100, 100, 336, 24, "台札を出して下さい"},
    {"MichiganWrongCard", 100, 80, 336, 18, "正しいカードを選んで下さい"},
    {"MichiganTooFewChips", 100, 80, 336, 24, "チップが足りません", BuyWithoutChips},
    {"MichiganClick", 100, 80, 336, 18, "マウスをクリックして下さい"},
    {"MichiganBuyExtraHand", 100, 280, 276, 24, nullptr},
    {"FortyOneClick", 44, 25, 342, 18, "マウスのボタンをクリックして下さい。"},
    {"EcarteProposal", 36, 100, 114, 24, "プロポーズ"},
};

INSTANTIATE_TEST_SUITE_P(Texts, StandingTexts, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
