// The joker trick games' shared core: Face Cards and Two-Ten-Jack.
#include "games/four_player/tricks/joker_tricks.h"

#include "engine/engine.h"
#include "engine/host.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/four_player/entries.h"
#include "games/four_player/tricks/trick.h"
#include "games/four_player/tricks/trick_table.h"

namespace {

constexpr CardCode TwoOfClubs = MakeCard(SuitClubs, RankTwo);
constexpr int DrawSlot = 5;
constexpr int HandSlots = 52;

int StockCount() { return CardsIn(F().Deck, HandSlots); }

bool IsJokerCard(CardCode c) { return c == JokerCode; }

}  // namespace

// ---- the deal ----

void JokerTrickRemovals() {
  // The joker replaces the two of clubs instead of joining it, so the deck keeps its number of
  // cards.
  for (int s = 0; s < HandSlots; ++s)
    if (F().Deck[s] == TwoOfClubs) F().Deck[s] = JokerCode;
}

// TrumpSuit starts one step above the first trump, and JokerTrickAfterDeal takes one off each time
// it runs. The first deal is therefore played with JokerTrickNoTrump - 1 as its trump.
void JokerTrickStartMatch() {
  TForm1& f = F();
  f.TrumpSuit = JokerTrickNoTrump;
  f.SidePot = 0;
  f.Turn = 0;
  f.LeadSuit = NoSuit;
}

// TrumpSuit still names the previous deal's trump here. One that already stands at
// JokerTrickLastTrump has no next trump to step down to, so it goes back to the top.
void JokerTrickStartDeal() {
  TForm1& f = F();
  for (int32_t& up : f.RowFaceUp[PlayedRow]) up = 1;
  ClearTablePile();
  f.LeadSuit = NoSuit;
  f.SidePot = 0;
  // A deal starts before the last trump at the latest; anything else is
  // a match that was never set up, which starts from clubs.
  if (f.TrumpSuit <= JokerTrickLastTrump || f.TrumpSuit > JokerTrickNoTrump)
    f.TrumpSuit = JokerTrickNoTrump;
}

void JokerTrickAfterDeal() {
  TrickCloseUpHands();
  F().TrumpSuit -= 1;
}

void JokerTrickDrawTable() {
  // The selector lights the trump of the deal being played, not the last.
  DrawTrumpTrickTable(!FourPlayerDealing());
}

// ---- cards and rules ----

bool JokerHandHolds(int seat, bool (*fits)(CardCode)) {
  for (int s = 0; s < HandSlots; ++s) {
    const CardCode c = F().CardRows[seat][s];
    if (c != NoCard && fits(c)) return true;
  }
  return false;
}

bool IsTrump(CardCode c) { return IsPlainCard(c) && CardSuit(c) == F().TrumpSuit; }
bool IsSpade(CardCode c) { return IsPlainCard(c) && CardSuit(c) == SuitSpades; }
// A card that is not plain fails both suit tests, so an empty slot has to be refused by name.
bool MayLeadFirstTrick(CardCode c) { return c != NoCard && !IsTrump(c) && !IsSpade(c); }

// SidePot serves as a flag: it stays 0 until JokerTrickJudge settles a trick with a face-up card.
// A card played face down leaves LeadSuit at NoSuit, so the next seat is still the one to lead,
// and a void trick keeps the first-trick rules in force.
bool JokerFirstTrickLead() { return F().LeadSuit == NoSuit && F().SidePot == 0; }

bool JokerTrickPlaysFaceDown(int seat) {
  return JokerFirstTrickLead() && !JokerHandHolds(seat, MayLeadFirstTrick);
}

