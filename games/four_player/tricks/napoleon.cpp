// Napoleon (ナポレオン, game 93): twelve cards each and a widow of four. One
// bidding pass for a trump suit (or no trump) and 13 to 20 honours (the tens
// to aces); the high bidder, the Napoleon, takes the widow, discards four
// and leads, and the system names an adjutant card: its holder is the
// Napoleon's secret partner. The Napoleon's side scores when the two take
// the honours bid, else the other two seats score; the match runs to 15.
//
// The ace of spades beats everything; with a trump suit the jack of trumps
// comes next, then the jack of the same colour, then the ace, king and queen
// of trumps. A trick of four cards of the led suit goes to its two.
//
// Rows 0 to 3 are the hands, row 4 the trick, row 5 the discards; the widow
// waits in Deck. HandTallies count the honours taken; Foundations[0..3] are
// each seat's partner, [4] the Napoleon, [5] the adjutant and [6], [7] the
// two others (99 until the adjutant is named).
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/bidding.h"
#include "games/four_player/tricks/napoleon.h"
#include "games/four_player/tricks/rules.h"
#include "games/four_player/tricks/trick.h"
#include "games/four_player/tricks/trick_table.h"

namespace {

void NapoleonCountHonours(int seat);

constexpr int HandSlots = 52;
constexpr int HandSize = 12;
constexpr int WidowSize = 4;
constexpr int32_t MatchTarget = 15;
constexpr int32_t NoSeat = 99;
constexpr CardCode AceOfSpades = MakeCard(SuitSpades, RankAce);
// Foundations: the partner table and the two sides.
constexpr int NapoleonAt = 4, AdjutantAt = 5, DefenderAt = 6, OtherDefenderAt = 7;

const char* const kCaptions[41] = {
    "　　　　パス",
    "　　スペード　１３枚", "　　　ハート　１３枚", "　　　ダイヤ　１３枚",
    "　　　クラブ　１３枚", "ノートランプ　１３枚",
    "　　スペード　１４枚", "　　　ハート　１４枚", "　　　ダイヤ　１４枚",
    "　　　クラブ　１４枚", "ノートランプ　１４枚",
    "　　スペード　１５枚", "　　　ハート　１５枚", "　　　ダイヤ　１５枚",
    "　　　クラブ　１５枚", "ノートランプ　１５枚",
    "　　スペード　１６枚", "　　　ハート　１６枚", "　　　ダイヤ　１６枚",
    "　　　クラブ　１６枚", "ノートランプ　１６枚",
    "　　スペード　１７枚", "　　　ハート　１７枚", "　　　ダイヤ　１７枚",
    "　　　クラブ　１７枚", "ノートランプ　１７枚",
    "　　スペード　１８枚", "　　　ハート　１８枚", "　　　ダイヤ　１８枚",
    "　　　クラブ　１８枚", "ノートランプ　１８枚",
    "　　スペード　１９枚", "　　　ハート　１９枚", "　　　ダイヤ　１９枚",
    "　　　クラブ　１９枚", "ノートランプ　１９枚",
    "　　スペード　２０枚", "　　　ハート　２０枚", "　　　ダイヤ　２０枚",
    "　　　クラブ　２０枚", "ノートランプ　２０枚",
};

// Columns: spades, hearts, diamonds, clubs, no trump; the sheet's glyph
// columns are spades, clubs, diamonds, hearts.
constexpr BidMenu kMenu{8, 130, 12, {0, 3, 2, 1, 4},
                        {SuitSpades, SuitHearts, SuitDiamonds, SuitClubs, NoSuit}};

// The order in which the adjutant card is looked for within a suit.
constexpr int kAdjutantOrder[13] = {RankAce,  RankJack, RankKing,  RankQueen, RankTen,
                                    RankNine, RankEight, RankSeven, RankSix,  RankFive,
                                    RankFour, RankThree, RankTwo};

const char* SuitName(int suit) {
  static const char* const kNames[4] = {"スペード", "　ハート", "　ダイヤ", "　クラブ"};
  return suit >= 0 && suit < 4 ? kNames[suit] : "ノートランプ";
}

const char* RankName(int rank) {
  static const char* const kNames[13] = {"２", "３", "４", "５", "６", "７", "８",
                                         "９", "１０", "Ｊ", "Ｑ", "Ｋ", "Ａ"};
  return rank >= 0 && rank < 13 ? kNames[rank] : "";
}


void DrawTable() { DrawBiddingTable(kMenu); }

void ClearPartners() {
  for (int k = 0; k <= OtherDefenderAt; ++k) F().Foundations[k] = NoSeat;
}

void StartMatch() {
  ClearDiscardRow();
  ClearPartners();
  F().LeadSuit = NoSuit;
}

// The partner table of the last deal must never speak for this one.
void StartDeal() {
  BiddingStartDeal();
  ClearPartners();
}

void SortHumanHand() {
  TForm1& f = F();
  if (AutoPlayOn()) return;
  SortCardsBySuit(f.CardRows[HumanSeat], f.RowFaceUp[HumanSeat], f.RowRaised[HumanSeat],
                  HandSize + 2);
}

void AfterDeal() {
  BiddingAfterDeal();
  SortHumanHand();
}

const FourPlayerGame kGame =
    BiddingTableGame(nullptr, HandSize, DrawTable, StartMatch, StartDeal, AfterDeal);

void Announce() { WriteCaption(120, 344, 18, "ナポレオンを決めます。", Stand::UntilNextStep); }

bool IsTrump(CardCode c) { return IsPlainCard(c) && CardSuit(c) == F().TrumpSuit; }

// Beyond the rule's discards: the lowest plain cards, then the trumps.
int DiscardClass(CardCode c) { return IsTrump(c) ? 1 : 0; }

const BiddingGame kBidding{.menu = &kMenu,
                           .captions = kCaptions,
                           .captionCount = 41,
                           .captionX = 285,
                           .announce = Announce,
                           .evaluateBid = NapoleonEvaluateBid,
                           .chooseDiscards = NapoleonChooseDiscards,
                           .discardClass = DiscardClass,
                           .handSize = HandSize,
                           .widowSize = WidowSize,
                           .discardPromptHuman = "不要カードを４枚捨ててください。",
                           .discardPromptComputer = "不要カードを４枚捨てます。",
                           .table = &kGame,
                           .discardMenuMode = 0,
                           .markedDelay = 10,
                           .afterDiscards = AdjutantNamed};

bool ValidSeat(int32_t seat) { return seat >= 0 && seat < SeatCount; }

// The end of the deal: the two sides named beside their seats.
void LabelSides() {
  const TForm1& f = F();
  if (ValidSeat(f.Foundations[NapoleonAt]))
    WriteCaption(120, 80 * f.Foundations[NapoleonAt] + 34, 18, "ナポレオン", Stand::UntilNextStep);
  if (ValidSeat(f.Foundations[AdjutantAt]))
    WriteCaption(120, 80 * f.Foundations[AdjutantAt] + 34, 18, "副官", Stand::UntilNextStep);
}

void Judge() {
  NapoleonTrickWinner();
  TrickRedrawTaker(kGame, F().Turn);
}

// The adjutant named after the discards, then the hand sorted.
void AdjutantStep() {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case AdjutantNamed:
      SetTickDelay(120);
      NapoleonNameAdjutant();
      f.PhaseStep = HandSortedAgain;
      break;
    case HandSortedAgain:
      SortHumanHand();
      BiddingRedraw(kGame, -1);
      f.PhaseStep = 0;
      break;
    default:
      break;
  }
}

