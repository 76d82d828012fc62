/*
 * Builds a compile-time table describing the fields of TForm1 and reads a host through it. The
 * macro takes a field's offset, size, kind and array shape from its declaration, so only the name
 * and the role are written by hand. A static_assert walks the table against the class layout, and
 * HostFields then hands the descriptions out. A caller goes through an entry's elements by asking
 * ElementCount for the bound, then ElementValue and ElementName with the same index; standing
 * texts have no elements and go through StandingTextsText instead.
 */
#include "kit/host_fields.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "engine/host.h"

namespace {

// Left undefined for the general case, so listing a field of a type with no specialisation below
// stops the build instead of recording a wrong kind.
template <typename T>
struct FieldShape;
template <>
struct FieldShape<int32_t> {
  static constexpr FieldKind kind = FieldKind::Int32;
  static constexpr size_t align = alignof(int32_t);
};
template <>
struct FieldShape<bool> {
  static constexpr FieldKind kind = FieldKind::Bool;
  static constexpr size_t align = alignof(bool);
};
template <>
struct FieldShape<HitRect> {
  static constexpr FieldKind kind = FieldKind::Rect;
  static constexpr size_t align = alignof(HitRect);
};
template <>
struct FieldShape<QImage*> {
  static constexpr FieldKind kind = FieldKind::Pointer;
  static constexpr size_t align = alignof(QImage*);
};
template <>
struct FieldShape<std::vector<StandingText>> {
  static constexpr FieldKind kind = FieldKind::Texts;
  static constexpr size_t align = alignof(std::vector<StandingText>);
};

// Peels array bounds off a field's type and takes kind and alignment from the element type. A
// plain int32_t gives 1 by 1, int32_t[52] gives 1 by 52, and int32_t[4][13] gives 4 by 13; for the
// last the two-bound specialisation wins over the one-bound one as the more specialised. Three
// bounds would end at FieldShape of an array, which is undefined.
template <typename T>
struct FieldDims : FieldShape<T> {
  static constexpr int rows = 1, cols = 1;
};
template <typename T, size_t N>
struct FieldDims<T[N]> : FieldShape<T> {
  static constexpr int rows = 1, cols = static_cast<int>(N);
};
template <typename T, size_t M, size_t N>
struct FieldDims<T[M][N]> : FieldShape<T> {
  static constexpr int rows = static_cast<int>(M), cols = static_cast<int>(N);
};

// Pairs a description with the alignment that the layout check needs; callers of HostFields get
// the description alone.
struct Listed {
  HostField field;
  size_t align;
};

// remove_cvref_t strips const and references, so that the specialisations above match the bare
// type. The role is pasted after FieldRole::, so it has to be one of that enum's names.
#define ZEM_HOST_FIELD(name, role)                                                          \
  Listed {                                                                                  \
    HostField{#name,                                                                        \
              offsetof(TForm1, name),                                                       \
              sizeof(TForm1::name),                                                         \
              FieldRole::role,                                                              \
              FieldDims<std::remove_cvref_t<decltype(TForm1::name)>>::kind,                 \
              FieldDims<std::remove_cvref_t<decltype(TForm1::name)>>::rows,                 \
              FieldDims<std::remove_cvref_t<decltype(TForm1::name)>>::cols},                \
        FieldDims<std::remove_cvref_t<decltype(TForm1::name)>>::align                       \
  }

// In the host's order.
constexpr Listed kListed[] = {
    ZEM_HOST_FIELD(Image1, Picture),
    ZEM_HOST_FIELD(QuitRequested, Game),
    ZEM_HOST_FIELD(AutoPlayStep, Game),
    ZEM_HOST_FIELD(AutoPlayLevel, Game),
    ZEM_HOST_FIELD(ModalBusy, Game),
    ZEM_HOST_FIELD(DialogResult, Game),
    ZEM_HOST_FIELD(NextTickTime, Clock),
    ZEM_HOST_FIELD(SoundOut, Game),
    ZEM_HOST_FIELD(GameNo, Game),
    ZEM_HOST_FIELD(Coin, Game),
    ZEM_HOST_FIELD(SCoin, Game),
    ZEM_HOST_FIELD(Debt, Game),
    ZEM_HOST_FIELD(SDebt, Game),
    ZEM_HOST_FIELD(Jackpot, Game),
    ZEM_HOST_FIELD(SJackpot, Game),
    ZEM_HOST_FIELD(BackBufferDirty, Clock),
    ZEM_HOST_FIELD(Phase, Game),
    ZEM_HOST_FIELD(PhaseStep, Game),
    ZEM_HOST_FIELD(Game, Game),
    ZEM_HOST_FIELD(SGame, Game),
    ZEM_HOST_FIELD(SelectionDeals, Game),
    ZEM_HOST_FIELD(SelectionWins, Game),
    ZEM_HOST_FIELD(StockRect, Game),
    ZEM_HOST_FIELD(PileRect, Game),
    ZEM_HOST_FIELD(RowRects, Game),
    ZEM_HOST_FIELD(StockLayers, Game),
    ZEM_HOST_FIELD(PileLayers, Game),
    ZEM_HOST_FIELD(RowCounts, Game),
    ZEM_HOST_FIELD(Deck, Game),
    ZEM_HOST_FIELD(SparePile, Game),
    ZEM_HOST_FIELD(WorkArray1, Game),
    ZEM_HOST_FIELD(WorkArray2, Game),
    ZEM_HOST_FIELD(Foundations, Game),
    ZEM_HOST_FIELD(FoundationHints, Game),
    ZEM_HOST_FIELD(Grid, Game),
    ZEM_HOST_FIELD(GridRaised, Game),
    ZEM_HOST_FIELD(GridHints, Game),
    ZEM_HOST_FIELD(AuxRows, Game),
    ZEM_HOST_FIELD(StakeTable, Game),
    ZEM_HOST_FIELD(CardRows, Game),
    ZEM_HOST_FIELD(RowFaceUp, Game),
    ZEM_HOST_FIELD(RowRaised, Game),
    ZEM_HOST_FIELD(RowHints, Game),
    ZEM_HOST_FIELD(RummyScratch, Game),
    ZEM_HOST_FIELD(RummyScratch2, Game),
    ZEM_HOST_FIELD(TablePile, Game),
    ZEM_HOST_FIELD(TablePileFaceUp, Game),
    ZEM_HOST_FIELD(TablePileRaised, Game),
    ZEM_HOST_FIELD(TablePileHints, Game),
    ZEM_HOST_FIELD(Layout, Game),
    ZEM_HOST_FIELD(LayoutFree, Game),
    ZEM_HOST_FIELD(LayoutRaised, Game),
    ZEM_HOST_FIELD(LayoutHints, Game),
    ZEM_HOST_FIELD(ScratchA, Game),
    ZEM_HOST_FIELD(ScratchB, Game),
    ZEM_HOST_FIELD(ScratchC, Game),
    ZEM_HOST_FIELD(ScratchD, Game),
    ZEM_HOST_FIELD(ScratchE, Game),
    ZEM_HOST_FIELD(ScratchF, Game),
    ZEM_HOST_FIELD(LeadSuit, Game),
    ZEM_HOST_FIELD(PickFlag, Game),
    ZEM_HOST_FIELD(PickRow, Game),
    ZEM_HOST_FIELD(PickIndex, Game),
    ZEM_HOST_FIELD(Turn, Game),
    ZEM_HOST_FIELD(RivalFace, Game),
    ZEM_HOST_FIELD(OpponentFaces, Game),
    ZEM_HOST_FIELD(RedealsLeft, Game),
    ZEM_HOST_FIELD(MoveResult, Game),
    ZEM_HOST_FIELD(AppActive, Game),
    ZEM_HOST_FIELD(SeatStates, Game),
    ZEM_HOST_FIELD(SeatFlags, Game),
    ZEM_HOST_FIELD(HandFlag, Game),
    ZEM_HOST_FIELD(TrumpSuit, Game),
    ZEM_HOST_FIELD(Scores, Game),
    ZEM_HOST_FIELD(HandTallies, Game),
    ZEM_HOST_FIELD(HandLimit, Game),
    ZEM_HOST_FIELD(SidePot, Game),
    ZEM_HOST_FIELD(HumanWaitPhase, Game),
    ZEM_HOST_FIELD(HumanWaitStep, Game),
    ZEM_HOST_FIELD(HumanWaitTurn, Game),
    ZEM_HOST_FIELD(LastCapturer, Game),
    ZEM_HOST_FIELD(TableCardX, Game),
    ZEM_HOST_FIELD(TableCardY, Game),
    ZEM_HOST_FIELD(PlayCounter, Game),
    ZEM_HOST_FIELD(CardBackDesign, Game),
    ZEM_HOST_FIELD(AnimFrame, Clock),
    ZEM_HOST_FIELD(NextAnimTime, Clock),
    ZEM_HOST_FIELD(TableBackBuffer, Picture),
    ZEM_HOST_FIELD(TableBackground, Picture),
    ZEM_HOST_FIELD(TableSnapshot, Picture),
    ZEM_HOST_FIELD(GlyphSheet, Picture),
    ZEM_HOST_FIELD(LargeFaceSheet, Picture),
    ZEM_HOST_FIELD(LargeFaceSheetAlt, Picture),
    ZEM_HOST_FIELD(FaceSheet, Picture),
    ZEM_HOST_FIELD(FaceSheetAlt, Picture),
    ZEM_HOST_FIELD(IndexSheet, Picture),
    ZEM_HOST_FIELD(BidGlyphSheet, Picture),
    ZEM_HOST_FIELD(PortraitSheet, Picture),
    ZEM_HOST_FIELD(AboutPicture, Picture),
    ZEM_HOST_FIELD(LargeMaskSheet, Picture),
    ZEM_HOST_FIELD(MaskSheet, Picture),
    ZEM_HOST_FIELD(BackSheet, Picture),
    ZEM_HOST_FIELD(Dragging, Game),
    ZEM_HOST_FIELD(HeldCard, Game),
    ZEM_HOST_FIELD(StandingTexts, Shown),
};

#undef ZEM_HOST_FIELD

// Rounds up to a multiple of `align` by integer division: 13 with 4 gives 16 / 4 * 4 = 16, and 16
// stays 16, since 19 / 4 is 4.
constexpr size_t AlignUp(size_t at, size_t align) { return (at + align - 1) / align * align; }

// Each field begins where the one before it ends, but for the padding its
// own alignment asks, and the last ends where the class does: a field the
// list leaves out shows as a hole. (A bool could still hide in padding:
// the kit's test of this list looks for one by what the constructor
// writes.)
constexpr bool ListCoversTheHost() {
  size_t end = 0;
  for (const Listed& l : kListed) {
    // Say a bool ends at 9 and the next listed field is an int32_t: it must lie at 12. If an
    // int32_t between them were left out of the list, the next would lie at 16 and the check
    // fails. The same comparison fails when two entries are swapped, so the list has to keep the
    // order of declaration.
    if (l.field.offset != AlignUp(end, l.align)) return false;
    end = l.field.offset + l.field.size;
  }
  // Catches a field missing after the last entry, which no later offset would betray; rounding to
  // the class's own alignment allows for its tail padding.
  return AlignUp(end, alignof(TForm1)) == sizeof(TForm1);
}
static_assert(ListCoversTheHost(),
              "a field of TForm1 is missing from the kit's list (tests/kit/host_fields.cpp): "
              "add it there, saying whether the game's state holds it");

// Drops the alignments and keeps the order. The array has static storage, so the span that
// HostFields returns stays valid after the call.
const std::array<HostField, std::size(kListed)> kFields = [] {
  std::array<HostField, std::size(kListed)> a{};
  for (size_t i = 0; i < a.size(); ++i) a[i] = kListed[i].field;
  return a;
}();

// Indexed by an element's place within its rectangle, so the names fit the values only while
// HitRect holds its sides in this order.
constexpr const char* kRectSides[] = {"Left", "Top", "Right", "Bottom"};

}  // namespace

