/*
 * Checks the values setProjectDefaults gives a new project, both the captions and the 928-byte
 * record. The record is saved with saveProject, read back as raw bytes and decoded at fixed
 * offsets by the two helpers, so a field that moved fails here even if saving and loading still
 * agree with each other. The last test saves, loads and saves again to show that only the file
 * name differs.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/project/project_defaults.h"
#include "engine/project/project_file.h"
#include "test_support.h"

using namespace pdc;
using pdc::test::TempDir;
using pdc::test::TestApp;

namespace {

// Copied with memcpy because an offset into a string's buffer need not be aligned for a double.
// The 8 bytes are taken in the machine's own order.
double doubleAt(const std::string& bytes, std::size_t at) {
    double v;
    std::memcpy(&v, bytes.data() + at, 8);
    return v;
}
// Low byte first: the bytes E9 12 give 233 + 18 * 256 = 4841. The casts keep a byte above 127 from
// turning negative where char is signed.
int u16At(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

} // namespace

TEST(ProjectDefaults, CaptionsAreTheSystemTextsInWindows1252) {
    TestApp app;
    // Planted so that caption 17 passes only if the defaults overwrite it with an empty text.
    app->ui.parameterCaptions[17] = "leftover";
    setProjectDefaults(*app);
    struct Case {
        int index;
        const char* bytes; // Windows-1252
    } cases[] = {
        {1, "temperatura esterna progetto"},
        {2, "temperatura minima attivazione PDC"},
        {3, "temperatura massima attivazione impianto"},
        {4, "altezza slm"},
        {5, "gradi giorno"},
        {6, "zona climatica"},
        {7, "giorni riscaldamento"},
        {8, "temperatura mandata riscaldamento"},
        {9, "temperatura ingresso ACS"},
        {10, "costo energia elettrica[Euro/kwh]"},
        {11, "superfice appartamento[mq]"},
        {12, "Fabbisogno termico climatizzazione [kwh/mq]"},
        {13, "volume riscaldato edificio [mc]"},
        {14, "maggiorazione fabbisogno termico %"},
        {15, "diffusivit\xE0 terreno[]"},
        {16, "profondita sonda geotermica[m]"},
        {17, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app->ui.parameterCaptions[c.index], c.bytes) << "caption " << c.index;
}

// The defaults as they land in the project file, read back at the offsets of the record layout.
TEST(ProjectDefaults, NewProjectBytesOnDisk) {
    TestApp app;
    app->project.flowTemp = 99; // whatever was there before is replaced
    app->project.sheetHt = 12;
    setProjectDefaults(*app);
    TempDir dir;
    saveProject(*app, dir.file("nuovo.gen"));
    std::string b = pdc::test::fileText(dir.file("nuovo.gen"));
    // Has to stop the test on failure, since the reads below go as far as the double at 920, which
    // ends exactly at 928.
    ASSERT_EQ(b.size(), 928u);

    struct Real {
        std::size_t at;
        double value;
    } reals[] = {
        {144, -5.0}, {152, -10.0}, {160, 16.0}, {840, 111}, {832, 2323}, {848, 180}, {776, 35},
        {784, 55},   {824, 0.2},   {888, 120},  {816, 100}, {880, 500},  {792, 20},  {808, 0.5},
        {800, 1.0},  {896, 10.0},  {904, 50.0}, {912, 6.5}, {864, 0},    {920, 0},   {136, 0},
        {168, 2140}, {176, 1770},  {184, 1580}, {192, 590}, {200, 0},    {232, 0},   {240, 410},
        {248, 1520}, {256, 1980},  {264, 400},  {352, 400}, {360, 0},
    };
    for (const auto& r : reals)
        EXPECT_EQ(doubleAt(b, r.at), r.value) << "offset " << r.at;

    struct Word {
        std::size_t at;
        int value;
    } words[] = {{456, 1}, {458, 1}, {734, 1}, {736, 3}, {738, 4841}, {740, 1}, {742, 0}, {744, 0}};
    for (const auto& w : words)
        EXPECT_EQ(u16At(b, w.at), w.value) << "offset " << w.at;

    // A text is stored as a length byte followed by its characters: 5, then Udine.
    EXPECT_EQ(b.substr(472, 6), std::string("\x05Udine"));
    EXPECT_EQ(b.substr(603, 6), std::string("\x05Udine"));
    // The literal is split because "\x01E" would be read as the single byte 0x1E.
    EXPECT_EQ(b.substr(856, 2), std::string("\x01"
                                            "E"));
    EXPECT_EQ(b[0], '\0');   // no file name
    EXPECT_EQ(b[131], '\0'); // outdoor air as cold source
    // Bytes between fields, such as 132 to 135 before the double at 136, must be zero too, or
    // equal projects could give different files.
    for (std::size_t gap : {132u, 133u, 134u, 135u, 460u, 463u, 746u, 751u, 862u, 863u})
        EXPECT_EQ(b[gap], '\0') << "gap byte " << gap;
}

TEST(ProjectDefaults, NewProjectRoundTripsToTheSame928Bytes) {
    TestApp app;
    setProjectDefaults(*app);
    TempDir dir;
    saveProject(*app, dir.file("a.gen"));
    TestApp other;
    loadProject(*other, dir.file("a.gen"));
    saveProject(*other, dir.file("b.gen"));
    std::string a = pdc::test::fileText(dir.file("a.gen"));
    std::string b = pdc::test::fileText(dir.file("b.gen"));
    // The second file names itself; everything after the file name is identical.
    ASSERT_EQ(b.size(), 928u);
    // Bytes 0 to 130 hold the file name with its length byte, so the comparison starts just after
    // them.
    EXPECT_EQ(a.substr(131), b.substr(131));
    // The name is the path of a.gen, which loadProject put in the record; saving to b.gen does not
    // replace it.
    EXPECT_EQ(static_cast<unsigned char>(b[0]), dir.file("a.gen").size());
    // Read back without the name change, the record is byte for byte the same.
    other->project.projectFileName.clear();
    EXPECT_EQ(pdc::test::recordBytes(other->project), a);
}
