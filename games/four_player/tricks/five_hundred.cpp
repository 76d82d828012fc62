// Five Hundred (５００（ノートランプ）, game 92): seats 0 and 2 (team A) against
// seats 1 and 3 (team B, the human's). 43 cards with a joker in place of the
// four of spades; ten each and a widow of three. One bidding pass for 6 to 10
// tricks with a trump suit or no trump; the high bidder takes the widow,
// discards three and leads. The contract is worth 20 b + 20 to the holders
// when the partners take enough tricks, else to the defenders; the match runs
// to 500.
//
// The joker wins any trick but the tenth, where it counts for nothing; the
// three of spades led draws the joker out and then takes the trick. With a
// trump suit the jack of trumps ranks first, then the ace, king and queen,
// then the jack of the same colour, then the other trumps.
//
// Rows 0 to 3 are the hands, row 4 the trick, row 5 the discards; the widow
// waits in Deck. HandTallies count the tricks taken, PlayCounter the tricks
// judged; LeadSuit is also JokerLed, ThreeLed or JokerLedNoTrump.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/bidding.h"
#include "games/four_player/tricks/rules.h"
#include "games/four_player/tricks/trick.h"
#include "games/four_player/tricks/trick_table.h"

namespace {

constexpr int HandSlots = 52;
constexpr int HandSize = 10;
constexpr int WidowSize = 3;
constexpr int Tricks = 10;
constexpr int32_t MatchTarget = 500;
constexpr CardCode ThreeOfSpades = MakeCard(SuitSpades, RankThree);
// LeadSuit beyond the four suits.
constexpr int32_t JokerLed = 52;
constexpr int32_t ThreeLed = 53;
// The joker led by a computer seat without trumps: no card follows it.
constexpr int32_t JokerLedNoTrump = 4;

const char* const kCaptions[26] = {
    "　　　　パス",
    "　　スペード　６回",   "　　　クラブ　６回",   "　　　ダイヤ　６回",
    "　　　ハート　６回",   "ノートランプ　６回",   "　　スペード　７回",
    "　　　クラブ　７回",   "　　　ダイヤ　７回",   "　　　ハート　７回",
    "ノートランプ　７回",   "　　スペード　８回",   "　　　クラブ　８回",
    "　　　ダイヤ　８回",   "　　　ハート　８回",   "ノートランプ　８回",
    "　　スペード　９回",   "　　　クラブ　９回",   "　　　ダイヤ　９回",
    "　　　ハート　９回",   "ノートランプ　９回",   "　　スペード　１０回",
    "　　　クラブ　１０回", "　　　ダイヤ　１０回", "　　　ハート　１０回",
    "ノートランプ　１０回",
};

// Columns: spades, clubs, diamonds, hearts, no trump.
constexpr BidMenu kMenu{5, 200, 5, {0, 1, 2, 3, 4},
                        {SuitSpades, SuitClubs, SuitDiamonds, SuitHearts, NoSuit}};


// The twos, the three and four of hearts and diamonds and the three of
// clubs leave the deck; the four of spades becomes the joker.
void FilterDeck() {
  for (int32_t& c : F().Deck) {
    if (!IsPlainCard(c)) continue;
    if (CardRank(c) == RankTwo || c == MakeCard(SuitHearts, RankThree) ||
        c == MakeCard(SuitHearts, RankFour) || c == MakeCard(SuitDiamonds, RankThree) ||
        c == MakeCard(SuitDiamonds, RankFour) || c == MakeCard(SuitClubs, RankThree))
      c = NoCard;
    else if (c == MakeCard(SuitSpades, RankFour))
      c = JokerCode;
  }
}

void DrawTable() { DrawBiddingTable(kMenu); }

void StartMatch() {
  TForm1& f = F();
  ClearDiscardRow();
  f.LeadSuit = NoSuit;
  f.PlayCounter = 0;
}

void StartDeal() {
  BiddingStartDeal();
  F().PlayCounter = 0;
}

const FourPlayerGame kGame =
    BiddingTableGame(FilterDeck, HandSize, DrawTable, StartMatch, StartDeal, BiddingAfterDeal);

// Team A (seats 0 and 2) is 0, team B 1.
int TeamOf(int seat) { return seat & 1; }

// The side `team` did well, the other badly.
void RedrawTeams(int team) {
  auto row = [team](int seat) { return TeamOf(seat) == team ? PortraitWinner : PortraitDidBadly; };
  BiddingRedraw(kGame, -1, row(0), row(1), row(2));
}

void Announce() {
  WriteCaption(120, 344, 18, "リーダーを決めます。", Stand::UntilNextStep);
  WriteCaption(320, 34, 18, "Ａチーム", Stand::UntilNextStep);
  WriteCaption(320, 114, 18, "Ｂチーム", Stand::UntilNextStep, CaptionRed);
  WriteCaption(320, 194, 18, "Ａチーム", Stand::UntilNextStep);
  WriteCaption(320, 274, 18, "Ｂチーム", Stand::UntilNextStep, CaptionRed);
}

bool IsTrump(CardCode c) { return IsPlainCard(c) && CardSuit(c) == F().TrumpSuit; }

// Beyond the rule's discards: plain cards, then trumps, then the three of
// spades, and the joker last of all.
int DiscardClass(CardCode c) {
  if (c == JokerCode) return 3;
  if (c == ThreeOfSpades) return 2;
  return IsTrump(c) ? 1 : 0;
}

const BiddingGame kBidding{.menu = &kMenu,
                           .captions = kCaptions,
                           .captionCount = 26,
                           .captionX = 275,
                           .announce = Announce,
                           .evaluateBid = FiveHundredEvaluateBid,
                           .chooseDiscards = FiveHundredChooseDiscards,
                           .discardClass = DiscardClass,
                           .handSize = HandSize,
                           .widowSize = WidowSize,
                           .discardPromptHuman = "不要カードを３枚捨ててください。",
                           .discardPromptComputer = "不要カードを３枚捨てます。",
                           .table = &kGame,
                           .discardMenuMode = -1,
                           .markedDelay = 30,
                           .afterDiscards = 0};

bool Holds(int seat, CardCode card) {
  for (int s = 0; s < HandSlots; ++s)
    if (F().CardRows[seat][s] == card) return true;
  return false;
}

bool HoldsTrump(int seat) {
  for (int s = 0; s < HandSlots; ++s)
    if (IsTrump(F().CardRows[seat][s])) return true;
  return false;
}

// The card in slot `slot` may follow the trick as it lies.
bool MayPlay(int seat, int slot) {
  const TForm1& f = F();
  const CardCode c = TrickHandCard(seat, slot);
  if (c == NoCard) return false;
  switch (f.LeadSuit) {
    case NoSuit:
    case JokerLedNoTrump:
      return true;
    case JokerLed:
      return IsTrump(c) || !HoldsTrump(seat);
    case ThreeLed:
      return c == JokerCode || !Holds(seat, JokerCode);
    default:
      return c == JokerCode || (IsPlainCard(c) && CardSuit(c) == f.LeadSuit) ||
             HandSuitCount(seat, f.LeadSuit) == 0;
  }
}

// Plays the card; a lead names what was led.
void Play(int seat, int slot, int32_t jokerLead = JokerLed) {
  TForm1& f = F();
  const bool leading = f.LeadSuit == NoSuit;
  const CardCode c = f.CardRows[seat][slot];
  TrickPlayCard(seat, slot);
  if (!leading) return;
  f.LeadSuit = c == JokerCode ? jokerLead : c == ThreeOfSpades ? ThreeLed : CardSuit(c);
}

// The seat that takes the trick lying in row 4.
int JudgeTrick() {
  TForm1& f = F();
  const int32_t* trick = f.CardRows[PlayedRow];
  const int jokerSeat = TrickSeatOf(JokerCode);
  if (f.LeadSuit == ThreeLed) {
    const int threeSeat = TrickSeatOf(ThreeOfSpades);
    if (jokerSeat >= 0 && threeSeat >= 0) return threeSeat;
    f.LeadSuit = SuitSpades;
  }
  if (jokerSeat >= 0 && f.PlayCounter != Tricks) return jokerSeat;
  const int32_t t = f.TrumpSuit;
  if (t >= SuitSpades && t <= SuitClubs) {
    CardCode order[16];
    int n = 0;
    order[n++] = MakeCard(t, RankJack);
    order[n++] = MakeCard(t, RankAce);
    order[n++] = MakeCard(t, RankKing);
    order[n++] = MakeCard(t, RankQueen);
    order[n++] = MakeCard(SuitClubs - t, RankJack);
    for (int r = RankTen; r >= RankTwo; --r) order[n++] = MakeCard(t, r);
    const int seat = FirstInTrick(order, n);
    if (seat >= 0) return seat;
  }
  int32_t lead = f.LeadSuit;
  // The joker led to the last trick with no trump to take it: the card played
  // after it leads in its place, so that the trick still has a taker.
  if ((lead < SuitSpades || lead > SuitClubs) && jokerSeat >= 0)
    lead = CardSuit(trick[(jokerSeat + 1) & 3]);
  for (int r = RankAce; r >= RankTwo; --r) {
    const int seat = TrickSeatOf(MakeCard(lead, r));
    if (seat >= 0) return seat;
  }
  return f.Turn;
}

void Judge() {
  F().PlayCounter += 1;
  FiveHundredTrickWinner();
  RedrawTeams(TeamOf(F().Turn));
}

const TrickTable kTable = BiddingTrickTable(kGame, FiveHundredChooseCard, Judge);

void PlayStep() {
  SetTickDelay(15);
  if (BiddingStep(kBidding)) return;
  TrickTableStep(kTable);
}

// The contract scores for the holders when made, else for the defenders;
// Turn names the side that scored.
void ScoreContract() {
  TForm1& f = F();
  const int holders = f.HandFlag == f.SeatStates[0] || f.HandFlag == f.SeatStates[2] ? 0 : 1;
  const int need = (f.HandFlag - 1) / 5 + 6;
  const int32_t value = 20 * f.HandFlag + 20;
  const int taken = f.HandTallies[holders] + f.HandTallies[holders + 2];
  const int team = taken >= need ? holders : 1 - holders;
  f.Scores[team] += value;
  f.Scores[team + 2] += value;
  f.Turn = team;
}

bool ScoreDeal(const FourPlayerGame&) {
  ScoreContract();
  if (AnyScoreReaches(MatchTarget)) return true;
  RedrawTeams(F().Turn);
  FourPlayerDealOver(DealEndSound::Score, 15);
  return false;
}

// Partners hold equal scores: the winner is seat 0 for team A, 1 for B.
void EndStep() {
  if (F().PhaseStep == 0) {
    TrickMatchEnd(kGame, ScoreDeal);
    return;
  }
  SetBidMenuMode(-1);
  TeamMatchOver(kGame);
}

// ---- the computer's searches over a hand, slots from 0 up ----

template <typename Fits>
int FirstSlot(int seat, Fits fits) {
  return TrickFirstSlot(seat, fits, HandSlots);
}

int SlotOf(int seat, CardCode card) {
  return FirstSlot(seat, [card](CardCode c) { return c == card; });
}

// None for a suit beyond the four (no trump, the joker's lead).
int LowestOfSuit(int seat, int suit) {
  if (suit < SuitSpades || suit > SuitClubs) return -1;
  for (int r = RankTwo; r <= RankAce; ++r) {
    const int s = SlotOf(seat, MakeCard(suit, r));
    if (s >= 0) return s;
  }
  return -1;
}

int HighestOfSuitAbove(int seat, int suit, int rank) {
  if (suit < SuitSpades || suit > SuitClubs) return -1;
  for (int r = RankAce; r > rank; --r) {
    const int s = SlotOf(seat, MakeCard(suit, r));
    if (s >= 0) return s;
  }
  return -1;
}

int Lowest(int seat) {
  for (int r = 0; r <= RankAce; ++r) {
    const int s = FirstSlot(seat, [r](CardCode c) { return CardRank(c) == r; });
    if (s >= 0) return s;
  }
  return -1;
}

// The lowest card that is not a trump (the joker, rank 0, first), else the
// lowest card.
int Discard(int seat) {
  for (int r = 0; r <= RankAce; ++r) {
    const int s = FirstSlot(seat, [r](CardCode c) { return CardRank(c) == r && !IsTrump(c); });
    if (s >= 0) return s;
  }
  return Lowest(seat);
}

int LeadSlot(int seat, int32_t& jokerLead) {
  const TForm1& f = F();
  jokerLead = JokerLed;
  if (f.TrumpSuit != NoSuit) {
    const int s = SlotOf(seat, JokerCode);
    if (s >= 0) return s;
  }
  const int three = SlotOf(seat, ThreeOfSpades);
  if (three >= 0) return three;
  // Without trumps the joker is reached only as the last card.
  jokerLead = JokerLedNoTrump;
  for (int r = RankAce; r >= 0; --r) {
    int s = FirstSlot(seat, [r](CardCode c) { return CardRank(c) == r && IsTrump(c); });
    if (s < 0) s = FirstSlot(seat, [r](CardCode c) { return CardRank(c) == r; });
    if (s >= 0) return s;
  }
  return -1;
}

int FollowSlot(int seat) {
  const TForm1& f = F();
  const int32_t* trick = f.CardRows[PlayedRow];
  const int32_t lead = f.LeadSuit;
  const int32_t trump = f.TrumpSuit;
  const int joker = SlotOf(seat, JokerCode);
  if (lead == JokerLed) {
    const int s = LowestOfSuit(seat, trump);
    return s >= 0 ? s : Lowest(seat);
  }
  if (lead == ThreeLed) {
    if (joker >= 0) return joker;
    const int s = TrickSeatOf(JokerCode) >= 0 ? LowestOfSuit(seat, SuitSpades)
                                              : HighestOfSuitAbove(seat, SuitSpades, RankTwo);
    return s >= 0 ? s : Lowest(seat);
  }
  const int n = TrickCardCount();
  const CardCode partnerCard = trick[(seat + 2) & 3];
  const bool jokerDown = TrickSeatOf(JokerCode) >= 0;
  bool trumpDown = false;
  int best = -1;
  for (int k = 0; k < SeatCount; ++k) {
    const CardCode c = trick[k];
    if (!IsPlainCard(c)) continue;
    if (CardSuit(c) == lead && CardRank(c) > best) best = CardRank(c);
    trumpDown = trumpDown || IsTrump(c);
  }
  if (trumpDown && best < RankAce) best = RankAce;
  if (jokerDown) best = RankAce + 1;
  const bool partnerWinning =
      IsPlainCard(partnerCard) && CardSuit(partnerCard) == lead && CardRank(partnerCard) == best;
  // (b) over the trick in suit, (c) the joker, (d) the lowest of the suit.
  int s = -1;
  const bool tryToWin = n == 1 || (n == 2 && !(partnerWinning && best >= RankKing)) ||
                        (n == 3 && !partnerWinning);
  if (tryToWin) {
    s = HighestOfSuitAbove(seat, lead, best);
    if (s < 0 && n > 1) s = joker;
  }
  if (s < 0) s = LowestOfSuit(seat, lead);
  if (s >= 0) return s;
  // No card of the led suit: trump it, or throw the lowest.
  int top = -1;
  for (int k = 0; k < SeatCount; ++k)
    if (IsTrump(trick[k]) && CardRank(trick[k]) > top) top = CardRank(trick[k]);
  if (jokerDown) top = RankAce + 1;
  const bool partnerOnTop = IsTrump(partnerCard) && CardRank(partnerCard) == top;
  const int over = HighestOfSuitAbove(seat, trump, top);
  if (n == 3) {
    if (partnerOnTop) return Discard(seat);
    if (over >= 0) return over;
    return joker >= 0 ? joker : Discard(seat);
  }
  if (n == 2) {
    if (partnerOnTop) return top < RankKing && over >= 0 ? over : Discard(seat);
    if (over >= 0) return over;
    return joker >= 0 ? joker : Discard(seat);
  }
  return over >= 0 ? over : Discard(seat);
}

}  // namespace

