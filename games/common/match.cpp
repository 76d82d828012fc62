#include "games/common/match.h"

#include "engine/engine.h"
#include "engine/host.h"

void WaitStartStep() {
  if (!AutoPlayOn()) return;
  Form1->PhaseStep = StartRequested;
  Form1->Phase = PhaseSetUp;
}

void NewDeck52() {
  InitTable();
  ShuffleDeck52();
  CutDeck52();
  CompactCards52(Form1->Deck);
}

void CountMatch() {
  CountUp(Form1->SelectionDeals);
  CountUp(Form1->Game);
}

void CountHumanWin() {
  CountUp(Form1->SelectionWins);
  CountUp(Form1->Coin);
  DrawWinCount();
}

bool ShowMatchBanner(bool won) {
  TForm1& f = *Form1;
  const int game = f.GameNo;
  if (won) {
    ShowWinBannerLow();
  } else {
    PlaySoundEffect(f.RivalFace);
    ShowLostBannerLow();
  }
  // At auto-play level 1 the banner has selected the next game: its set-up
  // must not be overwritten by this game's preparation of a next match.
  return f.GameNo == game;
}

void WriteCaption(int x, int y, int points, const std::string& text, Stand until, uint32_t rgb) {
  StandWindowText(x, y, points, rgb, text, until);
}
