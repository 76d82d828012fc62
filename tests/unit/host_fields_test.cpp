// The kit's list of the host's fields (kit/host_fields.h) is whole: the
// compiler finds a field left out where it leaves a hole, and this test
// where it hides in the padding between two fields.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

#include "engine/host.h"
#include "kit/host_fields.h"

namespace {

TEST(HostFields, EveryByteTheConstructorWritesBelongsToAListedField) {
  std::vector<bool> listed(sizeof(TForm1), false);
  for (const HostField& field : HostFields())
    for (size_t i = 0; i < field.size; ++i) listed[field.offset + i] = true;
  // Every field has a default value, so the constructor writes every
  // field's bytes; the padding keeps whatever lay there.
  for (const unsigned char fill : {0x00, 0xA5}) {
    alignas(TForm1) unsigned char memory[sizeof(TForm1)];
    std::memset(memory, fill, sizeof memory);
    TForm1* f = new (memory) TForm1;
    unsigned char seen[sizeof(TForm1)];
    std::memcpy(seen, static_cast<const void*>(f), sizeof seen);
    f->~TForm1();
    for (size_t i = 0; i < sizeof(TForm1); ++i) {
      if (!listed[i]) {
        EXPECT_EQ(seen[i], fill) << "byte " << i << " of TForm1 is in no listed field";
      }
    }
  }
}

TEST(HostFields, ElementsAreNamedAsTheHostDeclaresThem) {
  auto named = [](const char* name, size_t i) {
    for (const HostField& field : HostFields())
      if (std::strcmp(field.name, name) == 0) return ElementName(field, i);
    return std::string("no field");
  };
  EXPECT_EQ(named("Coin", 0), "Coin");
  EXPECT_EQ(named("Deck", 5), "Deck[5]");
  EXPECT_EQ(named("CardRows", 3 * 53 + 12), "CardRows[3][12]");
  EXPECT_EQ(named("RowRects", 2 * 4 + 1), "RowRects[2].Top");
  EXPECT_EQ(named("StockRect", 3), "StockRect.Bottom");
}

}  // namespace
