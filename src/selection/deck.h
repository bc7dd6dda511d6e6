#pragma once

#include "selection/selections.h"
#include "table/unit_table.h"

#include <cstdint>
#include <memory>

namespace vlm {

class Job;
class Rng64;

// The number of cards of a table taken as a deck: each row is as many cards as its
// frequency, a row of zero or a negative frequency none.
std::int64_t deckCards(const UnitTable& table);

// A uniform integer in [0, bound), bound >= 1, exact for any bound: draws that would
// favour the low values are thrown away.
std::uint64_t uniformBelow(Rng64& random, std::uint64_t bound);

// Draws `count` cards from the deck of `table` without putting any back, or every card
// when the deck holds fewer, and stores them as a roll mapped onto the table: RollCount
// is the number drawn, RolledItems and ListedItems their rows in draw order, every draw
// value 0. Stops after the card at which the job stops. Memory and time grow with the
// rows and the cards drawn, never with the cards in the deck.
void drawFromDeck(Selections& s, std::shared_ptr<const UnitTable> table, std::int32_t count,
                  Rng64& random, Job& job);

} // namespace vlm
