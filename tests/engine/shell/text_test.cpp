#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "comma_locale.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/file_name.h"
#include "engine/shell/numeric.h"
#include "engine/shell/text.h"

using namespace pdc;

TEST(Text, ToUpperAsciiLeavesAccentsAlone) {
    std::string text = W("città.gen");
    EXPECT_EQ(toUpperAscii(text), W("CITTà.GEN"));
}

TEST(Text, FixedWidthNumbers) {
    struct Case {
        double value;
        int width, decimals;
        const char* expected;
    } cases[] = {
        {3.14159, 6, 2, "  3.14"},
        {123456.7, 6, 1, "123456.7"},
        {-5.0, 6, 1, "  -5.0"},
        {2323, 6, 0, "  2323"},
        {0.2, 6, 3, " 0.200"},
        {-0.04, 5, 1, "  0.0"},
        {2.25, 4, 1, " 2.3"},
        {2.675, 5, 2, " 2.68"},
        {-2.5, 3, 0, " -3"},
        {9.96, 4, 1, "10.0"},
        {0.0004, 6, 3, " 0.000"},
        {123.0, 2, 0, "123"},
        {1e-7, 8, 2, "    0.00"},
        {99999.5, 6, 0, "100000"},
        {0.5, 1, 0, "1"},
        // Nothing and whole numbers, the commonest figures of the tables; a 16-digit one still shows 15.
        {0.0, 7, 0, "      0"},
        {-0.0, 5, 2, " 0.00"},
        {-42.0, 5, 0, "  -42"},
        {999999999999999.0, 0, 0, "999999999999999"},
        {1234567890123456.0, 0, 0, "1234567890123460"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatReal(c.value, c.width, c.decimals), c.expected) << c.value;
    EXPECT_EQ(formatInt(42, 4), "  42");
    EXPECT_EQ(formatInt(123456, 4), "123456");
}

// With as many decimals as reach the fifteenth significant digit, the rounding to 15 digits is the only one
// made, and the text must be the correctly rounded one printf gives, over the whole range of magnitudes a
// report shows (and the halves and powers of ten where a guessed exponent would be off by one).
TEST(Text, FifteenSignificantDigitsAsPrintfGivesThem) {
    std::vector<double> values{1e-8,
                               9.999999999999999e-8,
                               0.1,
                               0.5,
                               1,
                               2,
                               9.5,
                               10,
                               99.99999999999999,
                               1e14,
                               999999999999999.0,
                               4503599627370496.5 / 2};
    std::uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double unit = static_cast<double>(state >> 11) / 9007199254740992.0; // [0, 1)
        values.push_back(std::pow(10.0, -8 + 23 * unit));
    }
    for (double v : values) {
        for (double x : {v, -v}) {
            char e[64];
            std::snprintf(e, sizeof e, "%.14e", x);
            const int exponent = std::atoi(std::strchr(e, 'e') + 1);
            const int decimals = std::max(0, 14 - exponent);
            char expected[96];
            std::snprintf(expected, sizeof expected, "%.*f", decimals, x);
            if (exponent > 14) continue; // printf shows the binary value's further digits there
            ASSERT_EQ(formatReal(x, 0, decimals), expected) << e;
        }
    }
}

TEST(Text, PadCut) {
    EXPECT_EQ(padCut("Udine", 8), "Udine   ");
    EXPECT_EQ(padCut("San Benedetto del Tronto", 10), "San Benede");
}