const TrickTable kTable = BiddingTrickTable(kGame, NapoleonChooseCard, Judge, AdjutantStep);

void PlayStep() {
  TForm1& f = F();
  SetTickDelay(15);
  if (BiddingStep(kBidding)) return;
  // The deal ends only once the last caption has been read, with the sides
  // named; the shared loop would end it at once.
  if (f.PhaseStep == 0 && TrickCardsLeft() == 0) {
    SetTickDelay(120);
    LabelSides();
    f.Phase = PhaseResolve;
    f.PhaseStep = 0;
    return;
  }
  TrickTableStep(kTable);
}

void ScoreSides() {
  TForm1& f = F();
  const int32_t* side = f.Foundations;
  if (!ValidSeat(side[NapoleonAt]) || !ValidSeat(side[AdjutantAt]) ||
      !ValidSeat(side[DefenderAt]) || !ValidSeat(side[OtherDefenderAt]))
    return;
  const int k = (f.HandFlag - 1) / 5;
  if (f.HandTallies[side[NapoleonAt]] + f.HandTallies[side[AdjutantAt]] >= 13 + k) {
    f.Scores[side[NapoleonAt]] += 2 * k + 2;
    f.Scores[side[AdjutantAt]] += k + 1;
  } else {
    f.Scores[side[DefenderAt]] += k + 1;
    f.Scores[side[OtherDefenderAt]] += k + 1;
  }
}

