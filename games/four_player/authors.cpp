// Authors (オーサーズ, game 66): all 52 cards dealt, 13 each. The seat to
// move names a card it lacks and a seat to ask; a seat that holds the card
// hands it over and the asker goes on, else the turn passes to the next
// seat. One deal; the most books wins.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/asking.h"
#include "games/four_player/may_hold.h"
#include "games/common/match.h"

namespace {

constexpr const char* kSuitNames[4] = {"スペード", "ハート", "ダイヤ", "クラブ"};
constexpr const char* kRankLabels[13] = {"2", "3", "4",  "5", "6", "7", "8",
                                         "9", "10", "J", "Q", "K", "A"};
constexpr uint32_t Blue = 0x0000FF;

void AuthorsRedraw() {
  RedrawTable();
  // The deck is empty once dealt, and an empty stock draws nothing.
  DrawStock52(520, 150, 0);
  DrawFourHands();
  DrawRequestBoard(false);
}

const FourPlayerGame kGame{
    .DrawTable = AuthorsRedraw, .StartDeal = AskingStartDeal, .HumanMove = AskingHumanSteps};

bool Holds(int seat, CardCode card) {
  for (int s = 0; s < AskingHandSlots; ++s)
    if (F().CardRows[seat][s] == card) return true;
  return false;
}

// A seat other than `seat`, drawn at random, that the set holds.
int DrawAskedSeat(int seat, int32_t mask) {
  int asked;
  do {
    asked = (seat + RandomRange(1, 3)) % SeatCount;
  } while ((mask & SeatBit(asked)) == 0);
  return asked;
}

// AskBook on: the asker's book, and the turn passing after a refusal.
void OwnStep() {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case AskBook:
      if (AuthorsFindBook(f.CardRows[f.Turn])) {
        PlaySoundEffect(SoundCard);
        f.Scores[f.Turn] += 1;
        f.PhaseStep = AskBookLaid;
      } else {
        f.PhaseStep = AskOpen;  // the same seat asks again
      }
      break;
    case AskBookLaid:
      if (SeatCardsIn(f.Turn, AskingHandSlots) == 0) MayHoldHandEmpty(f.Turn);
      AskingCloseUp();
      FourPlayerRedraw(kGame, f.Turn);
      f.PhaseStep = AskOpen;
      break;
    case AskRefused:
      SetTickDelay(10);
      FourPlayerRedraw(kGame, f.Turn);
      f.PhaseStep = AuthorsRefusalCall;
      break;
    case AuthorsRefusalCall: {
      SetTickDelay(60);
      PlaySoundEffect(SoundScore);
      const int y = 80 * f.PickRow + 28;
      AskingCall(140, y, 141, y + 2, 36, "おあいにくさま", CaptionRed);
      MayHoldAskFailed(f.PickIndex, f.Turn, f.PickRow);
      f.PhaseStep = AskTurnPasses;
      break;
    }
    case AskTurnPasses:
      f.PickIndex = NoCard;
      f.Turn = (f.Turn + 1) % SeatCount;
      FourPlayerRedraw(kGame, f.Turn);
      f.PhaseStep = AskOpen;
      break;
    default:
      break;
  }
}

// The ask is called by suit and rank.
void CallAsk() {
  const CardCode c = F().PickIndex;
  const int y = 80 * F().PickRow + 28;
  const uint32_t colour = CardIsRed(c) ? CaptionRed : Blue;
  AskingCall(140, y, 141, y + 2, 36, kSuitNames[CardSuit(c)], colour);
  AskingCall(320, y, 321, y + 2, 36, kRankLabels[CardRank(c)], colour);
}

const AskingRules kRules{
    .game = &kGame,
    .think = ThinkAuthors,
    .thinkFailText = "ThinkAuthors Error !",
    .endStep = AuthorsDealEnd,
    .startAsk = [] { return AskName; },
    .callAsk = CallAsk,
    .asked = [](CardCode c) { return c == F().PickIndex; },
    .handEmptied = MayHoldHandEmpty,
    .redrawAfterHandOver = true,
    .ownStep = OwnStep,
};

}  // namespace

const FourPlayerGame& AuthorsTable() { return kGame; }

int ThinkAuthors(int seat) {
  TForm1& f = F();
  const int face = f.OpponentFaces[seat];
  f.PickRow = (seat + RandomRange(1, 3)) % SeatCount;
  f.PickIndex = NoCard;
  int count[13] = {};
  for (int s = 0; s < AskingHandSlots; ++s)
    if (IsPlainCard(f.CardRows[seat][s])) ++count[CardRank(f.CardRows[seat][s])];
  if (SeatCardsIn(seat, AskingHandSlots) == 0) MayHoldHandEmpty(seat);
  if (RandomRange(0, face + 2) == 1 && AskingNameKnownCard(seat, RandomRange(0, 25))) return 1;
  if (RandomRange(0, face + 3) == 2 && AskingNameKnownCard(seat, 0)) return 1;
  const int32_t others = MayHoldAnyone & ~SeatBit(seat);
  for (int want = 3; want >= 1; --want) {
    for (int rank = RankTwo; rank <= RankAce; ++rank) {
      if (count[rank] != want) continue;
      for (int suit = 0; suit < 4; ++suit) {
        const CardCode c = MakeCard(suit, rank);
        if (Holds(seat, c) || (MayHold(c) & others) == 0) continue;
        f.PickIndex = c;
        f.PickRow = DrawAskedSeat(seat, MayHold(c) & others);
        return 1;
      }
    }
  }
  for (CardCode c = 0; c < JokerCode; ++c) {
    if (Holds(seat, c) || (MayHold(c) & others) == 0) continue;
    f.PickIndex = c;
    f.PickRow = DrawAskedSeat(seat, MayHold(c) & others);
    return 1;
  }
  return 0;
}

void AuthorsIdle() { AskingIdle(kRules); }
