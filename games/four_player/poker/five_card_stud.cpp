// Five Card Stud (game 78): a hole card and up to four up cards, a betting
// turn after the second to the fifth card, for chips from 100 until a seat
// leaves the band from 36 to 239. The protocol is stud.cpp's; this file
// holds the deal's shape and the computer's decisions.
#include <algorithm>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/poker/poker_hand.h"
#include "games/four_player/poker_panel.h"
#include "games/four_player/poker/stud.h"

namespace {

constexpr int32_t PairFrom = 100;  // every pair scores above this
constexpr int32_t AceHigh = 14;    // the score of an ace-high hand

const StudGame& Game();

// The rank of another seat's first up card; a dropped seat's empty slot
// reads as a ten.
int UpRank(int seat) {
  const int32_t card = F().CardRows[seat][1];
  return IsPlainCard(card) ? CardRank(card) : static_cast<int>(RankTen);
}

bool NoOtherUpAbove(int seat, int rank) {
  for (int other = 0; other < SeatCount; ++other)
    if (other != seat && UpRank(other) > rank) return false;
  return true;
}

bool OpensStrong(int seat) { return EvaluatePokerHand(seat) >= AceHigh; }

int EarlyAnswer(int seat, int cards) {
  const int32_t* row = F().CardRows[seat];
  switch (cards) {
    case 2: {
      const int h = CardRank(row[0]), u = CardRank(row[1]);
      if (h >= RankKing || h == u) return StudRaiseAttempt(seat, 15);
      if ((h == RankQueen || h == RankJack) && u >= RankTen && NoOtherUpAbove(seat, h))
        return StudRaiseAttempt(seat, 20);
      if (h >= RankTen && NoOtherUpAbove(seat, u)) return StudRaiseAttempt(seat, 25);
      return 1;
    }
    case 3:
      if (EvaluatePokerHand(seat) > AceHigh) return StudRaiseAttempt(seat, 10);
      for (int other = 0; other < SeatCount; ++other)
        if (other != seat && FiveCardStudVisible(other) >= PairFrom) return 1;
      return StudRaiseAttempt(seat, 20);
    case 4:
      if (StudBelowAnyOther(Game(), seat, EvaluatePokerHand(seat))) return 1;
      return StudRaiseAttempt(seat, 5);
    default:
      return 1;
  }
}

int32_t BigOpening(int32_t own) {
  return own < 200     ? RandomRange(1, 7)
         : own < 20000 ? RandomRange(2, 10)
                       : RandomRange(3, 20);
}

void StartMatch() { StudStartMatch(Game()); }

void StartDeal() { StudStartDeal(Game(), {0}); }

constexpr FourPlayerGame kTable = StudTable(8, 36, StartMatch, StartDeal, StudAfterDeal);

const StudGame kGame = {.Table = &kTable,
                        .StartChips = 100,
                        .MostChips = 239,
                        .Cards = 5,
                        .EarlyBet = FiveCardStudBet,
                        .FinalBet = FiveCardStudFinalBet,
                        .Score = EvaluatePokerHand,
                        .Visible = FiveCardStudVisible,
                        .NamesHands = true};

const StudGame& Game() { return kGame; }

}  // namespace

int32_t FiveCardStudVisible(int seat) {
  int32_t* row = F().CardRows[seat];
  const int32_t hole = row[0];
  row[0] = NoCard;
  const int32_t v = EvaluatePokerHand(seat);
  row[0] = hole;
  return v;
}

int FiveCardStudBet(int seat) { return StudEarlyBet(kGame, seat, OpensStrong, EarlyAnswer); }

int FiveCardStudFinalBet(int seat) { return StudFinalBet(kGame, seat, BigOpening); }

void FiveCardStudIdle() { StudIdle(kGame); }
