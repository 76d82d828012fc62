// Hearts (ハート, game 62) and Black Lady (ブラック・レディ, game 63): thirteen
// tricks without trumps, a point for every heart taken and, in Black Lady,
// thirteen for the queen of spades. A match is one deal and the lowest score
// wins; a seat that takes every heart (with the queen, in Black Lady) shoots
// the moon and ends below zero. Black Lady first passes two cards to the
// seat before in playing order, then one more.
//
// Variant 0 is Hearts, 1 Black Lady. Rows 0 to 3 are the hands (13 slots),
// row 4 the trick; RowRaised marks the cards chosen to pass and AuxRows rows
// 0 to 3 hold each seat's passed cards on their way. In Black Lady
// PlayCounter is the seat that took the queen.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/rules.h"
#include "games/four_player/tricks/trick.h"
#include "games/four_player/tricks/trick_table.h"

namespace {

constexpr int HandSlots = 13;
constexpr CardCode QueenOfSpades = MakeCard(SuitSpades, RankQueen);
constexpr CardCode KingOfSpades = MakeCard(SuitSpades, RankKing);
constexpr CardCode AceOfSpades = MakeCard(SuitSpades, RankAce);
constexpr int32_t QueenPoints = 13;
constexpr int32_t AllHearts = 13;
// A computer leads high while it holds more than this many cards.
constexpr int LeadHighAbove = 6;
// The passed cards on their way: AuxRows row k for seat k.
constexpr int PassRow = 0;
// The portrait of the computer seat that takes a trick.
constexpr int PortraitTaker = 5;

void ClearPasses() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat)
    for (int32_t& c : f.AuxRows[PassRow + seat]) c = NoCard;
}

// A match is a single deal: everything starts again at every deal.
void StartDeal() {
  TForm1& f = F();
  for (int32_t& s : f.Scores) s = 0;
  TrickStartDeal();
  ClearPasses();
}

void StartPassing() { F().PhaseStep = HeartsPassTwoPrompt; }

// The whole deck dealt from seat 0, the lowest score best; Black Lady
// passes its cards after the deal.
constexpr FourPlayerGame HeartsGame(int variant) {
  FourPlayerGame g = TrickGame(0, nullptr, DrawTrickTable, ClearPasses, StartDeal,
                               variant == 1 ? StartPassing : nullptr, nullptr, 0, false);
  g.Variant = variant;
  g.HigherBetter = false;
  return g;
}

const FourPlayerGame kGames[2] = {HeartsGame(0), HeartsGame(1)};

bool IsHeart(CardCode c) { return IsPlainCard(c) && CardSuit(c) == SuitHearts; }
bool IsHighSpade(CardCode c) { return c == QueenOfSpades || c == KingOfSpades || c == AceOfSpades; }

// The hand's searches over its thirteen slots.
template <typename Fits>
int FirstSlot(int seat, Fits fits) {
  return TrickFirstSlot(seat, fits, HandSlots);
}

template <typename Fits>
int RankedSlot(int seat, bool highest, Fits fits) {
  return TrickRankedSlot(seat, highest, fits, HandSlots);
}

bool TrickHolds(CardCode card) { return TrickSeatOf(card) >= 0; }

// HeartsPassTwoAside and HeartsPassOneAside: the raised cards leave each hand for its AuxRows row.
void PutPassesAside() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat) {
    int out = 0;
    for (int s = 0; s < HandSlots; ++s) {
      if (f.RowRaised[seat][s] == 0) continue;
      f.RowRaised[seat][s] = 0;
      if (f.CardRows[seat][s] == NoCard) continue;
      f.AuxRows[PassRow + seat][out++] = f.CardRows[seat][s];
      f.CardRows[seat][s] = NoCard;
    }
  }
}

// HeartsPassTwoTaken and HeartsPassOneTaken: each seat takes the cards of the seat after it in
// playing order into its gaps (the human those of seat 0).
void TakePasses() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat) {
    int32_t* passed = f.AuxRows[PassRow + (seat + 1) % SeatCount];
    int32_t* hand = f.CardRows[seat];
    int in = 0;
    // The gaps are as many as the cards passed; the slots past the hand's
    // thirteen only keep a card from being lost should they not be.
    for (int s = 0; s < 52 && in < 53; ++s) {
      if (hand[s] != NoCard) continue;
      while (in < 53 && passed[in] == NoCard) ++in;
      if (in == 53) break;
      hand[s] = passed[in];
      passed[in++] = NoCard;
    }
  }
}

