#include <gtest/gtest.h>

#include "engine/shell/typed_number.h"

#include "engine/shell/encoding.h"
#include "engine/shell/text_grid.h"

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

// A number an Italian reads one way and the program another is refused when typed, with how to write it;
// the program's own text in a cell is read as it wrote it.
TEST(TypedNumber, AmbiguousNumbersTypedAreRefusedWithHowToWriteThem) {
    struct Case {
        const char* typed;
        const char* refusal; // empty: read
        double value;
    } cases[] = {
        {"1.200", "Numero ambiguo: \"1.200\" (area): scrivere 1200 oppure 1,2.", 0},
        {" -12.000 ", "Numero ambiguo: \"-12.000\" (area): scrivere -12000 oppure -12.", 0},
        {"1.234,5", "Numero ambiguo: \"1.234,5\" (area): scrivere 1234,5.", 0},
        {"1.200.000", "Numero ambiguo: \"1.200.000\" (area): scrivere 1200000.", 0},
        {"1.250", "Numero ambiguo: \"1.250\" (area): scrivere 1250 oppure 1,25.", 0},
        {"0.250", "", 0.25},
        {".250", "", 0.25},
        {"1,200", "", 1.2},
        {"1.2", "", 1.2},
        {"1.2345", "", 1.2345},
        {"1200", "", 1200},
        {"12 m", "Valore non numerico: \"12 m\" (area)", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TextGrid grid(2, 2);
        grid.type(1, 1, c.typed);
        double value = 0;
        EXPECT_EQ(cellNumberRefusal(grid, 1, 1, "area", value), c.refusal);
        if (std::string(c.refusal).empty()) {
            EXPECT_EQ(value, c.value);
        }
        // Written by the program, the same text is its own: read with its point ("1.200" is 1.2).
        grid.set(1, 1, c.typed);
        const std::string own = cellNumberRefusal(grid, 1, 1, "area", value);
        EXPECT_EQ(own.find("ambiguo"), std::string::npos);
        if (std::string(c.typed) == "1.200") {
            EXPECT_EQ(value, 1.2);
        }
    }
}

// Values no building or plant can have, and texts a file cannot hold back, are refused naming the limit.
TEST(TypedNumber, RangeAndTextRefusalsNameTheLimit) {
    const ValueRange positive{0, 100};
    EXPECT_EQ(rangeRefusal("area", "-30", -30, positive),
              W("Valore non ammesso: \"-30\" (area): deve essere maggiore di 0."));
    EXPECT_EQ(rangeRefusal("area", "0", 0, positive),
              W("Valore non ammesso: \"0\" (area): deve essere maggiore di 0."));
    EXPECT_EQ(rangeRefusal("K", "100,5", 100.5, positive),
              W("Valore non ammesso: \"100,5\" (K): deve essere al massimo 100."));
    EXPECT_EQ(rangeRefusal("K", "0,1", 0.1, positive), "");
    EXPECT_EQ(rangeRefusal("DT", "0", 0, ValueRange{0, 100, true}), "");
    EXPECT_EQ(rangeRefusal("DT", "-1", -1, ValueRange{0, 100, true}),
              W("Valore non ammesso: \"-1\" (DT): deve essere almeno 0."));
    EXPECT_EQ(rangeRefusal("s", "0,5", 0.5, ValueRange{1.5, 9}),
              W("Valore non ammesso: \"0,5\" (s): deve essere maggiore di 1,5."));

    EXPECT_EQ(textRefusal("nome", std::string(50, 'A'), 50), "");
    EXPECT_EQ(textRefusal("nome", std::string(51, 'A'), 50),
              "Testo troppo lungo (nome): 51 caratteri, al massimo 50.");
    EXPECT_EQ(textRefusal("nome", "A;B", 50),
              W("Carattere non ammesso \";\" (nome): nel file separa i campi. Testo: \"A;B\""));
    EXPECT_EQ(textRefusal("nome", "A;B", 50, ""), "");
}
