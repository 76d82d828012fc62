// Flower (game 9): covered petals, pairs of one rank from the flower and
// the waste, the stock turn and the end of the deal.
#include <gtest/gtest.h>

#include "table_pile_host.h"
#include "games/solitaire/solitaire.h"
#include "kit/game_kit.h"

namespace {

constexpr int kX[13] = {180, 135, 225, 135, 225, 90, 150, 210, 270, 90, 150, 210, 270};
constexpr int kY[13] = {150, 110, 110, 190, 190, 100, 70, 70, 100, 200, 230, 230, 200};

class FlowerGame : public HeadlessHost {
 public:
  FlowerGame() : HeadlessHost(9) {}

  void Lay(const std::vector<std::string>& flower, const std::vector<std::string>& stock,
           const std::string& waste) {
    for (int i = 0; i < 13; ++i) {
      f().Layout[i] = flower[i].empty() ? NoCard : Card(flower[i]);
      f().LayoutRaised[i] = f().LayoutHints[i] = 0;
    }
    for (int i = 0; i < 53; ++i) {
      f().Deck[i] = i < static_cast<int>(stock.size()) ? Card(stock[i]) : NoCard;
      f().TablePile[i] = f().SparePile[i] = NoCard;
    }
    f().TablePile[0] = waste.empty() ? NoCard : Card(waste);
    f().TablePileRaised[0] = f().TablePileHints[0] = 0;
    f().Phase = PhasePlay;
    f().PhaseStep = PlayFree;
    Step();  // draws the table, which leaves the stock's and waste's places
  }
  void Settle() {
    RunUntil([&] { return f().Phase != PhaseResolve && f().Phase != PhaseCheckEnd; });
  }
  void ClickSlot(int i) {
    Click(kX[i] + 26, kY[i] + 33);
    Settle();
  }
  void ClickWaste() {
    Click(f().PileRect.Left + 20, f().PileRect.Top + 30);
    Settle();
  }
  void ClickStock() {
    Click(f().StockRect.Left + 20, f().StockRect.Top + 30);
    Settle();
  }
};

// Centre, four inner petals, eight outer petals.
const std::vector<std::string> kFlower = {"KS", "QS", "TH", "JS", "JH", "2S", "3S", "4S",
                                          "5S", "6S", "7S", "8S", "9S"};

TEST(FlowerTest, CoveredCardsIgnoreClicksUntilUncovered) {
  FlowerGame h;
  auto flower = kFlower;
  flower[7] = "2H";  // pairs with the outer petal at slot 5
  h.Lay(flower, {"AD"}, "");
  h.Click(kX[1] + 26, kY[1] + 40);  // inner petal 1 under slots 5 and 6
  h.Settle();
  for (int i = 0; i < 13; ++i) EXPECT_EQ(h.f().LayoutRaised[i], 0) << i;
  h.f().Layout[5] = h.f().Layout[6] = NoCard;  // uncover slot 1
  h.f().Layout[7] = Card("2H");
  h.ClickSlot(1);
  EXPECT_EQ(h.f().LayoutRaised[1], 1);
}

TEST(FlowerTest, PairsOfOneRankGoAndOthersAreDropped) {
  FlowerGame h;
  auto flower = kFlower;
  flower[8] = "2H";
  h.Lay(flower, {"AD", "3D"}, "4D");
  h.ClickSlot(5);  // 2S
  h.ClickSlot(6);  // 3S: no pair
  EXPECT_EQ(h.f().Layout[5], Card("2S"));
  EXPECT_EQ(h.f().Layout[6], Card("3S"));
  EXPECT_EQ(h.f().LayoutRaised[5] + h.f().LayoutRaised[6], 0);
  h.ClickSlot(5);
  h.ClickSlot(8);  // 2S and 2H
  EXPECT_EQ(h.f().Layout[5], NoCard);
  EXPECT_EQ(h.f().Layout[8], NoCard);
  EXPECT_EQ(h.f().SparePile[0], Card("2H"));
  EXPECT_EQ(h.f().SparePile[1], Card("2S"));
  // The waste card pairs with a free flower card of its rank.
  h.ClickWaste();
  h.ClickSlot(7);  // 4S with the waste's 4D
  EXPECT_EQ(h.f().Layout[7], NoCard);
  EXPECT_EQ(h.f().TablePile[0], NoCard);
  // Turning the stock twice sends an unpaired waste card away for good.
  h.ClickStock();
  EXPECT_EQ(h.f().TablePile[0], Card("AD"));
  h.ClickStock();
  EXPECT_EQ(h.f().TablePile[0], Card("3D"));
  EXPECT_EQ(h.f().SparePile[0], Card("AD"));
  // The stock is empty and 3D pairs with the free 3S: play goes on.
  EXPECT_EQ(h.f().Phase, PhasePlay);
  h.ClickWaste();
  h.ClickSlot(6);
  // No pair left and no stock: lost.
  EXPECT_EQ(h.f().Phase, PhaseLost);
}

TEST(FlowerTest, StockKeepsTheDealAliveAndTheCentreWins) {
  FlowerGame h;
  std::vector<std::string> flower(13, "");
  flower[0] = "KS";
  h.Lay(flower, {"AD"}, "KH");
  h.ClickWaste();
  h.ClickSlot(0);
  EXPECT_EQ(h.f().Phase, PhaseWon);
  // Without a pair but with a stock card the deal goes on.
  flower[0] = "KS";
  h.Lay(flower, {"AD"}, "QH");
  h.ClickSlot(0);
  h.ClickSlot(0);
  EXPECT_EQ(h.f().Phase, PhasePlay);
}

}  // namespace
