// The rules of the patience games that more than their own file calls:
// the move finders (mode 1 marks the first move of the game's fixed scan
// with hint flags, mode 0 plays it for the auto player), the end tests
// (2 won, 1 play on, 0 lost) and the checks behind them. The tests call
// them on tables they lay out themselves.
#pragma once

// ---- Pyramid (1, 2) ----
// Sets LayoutFree for the uncovered cards and TablePileFaceUp[0] for the
// waste card; the finder and the scan need it up to date.
void UpdatePyramidFree();
int PyramidMoveExists();
int PyramidFindMove(int mode);

// ---- Royal Marriage (4) and Even (23) ----
int RoyalMarriageFindMove(int mode);
int EvenFindMove(int mode);

// ---- Ten (5) ----
int TenFindMove(int mode);

// ---- Four Leaf Clover (6) ----
int FourLeafCloverMoveExists();
int FourLeafCloverFindMove(int mode);

// ---- Gaps (8) ----
// PhaseStep in PhaseCheckEnd: the end test; a layout without a move, lost or
// re-shuffled; the re-shuffled layout shown before its re-deal.
enum GapsCheckStep { CheckTest = 0, CheckStuck = 1, CheckReShuffled = 2 };

// ---- Couples (10) ----
int CouplesFindMove(int mode);

// ---- Elevens (24) and Fifteens (25) ----
int ElevensFindHint(int mode);
int FifteensFindHint(int mode);

// ---- Remaining Ten (26) ----
int RemainingTenFindHint(int mode);

// ---- Carpet (7) ----
int CarpetState();

// ---- Clock (13) ----
int ClockState();

// ---- Beleaguered Castle (17), Streets and Alleys (28), Fortress (29) ----
int BeleagueredCastleFindMove(int mode);
int CheckStreetsAndAlleysState();
int FortressFindMove(int mode);
int CheckFortressState();

// ---- Demon (19) and Canfield (20) ----
int DemonFindMove(int mode);
int CanfieldFindMove(int mode);
int CheckCanfieldState();

// ---- Calculation (18) and Puss in the Corner (22) ----
int CalculationFindMove(int mode);
int CheckCalculationState();
int PussInTheCornerFindMove(int mode);
