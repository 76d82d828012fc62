/*
 * Plays a game headlessly step by step, turns what each step leaves into a digest and a line of
 * changes, and compares that with a recording. PlayReplay takes a Moment after each step.
 * StepDigest condenses it, and Changes writes how it differs from the Moment before. When a digest
 * departs from the recorded one, Apply lays the recorded changes over the last agreed Moment, and
 * FirstDifference names what the two disagree on. So the writer (Changes, StandingToken,
 * Differing) and the reader (Apply, StandingFromToken, ShiftRow) must be changed together, and a
 * change to either the tokens or the digest invalidates existing recordings.
 */
#include "kit/golden_replay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <sstream>

#include "engine/engine.h"
#include "engine/host.h"
#include "kit/card_names.h"
#include "kit/host_fields.h"
#include "kit/host_fixture.h"

namespace {

// FNV-1a over bytes.
class Digest {
 public:
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ULL;
  }
  // Hashes the object's own bytes, so a type with padding or pointers must not be passed here, and
  // the result depends on the type's width and byte order.
  template <typename T>
  Digest& operator<<(const T& v) {
    Bytes(&v, sizeof v);
    return *this;
  }
  // The length goes in before the characters, so that "ab","c" and "a","bc" give different
  // digests.
  Digest& operator<<(const std::string& s) {
    *this << s.size();
    Bytes(s.data(), s.size());
    return *this;
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ULL;
};

// ---- counters and banners ----

ReplayBanner Counters(const TForm1& f) {
  // step and won keep their defaults. PlayReplay fills them in for a banner; for the final
  // counters both sides leave them at 0 and false, so comparing whole structs still works.
  ReplayBanner b;
  b.coin = f.Coin;
  b.game = f.Game;
  b.deals = f.SelectionDeals;
  b.wins = f.SelectionWins;
  b.jackpot = f.Jackpot;
  return b;
}

std::string CountersText(const ReplayBanner& b) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "coin %d game %d deals %d wins %d jackpot %d", b.coin, b.game,
                b.deals, b.wins, b.jackpot);
  return buf;
}

std::string BannerText(const ReplayBanner& b) {
  return "banner " + std::to_string(b.step) + (b.won ? " won " : " lost ") + CountersText(b);
}

// Reads what CountersText writes. The labels are checked after the numbers have been read, so a
// missing word, a number out of range or labels in another order all give false.
bool ReadCounters(std::istringstream& in, ReplayBanner& b) {
  std::string c, g, d, w, j;
  return static_cast<bool>(in >> c >> b.coin >> g >> b.game >> d >> b.deals >> w >> b.wins >> j >>
                           b.jackpot) &&
         c == "coin" && g == "game" && d == "deals" && w == "wins" && j == "jackpot";
}

// True on each step for which the banner stays up; the callers compare it with the step before to
// count a banner once.
bool InBanner(const TForm1& f) { return f.Phase == PhaseWon || f.Phase == PhaseLost; }

// ---- what a step leaves ----

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    // Escaping keeps a text on one line of the recording and lets SplitTokens find its closing
    // quote. Nothing undoes it on reading: recorded and played texts are compared in escaped form.
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

std::string Colour(uint32_t rgb) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%06x", rgb & 0xFFFFFFu);
  return buf;
}

const char* UntilName(Stand until) {
  return until == Stand::UntilInput ? "until-input" : "until-next-step";
}

// The text comes last and in quotes, so its own commas and spaces cannot be mistaken for
// separators.
std::string WrittenValue(const WrittenText& t) {
  return std::to_string(t.X) + "," + std::to_string(t.Y) + "," + std::to_string(t.Points) + "," +
         Colour(t.Rgb) + "," + (t.Stands ? UntilName(t.Until) : "once") + "," + Quoted(t.Text);
}

// A standing text: whether it waits for its table's copy or has been
// written over a later one, then the text as WrittenValue gives it.
std::string StandingValue(const StandingText& t) {
  // The flags are joined with + and never hold a comma, so the first comma of a standing value
  // always ends them. StandingToken and StandingFromToken cut there.
  std::string flags = t.AwaitsItsTable ? "awaits" : "";
  if (t.OverLaterTable) flags += flags.empty() ? "over" : "+over";
  return (flags.empty() ? "-" : flags) + "," +
         WrittenValue({t.X, t.Y, t.Points, t.Rgb, t.Text, true, t.Until});
}