bool ScoreDeal(const FourPlayerGame& g) {
  ScoreSides();
  F().Turn = 0;
  if (AnyScoreReaches(MatchTarget)) return true;
  BiddingRedraw(g, -1, PortraitActing, PortraitActing, PortraitActing);
  FourPlayerDealOver(DealEndSound::Score, 15);
  return false;
}

void EndStep() { TrickMatchEnd(kGame, ScoreDeal); }

// ---- the computer's searches over a hand, slots from 0 up ----

int SlotOf(int seat, CardCode card) {
  for (int s = 0; s < HandSlots; ++s)
    if (F().CardRows[seat][s] == card) return s;
  return -1;
}

// The highest card of `suit` above rank `rank`; none for no suit.
int HighestAbove(int seat, int suit, int rank) {
  if (suit < SuitSpades || suit > SuitClubs) return -1;
  for (int r = RankAce; r > rank; --r) {
    const int s = SlotOf(seat, MakeCard(suit, r));
    if (s >= 0) return s;
  }
  return -1;
}

// The lowest card passing `fits`, the earlier slot among equal ranks.
template <typename Fits>
int LowestWhere(int seat, Fits fits) {
  for (int r = RankTwo; r <= RankAce; ++r)
    for (int s = 0; s < HandSlots; ++s) {
      const CardCode c = F().CardRows[seat][s];
      if (IsPlainCard(c) && CardRank(c) == r && fits(c)) return s;
    }
  return -1;
}

int LeadSlot(int seat) {
  for (int r = RankAce; r >= RankTwo; --r) {
    int s = IsPlainCard(MakeCard(F().TrumpSuit, r)) ? SlotOf(seat, MakeCard(F().TrumpSuit, r)) : -1;
    if (s < 0) s = SlotOf(seat, MakeCard(SuitSpades, r));
    if (s < 0) s = LowestWhere(seat, [r](CardCode c) { return CardRank(c) == r; });
    if (s >= 0) return s;
  }
  return -1;
}

// Whether to play over the trick's best card `m` of the partner's: playing
// first or second after the lead, or last when the partner is not ahead;
// second (n 2) over a partner ahead with less than a king.
bool PlaysOver(int n, bool partnerAhead, int m) {
  if (n == 1) return true;
  if (!partnerAhead) return true;
  return n == 2 && m < RankKing;
}

