// Michigan (ミシガン（シカゴ）, game 100): a game for chips with four boodle
// cards and an extra hand. Every deal the seats put antes on the boodle
// cards (seat 0 two chips, the others one); seat 0 may take the extra hand in
// exchange for its own or sell it to the highest bidder. Then runs are
// built: a lead opens a suit with the leader's lowest card of it, whoever
// holds the next higher card of the suit plays it, and so on until that card
// is out of play; the player of the last card leads again. Playing a boodle
// card collects the chips lying on it. A deal ends when a hand is empty or
// nobody can play; the match when seat 0 holds fewer than two chips, another
// seat none, or a seat twenty or more.
//
// Rows 0 to 3 are the hands (at most 11 cards), row 4 the played cards, each
// in the slot of its own code, row 5 the extra hand and, once the bidding is
// over, the hand out of play: the hand it was exchanged for, or itself when
// nobody took it. Its cards are where runs stop. Scores are the cards in each
// hand, HandTallies the chips, SeatStates the chips on each boodle card (kept
// from deal to deal until collected), SeatFlags[0] the price bid for the
// extra hand and SeatFlags[1] the bidder, TrumpSuit the run card just played.
#include <algorithm>
#include <iterator>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/common/label_buttons.h"
#include "games/common/match.h"
#include "games/four_player/banking/banking.h"
#include "games/four_player/banking/michigan.h"

const CardCode MichiganBoodleCards[4] = {MakeCard(SuitSpades, RankQueen),
                                         MakeCard(SuitHearts, RankAce),
                                         MakeCard(SuitDiamonds, RankKing),
                                         MakeCard(SuitClubs, RankJack)};