// A standing text the step itself wrote is named by its place among the
// step's written texts, "<flags>,Wrote<n>", rather than written out twice.
std::string StandingToken(const std::string& standing, const std::vector<std::string>& wrote) {
  // Everything after the flags is compared with each written text. With
  // "awaits,5,6,24,#ffffff,until-input,"Hi"" standing and the same text written second in the
  // step, the token is "awaits,Wrote2". Of two equal written texts the first is named, which
  // expands to the same value.
  const size_t comma = standing.find(',');
  for (size_t j = 0; j < wrote.size(); ++j)
    if (standing.compare(comma + 1, std::string::npos, wrote[j]) == 0)
      return standing.substr(0, comma + 1) + "Wrote" + std::to_string(j + 1);
  return standing;
}

std::string StandingFromToken(const std::string& token, const std::vector<std::string>& wrote) {
  const size_t comma = token.find(',');
  // A value written out in full has its X coordinate after the comma, so it cannot be taken for a
  // "Wrote" reference.
  if (comma == std::string::npos || token.compare(comma + 1, 5, "Wrote") != 0) return token;
  const size_t j = std::stoul(token.substr(comma + 6));
  // The number counts from 1. One beyond the step's written texts leaves the token as it stands.
  return j >= 1 && j <= wrote.size() ? token.substr(0, comma + 1) + wrote[j - 1] : token;
}

// The host as a step left it, with what the step itself did.
struct Moment {
  std::vector<unsigned char> host;    // the host's bytes; only the listed fields are read
  std::vector<std::string> standing;  // StandingValue of each standing text
  int32_t delay = 0;                  // LastTickDelay
  std::vector<std::string> wrote;     // WrittenValue of each text the step wrote
};

Moment Take(const TForm1& f, std::vector<std::string> wrote) {
  Moment m;
  m.host.resize(sizeof(TForm1));
  // A raw copy of the bytes, not a second TForm1: pointers inside it still refer to the live host,
  // so it must only be read through the HostField offsets. The standing texts are therefore turned
  // into strings separately.
  std::memcpy(m.host.data(), static_cast<const void*>(&f), sizeof(TForm1));
  for (const StandingText& t : f.StandingTexts) m.standing.push_back(StandingValue(t));
  m.delay = LastTickDelay();
  m.wrote = std::move(wrote);
  return m;
}

// The one filter that the digests, the changes, the name lookup and the comparison share. Were
// they to differ, a digest could change over a field that no token names.
bool Watched(const HostField& field) { return field.role == FieldRole::Game; }

int32_t Element(const Moment& m, const HostField& field, size_t i) {
  const unsigned char* base = m.host.data() + field.offset;
  // A Bool takes one byte and is read as 0 or 1; an element of any other kind is read as a 32-bit
  // integer. memcpy avoids relying on the alignment of the byte buffer.
  if (field.kind == FieldKind::Bool) return base[i] != 0 ? 1 : 0;
  int32_t v;
  std::memcpy(&v, base + i * sizeof v, sizeof v);
  return v;
}

void SetElement(Moment& m, const HostField& field, size_t i, int32_t v) {
  unsigned char* base = m.host.data() + field.offset;
  if (field.kind == FieldKind::Bool) {
    base[i] = v != 0 ? 1 : 0;
    return;
  }
  std::memcpy(base + i * sizeof v, &v, sizeof v);
}

// Elements a row: a row of a two-dimensional field, a rectangle of an array
// of them, else the whole field.
size_t RowLength(const HostField& field) {
  // A rectangle's four integers make a row of their own, even in an array of rectangles.
  if (field.kind == FieldKind::Rect) return 4;
  return field.rows > 1 ? static_cast<size_t>(field.cols) : ElementCount(field);
}

std::string RowName(const HostField& field, size_t row) {
  // A field that is a single row goes by its bare name; otherwise the row number follows in
  // brackets.
  if (RowLength(field) == ElementCount(field)) return field.name;
  return std::string(field.name) + "[" + std::to_string(row) + "]";
}

