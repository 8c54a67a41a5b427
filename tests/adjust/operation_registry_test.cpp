// The operation registry: descriptions a dialog can build its controls from,
// request parsing with refusals that name the allowed values, and every
// operation running from its defaults.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "adjust/operation_registry.h"
#include "tests/adjust/fixtures.h"

namespace {

using adjust::Operation;
using adjust::Parameter;
using adjust::ParameterKind;

TEST(OperationRegistry, DescriptionsAreCompleteAndConsistent) {
  std::set<std::string> names;
  // Kinds may repeat but never go back, so operations of one kind stand together in the list.
  int kind = 0;
  for (const Operation& op : adjust::Operations()) {
    EXPECT_TRUE(names.insert(op.name).second) << op.name;
    // Addresses are compared, so the lookup has to return the list's own entry, and op must stay a
    // reference, not a copy.
    EXPECT_EQ(adjust::FindOperation(op.name), &op);
    EXPECT_GE(int(op.kind), kind) << op.name << ": grouped by kind";
    kind = int(op.kind);
    ASSERT_TRUE(op.run) << op.name;
    EXPECT_FALSE(op.RefusalText().empty());
    for (size_t i = 0; i < op.parameters.size(); ++i) {
      const Parameter& p = op.parameters[i];
      const std::string where = std::string(op.name) + "." + p.name;
      EXPECT_LE(p.min, p.defaultValue) << where;
      EXPECT_LE(p.defaultValue, p.max) << where;
      EXPECT_GE(p.step, 1) << where;
      // Zero means that no slider limit is set; otherwise the limit lies strictly between min and
      // max.
      if (p.sliderMax) {
        EXPECT_GT(p.sliderMax, p.min) << where;
        EXPECT_LT(p.sliderMax, p.max) << where;
      }
      if (p.kind == ParameterKind::Choice) {
        EXPECT_EQ(p.min, 0) << where;
        // A choice value is an index into words: the three words min|max|median need max = 2.
        EXPECT_EQ(size_t(p.max) + 1, p.words.size()) << where;
      }
      if (p.kind == ParameterKind::Switch) {
        EXPECT_EQ(p.max, 1) << where;
      }
      // sameAs can only point to an earlier parameter, whose value is already known when this one
      // is left out, as mosaic:4 becomes {4, 4}. For the first parameter it has to be negative.
      EXPECT_LT(p.sameAs, int(i)) << where;
      // Arguments are matched by position, so a required one cannot follow one that may be left
      // out.
      if (i > 0 && op.parameters[i - 1].optional) {
        EXPECT_TRUE(p.optional) << where << ": optional ones last";
      }
    }
  }
  EXPECT_EQ(adjust::FindOperation("no-such"), nullptr);
}

// A choice word becomes its index, a switch word 1 and a switch left out 0, so wind:40,left gives
// {40, 1, 0}.
TEST(OperationRegistry, RequestsGiveEveryValueOrNameWhatIsAllowed) {
  struct Case {
    const char* request;
    std::vector<int> values;  // expected on success
    const char* error;        // part of the refusal, or null
  } cases[] = {
      {"brightness:-100", {-100}, nullptr},
      {"hls:-40,100,-300", {-40, 100, -300}, nullptr},
      {"mosaic:4", {4, 4}, nullptr},
      {"mosaic:4,9", {4, 9}, nullptr},
      {"wind:40,left", {40, 1, 0}, nullptr},
      {"wind:40,right,gale", {40, 0, 1}, nullptr},
      {"rank:median", {2}, nullptr},
      {"invert", {}, nullptr},
      {"blur:257", {}, "must be a whole number in 0..256"},
      {"blur:1x", {}, "0..256"},
      {"hls:0,0,-1001", {}, "(saturation) must be a whole number in -1000..1000"},
      {"rank:middle", {}, "must be one of min|max|median"},
      {"wind:4,left,storm", {}, "must be 'gale' or left out"},
      {"sketch:3", {}, "wrong number of arguments for sketch"},
      {"outline:1", {}, "wrong number of arguments"},
      {"sharpen", {}, "wrong number of arguments"},
      {"no-such:1", {}, "unknown filter 'no-such'"},
  };
  for (const Case& c : cases) {
    const Operation* op = nullptr;
    std::vector<int> values;
    const std::string error = adjust::ParseRequest(c.request, &op, &values);
    // For a refusal only a part of the text is compared, and values is not looked at.
    if (c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.request << ": " << error;
    } else {
      EXPECT_EQ(error, "") << c.request;
      EXPECT_EQ(values, c.values) << c.request;
    }
  }
}

TEST(OperationRegistry, EveryOperationRunsFromItsDefaults) {
  imaging::RasterPtr s = fx::RandomImage(24, 20, 7);
  for (const Operation& op : adjust::Operations()) {
    // A fresh copy keeps one operation's result from being the next one's starting picture. Only
    // the return value is checked, not the pixels.
    imaging::RasterPtr d = fx::Copy(s.get());
    EXPECT_TRUE(op.run(d.get(), s.get(), op.Defaults(), {})) << op.name;
  }
}

}  // namespace