// An ordinary lead must be followed if possible, though the joker may be played at any time. A led
// joker calls for trumps and a led three of spades calls for the joker; a seat without the card
// called for may play anything.
bool JokerTrickMayPlay(int seat, int slot) {
  const TForm1& f = F();
  const CardCode c = TrickHandCard(seat, slot);
  if (c == NoCard) return false;
  switch (f.LeadSuit) {
    case NoSuit:
      return !JokerFirstTrickLead() || JokerTrickPlaysFaceDown(seat) || MayLeadFirstTrick(c);
    case JokerLed:
      return IsTrump(c) || !JokerHandHolds(seat, IsTrump);
    case ThreeOfSpadesLed:
      return c == JokerCode || !JokerHandHolds(seat, IsJokerCard);
    default: {
      const int32_t lead = f.LeadSuit;
      const bool ofLead = IsPlainCard(c) && CardSuit(c) == lead;
      return ofLead || c == JokerCode || HandSuitCount(seat, lead) == 0;
    }
  }
}

// Nothing is checked here: the slot must hold a card the seat is allowed to play.
void JokerTrickPlay(int seat, int slot) {
  TForm1& f = F();
  // This must be settled before the card leaves the hand. If a seat leads its only card that is
  // neither trump nor spade, the remaining hand would look unable to lead and the card would
  // wrongly go face down.
  const bool faceDown = JokerTrickPlaysFaceDown(seat);
  const CardCode c = f.CardRows[seat][slot];
  f.CardRows[PlayedRow][seat] = c;
  f.RowFaceUp[PlayedRow][seat] = faceDown ? 0 : 1;
  f.CardRows[seat][slot] = NoCard;
  f.RowRaised[seat][slot] = 0;
  // Only the first face-up card sets the lead; later cards must not change it.
  if (faceDown || f.LeadSuit != NoSuit) return;
  if (c == JokerCode)
    f.LeadSuit = JokerLed;
  else if (c == ThreeOfSpades)
    f.LeadSuit = ThreeOfSpadesLed;
  else
    f.LeadSuit = CardSuit(c);
}

int JokerSlotOf(int seat, CardCode card) {
  for (int s = 0; s < 4; ++s)
    if (F().CardRows[seat][s] == card) return s;
  return -1;
}

bool JokerInTrick() { return TrickSeatOf(JokerCode) >= 0; }

// Returns JokerVoidInLead when an ordinary lead cannot be followed, leaving the discard to the
// caller, which must test for that value before using the result as a slot.
int JokerFollowSlot(int seat) {
  const TForm1& f = F();
  auto any = [](CardCode) { return true; };
  int slot = -1;
  if (f.LeadSuit == JokerLed) {
    slot = JokerLowest(seat, IsTrump);
  } else if (f.LeadSuit == ThreeOfSpadesLed) {
    slot = JokerSlotOf(seat, JokerCode);
    // Once the joker is in the trick, JokerLeadRules gives it to the three of spades, so a low
    // spade is enough. Without the joker the three counts as a plain spade lead, which any spade
    // above the two beats.
    if (slot < 0 && JokerInTrick()) slot = JokerLowest(seat, IsSpade);
    if (slot < 0 && !JokerInTrick())
      slot = TrickHighestAbove(seat, RankTwo, IsSpade);
  } else {
    const int32_t lead = f.LeadSuit;
    auto ofLead = [lead](CardCode c) { return IsPlainCard(c) && CardSuit(c) == lead; };
    if (JokerLowest(seat, ofLead) < 0) return JokerVoidInLead;
    // Face-down cards count: a trump anywhere in the trick cannot be beaten.
    const int b =
        JokerTrickHighRank(IsTrump) >= 0 ? static_cast<int>(RankAce) : JokerTrickHighRank(ofLead);
    // With a nine as the best card of the lead and no trump down, a hand with the queen and four
    // of that suit plays the queen, while one with the seven and four plays the four.
    if (b < RankAce)
      slot = TrickHighestAbove(seat, b, ofLead);
    if (slot < 0) slot = JokerLowest(seat, ofLead);
  }
  if (slot < 0) slot = JokerLowest(seat, any);
  return slot;
}

