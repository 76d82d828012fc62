// Doubt, game 57 (ダウト): the seats in turn lay one to four cards face down
// onto the centre pile and claim them all to be of the current number
// (1 to 13, one on per turn); any other seat may call DOUBT, and whoever was
// wrong takes the whole pile. The first seat with an empty hand at the start
// of a turn wins; one hand is one match.
//
// Rows 0 to 3 are the hands (row 3 kept sorted by rank), RowRaised the cards
// chosen to be laid; row 4 slots 0 to 3 the cards laid this turn, face down
// except while revealed; TablePile the centre pile. PlayCounter is the
// current number, Turn the seat that lays, PickRow the seat that calls (at
// the end the seat that went out). TrumpSuit and HandFlag are the lit states
// of PLAY and DOUBT. Grid[n - 1][s] counts the cards of number n that seat s
// has put onto the pile unchallenged since the pile was last taken.
#include <algorithm>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/four_player/centre_row.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/shedding/rules.h"
#include "games/four_player/shedding/doubt.h"
#include "games/four_player/shedding/shedding.h"

namespace {

constexpr int HandSlots = 52;
constexpr int MaxLay = 4;
constexpr int Numbers = 13;

// The steps in which a computer seat's laid cards lie on the table, still
// open to a call. The lay itself waits in StepLay: a call before it would
// judge cards that were never laid.
bool CallIsOpen(int step) { return step >= StepClaim && step <= StepAskHuman; }

// The human may call DOUBT on another seat's lay, out of turn: the marker
// stands at his seat from the picture of the lay to the end of the asks.
bool HumanMayCall() {
  const TForm1& f = F();
  return !AutoPlayOn() && f.Phase == PhasePlay && f.Turn != HumanSeat && CallIsOpen(f.PhaseStep);
}

void DelayForHuman() {
  if (F().Turn == HumanSeat) SetTickDelay(40);
}

void NextNumber() {
  TForm1& f = F();
  f.PlayCounter = f.PlayCounter % Numbers + 1;
}

void PassTurn() {
  TForm1& f = F();
  f.Turn = (f.Turn + 1) & 3;
  NextNumber();
}

void ClearGrid() {
  for (auto& row : F().Grid) std::fill(std::begin(row), std::end(row), 0);
}

void ClearRaised(int seat) {
  std::fill(std::begin(F().RowRaised[seat]), std::end(F().RowRaised[seat]), 0);
}

int RaisedCount(int seat) {
  const TForm1& f = F();
  int n = 0;
  for (int s = 0; s < HandSlots; ++s) n += f.CardRows[seat][s] != NoCard && f.RowRaised[seat][s] ? 1 : 0;
  return n;
}

void SortHumanHand() {
  TForm1& f = F();
  SortCardsByRank(f.CardRows[HumanSeat], f.RowFaceUp[HumanSeat], f.RowRaised[HumanSeat], HandSlots);
}

// ---- drawing ----

void DrawTable() {
  TForm1& f = F();
  RedrawTable();
  DrawFourHands();
  DrawPlayedCards();
  DrawCentreRow(CentreShows::PileFaceOrBack, LabelPlay, f.TrumpSuit, LabelDoubt, f.HandFlag);
  DrawNumber2(f.PileLayers, 520, 120, 0, 0);
  DrawTurnMarker(FourPlayerMarkerSeat(f.Turn));
}

void Redraw(int acting = -1) {
  DrawTable();
  DrawActingPortraits(acting);
}

// The human chooses his cards while the turn waits in Choose.
bool HumanChooses() { return !FourPlayerComputerPlays(F().Turn); }

// The current number; it stands while the human chooses, until his click.
void ShowNumber(int next) {
  const bool humanChooses = next == StepChoose && HumanChooses();
  WriteCaption(470, 17, 36, std::to_string(F().PlayCounter), UntilInputIf(humanChooses));
}
void ShowClaim() {
  WriteCaption(520, 30, 48, std::to_string(F().PlayCounter), Stand::UntilNextStep);
}

// ---- the game's description for the match frame ----

void ResetFields() {
  TForm1& f = F();
  f.LeadSuit = NoCard;
  f.TrumpSuit = 0;
  f.HandFlag = 0;
  f.PlayCounter = 1;
  f.RedealsLeft = 0;
}

void StartDeal() {
  ResetFields();
  ClearGrid();
}

void AfterDeal() { SortHumanHand(); }

// The human chooses while his turn waits in Choose, and also while the
// number is being shown again after his last click, so that he can raise
// several cards in quick succession.
constexpr FourPlayerInput kHumanSteps[] = {{PhasePlay, StepChoose}, {PhasePlay, StepRechoose}};

const FourPlayerGame kGame = {
    .StockX = 530,
    .DrawTable = DrawTable,
    .StartMatch = ResetFields,
    .StartDeal = StartDeal,
    .AfterDeal = AfterDeal,
    .HumanMove = kHumanSteps,
};

// ---- the sub-steps of a turn ----

void TurnStart() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat) {
    if (CardsIn(f.CardRows[seat], HandSlots) == 0) {
      f.PickRow = seat;
      f.Phase = PhaseResolve;
      f.PhaseStep = 0;
      return;
    }
  }
  ShowNumber(StepChoose);
  DelayForHuman();
  f.PhaseStep = StepChoose;
}