void ClearRaised() {
  for (int seat = 0; seat < SeatCount; ++seat)
    for (int32_t& r : F().RowRaised[seat]) r = 0;
}

// The trick's points go to its taker; the queen's taker is remembered.
void ScoreTrick(int variant) {
  TForm1& f = F();
  int points = 0;
  for (int seat = 0; seat < SeatCount; ++seat) {
    const CardCode c = f.CardRows[PlayedRow][seat];
    if (IsHeart(c)) points += 1;
    if (variant == 1 && c == QueenOfSpades) {
      points += QueenPoints;
      f.PlayCounter = f.Turn;
    }
  }
  f.Scores[f.Turn] += points;
  if (points > 0) PlaySoundEffect(SoundCall);
}

// Taking a trick is bad news here: the computer seat that takes it shows
// row 5 and the others the winner's face; all three when the human takes it.
void RedrawTaker(const FourPlayerGame& g) {
  const int taker = F().Turn;
  auto row = [taker](int seat) { return seat == taker ? PortraitTaker : PortraitWinner; };
  FourPlayerRedraw(g, taker, row(0), row(1), row(2));
}

void PassStep(int wanted) {
  for (int seat = 0; seat < HumanSeat; ++seat) HeartsChoosePass(seat, wanted == 2 ? 1 : 0);
}

// The human's cards to pass: the prompt stands while he marks them.
void WritePrompt(const char* text) { WriteCaption(120, 335, 24, text, Stand::UntilInput); }

void Judge(int variant) {
  F().Turn = TrickWinner();
  ScoreTrick(variant);
  RedrawTaker(kGames[variant]);
}

// Black Lady's passing, before the first trick: two cards, then one.
void PassingStep(int variant) {
  TForm1& f = F();
  const FourPlayerGame& g = kGames[variant];
  switch (f.PhaseStep) {
    case HeartsPassTwoPrompt:
      ClearRaised();
      f.PhaseStep = HeartsPassTwoChoose;
      FourPlayerOpenHumanWait([&g] { FourPlayerRedraw(g, F().Turn); });
      WritePrompt("不要カードを２枚選択して下さい。");
      break;
    case HeartsPassTwoChoose:
    case HeartsPassOneChoose:
      // The human's cards come through HeartsMouseDown; in auto-play the
      // computer's rule chooses them.
      if (AutoPlayOn()) {
        HeartsChoosePass(HumanSeat, f.PhaseStep == HeartsPassTwoChoose ? 1 : 0);
        f.PhaseStep += 1;
      } else {
        FourPlayerStandForHuman([&g] { FourPlayerRedraw(g, F().Turn); });
      }
      break;
    case HeartsPassTwoComputers:
    case HeartsPassOneComputers:
      SetTickDelay(60);
      PassStep(f.PhaseStep == HeartsPassTwoComputers ? 2 : 1);
      FourPlayerRedraw(g, f.Turn);
      f.PhaseStep += 1;
      break;
    case HeartsPassTwoAside:
    case HeartsPassOneAside:
      PlaySoundEffect(SoundCard);
      PutPassesAside();
      FourPlayerRedraw(g, f.Turn);
      f.PhaseStep += 1;
      break;
    case HeartsPassTwoTaken:
    case HeartsPassOneTaken:
      PlaySoundEffect(SoundCard);
      TakePasses();
      FourPlayerRedraw(g, f.Turn);
      f.PhaseStep = f.PhaseStep == HeartsPassTwoTaken ? int{HeartsPassOnePrompt} : int{TrickCheckOver};
      break;
    case HeartsPassOnePrompt:
      ClearRaised();
      f.PhaseStep = HeartsPassOneChoose;
      FourPlayerOpenHumanWait([&g] { FourPlayerRedraw(g, F().Turn); });
      WritePrompt("不要カードを１枚選択して下さい。");
      break;
    default:
      break;
  }
}

bool DealOver() {
  int left = 0;
  for (int seat = 0; seat < SeatCount; ++seat) left += SeatCardsIn(seat, HandSlots);
  return left == 0;
}

template <int Variant>
constexpr TrickTable HeartsTable() {
  return {.table = &kGames[Variant],
          .DealOver = DealOver,
          .ChooseCard = [](int seat) { return HeartsChooseCard(seat, Variant); },
          .AfterPassOn = TrickSeatPlays,
          .Judge = [] { Judge(Variant); },
          .OtherStep = [] { PassingStep(Variant); }};
}

