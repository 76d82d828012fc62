// Carpet (game 7): the stock fills the carpet's first gap, cards dragged
// anywhere go home when they are next, and everything else goes back.
#include <gtest/gtest.h>

#include "games/solitaire/rules.h"
#include "games/solitaire/solitaire.h"
#include "table_pile_host.h"
#include "kit/game_kit.h"

namespace {

class CarpetGame : public HeadlessHost {
 public:
  CarpetGame() : HeadlessHost(7) {}

  // carpet: 20 cards in reading order ("" for a gap); foundation tops;
  // stock and waste from the top down.
  void Lay(const std::vector<std::string>& carpet, const std::vector<std::string>& tops,
           const std::vector<std::string>& stock, const std::vector<std::string>& waste) {
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) f().Grid[r][c] = NoCard;
    for (int i = 0; i < 20; ++i) f().Grid[i / 5][i % 5] = carpet[i].empty() ? NoCard : Card(carpet[i]);
    for (int s = 0; s < 4; ++s) f().Grid[4][s] = Card(tops[s]);
    for (int i = 0; i < 53; ++i) {
      f().Deck[i] = i < static_cast<int>(stock.size()) ? Card(stock[i]) : NoCard;
      f().TablePile[i] = i < static_cast<int>(waste.size()) ? Card(waste[i]) : NoCard;
    }
    f().HeldCard = NoCard;
    f().Phase = PhasePlay;
    f().PhaseStep = PlayFree;
    Step();  // draws the table, which leaves the stock's and waste's places
  }
  int Cell(int r, int c) { return f().Grid[r][c]; }
  int Top(int s) { return f().Grid[4][s]; }
  void Settle() {
    RunUntil([&] { return f().Phase != PhaseResolve && f().Phase != PhaseCheckEnd; });
  }
  void DragCell(int r, int c, int x, int y) {
    Drag(70 + 54 * c + 20, 50 + 68 * r + 30, x, y);
    Settle();
  }
};

const std::vector<std::string> kTops = {"AS", "AH", "AD", "AC"};

std::vector<std::string> Carpet(std::vector<std::string> first) {
  // Nines and tens fill the rest: never next on an ace-topped foundation.
  const char* fill[] = {"9S", "9H", "9D", "9C", "TS", "TH", "TD", "TC", "JS", "JH",
                        "JD", "JC", "QS", "QH", "QD", "QC", "KS", "KH", "KD", "KC"};
  for (int k = 0; first.size() < 20; ++k) first.push_back(fill[k]);
  return first;
}

TEST(CarpetTest, StockFillsTheFirstGapThenTurnsOntoTheWaste) {
  CarpetGame h;
  auto carpet = Carpet({"8S", "8H", "8D", "8C", "7S", "7H", "", "7D", "7C", "6S"});
  carpet[16] = "";
  h.Lay(carpet, kTops, {"5S", "5H", "5D"}, {});
  auto clickStock = [&] {
    h.Click(h.f().StockRect.Left + 20, h.f().StockRect.Top + 30);
    h.Settle();
  };
  clickStock();
  EXPECT_EQ(h.Cell(1, 1), Card("5S"));
  clickStock();
  EXPECT_EQ(h.Cell(3, 1), Card("5H"));
  clickStock();
  EXPECT_EQ(h.f().TablePile[0], Card("5D"));
  EXPECT_EQ(h.f().Deck[0], NoCard);
}

TEST(CarpetTest, DroppedCardsGoHomeOrBackWhereTheyCameFrom) {
  CarpetGame h;
  h.Lay(Carpet({"2H", "3S", "", "4D"}), {"AS", "AH", "AD", "2C"}, {"6S"}, {"3C", "5H"});
  h.DragCell(0, 0, 590, 390);  // the two of hearts, released far away
  EXPECT_EQ(h.Top(1), Card("2H"));
  EXPECT_EQ(h.Cell(0, 0), NoCard);
  h.DragCell(0, 1, 70 + 54 * 2 + 20, 50 + 30);  // three of spades onto a gap
  EXPECT_EQ(h.Cell(0, 1), Card("3S"));
  EXPECT_EQ(h.Cell(0, 2), NoCard);
  EXPECT_EQ(h.Top(0), Card("AS"));
  // The waste card is next on clubs; released on the carpet it still goes home.
  h.Drag(h.f().PileRect.Left + 20, h.f().PileRect.Top + 30, 100, 100);
  h.Settle();
  EXPECT_EQ(h.Top(3), Card("3C"));
  EXPECT_EQ(h.f().TablePile[0], Card("5H"));
  // The next waste card is not next anywhere: back on top of the waste.
  h.Drag(h.f().PileRect.Left + 20, h.f().PileRect.Top + 30, 100, 100);
  h.Settle();
  EXPECT_EQ(h.f().TablePile[0], Card("5H"));
  EXPECT_EQ(h.f().TablePile[1], NoCard);
  EXPECT_EQ(h.f().HeldCard, NoCard);
}

TEST(CarpetTest, EndTest) {
  CarpetGame h;
  h.Lay(Carpet({}), kTops, {"2S"}, {});
  EXPECT_EQ(CarpetState(), 1);  // a stock card: play on without a move
  h.Lay(Carpet({}), kTops, {}, {"5S"});
  EXPECT_EQ(CarpetState(), 0);
  h.Lay(Carpet({}), kTops, {}, {"2D"});
  EXPECT_EQ(CarpetState(), 1);
  std::vector<std::string> empty(20, "");
  h.Lay(empty, {"KS", "KH", "KD", "KC"}, {}, {});
  EXPECT_EQ(CarpetState(), 2);
}

}  // namespace
