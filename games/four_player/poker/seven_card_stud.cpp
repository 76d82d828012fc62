// Seven Card Stud (game 79): two cards down and one up, three more up and a
// last one down, a betting turn after the third to the seventh card; each
// hand is worth its best five of seven. Chips from 120 until a seat leaves
// the band from 41 to 259. The protocol is stud.cpp's.
#include <algorithm>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/poker/poker_hand.h"
#include "games/four_player/poker_panel.h"
#include "games/four_player/poker/stud.h"

namespace {

constexpr int Cards = 7;
constexpr int32_t TwoPairFrom = 20000;
constexpr int32_t ThreeFrom = 200000;
constexpr int32_t KingHigh = 12;         // above: a king or an ace, or a pair
constexpr int32_t KingsFrom = 1299;      // above: a pair of kings or better

const StudGame& Game();

// n of the first five slots make a draw: n of one suit, or n ranks in a row
// (the ace below the two as well as above the king).
int HasDraw(int seat, int n) {
  const int32_t* row = F().CardRows[seat];
  int suits[4] = {};
  int ranks[5];
  for (int s = 0; s < 5; ++s) {
    if (IsPlainCard(row[s])) {
      ++suits[CardSuit(row[s])];
      ranks[s] = CardRank(row[s]);
    } else {
      ranks[s] = NoCard;  // sorts behind every rank
    }
  }
  for (int count : suits)
    if (count == n) return 1;
  std::sort(ranks, ranks + 5);
  for (int i = 0; i < n; ++i)
    if (ranks[i] == NoCard) return 0;
  bool run = true;
  for (int i = 1; i < n; ++i) run = run && ranks[i] == ranks[i - 1] + 1;
  if (run) return 1;
  // Ace, two, three (and four): the lowest n - 1 from the two up, then the ace.
  bool low = ranks[n - 1] == RankAce;
  for (int i = 0; i < n - 1; ++i) low = low && ranks[i] == RankTwo + i;
  return low ? 1 : 0;
}

bool OpensStrong(int seat) { return SevenCardStudBestFive(seat) >= TwoPairFrom; }

int EarlyAnswer(int seat, int cards) {
  const TForm1& f = F();
  switch (cards) {
    case 3: {
      if (PokerHasThreeCardDraw(seat) || EvaluatePokerHand(seat) > KingHigh)
        return StudRaiseAttempt(seat, 20);
      bool othersCalled = true;
      for (int other = 0; other < SeatCount; ++other)
        othersCalled = othersCalled && (other == seat || f.SeatStates[other] == PokerActed);
      if (!othersCalled) return 1;
      PokerCall(seat);
      return 2;
    }
    case 4:
      if (PokerHasFourCardDraw(seat) || EvaluatePokerHand(seat) > KingsFrom)
        return StudRaiseAttempt(seat, 20);
      return 1;
    case 5:
    case 6: {
      // The later the card, the likelier a raise.
      const int32_t own = SevenCardStudBestFive(seat);
      if (StudBelowAnyOther(Game(), seat, own)) return 1;
      return StudRaiseAttempt(seat, cards == 5 ? 15 : 10);
    }
    default:
      return 1;
  }
}

int32_t BigOpening(int32_t own) {
  return own < TwoPairFrom ? RandomRange(1, 10)
         : own < ThreeFrom ? RandomRange(2, 10)
                           : RandomRange(5, 20);
}

void StartMatch() { StudStartMatch(Game()); }

void StartDeal() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat)
    std::fill(f.AuxRows[seat], f.AuxRows[seat] + 5, NoCard);
  StudStartDeal(Game(), {0, 1, 6});
}

constexpr FourPlayerGame kTable = StudTable(12, 41, StartMatch, StartDeal, StudAfterDeal);

const StudGame kGame = {.Table = &kTable,
                        .StartChips = 120,
                        .MostChips = 259,
                        .Cards = Cards,
                        .EarlyBet = SevenCardStudBet,
                        .FinalBet = SevenCardStudFinalBet,
                        .Score = SevenCardStudBestFive,
                        .Visible = SevenCardStudVisible,
                        .NamesHands = true,
                        .BestFiveOfSeven = true};

const StudGame& Game() { return kGame; }

}  // namespace

int32_t SevenCardStudVisible(int seat) {
  int32_t* row = F().CardRows[seat];
  int32_t kept[5];
  std::copy(row, row + 5, kept);
  row[0] = NoCard;
  std::copy(kept + 2, kept + 5, row + 1);
  row[4] = row[5];
  const int32_t v = EvaluatePokerHand(seat);
  std::copy(kept, kept + 5, row);
  return v;
}

int32_t SevenCardStudBestFive(int seat) {
  TForm1& f = F();
  int32_t* five = f.AuxRows[seat];
  std::fill(five, five + 5, NoCard);
  if (f.SeatStates[seat] == PokerDropped) return 0;
  int32_t* row = f.CardRows[seat];
  int32_t kept[Cards];
  std::copy(row, row + Cards, kept);
  int32_t best = 0;
  // The 21 ways of leaving out two of seven, in the order of their slots:
  // an equal value later on keeps the earlier five.
  for (int a = 0; a < Cards; ++a)
    for (int b = a + 1; b < Cards; ++b)
      for (int c = b + 1; c < Cards; ++c)
        for (int d = c + 1; d < Cards; ++d)
          for (int e = d + 1; e < Cards; ++e) {
            const int32_t pick[5] = {kept[a], kept[b], kept[c], kept[d], kept[e]};
            std::copy(pick, pick + 5, row);
            const int32_t v = EvaluatePokerHand(seat);
            if (v > best) {
              best = v;
              std::copy(pick, pick + 5, five);
            }
          }
  std::copy(kept, kept + Cards, row);
  return best;
}

int PokerHasThreeCardDraw(int seat) { return HasDraw(seat, 3); }
int PokerHasFourCardDraw(int seat) { return HasDraw(seat, 4); }

int SevenCardStudBet(int seat) { return StudEarlyBet(kGame, seat, OpensStrong, EarlyAnswer); }

int SevenCardStudFinalBet(int seat) { return StudFinalBet(kGame, seat, BigOpening); }

void SevenCardStudIdle() { StudIdle(kGame); }
