// The Sevens family, games 51 (７並べ), 52 (ファンタン) and 53 (殺しの７並べ):
// the players in turn lay a card next to a filled place of the layout, one
// row per suit on the 13 by 4 grid (grid.h), and pass when they cannot.
//
// Rows: row 0 is the layout, place = suit * 13 + column with the ace in
// column 0 and the two to the king in columns 1 to 12 (SevensPlaceTable);
// seat k holds its 13 cards in row k + 1 (the human in row 4), and a laid
// card leaves its slot empty. Every row is face up; only the layout and the
// human's hand are drawn. Scores[k] counts the cards seat k still holds.
//
// What a game of the family gives (SevensGame): its table description, when
// a card may be laid, the computer's move, what a pass costs and what
// follows a move (SevensAfterMove). The family's play, shared by all three,
// is the steps of SevensStep. The human clicks a card of his hand (laid
// when the game allows it) or the PASS button (SevensFamilyMouseDown).
//
// The computer's choice (SevensPickSlot) keeps the outermost card it holds
// on each side of a suit's seven, which would open the row to the others,
// for last: the end cards. Fan Tan and Killer Sevens play for chips kept in
// HandTallies, a pass paying one into the pot (SidePot), and share the
// settlement at the end of a deal (SevensChipSettle) and the match's end by
// chips.
#pragma once

#include <array>
#include <cstdint>

#include "engine/cards.h"
#include "games/four_player/four_player.h"
#include "games/four_player/grid.h"

// PhasePlay of the family.
enum SevensStep : int32_t {
  // The seat to move: the human waits for the mouse, a computer seat lays a
  // card (SevensAfterMove) or passes (SevensPassCall).
  SevensMove = 0,
  SevensPassCall = 1,  // the "PASS" call onto the window
  // The game's end-of-move test: the deal goes on with the next seat, or
  // ends.
  SevensAfterMove = 2,
};

// The one step that takes the human's move.
inline constexpr FourPlayerInput SevensHumanSteps[] = {{PhasePlay, SevensMove}};

constexpr int SevensLayoutRow = 0;
constexpr int SevensHandSlots = 13;
constexpr int SevensHandRow(int seat) { return seat + 1; }
constexpr int SevensHumanRow = SevensHandRow(HumanSeat);

// The layout place of each card code: a two to a king at its code + 1, an
// ace at suit * 13; codes 52 to 100 (jokers, backs, NoCard) at 99.
constexpr std::array<int32_t, 101> MakeSevensPlaceTable() {
  std::array<int32_t, 101> t{};
  for (int c = 0; c < 101; ++c) {
    if (!IsPlainCard(c))
      t[c] = NoCard;
    else if (CardRank(c) == RankAce)
      t[c] = CardSuit(c) * GridColumns;
    else
      t[c] = c + 1;
  }
  return t;
}
inline constexpr std::array<int32_t, 101> SevensPlaceTable = MakeSevensPlaceTable();
// The place of a card code; 99 for anything that is not a plain card.
int SevensPlace(CardCode c);
bool SevensPlaceFilled(int place);
// A filled place next to c's place in its suit's row (left, then right).
bool SevensRowNeighbourFilled(CardCode c);

// The layout on the grid and the human's hand along the bottom.
void DrawSevensLayout();
// The table of the family: RedrawTable, the stock while the deal lasts, the
// layout and the human's hand, the PASS button in `buttonState` (1 just
// after the human passed).
void SevensDrawTable(int buttonState);
// The same with the PASS button unlit: every game's table drawer.
void SevensDrawGameTable();
// The family's redraw: its table, DrawSeatStatus(statusSeat, g.StatusMode)
// and the portraits with the seat to move acting.
void SevensRedraw(const FourPlayerGame& g, int buttonState, int statusSeat);

// The deal set-up every game of the family shares: no card held yet, every
// row face up.
void SevensStartDeal();

// The computer's card: the first slot of `seat`'s hand (0 to 12) whose card
// `playable` accepts and that is not an end card, else the first playable
// one; -1 when nothing is playable.
int SevensPickSlot(int seat, bool (*playable)(CardCode));
// The end cards of `seat`'s hand, by slot: the lowest held card below each
// suit's seven unless it lies in column 0, the highest held above it unless
// it lies in column 12.
void SevensEndCards(int seat, bool endCard[SevensHandSlots]);
// The first slot of `seat`'s hand holding a seven that `playable` accepts.
int SevensFindSeven(int seat, bool (*playable)(CardCode));
bool SevensHandHasPlayable(int seat, bool (*playable)(CardCode));
// Slot `slot` of `seat`'s hand goes to its place; Scores[seat] goes down.
void SevensLayCard(int seat, int slot);