// Fields are hashed in the order of HostFields, then the standing texts, the delay and the written
// texts, each list preceded by its count so that an entry moving from one list to the other shows.
// Reordering any of this changes every digest.
uint32_t StepDigest(const Moment& m) {
  Digest d;
  for (const HostField& field : HostFields())
    if (Watched(field)) d.Bytes(m.host.data() + field.offset, field.size);
  d << m.standing.size();
  for (const std::string& s : m.standing) d << s;
  d << m.delay << m.wrote.size();
  for (const std::string& s : m.wrote) d << s;
  const uint64_t v = d.value();
  // Folds the upper half into the lower, so all 64 bits bear on the 8 hex digits recorded.
  return static_cast<uint32_t>(v ^ (v >> 32));
}

// A row of values, runs of one value as v*n.
std::string RowValue(const Moment& m, const HostField& field, size_t first, size_t n) {
  std::string out;
  for (size_t i = 0; i < n;) {
    const int32_t v = Element(m, field, first + i);
    // Extends the run as far as the value repeats within the row: 3,3,3,0 becomes "3*3,0".
    size_t run = 1;
    while (i + run < n && Element(m, field, first + i + run) == v) ++run;
    if (!out.empty()) out += ',';
    out += std::to_string(v);
    if (run > 1) out += "*" + std::to_string(run);
    i += run;
  }
  return out;
}

// More changed elements than this in a row give the whole row, or the row
// shifted and the elements the shift leaves different.
constexpr size_t kElementsARow = 3;
// A row moved by more places than this is not recognised as shifted.
constexpr int kLongestShift = 4;

// Row `first`..`first + n` of `m` moved by `by` places towards its start
// (a card taken from the top of a pile) or, negative, towards its end (a
// card put on it); the places nothing moves into keep their values.
void ShiftRow(Moment& m, const HostField& field, size_t first, size_t n, int by) {
  if (by > 0) {
    // The move is done in place, so it must run from the start: each element is read before it is
    // overwritten. 1,2,3,4 moved by 1 gives 2,3,4,4.
    for (size_t i = 0; i + by < n; ++i)
      SetElement(m, field, first + i, Element(m, field, first + i + by));
  } else {
    // Runs from the end for the same reason. 1,2,3,4 moved by -1 gives 1,1,2,3, and the loop stops
    // before the places that have no source.
    for (size_t i = n; i-- > static_cast<size_t>(-by);)
      SetElement(m, field, first + i, Element(m, field, first + i + by));
  }
}

std::string ShiftValue(int by) {
  return (by > 0 ? "<<" : ">>") + std::to_string(by > 0 ? by : -by);
}

// The elements of the row in which `now` differs from `was` shifted by `by`.
std::vector<size_t> Differing(const Moment& was, const Moment& now, const HostField& field,
                              size_t first, size_t n, int by = 0) {
  std::vector<size_t> out;
  for (size_t i = 0; i < n; ++i) {
    const long from = static_cast<long>(i) + by;
    // A place whose source falls outside the row is compared with its own old value, just as
    // ShiftRow leaves it. The two must agree, or the elements listed after a shift would not
    // rebuild the row. The indexes returned count from the start of the field, not of the row.
    const size_t source = from >= 0 && from < static_cast<long>(n) ? static_cast<size_t>(from) : i;
    if (Element(was, field, first + source) != Element(now, field, first + i))
      out.push_back(first + i);
  }
  return out;
}

