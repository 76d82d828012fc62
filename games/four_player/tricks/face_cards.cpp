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

const FourPlayerGame kGame = JokerTrickGame(nullptr, JokerTrickStartMatch, JokerTrickStartDeal);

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

const TrickTable kTrick = JokerTrickTable<kGame, FaceCardsChooseCard, FaceCardsTrickWinner, Score>();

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

// The joker, the ace and the three of spades lead first, then the highest
// card, a trump before the others of its rank.
int Lead(int seat) {
  int slot = -1;
  for (CardCode c : {JokerCode, AceOfSpades, ThreeOfSpades})
    if (slot < 0) slot = JokerSlotOf(seat, c);
  return slot >= 0 ? slot : TrickHighestTrumpFirst(seat, IsTrump);
}

int FaceCardsChooseCard(int seat) { return JokerTrickChooseCard(seat, Lead, false); }

}  // namespace

void FaceCardsIdle() { FourPlayerIdle(kGame, [] { TrickTableStep(kTrick); }, [] { JokerTrickResolve(kGame); }); }