int FollowSlot(int seat) {
  const TForm1& f = F();
  const int32_t* trick = f.CardRows[PlayedRow];
  const int32_t lead = f.LeadSuit;
  const int32_t trump = f.TrumpSuit;
  const int n = TrickCardCount();
  const int32_t partner = f.Foundations[seat];
  const CardCode partnerCard = ValidSeat(partner) ? trick[partner] : NoCard;
  // The highest rank of `suit` in the trick, -1 for none.
  auto topOf = [trick](int suit) {
    int m = -1;
    for (int k = 0; k < SeatCount; ++k)
      if (IsPlainCard(trick[k]) && CardSuit(trick[k]) == suit && CardRank(trick[k]) > m)
        m = CardRank(trick[k]);
    return m;
  };
  auto partnerHas = [partnerCard](int suit, int m) {
    return IsPlainCard(partnerCard) && CardSuit(partnerCard) == suit && CardRank(partnerCard) == m;
  };
  int m = topOf(lead);
  if (topOf(trump) >= 0) m = RankAce;
  int s = -1;
  if (PlaysOver(n, partnerHas(lead, m), m)) s = HighestAbove(seat, lead, m);
  if (s < 0) s = LowestWhere(seat, [lead](CardCode c) { return CardSuit(c) == lead; });
  if (s >= 0) return s;
  const int mt = topOf(trump);
  if (PlaysOver(n, partnerHas(trump, mt), mt)) s = HighestAbove(seat, trump, mt);
  if (s >= 0) return s;
  const int ms = topOf(SuitSpades);
  if (PlaysOver(n, partnerHas(SuitSpades, ms), ms)) s = HighestAbove(seat, SuitSpades, ms);
  if (s >= 0) return s;
  s = LowestWhere(seat, [](CardCode c) { return !IsTrump(c); });
  if (s >= 0) return s;
  return LowestWhere(seat, [](CardCode) { return true; });
}

}  // namespace

int NapoleonEvaluateBid(int seat) {
  const int32_t* hand = F().CardRows[seat];
  int count[4] = {}, high[4] = {};
  for (int s = 0; s <= HandSize; ++s) {
    const CardCode c = hand[s];
    if (!IsPlainCard(c)) continue;
    count[CardSuit(c)] += 1;
    if (CardRank(c) > RankNine) high[CardSuit(c)] += 1;
  }
  int suit = -1;
  for (int candidate : {SuitClubs, SuitDiamonds, SuitHearts, SuitSpades})
    if (suit < 0 && high[candidate] >= 3) suit = candidate;
  const int h = high[0] + high[1] + high[2] + high[3];
  const int noTrump = h < 6 ? 5 : h >= 12 ? 40 : 5 * (h - 5) + 5;
  if (suit < 0) return noTrump;
  const int length = count[suit];
  static constexpr int kLevel[13] = {0, 0, 1, 1, 1, 2, 2, 3, 3, 4, 5, 6, 7};
  const int suitBid = suit + 1 + 5 * kLevel[length < 13 ? length : 12];
  return noTrump > suitBid && noTrump > 5 ? noTrump : suitBid;
}

int NapoleonChooseCard(int seat) {
  if (SeatCardsIn(seat) == 0) return 1;
  const int s = F().LeadSuit == NoSuit ? LeadSlot(seat) : FollowSlot(seat);
  TrickPlayCard(seat, s);
  return 0;
}

int NapoleonChooseDiscards(int seat) {
  TForm1& f = F();
  int marked = 0;
  for (int r = RankThree; r <= RankAce && marked < WidowSize; ++r)
    for (int s = 0; s <= HandSize && marked < WidowSize; ++s) {
      const CardCode c = f.CardRows[seat][s];
      if (!IsPlainCard(c) || IsTrump(c) || CardRank(c) != r) continue;
      f.RowRaised[seat][s] = 1;
      ++marked;
    }
  return marked == WidowSize ? 1 : 0;
}

namespace {

void NapoleonCountHonours(int seat) {
  for (int k = 0; k < SeatCount; ++k) {
    const CardCode c = F().CardRows[PlayedRow][k];
    if (IsPlainCard(c) && CardRank(c) > RankNine) F().HandTallies[seat] += 1;
  }
}

}  // namespace