// What changed from `was` to `now`, as a step's tokens.
std::string Changes(const Moment& was, const Moment& now) {
  std::string out;
  auto token = [&out](const std::string& name, const std::string& value) {
    if (!out.empty()) out += ' ';
    out += name + "=" + value;
  };
  // The order of the tokens matters to Apply, which works from left to right: the written texts
  // come before the standing texts that refer to them, and a shift before the elements that
  // correct it.
  if (now.delay != was.delay) token("Delay", std::to_string(now.delay));
  for (const std::string& w : now.wrote) token("Wrote", w);
  for (const HostField& field : HostFields()) {
    if (!Watched(field)) continue;
    if (std::memcmp(was.host.data() + field.offset, now.host.data() + field.offset, field.size) == 0)
      continue;
    const size_t length = RowLength(field), count = ElementCount(field);
    for (size_t first = 0; first < count; first += length) {
      std::vector<size_t> changed = Differing(was, now, field, first, length);
      if (changed.size() > kElementsARow && length > 1) {
        // Looks for the shift that leaves the fewest elements to list. 5,6,7,8,9 turning into
        // 6,7,8,9,99 changes all five, but a shift by 1 leaves just the last, giving "<<1" and one
        // element. A later shift must be strictly better to replace an earlier one.
        int bestShift = 0;
        for (int by = -kLongestShift; by <= kLongestShift; ++by) {
          if (by == 0 || static_cast<size_t>(by < 0 ? -by : by) >= length) continue;
          std::vector<size_t> left = Differing(was, now, field, first, length, by);
          if (left.size() < changed.size()) {
            changed = std::move(left);
            bestShift = by;
          }
        }
        // No shift brought the row down to few enough elements, so it is written whole and needs
        // no further tokens.
        if (changed.size() > kElementsARow) {
          token(RowName(field, first / length), RowValue(now, field, first, length));
          continue;
        }
        // bestShift is not 0 here: the count was above the limit before the search and could only
        // fall by a shift being taken.
        token(RowName(field, first / length), ShiftValue(bestShift));
      }
      for (size_t i : changed) token(ElementName(field, i), std::to_string(Element(now, field, i)));
    }
  }
  if (now.standing.size() != was.standing.size())
    token("StandingTexts#", std::to_string(now.standing.size()));
  // A text beyond the old count is always written, since the earlier Moment has nothing to compare
  // it with.
  for (size_t i = 0; i < now.standing.size(); ++i)
    if (i >= was.standing.size() || now.standing[i] != was.standing[i])
      token("StandingTexts[" + std::to_string(i) + "]", StandingToken(now.standing[i], now.wrote));
  return out;
}

// ---- reading a step's tokens back ----

// The step's tokens as name and value; false when they do not read.
bool SplitTokens(const std::string& line, std::vector<std::pair<std::string, std::string>>& out) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i == line.size()) break;
    // The name ends at the first =, so an = inside a quoted text stays part of the value.
    const size_t eq = line.find('=', i);
    if (eq == std::string::npos) return false;
    std::string name = line.substr(i, eq - i);
    size_t j = eq + 1;
    bool quoted = false;
    for (; j < line.size() && (quoted || line[j] != ' '); ++j) {
      // Inside quotes a backslash takes the next character with it, so an escaped quote does not
      // end the text. A line that breaks off there leaves quoted set and is refused below, before
      // j is used.
      if (line[j] == '\\' && quoted) {
        ++j;
      } else if (line[j] == '"') {
        quoted = !quoted;
      }
    }
    if (quoted) return false;
    out.emplace_back(std::move(name), line.substr(eq + 1, j - eq - 1));
    i = j;
  }
  return true;
}

// A stretch of a field: count is 1 for a single element and the row's length for a row, and Apply
// expects that many values.
struct FieldIndex {
  const HostField* field = nullptr;
  size_t first = 0, count = 0;  // elements
};

