// The IRC line check, alone and in kelim-convert's warning.
#include <gtest/gtest.h>

#include "IrcLines.h"
#include "TestSupport.h"
#include "Unit3.h"

namespace {

struct LineCase {
    const char* name;
    std::string text;
    LongestLine longest;
    std::string warning;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineCheck : public testing::TestWithParam<LineCase> {};

TEST_P(LineCheck, FindsTheFirstLongestLineAndWarnsOver400Bytes)
{
    const LineCase& c = GetParam();
    const LongestLine longest = FindLongestLine(c.text);
    EXPECT_EQ(longest.number, c.longest.number);
    EXPECT_EQ(longest.bytes, c.longest.bytes);
    EXPECT_EQ(LongLineWarning(c.text), c.warning);
}

const std::string Over = "; IRC may cut lines over about 400 bytes";

INSTANTIATE_TEST_SUITE_P(Cases, LineCheck, testing::Values(
    LineCase{"empty", "", {0, 0}, ""},
    LineCase{"emptyLines", "\n\n\n", {1, 0}, ""},
    LineCase{"exactly400", std::string(400, 'a') + "\n", {1, 400}, ""},
    LineCase{"401", std::string(401, 'a') + "\n", {1, 401}, "line 1 is 401 bytes" + Over},
    LineCase{"noFinalLineFeed", "ab\n" + std::string(462, 'c'), {2, 462}, "line 2 is 462 bytes" + Over},
    LineCase{"thirdLongest", "a\nbb\n" + std::string(462, 'c') + "\nd\n", {3, 462}, "line 3 is 462 bytes" + Over},
    LineCase{"firstOfEqualLines", "x\n" + std::string(500, 'y') + "\n" + std::string(500, 'z') + "\n", {2, 500},
             "line 2 is 500 bytes" + Over},
    // Bytes, not characters: "█" is three bytes.
    LineCase{"utf8Bytes", "\x03" "0,0" + std::string(133, 'a') + [] {
        std::string s;
        for (int i = 0; i < 88; ++i) s += "\u2588";
        return s;
    }(), {1, 401}, "line 1 is 401 bytes" + Over}));

TEST(LineCheckOnMircText, AFullBlockFillOfA33CellRowIs400Bytes)
{
    // One code of four bytes, then 33 fills of four blocks (twelve bytes).
    mIRCExporter mirc;
    mirc.SetData(UniformCells(Palette::White), 33, 2);
    EXPECT_EQ(FindLongestLine(mirc.Generate("\u2588\u2588\u2588\u2588")).bytes, 400u);
    // A fill that starts with a digit makes the background code five bytes.
    EXPECT_EQ(LongLineWarning(mirc.Generate("1\u2588\u2588\u2588xx")), "line 1 is 401 bytes" + Over);
}

}  // namespace