void Choose() {
  TForm1& f = F();
  if (FourPlayerWaitForHuman([] { Redraw(); })) return;
  DoubtChooseCards(f.Turn);
  f.PhaseStep = StepShowChoice;
}

void ShowChoice() {
  TForm1& f = F();
  PlaySoundEffect(SoundCard);
  SetTickDelay(1);
  Redraw(f.Turn);
  f.PhaseStep = StepBeforeLay;
}

// Rechoose and BeforeLay: the number again after the human's click.
void NumberThen(int next) {
  ShowNumber(next);
  DelayForHuman();
  F().PhaseStep = next;
}

void Lay() {
  TForm1& f = F();
  int32_t* hand = f.CardRows[f.Turn];
  int laid = 0;
  for (int s = 0; s < HandSlots && laid < MaxLay; ++s) {
    if (hand[s] == NoCard || !f.RowRaised[f.Turn][s]) continue;
    f.CardRows[PlayedRow][laid] = hand[s];
    f.RowFaceUp[PlayedRow][laid] = 0;
    ++laid;
    hand[s] = NoCard;
  }
  // Nothing chosen stays raised into the next lay.
  ClearRaised(f.Turn);
  f.TrumpSuit = 0;
  PlaySoundEffect(SoundCard);
  f.PhaseStep = StepClaim;
  if (HumanMayCall()) FourPlayerAwaitHuman();
  Redraw();
}

void Claim() {
  ShowClaim();
  DelayForHuman();
  F().PhaseStep = StepAskSeat0;
}

// Seat `seat` may call on the lay; the next step follows when it does not.
void Ask(int seat) {
  TForm1& f = F();
  const int next = F().PhaseStep + 1;
  if (seat == f.Turn) {
    f.PhaseStep = next;
    return;
  }
  f.PickRow = seat;
  f.MoveResult = DoubtDecideCall(seat);
  const bool humanMayCall = HumanMayCall();
  f.PhaseStep = f.MoveResult ? StepCall : next;
  // A computer's call ends the human's: the marker leaves his seat.
  if (humanMayCall && !HumanMayCall()) Redraw();
}

void AskHuman() {
  TForm1& f = F();
  if (AutoPlayOn() && f.Turn != HumanSeat) {
    Ask(HumanSeat);
    return;
  }
  const bool humanMayCall = HumanMayCall();
  f.PhaseStep = StepNoDoubt;
  // His call is over: the marker leaves his seat.
  if (humanMayCall) Redraw();
}

void NoDoubt() {
  TForm1& f = F();
  SetTickDelay(5);
  for (int s = 0; s < MaxLay; ++s) {
    const CardCode card = f.CardRows[PlayedRow][s];
    if (card == NoCard) continue;
    PushCard53(f.TablePile, card);
    f.Grid[DoubtNumber(card) - 1][f.Turn] += 1;
    f.CardRows[PlayedRow][s] = NoCard;
  }
  CompactCards52(f.CardRows[f.Turn]);
  PassTurn();
  Redraw();
  f.PhaseStep = StepTurnStart;
}

void Call() {
  SetTickDelay(30);
  PlaySoundEffect(SoundCall);
  WriteCaption(170, 330, 48, "DOUBT", Stand::UntilNextStep);
  DelayForHuman();
  F().PhaseStep = StepReveal;
}

void Reveal() {
  TForm1& f = F();
  for (int s = 0; s < MaxLay; ++s) f.RowFaceUp[PlayedRow][s] = 1;
  f.HandFlag = 0;
  CompactCards52(f.CardRows[f.Turn]);
  Redraw();
  for (int s = 0; s < MaxLay; ++s) f.RowFaceUp[PlayedRow][s] = 0;
  f.PhaseStep = StepResolve;
}

// The whole pile and the laid cards go to the layer when any laid card is
// not of the claimed number, else to the caller.
void Resolve() {
  TForm1& f = F();
  bool lie = false;
  for (int s = 0; s < MaxLay; ++s) {
    const CardCode card = f.CardRows[PlayedRow][s];
    if (card != NoCard && DoubtNumber(card) != f.PlayCounter) lie = true;
  }
  const int taker = lie ? f.Turn : f.PickRow;
  int32_t* row = f.CardRows[taker];
  CompactCards52(f.TablePile);
  CompactCards52(row);
  TakeWholeTable(row);
  if (taker == HumanSeat) {
    SortHumanHand();
  } else {
    CutCards52(row);
    CompactCards52(row);
  }
  f.PhaseStep = StepNextTurn;
}

void NextTurn() {
  ClearGrid();
  PassTurn();
  Redraw();
  F().PhaseStep = StepTurnStart;
}

