// Four Jacks (フォア・ジャックス, game 86): thirty-two cards, seven to ace, eight
// to each seat. The highest card of the led suit takes the trick, but its
// jacks go to whoever played the lowest card. A deal ends with the fourth
// jack: each jack costs its holder a point, unless one seat took all four,
// which gains a point. The match ends at -10; the highest score wins.
//
// Row 5 is the jack table: slot 4 seat + suit holds the jack that seat took.
// Turn is kept from deal to deal: the last trick's taker deals and leads.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/trick.h"
#include "games/four_player/tricks/trick_table.h"

namespace {

int FourJacksChooseCard(int seat);

constexpr int JackRow = 5;
constexpr int JackSlots = 16;
constexpr int SearchSlots = 13;
constexpr int32_t LosingLimit = -10;
// The value of a card of the led suit lies above every other card's.
constexpr int LedSuitBonus = 20;

void RemoveTwoToSix() {
  for (int32_t& c : F().Deck)
    if (IsPlainCard(c) && CardRank(c) < RankSeven) c = NoCard;
}

void EmptyJackTable() {
  TForm1& f = F();
  for (int s = 0; s < 53; ++s) {
    f.CardRows[JackRow][s] = NoCard;
    f.RowFaceUp[JackRow][s] = 1;
    f.RowRaised[JackRow][s] = 0;
  }
}

int JacksHeld(int seat) {
  int n = 0;
  for (int suit = 0; suit < 4; ++suit) n += F().CardRows[JackRow][4 * seat + suit] != NoCard;
  return n;
}

void FourJacksDrawJacks() {
  for (int i = 0; i < JackSlots; ++i) {
    const CardCode c = F().CardRows[JackRow][i];
    if (c != NoCard) DrawCard(c, 300 + 15 * (i % 4), 17 + 80 * (i / 4), 0, 0, 0);
  }
  F().BackBufferDirty = 1;
}

void DrawTable() {
  DrawTrickTable();
  FourJacksDrawJacks();
}

void StartDeal() {
  EmptyJackTable();
  TrickStartDeal();
}

// A new match starts at seat 0; a match after a banner at its winner.
const FourPlayerGame kGame =
    TrickGame(32, RemoveTwoToSix, DrawTable, EmptyJackTable, StartDeal, TrickCloseUpHands);

int TrickValue(CardCode c) {
  if (!IsPlainCard(c)) return -1;
  return CardRank(c) + (CardSuit(c) == F().LeadSuit ? LedSuitBonus : 0);
}

bool DealOver() {
  const TForm1& f = F();
  int held = 0, jacks = 0;
  for (int seat = 0; seat < SeatCount; ++seat)
    for (int s = 0; s < SearchSlots; ++s) held += f.CardRows[seat][s] != NoCard;
  for (int i = 0; i < JackSlots; ++i) jacks += f.CardRows[JackRow][i] != NoCard;
  return held == 0 || jacks == 4;
}

// The trick goes to the highest value, its jacks to the lowest. When the
// lowest value is shared no seat is strictly lowest and seat 0 takes them,
// whatever it played.
void Judge() {
  TForm1& f = F();
  int value[SeatCount];
  for (int seat = 0; seat < SeatCount; ++seat) value[seat] = TrickValue(f.CardRows[PlayedRow][seat]);
  auto strictly = [&](int seat, bool above) {
    for (int other = 0; other < SeatCount; ++other)
      if (other != seat && (above ? value[seat] <= value[other] : value[seat] >= value[other]))
        return false;
    return true;
  };
  int winner = HumanSeat;
  for (int seat = 0; seat < HumanSeat; ++seat)
    if (strictly(seat, true)) {
      winner = seat;
      break;
    }
  int taker = 0;
  for (int seat = HumanSeat; seat > 0; --seat)
    if (strictly(seat, false)) {
      taker = seat;
      break;
    }
  // The trick shows as it lay; the jacks join the table at the next redraw.
  DrawTable();
  f.Turn = winner;
  bool jacks = false;
  for (int seat = 0; seat < SeatCount; ++seat) {
    const CardCode c = f.CardRows[PlayedRow][seat];
    if (!IsPlainCard(c) || CardRank(c) != RankJack) continue;
    f.CardRows[JackRow][4 * taker + CardSuit(c)] = c;
    f.CardRows[PlayedRow][seat] = NoCard;
    jacks = true;
  }
  DrawSeatStatus(f.Turn, 0);
  if (!jacks) {
    DrawSeatPortraits(PortraitActing, PortraitActing, PortraitActing);
    return;
  }
  PlaySoundEffect(SoundCall);
  if (JacksHeld(taker) == 4)
    DrawTakerPortraits(taker, PortraitWinner, PortraitDidBadly);
  else
    DrawTakerPortraits(taker, PortraitDidBadly, PortraitWinner);
}

const TrickTable kTrick = {
    .table = &kGame,
    .DealOver = DealOver,
    .ChooseCard = FourJacksChooseCard,
    .Judge = Judge,
};

bool ScoreDeal(const FourPlayerGame& g) {
  TForm1& f = F();
  int all = -1;
  for (int seat = 0; seat < SeatCount && all < 0; ++seat)
    if (JacksHeld(seat) == 4) all = seat;
  if (all >= 0)
    f.Scores[all] += 1;
  else
    for (int seat = 0; seat < SeatCount; ++seat) f.Scores[seat] -= JacksHeld(seat);
  for (int32_t s : f.Scores)
    if (s <= LosingLimit) return true;
  // The hands keep what was not played until the next deal clears them.
  EmptyJackTable();
  TrickShowDealEnd(g);
  return false;
}

void ResolveStep() {
  const int winner = TrickMatchEnd(kGame, ScoreDeal);
  if (winner >= 0 && winner != HumanSeat) DrawTakerPortraits(winner, PortraitWinner, PortraitBeaten);
}

// Among the first 13 slots.
template <typename Fits>
int RankedSlot(int seat, bool highest, Fits fits) {
  return TrickRankedSlot(seat, highest, fits, SearchSlots);
}

int FourJacksChooseCard(int seat) {
  const TForm1& f = F();
  if (SeatCardsIn(seat) == 0) return 1;
  const int32_t lead = f.LeadSuit;
  const int32_t* trick = f.CardRows[PlayedRow];
  auto any = [](CardCode) { return true; };
  auto isJack = [](CardCode c) { return CardRank(c) == RankJack; };
  int slot = -1;
  if (lead == NoSuit) {
    // Five times in six a jack is led, to be taken back by its leader.
    if (RandomRange(0, 5) != 1) slot = RankedSlot(seat, false, isJack);
    if (slot < 0) slot = RankedSlot(seat, true, any);
  } else if (HandSuitCount(seat, lead) > 0) {
    auto ofLead = [lead](CardCode c) { return CardSuit(c) == lead; };
    int above = 0, lowest = RankAce + 1;
    for (int s = 0; s < SeatCount; ++s) {
      const CardCode c = trick[s];
      if (!IsPlainCard(c) || CardSuit(c) != lead) continue;
      above += CardRank(c) > RankJack ? 1 : 0;
      if (CardRank(c) < lowest) lowest = CardRank(c);
    }
    if (above != 3)
      slot = RankedSlot(seat, false, [&](CardCode c) { return ofLead(c) && CardRank(c) >= RankJack; });
    if (slot < 0 && lowest <= RankAce)
      slot = RankedSlot(seat, false, [&](CardCode c) { return ofLead(c) && CardRank(c) >= lowest; });
    if (slot < 0) slot = RankedSlot(seat, false, ofLead);
  } else {
    int lowest = RankAce + 1;
    for (int s = 0; s < SeatCount; ++s) {
      const CardCode c = trick[s];
      if (IsPlainCard(c) && CardSuit(c) != lead && CardRank(c) < lowest) lowest = CardRank(c);
    }
    if (lowest <= RankAce)
      slot = RankedSlot(seat, false, [&](CardCode c) { return !isJack(c) && CardRank(c) >= lowest; });
    if (slot < 0) slot = RankedSlot(seat, false, [&](CardCode c) { return !isJack(c); });
    if (slot < 0) slot = RankedSlot(seat, false, any);
  }
  if (slot < 0) return 1;
  TrickPlayCard(seat, slot);
  return 0;
}

}  // namespace

void FourJacksIdle() { FourPlayerIdle(kGame, [] { TrickTableStep(kTrick); }, ResolveStep); }
