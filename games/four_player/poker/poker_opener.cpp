// Before the draw in games 75 to 77: the opener test, the hand that nobody
// opens, and the opening round.
//
// The opener test goes round from Turn one seat a tick. The first seat whose
// hand scores at least OpenerRequirement(LeadSuit) opens; the human holding
// it is asked, and a no is a pass. A seat that opens sets the level back to
// 0 and starts the opening round (cap 10, one raise). When all four pass,
// the variant decides (UnopenedHand): the antes stay in the pot and the
// next click deals again, the level climbing in game 76; in game 77 the
// same cards are played for the lowest hand, opening round first.
#include <algorithm>
#include <array>

#include "engine/engine.h"
#include "engine/host.h"
#include "games/common/form.h"
#include "games/four_player/poker/family_poker.h"
#include "games/four_player/poker/poker_hand.h"
#include "games/four_player/poker_panel.h"

namespace {

constexpr std::array<int32_t, OpenerLevels> MakeRequirements() {
  std::array<int32_t, OpenerLevels> r{};
  for (int level = 0; level < OpenerLevels; ++level) {
    if (level <= 3)
      r[level] = 1100 + 100 * level;  // a pair of jacks ... aces
    else if (level == 4)
      r[level] = 20000;  // any two pair
    else if (level <= 16)
      r[level] = 30000 + 10000 * (level - 5);  // two pair, threes up ... aces up
    else if (level <= 29)
      r[level] = 200200 + 100 * (level - 17);  // three twos ... aces
    else if (level <= 39)
      r[level] = 210500 + 100 * (level - 30);  // straight five-high ... ace-high
    else if (level == 40)
      r[level] = 240000;  // any flush
    else if (level <= 53)
      r[level] = 600200 + 100 * (level - 41);  // full house, three twos ... aces
    else if (level <= 66)
      r[level] = 610200 + 100 * (level - 54);  // four twos ... aces
    else if (level <= 75)
      r[level] = 620500 + 100 * (level - 67);  // straight flush five- ... king-high
    else
      r[level] = HandScoreRoyalFlush;
  }
  return r;
}

constexpr std::array<int32_t, OpenerLevels> kRequirements = MakeRequirements();

int32_t SeatTextY(int seat) { return 80 * seat + 25; }

void PassBeside(int seat) { WriteCaption(320, SeatTextY(seat), 24, "PASS", Stand::UntilNextStep); }

void HideAllButtons() {
  for (int32_t& b : F().ScratchA) b = PokerButtonHidden;
}

// A seat opens: the opening round starts with it, whoever it is, and no
// raise of an earlier round counts in it.
void Open(int seat) {
  TForm1& f = F();
  f.LeadSuit = 0;
  for (int32_t& state : f.SeatStates) state = PokerToAct;
  f.HandFlag = 0;
  f.PlayCounter = 0;
  const PokerRound round = FamilyPokerOpeningRound();
  f.PhaseStep = seat == HumanSeat ? StepOpeningRound : round.First + RoundDecide;
}

bool MayOpen(int seat) {
  return EvaluatePokerHand(seat) >= OpenerRequirement(F().LeadSuit);
}

void AllPassed(const FourPlayerGame& g, int variant) {
  TForm1& f = F();
  const UnopenedHand rule = FamilyPokerVariantOf(variant).Unopened;
  for (int32_t& state : f.SeatStates) state = PokerToAct;
  if (rule == UnopenedHand::PlayedLow) {
    // The antes stay as bets: the low hand is played for them.
    f.LeadSuit = 1;
    f.HandFlag = 0;
    f.PlayCounter = 0;
    f.PhaseStep = StepLowPoker;
    return;
  }
  for (int seat = 0; seat < SeatCount; ++seat) {
    f.Jackpot += f.HandTallies[seat];
    f.HandTallies[seat] = 0;
  }
  if (rule == UnopenedHand::LevelClimbs) f.LeadSuit = f.LeadSuit + 1 < OpenerLevels ? f.LeadSuit + 1 : 0;
  // The antes shown in the pot, then "PASS" beside every seat again.
  FourPlayerRedraw(g, f.Turn);
  f.PhaseStep = StepAllPassed;
}

// One seat of the opener test.
void TestSeat(const FourPlayerGame& g, int variant) {
  TForm1& f = F();
  const int seat = f.Turn;
  if (MayOpen(seat)) {
    // The computer opens by rule, and so does the human's seat in
    // auto-play, which never stops for the question.
    if (FourPlayerComputerPlays(seat) || AskYesNo("ベットしますか？") == 1) {
      Open(seat);
      return;
    }
  }
  f.SeatStates[seat] = PokerActed;
  SetTickDelay(60);
  for (int s = 0; s < SeatCount; ++s)
    if (f.SeatStates[s] == PokerActed) PassBeside(s);
  f.Turn = (seat + 1) & 3;
  bool allPassed = true;
  for (int32_t state : f.SeatStates) allPassed = allPassed && state == PokerActed;
  if (allPassed) AllPassed(g, variant);
}

int32_t OpeningClosed() {
  int in = 0;
  for (int32_t state : F().SeatStates) in += state != PokerDropped ? 1 : 0;
  return in < 2 ? StepShowdown : StepOpeningClosed;
}

}  // namespace

int32_t OpenerRequirement(int level) {
  return kRequirements[std::clamp(level, 0, OpenerLevels - 1)];
}

PokerRound FamilyPokerOpeningRound() {
  return {.First = FamilyPokerOpeningFirst,
          .Cap = 10,
          .RaiseLimit = 1,
          .BeforeDraw = true,
          .Closed = OpeningClosed};
}

bool FamilyPokerOpenerStep(const FourPlayerGame& g, int variant) {
  TForm1& f = F();
  const PokerRound round = FamilyPokerOpeningRound();
  if (FamilyPokerBettingStep(round, variant)) return true;
  switch (f.PhaseStep) {
    case StepOpenerTest:
      PlaySoundEffect(SoundCard);
      f.PhaseStep = StepOpenerPause;
      return true;
    case StepOpenerPause:
      SetTickDelay(60);
      FamilyPokerRedraw(variant);
      f.PhaseStep = StepOpenerSeat;
      return true;
    case StepOpenerSeat:
      // The question and the passes stand over the table as it was drawn.
      TestSeat(g, variant);
      return true;
    case StepAllPassed:
      for (int s = 0; s < SeatCount; ++s) PassBeside(s);
      f.PhaseStep = StepHandEnd;
      return true;
    case StepLowPoker:
      SetTickDelay(120);
      PlaySoundEffect(SoundRestart);
      for (int s = 0; s < SeatCount; ++s) PassBeside(s);
      WriteCaption(250, 325, 24, "LOW POKER", Stand::UntilNextStep);
      f.PhaseStep = StepOpeningRound;
      return true;
    case StepOpeningRound:
      SetTickDelay(10);
      f.HandFlag = 0;
      f.PlayCounter = 0;
      f.ScratchA[PokerButtonExchange] = f.ScratchA[PokerButtonStand] = PokerButtonHidden;
      OfferBettingButtons();
      f.PhaseStep = round.First + RoundPrompt;
      PokerOpenHumanBet();
      FamilyPokerRedraw(variant);
      return true;
    case StepOpeningClosed:
      SetTickDelay(60);
      WriteCallsAndDrops();
      f.HandLimit = PokerMaxBet();
      for (int32_t& state : f.SeatStates)
        if (state != PokerDropped) state = PokerToAct;
      HideAllButtons();
      f.PlayCounter = 0;
      f.PhaseStep = StepDrawOffer;
      return true;
    default:
      return false;
  }
}
