// The Old Maid family, games 46 (ババ抜き), 47 (オールドメイド) and 48
// (ジジ抜き): one game with three decks. Every seat throws away its pairs,
// then in turn draws one unseen card from the nearest seat before it that is
// still in play and throws away the pair it makes. Seats that run out score
// SidePot (3, 2, 1) in the order they go out; the hand ends when one seat is
// left, and hands are dealt until a seat has 6 points.
//
// Rows 0 to 3 are the hands (row 3 face up); RowRaised marks the card the
// seat to move has chosen. HandTallies[k] is 1 once seat k is out.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/table_games.h"

namespace {

constexpr int HandSlots = 53;
constexpr int32_t MatchPoints = 6;

// Variant 0 plays all 53 cards, the joker being the odd card; the others
// play without it.
void RemoveJoker() {
  for (int32_t& c : F().Deck)
    if (c == JokerCode) c = NoCard;
}

// Variant 1: one queen, the first in deck order, is left without a partner.
void RemoveJokerAndFirstQueen() {
  RemoveJoker();
  for (int32_t& c : F().Deck) {
    if (IsPlainCard(c) && CardRank(c) == RankQueen) {
      c = NoCard;
      return;
    }
  }
}

// Variant 2: a card nobody sees is taken out, so its partner is the odd card.
void RemoveJokerAndHiddenCard() {
  RemoveJoker();
  const CardCode hidden = RandomRange(0, JokerCode - 1);  // any of the 52
  for (int32_t& c : F().Deck)
    if (c == hidden) c = NoCard;
}

void DrawTable() {
  RedrawTable();
  DrawStock53(520, 150, 0);
  DrawFourHands();
}

// The human draws from his neighbour's hand on his turn.
constexpr FourPlayerInput kHumanSteps[] = {{PhaseResolve, OldMaidChoose}};

const FourPlayerGame kGames[3] = {
    {.DeckSize = 53, .DrawTable = DrawTable, .HumanMove = kHumanSteps},
    {.DeckSize = 53,
     .Removals = RemoveJokerAndFirstQueen,
     .DrawTable = DrawTable,
     .HumanMove = kHumanSteps},
    {.DeckSize = 53,
     .Removals = RemoveJokerAndHiddenCard,
     .DrawTable = DrawTable,
     .HumanMove = kHumanSteps},
};
// The three variants draw alike and take the human's move alike: the
// mouse-down handler reads this one.
const FourPlayerGame& kTable = kGames[0];

bool IsOut(int seat) { return F().HandTallies[seat] != 0; }

bool RowEmpty(int seat) {
  for (int s = 0; s < HandSlots; ++s)
    if (F().CardRows[seat][s] != NoCard) return false;
  return true;
}

int SeatsInPlay() {
  int n = 0;
  for (int seat = 0; seat < SeatCount; ++seat) n += IsOut(seat) ? 0 : 1;
  return n;
}

// The nearest seat before `seat` still in play (of the two before it); the
// one after it when neither is.
int Neighbour(int seat) {
  for (int d = 1; d <= 2; ++d) {
    const int n = (seat - d + SeatCount) % SeatCount;
    if (!IsOut(n)) return n;
  }
  return (seat + 1) % SeatCount;
}

// Seats whose hands are empty go out, in seat order: the lower seat takes
// the larger SidePot.
void OutCheck() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat) {
    if (IsOut(seat) || !RowEmpty(seat)) continue;
    f.HandTallies[seat] = 1;
    f.Scores[seat] += f.SidePot;
    f.SidePot -= 1;
  }
}

// Turn moves past the seats that are out. A seat that paired away its whole
// hand in the opening discards must not take the first draw: the card it
// took would never be drawn from it again.
void SkipSeatsOut() {
  for (int i = 0; i < SeatCount && IsOut(F().Turn); ++i) F().Turn = (F().Turn + 1) & 3;
}

// The chosen card leaves the neighbour's hand for the end of Turn's.
void TakeRaisedCard() {
  TForm1& f = F();
  int32_t* hand = f.CardRows[f.Turn];
  for (int r = 0; r < SeatCount; ++r) {
    for (int s = 0; s < HandSlots; ++s) {
      if (f.RowRaised[r][s] == 0 || f.CardRows[r][s] == NoCard) continue;
      CompactCards53(hand);
      hand[HandSlots - 1] = f.CardRows[r][s];
      CompactCards53(hand);
      f.CardRows[r][s] = NoCard;
      f.RowRaised[r][s] = 0;
      PlaySoundEffect(SoundCard);
      return;
    }
  }
}