int FiveHundredEvaluateBid(int seat) {
  const int32_t* hand = F().CardRows[seat];
  int count[4] = {}, high[4] = {};
  bool joker = false;
  for (int s = 0; s < HandSize; ++s) {
    const CardCode c = hand[s];
    if (c == JokerCode) {
      joker = true;
    } else if (IsPlainCard(c)) {
      count[CardSuit(c)] += 1;
      if (CardRank(c) > RankNine) high[CardSuit(c)] += 1;
    }
  }
  if (joker)
    for (int& n : count) n += 1;
  // Hearts, diamonds, clubs, spades: columns 3, 2, 1, 0.
  static constexpr int kSuits[4] = {SuitHearts, SuitDiamonds, SuitClubs, SuitSpades};
  static constexpr int kColumns[4] = {3, 2, 1, 0};
  int column = -1, length = 0;
  for (int k = 0; k < 4 && column < 0; ++k)
    if (high[kSuits[k]] > 2) {
      column = kColumns[k];
      length = count[kSuits[k]];
    }
  int h = high[0] + high[1] + high[2] + high[3] + (joker ? 1 : 0);
  const int noTrump = h < 7 ? 5 : h >= 10 ? 25 : 5 * (h - 6) + 5;
  if (column < 0) return noTrump;
  const int level = length < 2 ? 0 : length <= 4 ? 1 : length <= 6 ? 2 : length <= 8 ? 3 : 4;
  const int suitBid = column + 1 + 5 * level;
  return noTrump > suitBid && noTrump > 5 ? noTrump : suitBid;
}