const TrickTable kTables[2] = {HeartsTable<0>(), HeartsTable<1>()};

// The end of the deal, which is the end of the match. Shooting the moon:
// every heart (and the queen) taken turns the score below zero; the queen
// alone keeps its 13.
bool ScoreDeal(const FourPlayerGame& g) {
  TForm1& f = F();
  const bool lady = g.Variant == 1;
  for (int seat = 0; seat < SeatCount; ++seat) {
    int32_t& s = f.Scores[seat];
    const bool tookQueen = lady && f.PlayCounter == seat;
    if (s == AllHearts && !tookQueen) s = -AllHearts;
    if (lady && s == AllHearts + QueenPoints) s = -(AllHearts + QueenPoints);
  }
  return true;
}

}  // namespace

int HeartsChooseCard(int seat, int variant) {
  const TForm1& f = F();
  const bool lady = variant == 1;
  const int held = SeatCardsIn(seat, HandSlots);
  if (held == 0) return 1;
  auto any = [](CardCode) { return true; };
  int slot = -1;
  if (f.LeadSuit != NoSuit) {
    const int32_t lead = f.LeadSuit;
    auto ofLead = [lead](CardCode c) { return CardSuit(c) == lead; };
    // The queen goes under the king or ace of spades already down.
    if (lady && lead == SuitSpades && (TrickHolds(KingOfSpades) || TrickHolds(AceOfSpades)))
      slot = FirstSlot(seat, [](CardCode c) { return c == QueenOfSpades; });
    if (slot < 0) slot = RankedSlot(seat, false, ofLead);
    if (slot < 0 && lady) slot = FirstSlot(seat, [](CardCode c) { return c == QueenOfSpades; });
    if (slot < 0) slot = RankedSlot(seat, true, IsHeart);
    if (slot < 0) slot = RankedSlot(seat, true, any);
  } else {
    // The smallest hearts are led first: they rarely take a trick.
    slot = FirstSlot(seat, [](CardCode c) {
      return c == MakeCard(SuitHearts, RankTwo) || c == MakeCard(SuitHearts, RankThree) ||
             c == MakeCard(SuitHearts, RankFour);
    });
    const bool high = held > LeadHighAbove;
    if (slot < 0 && !lady) slot = RankedSlot(seat, high, [](CardCode c) { return !IsHeart(c); });
    if (slot < 0 && lady) {
      slot = RankedSlot(seat, high, [](CardCode c) { return !IsHeart(c) && !IsHighSpade(c); });
      if (slot < 0) slot = RankedSlot(seat, false, [](CardCode c) { return !IsHighSpade(c); });
    }
    if (slot < 0) slot = RankedSlot(seat, false, any);
  }
  TrickPlayCard(seat, slot);
  return 0;
}

int HeartsChoosePass(int seat, int two) {
  TForm1& f = F();
  const int32_t* hand = f.CardRows[seat];
  int32_t* raised = f.RowRaised[seat];
  // Cards the human raised before auto-play took over count as chosen.
  int count = 0;
  for (int s = 0; s < HandSlots; ++s) count += hand[s] != NoCard && raised[s] == 1 ? 1 : 0;
  // Raises the not yet raised cards that pass `fits`, in slot order, until
  // enough are raised; true once they are.
  auto raise = [&](auto fits) {
    for (int s = 0; s < HandSlots && count <= two; ++s) {
      if (hand[s] == NoCard || raised[s] == 1 || !fits(hand[s])) continue;
      raised[s] = 1;
      ++count;
    }
    return count > two;
  };
  if (count > two) return 0;
  // Few spades cannot shelter the ace and king from the queen.
  if (HandSuitCount(seat, SuitSpades) < 4) {
    if (raise([](CardCode c) { return c == AceOfSpades; })) return 0;
    if (raise([](CardCode c) { return c == KingOfSpades; })) return 0;
  }
  for (int rank = RankAce; rank >= RankTwo; --rank)
    if (raise([rank](CardCode c) { return CardSuit(c) != SuitSpades && CardRank(c) == rank; }))
      return 0;
  for (int rank = RankAce; rank >= RankTwo; --rank)
    if (raise([rank](CardCode c) { return CardRank(c) == rank; })) return 0;
  return 1;
}

void HeartsIdle(int variant) {
  const int v = variant == 1 ? 1 : 0;
  const FourPlayerGame& g = kGames[v];
  FourPlayerIdle(g, [v] { TrickTableStep(kTables[v]); }, [&g] { TrickMatchEnd(g, ScoreDeal); });
}