// The field elements a token's name stands for, by the names Changes gives.
std::optional<FieldIndex> Lookup(const std::string& name) {
  // Built on the first call and kept for the life of the program. It stores pointers to the
  // entries of HostFields, so those must stay in place. Sorting by name is what the binary search
  // below relies on.
  static const auto* names = [] {
    auto* m = new std::vector<std::pair<std::string, FieldIndex>>;
    for (const HostField& field : HostFields()) {
      if (!Watched(field)) continue;
      const size_t length = RowLength(field), count = ElementCount(field);
      for (size_t i = 0; i < count; ++i) m->push_back({ElementName(field, i), {&field, i, 1}});
      if (length > 1)
        for (size_t first = 0; first < count; first += length)
          m->push_back({RowName(field, first / length), {&field, first, length}});
    }
    std::sort(m->begin(), m->end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return m;
  }();
  const auto it = std::lower_bound(names->begin(), names->end(), name,
                                   [](const auto& e, const std::string& n) { return e.first < n; });
  if (it == names->end() || it->first != name) return std::nullopt;
  return it->second;
}

// Undoes RowValue: "99*2,5" reads as 99,99,5. An item that is no number or is out of range gives
// false. An empty value gives no elements, which Apply then refuses by the count.
bool ReadRow(const std::string& value, std::vector<int32_t>& out) {
  std::istringstream in(value);
  std::string item;
  while (std::getline(in, item, ',')) {
    const size_t star = item.find('*');
    try {
      const int32_t v = std::stoi(item.substr(0, star));
      const size_t n = star == std::string::npos ? 1 : std::stoul(item.substr(star + 1));
      out.insert(out.end(), n, v);
    } catch (...) {
      return false;
    }
  }
  return true;
}

// `base` with a step's tokens laid over it: the recorded moment, when `base`
// is the one the recording and the replay agreed on before the step.
bool Apply(const std::string& changes, Moment& m, std::string& error) {
  std::vector<std::pair<std::string, std::string>> tokens;
  if (!SplitTokens(changes, tokens)) {
    error = "the step's changes do not read";
    return false;
  }
  // Written texts belong to one step, so those of the base are dropped. The delay, the standing
  // texts and the fields carry over unless a token changes them.
  m.wrote.clear();
  for (const auto& [name, value] : tokens) {
    if (name == "Delay") {
      m.delay = std::stoi(value);
    } else if (name == "Wrote") {
      m.wrote.push_back(value);
    } else if (name == "StandingTexts#") {
      // Shortening drops the texts that no longer stand; when the list grows, the tokens that
      // follow fill in the new places.
      m.standing.resize(std::stoul(value));
    } else if (name.rfind("StandingTexts[", 0) == 0) {
      // The index starts after the 14 characters of "StandingTexts["; stoul stops at the closing
      // bracket.
      const size_t i = std::stoul(name.substr(14));
      if (i >= m.standing.size()) m.standing.resize(i + 1);
      m.standing[i] = StandingFromToken(value, m.wrote);
    } else if (const std::optional<FieldIndex> at = Lookup(name)) {
      // A shift moves the row as it is at this point, and the elements listed after it then
      // overwrite what the move left wrong.
      if (value.size() > 2 && (value.rfind("<<", 0) == 0 || value.rfind(">>", 0) == 0)) {
        const int by = std::stoi(value.substr(2));
        ShiftRow(m, *at->field, at->first, at->count, value[0] == '<' ? by : -by);
        continue;
      }
      std::vector<int32_t> values;
      if (!ReadRow(value, values) || values.size() != at->count) {
        error = "bad value for " + name;
        return false;
      }
      // Works for an element and a row alike. When Apply returns false, the tokens before the bad
      // one have already been laid over m.
      for (size_t i = 0; i < at->count; ++i) SetElement(m, *at->field, at->first + i, values[i]);
    } else {
      error = "no field " + name;
      return false;
    }
  }
  return true;
}

// ---- naming what differs ----

const std::set<std::string> kCardFields = {"Deck",      "SparePile", "CardRows", "TablePile",
                                           "Layout",    "HeldCard",  "Foundations"};

std::string Shown(const HostField& field, int32_t v) {
  std::string s = std::to_string(v);
  // Card names are added only for the fields in kCardFields and for values from 0 to NoCard; other
  // numbers are shown bare.
  if (kCardFields.count(field.name) && v >= 0 && v <= NoCard)
    s += " (" + (v == NoCard ? std::string("no card") : CardName(v)) + ")";
  return s;
}

std::string Listed(const std::vector<std::string>& v) {
  if (v.empty()) return "none";
  std::string out;
  for (const std::string& s : v) out += (out.empty() ? "" : " ") + s;
  return out;
}

// The first of the delay, the written texts, the host's fields and the
// standing texts in which `want` and `got` differ, with both values.
std::string FirstDifference(const Moment& want, const Moment& got) {
  // An empty result means the two Moments agree in all that StepDigest covers.
  if (want.delay != got.delay)
    return "Delay (the pause the step asked for): recorded " + std::to_string(want.delay) +
           ", played " + std::to_string(got.delay);
  if (want.wrote != got.wrote)
    return "Wrote (the texts the step wrote): recorded " + Listed(want.wrote) + ", played " +
           Listed(got.wrote);
  for (const HostField& field : HostFields()) {
    if (!Watched(field)) continue;
    for (size_t i = 0; i < ElementCount(field); ++i) {
      const int32_t w = Element(want, field, i), g = Element(got, field, i);
      if (w != g)
        return ElementName(field, i) + ": recorded " + Shown(field, w) + ", played " +
               Shown(field, g);
    }
  }
  if (want.standing != got.standing)
    return "StandingTexts (the texts standing on the window): recorded " +
           Listed(want.standing) + ", played " + Listed(got.standing);
  return "";
}

}  // namespace

// Unlike StepDigest it reads the live host directly and keeps all 64 bits, so the two values are
// not comparable.
uint64_t HostDigest(const TForm1& f) {
  Digest d;
  const auto* host = reinterpret_cast<const unsigned char*>(&f);
  for (const HostField& field : HostFields())
    if (Watched(field)) d.Bytes(host + field.offset, field.size);
  return d.value();
}