// A name fitted to a list's room keeps its start and its end, where names like these differ.
TEST(Text, FitNameKeepsBothEnds) {
    struct Case {
        const char* name;
        std::size_t width;
        const char* fitted;
    } cases[] = {
        {"ANGOLO", 8, "ANGOLO  "},
        {"MURATURA MATTONI PIENI 38 NON ISOLATA", 15, "MURATUR\x85ISOLATA"},
        {"MURATURA MATTONI PIENI 38 ISOLATA EPS", 15,
         "MURATUR\x85"
         "ATA EPS"},
        {"ARIA-ACQUA 6kW INVERTER", 16, "ARIA-ACQ\x85NVERTER"},
        {"ARIA-ACQUA 6kW ON-OFF", 21, "ARIA-ACQUA 6kW ON-OFF"},
        {"ABCDEF", 2, "AB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fitName(c.name, c.width), c.fitted) << c.name;
        EXPECT_EQ(fitName(c.name, c.width).size(), c.width) << c.name;
    }
}

TEST(Text, StrictNumberParser) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"  12.5", true, 12.5}, {"-3", true, -3},         {"+1e3", true, 1000},  {"12.5 ", false, 0},
        {"12,5", false, 0},     {"abc", false, 0},        {"", false, 0},        {".5", true, 0.5},
        {"1e", false, 0},       {"  -0.75", true, -0.75}, {"Word...", false, 0},
    };
    for (const auto& c : cases) {
        double v = -999;
        EXPECT_EQ(parseNumber(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    EXPECT_EQ(numberOr0("x1"), 0.0);
}

// Every form of number the reference files and the windows hold, and the forms refused: the value is the
// double strtod gives for the same text (the C locale's point), bit for bit, signs of zero included.
TEST(Text, StrictNumberParserFormsAreStrtodBitForBit) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"0", true},
        {"-0", true},
        {"+0.0", true},
        {"007", true},
        {"5.", true},
        {"-.5", true},
        {"+.5e1", true},
        {"1E3", true},
        {"1e+03", true},
        {"  -2.5e-3", true},
        {"0.1", true},
        {"2223.8", true},
        {"0.0355", true},
        {"123456789012345678901234567890", true},
        {"0.30000000000000004440892098500626", true},
        {"2.2250738585072011e-308", true}, // the largest subnormal, a classic of faulty parsers
        {"4.9e-324", true},
        {"3e-324", true},                  // rounds up to the smallest subnormal
        {"2e-324", true},                  // rounds to 0
        {"-1e-400", true},                 // -0
        {"1e-99999999999999999999", true}, // 0, however long the exponent
        {"0e999999", true},
        {"1.7976931348623157e308", true},
        {"1.7976931348623159e308", false}, // rounds beyond the largest double
        {"1e400", false},
        {"-1e99999999999999999999", false},
        {"100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0"
         "00000000000000",
         false},
        {".", false},
        {"-", false},
        {"+", false},
        {"e5", false},
        {".e1", false},
        {"1e+", false},
        {"--1", false},
        {"+-1", false},
        {"1.2.3", false},
        {"1 ", false},
        {"1,5", false},
        {"\t1", false},
        {"0x10", false},
        {"inf", false},
        {"-infinity", false},
        {"nan", false},
        {"1e5x", false},
        {"1d5", false},
    };
    for (const auto& c : cases) {
        double v = -999;
        ASSERT_EQ(parseNumber(c.text, v), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(v, -999) << c.text << ": a refused text leaves the value";
            continue;
        }
        const double expected = std::strtod(c.text, nullptr);
        EXPECT_EQ(std::memcmp(&v, &expected, sizeof v), 0) << c.text << " read " << v;
    }
}

// Numbers as the files write them (fixed decimals) and as a double prints whole (17 digits), over every
// magnitude, read to the same bits as strtod reads them.
TEST(Text, StrictNumberParserMatchesStrtodOnManyNumbers) {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    char text[64];
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = next();
        double x = 0;
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x)) continue;
        switch (i % 4) {
        case 0:
            std::snprintf(text, sizeof text, "%.17g", x);
            break;
        case 1:
            std::snprintf(text, sizeof text, "%.15g", x);
            break;
        case 2: // a value of the catalogues: a few digits and up to four decimals
            std::snprintf(text, sizeof text, "%.*f", static_cast<int>(next() % 5),
                          static_cast<double>(static_cast<std::int64_t>(next() % 2000001) - 1000000) / 1000);
            break;
        default:
            std::snprintf(text, sizeof text, "%.*e", static_cast<int>(next() % 20), x);
            break;
        }
        double v = 0;
        ASSERT_TRUE(parseNumber(text, v)) << text;
        const double expected = std::strtod(text, nullptr);
        ASSERT_EQ(std::memcmp(&v, &expected, sizeof v), 0) << text;
    }
}