// ---- judging ----

namespace {

bool FaceUp(int seat) {
  return F().CardRows[PlayedRow][seat] != NoCard && F().RowFaceUp[PlayedRow][seat] == 1;
}

}  // namespace

int JokerFirstFaceUp(bool (*fits)(CardCode)) {
  for (int seat = 0; seat < SeatCount; ++seat)
    if (FaceUp(seat) && fits(F().CardRows[PlayedRow][seat])) return seat;
  return -1;
}

// Face-down cards are passed over, and -1 means that no face-up card is of this suit.
int JokerHighestFaceUp(int32_t suit) {
  int best = -1, bestRank = -1;
  for (int seat = 0; seat < SeatCount; ++seat) {
    const CardCode c = F().CardRows[PlayedRow][seat];
    if (!FaceUp(seat) || !IsPlainCard(c) || CardSuit(c) != suit) continue;
    if (CardRank(c) > bestRank) {
      best = seat;
      bestRank = CardRank(c);
    }
  }
  return best;
}

// Returns the taker when the joker or the three of spades decides the trick, or -1 when the
// ordinary suit rules apply. It must run before LeadSuit is read as a suit, because a three of
// spades without the joker is turned into a spade lead here.
int JokerLeadRules() {
  TForm1& f = F();
  auto seatOr3 = [](int seat) { return seat >= 0 ? seat : HumanSeat; };
  if (f.LeadSuit == JokerLed)
    return seatOr3(JokerFirstFaceUp([](CardCode c) { return c == JokerCode; }));
  if (f.LeadSuit == ThreeOfSpadesLed) {
    if (JokerFirstFaceUp([](CardCode c) { return c == JokerCode; }) >= 0)
      return seatOr3(JokerFirstFaceUp([](CardCode c) { return c == ThreeOfSpades; }));
    f.LeadSuit = SuitSpades;
  }
  return -1;
}

void JokerTrickJudge(const FourPlayerGame& g, int (*judge)(), void (*score)(int taker)) {
  TForm1& f = F();
  bool anyUp = false;
  for (int seat = 0; seat < SeatCount; ++seat) anyUp = anyUp || FaceUp(seat);
  if (!anyUp) {
    // Nobody led: the trick is void, and the seat of the fourth card, Turn,
    // leads the next one, still the first trick of the deal.
    WriteCaption(120, 344, 18, "勝負が成立しませんでした。", Stand::UntilNextStep);
    for (int seat = 0; seat < SeatCount; ++seat) f.RowFaceUp[PlayedRow][seat] = 1;
    return;
  }
  // From here on JokerFirstTrickLead is false for the rest of the deal.
  f.SidePot = 1;
  f.Turn = judge();
  score(f.Turn);
  // The face-down cards are turned up only after judging and scoring, since FaceUp reads these
  // flags to leave them out.
  for (int seat = 0; seat < SeatCount; ++seat) f.RowFaceUp[PlayedRow][seat] = 1;
  TrickRedrawTaker(g, f.Turn);
}

void JokerTrickDrawStep(const FourPlayerGame& g) {
  TForm1& f = F();
  if (f.PhaseStep == JokerTrickDrawStepNo) {
    bool drew = false;
    // The taker draws first and the others follow in playing order: with Turn 2 the seats are 2,
    // 3, 0 and 1. If the stock runs out on the way, the remaining seats get nothing.
    for (int i = 0; i < SeatCount && StockCount() > 0; ++i) {
      const int seat = (f.Turn + i) & 3;
      // The drawn card overwrites this slot, so it must be empty in each hand by now.
      f.CardRows[seat][DrawSlot] = PopCard52(f.Deck);
      f.RowFaceUp[seat][DrawSlot] = 1;
      drew = true;
    }
    if (drew) {
      PlaySoundEffect(SoundCard);
      SetTickDelay(60);
    } else {
      SetTickDelay(30);
    }
    f.LeadSuit = NoSuit;
    FourPlayerRedraw(g, f.Turn);
    f.PhaseStep = JokerTrickDrawStepNo + 1;
  } else if (f.PhaseStep == JokerTrickDrawStepNo + 1) {
    // The new cards were shown face up for one step; the computers' are hidden again before the
    // hands close up, while the human's stays visible.
    for (int seat = 0; seat < HumanSeat; ++seat) f.RowFaceUp[seat][DrawSlot] = 0;
    TrickCloseUpHands();
    f.LeadSuit = NoSuit;
    FourPlayerRedraw(g, f.Turn);
    f.PhaseStep = 0;
  }
}

