// The sum of the fixed shares that the index page shows, and its warning.
#include "indextable/share_total.h"

#include <gtest/gtest.h>

#include <vector>

#include "table_fixture.h"

namespace pc {
namespace {

using testing::Component;
using testing::TableJanToJun2008;

// Each case lists the components added to a fresh January–June 2008 table and the two texts
// expected back; an empty expectation means no text at all.
struct TShareCase {
  const char* Name;
  std::vector<TComponentValues> Components;
  const char* Total;    // empty: none shown
  const char* Warning;  // empty: none
};

// The cases check that shares are summed and shown with two decimals and a comma, that 33,33 +
// 33,33 + 33,34 makes exactly 100,00 with no warning, and that a component added with the last
// flag set adds nothing to the sum.
TEST(ShareTotal, SumsTheFixedSharesAndWarnsUnlessTheyMake100) {
  const TShareCase cases[] = {
      {"none", {}, "", ""},
      {"whole", {Component("Arbeid", 45), Component("Materiaal", 55)}, "Som van de vaste percentages: 100,00%", ""},
      {"over",
       {Component("Arbeid", 45), Component("Materiaal", 15), Component("Brandstof", 40), Component("Asfalt", 10)},
       "Som van de vaste percentages: 110,00%",
       "Let op: de vaste percentages tellen op tot 110,00% in plaats van 100%."},
      {"cents", {Component("Arbeid", 33.33), Component("Materiaal", 33.33), Component("Brandstof", 33.34)},
       "Som van de vaste percentages: 100,00%", ""},
      {"variable counts nothing",
       {Component("Arbeid", 40), Component("Stelpost", 0, trend_kind::kNone, 0, true)},
       "Som van de vaste percentages: 40,00%",
       "Let op: de vaste percentages tellen op tot 40,00% in plaats van 100%."},
  };
  for (const TShareCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TBDConfig t = TableJanToJun2008();
    // AddComponent must return a positive position, or the texts would be checked against a table
    // missing a component.
    for (const TComponentValues& v : c.Components) ASSERT_GT(t.AddComponent(v), 0);
    EXPECT_EQ(ShareTotalText(t), c.Total);
    EXPECT_EQ(ShareTotalWarning(t), c.Warning);
  }
}

}  // namespace
}  // namespace pc
