// The draw-poker table (games 74 to 77): the match and the deal with its
// ante, the draw, the showdown with the pot split, the end of a hand and of
// the match, and the human's marking of cards to exchange. The betting
// rounds are poker_betting.cpp's, the opener test and the opening round of
// games 75 to 77 poker_opener.cpp's, the computer seats poker_players.cpp's
// (low_ball.cpp's in game 77's low hands).
#include "games/common/form.h"
#include "games/four_player/poker/family_poker.h"

#include <initializer_list>

#include "engine/engine.h"
#include "engine/host.h"
#include "games/four_player/entries.h"
#include "games/four_player/poker/poker_hand.h"
#include "games/four_player/poker_panel.h"

namespace {

// Where the human's prompts stand.
constexpr int PromptX = 50, PromptY = 335;

const FamilyPokerVariant kVariants[4] = {
    {.StartChips = 30, .CapAfterDraw = 10, .FewestChips = 2, .MostChips = 69,
     .FirstStep = StepFirstDraw, .Unopened = UnopenedHand::NoOpenerTest},
    {.StartChips = 70, .CapAfterDraw = 20, .FewestChips = 3, .MostChips = 199,
     .FirstStep = StepOpenerTest, .Unopened = UnopenedHand::AntesStay},
    {.StartChips = 70, .CapAfterDraw = 20, .FewestChips = 3, .MostChips = 199,
     .FirstStep = StepOpenerTest, .Unopened = UnopenedHand::LevelClimbs},
    {.StartChips = 70, .CapAfterDraw = 20, .FewestChips = 3, .MostChips = 199,
     .FirstStep = StepOpenerTest, .Unopened = UnopenedHand::PlayedLow},
};

bool HasOpenerTest(int variant) {
  return kVariants[variant].Unopened != UnopenedHand::NoOpenerTest;
}

int ValidVariant(int variant) { return variant >= 0 && variant <= 3 ? variant : 0; }

int32_t SeatTextY(int seat) { return 80 * seat + 25; }

void DrawTable() {
  RedrawTable();
  DrawPokerPanel();
  DrawStock52(530, 200, 0);
  DrawFourHands();
}

// The chips, the hidden buttons and the pot of a new match.
template <int Variant>
void StartMatch() {
  PotGameStartMatch(kVariants[Variant].StartChips);
  PokerHideButtons();
}

// Every deal: the human's cards come face down too, and every seat antes.
void StartDeal() {
  TForm1& f = F();
  PokerAnte(1);
  for (int s = 0; s < 53; ++s) f.RowFaceUp[HumanSeat][s] = 0;
  f.TrumpSuit = 0;
}

template <int Variant>
void AfterDeal() {
  for (int s = 0; s < 12; ++s) F().RowFaceUp[HumanSeat][s] = 1;
  F().PhaseStep = kVariants[Variant].FirstStep;
}

void NewMatch(const FourPlayerGame& g) {
  F().LeadSuit = 0;
  F().RedealsLeft = 0;
  // Game 76 shows the first requirement before the first deal.
  if (kVariants[g.Variant].Unopened == UnopenedHand::LevelClimbs) {
    F().Phase = PhasePlay;
    F().PhaseStep = StepHandEnd;
  }
}

// A seat that could not pay its ante ends the match before the deal.
template <int Variant>
constexpr FourPlayerGame Table() {
  return PokerTable(20, 1, DrawTable, StartMatch<Variant>, StartDeal, AfterDeal<Variant>, NewMatch,
                    FamilyPokerHumanMove, nullptr, Variant);
}

const FourPlayerGame kGames[4] = {Table<0>(), Table<1>(), Table<2>(), Table<3>()};

// ---- the deal and the match ----

// ---- the draw ----

void NextDrawer() {
  TForm1& f = F();
  f.PlayCounter += 1;
  f.Turn = (f.Turn + 1) & 3;
  f.PhaseStep = f.PlayCounter < 4 ? StepDrawOffer : StepRoundAfterDraw;
}

// The seat's five cards, the marked ones and where the exchange stands.
int32_t* Hand() { return F().CardRows[F().Turn]; }
int32_t* Marks() { return F().RowRaised[F().Turn]; }

bool HumanTurn() { return F().Turn == HumanSeat; }

void ChooseForSeat(int variant) {
  TForm1& f = F();
  const int seat = f.Turn;
  // The computer's choice alone decides what leaves the hand.
  for (int s = 0; s < PokerHandSize; ++s) Marks()[s] = 0;
  const PokerHandRules& rules = FamilyPokerRules(variant);
  const bool exchange = rules.ChooseDiscards(seat, rules.Score(seat)) != 0;
  if (seat == HumanSeat) {
    f.ScratchA[PokerButtonExchange] = exchange ? PokerButtonShown : PokerButtonHidden;
    f.ScratchA[PokerButtonStand] = exchange ? PokerButtonHidden : PokerButtonShown;
  }
  f.PhaseStep = exchange ? StepExchangeTake : StepStandPat;
}

void DrawStep(int variant) {
  TForm1& f = F();
  int32_t* button = f.ScratchA;
  switch (f.PhaseStep) {
    case StepFirstDraw:
      PlaySoundEffect(SoundCard);
      [[fallthrough]];
    case StepDrawOffer:
      SetTickDelay(60);
      if (HumanTurn() && f.SeatStates[HumanSeat] != PokerDropped) {
        button[PokerButtonStand] = PokerButtonShown;
      } else {
        button[PokerButtonExchange] = button[PokerButtonStand] = PokerButtonHidden;
      }
      FamilyPokerRedraw(variant);
      f.PhaseStep = HumanTurn() ? StepDrawPrompt : StepDrawChoose;
      break;
    case StepDrawPrompt:
      if (f.SeatStates[f.Turn] != PokerDropped) {
        // The human's prompt stands while he chooses.
        WriteCaption(PromptX, PromptY, 24, "不要カードを選択して下さい。",
                     UntilInputIf(HumanTurn()));
        if (HumanTurn()) SetTickDelay(60);
      }
      f.PhaseStep = StepDrawChoose;
      break;
    case StepDrawChoose:
      if (f.SeatStates[f.Turn] == PokerDropped)
        NextDrawer();
      else if (!FourPlayerWaitForHuman([variant] { FamilyPokerRedraw(variant); }))
        ChooseForSeat(variant);
      break;
    case StepCardMarked:
      SetTickDelay(10);
      f.PhaseStep = StepDrawChoose;
      break;
    case StepExchangeTake:
      SetTickDelay(40);
      if (HumanTurn()) button[PokerButtonExchange] = PokerButtonLit;
      FamilyPokerRedraw(variant, f.Turn);
      for (int s = 0; s < PokerHandSize; ++s) {
        if (Marks()[s] != 1) continue;
        Hand()[s] = NoCard;
        Marks()[s] = 0;
      }
      f.PhaseStep = StepExchangeClose;
      break;
    case StepExchangeClose:
      SetTickDelay(40);
      if (HumanTurn()) button[PokerButtonExchange] = PokerButtonShown;
      PlaySoundEffect(SoundCard);
      FamilyPokerRedraw(variant);
      // By suit, which also closes the gaps towards the end.
      SortCardsBySuit(Hand(), f.RowFaceUp[f.Turn], Marks(), PokerHandSize);
      f.PhaseStep = StepExchangeRefill;
      break;
    case StepExchangeRefill:
      SetTickDelay(40);
      FamilyPokerRedraw(variant, f.Turn);
      for (int s = 0; s < PokerHandSize; ++s)
        if (Hand()[s] == NoCard) Hand()[s] = PopCard52(f.Deck);
      f.PhaseStep = StepExchangeShown;
      break;
    case StepExchangeShown:
      SetTickDelay(40);
      PlaySoundEffect(SoundCard);
      FamilyPokerRedraw(variant);
      NextDrawer();
      break;
    case StepStandPat:
      SetTickDelay(40);
      if (HumanTurn()) button[PokerButtonStand] = PokerButtonLit;
      FamilyPokerRedraw(variant, f.Turn);
      f.PhaseStep = StepStandPatShown;
      break;
    case StepStandPatShown:
      SetTickDelay(10);
      if (HumanTurn()) button[PokerButtonStand] = PokerButtonShown;
      FamilyPokerRedraw(variant);
      f.PhaseStep = StepStandPatCall;
      break;
    case StepStandPatCall:
      SetTickDelay(90);
      PlaySoundEffect(SoundCall);
      WriteCaption(250, SeatTextY(f.Turn), 24, "Stand pat", Stand::UntilNextStep);
      NextDrawer();
      break;
    default:
      break;
  }
}

// ---- the showdown and the end of a hand ----

// Every bet goes to the pot; the best hand among the seats still in takes
// it, split evenly between equal hands, and the remainder of the split waits
// in the pot for the next hand.
void Showdown(const FourPlayerGame& g, int variant) {
  TForm1& f = F();
  SetTickDelay(60);
  const PokerHandRules& rules = FamilyPokerRules(variant);
  int32_t score[SeatCount];
  int scored = 0;
  for (int seat = 0; seat < SeatCount; ++seat) {
    f.Jackpot += f.HandTallies[seat];
    f.HandTallies[seat] = 0;
    score[seat] = f.SeatStates[seat] == PokerActed ? rules.Score(seat) : 0;
    scored += score[seat] != 0 ? 1 : 0;
  }
  int32_t best = 0;
  for (int32_t s : score) {
    if (s == 0) continue;
    if (best == 0 || (rules.LowestWins ? s < best : s > best)) best = s;
  }
  if (best != 0) {
    PokerSplitPot(score, best);
    if (scored > 1) PokerShowHands();
  }
  auto row = [&](int seat) {
    return best != 0 && score[seat] == best ? PortraitWinner : PortraitBeaten;
  };
  FourPlayerRedraw(g, f.Turn, row(0), row(1), row(2));
  f.PhaseStep = StepHandNames;
}

// The hands shown at the showdown are named; a seat that took the pot
// uncalled keeps its cards to itself, unless it is the human.
void NameHands(int variant) {
  TForm1& f = F();
  int called = 0;
  for (int32_t state : f.SeatStates) called += state == PokerActed ? 1 : 0;
  if (called > 1 || f.SeatStates[HumanSeat] == PokerActed) {
    const PokerHandRules& rules = FamilyPokerRules(variant);
    for (int seat = 0; seat < SeatCount; ++seat)
      if (f.SeatStates[seat] == PokerActed) DrawHandName(230, SeatTextY(seat), rules.Score(seat));
  }
  f.PhaseStep = StepHandEnd;
}

void HandEnd(int variant) {
  TForm1& f = F();
  const FamilyPokerVariant& v = kVariants[variant];
  bool over = false;
  for (int32_t chips : f.Scores) over = over || chips < v.FewestChips || chips > v.MostChips;
  if (over) {
    SetTickDelay(120);
  } else {
    if (v.Unopened == UnopenedHand::LevelClimbs) {
      // The hand that must be held to open the next pot.
      WriteCaption(250, 311, 18, "Next Pot", Stand::UntilNextStep);
      DrawHandName(250, 335, OpenerRequirement(f.LeadSuit));
    }
    SetTickDelay(10);
    if (v.Unopened == UnopenedHand::LevelClimbs && HumanTurn()) SetTickDelay(60);
  }
  FourPlayerDealOverOrMatchEnd(over);
}

void PlayStep(const FourPlayerGame& g, int variant) {
  TForm1& f = F();
  SetTickDelay(7);
  if (f.PhaseStep > StepLowPoker) return;
  if (HasOpenerTest(variant) && FamilyPokerOpenerStep(g, variant)) return;
  if (FamilyPokerBettingStep(FamilyPokerRoundAfterDraw(variant), variant)) return;
  switch (f.PhaseStep) {
    case StepRoundAfterDraw:
      f.PlayCounter = 0;
      f.HandFlag = 0;
      if (HumanTurn()) {
        f.ScratchA[PokerButtonExchange] = f.ScratchA[PokerButtonStand] = PokerButtonHidden;
        OfferBettingButtons();
      } else {
        for (int b = PokerButtonExchange; b <= PokerButtonDrop; ++b) f.ScratchA[b] = PokerButtonHidden;
      }
      f.PhaseStep = FamilyPokerRoundAfterDraw(variant).First +
                    (HumanTurn() ? RoundPrompt : RoundDecide);
      PokerOpenHumanBet();
      FamilyPokerRedraw(variant);
      break;
    case StepAfterDrawCalls:
      SetTickDelay(60);
      WriteCallsAndDrops();
      f.PhaseStep = StepShowdown;
      break;
    case StepShowdown:
      Showdown(g, variant);
      break;
    case StepHandNames:
      NameHands(variant);
      break;
    case StepHandEnd:
      HandEnd(variant);
      break;
    default:
      if (f.PhaseStep <= StepFirstDraw) DrawStep(variant);
      break;
  }
}

// The human marks or unmarks one card a click; with nothing marked only
// stand pat is offered, with something marked only the exchange.
void SelectionClick(int x, int y, int variant) {
  TForm1& f = F();
  int32_t* button = f.ScratchA;
  for (int s = PokerHandSize - 1; s >= 0; --s) {
    if (f.CardRows[HumanSeat][s] == NoCard) continue;
    const int left = 110 + 11 * s;
    if (!PointInRect(x, y, left, 248, left + 53, 315)) continue;
    int32_t& mark = f.RowRaised[HumanSeat][s];
    mark = mark == 1 ? 0 : 1;
    bool any = false;
    for (int k = 0; k < PokerHandSize; ++k) any = any || f.RowRaised[HumanSeat][k] == 1;
    button[PokerButtonExchange] = any ? PokerButtonShown : PokerButtonHidden;
    button[PokerButtonStand] = any ? PokerButtonHidden : PokerButtonShown;
    SetTickDelay(1);
    f.PhaseStep = StepCardMarked;
    return;
  }
  // A shown button lights for one redraw and takes its step.
  struct Choice {
    int Button;
    HitRect Place;
    int32_t Step;
  };
  for (const Choice& c : {Choice{PokerButtonStand, {520, 300, 580, 315}, StepStandPat},
                          Choice{PokerButtonExchange, {460, 300, 520, 315}, StepExchangeTake}}) {
    if (button[c.Button] != PokerButtonShown || !PointInRect(x, y, c.Place)) continue;
    button[c.Button] = PokerButtonLit;
    SetTickDelay(10);
    FamilyPokerRedraw(variant);
    f.PhaseStep = c.Step;
    return;
  }
}

}  // namespace