Replay PlayReplay(int game, const std::string& key, long steps, uint32_t seed,
                  const Replay* want, std::string* differs) {
  Replay r;
  r.game = game;
  r.key = key;
  r.seed = seed;
  r.steps = steps;
  HeadlessHost h(game, seed);
  h.StartAutoPlay(0);
  std::vector<std::string> wrote;
  // Set after auto-play has started, so texts written before the first step are not traced. The
  // callback holds a reference to the local vector and must be removed before this function
  // returns.
  WatchWrittenTexts([&wrote](const WrittenText& t) { wrote.push_back(WrittenValue(t)); });
  Moment was = Take(h.f(), {});
  bool wasInBanner = InBanner(h.f());
  r.trace.reserve(steps);
  if (differs) differs->clear();
  for (long s = 1; s <= steps; ++s) {
    // The vector was moved into the last Moment; clearing it gives it a known empty state for the
    // next step.
    wrote.clear();
    h.Step();
    Moment now = Take(h.f(), std::move(wrote));
    const ReplayStep step{StepDigest(now), Changes(was, now)};
    const bool inBanner = InBanner(h.f());
    // Counts the step on which the banner comes up. One that stays for several steps is recorded
    // once, and one already up at the start not at all.
    if (inBanner && !wasInBanner) {
      ReplayBanner b = Counters(h.f());
      b.step = s;
      b.won = h.f().Phase == PhaseWon;
      r.banners.push_back(b);
    }
    wasInBanner = inBanner;
    // Steps beyond the recorded trace are played but not compared. A caller that passes want must
    // pass differs as well, since it is written without a check.
    if (want && static_cast<size_t>(s) <= want->trace.size() &&
        want->trace[s - 1].digest != step.digest) {
      std::string what;
      // The digests agreed up to the step before, so was also stands for the recording's state
      // there. At step 1 nothing has been compared yet, which is why an empty difference is put
      // down to another starting state.
      Moment recorded = was;
      std::string error;
      if (!Apply(want->trace[s - 1].changes, recorded, error)) {
        what = "the recording's step does not read (" + error + ")";
      } else {
        what = FirstDifference(recorded, now);
        if (what.empty())
          what = "no field (the game began from another state than the recording's)";
      }
      char where[160];
      std::snprintf(where, sizeof where, "step %ld (Phase %d, PhaseStep %d) differs first in ", s,
                    h.f().Phase, h.f().PhaseStep);
      *differs = where + what;
      // The differing step is still traced, so the length of the trace tells CheckReplay where the
      // replay stopped.
      r.trace.push_back(step);
      break;
    }
    r.trace.push_back(step);
    was = std::move(now);
  }
  // Ends the watch while wrote still exists; a text written later would otherwise reach a dead
  // reference.
  WatchWrittenTexts({});
  r.final = Counters(h.f());
  return r;
}

long ReplayLength(int game, uint32_t seed) {
  // Starts the host just as PlayReplay does, so that banners fall on the same steps in both.
  HeadlessHost h(game, seed);
  h.StartAutoPlay(0);
  bool wasInBanner = InBanner(h.f());
  int banners = 0;
  long s = 0;
  // The cap ends the search in a game that does not reach three banners; the length is then worked
  // out from the cap.
  while (banners < 3 && s < 2000000) {
    h.Step();
    ++s;
    const bool inBanner = InBanner(h.f());
    if (inBanner && !wasInBanner) ++banners;
    wasInBanner = inBanner;
  }
  // A few steps past the third banner show the frame's step after it.
  return (s + 16 + 255) / 256 * 256;
}

std::string FormatReplay(const Replay& r) {
  std::string out = "zem-golden-replay 2\n";
  out += "game " + std::to_string(r.game) + " " + r.key + "\n";
  out += "seed " + std::to_string(r.seed) + "\n";
  out += "steps " + std::to_string(r.steps) + "\n";
  for (const ReplayBanner& b : r.banners) out += BannerText(b) + "\n";
  out += "trace\n";
  char head[32];
  // Steps are numbered from 1. One that changed nothing has just its number and digest, with no
  // space after them, which ParseReplay reads as empty changes.
  for (size_t i = 0; i < r.trace.size(); ++i) {
    std::snprintf(head, sizeof head, "%zu %08x", i + 1, r.trace[i].digest);
    out += head;
    if (!r.trace[i].changes.empty()) out += " " + r.trace[i].changes;
    out += "\n";
  }
  out += "final " + CountersText(r.final) + "\n";
  return out;
}

