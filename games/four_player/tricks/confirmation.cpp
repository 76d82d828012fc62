// Confirmation (コンファメーション, game 87): forty cards, ace to ten, ten to
// each seat. Each seat marks a card of its hand: its number (the ace 1) is
// the tricks it bids. Nine tricks without trumps are played, so one card
// stays in every hand. A trick scores a point; a bid made exactly scores 5
// more, or 10 when the card left at the end is the marked one. The match
// goes to 20 points.
//
// RowRaised marks the bid card in the hands and, once played, in row 4.
// HandTallies[seat] is the bid counter: the bid, less the tricks taken (0:
// the bid made, below 0: overshot). Turn is kept from deal to deal.
#include <string>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/confirmation.h"
#include "games/four_player/tricks/rules.h"
#include "games/four_player/tricks/trick.h"
#include "games/four_player/tricks/trick_table.h"

namespace {

int ConfirmationChooseCard(int seat);
void CompactHandWithFlags(int32_t* cards, int32_t* flags);

constexpr int SearchSlots = 10;
constexpr int32_t MatchPoints = 20;
constexpr int32_t ExactBonus = 5;
constexpr int32_t MarkedCardBonus = 10;
// Nine tricks leave one card in each hand.
constexpr int CardsLeftAtTheEnd = 4;

// A card counts its AceLowValue: the ace 1; jacks, queens and kings are not
// in the deck.

void RemoveCourtCards() {
  for (int32_t& c : F().Deck)
    if (IsPlainCard(c) && CardRank(c) >= RankJack && CardRank(c) <= RankKing) c = NoCard;
}

// The bid counters show during play and at the end of the deal; the deal
// and the steps around the computers' bids show none.
bool ShowsBidCounters() {
  const TForm1& f = F();
  if (f.Phase == PhasePlay) return f.PhaseStep < PromptStep || f.PhaseStep == HumanBidStep;
  return f.Phase > PhasePlay;
}

void DrawStatus(int seat, int mode) {
  DrawSeatStatus(seat, mode);
  if (ShowsBidCounters()) DrawFourScores();
}

void AfterDeal() {
  TrickCloseUpHands();
  F().PhaseStep = PromptStep;
}

const FourPlayerGame kGame = TrickGame(40, RemoveCourtCards, DrawTrickTable, TrickStartMatch,
                                       TrickStartDeal, AfterDeal, DrawStatus);

bool DealOver() {
  int held = 0;
  for (int seat = 0; seat < SeatCount; ++seat)
    for (int s = 0; s < 13; ++s) held += F().CardRows[seat][s] != NoCard;
  return held <= CardsLeftAtTheEnd;
}

void CloseUp(int seat) { CompactHandWithFlags(F().CardRows[seat], F().RowRaised[seat]); }

// The highest number of the led suit takes the trick: the ace, counting 1,
// is the lowest card here.
void Judge() {
  TForm1& f = F();
  const int32_t* trick = f.CardRows[PlayedRow];
  auto number = [&](int seat) {
    const CardCode c = trick[seat];
    return IsPlainCard(c) && CardSuit(c) == f.LeadSuit ? AceLowValue(c) : 0;
  };
  int winner = HumanSeat;
  for (int seat = 0; seat < HumanSeat && winner == HumanSeat; ++seat) {
    bool best = number(seat) > 0;
    for (int other = 0; other < SeatCount && best; ++other)
      if (other != seat) best = number(seat) > number(other);
    if (best) winner = seat;
  }
  f.Turn = winner;
  f.Scores[winner] += 1;
  f.HandTallies[winner] -= 1;
  PlaySoundEffect(SoundCall);
  FourPlayerRedraw(kGame, f.Turn);
  DrawTakerPortraits(winner, PortraitWinner, PortraitDidBadly);
}

void BidStep() {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case PromptStep:
      f.PhaseStep = HumanBidStep;
      FourPlayerOpenHumanWait([&f] { FourPlayerRedraw(kGame, f.Turn); });
      // It stands while the human marks his card.
      WriteCaption(20, 344, 18, "何回勝てるか、その数のカードを選択して下さい。",
                   Stand::UntilInput);
      SetTickDelay(60);
      break;
    case HumanBidStep:
      // The human marks his card through ConfirmationMouseDown.
      if (AutoPlayOn()) {
        f.HandTallies[HumanSeat] = ConfirmationChooseBid(HumanSeat);
        f.PhaseStep = ComputerBidStep;
      } else {
        FourPlayerAwaitHuman();
        SetTickDelay(10);
        FourPlayerRedraw(kGame, f.Turn);
      }
      break;
    case ComputerBidStep:
      for (int seat = 0; seat < HumanSeat; ++seat) f.HandTallies[seat] = ConfirmationChooseBid(seat);
      FourPlayerRedraw(kGame, f.Turn);
      f.PhaseStep = ShowBidsStep;
      break;
    case ShowBidsStep:
      SetTickDelay(90);
      for (int seat = 0; seat < SeatCount; ++seat)
        WriteCaption(280, 44 + 80 * seat, 36, std::to_string(f.HandTallies[seat]),
                     Stand::UntilNextStep);
      f.PhaseStep = BidsShownStep;
      break;
    case BidsShownStep:
      FourPlayerRedraw(kGame, f.Turn);
      f.PhaseStep = 0;
      break;
    default:
      break;
  }
}

