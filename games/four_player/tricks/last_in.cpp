// Last In (ラスト・イン, game 88): six cards to each seat from the full pack,
// the rest a stock; seat 0's sixth card sets the trump. Suit must be
// followed; only the trick's taker draws a card, so every trick costs the
// others one card each. A seat with no card left drops out, and the last
// seat holding cards wins. One deal is one game.
//
// Scores[seat] is the number of cards in seat's hand. TablePile is the
// discard pile of the tricks gathered (slot 0 the latest); when the stock
// runs out it is shuffled into a new stock.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/trick.h"
#include "games/four_player/tricks/trick_table.h"

namespace {

int LastInChooseCard(int seat);

constexpr int HandSize = 6;
constexpr int TrumpSlot = HandSize - 1;

void DrawTable() { DrawTrumpTrickTable(true); }

void StartDeal() {
  TForm1& f = F();
  for (int32_t& s : f.Scores) s = 0;
  for (int32_t& up : f.RowFaceUp[PlayedRow]) up = 1;
  ClearTablePile();
  f.LeadSuit = NoSuit;
  f.TrumpSuit = NoSuit;
}

// Seat 0, first served, holds the trump card in its sixth slot.
void AfterDeal() {
  TForm1& f = F();
  f.TrumpSuit = CardSuit(f.CardRows[f.Turn][TrumpSlot]);
  f.RowFaceUp[f.Turn][TrumpSlot] = 1;
  f.PhaseStep = ShowTrumpStep;
}

// The hands count up as the cards go out.
void DealStep(const FourPlayerGame& g) {
  TForm1& f = F();
  FourPlayerDealStep(g);
  if (f.Phase != PhaseDeal) return;
  for (int seat = 0; seat < SeatCount; ++seat) f.Scores[seat] = SeatCardsIn(seat);
  FourPlayerRedraw(g, f.Turn);
}

// A match is one deal, seat 0 dealt to first.
constexpr FourPlayerGame LastInGame() {
  FourPlayerGame g =
      TrickGame(4 * HandSize, nullptr, DrawTable, StartDeal, StartDeal, AfterDeal, nullptr, 0, false);
  g.DealStep = DealStep;
  return g;
}

const FourPlayerGame kGame = LastInGame();

int SeatsHolding() {
  int n = 0;
  for (int seat = 0; seat < SeatCount; ++seat)
    n += SeatCardsIn(seat) > 0 || F().CardRows[PlayedRow][seat] != NoCard ? 1 : 0;
  return n;
}

bool DealOver() { return SeatsHolding() <= 1; }

void Played(int seat) { F().Scores[seat] -= 1; }

void Judge() {
  TForm1& f = F();
  f.Turn = TrickWinner(f.TrumpSuit);
  FourPlayerRedraw(kGame, f.Turn);
  DrawTakerPortraits(f.Turn, PortraitWinner, PortraitDidBadly);
}

// The trick onto the discards; the taker draws, from a stock made of the
// discards (this trick's included) when it has run out.
void Gather() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat) {
    int32_t& c = f.CardRows[PlayedRow][seat];
    if (c == NoCard) continue;
    PushCard52(f.TablePile, c);
    c = NoCard;
  }
  CompactCards52(f.TablePile);
  if (f.Deck[0] == NoCard) {
    for (int s = 0; s < 52; ++s) {
      f.Deck[s] = f.TablePile[s];
      f.TablePile[s] = NoCard;
    }
    ShuffleDeck52();
    CutDeck52();
    CompactCards52(f.Deck);
  }
  const CardCode drawn = PopCard52(f.Deck);
  if (drawn != NoCard) {
    PushCard52(f.CardRows[f.Turn], drawn);
    CompactCards52(f.CardRows[f.Turn]);
    f.Scores[f.Turn] += 1;
  }
  PlaySoundEffect(SoundCard);
  TrickClear();
}

void TrumpStep() {
  TForm1& f = F();
  if (f.PhaseStep == ShowTrumpStep) {
    SetTickDelay(60);
    WriteCaption(120, 344, 18, "切り札を決めました。", Stand::UntilNextStep);
    f.PhaseStep = HideTrumpStep;
  } else if (f.PhaseStep == HideTrumpStep) {
    f.RowFaceUp[f.Turn][TrumpSlot] = 0;
    FourPlayerRedraw(kGame, f.Turn);
    f.PhaseStep = 0;
  }
}

const TrickTable kTrick = {
    .table = &kGame,
    .DealOver = DealOver,
    .ChooseCard = LastInChooseCard,
    .Played = Played,
    .JudgeDelay = 40,
    .Judge = Judge,
    .Gather = Gather,
    .OtherStep = TrumpStep,
};

// One deal is the match: it is always over.
bool ScoreDeal(const FourPlayerGame&) { return true; }

int LastInChooseCard(int seat) {
  const TForm1& f = F();
  if (SeatCardsIn(seat) == 0) return 1;
  const int32_t lead = f.LeadSuit, trump = f.TrumpSuit;
  auto isTrump = [trump](CardCode c) { return CardSuit(c) == trump; };
  auto any = [](CardCode) { return true; };
  int slot = -1;
  if (lead == NoSuit) {
    slot = TrickHighestTrumpFirst(seat, isTrump);
  } else if (HandSuitCount(seat, lead) > 0) {
    auto ofLead = [lead](CardCode c) { return CardSuit(c) == lead; };
    // Once a trump lies in the trick no card of the led suit can take it.
    const int best = TrickTopRankOfSuit(trump) >= 0 ? RankAce : TrickTopRankOfSuit(lead);
    if (best < RankAce) slot = TrickHighestAbove(seat, best, ofLead);
    if (slot < 0) slot = TrickLowest(seat, ofLead);
  } else {
    const int best = TrickTopRankOfSuit(trump);
    if (best < RankAce) slot = TrickHighestAbove(seat, best, isTrump);
    if (slot < 0) slot = TrickLowest(seat, [&](CardCode c) { return !isTrump(c); });
    if (slot < 0) slot = TrickLowest(seat, any);
  }
  if (slot < 0) return 1;
  TrickPlayCard(seat, slot);
  return 0;
}

}  // namespace

void LastInIdle() {
  FourPlayerIdle(kGame, [] { TrickTableStep(kTrick); }, [] { TrickMatchEnd(kGame, ScoreDeal); });
}
