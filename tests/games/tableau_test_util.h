// Small helpers for the tableau game tests: card names and laying out a
// position by hand.
#pragma once

#include <string>
#include <vector>

#include "engine/host.h"
#include "kit/card_names.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

// Column c from slot 0: the first `down` cards face down, the rest face up.
inline void SetColumn(int c, const std::vector<const char*>& cards, int down = 0) {
  TForm1& f = *Form1;
  for (int k = 0; k < 53; ++k) {
    f.CardRows[c][k] = NoCard;
    f.RowFaceUp[c][k] = 0;
    f.RowHints[c][k] = 0;
  }
  for (size_t k = 0; k < cards.size(); ++k) {
    f.CardRows[c][k] = Card(cards[k]);
    f.RowFaceUp[c][k] = static_cast<int>(k) >= down ? 1 : 0;
  }
}

inline std::vector<int> Column(int c) {
  std::vector<int> v;
  for (int k = 0; k < 52 && Form1->CardRows[c][k] != NoCard; ++k) v.push_back(Form1->CardRows[c][k]);
  return v;
}

// Empties rows 0..7, the foundations, the stock and both waste piles.
inline void ClearCards() {
  TForm1& f = *Form1;
  for (int c = 0; c < 8; ++c) SetColumn(c, {});
  for (int i = 0; i < 25; ++i) f.Foundations[i] = NoCard;
  for (int i = 0; i < 53; ++i) f.Deck[i] = f.TablePile[i] = f.SparePile[i] = NoCard;
}

// A start click, then steps until the deal has ended in the play phase.
inline void StartDeal(HeadlessHost& h) {
  h.RunUntil([] { return Form1->Phase == PhaseWaitStart; });
  h.Click(300, 200);
  ASSERT_TRUE(h.RunUntil([] { return Form1->Phase == PhasePlay; }));
}

// Steps until the moves of a drop or a click have been resolved.
inline void Settle(HeadlessHost& h) {
  ASSERT_TRUE(h.RunUntil([] { return Form1->Phase != PhaseResolve && Form1->Phase != PhaseCheckEnd; }));
}

// Runs end tests (phase 5) one after another until the deal is lost; how
// many ran (at most `most`).
inline int EndTestsUntilLost(HeadlessHost& h, int most = 10) {
  int tests = 0;
  while (Form1->Phase != PhaseLost && tests < most) {
    Form1->Phase = PhaseCheckEnd;
    Form1->PhaseStep = PhaseFirstStep;
    h.Step();
    ++tests;
  }
  return tests;
}