namespace {

constexpr int HandSlots = 11;
constexpr int RowSlots = 53;
constexpr int ExtraRow = 5;
constexpr int BoodleCount = 4;
constexpr int32_t StartChips = 10;
constexpr int32_t NoBidder = 99;
constexpr CardCode NoRunCard = 99;
constexpr TablePoint PassButton = ButtonLeft;
constexpr TablePoint ExchangeButton = ButtonRight;
constexpr int CaptionPoints = 24;
// The two longest texts would run over Pass at 24 points.
constexpr int LongCaptionPoints = 18;

int32_t& Price() { return F().SeatFlags[0]; }
int32_t& Bidder() { return F().SeatFlags[1]; }

// The boodle slot of a card, or -1.
int BoodleSlot(CardCode c) {
  for (int b = 0; b < BoodleCount; ++b)
    if (MichiganBoodleCards[b] == c) return b;
  return -1;
}

HitRect BoodleRect(int b) { return {110, 7 + 56 * b, 163, 74 + 56 * b}; }

bool SuitUntouched(int suit) {
  const int32_t* played = F().CardRows[PlayedRow];
  for (int r = RankTwo; r <= RankAce; ++r)
    if (played[MakeCard(suit, r)] != NoCard) return false;
  return true;
}

// The card that continues the suit's run, or NoCard: one rank above the
// highest card played from the two to the king.
CardCode NextOfSuit(int suit) {
  const int32_t* played = F().CardRows[PlayedRow];
  for (int r = RankKing; r >= RankTwo; --r)
    if (played[MakeCard(suit, r)] != NoCard) return MakeCard(suit, r + 1);
  return NoCard;
}

int SlotOf(int seat, CardCode c) {
  const int32_t* row = F().CardRows[seat];
  for (int s = 0; s < RowSlots; ++s)
    if (row[s] == c) return s;
  return -1;
}

bool Holds(int seat, CardCode c) { return IsPlainCard(c) && SlotOf(seat, c) >= 0; }

// The seat's lowest card of the suit (the two lowest, the ace highest), or
// NoCard.
CardCode LowestOfSuit(int seat, int suit) {
  for (int r = RankTwo; r <= RankAce; ++r)
    if (Holds(seat, MakeCard(suit, r))) return MakeCard(suit, r);
  return NoCard;
}

bool EverySeatHoldsACard() {
  for (int seat = 0; seat < SeatCount; ++seat)
    if (F().Scores[seat] <= 0) return false;
  return true;
}

int CountCards(int row) { return CardsIn(F().CardRows[row], RowSlots); }

// The card leaves the hand for its own slot of the played cards.
void LayDown(int seat, CardCode c) {
  TForm1& f = F();
  const int s = SlotOf(seat, c);
  if (s < 0) return;
  f.CardRows[seat][s] = NoCard;
  f.RowRaised[seat][s] = 0;
  f.CardRows[PlayedRow][c] = c;
  f.RowFaceUp[PlayedRow][c] = 1;
  f.Scores[seat] -= 1;
}

// A boodle card collects the chips on it.
void Collect(int seat, CardCode c) {
  TForm1& f = F();
  const int b = BoodleSlot(c);
  if (b < 0) {
    PlaySoundEffect(SoundCard);
    return;
  }
  f.HandTallies[seat] += f.SeatStates[b];
  f.SeatStates[b] = 0;
  PlaySoundEffect(SoundScore);
}

void Play(int seat, CardCode c) {
  LayDown(seat, c);
  Collect(seat, c);
}

// The seat's hand goes out of play and the extra hand takes its place.
void ExchangeWithExtraHand(int seat) {
  TForm1& f = F();
  std::swap_ranges(std::begin(f.CardRows[seat]), std::end(f.CardRows[seat]),
                   std::begin(f.CardRows[ExtraRow]));
  std::fill(std::begin(f.RowRaised[seat]), std::end(f.RowRaised[seat]), 0);
  f.Scores[seat] = CountCards(seat);
}

void DrawTable() {
  TForm1& f = F();
  RedrawTable();
  DrawStock52(520, 150, 0);
  MichiganDrawTable();
  if (f.Phase == PhasePlay && f.PhaseStep >= HandFaceUp) {
    DrawLabelButton(LabelPass, 0, PassButton);
    if (f.PhaseStep < RunsBegin) DrawLabelButton(LabelExchange, 0, ExchangeButton);
  }
}

void EmptyExtraRow() {
  TForm1& f = F();
  std::fill(std::begin(f.CardRows[ExtraRow]), std::end(f.CardRows[ExtraRow]), NoCard);
  std::fill(std::begin(f.RowFaceUp[ExtraRow]), std::end(f.RowFaceUp[ExtraRow]), 0);
  std::fill(std::begin(f.RowRaised[ExtraRow]), std::end(f.RowRaised[ExtraRow]), 0);
}

void StartMatch() {
  TForm1& f = F();
  std::fill(std::begin(f.HandTallies), std::end(f.HandTallies), StartChips);
  std::fill(std::begin(f.SeatStates), std::end(f.SeatStates), 0);
}

// A new match takes a fresh deck, so the extra hand of an interrupted deal
// leaves with the other rows; after a banner the last deal's cards stay on
// the table until the next deal.
void NewMatch(const FourPlayerGame&) { EmptyExtraRow(); }

void StartDeal() {
  TForm1& f = F();
  std::fill(std::begin(f.Scores), std::end(f.Scores), 0);
  EmptyExtraRow();
  // The human sees his hand once his chip is on a boodle card.
  std::fill(std::begin(f.RowFaceUp[HumanSeat]), std::end(f.RowFaceUp[HumanSeat]), 0);
  Price() = 0;
  Bidder() = NoBidder;
  f.TrumpSuit = NoRunCard;
}

// The extra hand and seat 0 receive eleven cards, the others ten, one round
// a step.
void DealStep(const FourPlayerGame& g) {
  TForm1& f = F();
  SetTickDelay(7);
  const int k = f.PhaseStep;
  if (k < HandSlots) {
    PlaySoundEffect(SoundCard);
    f.CardRows[ExtraRow][k] = PopCard52(f.Deck);
    for (int seat = 0; seat < SeatCount; ++seat) {
      if (seat > 0 && k >= HandSlots - 1) break;
      f.CardRows[seat][k] = PopCard52(f.Deck);
      f.Scores[seat] += 1;
    }
    FourPlayerRedrawActing(g, f.Turn, -1);
    f.PhaseStep = k + 1;
    if (f.PhaseStep == HandSlots) SetTickDelay(60);
    return;
  }
  SetTickDelay(90);
  for (int row : {0, 1, 2, 3, ExtraRow})
    SortCardsBySuit(f.CardRows[row], f.RowFaceUp[row], f.RowRaised[row], HandSlots);
  f.PhaseStep = Antes;
  f.Phase = PhasePlay;
  FourPlayerRedrawActing(g, f.Turn, -1);
}

// On his turn the human leads a new suit, or passes when he cannot. His
// ante, his bid and the next card of a run he holds are asked of him out of
// turn.
constexpr FourPlayerInput kHumanSteps[] = {{PhasePlay, Lead}, {PhasePlay, NextLead}};

const FourPlayerGame kGame{.Deal = FourPlayerDeal::None,
                           .StatusMode = 1,
                           .Order = ComputerOrder::OneAgainstTwo,
                           .TalliesCarry = true,
                           .DrawTable = DrawTable,
                           .StartMatch = StartMatch,
                           .StartDeal = StartDeal,
                           .MatchSetUp = NewMatch,
                           .DealStep = DealStep,
                           .HumanMove = kHumanSteps};

// The standard redraw with `acting` (0 to 2) shown acting and `lit` (a
// label, or -1) pressed.
void Redraw(int acting, int lit = -1) {
  FourPlayerRedrawActing(kGame, F().Turn, acting);
  if (lit == LabelPass) DrawLabelButton(LabelPass, 1, PassButton);
  if (lit == LabelExchange) DrawLabelButton(LabelExchange, 1, ExchangeButton);
}

// A call, or with Stand::UntilInput a prompt that stands until the human
// acts.
void Caption(int x, int y, const char* text, Stand until = Stand::UntilNextStep) {
  WriteCaption(x, y, CaptionPoints, text, until);
}

void PayAnte(int seat, int chips, int slot) {
  F().HandTallies[seat] -= chips;
  F().SeatStates[slot] += chips;
}

bool OutsideTheLimits() {
  const TForm1& f = F();
  if (f.HandTallies[0] < 2) return true;
  for (int seat = 1; seat < SeatCount; ++seat)
    if (f.HandTallies[seat] < 1) return true;
  for (int seat = 0; seat < SeatCount; ++seat)
    if (f.HandTallies[seat] >= 20) return true;
  return false;
}

// Seat 1 or 2 bids for the extra hand, its call written beside it.
void ComputerBids(int seat) {
  SetTickDelay(60);
  const int y = 116 + 80 * (seat - 1);
  if (MichiganTakesExtraHand(seat) == 0) {
    Caption(280, y, "パス");
    return;
  }
  Price() += 1;
  Bidder() = seat;
  Caption(280, y, Price() == 1 ? "チップ１枚" : "チップ２枚");
}

const char* ChipsCall(int32_t price) {
  return price <= 1 ? "チップ１枚" : price == 2 ? "チップ２枚" : "チップ３枚";
}

int32_t RaisedPrice(int32_t price) { return price == 0 ? 1 : price == 1 ? 2 : 3; }

// Seats 0 to 2 pay their antes on boodle cards of their choice.
void ComputerAntes() {
  PayAnte(0, 2, RandomRange(0, 3));
  PayAnte(1, 1, RandomRange(0, 3));
  PayAnte(2, 1, RandomRange(0, 3));
  PlaySoundEffect(SoundChip);
  Redraw(-1);
  F().PhaseStep = AskAnte;
}

// The human antes by his click; in auto-play on a boodle card by chance.
void HumanAnteStep() {
  if (!AutoPlayOn()) {
    FourPlayerStandForHuman([] { Redraw(-1); });
    return;
  }
  PayAnte(HumanSeat, 1, RandomRange(0, 3));
  F().PhaseStep = HandFaceUp;
}

void ShowHumanHand() {
  TForm1& f = F();
  std::fill(std::begin(f.RowFaceUp[HumanSeat]), std::end(f.RowFaceUp[HumanSeat]), 1);
  PlaySoundEffect(SoundChip);
  f.PhaseStep = SeatZeroChooses;
  Redraw(-1);
}

// Seat 0 exchanges its hand with the extra hand, or offers it for sale.
void SeatZeroChoice() {
  TForm1& f = F();
  SetTickDelay(60);
  Price() = 0;
  Bidder() = NoBidder;
  if (MichiganTakesExtraHand(0) == 0) {
    Caption(240, 36, "エキストラハンド売ります");
    f.PhaseStep = SeatOneBids;
  } else {
    Caption(240, 36, "エキストラハンド交換");
    ExchangeWithExtraHand(0);
    f.PhaseStep = RunsBegin;
  }
}

// Seat 2 bids, and the human is asked for his.
void SeatTwoBid() {
  ComputerBids(2);
  F().PhaseStep = HumanBids;
  FourPlayerOpenHumanWait([] { Redraw(-1); });
  if (!AutoPlayOn()) {
    const char* ask = Price() == 0   ? "チップ１枚出しますか？"
                      : Price() == 1 ? "チップ２枚出しますか？"
                                     : "チップ３枚出しますか？";
    Caption(280, 276, ask, Stand::UntilInput);
  }
}

// The human bids by his buttons; in auto-play as a computer seat would.
void HumanBid() {
  if (!AutoPlayOn()) {
    FourPlayerStandForHuman([] { Redraw(-1); });
    return;
  }
  SetTickDelay(60);
  if (MichiganTakesExtraHand(HumanSeat) == 0) {
    Caption(280, 276, "パス");
  } else {
    Price() = RaisedPrice(Price());
    Bidder() = HumanSeat;
    Caption(280, 276, ChipsCall(Price()));
  }
  F().PhaseStep = Price() == 0 ? RunsBegin : Sale;
}

// The highest bidder pays seat 0 and takes the extra hand.
void SellExtraHand() {
  TForm1& f = F();
  SetTickDelay(60);
  Caption(100, 336, "エキストラハンド交換");
  if (Bidder() >= 0 && Bidder() < SeatCount) {
    ExchangeWithExtraHand(Bidder());
    f.HandTallies[0] += Price();
    f.HandTallies[Bidder()] -= Price();
  }
  f.PhaseStep = RunsBegin;
}

void BeginRuns() {
  TForm1& f = F();
  SetTickDelay(60);
  PlaySoundEffect(SoundCard);
  f.Turn = 1;
  f.PhaseStep = Lead;
  Redraw(-1);
}

// A seat the computer plays leads, or passes the lead on when it cannot.
void ComputerLeads() {
  TForm1& f = F();
  if (FourPlayerWaitForHuman([] {}, 0)) return;
  SetTickDelay(60);
  const int seat = f.Turn;
  if (MichiganComputerLead(seat) == NoRunCard) {
    f.Turn = (f.Turn + 1) & 3;
    f.PhaseStep = NextLead;
  } else {
    f.PhaseStep = WhatNext;
  }
  Redraw(seat);
}

// The run goes on, a new suit is led, the match ends, or the deal does.
void NextAfterCard() {
  TForm1& f = F();
  if (MichiganRunContinues()) {
    f.PhaseStep = SeatZeroRuns;
  } else if (MichiganCanOpenSuit()) {
    f.PhaseStep = NextLead;
    // His lead: the frame puts the marker at his seat over this picture.
    if (FourPlayerHumanMayAct(kGame)) Redraw(-1);
  } else if (OutsideTheLimits()) {
    FourPlayerEndTest(kGame, f.HandTallies);
    SetTickDelay(30);
  } else {
    SetTickDelay(60);
    WriteCaption(80, 336, LongCaptionPoints, "マウスをクリックして下さい", Stand::UntilInput);
    FourPlayerDealOver();
  }
}

// Seat PhaseStep - SeatZeroRuns lays the next card of the run if it holds
// it; the human lays his by a click.
void SeatRuns() {
  TForm1& f = F();
  const int seat = f.PhaseStep - SeatZeroRuns;
  if (seat == HumanSeat && !AutoPlayOn()) {
    // The next card is his to lay, whoever laid the last.
    if (MichiganNextCardHeld(HumanSeat) == NoRunCard)
      f.PhaseStep = WhatNext;
    else
      FourPlayerStandForHuman([] { Redraw(-1); });
    return;
  }
  const int card = MichiganPlayNextCard(seat);
  if (card == NoRunCard) {
    SetTickDelay(3);
    f.PhaseStep = seat == HumanSeat ? WhatNext : f.PhaseStep + 1;
    // The next card is his, out of turn, from this picture on.
    if (f.PhaseStep == HumanRuns && MichiganNextCardHeld(HumanSeat) != NoRunCard)
      FourPlayerOpenHumanWait([] { Redraw(-1); });
    return;
  }
  f.TrumpSuit = card;
  f.Turn = seat;
  f.PhaseStep = RunCardLaid;
}

// The card laid collects the chips of its boodle card.
void CardLaid() {
  TForm1& f = F();
  if (IsPlainCard(f.TrumpSuit)) Collect(f.Turn, f.TrumpSuit);
  f.TrumpSuit = NoRunCard;
  f.PhaseStep = WhatNext;
  Redraw(f.Turn);
}

void AnnounceLead() {
  TForm1& f = F();
  SetTickDelay(60);
  Caption(100, 336, f.Turn == HumanSeat ? "台札を出して下さい" : "台札を出します",
          UntilInputIf(f.Turn == HumanSeat));
  f.PhaseStep = Lead;
}

void PlayStep() {
  TForm1& f = F();
  SetTickDelay(10);
  switch (f.PhaseStep) {
    case Antes:
      ComputerAntes();
      break;
    case AskAnte:
      f.PhaseStep = HumanAnte;
      FourPlayerOpenHumanWait([] { Redraw(-1); });
      Caption(100, 336, "チップを賭けて下さい", Stand::UntilInput);
      break;
    case HumanAnte:
      HumanAnteStep();
      break;
    case HandFaceUp:
      ShowHumanHand();
      break;
    case SeatZeroChooses:
      SeatZeroChoice();
      break;
    case SeatOneBids:
      ComputerBids(1);
      f.PhaseStep = SeatTwoBids;
      break;
    case SeatTwoBids:
      SeatTwoBid();
      break;
    case HumanBids:
      HumanBid();
      break;
    case Sale:
      SellExtraHand();
      break;
    case RunsBegin:
      BeginRuns();
      break;
    case Lead:
      ComputerLeads();
      break;
    case WhatNext:
      NextAfterCard();
      break;
    case SeatZeroRuns:
    case SeatZeroRuns + 1:
    case SeatZeroRuns + 2:
    case HumanRuns:
      SeatRuns();
      break;
    case RunCardLaid:
      CardLaid();
      break;
    case NextLead:
      AnnounceLead();
      break;
    default:
      break;
  }
}

// His move is asked of him out of turn at `step`.
bool HumanAskedAt(int step) {
  return !AutoPlayOn() && F().Phase == PhasePlay && F().PhaseStep == step;
}

// The human's card under the pointer, or NoCard.
CardCode HumanCardAt(int x, int y) {
  const int s = HandSlotAt(HumanSeat, x, y);
  return s < 0 ? NoCard : F().CardRows[HumanSeat][s];
}

}  // namespace

