// Indian Poker (game 80): one card each, which everybody sees but its owner,
// one betting turn, and the highest card among the seats that stay takes the
// pot. The deck runs on from deal to deal (and match to match) until it is
// used up. Chips from 120 until a seat leaves the band from 20 to 259. The
// protocol is stud.cpp's last betting turn.
#include <algorithm>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/poker/poker_hand.h"
#include "games/four_player/poker_panel.h"
#include "games/four_player/poker/stud.h"

namespace {

const StudGame& Game();

int32_t CardValue(int seat) {
  const int32_t card = F().CardRows[seat][0];
  return IsPlainCard(card) ? AceHighValue(card) : 0;
}

void StartMatch() { StudStartMatch(Game()); }

// The rows face up but for the human's own card.
void FaceTheRows() {
  TForm1& f = F();
  for (int r = 0; r <= PlayedRow; ++r)
    std::fill(std::begin(f.RowFaceUp[r]), std::end(f.RowFaceUp[r]), 1);
  f.RowFaceUp[HumanSeat][0] = 0;
}

void AfterDeal() { F().PhaseStep = StudLastTurnStart; }

// The deck is not made afresh: last deal's cards go to the muck, and only
// a deck too short for a deal is made again, muck and all.
void NextDeal(const FourPlayerGame& g) {
  TForm1& f = F();
  std::fill(std::begin(f.HandTallies), std::end(f.HandTallies), 0);
  for (int seat = 0; seat < SeatCount; ++seat) StudFold(seat);
  FourPlayerEmptyRows();
  if (CardsIn(f.Deck, 52) < SeatCount) {
    FourPlayerNewDeck(g);
    std::fill(std::begin(f.AuxRows[StudMuckRow]), std::end(f.AuxRows[StudMuckRow]), NoCard);
  }
  FaceTheRows();
  f.PickFlag = 0;
  f.RedealsLeft = 0;
  StudAnte(Game());
  FourPlayerRedraw(g, f.Turn);
  f.PhaseStep = 0;
  f.Phase = PhaseDeal;
}

constexpr FourPlayerGame kTable = StudTable(4, 20, StartMatch, nullptr, AfterDeal, NextDeal);

const StudGame kGame = {.Table = &kTable,
                        .StartChips = 120,
                        .MostChips = 259,
                        .Cards = 1,
                        .EarlyBet = IndianPokerBet,
                        .FinalBet = IndianPokerBet,
                        .Score = CardValue};

const StudGame& Game() { return kGame; }

}  // namespace

int IndianPokerBet(int seat) {
  const TForm1& f = F();
  // Only the others' cards: a seat never sees its own.
  int highCards = 0, topCards = 0;
  for (int other = 0; other < SeatCount; ++other) {
    const int32_t card = f.CardRows[other][0];
    if (other == seat || f.SeatStates[other] == PokerDropped || !IsPlainCard(card)) continue;
    highCards += CardRank(card) >= RankJack ? 1 : 0;
    topCards += CardRank(card) >= RankKing ? 1 : 0;
  }
  return PokerDecide(
      seat, 0,
      [&](const PokerPurse& p) {
        const int32_t t = RandomRange(20, f.OpponentFaces[seat] + 40);
        if (t < p.Chips)
          PokerBet(seat, highCards <= 1 ? RandomRange(5, 20) : RandomRange(2, 10));
        else
          StudSmallOpening(seat);
      },
      [&](const PokerPurse&) {
        if (topCards >= 1 && RandomRange(0, 5 - topCards) == 1) return 1;
        return StudFinalRaiseOrCall(seat);
      });
}

void IndianPokerIdle() { StudIdle(kGame); }