int NapoleonTrickWinner() {
  TForm1& f = F();
  const int32_t* trick = f.CardRows[PlayedRow];
  const int32_t t = f.TrumpSuit, lead = f.LeadSuit;
  CardCode order[16];
  int n = 0;
  order[n++] = AceOfSpades;
  if (t >= SuitSpades && t <= SuitClubs) {
    order[n++] = MakeCard(t, RankJack);
    order[n++] = MakeCard(SuitClubs - t, RankJack);
    order[n++] = MakeCard(t, RankAce);
    order[n++] = MakeCard(t, RankKing);
    order[n++] = MakeCard(t, RankQueen);
    for (int r = RankTen; r >= RankTwo; --r) order[n++] = MakeCard(t, r);
  }
  int winner = FirstInTrick(order, n);
  bool allLed = true;
  for (int k = 0; k < SeatCount; ++k)
    allLed = allLed && IsPlainCard(trick[k]) && CardSuit(trick[k]) == lead;
  if (winner < 0 && allLed) winner = TrickSeatOf(MakeCard(lead, RankTwo));
  for (int r = RankAce; r >= RankTwo && winner < 0; --r)
    if (lead >= SuitSpades && lead <= SuitClubs) winner = TrickSeatOf(MakeCard(lead, r));
  if (winner < 0) return 0;
  f.Turn = winner;
  NapoleonCountHonours(winner);
  return 1;
}

// The adjutant card: with a trump suit the ace of spades, then the trumps
// from the ace, jack, king, queen down; with no trump the spades in that
// order. Should the Napoleon hold or have discarded every one of them, the
// search goes on through the other suits in suit order, so that a partner
// is always named.
void NapoleonNameAdjutant() {
  TForm1& f = F();
  ClearPartners();
  const int nap = f.Turn;
  const int32_t t = f.TrumpSuit;
  CardCode order[53];
  int n = 0;
  if (t >= SuitSpades && t <= SuitClubs) order[n++] = AceOfSpades;
  const int first = t >= SuitSpades && t <= SuitClubs ? t : SuitSpades;
  for (int r : kAdjutantOrder) order[n++] = MakeCard(first, r);
  for (int suit = SuitSpades; suit <= SuitClubs; ++suit)
    if (suit != first)
      for (int r : kAdjutantOrder) order[n++] = MakeCard(suit, r);
  int adjutant = -1;
  CardCode card = NoCard;
  for (int i = 0; i < n && adjutant < 0; ++i)
    for (int d = 1; d < SeatCount && adjutant < 0; ++d)
      if (SlotOf((nap + d) & 3, order[i]) >= 0) {
        adjutant = (nap + d) & 3;
        card = order[i];
      }
  if (adjutant < 0 || !ValidSeat(nap)) return;
  f.Foundations[nap] = adjutant;
  f.Foundations[adjutant] = nap;
  f.Foundations[NapoleonAt] = nap;
  f.Foundations[AdjutantAt] = adjutant;
  int others[2], k = 0;
  for (int seat = 0; seat < SeatCount; ++seat)
    if (seat != nap && seat != adjutant) others[k++] = seat;
  f.Foundations[others[0]] = others[1];
  f.Foundations[others[1]] = others[0];
  f.Foundations[DefenderAt] = others[1];
  f.Foundations[OtherDefenderAt] = others[0];
  WriteCaption(120, 344, 18, "副官は、", Stand::UntilNextStep);
  WriteCaption(220, 344, 18, SuitName(CardSuit(card)), Stand::UntilNextStep);
  WriteCaption(330, 344, 18, RankName(CardRank(card)), Stand::UntilNextStep);
  WriteCaption(385, 344, 18, "です。", Stand::UntilNextStep);
}

void NapoleonIdle() { FourPlayerIdle(kGame, PlayStep, EndStep); }

void NapoleonMouseDown(int x, int y) {
  if (BiddingMouseDown(kBidding, x, y)) return;
  HeartsMouseDown(x, y, 0);
}
