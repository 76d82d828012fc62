// Baccarat, game 83 (バカラ): each of the four seats plays its hand against
// one dealer hand. A hand is worth its card values modulo 10 (court cards
// and tens 0, the ace 1); more points than the dealer win the bet again, equal
// points return it, fewer lose it. Everyone starts a match with 10 chips and
// antes 1 a deal, and may raise the bet to 5 after seeing his first card; the
// match ends after the deal that leaves a seat with no chips or with more
// than 20.
//
// Rows 0 to 3 are the hands: slots 0 and 1 dealt (slot 1 face down until its
// seat's decision, or the settlement), slot 2 a third card. TablePile is the
// dealer's hand. The deal's steps are the banker games' (banker_table.h);
// the buttons show as the step allows: the chip button and Draw while the
// human bets, then Draw and Stand by his points.
#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/banking/banker_table.h"
#include "games/four_player/dealer_panel.h"
#include "games/common/match.h"
#include "games/four_player/banking/banking.h"

namespace {


constexpr int kCardValues[13] = {2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 1};

// The buttons of each drawing mode: none; the chip button and Draw; Stand;
// Draw and Stand; Draw.
constexpr int kModeButtons[5] = {0, DealerButtonChip | DealerButtonDraw, DealerButtonStand,
                                 DealerButtonDraw | DealerButtonStand, DealerButtonDraw};

// The human's decision by the points of his first two cards: below 6 he
// must draw, 8 or 9 he must stand, 6 or 7 he chooses.
int DecisionMode() {
  const int points = BaccaratPoints(F().CardRows[HumanSeat], 2);
  return points < 6 ? 4 : points < 8 ? 3 : 2;
}

// The mode of the step: the bet while the human bets, his decision while he
// draws or stands.
int ModeNow() {
  const TForm1& f = F();
  if (f.Phase != PhasePlay || f.Turn != HumanSeat) return 0;
  switch (f.PhaseStep) {
    case BankerBets:
    case BankerHumanBet:
    case BankerChipAdded:
    case BankerBetFull:
      return 1;
    case BankerSeatDecides:
    case BankerSeatDraws:
    case BankerNextSeat:
      return DecisionMode();
    default:
      return 0;
  }
}

int ButtonsNow() { return kModeButtons[ModeNow()]; }

void DrawTable() {
  RedrawTable();
  BaccaratDrawTable(ModeNow());
  DrawStock52(530, 200, 0);
  DrawFourHands();
}

const FourPlayerGame kGame = BankerTable(DrawTable, DealerGameStartMatch, DealerGameStartDeal, 20);

void WritePoints(int x, int y, int points, uint32_t colour) {
  WriteCaption(x, y, 36, std::to_string(points), Stand::UntilNextStep, colour);
}

// Each seat against the dealer's points, all three cards counted.
void Settle() {
  TForm1& f = F();
  const int d = BaccaratPoints(f.TablePile, 3);
  WritePoints(430, 134, d, CaptionYellow);
  for (int s = 0; s < SeatCount; ++s) {
    const int q = BaccaratPoints(f.CardRows[s], 3);
    const int32_t bet = f.HandTallies[s];
    if (q == d) f.Scores[s] += bet;
    if (q > d) f.Scores[s] += 2 * bet;
    if (q >= d) f.SeatStates[s] = BankerSeatPaid;
    f.HandTallies[s] = 0;
    WritePoints(250, 14 + 80 * s, q, q >= d ? CaptionYellow : CaptionRed);
  }
}

const BankerRules kRules = {
    .Table = &kGame,
    .Buttons = ButtonsNow,
    .ComputerBet = BaccaratAddBets,
    .SeatStands = BaccaratPlayerStands,
    .BankerStands = BaccaratDealerStands,
    .Settle = Settle,
    .ButtonDelay = 20,
};

}  // namespace

int BaccaratPoints(const int32_t* cards, int n) {
  int sum = 0;
  for (int i = 0; i < n; ++i)
    if (IsPlainCard(cards[i])) sum += kCardValues[CardRank(cards[i])];
  return sum % 10;
}

int BaccaratPlayerStands(int p) {
  const int points = BaccaratPoints(F().CardRows[p], 2);
  if (points < 6) return 0;
  if (points >= 8) return 1;
  return RandomRange(0, 2) == 1 ? 0 : 1;
}

int BaccaratDealerStands() {
  const int points = BaccaratPoints(F().TablePile, 2);
  if (points < 7) return 0;
  if (points >= 8) return 1;
  return RandomRange(0, 2) == 1 ? 0 : 1;
}

void BaccaratAddBets(int p) {
  const CardCode first = F().CardRows[p][0];
  const int v = IsPlainCard(first) ? kCardValues[CardRank(first)] : 0;
  if ((v == 7 || v == 8 || v == 9) && RandomRange(0, F().OpponentFaces[p]) == 1) BankerBetChip(p);
  if ((v == 0 || v == 1 || v == 8 || v == 9) && RandomRange(0, 2) == 1) BankerBetChip(p);
  if ((v == 0 || v == 1 || v == 9) && RandomRange(0, 4) == 2) BankerBetChip(p);
  if (RandomRange(0, 8) == 3) BankerBetChip(p);
}

void BaccaratDrawTable(int mode) {
  DrawDealerPanel(mode >= 1 && mode <= 4 ? kModeButtons[mode] : 0);
}

void BaccaratIdle() { BankerIdle(kRules); }

void BaccaratMouseDown(int x, int y) { BankerMouseDown(kRules, x, y); }