int MichiganTakesExtraHand(int seat) {
  const TForm1& f = F();
  if (seat != 0 && f.HandTallies[seat] < Price() + 1) return 0;
  for (int b = 0; b < BoodleCount; ++b)
    if (f.SeatStates[b] > 0 && Holds(seat, MichiganBoodleCards[b])) return 0;
  return 1;
}

int MichiganComputerLead(int seat) {
  TForm1& f = F();
  SortCardsBySuit(f.CardRows[seat], f.RowFaceUp[seat], f.RowRaised[seat], HandSlots);
  // A boodle card with chips on it is worth opening its suit for; the queen
  // of spades is not among these.
  for (int b = 1; b < BoodleCount; ++b) {
    const CardCode boodle = MichiganBoodleCards[b];
    const int suit = CardSuit(boodle);
    if (f.SeatStates[b] > 0 && Holds(seat, boodle) && SuitUntouched(suit)) {
      const CardCode c = LowestOfSuit(seat, suit);
      Play(seat, c);
      return c;
    }
  }
  for (int suit = SuitSpades; suit <= SuitClubs; ++suit) {
    if (!SuitUntouched(suit)) continue;
    const CardCode c = LowestOfSuit(seat, suit);
    if (c == NoCard) continue;
    Play(seat, c);
    return c;
  }
  return NoRunCard;
}