void TurnStep() {
  SetTickDelay(15);
  switch (F().PhaseStep) {
    case StepTurnStart: TurnStart(); break;
    case StepChoose: Choose(); break;
    case StepShowChoice: ShowChoice(); break;
    case StepRechoose: NumberThen(StepChoose); break;
    case StepLay: Lay(); break;
    case StepClaim: Claim(); break;
    case StepAskSeat0: Ask(0); break;
    case StepAskSeat1: Ask(1); break;
    case StepAskSeat2: Ask(2); break;
    case StepAskHuman: AskHuman(); break;
    case StepNoDoubt: NoDoubt(); break;
    case StepCall: Call(); break;
    case StepReveal: Reveal(); break;
    case StepResolve: Resolve(); break;
    case StepNextTurn: NextTurn(); break;
    case StepBeforeLay: NumberThen(StepLay); break;
    default: break;
  }
}

// A hand is empty: the seat that went out (PickRow) has won the match.
void MatchEnd() {
  SetTickDelay(15);
  DrawTable();
  FourPlayerMatchWonBy(F().PickRow, MatchResultPortraits(F().PickRow, PortraitBeaten));
}

}  // namespace

int DoubtNumber(CardCode card) { return AceLowValue(card); }

int DoubtChooseCards(int seat) {
  TForm1& f = F();
  int32_t* hand = f.CardRows[seat];
  ClearRaised(seat);
  // Honest: every card of the number.
  int marked = 0;
  for (int s = 0; s < HandSlots; ++s) {
    if (hand[s] != NoCard && DoubtNumber(hand[s]) == f.PlayCounter) {
      f.RowRaised[seat][s] = 1;
      ++marked;
    }
  }
  if (marked > 0) return 1;
  // A bluff: one to three cards of another number, looked for nine numbers
  // on at a time, so that every other number is tried once.
  int candidate = (f.PlayCounter + 8) % Numbers + 1;
  for (int tries = 0; tries < Numbers - 1; ++tries) {
    for (int s = 0; s < HandSlots; ++s) {
      if (hand[s] == NoCard || DoubtNumber(hand[s]) != candidate) continue;
      f.RowRaised[seat][s] = 1;
      ++marked;
      if (RandomRange(0, 1) == 1) break;
      if (RandomRange(0, 1) == 1 ? marked >= 2 : marked >= 3) break;
    }
    if (marked > 0) return 1;
    candidate = (candidate + 8) % Numbers + 1;
  }
  for (int s = 0; s < HandSlots; ++s) {
    if (hand[s] != NoCard) {
      f.RowRaised[seat][s] = 1;
      return 1;
    }
  }
  return 0;
}

// The more cards of the claimed number the seat knows of (in its hand, laid
// by it unchallenged, and the cards just laid), the likelier the call; the
// bigger the pile, the less likely.
int DoubtDecideCall(int seat) {
  const TForm1& f = F();
  int known = f.Grid[f.PlayCounter - 1][seat];
  for (int s = 0; s < HandSlots; ++s) {
    const CardCode c = f.CardRows[seat][s];
    if (c != NoCard && DoubtNumber(c) == f.PlayCounter) ++known;
  }
  known += CardsIn(f.CardRows[PlayedRow], MaxLay);
  const int pile = f.PileLayers;
  if (known > 4) return 1;
  switch (known) {
    case 4: return RandomRange(0, pile + 1) == 1;
    case 3: return RandomRange(0, pile + 20) == 2;
    case 2: return RandomRange(0, pile + 30) == 3;
    case 1: return RandomRange(0, pile + 40) == 4;
    default: return 0;
  }
}

void DoubtIdle() { FourPlayerIdle(kGame, TurnStep, MatchEnd); }

void DoubtMouseDown(int x, int y) {
  TForm1& f = F();
  if (AutoPlayOn() || f.Phase != PhasePlay) return;
  if (f.Turn != HumanSeat) {
    if (HumanMayCall() && RightButtonHit(x, y)) {
      SetTickDelay(1);
      f.HandFlag = 1;
      f.PickRow = HumanSeat;
      // His call is taken: the redraw shows the marker off his seat.
      f.PhaseStep = StepCall;
      Redraw();
    }
    return;
  }
  if (!FourPlayerHumanMayAct(kGame)) return;
  const int s = HandSlotAt(HumanSeat, x, y);
  if (s >= 0) {
    SetTickDelay(1);
    f.RowRaised[HumanSeat][s] ^= 1;
    // He may go on choosing: the marker stays at his seat.
    f.PhaseStep = StepRechoose;
    FourPlayerAwaitHuman();
    Redraw();
    return;
  }
  const int raised = RaisedCount(HumanSeat);
  if (raised >= 1 && raised <= MaxLay && LeftButtonHit(x, y)) {
    SetTickDelay(1);
    f.TrumpSuit = 1;
    // The lay is taken: the redraw shows the marker off his seat.
    f.PhaseStep = StepBeforeLay;
    Redraw();
    CompactCards52(f.CardRows[HumanSeat]);
  }
}
