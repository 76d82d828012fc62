// The row of two label buttons at the foot of the table's right side, where
// the two- and four-player games put their PASS, PLAY and answer buttons:
// 60 by 15 pixels each, at (430, 350) and (500, 350).
#pragma once

#include "engine/host.h"

constexpr int ButtonRowY = 350;
constexpr int ButtonRowLeftX = 430;
constexpr int ButtonRowRightX = 500;
constexpr int LabelButtonW = 60, LabelButtonH = 15;

constexpr HitRect ButtonRowLeft{ButtonRowLeftX, ButtonRowY, ButtonRowLeftX + LabelButtonW,
                                ButtonRowY + LabelButtonH};
constexpr HitRect ButtonRowRight{ButtonRowRightX, ButtonRowY, ButtonRowRightX + LabelButtonW,
                                 ButtonRowY + LabelButtonH};