std::span<const HostField> HostFields() { return kFields; }

size_t ElementCount(const HostField& field) {
  switch (field.kind) {
    case FieldKind::Int32:
    case FieldKind::Rect:
      // A rectangle counts as four elements: three of them take 48 bytes, giving 12.
      return field.size / sizeof(int32_t);
    case FieldKind::Bool:
      return field.size;
    default:
      // Texts and pointers have no elements, so a loop up to this count passes over them without a
      // special case.
      return 0;
  }
}

// Nothing is checked here: `i` must be below ElementCount(field), which also rules out texts and
// pointers, whose bytes would otherwise be read as integers.
int32_t ElementValue(const TForm1& f, const HostField& field, size_t i) {
  const auto* base = reinterpret_cast<const unsigned char*>(&f) + field.offset;
  if (field.kind == FieldKind::Bool) return base[i] != 0 ? 1 : 0;
  int32_t v;
  // Copying the bytes avoids reading the object through a pointer of another type; for a
  // rectangle, `i` steps from side to side and on into the next one.
  std::memcpy(&v, base + i * sizeof v, sizeof v);
  return v;
}

// Works back from the flat index to the subscripts. For RowRects, element 9 is value 9 / 4 = 2 and
// side 9 % 4 = 1, hence "RowRects[2].Top". In an int32_t array of 20 columns, element 72 is row 72
// / 20 = 3, column 12.
std::string ElementName(const HostField& field, size_t i) {
  std::string name = field.name;
  const size_t perValue = field.kind == FieldKind::Rect ? 4 : 1;
  const size_t value = i / perValue;
  // Appended piece by piece: a temporary string made from a literal here
  // draws a false overlap warning from the optimiser.
  auto index = [&name](size_t n) {
    name += '[';
    name += std::to_string(n);
    name += ']';
  };
  // Divides by the column count because C++ lays two-dimensional arrays out row after row.
  if (field.rows > 1) {
    index(value / field.cols);
    index(value % field.cols);
  } else if (field.cols > 1) {
    index(value);
  }
  if (perValue == 4) name += std::string(".") + kRectSides[i % 4];
  return name;
}

std::string StandingTextsText(const TForm1& f) {
  std::string out;
  char head[96];
  for (const StandingText& t : f.StandingTexts) {
    // The mask drops the alpha byte, so 0xff007a3d prints as #007a3d. The words themselves are
    // appended outside the fixed buffer, so their length is not bound by it.
    std::snprintf(head, sizeof head, "%d,%d %dpt #%06x %s%s%s ", t.X, t.Y, t.Points,
                  t.Rgb & 0xFFFFFFu,
                  t.Until == Stand::UntilInput ? "until-input" : "until-next-step",
                  t.AwaitsItsTable ? " awaits-its-table" : "",
                  t.OverLaterTable ? " over-later-table" : "");
    out += head;
    out += "\"" + t.Text + "\"\n";
  }
  return out;
}
