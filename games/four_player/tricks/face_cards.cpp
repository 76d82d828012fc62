// Face Cards (絵札取り, game 89): the joker trick game whose tricks are worth
// their court cards, a jack 5, a queen 10 and a king 20, to the taker. The
// joker takes every trick it is in, unless the three of spades was led; the
// ace of spades takes every trick without the joker. Three deals, the
// highest total after the third wins. The deal, the first trick, the void
// trick and the draw are the joker trick games' (joker_tricks.h).
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/joker_tricks.h"
#include "games/four_player/tricks/rules.h"
#include "games/four_player/tricks/trick.h"
#include "games/four_player/tricks/trick_table.h"

namespace {

int FaceCardsChooseCard(int seat);

const FourPlayerGame kGame = {
    .Removals = JokerTrickRemovals,
    .DealSize = 16,
    .StockX = 530,
    .StatusMode = 0,
    .Order = ComputerOrder::FirstOfTheBest,
    .KeepsSidePot = true,
    .KeepsTurn = true,
    .DrawTable = JokerTrickDrawTable,
    .StartMatch = JokerTrickStartMatch,
    .StartDeal = JokerTrickStartDeal,
    .AfterDeal = JokerTrickAfterDeal,
};

int CourtPoints(CardCode c) {
  if (!IsPlainCard(c)) return 0;
  switch (CardRank(c)) {
    case RankJack:
      return 5;
    case RankQueen:
      return 10;
    case RankKing:
      return 20;
    default:
      return 0;
  }
}

// Face-down cards count too: they went to the taker with the trick.
void Score(int taker) {
  for (int seat = 0; seat < SeatCount; ++seat)
    F().Scores[taker] += CourtPoints(F().CardRows[PlayedRow][seat]);
}

void Judge() { JokerTrickJudge(kGame, FaceCardsTrickWinner, Score); }
void DrawStep() { JokerTrickDrawStep(kGame); }

const TrickTable kTrick = JokerTrickTable(kGame, FaceCardsChooseCard, Judge, DrawStep);

bool IsJokerCard(CardCode c) { return c == JokerCode; }
bool IsAceOfSpades(CardCode c) { return c == AceOfSpades; }

}  // namespace

int FaceCardsTrickWinner() {
  const int led = JokerLeadRules();
  if (led >= 0) return led;
  int seat = JokerFirstFaceUp(IsJokerCard);
  if (seat < 0) seat = JokerFirstFaceUp(IsAceOfSpades);
  if (seat < 0) seat = JokerHighestFaceUp(F().TrumpSuit);
  if (seat < 0) seat = JokerHighestFaceUp(F().LeadSuit);
  return seat >= 0 ? seat : HumanSeat;
}

namespace {

int FaceCardsChooseCard(int seat) {
  const TForm1& f = F();
  if (HandCardCount(seat) == 0) return 1;
  auto any = [](CardCode) { return true; };
  int slot = -1;
  if (JokerFirstTrickLead()) {
    slot = JokerSlotOf(seat, JokerCode);
    if (slot < 0)
      slot = TrickHighestAbove(seat, -1, MayLeadFirstTrick);
    // Only trumps and spades: the lowest goes face down.
    if (slot < 0) slot = JokerLowest(seat, any);
  } else if (f.LeadSuit == NoSuit) {
    for (CardCode c : {JokerCode, AceOfSpades, ThreeOfSpades})
      if (slot < 0) slot = JokerSlotOf(seat, c);
    for (int rank = RankAce; slot < 0 && rank >= RankTwo; --rank) {
      slot = TrickSlotOfRank(seat, rank, IsTrump);
      if (slot < 0) slot = TrickSlotOfRank(seat, rank, any);
    }
  } else {
    slot = JokerFollowSlot(seat);
    if (slot == JokerVoidInLead) {
      const int t = JokerTrickHighRank(IsTrump);
      if (t < RankAce)
        slot = TrickHighestAbove(seat, t, IsTrump);
      if (slot < 0) slot = JokerLowest(seat, [](CardCode c) { return !IsTrump(c); });
      if (slot < 0) slot = JokerLowest(seat, any);
    }
  }
  if (slot < 0) return 1;
  JokerTrickPlay(seat, slot);
  return 0;
}

}  // namespace

void FaceCardsIdle() { FourPlayerIdle(kGame, [] { TrickTableStep(kTrick); }, [] { JokerTrickResolve(kGame); }); }
