// Whist (ホイスト, game 91): seats 0 and 2 ("Ａチーム") against seats 1 and 3
// ("Ｂチーム", the human and his partner). Thirteen cards each; the dealer's
// last card sets the trump. A partnership scores a point for every trick
// beyond six; the first past six points wins the match.
//
// HandTallies hold the tricks of the seat's partnership in this deal and
// Scores its points, both partners alike. The dealer is the seat before the
// first player, Turn, which is kept from deal to deal: the last trick's
// taker leads the next deal.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/rules.h"
#include "games/four_player/tricks/trick.h"
#include "games/four_player/tricks/trick_table.h"

namespace {

constexpr int TrumpSlot = 12;
constexpr int32_t BookTricks = 6;
constexpr int32_t MatchPoints = 7;

int Partner(int seat) { return (seat + 2) % SeatCount; }
int Dealer() { return (F().Turn + 3) % SeatCount; }
bool TeamB(int seat) { return seat % 2 == 1; }

void DrawTable() {
  DrawTrickTable();
  DrawSuitSelector(F().TrumpSuit);
}

void StartDeal() {
  TrickStartDeal();
  ClearTablePile();
  F().TrumpSuit = NoSuit;
}

// The dealer's last card, the 52nd dealt, sets the trump and shows raised.
void AfterDeal() {
  TForm1& f = F();
  TrickCloseUpHands();
  const int dealer = Dealer();
  f.TrumpSuit = CardSuit(f.CardRows[dealer][TrumpSlot]);
  f.RowFaceUp[dealer][TrumpSlot] = 1;
  f.RowRaised[dealer][TrumpSlot] = 1;
  f.PhaseStep = ShowTrumpStep;
}

// The whole deck is dealt; the seats show their partnership's tricks.
const FourPlayerGame kGame =
    TrickGame(0, nullptr, DrawTable, TrickStartMatch, StartDeal, AfterDeal, nullptr, 1);

// The partnership of `seat` in `won`, the other in `lost`.
void DrawTeamPortraits(int seat, int won, int lost) {
  auto row = [&](int s) { return TeamB(s) == TeamB(seat) ? won : lost; };
  FourPlayerRedraw(kGame, F().Turn, row(0), row(1), row(2));
}

void Judge() {
  TForm1& f = F();
  f.Turn = TrickWinner(f.TrumpSuit);
  f.HandTallies[f.Turn] += 1;
  f.HandTallies[Partner(f.Turn)] += 1;
  DrawTeamPortraits(f.Turn, PortraitWinner, PortraitDidBadly);
}

void TrumpStep() {
  TForm1& f = F();
  if (f.PhaseStep == ShowTrumpStep) {
    SetTickDelay(120);
    WriteCaption(120, 344, 18, "切り札を決めました。", Stand::UntilNextStep);
    for (int seat = 0; seat < SeatCount; ++seat)
      WriteCaption(320, 34 + 80 * seat, 18, TeamB(seat) ? "Ｂチーム" : "Ａチーム",
                   Stand::UntilNextStep, TeamB(seat) ? CaptionRed : CaptionYellow);
    f.PhaseStep = HideTrumpStep;
  } else if (f.PhaseStep == HideTrumpStep) {
    // The trump card goes back into its hand; a computer's turns face down.
    const int dealer = Dealer();
    f.RowRaised[dealer][TrumpSlot] = 0;
    if (dealer != HumanSeat) f.RowFaceUp[dealer][TrumpSlot] = 0;
    FourPlayerRedraw(kGame, f.Turn);
    f.PhaseStep = 0;
  }
}

const TrickTable kTrick = {
    .table = &kGame,
    .DealOver = TrickNoCardsLeft,
    .ChooseCard = WhistChooseCard,
    .JudgeDelay = 90,
    .Judge = Judge,
    .OtherStep = TrumpStep,
};

bool ScoreDeal(const FourPlayerGame&) {
  TForm1& f = F();
  for (int seat : {0, 1}) {
    const int32_t over = f.HandTallies[seat] - BookTricks;
    if (over <= 0) continue;
    f.Scores[seat] += over;
    f.Scores[Partner(seat)] += over;
  }
  if (AnyScoreReaches(MatchPoints)) return true;
  DrawTeamPortraits(f.Turn, PortraitWinner, PortraitDidBadly);
  FourPlayerDealOver();
  return false;
}

// Partners hold equal scores: seat 0 stands for team A, seat 1 for B.
void ResolveStep() {
  if (F().PhaseStep == 1)
    TeamMatchOver(kGame);
  else
    TrickMatchEnd(kGame, ScoreDeal);
}

}  // namespace

int WhistChooseCard(int seat) {
  const TForm1& f = F();
  if (SeatCardsIn(seat) == 0) return 1;
  const int32_t lead = f.LeadSuit, trump = f.TrumpSuit;
  const int32_t* trick = f.CardRows[PlayedRow];
  auto isTrump = [trump](CardCode c) { return CardSuit(c) == trump; };
  auto any = [](CardCode) { return true; };
  // The lowest card but a trump, else the lowest trump.
  auto discard = [&] {
    const int s = TrickLowest(seat, [&](CardCode c) { return !isTrump(c); });
    return s >= 0 ? s : TrickLowest(seat, any);
  };
  int slot = -1;
  if (lead == NoSuit) {
    for (int rank = RankAce; slot < 0 && rank >= RankTwo; --rank) {
      slot = TrickSlotOfRank(seat, rank, isTrump);
      if (slot < 0) slot = TrickSlotOfRank(seat, rank, any);
    }
  } else {
    const int played = TrickCardCount();
    const CardCode partner = trick[Partner(seat)];
    // The highest rank of `suit` in the trick, -1 for none; whether the
    // partner's card is that one.
    auto best = [&](int32_t suit) {
      int b = -1;
      for (int s = 0; s < SeatCount; ++s)
        if (IsPlainCard(trick[s]) && CardSuit(trick[s]) == suit && CardRank(trick[s]) > b)
          b = CardRank(trick[s]);
      return b;
    };
    auto partnerOnTop = [&](int32_t suit, int b) {
      return IsPlainCard(partner) && CardSuit(partner) == suit && CardRank(partner) == b;
    };
    // Whether to leave the trick to the partner: always when last to play,
    // third only when the partner holds it with the king or the ace.
    auto leaveToPartner = [&](int32_t suit, int b) {
      if (!partnerOnTop(suit, b)) return false;
      return played == 3 || (played == 2 && b >= RankKing);
    };
    if (HandSuitCount(seat, lead) > 0) {
      auto ofLead = [lead](CardCode c) { return CardSuit(c) == lead; };
      const int b = best(lead);
      // Under a trump (trumps led included) the lowest card will do.
      if (best(trump) >= 0)
        slot = TrickLowest(seat, ofLead);
      else if (leaveToPartner(lead, b))
        slot = TrickLowest(seat, ofLead);
      else
        slot = TrickHighestAbove(seat, b, ofLead);
      if (slot < 0) slot = TrickLowest(seat, ofLead);
    } else {
      const int b = best(trump);
      if (!leaveToPartner(trump, b)) slot = TrickHighestAbove(seat, b, isTrump);
      if (slot < 0) slot = discard();
    }
  }
  if (slot < 0) return 1;
  TrickPlayCard(seat, slot);
  return 0;
}

void WhistIdle() { FourPlayerIdle(kGame, [] { TrickTableStep(kTrick); }, ResolveStep); }