int MichiganRunContinues() {
  if (!EverySeatHoldsACard()) return 0;
  for (int seat = 0; seat < SeatCount; ++seat)
    if (MichiganNextCardHeld(seat) != NoRunCard) return 1;
  return 0;
}

int MichiganCanOpenSuit() {
  if (!EverySeatHoldsACard()) return 0;
  for (int seat = 0; seat < SeatCount; ++seat)
    if (MichiganCanLead(seat) == 0) return 1;
  return 0;
}

int MichiganNextCardHeld(int seat) {
  for (int suit = SuitSpades; suit <= SuitClubs; ++suit) {
    const CardCode c = NextOfSuit(suit);
    if (Holds(seat, c)) return c;
  }
  return NoRunCard;
}

int MichiganPlayNextCard(int seat) {
  const int c = MichiganNextCardHeld(seat);
  if (c != NoRunCard) LayDown(seat, c);
  return c;
}

int MichiganCanLead(int seat) {
  for (int suit = SuitSpades; suit <= SuitClubs; ++suit)
    if (SuitUntouched(suit) && LowestOfSuit(seat, suit) != NoCard) return 0;
  return 99;
}

int MichiganIsLegalLead(int card) {
  if (!IsPlainCard(card)) return 0;
  const int suit = CardSuit(card);
  return SuitUntouched(suit) && LowestOfSuit(HumanSeat, suit) == card ? 1 : 0;
}