int FiveHundredChooseDiscards(int seat) {
  TForm1& f = F();
  int marked = 0;
  for (int r = 0; r <= RankAce && marked < WidowSize; ++r)
    for (int s = 0; s < HandSize + WidowSize && marked < WidowSize; ++s) {
      const CardCode c = f.CardRows[seat][s];
      if (!IsPlainCard(c) || c == ThreeOfSpades || IsTrump(c) || CardRank(c) != r) continue;
      f.RowRaised[seat][s] = 1;
      ++marked;
    }
  return marked == WidowSize ? 1 : 0;
}

int FiveHundredChooseCard(int seat) {
  if (SeatCardsIn(seat) == 0) return 1;
  if (F().LeadSuit == NoSuit) {
    int32_t jokerLead = JokerLed;
    const int s = LeadSlot(seat, jokerLead);
    Play(seat, s, jokerLead);
  } else {
    Play(seat, FollowSlot(seat));
  }
  return 0;
}

int FiveHundredTrickWinner() {
  TForm1& f = F();
  const int winner = JudgeTrick();
  f.Turn = winner;
  f.HandTallies[winner] += 1;
  return 1;
}

void FiveHundredIdle() { FourPlayerIdle(kGame, PlayStep, EndStep); }

void FiveHundredMouseDown(int x, int y) {
  TForm1& f = F();
  if (BiddingMouseDown(kBidding, x, y)) return;
  if (!FourPlayerHumanMayAct(TrickHumanMove)) return;
  const int s = HandSlotAt(HumanSeat, x, y);
  if (!MayPlay(HumanSeat, s)) return;
  SetTickDelay(1);
  Play(HumanSeat, s);
  f.PhaseStep = TrickCardPlayed;
}
