// The kit's descriptions of the four-player games (46 to 100) for the test
// of every built game (tests/games/every_game_test.cpp): where each keeps
// its cards, what its rules take out of play, its own facts (chips that add
// up), its buttons and the sizes of its runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/game_kit.h"

// What every four-player description starts from: the game, the stock of
// `stockSlots` slots and CardRows 0 to rows - 1, each "row r"; cards may
// leave play from the rows for which `leaves` says so.
KitGame FourPlayerTableKit(int game, int stockSlots, int rows,
                           std::function<bool(int)> leaves = {});
// Aims at the middle of each part of the table where a click may mean
// something, and along the human's hand.
void AimAtTableAndHand(KitGame& g);
// The description with its number of deals, random events and seed.
KitGame WithRuns(KitGame g, int deals, int events, unsigned seed);

// The kit's description of the Old Maid family (games 46 to 48) for the test
// of every built game: the stock and rows 0 to 4, pairs thrown away from the
// hands, and the card game 47 (a queen) or 48 (any card) is dealt without.
KitGame OldMaidKit(int game);
// The four-player template (games/four_player/template_game.cpp), standing
// in for game 46: the stock, the hands, the table and the taken cards.
KitGame FourPlayerTemplateKit(int game);
// The kit's description of the centre-pile games, Twenty-Nine (game 60) and
// Daihinmin (65, with the joker): the stock, rows 0 to 4, the piles cleared
// away (row 5) and the centre pile; no card ever leaves play.
KitGame CentrePileKit(int game);

// The memory games (49 and 50) for the same test: the stock, the board (row
// 0), from which the computer seats' pairs (sets of four in game 50) leave
// play, as many as their scores count, and the human's taken cards (row 3).
// Rows 1 and 2, the memory and the turned cards, only repeat board cards
// (face up) and are not places.
KitGame MemoryGameKit(int game);
// The Sevens family (51 to 53): the stock, the layout (row 0) and the four
// hands (rows 1 to 4); no card ever leaves play; Fan Tan's and Killer
// Sevens' chips and pot add up to the start chips.
KitGame SevensKit(int game);

// The draw-poker table (games 74 to 77): the stock and rows 0 to 4; the cards
// a seat exchanges in the draw and the hand of a seat that drops leave play,
// up to five at a time. Every hand in slots 0 to 4, row 4 empty, no seat's
// chips or bet below 0, and the chips of the seats, their bets and the pot
// adding up to the match's start chips. Random input aims at the human's
// cards and presses the five panel buttons; the opener question (games 75
// to 77, the only box they show) is answered at random.
KitGame DrawPokerKit(int game);

// The kit's description of Doubt, Fifty-One and Rolling Stone (games 57 to
// 59): the stock, rows 0 to 4 and the centre pile (TablePile); their hands,
// table cards and the buttons of the row at y = 350 (and Fifty-One's stock,
// NEXT) as aims. Rolling Stone plays with the 32 cards from the seven up.
KitGame BluffKit(int game);
// Black Jack (game 72): the stock, rows 0 to 4 and the dealer's cards in
// TablePile; nothing leaves play.
KitGame BlackJackKit(int game);
// The banker games, Baccarat, Kabu and Farmer (games 83, 97 and 98): the
// stock, rows 0 to 4 and the banker's cards in TablePile; Kabu plays without
// the court cards and Farmer without the eights and three more; nothing
// leaves play. Baccarat's and Kabu's chips change only by bets and payments,
// Farmer's chips and pot stay 80. Random input presses the chip button, Draw
// and Stand.
KitGame BankerKit(int game);
// For KitGame::holds in the banker games that bet against a
// banker (Baccarat, Kabu): no seat ever holds fewer than no chips, and a
// seat's chips and bet together change only when its bet is settled, by the
// bet times (m - 1) for one of the payouts m (0 lost, 1 returned, 2 paid one
// to one ...), or when a match starts afresh with startChips each.
std::function<std::string()> ChipsOnlyBetAndPaid(int32_t startChips, std::vector<int> payouts);
// Muggins (game 73): the stock, the stocks and piles in rows 0 to 7, and the
// centre piles, which keep only their tops.
KitGame MugginsKit(int game);