const TrickTable kTrick = {
    .table = &kGame,
    .DealOver = DealOver,
    .ChooseCard = ConfirmationChooseCard,
    .CloseUp = CloseUp,
    .Judge = Judge,
    .OtherStep = BidStep,
};

bool ScoreDeal(const FourPlayerGame& g) {
  TForm1& f = F();
  bool bonus = false;
  for (int seat = 0; seat < SeatCount; ++seat) {
    CompactHandWithFlags(f.CardRows[seat], f.RowRaised[seat]);
    f.RowFaceUp[seat][0] = 1;
    if (f.HandTallies[seat] != 0) continue;
    f.Scores[seat] += f.RowRaised[seat][0] == 1 ? MarkedCardBonus : ExactBonus;
    bonus = true;
  }
  if (bonus) PlaySoundEffect(SoundScore);
  if (AnyScoreReaches(MatchPoints)) return true;
  // The last cards stay face up until the next deal.
  TrickShowDealEnd(g);
  return false;
}

// The first slot among the first ten whose card passes `fits`; -1 for none.
template <typename Fits>
int FirstSlot(int seat, Fits fits) {
  for (int s = 0; s < SearchSlots; ++s) {
    const CardCode c = F().CardRows[seat][s];
    if (IsPlainCard(c) && fits(c, F().RowRaised[seat][s] == 1)) return s;
  }
  return -1;
}

// The card numbered n that passes `fits`, an unmarked one before the marked.
template <typename Fits>
int NumberedSlot(int seat, int n, Fits fits) {
  const int s = FirstSlot(
      seat, [&](CardCode c, bool marked) { return !marked && AceLowValue(c) == n && fits(c); });
  if (s >= 0) return s;
  return FirstSlot(seat, [&](CardCode c, bool) { return AceLowValue(c) == n && fits(c); });
}

constexpr int HighestNumber = 10;

void CompactHandWithFlags(int32_t* cards, int32_t* flags) {
  int out = 0;
  for (int s = 0; s < 52; ++s) {
    if (cards[s] == NoCard) continue;
    cards[out] = cards[s];
    flags[out] = flags[s];
    ++out;
  }
  for (int s = out; s < 52; ++s) {
    cards[s] = NoCard;
    flags[s] = 0;
  }
}

}  // namespace

