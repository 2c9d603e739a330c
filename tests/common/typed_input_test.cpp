// The messages that refuse typed input quote what was typed, cut short
// when it is long.
#include "common/typed_input.h"

#include <gtest/gtest.h>

#include <string>

namespace pc {
namespace {

TEST(TypedInput, RefusalsQuoteWhatWasTyped) {
  EXPECT_EQ(RefusedInputMessage(TInputKind::Amount, "12abc"),
            "Fout: \"12abc\" is geen bedrag tussen -99.999.999,00 en 99.999.999,00 (bijvoorbeeld 1.234,50). "
            "Het bedrag is niet gewijzigd.");
  EXPECT_EQ(RefusedInputMessage(TInputKind::Figure, "1,031,5").rfind("Fout: \"1,031,5\" is geen indexcijfer", 0), 0u);
  EXPECT_EQ(RefusedInputMessage(TInputKind::Date, "31-02-2023").rfind("Fout: \"31-02-2023\" is geen geldige datum", 0),
            0u);
}

TEST(TypedInput, ALongTypedTextIsQuotedByItsStartAndItsLength) {
  EXPECT_EQ(RefusedInputMessage(TInputKind::Figure, std::string(1048576, '7')).rfind(
                "Fout: \"" + std::string(40, '7') + "\x85 (1 048 576 tekens)\" is geen indexcijfer", 0),
            0u);
}

}  // namespace
}  // namespace pc