// Opening discards: seat PhaseStep (0 to 3) throws away one pair a step.
void DiscardStep(const FourPlayerGame& g) {
  TForm1& f = F();
  SetTickDelay(10);
  const int seat = f.PhaseStep;
  if (seat < SeatCount) {
    if (DiscardOnePair(f.CardRows[seat]))
      PlaySoundEffect(SoundCard);
    else
      f.PhaseStep = seat + 1;
    FourPlayerRedrawActing(g, seat, seat);
    return;
  }
  SetTickDelay(30);
  for (int r = 0; r < SeatCount; ++r) CompactCards53(f.CardRows[r]);
  FourPlayerRedraw(g, f.Turn);
  f.PhaseStep = OldMaidOutCheck;
  f.Phase = PhaseResolve;
}

// The drawing of cards, one seat after another, until one seat is left.
void DrawingStep(const FourPlayerGame& g) {
  TForm1& f = F();
  SetTickDelay(30);
  switch (f.PhaseStep) {
    case OldMaidOutCheck:
      OutCheck();
      if (SeatsInPlay() < 2) {
        f.PhaseStep = OldMaidHandOver;
      } else {
        SkipSeatsOut();
        f.PhaseStep = OldMaidChoose;
      }
      break;
    case OldMaidChoose:
      if (FourPlayerWaitForHuman(g)) break;
      BabaNukiDrawFromNeighbour(f.Turn);
      FourPlayerRedrawActing(g, f.Turn, f.Turn);
      f.PhaseStep = OldMaidTake;
      break;
    case OldMaidTake:
      // Thirty ticks after the choice, so the card is first seen raised.
      TakeRaisedCard();
      FourPlayerRedraw(g, f.Turn);
      f.PhaseStep = OldMaidOutCheckAfterDraw;
      break;
    case OldMaidOutCheckAfterDraw:
      OutCheck();
      f.PhaseStep = SeatsInPlay() < 2 ? OldMaidHandOver : OldMaidPairAndPass;
      break;
    case OldMaidPairAndPass: {
      int32_t* hand = f.CardRows[f.Turn];
      if (DiscardOnePair(hand)) PlaySoundEffect(SoundCard);
      // The drawn card's place must tell nobody anything.
      ShuffleCards53(hand);
      CutCards53(hand);
      CompactCards53(hand);
      for (int i = 0; i < SeatCount; ++i) {
        f.Turn = (f.Turn + 1) & 3;
        if (!IsOut(f.Turn)) break;
      }
      FourPlayerRedrawActing(g, f.Turn, f.Turn);
      f.PhaseStep = OldMaidOutCheck;
      break;
    }
    case OldMaidHandOver: {
      bool matchOver = false;
      for (int32_t s : f.Scores) matchOver = matchOver || s >= MatchPoints;
      if (matchOver) {
        FourPlayerEndTest(g, f.Scores);
      } else {
        FourPlayerRedraw(g, f.Turn, PortraitActing, PortraitActing, PortraitActing);
        FourPlayerDealOver(DealEndSound::Score, 60);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

int DiscardOnePair(int32_t* row) {
  auto pairs = [](int32_t c) { return c != NoCard && c != JokerCode; };
  for (int i = 0; i < HandSlots - 1; ++i) {
    if (!pairs(row[i])) continue;
    for (int j = i + 1; j < HandSlots; ++j) {
      if (pairs(row[j]) && CardRank(row[j]) == CardRank(row[i])) {
        row[i] = NoCard;
        row[j] = NoCard;
        return 1;
      }
    }
  }
  return 0;
}

int BabaNukiDrawFromNeighbour(int seat) {
  TForm1& f = F();
  const int n = Neighbour(seat);
  auto raiseFrom = [&](int from) {
    for (int s = from; s < HandSlots; ++s) {
      if (f.CardRows[n][s] != NoCard) {
        f.RowRaised[n][s] = 1;
        return true;
      }
    }
    return false;
  };
  // Hands are closed up, so this takes slot r whenever the neighbour holds
  // more than r cards.
  for (int attempt = 0; attempt < 2; ++attempt)
    if (raiseFrom(RandomRange(0, 14))) return 1;
  return raiseFrom(0) ? 1 : 0;
}

void BabaNukiIdle(int variant) {
  const FourPlayerGame& g = kGames[variant >= 0 && variant <= 2 ? variant : 0];
  FourPlayerIdle(g, [&g] { DiscardStep(g); }, [&g] { DrawingStep(g); });
}

void BabaNukiMouseDown(int x, int y) {
  TForm1& f = F();
  if (!FourPlayerHumanMayAct(kTable)) return;
  const int n = Neighbour(HumanSeat);
  const int s = HandSlotAt(n, x, y);
  if (s < 0) return;
  SetTickDelay(30);
  PlaySoundEffect(SoundCard);
  f.RowRaised[n][s] = 1;
  FourPlayerRedraw(kTable, f.Turn);
  f.PhaseStep = OldMaidTake;
}