int ConfirmationChooseBid(int seat) {
  TForm1& f = F();
  int high = 0;
  for (int s = 0; s < SearchSlots; ++s) {
    const CardCode c = f.CardRows[seat][s];
    high += IsPlainCard(c) && AceLowValue(c) > 7 ? 1 : 0;
  }
  // A strong hand bids five or six; a weaker one four or five; else any
  // number it can show, never the ten.
  static constexpr int kStrong[4][2] = {{5, 6}, {4, 5}, {2, 4}, {2, 9}};
  static constexpr int kWeak[4][2] = {{4, 5}, {3, 4}, {2, 4}, {2, 9}};
  const auto& ranges = high >= 6 ? kStrong : kWeak;
  for (const auto& r : ranges) {
    const int s = FirstSlot(
        seat, [&](CardCode c, bool) { return AceLowValue(c) >= r[0] && AceLowValue(c) <= r[1]; });
    if (s < 0) continue;
    f.RowRaised[seat][s] = 1;
    return AceLowValue(f.CardRows[seat][s]);
  }
  return 0;
}

namespace {

int ConfirmationChooseCard(int seat) {
  TForm1& f = F();
  if (SeatCardsIn(seat) == 0) return 1;
  const int32_t lead = f.LeadSuit;
  auto any = [](CardCode) { return true; };
  int slot = -1;
  if (lead == NoSuit) {
    slot = FirstSlot(
        seat, [](CardCode c, bool marked) { return !marked && AceLowValue(c) == HighestNumber; });
    if (slot < 0)
      slot =
          FirstSlot(seat, [](CardCode c, bool marked) { return !marked && AceLowValue(c) >= 9; });
    if (slot < 0) slot = FirstSlot(seat, [](CardCode c, bool) { return AceLowValue(c) >= 9; });
    for (int n = HighestNumber; slot < 0 && n >= 1; --n) slot = NumberedSlot(seat, n, any);
  } else {
    auto ofLead = [lead](CardCode c) { return CardSuit(c) == lead; };
    if (HandSuitCount(seat, lead) > 0) {
      // The cheapest card that takes the trick, else the lowest.
      int high = 0;
      for (int s = 0; s < SeatCount; ++s) {
        const CardCode c = f.CardRows[PlayedRow][s];
        if (IsPlainCard(c) && ofLead(c) && AceLowValue(c) > high) high = AceLowValue(c);
      }
      for (int n = high + 1; slot < 0 && n <= HighestNumber; ++n)
        slot = NumberedSlot(seat, n, ofLead);
      for (int n = 1; slot < 0 && n <= HighestNumber; ++n) slot = NumberedSlot(seat, n, ofLead);
    } else {
      for (int n = 1; slot < 0 && n <= HighestNumber; ++n) slot = NumberedSlot(seat, n, any);
    }
  }
  if (slot < 0) return 1;
  const int32_t mark = f.RowRaised[seat][slot];
  TrickPlayCard(seat, slot);
  f.RowRaised[PlayedRow][seat] = mark;
  return 0;
}

}  // namespace

void ConfirmationMouseDown(int x, int y) {
  TForm1& f = F();
  if (AutoPlayOn()) return;
  if (FourPlayerHumanMayAct(kGame)) {
    const int s = HandSlotAt(HumanSeat, x, y);
    if (s >= 0 && TrickMayPlay(HumanSeat, s)) {
      SetTickDelay(1);
      const int32_t mark = f.RowRaised[HumanSeat][s];
      TrickPlayCard(HumanSeat, s);
      f.RowRaised[PlayedRow][HumanSeat] = mark;
      f.PhaseStep = TrickCardPlayed;
    }
    return;
  }
  if (f.Phase != PhasePlay || f.PhaseStep != HumanBidStep) return;
  const int s = HandSlotAt(HumanSeat, x, y);
  // Ten tricks cannot be won in a deal of nine: the ten is no bid.
  if (s < 0 || AceLowValue(f.CardRows[HumanSeat][s]) >= HighestNumber) return;
  f.RowRaised[HumanSeat][s] = 1;
  f.HandTallies[HumanSeat] = AceLowValue(f.CardRows[HumanSeat][s]);
  SetTickDelay(1);
  f.PhaseStep = ComputerBidStep;
  FourPlayerRedraw(kGame, f.Turn);
}

void ConfirmationIdle() {
  FourPlayerIdle(kGame, [] { TrickTableStep(kTrick); }, [] { TrickMatchEnd(kGame, ScoreDeal); });
}
