// Entry points of the two-player games (30 to 45), as the frame calls them
// through the registry (games/dispatch.cpp). A game file includes this header
// and defines its own, so a missing definition, or one whose signature drifts
// from its declaration here, fails to build.
#pragma once

void AmericanPinochleIdle();
void AmericanPinochleMouseDown(int, int);
void BeatYourNeighbourIdle();
void BeatYourNeighbourMouseDown(int, int);
void CasinoIdle();
void CasinoMouseDown(int, int);
void EcarteIdle();
void EcarteMouseDown(int, int);
void FifteenIdle();
void FifteenMouseDown(int, int);
void FortyOneIdle();
void FortyOneMouseDown(int, int);
void GinRummyIdle(int);
void GinRummyMouseDown(int, int, int);
void GopsIdle();
void GopsMouseDown(int, int);
void JassIdle();
void JassMouseDown(int, int);
void MateIdle();
void MateMouseDown(int, int);
void PiquetIdle();
void PiquetMouseDown(int, int);
void ScopaIdle();
void ScopaMouseDown(int, int);
void SixtySixIdle();
void SixtySixMouseDown(int, int);
void SpeedIdle();
void SpeedMouseDown(int, int);

// The two-player template (template_game.cpp): not a game of the
// collection; the registry lists it among TemplateGames().
void TwoPlayerTemplateIdle();
void TwoPlayerTemplateMouseDown(int, int);