// An empty stock alone does not end the deal, as the cards still in hand are played out without
// drawing.
bool JokerTrickDealOver() { return StockCount() == 0 && TrickNoCardsLeft(); }

namespace {

// Only the third deal, the one with hearts as trumps, ends the match; after
// the others the scores stand until the next click deals with the next trump.
bool MatchOverAfterDeal(const FourPlayerGame&) {
  // JokerTrickAfterDeal has already stepped TrumpSuit, so it names the trump of the deal just
  // finished.
  TForm1& f = F();
  if (f.TrumpSuit <= JokerTrickLastTrump) return true;
  f.SidePot = 0;
  FourPlayerDealOver();
  return false;
}

}  // namespace

void JokerTrickResolve(const FourPlayerGame& g) { TrickMatchEnd(g, MatchOverAfterDeal); }

// ---- the human's card, in both games ----

int JokerTrickChooseCard(int seat, int (*lead)(int seat), bool shedsSpades) {
  // Returns 0 once a card has been played and 1 when there was none to play.
  const TForm1& f = F();
  if (SeatCardsIn(seat) == 0) return 1;
  auto any = [](CardCode) { return true; };
  int slot = -1;
  if (JokerFirstTrickLead()) {
    slot = JokerSlotOf(seat, JokerCode);
    if (slot < 0) slot = TrickHighestAbove(seat, -1, MayLeadFirstTrick);
    // Only trumps and spades: the lowest goes face down, or the highest
    // spade for a game whose spades cost points.
    if (slot < 0 && shedsSpades) slot = TrickHighestAbove(seat, -1, IsSpade);
    if (slot < 0) slot = JokerLowest(seat, any);
  } else if (f.LeadSuit == NoSuit) {
    slot = lead(seat);
  } else {
    slot = JokerFollowSlot(seat);
    if (slot == JokerVoidInLead) {
      slot = -1;
      // With a nine as the highest trump down, a hand of the trump jack and seven plays the jack.
      // A hand of the trump seven and a diamond four, diamonds not being trumps, keeps its trump
      // and throws the four.
      const int t = JokerTrickHighRank(IsTrump);
      if (t < RankAce && shedsSpades) slot = TrickHighestAbove(seat, t, IsSpade);
      if (t < RankAce && slot < 0) slot = TrickHighestAbove(seat, t, IsTrump);
      if (slot < 0) slot = JokerLowest(seat, [](CardCode c) { return !IsTrump(c); });
      if (slot < 0) slot = JokerLowest(seat, any);
    }
  }
  if (slot < 0) return 1;
  JokerTrickPlay(seat, slot);
  return 0;
}

void FaceCardsMouseDown(int x, int y) {
  TForm1& f = F();
  if (!FourPlayerHumanMayAct(TrickHumanMove)) return;
  const int slot = HandSlotAt(HumanSeat, x, y);
  // JokerTrickPlay does not test the rules itself, so a click on a forbidden card has to stop
  // here.
  if (!JokerTrickMayPlay(HumanSeat, slot)) return;
  SetTickDelay(1);
  JokerTrickPlay(HumanSeat, slot);
  f.PhaseStep = TrickCardPlayed;
}
