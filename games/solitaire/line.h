// The patience games that keep their cards in one line of TablePile (Royal
// Marriage and Even, Ten, Four Leaf Clover, Pirates' Gold, Elevens and
// Fifteens, Remaining Ten): the first slots are shown, the rest wait behind
// them as a stock, and a removal closes the line up.
#pragma once

// Slot i holds a card; its selection flag; the cards left (slots 0..51).
bool LineHolds(int slot);
int& LineSelected(int slot);
int LineCount();
// Clears the hint marks of slots 0..n-1, with `selection` their selection
// flags too.
void ClearLineFlags(int n, bool selection);
// The stock's cards in its order as the line, but for those `leftOut`
// takes out of play (the stock keeps them); every flag cleared.
void LineFromDeck(bool (*leftOut)(int card) = nullptr);
// The queen of hearts heads the line and the king of hearts ends it; the
// other fifty cards lie between them in the stock's order.
void QueenToKingLine();