// The windows' toolkit sets the user's locale at start, and an Italian one writes one and a half as "1,5":
// the numbers of the files are read the same under it (the point is their decimal separator).
TEST(Text, StrictNumberParserReadsThePointUnderAnItalianLocale) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"0.026", true, 0.026}, {"2223.8", true, 2223.8}, {" -5.5", true, -5.5}, {"+1.5e-3", true, 0.0015},
        {"-1e-400", true, 0.0}, {"1e400", false, 0},      {"1,5", false, 0},
    };
    test::CommaLocale italian;
    if (!italian.active()) GTEST_SKIP() << "no Italian locale on this machine";
    for (const auto& c : cases) {
        double v = -999;
        ASSERT_EQ(parseNumber(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(Numeric, RaisePowerAndLog) {
    EXPECT_EQ(raisePower(0, 0), 1.0);
    EXPECT_EQ(raisePower(0, 2), 0.0);
    EXPECT_NEAR(raisePower(4, 0.5), 2.0, 1e-12);
    EXPECT_NEAR(pdc::log10(1000.0), 3.0, 1e-12);
}

TEST(Numeric, IntegerConversionsAreRangeChecked) {
    EXPECT_EQ(toU16(65535), 65535);
    EXPECT_THROW(toU16(65536), RangeError);
    EXPECT_THROW(toU16(-1), RangeError);
    EXPECT_THROW(toI16(40000), RangeError);
}

TEST(Encoding, RoundTripOfItalianTextAndHighBytes) {
    std::string utf8 = "°àèìòù€ perché";
    std::string cp = fromUtf8(utf8);
    EXPECT_EQ(cp.size(), 14u);
    EXPECT_EQ(static_cast<unsigned char>(cp[0]), 0xB0);
    EXPECT_EQ(static_cast<unsigned char>(cp[6]), 0x80);
    EXPECT_EQ(toUtf8(cp), utf8);
    EXPECT_EQ(fromUtf8("日"), "?");
}

// A file name keeps its bytes through engine text, whatever they are; the record's text sees "?" for each
// character Windows-1252 lacks.
TEST(Text, FileNamesKeepTheirBytes) {
    struct Case {
        const char* name; // bytes as the system gives them
        const char* asRecordText;
    } cases[] = {
        {"progetto_1.gen", "progetto_1.gen"},
        {"citt\xC3\xA0 \xE2\x82\xAC.gen", "citt\xE0 \x80.gen"},
        {"casa_\xF0\x9F\x98\x80.gen", "casa_?.gen"},
        {"\xD0\xB4\xD0\xBE\xD0\xBC.gen", "???.gen"},
        {"rotto_\xE8\xFF.gen", "rotto_??.gen"},
        {"lungo_\xC0\xAF.gen", "lungo_?.gen"}, // an overlong "/" is no slash
        {"mezzo_\xE2\x82", "mezzo_?"},         // a character cut short at the end
        {"\xED\xA0\x80.gen", "?.gen"},         // a lone surrogate
        {"\xC2\x81.gen", "?.gen"},             // U+0081, which Windows-1252 leaves undefined
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string engine = nameFromSystem(c.name);
        EXPECT_EQ(toUtf8(engine), c.name);
        EXPECT_EQ(withoutNameBytes(engine), c.asRecordText);
    }
    // Text that never was a file name reads as before.
    EXPECT_EQ(fromUtf8("casa_\xF0\x9F\x98\x80"), "casa_?");
    EXPECT_EQ(toUtf8("\x81"), "\xEF\xBF\xBD");
}
