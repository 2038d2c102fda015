#include <gtest/gtest.h>

#include "engine/shell/typed_number.h"

using namespace pdc;

TEST(TypedNumber, DecimalCommaOrPointAndNothingElse) {
    struct Case {
        const char* text;
        bool number;
        double value;
    } cases[] = {
        {"120,5", true, 120.5}, {"120.5", true, 120.5}, {" 0,30 ", true, 0.3}, {"-5,5", true, -5.5},
        {"+3", true, 3},        {"1e2", true, 100},     {",5", true, 0.5},     {"7,", true, 7},
        {"", false, 0},         {"   ", false, 0},      {"12 m", false, 0},    {"1.234,5", false, 0},
        {"1,2,3", false, 0},    {"abc", false, 0},      {"1e999", false, 0},   {"- 5", false, 0},
    };
    for (const auto& c : cases) {
        double value = -1;
        EXPECT_EQ(parseTypedNumber(c.text, value), c.number) << c.text;
        EXPECT_EQ(value, c.number ? c.value : -1) << c.text; // a refused text leaves the value alone
    }
}

TEST(TypedNumber, RefusalNamesTheFieldAndTheText) {
    EXPECT_EQ(refusalText("superfice appartamento[mq]", " 12 m "),
              "Valore non numerico: \"12 m\" (superfice appartamento[mq])");
}

TEST(TypedNumber, ShownWithEveryDecimalItHas) {
    struct Case {
        double value;
        int width, decimals;
        const char* shown;
    } cases[] = {
        {120, 6, 0, "   120"},     {120.5, 6, 0, " 120.5"},  {0.2344, 6, 3, "0.2344"},
        {0.2, 6, 3, " 0.200"},     {2223.8, 6, 1, "2223.8"}, {52.65, 5, 1, "52.65"},
        {1.0 / 3, 6, 2, "  0.33"}, {-7.25, 6, 1, " -7.25"},  {0.0355, 6, 3, "0.0355"},
    };
    for (const auto& c : cases) {
        std::string text = formatExact(c.value, c.width, c.decimals);
        EXPECT_EQ(text, c.shown) << c.value;
        double back = 0;
        ASSERT_TRUE(parseTypedNumber(text, back));
        // Read back, the text gives the value itself, except for a value no short text can hold (1/3).
        if (c.value != 1.0 / 3) {
            EXPECT_EQ(back, c.value) << c.value;
        }
    }
}
