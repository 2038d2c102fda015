// Every file the program writes goes through one safe save: each writer is tried against a file the user
// made read-only, a disk that fills while the file is written, and a device in the file's place. A failed
// write leaves the previous file whole, leaves no temporary file behind, and tells the file and the cause.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/building/building_sheet.h"
#include "engine/building/materials_file.h"
#include "engine/building/walls_file.h"
#include "engine/heatpump/declared_data.h"
#include "engine/heatpump/heatpump_archive.h"
#include "engine/heatpump/part_load.h"
#include "engine/output/graph_window.h"
#include "engine/output/rtf_writer.h"
#include "engine/project/project_file.h"
#include "engine/reference_loading.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text_file.h"
#include "engine/state/output_files.h"
#include "engine/state/report_writer.h"
#include "test_support.h"

namespace {

using namespace pdc;
using pdc::test::fileText;
using pdc::test::TempDir;
using pdc::test::TestApp;
using pdc::test::writeText;
namespace fs = std::filesystem;

// The fixture archives copied into dir, loaded, and the fixture project copied beside them as "p.gen" and
// opened.
struct Workspace {
    TempDir dir;
    TestApp app;

    Workspace() {
        fs::copy(fs::path(PDC_FIXTURES_DIR) / "archivi_pdc", fs::path(dir.folder()) / "archivi_pdc");
        loadReferenceData(*app, dir.folder());
        EXPECT_TRUE(app.messages.texts.empty());
        for (const char* ext : {".gen", ".opz", ".sup"})
            fs::copy_file(fs::path(dir.folder()) / "archivi_pdc" / (std::string("progetto_1") + ext),
                          dir.file(std::string("p") + ext));
        loadProject(*app, dir.file("p.gen"), NotesOnLoad::Replace);
        app.messages.texts.clear();
    }
    std::string archive(const std::string& name) const { return dir.folder() + "archivi_pdc/" + name; }
};

// One writer: the file it writes, and the write. An output the user names is written into a device; the
// program's own files never are.
struct Writer {
    const char* what;
    std::function<std::string(Workspace&)> target;
    std::function<void(Workspace&, const std::string& target)> write;
    bool output;
    // The file whose failure a full disk tells first, when it is not the target (a project's companions are
    // written together with its project file, which goes first).
    const char* firstWritten = nullptr;
};

std::vector<Writer> writers() {
    auto own = [](const char* name) { return [name](Workspace& w) { return w.dir.file(name); }; };
    auto archived = [](const char* name) { return [name](Workspace& w) { return w.archive(name); }; };
    return {
        {"progetto", own("p.gen"), [](Workspace& w, const std::string& t) { saveProject(*w.app, t); }, false},
        {"opzioni e note", own("p.opz"),
         [](Workspace& w, const std::string&) { saveProject(*w.app, w.dir.file("p.gen")); }, false, "p.gen"},
        {"parametri economici", own("p.par"),
         [](Workspace& w, const std::string&) { saveProject(*w.app, w.dir.file("p.gen")); }, false, "p.gen"},
        {"foglio edificio", own("p.sup"), [](Workspace& w, const std::string&) { buildingSheetSave(*w.app); },
         false},
        {"copia per fogli di calcolo", own("filepareticsv.csv"),
         [](Workspace&, const std::string& t) {
             SpreadsheetCopy copy(t);
             copy.add("parete                   ", {25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
             copy.save();
         },
         false},
        {"archivio pareti", archived("paretip.csv"),
         [](Workspace& w, const std::string&) { saveWallArchive(*w.app); }, false},
        {"archivio materiali", archived("materiali.csv"),
         [](Workspace& w, const std::string&) {
             const BuildingStore& b = w.app->building;
             TextGrid grid(5, 3);
             grid.set(1, 1, b.materialsCatalogue[1].name);
             for (int c = 2; c <= 4; ++c)
                 grid.set(c, 1, "1.5");
             saveMaterialsCatalogue(*w.app, grid);
         },
         false},
        {"archivio pompe di calore", archived("semplificato_nuovo.csv"),
         [](Workspace& w, const std::string&) { writeHeatPumpArchive(*w.app); }, false},
        {"dati dichiarati EN 14825", archived(kDeclaredDataFile.data()),
         [](Workspace& w, const std::string&) { writeDeclaredData(*w.app); }, false},
        {"classi di parzializzazione", archived("onoffinverter.csv"),
         [](Workspace& w, const std::string&) { writePartLoadClasses(*w.app); }, false},
        {"tabulato RTF", own("tabulato.rtf"),
         [](Workspace& w, const std::string& t) { saveRtf(t, {}, outputSaveOptions(*w.app)); }, true},
        {"tabulato (testo, CSV, PDF)", own("tabulato.txt"),
         [](Workspace& w, const std::string& t) { writeOutputFile(*w.app, t, "tabulato\n"); }, true},
        {"grafico DXF", own("grafico.DXF"),
         [](Workspace& w, const std::string& t) {
             w.app->charts.chartPainter = ChartPainter::PartLoadChart;
             w.app->ui.archiveWindowRecord = 1;
             // The export tells its failure as a message; the test turns it into the error it names.
             if (!exportChartDxf(*w.app, t)) throw IoError(w.app.messages.texts.back());
         },
         true},
    };
}

// No temporary file of a save is left in the folder of path.
void expectNoTemporaryFiles(const std::string& path, const char* what) {
    for (const auto& e : fs::directory_iterator(fs::path(path).parent_path()))
        EXPECT_EQ(e.path().filename().string().rfind(".brenvik-", 0), std::string::npos)
            << what << ": " << e.path();
}

// The text of the IoError thrown by write, or empty.
std::string failureOf(const std::function<void()>& write) {
    try {
        write();
    } catch (const IoError& e) {
        return e.what();
    }
    return {};
}

TEST(FileWriters, AReadOnlyFileIsLeftAsItIsAndTheCauseIsTold) {
    for (const Writer& w : writers()) {
        Workspace ws;
        const std::string target = w.target(ws);
        writeText(target, "VECCHIO\r\n");
        ::chmod(target.c_str(), 0444);
        const std::string failure = failureOf([&] { w.write(ws, target); });
        EXPECT_NE(failure.find(ioErrorText(target)), std::string::npos) << w.what << ": " << failure;
        EXPECT_NE(failure.find(W("file di sola lettura")), std::string::npos) << w.what << ": " << failure;
        EXPECT_EQ(fileText(target), "VECCHIO\r\n") << w.what;
        expectNoTemporaryFiles(target, w.what);
    }
}

// A disk that fills while the file is written: the size limit of the process makes every write past the
// first byte fail, as a full disk does.
TEST(FileWriters, ADiskFullWhileWritingLeavesThePreviousFile) {
    for (const Writer& w : writers()) {
        Workspace ws;
        const std::string target = w.target(ws);
        writeText(target, "VECCHIO\r\n");
        rlimit before{};
        ::getrlimit(RLIMIT_FSIZE, &before);
        auto* previousHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = before;
        tight.rlim_cur = 1;
        ::setrlimit(RLIMIT_FSIZE, &tight);
        const std::string failure = failureOf([&] { w.write(ws, target); });
        ::setrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, previousHandler);
        const std::string told = w.firstWritten ? ws.dir.file(w.firstWritten) : target;
        EXPECT_NE(failure.find(ioErrorText(told)), std::string::npos) << w.what << ": " << failure;
        EXPECT_NE(failure.find(W("file troppo grande")), std::string::npos) << w.what << ": " << failure;
        EXPECT_EQ(fileText(target), "VECCHIO\r\n") << w.what;
        expectNoTemporaryFiles(target, w.what);
    }
}

// A device in the file's place: the program's own files are never written into one; an output the user
// names is, and a device that cannot take it (/dev/full) is told as a full disk.
TEST(FileWriters, ADeviceInTheFilesPlaceIsRefusedOrWrittenInto) {
    for (const Writer& w : writers()) {
        Workspace ws;
        const std::string target = w.target(ws);
        fs::remove(target);
        fs::create_symlink("/dev/full", target);
        const std::string failure = failureOf([&] { w.write(ws, target); });
        EXPECT_NE(failure.find(ioErrorText(target)), std::string::npos) << w.what << ": " << failure;
        const char* cause = w.output ? "disco pieno" : "non è un file ordinario";
        EXPECT_NE(failure.find(W(cause)), std::string::npos) << w.what << ": " << failure;
        EXPECT_TRUE(fs::is_symlink(target)) << w.what;
    }
}

// The files that must survive any output: the open project's own and the reference files, named directly,
// through another spelling or through a link.
TEST(OutputFiles, AnOutputNamingTheProjectsOwnOrAReferenceFileIsRefused) {
    Workspace ws;
    const std::string folder = ws.dir.folder();
    fs::create_symlink(ws.dir.file("p.opz"), ws.dir.file("link.txt"));
    struct Case {
        std::string output;
        const char* reason; // empty: written
    } cases[] = {
        {ws.dir.file("p.gen"), "è un file del progetto aperto (p.gen)"},
        {ws.dir.file("p.par"), "è un file del progetto aperto (p.par)"}, // not there yet
        {ws.dir.file("p.sup"), "è un file del progetto aperto (p.sup)"},
        {folder + "./sub/../p.opz", "è un file del progetto aperto (p.opz)"},
        {ws.dir.file("link.txt"), "è un file del progetto aperto (p.opz)"},
        {ws.archive("totaleW.txt"), "è un file di riferimento del programma (totaleW.txt)"},
        {ws.archive("SEMPLIFICATO_NUOVO.CSV"),
         "è un file di riferimento del programma (SEMPLIFICATO_NUOVO.CSV)"},
        {ws.archive("progetto_7.gen"), "è un file di riferimento del programma (progetto_7.gen)"},
        {ws.archive("onoffinverter.csv.bak"),
         "è un file di riferimento del programma (onoffinverter.csv.bak)"},
        {ws.archive("filepareticsv.csv"), ""},
        {ws.archive("tabulato.txt"), ""},
        {ws.dir.file("p.txt"), ""},
    };
    fs::create_directories(ws.dir.file("sub"));
    for (const auto& c : cases) {
        const std::string before = fileText(c.output);
        const std::string failure = failureOf([&] { writeOutputFile(*ws.app, c.output, "tabulato\n"); });
        if (*c.reason == '\0') {
            EXPECT_EQ(failure, "") << c.output;
            EXPECT_EQ(fileText(c.output), "tabulato\n") << c.output;
            continue;
        }
        EXPECT_NE(failure.find(W(c.reason)), std::string::npos) << c.output << ": " << failure;
        EXPECT_EQ(fileText(c.output), before) << c.output;
    }
}

// Every file the program ships in its data folder is a reference file no output may replace.
TEST(OutputFiles, EveryShippedDataFileIsRefusedAsAnOutput) {
    Workspace ws;
    for (const auto& e : fs::directory_iterator(fs::path(PDC_DATA_DIR) / "archivi_pdc")) {
        const std::string name = e.path().filename().string();
        EXPECT_NE(protectedFileReason(*ws.app, ws.archive(name)), "") << name;
    }
}

// Two programs saving the heat-pump archive at the same moment: each writes the archive and its declared
// data while the other waits, so the two files on disk always come from the same program.
TEST(CatalogueSaves, TwoProgramsSavingTheHeatPumpArchiveNeverMixItsFiles) {
    Workspace ws;
    const char* env = std::getenv("PDC_TWO_WRITER_ROUNDS"); // more rounds when looked at by hand
    const int rounds = env ? std::atoi(env) : 20;
    int mixed = 0;
    for (int round = 0; round < rounds; ++round) {
        pid_t children[2];
        for (int k = 0; k < 2; ++k) {
            children[k] = ::fork();
            if (children[k] != 0) continue;
            TestApp app;
            loadReferenceData(*app, ws.dir.folder());
            const double mark = k == 0 ? 11 : 22;
            HeatPumpRecord& pump = app->heatPumps.heatPumpArchive[1];
            for (std::size_t h = 1; h <= kHotColumns; ++h) {
                pump.nominalPower[h] = mark;
                for (std::size_t r = 2; r <= 5; ++r)
                    pump.power[r][h] = mark;
            }
            app->heatPumps.declaredData[1].application[0].value[kDeclPrated] = mark;
            try {
                writeHeatPumpArchive(*app);
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(0);
        }
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "giro " << round;
        }
        TestApp after;
        loadReferenceData(*after, ws.dir.folder());
        const HeatPumpRecord& pump = after->heatPumps.heatPumpArchive[1];
        const double archived = pump.tableType == 2 ? pump.nominalPower[1] : pump.power[2][1];
        const auto declared = after->heatPumps.declaredData[1].application[0].value[kDeclPrated];
        ASSERT_TRUE(declared.has_value()) << "giro " << round;
        mixed += archived != *declared;
    }
    EXPECT_EQ(mixed, 0) << "su " << rounds << " giri";
}

} // namespace
