// A test fixture over the synthetic sheets, for tests that read back which
// tile a drawer put where.
#pragma once

#include <gtest/gtest.h>

#include "engine/host.h"
#include "kit/synthetic_sheets.h"

namespace kit {

class SheetTest : public ::testing::Test {
 protected:
  SheetHost host;
  SyntheticSheets& s = host.sheets;
  TForm1& f = *Form1;
  QRgb At(int x, int y) const { return s.backBuffer.pixel(x, y); }
  QRgb Face(int card) const { return s.FaceColour(card); }
  QRgb Back() const { return s.BackColour(f.AnimFrame, f.CardBackDesign); }
  QRgb MarkerAlt() const { return s.MarkerAltColour(); }
};

}  // namespace kit