void MichiganDrawTable() {
  TForm1& f = F();
  for (int b = 0; b < BoodleCount; ++b) DrawNumber2(f.SeatStates[b], 130, 35 + 56 * b, 0, 0);
  for (int b = 0; b < BoodleCount; ++b) DrawCard(MichiganBoodleCards[b], 110, 7 + 56 * b, 0, 0, 0);
  for (int c = 0; c < 52; ++c) {
    if (f.CardRows[PlayedRow][c] == NoCard) continue;
    DrawCard(c, 200 + 27 * CardRank(c), 7 + 56 * CardSuit(c), 0, 0, 0);
  }
  for (int s = 0; s < RowSlots; ++s) {
    const CardCode c = f.CardRows[HumanSeat][s];
    if (c == NoCard) continue;
    DrawCard(f.RowFaceUp[HumanSeat][s] == 1 ? c : BackCode, HandSlotX(s),
             HandSlotY(HumanSeat, s), 0, 0, f.RowRaised[HumanSeat][s]);
  }
  f.BackBufferDirty = 1;
}

void MichiganIdle() {
  FourPlayerIdle(kGame, PlayStep, [] {});
}

void MichiganMouseDown(int x, int y) {
  TForm1& f = F();
  if (HumanAskedAt(HumanAnte)) {
    for (int b = 0; b < BoodleCount; ++b) {
      if (!PointInRect(x, y, BoodleRect(b))) continue;
      SetTickDelay(3);
      PayAnte(HumanSeat, 1, b);
      f.PhaseStep = HandFaceUp;
      return;
    }
    return;
  }
  if (HumanAskedAt(HumanBids)) {
    // The bid is taken: the step moves on before the redraw, so that the
    // marker leaves his seat.
    if (OnButton(x, y, PassButton)) {
      SetTickDelay(15);
      f.PhaseStep = Price() > 0 ? Sale : RunsBegin;
      Redraw(-1, LabelPass);
      DrawSeatStatus(HumanSeat, 1);
    } else if (OnButton(x, y, ExchangeButton)) {
      if (f.HandTallies[HumanSeat] < Price() + 1) {
        WriteCaption(80, 336, CaptionPoints, "チップが足りません", Stand::UntilInput);
        return;
      }
      SetTickDelay(15);
      Price() = RaisedPrice(Price());
      Bidder() = HumanSeat;
      f.PhaseStep = Sale;
      Redraw(-1, LabelExchange);
    }
    return;
  }
  if (FourPlayerHumanMayAct(kGame)) {
    if (MichiganCanLead(HumanSeat) != 0) {
      if (!OnButton(x, y, PassButton)) return;
      f.Turn = 0;
      SetTickDelay(30);
      Redraw(-1, LabelPass);
      f.PhaseStep = NextLead;
      return;
    }
    const CardCode c = HumanCardAt(x, y);
    if (MichiganIsLegalLead(c) == 0) return;
    Play(HumanSeat, c);
    SetTickDelay(60);
    // The lead is taken: the redraw shows the marker off his seat.
    f.PhaseStep = WhatNext;
    Redraw(-1);
    return;
  }
  if (HumanAskedAt(HumanRuns)) {
    const CardCode c = HumanCardAt(x, y);
    if (c == NoCard) return;
    if (c != MichiganNextCardHeld(HumanSeat)) {
      WriteCaption(80, 336, LongCaptionPoints, "正しいカードを選んで下さい", Stand::UntilInput);
      return;
    }
    LayDown(HumanSeat, c);
    f.TrumpSuit = c;
    f.Turn = HumanSeat;
    SetTickDelay(1);
    f.PhaseStep = RunCardLaid;
  }
}