// The human's card under (x, y): slots 12 down to 0 of row 4; -1 for none.
int SevensHumanSlotAt(int x, int y);
bool SevensOnPassButton(int x, int y);

struct SevensGame {
  const FourPlayerGame* Table = nullptr;
  // A card of the hand may be laid now.
  bool (*Playable)(CardCode c) = nullptr;
  // The computer's move for a seat: 1 laid a card, 0 passed (and paid).
  int (*Choose)(int seat) = nullptr;
  // The human's PASS: always taken, or only with nothing playable.
  bool PassOnlyWhenStuck = false;
  // What a pass costs the seat.
  void (*Pass)(int seat) = nullptr;
  // SevensAfterMove: the deal ends, or the turn passes on.
  void (*AfterMove)() = nullptr;
};

// PhasePlay of the family, and the next seat (SevensAfterMove's going
// on).
void SevensFamilyPlayStep(const SevensGame& sg);
void SevensFamilyNextSeat(const SevensGame& sg);
void SevensFamilyMouseDown(const SevensGame& sg, int x, int y);

// ---- the chip games (Fan Tan and Killer Sevens) ----

constexpr int32_t SevensStartChips = 20;
constexpr int32_t SevensChipLimit = 40;
// Every seat's chips at a new match, and an empty pot.
void SevensChipStartMatch();
// A pass pays one chip into the pot.
void SevensPayPass(int seat);
// The seat that collects at the end of a deal: the human with strictly the
// fewest cards, else seats 2, 1 and 0 in this order, each against the seats
// tested after it; seat 0 when nothing else applies.
int SevensChipCollector();
// The settlement: every other seat pays the collector one chip per card it
// holds, and the collector takes the pot. Then the next deal waits for the
// start click while every seat has 1 to 39 chips; otherwise the match ends
// (PhaseResolve). Returns the collector.
int SevensChipSettle(const FourPlayerGame& g);
// The end of a chip match: the most chips wins.
void SevensChipMatchEnd(const FourPlayerGame& g);
// A chip game's computer move: a seven that `sevenFirst` allows, else the
// family's choice among the playable cards; with none it pays for its pass.
// Returns 1 for a card laid, 0 for a pass.
int SevensChipChooseCard(const SevensGame& sg, int seat, bool (*sevenFirst)(CardCode));
// A chip game's idle step: the family's play, the match end, the frame.
void SevensChipIdle(const SevensGame& sg);
// The step after a chip game's deal only pauses: every seven is still in a
// hand.
void SevensChipAfterDeal();
// A chip deal is over once a seat has laid all its cards or has no chip
// left.
bool SevensChipDealOver();
// A chip game's table: the family's deal and table, the chips and the pot
// in the seats' status, the most chips best; `startDeal` its deal set-up.
constexpr FourPlayerGame SevensChipTable(void (*startDeal)()) {
  return {.Deal = FourPlayerDeal::FourPerStep,
          .StatusMode = 2,
          .Order = ComputerOrder::OneAgainstTwo,
          .PotStart = 0,
          .TalliesCarry = true,
          .DrawTable = SevensDrawGameTable,
          .StartMatch = SevensChipStartMatch,
          .StartDeal = startDeal,
          .AfterDeal = SevensChipAfterDeal,
          .HumanMove = SevensHumanSteps};
}
// A chip game's rules: the human passes only when stuck, and every pass is
// paid for.
constexpr SevensGame SevensChipGame(const FourPlayerGame* table, bool (*playable)(CardCode),
                                    int (*choose)(int), void (*afterMove)()) {
  return {.Table = table,
          .Playable = playable,
          .Choose = choose,
          .PassOnlyWhenStuck = true,
          .Pass = SevensPayPass,
          .AfterMove = afterMove};
}

// ---- each game's own routines ----

// The computer's move for `seat`: lays a card and returns 1, or passes
// (counted, or paid for in chips) and returns 0.
int SevensChooseCard(int seat);
int FanTanChooseCard(int seat);
int KillerSevensChooseCard(int seat);
// Killer Sevens: row 5 marks the dead places, 1 dead and 0 alive, indexed by
// layout place; this recomputes them from the layout.
constexpr int KillerSevensDeadRow = 5;
void KillerSevensRuleStep();
