// Every field of the host, listed once: its name, its place and shape, and
// what it holds. HostDigest and the golden replays read the host through
// this list only. The list is checked against the class itself when it
// compiles (host_fields.cpp): a field added to TForm1 and not listed here
// leaves a hole in it or changes the class's size, and the kit no longer
// builds, so no field goes unwatched by mistake.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class TForm1;

enum class FieldRole {
  Game,     // the game's state: cards, flags, counters, phase, seats, places
  Shown,    // what stands on the window besides the table: the standing texts
  Clock,    // when the next step and frame are due, whether a copy is owed
  Picture,  // the sheets and the window's picture
};

enum class FieldKind {
  Int32,  // int32_t, or arrays of them
  Bool,
  Rect,   // HitRect, or an array of them: four int32_t each
  Texts,  // std::vector<StandingText>
  Pointer,
};

struct HostField {
  const char* name;
  size_t offset;
  size_t size;
  FieldRole role;
  FieldKind kind;
  // The shape of an array: rows by columns (1 by 1 for a single value).
  int rows, cols;
};

// In the order the host declares them.
std::span<const HostField> HostFields();

// The field's values, element by element: an int32_t, one side of a
// rectangle, a bool as 0 or 1. Not for Texts or pictures.
size_t ElementCount(const HostField& field);
int32_t ElementValue(const TForm1& f, const HostField& field, size_t i);
// The name of element `i`: "Coin", "Deck[5]", "CardRows[3][12]",
// "RowRects[2].Top".
std::string ElementName(const HostField& field, size_t i);

// The standing texts as text, one line each: place, size, colour, how long
// it stands, its flags and its words.
std::string StandingTextsText(const TForm1& f);
