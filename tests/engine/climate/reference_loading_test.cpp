// Start-up loading of the reference files, on the fixture folder and on broken folders.
#include "engine/reference_loading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "climate_test_support.h"
#include "engine/building/materials_file.h"
#include "engine/building/walls_file.h"
#include "engine/climate/climate_files.h"
#include "engine/heatpump/declared_data.h"
#include "engine/heatpump/heatpump_archive.h"
#include "engine/heatpump/part_load.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text_file.h"
#include "engine/shell/text_grid.h"
#include "engine/state/app_state.h"

#include "expect_error.h"

using pdc::test::thrownText;
using pdc::test::throwsNaming;

namespace pdc {
namespace {

using testing::ScratchFolder;
using testing::syntheticTenths;

const std::string kFixtures = std::string(PDC_FIXTURES_DIR) + "/";

// The province lines of a small "province.csv".
std::string provinceFile(int lines) {
    std::string bytes;
    for (int k = 1; k <= lines; ++k)
        bytes += "UD UDINE               113 1  -5.0  2323\r\n";
    return bytes;
}

// Splits " IL FILE:<path> NON ESISTE!" into its path; empty when the text has another form.
std::string missingPath(const std::string& message) {
    const std::string head = " IL FILE:", tail = " NON ESISTE!";
    if (message.size() < head.size() + tail.size() || message.compare(0, head.size(), head) != 0 ||
        message.compare(message.size() - tail.size(), tail.size(), tail) != 0)
        return {};
    return message.substr(head.size(), message.size() - head.size() - tail.size());
}

std::vector<std::string> messagesNaming(const RecordingMessages& m, const std::string& fileName) {
    std::vector<std::string> found;
    for (const auto& t : m.texts)
        if (t.find(fileName) != std::string::npos) found.push_back(t);
    return found;
}

TEST(LoadReferenceData, ReadsTheFixtureFolder) {
    RecordingMessages messages;
    auto app = std::make_unique<AppState>(messages);
    app->ui.simplifiedReportChecked = true;
    app->climate.yearHours = 1;
    app->report.reportLineStyles[5] = 3;
    app->charts.graphList[8].title = "grafico vecchio";
    app->heatPumps.heatPumpSizeFactor = 2.0;
    loadReferenceData(*app, kFixtures);

    EXPECT_EQ(app->folders.archivesFolder, kFixtures + "archivi_pdc/");
    EXPECT_EQ(app->folders.projectsFolder, kFixtures + "progetti_pdc/");
    EXPECT_EQ(app->folders.documentationFolder, kFixtures + "pdc_documentazione/");
    EXPECT_FALSE(app->ui.simplifiedReportChecked);
    EXPECT_EQ(app->climate.yearHours, 8760);
    EXPECT_EQ(app->report.reportLineStyles[5], 0);
    EXPECT_EQ(app->charts.graphList[8].title, "");
    EXPECT_DOUBLE_EQ(app->heatPumps.heatPumpSizeFactor, 1.0);

    // Every message is a missing-file message for a file that really is not in the fixture folder (files
    // other helpers have not added yet); none is about the climate files.
    for (const auto& t : messages.texts) {
        std::string path = missingPath(t);
        EXPECT_FALSE(path.empty()) << t;
        EXPECT_EQ(path.rfind(kFixtures + "archivi_pdc/", 0), 0u) << t;
        EXPECT_FALSE(fileExists(path)) << t;
    }
    for (const char* ours : {"totaleW.txt", "province.csv", "daticlimaticicomuni.csv"})
        EXPECT_TRUE(messagesNaming(messages, ours).empty()) << ours;

    const ClimateStore& c = app->climate;
    ASSERT_EQ(c.allHourlyTempsCount, 3 * 8760);
    int wrong = 0;
    for (int k = 1; k <= 3; ++k)
        for (int h = 1; h <= 8760; ++h)
            if (std::abs(c.hourlyTemp(static_cast<std::size_t>((k - 1) * 8760 + h)) - syntheticTenths(k, h)) >
                1e-9)
                ++wrong;
    EXPECT_EQ(wrong, 0);
    // Worked by hand: Udine, 1 January 00:00: 13.6 - 10 cos(2 pi 14/365) - 5 cos(pi/3) = 1.389.
    EXPECT_DOUBLE_EQ(c.hourlyTemp(2 * 8760 + 1), 1.4);
    // Gorizia, 15 January, fifth hour: 13.5 - 10 - 5.
    EXPECT_DOUBLE_EQ(c.hourlyTemp(14 * 24 + 5), -1.5);
    // Pordenone, 17 July, hour 17: 12.8 + 10 * 0.99996 + 5 = 27.7996.
    EXPECT_DOUBLE_EQ(c.hourlyTemp(8760 + 197 * 24 + 17), 27.8);

    ASSERT_EQ(c.provinceCount, 3);
    const ProvinceRecord& udine = c.provinces[3];
    EXPECT_EQ(udine.code, "UD");
    EXPECT_EQ(udine.name, "UDINE             ");
    EXPECT_DOUBLE_EQ(udine.altitude, 113);
    EXPECT_EQ(udine.gradientClass, 1);
    EXPECT_DOUBLE_EQ(udine.designTemp, -5.0);
    EXPECT_EQ(udine.degreeDays, 2323);
    EXPECT_EQ(c.provinceNames[1], "GORIZIA           ");
    EXPECT_EQ(c.provinces[2].degreeDays, 2459);

    // The fixture's nine municipalities follow 4832 empty lines, so that UDINE is municipality 4841 as in a
    // new project; each empty line at the start is an empty record. After them one closing record is
    // repeated by 3261 empty lines up to 8103, so the names stay in alphabetical order over the whole list.
    EXPECT_EQ(c.municipalityLinesRead, 8103);
    const MunicipalityRecord& udineTown = c.municipalities[4841];
    EXPECT_EQ(udineTown.name, "UDINE");
    EXPECT_EQ(udineTown.altitude, 113);
    EXPECT_EQ(udineTown.degreeDays, 2323);
    EXPECT_EQ(udineTown.zone, "E");
    EXPECT_EQ(udineTown.provinceCode, "UD");
    EXPECT_EQ(udineTown.provinceIndex, 3);
    EXPECT_EQ(c.municipalities[4838].name, "TARVISIO");
    EXPECT_EQ(c.municipalities[4838].altitude, 732);
    EXPECT_EQ(c.municipalities[1].name, "");
    EXPECT_EQ(c.municipalities[4832].provinceIndex, 0);
    EXPECT_EQ(c.municipalities[4842].name, "ZZZ FINE ELENCO");
    EXPECT_EQ(c.municipalities[8103].name, "ZZZ FINE ELENCO");
    EXPECT_EQ(c.municipalities[8103].zone, "F");

    // The chooser's list, built when first asked for.
    const auto& list = municipalityList(app->climate);
    EXPECT_EQ(list[1], "   1                         0     0  n.d.");
    EXPECT_EQ(list[4832], "4832                         0     0  n.d.");
    EXPECT_EQ(list[4833], "4833 CIVIDALE DEL FRIULI  2676 E  135 UD UDINE             ");
    EXPECT_EQ(list[4835], "4835 GORIZIA              2333 E   84 GO GORIZIA           ");
    EXPECT_EQ(list[4837], "4837 PORDENONE            2459 E   24 PN PORDENONE         ");
    EXPECT_EQ(list[4840], "4840 TRIESTE              2102 E    2 TS n.d.");
    EXPECT_EQ(list[4841], "4841 UDINE                2323 E  113 UD UDINE             ");
    EXPECT_EQ(list[4842], "4842 ZZZ FINE ELENCO         0 F    0 XX n.d.");
    EXPECT_EQ(list[8103], "8103 ZZZ FINE ELENCO         0 F    0 XX n.d.");

    // The default project was put in place before the files were read, and points at the fixture's Udine.
    EXPECT_EQ(app->project.selectedMunicipality, 4841);
    EXPECT_EQ(app->project.referenceProvince, 3);
    // The catalogue readers ran on their fixture files.
    EXPECT_GT(app->heatPumps.heatPumpCount, 0);
    EXPECT_FALSE(app->heatPumps.partLoadClasses[1].name.empty());
}

TEST(LoadReferenceData, MissingProvinceFileIsToldOnceAndLoadingGoesOn) {
    ScratchFolder exe;
    exe.write("archivi_pdc/totaleW.txt", "950300\r\n130679\r\n");
    exe.write("archivi_pdc/daticlimaticicomuni.csv", "UD;UDINE;113;2323;E;3\r\n");
    RecordingMessages messages;
    auto app = std::make_unique<AppState>(messages);
    loadReferenceData(*app, exe.folder());

    auto aboutProvinces = messagesNaming(messages, "province.csv");
    ASSERT_EQ(aboutProvinces.size(), 1u);
    EXPECT_EQ(aboutProvinces[0], " IL FILE:" + exe.folder() + "archivi_pdc/province.csv NON ESISTE!");
    EXPECT_TRUE(messagesNaming(messages, "daticlimaticicomuni.csv").empty());
    EXPECT_EQ(app->climate.allHourlyTempsCount, 2);
    EXPECT_EQ(app->climate.provinceCount, 0);
    EXPECT_EQ(app->climate.municipalities[1].name, "UDINE");
    // The list is filled; the reference province has no name to show.
    EXPECT_EQ(municipalityList(app->climate)[1], "   1 UDINE                2323 E  113 UD ");
    EXPECT_EQ(municipalityList(app->climate)[2], "   2                         0     0  n.d.");
}

TEST(LoadReferenceData, MissingHourlyFileStopsBeforeAnyOtherFile) {
    ScratchFolder exe;
    exe.write("archivi_pdc/province.csv", provinceFile(3));
    exe.write("archivi_pdc/daticlimaticicomuni.csv", "UD;UDINE;113;2323;E;3\r\n");
    RecordingMessages messages;
    auto app = std::make_unique<AppState>(messages);
    EXPECT_TRUE(throwsNaming<IoError>([&] { loadReferenceData(*app, exe.folder()); },
                                      exe.folder() + "archivi_pdc/totaleW.txt"));
    EXPECT_TRUE(messages.texts.empty()); // no later reader ran, so none reported a missing file
    EXPECT_EQ(app->folders.archivesFolder, exe.folder() + "archivi_pdc/");
    EXPECT_EQ(app->climate.provinceCount, 0);
    EXPECT_EQ(app->climate.municipalities[1].name, "");
    EXPECT_EQ(municipalityList(app->climate)[1], "");
}

TEST(LoadReferenceData, TooManyProvincesStopsLoadingAndKeepsWhatWasRead) {
    ScratchFolder exe;
    exe.write("archivi_pdc/totaleW.txt", "950300\r\n");
    exe.write("archivi_pdc/province.csv", provinceFile(101));
    exe.write("archivi_pdc/daticlimaticicomuni.csv", "UD;UDINE;113;2323;E;3\r\n");
    RecordingMessages messages;
    auto app = std::make_unique<AppState>(messages);
    EXPECT_THROW(loadReferenceData(*app, exe.folder()), RangeError);
    EXPECT_EQ(app->climate.allHourlyTempsCount, 1);
    EXPECT_EQ(app->climate.provinceCount, 100);
    EXPECT_EQ(app->climate.municipalities[1].name, "");
    EXPECT_TRUE(messages.texts.empty());
}

TEST(LoadReferenceData, AProvinceIndexBeyondTheProvincesStopsTheLoadingAtItsLine) {
    ScratchFolder exe;
    exe.write("archivi_pdc/totaleW.txt", "950300\r\n");
    exe.write("archivi_pdc/province.csv", provinceFile(1));
    exe.write("archivi_pdc/daticlimaticicomuni.csv", "UD;UDINE;113;2323;E;1\r\nXX;ALTROVE;5;100;A;150\r\n");
    RecordingMessages messages;
    auto app = std::make_unique<AppState>(messages);
    std::optional<std::string> refusal =
        thrownText<DataError>([&] { loadReferenceData(*app, exe.folder()); });
    EXPECT_EQ(refusal, W("ERRORE nel file ") + app->folders.archivesFolder +
                           W("daticlimaticicomuni.csv alla riga 2: la provincia di "
                             "riferimento 150 (campo 6) non esiste: "
                             "il file delle province ne ha 1"));
    EXPECT_EQ(app->climate.municipalities[1].name, "UDINE");
    EXPECT_EQ(app->climate.municipalities[2].provinceIndex, 0);
    EXPECT_EQ(app->heatPumps.heatPumpCount, 0); // the later files are not read
}

// A catalogue read again after its file was removed, or replaced by a folder: a missing file is told and
// leaves what was read before; a folder is an input/output error naming it, and leaves the catalogue
// empty, as a reading that fails half-way does (the base curves, which are no catalogue of the user's,
// stay). Either way the file is noted as absent, so that one written there later by another program is a
// change on disk.
TEST(LoadReferenceData, ACatalogueThatIsMissingOrAFolder) {
    struct Case {
        const char* file;
        std::function<void(AppState&)> read;
        std::function<double(const AppState&)> held; // what the reading leaves of the catalogue
        bool emptiedByAFolder;
        bool stamped;
    } cases[] = {
        {"materiali.csv", [](AppState& a) { readMaterialsCatalogue(a); },
         [](const AppState& a) { return double(a.building.materialCount); }, true, true},
        {"paretip.csv", [](AppState& a) { readWallArchive(a, a.folders.archivesFolder + "paretip.csv"); },
         [](const AppState& a) { return double(a.building.wallCount) + a.building.wallArchive[1].K; }, true,
         true},
        {"semplificato_nuovo.csv", [](AppState& a) { readHeatPumpArchive(a, "semplificato_nuovo.csv"); },
         [](const AppState& a) {
             return double(a.heatPumps.heatPumpCount) + a.heatPumps.heatPumpArchive[1].power[2][1];
         },
         true, true},
        {"onoffinverter.csv", [](AppState& a) { readPartLoadClasses(a, "onoffinverter.csv"); },
         [](const AppState& a) {
             return double(a.heatPumps.partLoadClasses[1].name.size()) +
                    a.heatPumps.partLoadClasses[1].factor[1];
         },
         true, true},
        {"valori_base3.csv", [](AppState& a) { readBaseCurves(a); },
         [](const AppState& a) {
             return a.heatPumps.baseCurves.basePower[1][1] + a.heatPumps.baseCurves.baseCop[3][17];
         },
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ScratchFolder exe;
        std::filesystem::create_directories(exe.folder() + "archivi_pdc");
        for (const auto& entry : std::filesystem::directory_iterator(kFixtures + "archivi_pdc"))
            std::filesystem::copy_file(entry.path(), std::filesystem::path(exe.folder() + "archivi_pdc") /
                                                         entry.path().filename());
        RecordingMessages messages;
        auto app = std::make_unique<AppState>(messages);
        loadReferenceData(*app, exe.folder());
        const double loaded = c.held(*app);
        ASSERT_GT(loaded, 0);
        const std::string path = exe.folder() + "archivi_pdc/" + c.file;

        std::filesystem::remove(path);
        messages.texts.clear();
        c.read(*app);
        EXPECT_EQ(messages.texts, std::vector<std::string>{" IL FILE:" + path + " NON ESISTE!"});
        EXPECT_EQ(c.held(*app), loaded);

        std::filesystem::create_directory(path);
        messages.texts.clear();
        EXPECT_EQ(thrownText<IoError>([&] { c.read(*app); }),
                  ioErrorText(path, W("impossibile leggere, è una cartella")));
        EXPECT_TRUE(messages.texts.empty());
        EXPECT_EQ(c.held(*app), c.emptiedByAFolder ? 0 : loaded);
        if (c.stamped) {
            EXPECT_FALSE(app->disk.changedSinceRemembered(path));
            std::filesystem::remove(path);
            exe.write(std::string("archivi_pdc/") + c.file, "written by another program\r\n");
            EXPECT_TRUE(app->disk.changedSinceRemembered(path));
        }
    }
}

// The declared data: a file that is not there, or a folder in its place, means no data, without a message
// or an error; a file read is noted as read.
TEST(LoadReferenceData, DeclaredDataThatIsMissingOrAFolderIsNoData) {
    ScratchFolder exe;
    const std::string path = exe.write("archivi_pdc/dati_en14825.csv", "MIA POMPA\r\n35;4.5;3.9\r\n");
    exe.write("archivi_pdc/semplificato_nuovo.csv", "MIA POMPA,2\r\n1;2;3\r\n4;5;6\r\n");
    RecordingMessages messages;
    auto app = std::make_unique<AppState>(messages);
    app->folders.archivesFolder = exe.folder() + "archivi_pdc/";
    readHeatPumpArchive(*app, "semplificato_nuovo.csv");
    readDeclaredData(*app);
    ASSERT_EQ(app->heatPumps.declaredData[1].application[0].value[0], 4.5);
    EXPECT_FALSE(app->disk.changedSinceRemembered(path));

    std::filesystem::remove(path);
    EXPECT_TRUE(app->disk.changedSinceRemembered(path));
    readDeclaredData(*app);
    EXPECT_TRUE(app->heatPumps.declaredData[1].empty());

    std::filesystem::create_directory(path);
    readDeclaredData(*app);
    EXPECT_TRUE(app->heatPumps.declaredData[1].empty());
    EXPECT_FALSE(app->disk.changedSinceRemembered(path));
    EXPECT_TRUE(messages.texts.empty());
}

// The catalogues read again from shorter files than the ones read before: nothing of the longer ones is
// left, neither the records after the last one nor the layers or tables of a record beyond its new ones.
TEST(LoadReferenceData, ACatalogueReadAgainFromAShorterFileKeepsNothingOfTheLongerOne) {
    ScratchFolder dir;
    RecordingMessages messages;
    auto app = std::make_unique<AppState>(messages);
    app->folders.archivesFolder = dir.folder();
    auto readAll = [&] {
        readMaterialsCatalogue(*app);
        readWallArchive(*app, dir.folder() + "paretip.csv");
        readHeatPumpArchive(*app, "semplificato_nuovo.csv");
        readDeclaredData(*app);
        readPartLoadClasses(*app, "onoffinverter.csv");
    };
    dir.write("materiali.csv", "ACCIAIO;48;7800;477\r\nARIA;0,026;1;1005\r\nZINCO;110;7130;390\r\n");
    dir.write("paretip.csv", "#MURO\r\n 1.5\r\n2\r\n3\r\nA;1;2;3\r\nB;4;5;6\r\nC;7;8;9\r\n"
                             "#TETTO\r\n 0.3\r\n1\r\n1\r\nD;1;1;1\r\n");
    dir.write("semplificato_nuovo.csv", "POMPA A,2\r\n1;2;3\r\n4;5;6\r\nPOMPA B,1\r\n"
                                        "1 2 3 4 5 6 7 8 9 10 11 12\r\n1 2 3 4 5 6 7 8 9 10 11 12\r\n");
    dir.write("dati_en14825.csv", "POMPA A\r\n35;4.5\r\nPOMPA B\r\n55;3.2\r\n");
    dir.write("onoffinverter.csv", "#UNO\r\n 10; 50; 20; 60; 40; 70; 60; 80; 80; 90;100;100\r\n"
                                   "#DUE\r\n 10; 51; 20; 61; 40; 71; 60; 81; 80; 91;100;100\r\n");
    readAll();
    ASSERT_EQ(app->building.materialCount, 3);
    ASSERT_EQ(app->building.wallCount, 2);
    ASSERT_EQ(app->heatPumps.heatPumpCount, 2);
    ASSERT_EQ(app->heatPumps.declaredData[2].application[1].value[0], 3.2);
    ASSERT_EQ(app->heatPumps.partLoadClasses[2].name, "DUE");

    dir.write("materiali.csv", "ZINCO;110;7130;390\r\n");
    dir.write("paretip.csv", "#TETTO\r\n 2.5\r\n1\r\n1\r\nE;1,5;1;1\r\n");
    dir.write("semplificato_nuovo.csv", "POMPA B,2\r\n7;8;9\r\n1;2;3\r\n");
    dir.write("dati_en14825.csv", "POMPA B\r\n35;3.9\r\n");
    dir.write("onoffinverter.csv", "#TRE\r\n 10; 52; 20; 62; 40; 72; 60; 82; 80; 92;100;100\r\n");
    readAll();
    const auto& b = app->building;
    EXPECT_EQ(b.materialCount, 1);
    EXPECT_EQ(b.materialsCatalogue[1].name, "ZINCO");
    EXPECT_EQ(b.materialsCatalogue[1].lambda, 110);
    for (std::size_t i : {2, 3}) {
        EXPECT_EQ(b.materialsCatalogue[i].name, "") << i;
        EXPECT_EQ(b.materialsCatalogue[i].lambda + b.materialsCatalogue[i].specificHeat, 0) << i;
    }
    EXPECT_EQ(b.wallCount, 1);
    EXPECT_EQ(b.wallArchive[1].name, "TETTO");
    EXPECT_EQ(b.wallArchive[1].K, 2.5);
    EXPECT_EQ(b.wallArchive[1].layerLamCon[1], 1.5);
    EXPECT_EQ(b.wallArchive[1].layerName[2], "");
    EXPECT_EQ(b.wallArchive[1].layerR[3], 0);
    EXPECT_EQ(b.wallArchive[2].name, "");
    EXPECT_EQ(b.wallArchive[2].K, 0);
    EXPECT_EQ(b.wallArchive[2].layerName[1], "");
    EXPECT_EQ(b.wallArchive[2].position, 1);
    const auto& h = app->heatPumps;
    EXPECT_EQ(h.heatPumpCount, 1);
    EXPECT_EQ(h.heatPumpArchive[1].name, "POMPA B");
    EXPECT_EQ(h.heatPumpArchive[1].tableType, kTableNominal);
    EXPECT_EQ(h.heatPumpArchive[1].nominalPower[1], 7);
    EXPECT_EQ(h.heatPumpArchive[2].name, "");
    EXPECT_EQ(h.heatPumpArchive[2].tableType, kTableEmpty);
    EXPECT_EQ(h.heatPumpArchive[2].power[2][1] + h.heatPumpArchive[2].cop[5][3], 0);
    EXPECT_EQ(h.declaredData[1].application[0].value[0], 3.9);
    EXPECT_FALSE(h.declaredData[1].application[1].value[0].has_value());
    EXPECT_TRUE(h.declaredData[2].empty());
    EXPECT_EQ(h.partLoadClasses[1].name, "TRE");
    EXPECT_EQ(h.partLoadClasses[1].factor[1], 52);
    EXPECT_EQ(h.partLoadClasses[2].name, "");
    EXPECT_EQ(h.partLoadClasses[2].factor[1] + h.partLoadClasses[2].load[6], 0);
    EXPECT_TRUE(messages.texts.empty());
}

TEST(LoadReferenceData, ARelativeFolderGivesAbsolutePaths) {
    RecordingMessages messages;
    auto app = std::make_unique<AppState>(messages);
    std::string here = std::filesystem::current_path().generic_string();
    std::string expected = here + (here.back() == '/' ? "" : "/") + "no-such-folder/archivi_pdc/";
    EXPECT_TRUE(
        throwsNaming<IoError>([&] { loadReferenceData(*app, "no-such-folder"); }, expected + "totaleW.txt"));
    EXPECT_EQ(app->folders.archivesFolder, expected);
}

TEST(ExecutableFolder, IsTheFolderOfTheRunningProgram) {
    const std::string bin = std::filesystem::canonical(PDC_BIN_DIR).generic_string() + "/";
    EXPECT_EQ(executableFolder(nullptr), bin);
    EXPECT_EQ(executableFolder("elsewhere/program"), bin);
}

// A catalogue whose file cannot be read costs that catalogue alone: the others load whole, the damaged one
// is never saved over its file, every fault is told at once with the offer to put the original back, and
// the unreadable file is kept beside the original put back.
TEST(LoadReferenceData, AnUnreadableCatalogueCostsThatCatalogueAlone) {
    struct Case {
        Catalogue catalogue;
        const char* damage; // appended to the file: a line its reader refuses
        std::function<void(AppState&)> save;
    } cases[] = {
        {Catalogue::Materials, "SOLO UN NOME SENZA NUMERI\r\n",
         [](AppState& a) { saveMaterialsCatalogue(a, TextGrid(5, 2)); }},
        {Catalogue::Walls, "#PARETE ROTTA\r\nnon un numero\r\n", [](AppState& a) { saveWallArchive(a); }},
        {Catalogue::HeatPumps, "POMPA ROTTA,2\r\nnon;numeri;qui\r\n1;2;3\r\n",
         [](AppState& a) { writeHeatPumpArchive(a); }},
        {Catalogue::PartLoadClasses, "#CLASSE ROTTA\r\nnon;numeri\r\n",
         [](AppState& a) { writePartLoadClasses(a); }},
    };
    // What each catalogue holds when read: its count.
    auto counts = [](const AppState& a) {
        return std::vector<std::size_t>{a.building.materialCount, a.building.wallCount,
                                        a.heatPumps.heatPumpCount,
                                        std::size_t(!a.heatPumps.partLoadClasses[1].name.empty())};
    };
    RecordingMessages cleanMessages;
    auto clean = std::make_unique<AppState>(cleanMessages);
    loadReferenceData(*clean, kFixtures);
    const std::vector<std::size_t> whole = counts(*clean);
    EXPECT_TRUE(clean->catalogues.unreadableOnes().empty());

    for (const auto& c : cases) {
        const std::string name(catalogueFileName(c.catalogue));
        SCOPED_TRACE(name);
        ScratchFolder exe;
        const std::string archives = exe.folder() + "archivi_pdc/";
        std::filesystem::create_directories(archives + "originali");
        for (const auto& entry : std::filesystem::directory_iterator(kFixtures + "archivi_pdc")) {
            std::filesystem::copy_file(entry.path(), archives + entry.path().filename().generic_string());
            std::filesystem::copy_file(entry.path(),
                                       archives + "originali/" + entry.path().filename().generic_string());
        }
        const std::string path = archives + name;
        const std::string original = readFileBytes(path);
        const std::string damaged = original + c.damage;
        exe.write("archivi_pdc/" + name, damaged);

        RecordingMessages messages;
        auto app = std::make_unique<AppState>(messages);
        loadReferenceData(*app, exe.folder());
        ASSERT_EQ(app->catalogues.unreadableOnes(), std::vector<Catalogue>{c.catalogue});
        EXPECT_EQ(app->catalogues.path(c.catalogue), path);
        EXPECT_NE(app->catalogues.cause(c.catalogue).find(name), std::string::npos);
        EXPECT_NE(app->catalogues.cause(c.catalogue).find("riga"), std::string::npos);
        const std::vector<std::size_t> loaded = counts(*app);
        const std::size_t damagedSlot =
            c.catalogue == Catalogue::PartLoadClasses ? 3 : std::size_t(c.catalogue);
        for (std::size_t k = 0; k < loaded.size(); ++k) {
            if (k == damagedSlot) continue;
            EXPECT_EQ(loaded[k], whole[k]) << "catalogue " << k;
        }

        // Saving it is refused, naming it, and its file stays as it was.
        const std::string refusal = thrownText<DataError>([&] { c.save(*app); }).value_or("no error");
        EXPECT_NE(refusal.find(path), std::string::npos);
        EXPECT_NE(refusal.find(app->catalogues.cause(c.catalogue)), std::string::npos);
        EXPECT_EQ(readFileBytes(path), damaged);

        // The command line stops, telling the fault.
        EXPECT_EQ(thrownText<DataError>([&] { refuseUnreadableCatalogues(*app); }).value_or("no error"),
                  app->catalogues.cause(c.catalogue));

        // At start-up: one question with the fault; "Lascia così" changes nothing.
        messages.texts.clear();
        offerToRestoreUnreadable(*app, "2026-12-18");
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_NE(messages.texts[0].find(app->catalogues.cause(c.catalogue)), std::string::npos);
        EXPECT_EQ(readFileBytes(path), damaged);

        // "Ripristina gli originali": the original back and read, the unreadable file kept.
        messages.texts.clear();
        messages.answers = {"Ripristina gli originali"};
        offerToRestoreUnreadable(*app, "2026-12-18");
        EXPECT_EQ(readFileBytes(path), original);
        EXPECT_EQ(readFileBytes(path + ".illeggibile-2026-12-18"), damaged);
        ASSERT_EQ(messages.texts.size(), 2u);
        EXPECT_EQ(messages.texts[1], W("Ripristinato l'originale di ") + name +
                                         W("; il file illeggibile è conservato come ") + path +
                                         ".illeggibile-2026-12-18.");
        EXPECT_TRUE(app->catalogues.unreadableOnes().empty());
        EXPECT_EQ(counts(*app), whole);
        EXPECT_NO_THROW(c.save(*app));
    }
}

} // namespace
} // namespace pdc