// Page One (game 55): the stock, rows 0 to 4 and the tricks gathered on
// TablePile, the joker among them; nothing ever leaves play.
KitGame PageOneKit(int game);
// Hearts and Black Lady (games 62 and 63): the stock, rows 0 to 4 and the
// passed cards in AuxRows rows 0 to 3; each trick taken leaves play from
// row 4, four cards at once, and every seat holds as many cards.
KitGame HeartsKit(int game);
// Five Hundred and Napoleon (games 92 and 93): the stock, whose last cards
// are the widow, rows 0 to 4 and the discards in row 5; each trick taken
// leaves play from row 4. Five Hundred plays 43 cards, the joker among them.
// Random input aims at the hands, the bid menu and the pass button.
KitGame BiddingKit(int game);
// Basic Rummy and Seven Bridge (games 68 and 69): the stock, rows 0 to 4, the
// discard pile and the 20 meld rows; nothing ever leaves play. Random input
// aims at the human's cards, the meld rows, the buttons, stock and pile.
KitGame RummyKit(int game);

// The stud tables (games 78 to 80): the stock, rows 0 to 4 and the muck
// (AuxRows row 4), where dropped hands and Indian Poker's past deals lie;
// nothing leaves play; the chips, stakes and pot add up to the match's start
// chips. Random input presses the chip, call and drop buttons.
KitGame StudKit(int game);

// Reversi (game 94): the stock, rows 0 to 4, the cards each seat has taken
// (AuxRows rows 0 to 3) and the discards (AuxRows row 4); the tens are not
// in the deck, and nothing else leaves play; the points and the pot add up
// to 800.
KitGame ReversiKit(int game);

// The games with tables of their own: Usunoro (54, the sixteen cards from the
// jacks up, and its three tokens as buttons), Pig's Tail (56: the spiral in
// row 4, the card on its way in Deck slot 0, the centre pile), War (61: the
// piles, the turned cards and the centre), Donuts (64: the stock, the
// hands and the ring in row 4), Chicken Run (84: the hands, the trick in row
// 4 and the tricks gathered on TablePile; every hand only its own suit, rank
// r in slot r) and Same (85: the stocks in rows 0 to 3, the up-piles in rows
// 4 to 7 and the cards each seat has scored in AuxRows rows 0 to 3, which
// its tally always counts): no card ever leaves play. Bank (81: the
// betting deck, the positions and bank card in rows 0 to 7, the money in
// AuxRows rows 0 to 3, the money's sum changing only by the twos of spades
// the bank pays without having them) and Red and Black
// (82: the stock with the joker, hands and won piles in rows 0 to 7, the two
// table cards, from which pairs of one colour leave play by PlayCounter).
KitGame OwnTablesKit(int game);

// The plain trick games: Four Jacks (86, the 32 cards from the seven up,
// its jack table in row 5), Confirmation (87, the 40 cards without jacks,
// queens and kings), Last In (88, the tricks on TablePile, which goes back
// into the stock) and Whist (91): the stock and rows 0 to 4. A trick
// gathered leaves play from row 4, four cards at once (Four Jacks' cards
// but its jacks); Last In keeps every card in play.
KitGame PlainTrickKit(int game);

// The joker trick games, Face Cards (89) and Two-Ten-Jack (90): the stock
// and rows 0 to 4, the joker in place of the two of clubs; each trick,
// void ones too, leaves play from row 4, four cards at once. Random input
// aims at the human's four cards, refused leads and off-suit cards among
// them. Seven Up (99): the full pack, the turned-up cards (TablePile) and
// the discards (row 5); its tricks leave play the same way, and random
// input also presses its gift and run buttons.
KitGame JokerTrickKit(int game);

// Authors and Go Fish (games 66 and 67): the stock and rows 0 to 4; a book
// leaves a hand as four cards of one rank, as many as the scores count; a
// card's holder stays in its may-hold set; no message box ever shows.
// Random input presses the request board and the rows of the seats asked.
KitGame AskingKit(int game);
// Ninety-Nine (game 70): the stock, rows 0 to 4 and the pile; nothing leaves
// play; the chips add up to 24.
KitGame NinetyNineKit(int game);
// Eights (game 71): the stock, rows 0 to 4 and the discard pile; random input
// aims at the hand, the stock, PASS and the suit icons.
KitGame EightsKit(int game);
// Last One and Dobon (games 95 and 96): Eights' places and aims, and the
// call button above PASS.
KitGame LastOneKit(int game);

// Michigan (game 100): the stock, the hands (rows 0 to 3), the played cards
// (row 4) and the extra hand, later the hand out of play (row 5); no card
// ever leaves the places; the seats' chips and the boodle chips add up to
// the 40 chips of a match, none below 0. Random input presses the boodle
// cards, Pass, Exchange and the human's hand.
KitGame MichiganKit(int game);