// Appends to r's banners and trace, so r should come in fresh. After a failure it holds whatever
// was read up to the bad line.
bool ParseReplay(const std::string& text, Replay& r, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  bool inTrace = false, done = false;
  while (std::getline(lines, line)) {
    ++lineNo;
    std::istringstream in(line);
    if (lineNo == 1) {
      if (line != "zem-golden-replay 2") return fail("not a golden replay");
      continue;
    }
    std::string word;
    if (!(in >> word)) continue;
    // Tested before inTrace, because this word is what ends the trace.
    if (word == "final") {
      if (!ReadCounters(in, r.final)) return fail("bad final counters");
      done = true;
      inTrace = false;
    } else if (inTrace) {
      std::string digest;
      // The number must be the next in sequence, so a lost, repeated or swapped step line is
      // caught where it happens.
      if (word != std::to_string(r.trace.size() + 1) || !(in >> digest) || digest.size() != 8)
        return fail("bad step line");
      ReplayStep step;
      step.digest = static_cast<uint32_t>(std::stoul(digest, nullptr, 16));
      // Finds the second space and takes the rest of the line untouched, since reading it by words
      // would lose repeated spaces inside quoted texts. In "12 00ab34cd Delay=7" that space is at
      // 11 and the changes are "Delay=7".
      const size_t at = line.find(' ', line.find(' ') + 1);
      if (at != std::string::npos) step.changes = line.substr(at + 1);
      r.trace.push_back(std::move(step));
    } else if (word == "game") {
      if (!(in >> r.game >> r.key)) return fail("bad game line");
    } else if (word == "seed") {
      if (!(in >> r.seed)) return fail("bad seed");
    } else if (word == "steps") {
      if (!(in >> r.steps)) return fail("bad steps");
    } else if (word == "banner") {
      ReplayBanner b;
      std::string result;
      if (!(in >> b.step >> result) || (result != "won" && result != "lost") ||
          !ReadCounters(in, b))
        return fail("bad banner");
      b.won = result == "won";
      r.banners.push_back(b);
    } else if (word == "trace") {
      inTrace = true;
    } else {
      return fail("unknown line");
    }
  }
  if (!done) return fail("no final line");
  // Catches a trace cut short before its final line, or a steps line that does not match it.
  if (static_cast<long>(r.trace.size()) != r.steps)
    return fail(std::to_string(r.trace.size()) + " steps traced for " + std::to_string(r.steps));
  return true;
}

std::string CheckReplay(const Replay& want) {
  std::string differs;
  // Length and seed come from the recording itself, so the replay runs as long as the trace it is
  // held against.
  const Replay got = PlayReplay(want.game, want.key, want.steps, want.seed, &want, &differs);
  if (!differs.empty()) {
    std::string out = differs + "\n";
    // The replay stopped at the differing step, so recorded banners after it are left out: they
    // have no played counterpart to set beside them.
    for (const ReplayBanner& b : want.banners)
      if (b.step <= static_cast<long>(got.trace.size())) out += "  recorded " + BannerText(b) + "\n";
    for (const ReplayBanner& b : got.banners) out += "  played   " + BannerText(b) + "\n";
    return out;
  }
  // Reached when every step matched; the banner lines and final counters are stored apart from the
  // trace and are compared on their own.
  if (want.banners != got.banners) {
    std::string out = "the banners differ\n";
    for (const ReplayBanner& b : want.banners) out += "  recorded " + BannerText(b) + "\n";
    for (const ReplayBanner& b : got.banners) out += "  played   " + BannerText(b) + "\n";
    return out;
  }
  if (!(want.final == got.final))
    return "the final counters differ: recorded " + CountersText(want.final) + ", played " +
           CountersText(got.final);
  return "";
}

std::string ReplayFileName(int game, const std::string& key) {
  char num[8];
  // Padding to three digits keeps the files in game order when sorted by name: game 15 with key
  // Klondike gives "015_Klondike.txt".
  std::snprintf(num, sizeof num, "%03d", game);
  return std::string(num) + "_" + key + ".txt";
}
