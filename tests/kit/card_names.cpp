/*
 * Translates between card codes and short names by position: a letter's index in the rank or suit
 * string is the number MakeCard takes and CardRank and CardSuit give back. Reordering either
 * string therefore changes both directions at once.
 */
#include "kit/card_names.h"

namespace {

constexpr std::string_view kRankLetters = "23456789TJQKA";
constexpr std::string_view kSuitLetters = "SHDC";

int Upper(char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

std::optional<CardCode> ParseCardName(std::string_view name) {
  if (name == "Joker") return JokerCode;
  if (name == "Joker2") return SecondJokerCode;
  std::string_view rank = name.substr(0, name.empty() ? 0 : name.size() - 1);
  // A lone "H" leaves no rank and is refused; so is the empty name, which keeps name.back() below
  // valid.
  if (rank.empty() || rank.size() > 2) return std::nullopt;
  size_t r = std::string_view::npos;
  if (rank == "10") {
    r = RankTen;
  } else if (rank.size() == 1) {
    // For "Qh", Q is found at 10 and H at 1, giving MakeCard(1, 10).
    r = kRankLetters.find(static_cast<char>(Upper(rank[0])));
  }
  const size_t s = kSuitLetters.find(static_cast<char>(Upper(name.back())));
  if (r == std::string_view::npos || s == std::string_view::npos) return std::nullopt;
  return MakeCard(static_cast<int>(s), static_cast<int>(r));
}

std::string CardName(CardCode c) {
  if (IsPlainCard(c)) return {kRankLetters[CardRank(c)], kSuitLetters[CardSuit(c)]};
  switch (c) {
    case JokerCode: return "Joker";
    case SecondJokerCode: return "Joker2";
    case BackCode: return "Back";
    case MarkerCode: return "Marker";
    case NoCard: return "NoCard";
    default: return std::to_string(c);
  }
}