const FamilyPokerVariant& FamilyPokerVariantOf(int variant) {
  return kVariants[ValidVariant(variant)];
}

const FourPlayerGame& FamilyPokerTable(int variant) { return kGames[ValidVariant(variant)]; }

const PokerHandRules& FamilyPokerRules(int variant) {
  const bool low = kVariants[ValidVariant(variant)].Unopened == UnopenedHand::PlayedLow &&
                   F().LeadSuit == 1;
  return low ? LowPokerRules : HighPokerRules;
}

void FamilyPokerRedraw(int variant, int acting) {
  FourPlayerRedrawActing(FamilyPokerTable(variant), F().Turn, acting);
}

void FamilyPokerIdle(int variant) {
  const FourPlayerGame& g = kGames[ValidVariant(variant)];
  FourPlayerIdle(g, [&g] { PlayStep(g, g.Variant); }, [&g] { FourPlayerChipMatchEnd(g); });
}

void FamilyPokerMouseDown(int x, int y, int variant) {
  variant = ValidVariant(variant);
  const TForm1& f = F();
  if (f.SeatStates[HumanSeat] == PokerDropped) return;
  if (FourPlayerHumanMayAct(FamilyPokerHumanMove) && f.PhaseStep == StepDrawChoose) {
    SelectionClick(x, y, variant);
    return;
  }
  for (const PokerRound& round : {FamilyPokerRoundAfterDraw(variant), FamilyPokerOpeningRound()}) {
    if (round.BeforeDraw && !HasOpenerTest(variant)) continue;
    if (PokerHumanMayBet(FamilyPokerHumanMove, round)) {
      FamilyPokerBettingClick(x, y, round, variant);
      return;
    }
  }
}
