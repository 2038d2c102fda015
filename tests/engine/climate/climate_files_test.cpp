// The three climate database files: hourly temperatures, provinces, municipalities, and the chooser list.
#include "engine/climate/climate_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "climate_test_support.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"
#include "engine/state/app_state.h"

#include "expect_error.h"

using pdc::test::thrownText;
using pdc::test::throwsNaming;

namespace pdc {
namespace {

using testing::ScratchFolder;

// A fresh state whose archives folder is a scratch folder.
struct Fixture {
    RecordingMessages messages;
    std::unique_ptr<AppState> app = std::make_unique<AppState>(messages);
    ScratchFolder scratch;
    Fixture() { app->folders.archivesFolder = scratch.folder() + "archivi_pdc/"; }
    std::string write(const std::string& name, const std::string& bytes) {
        return scratch.write("archivi_pdc/" + name, bytes);
    }
    std::string path(const std::string& name) const { return app->folders.archivesFolder + name; }
};

// ---------- totaleW.txt: the obscured hourly line ----------

TEST(HourlyLine, DecodesTheDigitsAtTheThreePositions) {
    // The hundreds digit sits in column 4, the tens in column 2, the units in column 5; offset 400.
    struct Case {
        const char* line;
        double celsius;
    } cases[] = {
        {"950300", -5.0},  // 350
        {"130679", 23.7},  // 637
        {"000400", 0.0},   // 400
        {"090390", -0.1},  // 399
        {"191992", 59.9},  // 999
        {"000000", -40.0}, // 0
        {"95030", -40.0},  // a line of five characters is none of the file's lines
        {"950300 and more text after the digits", -40.0},
        {"95030a", -40.0}, // a filler character that is not a digit: the line is damaged
        {"-41651", -40.0},
        {"1234", -40.0}, // too short: no number, reads as 0
        {"", -40.0},
        {"050 00", -40.0}, // a blank where the hundreds digit belongs
        {"0-0300", -40.0}, // a sign is not a digit
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(decodeHourlyTemperature(c.line), c.celsius) << c.line;
}

TEST(HourlyLine, EncoderPutsTheDigitsWhereTheDecoderReadsThem) {
    std::string line = encodeHourlyTemperature(-5.0);
    ASSERT_EQ(line.size(), 6u);
    EXPECT_EQ(line[3], '3');
    EXPECT_EQ(line[1], '5');
    EXPECT_EQ(line[4], '0');
    for (char c : line)
        EXPECT_TRUE(c >= '0' && c <= '9') << line;
    // Every tenth of the range comes back unchanged.
    for (int tenths = -400; tenths <= 599; ++tenths) {
        double t = tenths / 10.0;
        ASSERT_DOUBLE_EQ(decodeHourlyTemperature(encodeHourlyTemperature(t)), t) << t;
    }
}

TEST(HourlyLine, EncoderRoundsToTheNearestTenthAndRefusesWhatItCannotHold) {
    struct Case {
        double in;
        double out;
    } rounded[] = {{-5.04, -5.0}, {0.25, 0.3}, {-0.25, -0.3}, {59.94, 59.9}, {-40.04, -40.0}};
    for (const auto& c : rounded)
        EXPECT_DOUBLE_EQ(decodeHourlyTemperature(encodeHourlyTemperature(c.in)), c.out) << c.in;
    for (double bad : {60.0, 59.95, -40.1, 1e9, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(encodeHourlyTemperature(bad), RangeError) << bad;
}

// ---------- totaleW.txt: the reader ----------

TEST(ReadHourlyTemperatures, StoresOneValuePerLineInFileOrder) {
    Fixture f;
    // A byte-order mark, CRLF, LF and lone CR endings, no final line end.
    f.write("totaleW.txt", "\xEF\xBB\xBF"
                           "950300\r\n130679\n000400\r090390");
    readHourlyTemperatures(*f.app);
    const ClimateStore& c = f.app->climate;
    EXPECT_EQ(c.allHourlyTempsCount, 4);
    std::vector<double> expected = {-5.0, 23.7, 0.0, -0.1};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_DOUBLE_EQ(c.hourlyTemp(i + 1), expected[i]);
    EXPECT_DOUBLE_EQ(c.hourlyTemp(5), 0.0);
}

// A long file read through the streaming buffer: lines of the common form (six digits and CR LF) among lines
// of every other form, shifted by a byte-order mark so that lines straddle the buffer's end. Each value must
// be what the line-by-line decoding of the same bytes gives, and a bad line deep in the file is told with
// its own number.
TEST(ReadHourlyTemperatures, EveryLineFormReadsAlikeThroughALongFile) {
    const std::string odd[] = {
        "130679\n",   // LF only
        "130679\r",   // lone CR
        "950300\r\n", // the common form, shifted by the lines before it
    };
    std::vector<std::string> lines;
    for (int i = 0; i < 30000; ++i) {
        if (i % 997 == 5)
            lines.push_back(odd[static_cast<std::size_t>(i / 997) % std::size(odd)]);
        else
            lines.push_back(encodeHourlyTemperature(((i * 37) % 1000 - 400) / 10.0) + "\r\n");
    }
    auto fileOf = [](const std::vector<std::string>& l) {
        std::string b = "\xEF\xBB\xBF";
        for (const auto& line : l)
            b += line;
        return b;
    };
    const std::string bytes = fileOf(lines);
    std::vector<double> expected;
    forEachLineOf(bytes,
                  [&](std::string_view line, long) { expected.push_back(decodeHourlyTemperature(line)); });
    ASSERT_EQ(expected.size(), 30000u);

    Fixture f;
    f.write("totaleW.txt", bytes);
    readHourlyTemperatures(*f.app);
    const ClimateStore& c = f.app->climate;
    ASSERT_EQ(c.allHourlyTempsCount, 30000);
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_DOUBLE_EQ(c.hourlyTemp(i + 1), expected[i]) << "riga " << i + 1;

    // A bad line after twenty thousand good ones is told with its number.
    lines[20000] = "9503A0\r\n";
    const std::string bad = fileOf(lines);
    f.write("totaleW.txt", bad);
    EXPECT_EQ(thrownText<DataError>([&] { readHourlyTemperatures(*f.app); }),
              W("ERRORE nel file ") + f.path("totaleW.txt") +
                  W(" alla riga 20001: la temperatura oraria non è leggibile: «9503A0»"));
}

// Runs of regular lines are read several at a time: a line that breaks the form by one byte, at any place in
// such a run or after it, must read as it reads alone (its temperature, or the error naming its line).
TEST(ReadHourlyTemperatures, ALineOffTheFormReadsAsAloneWhereverItFallsInARun) {
    const char* const odd[] = {
        "13067:\r\n", // filler past '9': still 23.7
        "/30679\r\n", // filler before '0': still 23.7
        "1:0679\r\n", // the tens past '9'
        "130/79\r\n", // the hundreds before '0'
        "13067\x7F\r\n",
        "130671\r\r", // a lone CR, then an empty line
        "130679\n\n", // an LF, then an empty line
        "1306790\n",  // seven characters
    };
    for (const char* line : odd) {
        for (std::size_t at = 0; at < 18; ++at) {
            std::string bytes;
            for (std::size_t i = 0; i < 24; ++i)
                bytes += i == at ? std::string(line)
                                 : encodeHourlyTemperature(static_cast<double>(i) * 2.3 - 20.0) + "\r\n";
            std::vector<double> expected;
            long badLine = 0;
            std::string badText;
            forEachLineOf(bytes, [&](std::string_view l, long lineNo) {
                double celsius = 0;
                if (!decodeHourlyTemperature(l, celsius) && badLine == 0) {
                    badLine = lineNo;
                    badText = l;
                }
                expected.push_back(celsius);
            });
            Fixture f;
            f.write("totaleW.txt", bytes);
            if (badLine != 0) {
                EXPECT_EQ(thrownText<DataError>([&] { readHourlyTemperatures(*f.app); }),
                          W("ERRORE nel file ") + f.path("totaleW.txt") + " alla riga " +
                              std::to_string(badLine) + W(": la temperatura oraria non è leggibile: «") +
                              badText + W("»"))
                    << line << " at " << at;
                continue;
            }
            readHourlyTemperatures(*f.app);
            ASSERT_EQ(f.app->climate.allHourlyTempsCount, 24) << line << " at " << at;
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_DOUBLE_EQ(f.app->climate.hourlyTemp(i + 1), expected[i]) << line << " at " << at;
        }
    }
}

TEST(ReadHourlyTemperatures, ALineWithoutATemperatureOrAnEmptyFileStopsTheLoading) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string message; // after the file's path
    } cases[] = {
        {"blank line", "950300\r\n\r\n130679\r\n", " alla riga 2: la temperatura oraria non è leggibile: «»"},
        {"letters", "950300\r\nABCDEF\r\n", " alla riga 2: la temperatura oraria non è leggibile: «ABCDEF»"},
        {"short line", "950300\r\n950\r\n", " alla riga 2: la temperatura oraria non è leggibile: «950»"},
        {"sign", "0-0300\r\n", " alla riga 1: la temperatura oraria non è leggibile: «0-0300»"},
        {"empty file", "", ": nessuna temperatura oraria (il file è vuoto)"},
        {"mark only", "\xEF\xBB\xBF", ": nessuna temperatura oraria (il file è vuoto)"},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.write("totaleW.txt", c.bytes);
        EXPECT_EQ(thrownText<DataError>([&] { readHourlyTemperatures(*f.app); }),
                  W("ERRORE nel file ") + f.path("totaleW.txt") + W(c.message))
            << c.what;
    }
}

TEST(ReadHourlyTemperatures, MissingOrUnreadableFileIsAnInputOutputErrorNamingIt) {
    Fixture f;
    EXPECT_TRUE(throwsNaming<IoError>([&] { readHourlyTemperatures(*f.app); }, f.path("totaleW.txt")));
    EXPECT_TRUE(f.messages.texts.empty());

    std::filesystem::create_directories(f.path("totaleW.txt")); // a folder where the file should be
    EXPECT_THROW(readHourlyTemperatures(*f.app), IoError);
}

TEST(ReadHourlyTemperatures, OneValueBeyondTheTableStopsAtThatLine) {
    Fixture f;
    std::string bytes;
    bytes.reserve(8 * (kHourlyCapacity + 2));
    for (std::size_t i = 1; i < kHourlyCapacity; ++i)
        bytes += "000400\r\n";       // 0.0
    bytes += "130679\r\n";           // value 700 000: 23.7
    bytes += "950300\r\n950300\r\n"; // lines 700 001 and 700 002
    f.write("totaleW.txt", bytes);
    EXPECT_TRUE(
        throwsNaming<RangeError>([&] { readHourlyTemperatures(*f.app); }, f.path("totaleW.txt"), "700001"));
    EXPECT_EQ(f.app->climate.allHourlyTempsCount, 700000);
    EXPECT_DOUBLE_EQ(f.app->climate.hourlyTemp(700000), 23.7);
}

// ---------- province.csv ----------

// A province line built column by column: code 1-2, name 4-21, altitude 23-26, class 28, TEP 30-34, GG 36-40.
std::string provinceLine(const std::string& code, const std::string& name, const std::string& altitude,
                         const std::string& gradient, const std::string& tep, const std::string& gg) {
    return code + " " + name + " " + altitude + " " + gradient + " " + tep + " " + gg;
}

TEST(ProvinceLine, ReadsTheFixedColumns) {
    const std::string udine = "Udine             "; // 18 characters
    struct Case {
        std::string line;
        const char* code;
        std::string name;
        double altitude;
        int gradient;
        double tep;
        int gg;
    } cases[] = {
        {provinceLine("UD", udine, " 113", "1", " -5.0", " 2323"), "UD", udine, 113, 1, -5.0, 2323},
        // A stray character in column 34: the temperature is read from columns 30-33.
        {provinceLine("UD", udine, " 113", "1", "-5.0x", " 2323"), "UD", udine, 113, 1, -5.0, 2323},
        {provinceLine("UD", udine, " 113", "1", "-12.5", " 2323"), "UD", udine, 113, 1, -12.5, 2323},
        // Numbers are truncated.
        {provinceLine("BZ", udine, "13.7", "2", "-15.0", "4000."), "BZ", udine, 13, 2, -15.0, 4000},
        {provinceLine("BZ", udine, "-2.5", "3", "   -5", " 99.9"), "BZ", udine, -2, 3, -5.0, 99},
        // Columns 3, 22, 27, 29 and 35 are not read.
        {"UDx" + udine + "x 113x1x -5.0x 2323", "UD", udine, 113, 1, -5.0, 2323},
        // Windows-1252 names keep their bytes.
        {provinceLine("FC", W("Forlì-Cesena      "), "  34", "4", " -5.0", " 2200"), "FC",
         W("Forlì-Cesena      "), 34, 4, -5.0, 2200},
    };
    for (const auto& c : cases) {
        ProvinceRecord p = provinceFromLine(c.line);
        EXPECT_EQ(p.code, c.code) << c.line;
        EXPECT_EQ(p.name, c.name) << c.line;
        EXPECT_DOUBLE_EQ(p.altitude, c.altitude) << c.line;
        EXPECT_EQ(p.gradientClass, c.gradient) << c.line;
        EXPECT_DOUBLE_EQ(p.designTemp, c.tep) << c.line;
        EXPECT_EQ(p.degreeDays, c.gg) << c.line;
    }
}

TEST(ProvinceLine, AColumnThatIsNotANumberIsRefusedNamingIt) {
    const std::string udine = "Udine             ";
    struct Case {
        std::string line;
        const char* message;
    } cases[] = {
        {provinceLine("UD", udine, " 113", "1", "  n.d", " 2323"),
         "la temperatura di progetto (colonne 30-34) non è un numero: «  n.d»"},
        {provinceLine("BZ", udine, "11x3", "2", "-5.0 ", "2323"),
         "l'altitudine (colonne 23-26) non è un numero: «11x3»"},
        {provinceLine("BZ", udine, " 113", "x", "-5.0 ", "2323"),
         "la classe di gradiente (colonna 28) non è un numero: «x»"},
        {provinceLine("BZ", udine, " 113", "7", " -5.0", " 2323"),
         "la classe di gradiente (colonna 28) deve essere da 1 a 4, non 7"},
        {provinceLine("BZ", udine, " 113", "0", " -5.0", " 2323"),
         "la classe di gradiente (colonna 28) deve essere da 1 a 4, non 0"},
        {provinceLine("BZ", udine, " 113", "2", "-5.0 ", "2323 "),
         "i gradi giorno (colonne 36-40) non è un numero: «2323 »"},
        // A short line lacks its numbers.
        {"UD Udine", "l'altitudine (colonne 23-26) non è un numero: «»"},
        {provinceLine("UD", udine, " 113", "1", " -5.0", ""),
         "i gradi giorno (colonne 36-40) non è un numero: «»"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(thrownText<DataError>([&] { provinceFromLine(c.line); }), W(c.message)) << c.line;
    }
}

TEST(ReadProvinces, ABadLineOrAnEmptyFileStopsTheLoadingNamingFileAndLine) {
    const std::string good = provinceLine("UD", "UDINE             ", " 113", "1", " -5.0", " 2323");
    struct Case {
        std::string bytes;
        std::string message;
    } cases[] = {
        {good + "\r\n\r\n" + provinceLine("GO", "GORIZIA           ", "  8x", "1", " -5.0", " 2333"),
         " alla riga 3: l'altitudine (colonne 23-26) non è un numero: «  8x»"},
        {"", ": nessuna provincia (il file è vuoto)"},
        {"\r\n\r\n", ": nessuna provincia (il file è vuoto)"},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.write("province.csv", c.bytes);
        EXPECT_EQ(thrownText<DataError>([&] { readProvinces(*f.app); }),
                  W("ERRORE nel file ") + f.path("province.csv") + W(c.message));
    }
}

// Every character of a line is checked against the line's form (six digits): a damaged line is refused with
// its number, even when its three digits that matter are digits.
TEST(ReadHourlyTemperatures, ALineOffTheFormIsRefusedWithItsNumber) {
    const std::string good = encodeHourlyTemperature(5.0) + "\r\n";
    struct Case {
        const char* what;
        std::string line;
        const char* message; // after "alla riga 3: "
    } cases[] = {
        {"a letter among the filler", "41a511", "la temperatura oraria non è leggibile: «41a511»"},
        {"a sign", "-416511", "la temperatura oraria non è leggibile: «-416511»"},
        {"twenty digits", "41651141651141651141",
         "la temperatura oraria non è leggibile: «416511416511416511"
         "41»"},
        {"five digits", "41651", "la temperatura oraria non è leggibile: «41651»"},
        {"blanks after", "416511  ", "la temperatura oraria non è leggibile: «416511  »"},
        {"a line of a megabyte", std::string(1 << 20, '4'),
         "la riga è lunga 1048576 caratteri, il formato ne ammette al massimo 130"},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.write("totaleW.txt", good + good + c.line + "\r\n" + good);
        const auto m = thrownText<DataError>([&] { readHourlyTemperatures(*f.app); });
        ASSERT_TRUE(m.has_value()) << c.what;
        if (c.line.size() > 130) {
            // A long line is refused as soon as it passes the limit; its length is what was read by then.
            EXPECT_EQ(
                m->rfind(W("ERRORE nel file ") + f.path("totaleW.txt") + W(" alla riga 3: la riga è lunga "),
                         0),
                0u)
                << c.what << ": " << *m;
            continue;
        }
        EXPECT_EQ(*m, W("ERRORE nel file ") + f.path("totaleW.txt") + W(" alla riga 3: ") + W(c.message))
            << c.what;
    }
}

TEST(ProvinceLine, DegreeDaysOutsideTheirTypeAreARangeError) {
    for (const char* gg : {"70000", "   -1", "1e+06"})
        EXPECT_THROW(provinceFromLine(provinceLine("UD", "Udine             ", " 113", "1", " -5.0", gg)),
                     RangeError)
            << gg;
    EXPECT_NO_THROW(
        provinceFromLine(provinceLine("UD", "Udine             ", " 113", "1", " -5.0", " 6000")));
}

// Values no place can have are refused naming the field and the value (the loader adds the file and line).
TEST(ProvinceLine, ValuesNoPlaceCanHaveAreRefused) {
    struct Case {
        const char* altitude;
        const char* designTemp;
        const char* gg;
        const char* message; // empty: read
    } cases[] = {
        {"9999", " -5.0", " 2323",
         "l'altitudine (colonne 23-26) vale 9999, fuori dall'intervallo da -10 a 4900 m"},
        {"4900", " -5.0", " 2323", ""},
        {" -11", " -5.0", " 2323",
         "l'altitudine (colonne 23-26) vale -11, fuori dall'intervallo da -10 a 4900 m"},
        {" 113", "1e308", " 2323",
         "la temperatura di progetto (colonne 30-34) vale 1e+308, fuori dall'intervallo da -40 a 25 °C"},
        {" 113", "-40.1", " 2323",
         "la temperatura di progetto (colonne 30-34) vale -40.1, fuori dall'intervallo da -40 a 25 °C"},
        {" 113", " 25.0", " 2323", ""},
        {" 113", " -5.0", " 6001",
         "i gradi giorno (colonne 36-40) vale 6001, fuori dall'intervallo da 0 a 6000"},
    };
    for (const auto& c : cases) {
        auto read = [&] {
            provinceFromLine(provinceLine("UD", "Udine             ", c.altitude, "1", c.designTemp, c.gg));
        };
        if (*c.message == '\0')
            EXPECT_NO_THROW(read()) << c.altitude << c.designTemp << c.gg;
        else
            EXPECT_EQ(thrownText<DataError>(read), W(c.message)) << c.altitude << c.designTemp << c.gg;
    }
}

TEST(ReadProvinces, EmptyLinesAreSkippedWithoutShiftingTheIndices) {
    Fixture f;
    f.write("province.csv",
            "\r\n" + provinceLine("GO", "GORIZIA           ", "  84", "1", " -5.0", " 2333") +
                "\r\n\r\n\r\n" + provinceLine("PN", "PORDENONE         ", "  24", "1", " -5.0", " 2459") +
                "\n" + provinceLine("UD", "UDINE             ", " 113", "1", " -5.0", " 2323"));
    readProvinces(*f.app);
    const ClimateStore& c = f.app->climate;
    EXPECT_EQ(c.provinceCount, 3);
    EXPECT_EQ(c.provinces[1].code, "GO");
    EXPECT_EQ(c.provinces[2].code, "PN");
    EXPECT_EQ(c.provinces[3].code, "UD");
    EXPECT_EQ(c.provinces[3].degreeDays, 2323);
    EXPECT_EQ(c.provinceNames[3], "UDINE             ");
    EXPECT_EQ(c.provinces[4].code, "");
    EXPECT_TRUE(f.messages.texts.empty());
}

TEST(ReadProvinces, MissingFileIsToldAndNothingIsRead) {
    Fixture f;
    readProvinces(*f.app);
    ASSERT_EQ(f.messages.texts.size(), 1u);
    EXPECT_EQ(f.messages.texts[0], " IL FILE:" + f.scratch.folder() + "archivi_pdc/province.csv NON ESISTE!");
    EXPECT_EQ(f.app->climate.provinceCount, 0);
}

TEST(ReadProvinces, AHundredAndFirstProvinceIsARangeErrorAtItsLine) {
    Fixture f;
    std::string bytes = "\r\n"; // an empty first line: the 101st province is on line 102
    for (int k = 1; k <= 101; ++k)
        bytes += provinceLine("P" + std::to_string(k % 10), "PROVINCIA         ", formatInt(k, 4), "1",
                              " -5.0", " 2000") +
                 "\r\n";
    f.write("province.csv", bytes);
    EXPECT_TRUE(throwsNaming<RangeError>([&] { readProvinces(*f.app); }, f.path("province.csv"), "102"));
    const ClimateStore& c = f.app->climate;
    EXPECT_EQ(c.provinceCount, 100);
    EXPECT_DOUBLE_EQ(c.provinces[100].altitude, 100);
    EXPECT_EQ(c.provinces[101].code, ""); // nothing of the refused line stored
}

TEST(ReadProvinces, ABadNumberNamesTheFileAndLine) {
    Fixture f;
    f.write("province.csv", provinceLine("GO", "GORIZIA           ", "  84", "1", " -5.0", " 2333") + "\r\n" +
                                provinceLine("UD", "UDINE             ", " 113", "1", " -5.0", "99999") +
                                "\r\n");
    EXPECT_TRUE(throwsNaming<RangeError>([&] { readProvinces(*f.app); }, f.path("province.csv"), "riga 2"));
    EXPECT_EQ(f.app->climate.provinceCount, 1);
}

// ---------- daticlimaticicomuni.csv ----------

// The municipality of one line, read into a fresh record.
MunicipalityRecord municipalityOf(std::string_view line) {
    MunicipalityRecord m;
    readMunicipalityLine(line, m);
    return m;
}

TEST(MunicipalityFromLine, SplitsTheSixFields) {
    struct Case {
        std::string line;
        const char* code;
        std::string name;
        int altitude;
        int gg;
        const char* zone;
        int province;
    } cases[] = {
        {"UD;Udine;113;2323;E;3", "UD", "Udine", 113, 2323, "E", 3},
        // Runs of separators count as one, a leading and a trailing ";" are skipped.
        {";UD;;Udine;;;113;2323;E;3;", "UD", "Udine", 113, 2323, "E", 3},
        // Decimal commas, truncation toward zero.
        {"UD;Udine;12,5;2323,9;E;3,7", "UD", "Udine", 12, 2323, "E", 3},
        {"UD;Udine;-9,5;0;E;-2", "UD", "Udine", -9, 0, "E", -2},
        // The comma becomes a point in a name too.
        {"RE;Reggio, Emilia;58;2560;E;7", "RE", "Reggio. Emilia", 58, 2560, "E", 7},
        // Zone and province code keep 5 characters, a name 40; fields after the sixth are not looked at.
        {"UDINESE;Udine;113;2323;EFGHIJ;3", "UDINE", "Udine", 113, 2323, "EFGHI", 3},
        {"UD;" + std::string(45, 'N') + ";113;2323;E;3;x;y;z", "UD", std::string(40, 'N'), 113, 2323, "E", 3},
        {"UD;Udine;113;2323;E;3;1,5", "UD", "Udine", 113, 2323, "E", 3},
        // A number counts with its first 40 characters.
        {"UD;Udine;" + std::string(38, '0') + "123;2323;E;3", "UD", "Udine", 12, 2323, "E", 3},
    };
    for (const auto& c : cases) {
        MunicipalityRecord m = municipalityOf(c.line);
        EXPECT_EQ(m.provinceCode, c.code) << c.line;
        EXPECT_EQ(m.name, c.name) << c.line;
        EXPECT_EQ(m.altitude, c.altitude) << c.line;
        EXPECT_EQ(m.degreeDays, c.gg) << c.line;
        EXPECT_EQ(m.zone, c.zone) << c.line;
        EXPECT_EQ(m.provinceIndex, c.province) << c.line;
        EXPECT_DOUBLE_EQ(m.designTemp, 0.0);
    }
}

TEST(MunicipalityFromLine, ReusedRecordKeepsNothingOfTheLineBefore) {
    MunicipalityRecord m;
    readMunicipalityLine("UDINESE;" + std::string(40, 'L') + ";113;2323;EFGHIJ;3", m);
    m.designTemp = -5;
    readMunicipalityLine("GO;Gorizia;84;2333;E;1", m);
    EXPECT_EQ(m.provinceCode, "GO");
    EXPECT_EQ(m.name, "Gorizia");
    EXPECT_EQ(m.zone, "E");
    EXPECT_EQ(m.altitude, 84);
    EXPECT_EQ(m.provinceIndex, 1);
    EXPECT_DOUBLE_EQ(m.designTemp, 0.0);
}

TEST(MunicipalityFromLine, NumbersOutsideTheirTypesAreRangeErrors) {
    for (const char* line : {"UD;Udine;113;65536;E;3", "UD;Udine;113;-1;E;3", "UD;Udine;3000000000;2323;E;3",
                             "UD;Udine;113;2323;E;3000000000"})
        EXPECT_THROW(municipalityOf(line), RangeError) << line;
    // The province index is checked when it is applied.
    EXPECT_EQ(municipalityOf("UD;Udine;113;2323;E;70000").provinceIndex, 70000);
    // Values no place can have.
    EXPECT_EQ(thrownText<DataError>([] { municipalityOf("UD;Udine;9999;2323;E;3"); }),
              W("l'altitudine (campo 3) vale 9999, fuori dall'intervallo da -10 a 4900 m"));
    EXPECT_EQ(thrownText<DataError>([] { municipalityOf("UD;Udine;113;6001;E;3"); }),
              W("i gradi giorno (campo 4) vale 6001, fuori dall'intervallo da 0 a 6000"));
    EXPECT_EQ(thrownText<DataError>([] { municipalityOf("GO;Gorizia;84"); }),
              W("attesi 6 campi separati da \";\", trovati 3"));
}

TEST(ReadMunicipalities, EveryLineIsARecordEmptyLinesToo) {
    Fixture f;
    f.write("daticlimaticicomuni.csv",
            "UD;CODROIPO;43;2340;E;3\r\n\r\nGO;GORIZIA;84;2333;E;1\r\nTS;TRIESTE;2;2102;E;0\r\n");
    EXPECT_EQ(readMunicipalities(*f.app), 4);
    const ClimateStore& c = f.app->climate;
    EXPECT_EQ(c.municipalities[1].name, "CODROIPO");
    EXPECT_EQ(c.municipalities[2].name, "CODROIPO"); // the empty line repeats it
    EXPECT_EQ(c.municipalities[2].degreeDays, 2340);
    EXPECT_EQ(c.municipalities[3].name, "GORIZIA");
    EXPECT_EQ(c.municipalities[3].provinceIndex, 1);
    EXPECT_EQ(c.municipalities[4].name, "TRIESTE");
    EXPECT_EQ(c.municipalities[4].provinceIndex, 0);
    EXPECT_EQ(c.municipalities[5].name, "");
    EXPECT_EQ(c.municipalityLinesRead, 4);
    EXPECT_TRUE(f.messages.texts.empty());
}

TEST(ReadMunicipalities, MissingFileIsToldAndNothingIsRead) {
    Fixture f;
    EXPECT_EQ(readMunicipalities(*f.app), 0);
    ASSERT_EQ(f.messages.texts.size(), 1u);
    EXPECT_EQ(f.messages.texts[0],
              " IL FILE:" + f.scratch.folder() + "archivi_pdc/daticlimaticicomuni.csv NON ESISTE!");
    EXPECT_EQ(f.app->climate.municipalities[1].name, "");
}

TEST(ReadMunicipalities, LineBeyondTheTableIsARangeErrorAndEarlierRecordsStay) {
    Fixture f;
    std::string bytes;
    for (std::size_t j = 1; j <= kMunicipalityCapacity; ++j)
        bytes += "UD;COMUNE " + std::to_string(j) + ";100;2000;E;1\r\n";
    bytes += "UD;OLTRE;100;2000;E;1\r\n";
    f.write("daticlimaticicomuni.csv", bytes);
    EXPECT_TRUE(throwsNaming<RangeError>([&] { readMunicipalities(*f.app); },
                                         f.path("daticlimaticicomuni.csv"), "8201"));
    EXPECT_EQ(f.app->climate.municipalities[8200].name, "COMUNE 8200");
}

TEST(ReadMunicipalities, BadDegreeDaysNameTheFileAndLine) {
    Fixture f;
    f.write("daticlimaticicomuni.csv", "UD;CODROIPO;43;2340;E;3\r\nUD;UDINE;113;99999;E;3\r\n");
    EXPECT_TRUE(throwsNaming<RangeError>([&] { readMunicipalities(*f.app); },
                                         f.path("daticlimaticicomuni.csv"), "riga 2"));
    EXPECT_EQ(f.app->climate.municipalities[1].name, "CODROIPO");
    EXPECT_EQ(f.app->climate.municipalities[2].name, "");
}

TEST(ReadMunicipalities, ALineThatIsNotAMunicipalityStopsTheLoadingNamingFileAndLine) {
    const std::string good = "UD;CODROIPO;43;2340;E;3\r\n";
    struct Case {
        std::string bytes;
        bool withProvinces; // three provinces read before, as at start-up
        std::string message;
    } cases[] = {
        // An empty field does not exist: the later fields would move down and the letter E be read as degree
        // days.
        {good + "UD;Udine;;2323;E;3\r\n", false, " alla riga 2: attesi 6 campi separati da \";\", trovati 5"},
        {good + "\r\nUD;Udine;113\r\n", false, " alla riga 3: attesi 6 campi separati da \";\", trovati 3"},
        {good + "UD;Udine;113;2323;E;tre\r\n", false,
         " alla riga 2: l'indice della provincia (campo 6) non è un numero: «tre»"},
        {good + "UD;Udine;1O3;2323;E;3\r\n", false,
         " alla riga 2: l'altitudine (campo 3) non è un numero: «1O3»"},
        {good + "UD;Udine;113 ; 2323;E;3\r\n", false,
         " alla riga 2: l'altitudine (campo 3) non è un numero: «113 »"},
        {good + "UD;Udine;113;1e999;E;3\r\n", false,
         " alla riga 2: i gradi giorno (campo 4) non è un numero: «1e999»"},
        {good + "UD;Udine;113;2323;E;4\r\n", true,
         " alla riga 2: la provincia di riferimento 4 (campo 6) non esiste: il file delle province ne ha 3"},
        {good + "UD;Udine;113;2323;E;-1\r\n", true,
         " alla riga 2: la provincia di riferimento -1 (campo 6) non esiste: il file delle province ne ha 3"},
        {"", false, ": nessun comune (il file è vuoto)"},
    };
    for (const auto& c : cases) {
        Fixture f;
        if (c.withProvinces) f.app->climate.provinceCount = 3;
        f.write("daticlimaticicomuni.csv", c.bytes);
        EXPECT_EQ(thrownText<DataError>([&] { readMunicipalities(*f.app); }),
                  W("ERRORE nel file ") + f.path("daticlimaticicomuni.csv") + W(c.message));
        // What was read before the bad line stays.
        if (!c.bytes.empty()) {
            EXPECT_EQ(f.app->climate.municipalities[1].name, "CODROIPO");
        }
    }
}

// ---------- the chooser's municipality list ----------

TEST(MunicipalityListLine, FollowsTheListLayout) {
    ClimateStore climate;
    climate.provinceNames[3] = "UDINE             ";
    auto set = [&](std::size_t j, std::string name, int gg, std::string zone, int alt, std::string code,
                   int p) {
        MunicipalityRecord& m = climate.municipalities[j];
        m.name = std::move(name);
        m.degreeDays = static_cast<std::uint16_t>(gg);
        m.zone = std::move(zone);
        m.altitude = alt;
        m.provinceCode = std::move(code);
        m.provinceIndex = p;
    };
    set(5, "UDINE", 2323, "E", 113, "UD", 3);
    set(12, "TRIESTE", 2102, "E", 2, "TS", 0);
    set(845, "SAN MICHELE AL TAGLIAMENTO", 2471, "E", 4, "VE", 3);
    set(7000, "PASSO DELLO STELVIO", 12345, "F", 12345, "SOx", 3);
    set(8200, "FUORI LISTA", 1, "A", 1, "XX", 0);
    struct Case {
        std::size_t j;
        std::string line;
    } cases[] = {
        {5, "   5 UDINE                2323 E  113 UD UDINE             "},
        {12, "  12 TRIESTE              2102 E    2 TS n.d."},
        {845, " 845 SAN MICHELE AL TAGLI 2471 E    4 VE UDINE             "},
        {7000, "7000 PASSO DELLO STELVIO  12345 F 12345 SO UDINE             "},
        {8103, "8103                         0     0  n.d."}, // beyond the file: empty name, zeros
    };
    for (const auto& c : cases)
        EXPECT_EQ(municipalityListLine(climate, c.j), c.line) << c.j;
}

TEST(MunicipalityListLine, ProvinceIndexOutsideTheNameTableIsARangeError) {
    ClimateStore climate;
    for (int p : {101, -1, 70000}) {
        climate.municipalities[1].provinceIndex = p;
        EXPECT_THROW(municipalityListLine(climate, 1), RangeError) << p;
    }
    climate.municipalities[1].provinceIndex = 100; // inside the table but never read: an empty name
    EXPECT_EQ(municipalityListLine(climate, 1), "   1                         0     0  ");
}

} // namespace
} // namespace pdc
