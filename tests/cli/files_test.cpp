// brenvik-calcola against damaged or unusual files, as a user meets them: every bad input stops the run with
// a message naming the file and the line or field, writes no report and changes no file; every save goes
// where it should and no further.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <functional>
#include <limits>
#include <map>
#include <thread>

#include "cli_fixture.h"
#include "engine/state/project_record.h"

namespace {

using namespace cli_test;

// What a folder holds: each entry's kind, permissions and (for a regular file) bytes.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    // Keyed by the path relative to root and sorted by the map, so two snapshots compare equal
    // whatever order the directory walk takes. An added, removed or renamed entry shows up as a
    // differing key.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const fs::path& p = e.path();
        // The match is on the bare file name at whatever depth, so output captured under these two
        // names between two snapshots does not count as a change.
        if (p.filename() == "stdout" || p.filename() == "stderr") continue;
        // lstat describes the entry itself. With stat a symbolic link would be reported as its
        // target and the S_ISLNK branch below would not be reached.
        struct stat st {};
        ::lstat(p.c_str(), &st);
        // st_mode packs the file type together with the permission bits, so a chmod or a file
        // replaced by a pipe is seen even when no bytes differ. A regular file with mode 0644 is
        // octal 100644, which gives "33188:" followed by its bytes.
        std::string state = std::to_string(st.st_mode);
        // Bytes are read from regular files alone. Opening a pipe that has no writer would block
        // for good, and some bad-input cases put a pipe in the folder before the snapshot is
        // taken.
        if (S_ISREG(st.st_mode)) state += ":" + readAll(p);
        // The stored target text is compared, so a link pointed elsewhere counts as a change, and
        // a link whose target does not exist can still be recorded.
        if (S_ISLNK(st.st_mode)) state += "->" + fs::read_symlink(p).string();
        out[fs::relative(p, root).string()] = state;
    }
    return out;
}

// The lines of a fixture file, and the file written back from lines (CR LF endings).
std::vector<std::string> linesOf(const fs::path& p) {
    std::vector<std::string> lines;
    std::istringstream in(readAll(p));
    // Splits at LF and then drops one CR from the end, so CR LF and LF files give the same lines.
    // A last line without a line end is still returned, a final line end adds no empty line, and
    // an empty file gives no lines.
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

// The last line gets its CR LF too, and an empty list writes an empty file. Passing a file through
// linesOf and back therefore turns LF endings into CR LF.
void writeLines(const fs::path& p, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& l : lines)
        bytes += l + "\r\n";
    writeAll(p, bytes);
}

// The members are public because the lambdas in the case tables reach them through a FilesTest
// reference. Protected access would be refused there, even inside a test class derived from this
// one.
class FilesTest : public CliTest {
  public:
    // The reference files and the progetto_1 files live in the same folder, so this helper serves
    // both.
    fs::path archive(const std::string& name) const { return dir / "archivi_pdc" / name; }

    // Line n (1-based) of an archive file replaced.
    void setLine(const std::string& name, std::size_t n, const std::string& text) const {
        auto lines = linesOf(archive(name));
        // at() throws when the file has fewer than n lines, and also for n = 0, where n - 1 wraps
        // round. A case aimed at a line that is not there thus fails loudly instead of testing an
        // undamaged file.
        lines.at(n - 1) = text;
        writeLines(archive(name), lines);
    }

    // The fixture project with one change to its record.
    void changeProject(const std::function<void(pdc::ProjectRecord&)>& change) const {
        // Decoding, changing one field and encoding again keeps the record whole, so the run gets
        // past the size check and it is the value of the changed field that stops it.
        pdc::ProjectRecord r = pdc::decodeProjectRecord(readAll(project));
        change(r);
        auto bytes = pdc::encodeProjectRecord(r);
        // The length is given explicitly because a binary record may hold zero bytes, which would
        // end a string built from the pointer alone.
        writeAll(project, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
};

using Spoil = std::function<void(FilesTest&)>;

// One row of the table: spoil damages a fresh fixture, then the run's message must hold the texts
// of inMessage, in whatever order they appear.
struct BadInput {
    const char* what;
    Spoil spoil;
    std::vector<std::string> inMessage; // texts the message on standard error must hold
};

// Walks a table of damaged inputs. For each row the fixture is rebuilt, damaged and photographed,
// the program is run in the mode that saves, and then the exit status, both outputs and the folder
// are checked. A new case needs just a row, as long as its damage should stop the run with status
// 1.
TEST_F(FilesTest, BadInputStopsTheRunNamingFileAndLineAndChangesNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const BadInput cases[] = {
        // Hourly temperatures.
        {"letters in an hourly line",
         [](FilesTest& t) { t.setLine("totaleW.txt", 7, "ABCDEF"); },
         {"totaleW.txt alla riga 7", "temperatura oraria non è leggibile: «ABCDEF»"}},
        {"hourly line cut short",
         [](FilesTest& t) { t.setLine("totaleW.txt", 3, "95"); },
         {"totaleW.txt alla riga 3", "«95»"}},
        {"hourly file empty",
         [](FilesTest& t) { writeAll(t.archive("totaleW.txt"), ""); },
         {"totaleW.txt: nessuna temperatura oraria"}},
        {"hourly file missing",
         [](FilesTest& t) { fs::remove(t.archive("totaleW.txt")); },
         {"ERRORE DI I/O su disco!",
          "totaleW.txt: impossibile leggere, il file o la sua cartella non esiste"}},
        {"folder instead of the hourly file",
         [](FilesTest& t) {
             // The file has to go first, since neither a folder nor a pipe can be created over an
             // existing name.
             fs::remove(t.archive("totaleW.txt"));
             fs::create_directory(t.archive("totaleW.txt"));
         },
         {"totaleW.txt: impossibile leggere, è una cartella"}},
        {"pipe instead of the hourly file",
         [](FilesTest& t) {
             // No process opens the other end of this pipe, so a program that opened it for
             // reading without looking at its type would hang instead of giving the message.
             fs::remove(t.archive("totaleW.txt"));
             ::mkfifo(t.archive("totaleW.txt").c_str(), 0644);
         },
         {"totaleW.txt: impossibile leggere, non è un file ordinario"}},
        {"hourly values over capacity",
         [](FilesTest& t) {
             std::string bytes = readAll(t.archive("totaleW.txt"));
             std::string more;
             // Whole copies are appended until there are at least 700001 × 8 = 5600008 bytes. A
             // line of six characters plus CR LF takes 8 bytes, so that reaches the first line
             // past the limit of 700000.
             while (more.size() < 700001 * 8)
                 more += bytes;
             writeAll(t.archive("totaleW.txt"), more);
         },
         {"totaleW.txt alla riga 700001", "più di 700000 valori orari"}},
        // Provinces.
        {"provinces empty",
         [](FilesTest& t) { writeAll(t.archive("province.csv"), "\r\n"); },
         {"province.csv: nessuna provincia"}},
        {"letters in an altitude",
         [](FilesTest& t) { t.setLine("province.csv", 2, "PN PORDENONE            2x 1  -5.0  2459"); },
         {"province.csv alla riga 2", "l'altitudine (colonne 23-26) non è un numero: «  2x»"}},
        {"province line cut short",
         [](FilesTest& t) { t.setLine("province.csv", 3, "UD UDINE               113 1"); },
         {"province.csv alla riga 3", "la temperatura di progetto (colonne 30-34) non è un numero"}},
        {"gradient class 7",
         [](FilesTest& t) { t.setLine("province.csv", 1, "GO GORIZIA              84 7  -5.0  2333"); },
         {"province.csv alla riga 1", "deve essere da 1 a 4, non 7"}},
        {"folder instead of the provinces",
         [](FilesTest& t) {
             fs::remove(t.archive("province.csv"));
             fs::create_directory(t.archive("province.csv"));
         },
         {"province.csv: impossibile leggere, è una cartella"}},
        {"provinces over capacity",
         [](FilesTest& t) {
             std::string bytes;
             // i runs from 0 to 100, which makes 101 lines, one over the limit. The lines are
             // valid and identical, so the message about the count also shows that repeated
             // provinces are not what stops the reading.
             for (int i = 0; i < 101; ++i)
                 bytes += "UD UDINE               113 1  -5.0  2323\r\n";
             writeAll(t.archive("province.csv"), bytes);
         },
         {"province.csv alla riga 101", "più di 100 province"}},
        // Municipalities.
        {"municipalities empty",
         [](FilesTest& t) { writeAll(t.archive("daticlimaticicomuni.csv"), ""); },
         {"daticlimaticicomuni.csv: nessun comune"}},
        {"degree days not a number",
         [](FilesTest& t) { t.setLine("daticlimaticicomuni.csv", 4841, "UD;UDINE;113;duemila;E;3"); },
         {"daticlimaticicomuni.csv alla riga 4841", "i gradi giorno (campo 4) non è un numero: «duemila»"}},
        {"municipality line cut short",
         [](FilesTest& t) { t.setLine("daticlimaticicomuni.csv", 4840, "TS;TRIESTE;2"); },
         {"daticlimaticicomuni.csv alla riga 4840", "attesi 6 campi separati da \";\", trovati 3"}},
        {"province index beyond the provinces",
         [](FilesTest& t) {
             // The line has its six fields and they are well formed. What is wrong is the last
             // one, a reference that must be checked against the provinces already read.
             t.setLine("daticlimaticicomuni.csv", 4833, "UD;CIVIDALE DEL FRIULI;135;2446;E;9");
         },
         {"daticlimaticicomuni.csv alla riga 4833", "la provincia di riferimento 9 (campo 6) non esiste"}},
        {"municipalities over capacity",
         [](FilesTest& t) {
             auto lines = linesOf(t.archive("daticlimaticicomuni.csv"));
             // resize keeps the lines already there and fills up to 8201 with a valid
             // municipality, so the count is the sole thing wrong and the message falls on the
             // first line past 8200.
             lines.resize(8201, "UD;UDINE;113;2323;E;3");
             writeLines(t.archive("daticlimaticicomuni.csv"), lines);
         },
         {"daticlimaticicomuni.csv alla riga 8201", "più di 8200 comuni"}},
        // Base curves, heat pumps, part-load classes.
        {"base curves empty",
         [](FilesTest& t) { writeAll(t.archive("valori_base3.csv"), ""); },
         {"valori_base3.csv: attese 102 righe di coefficienti, il file ne ha 0"}},
        {"base curve not a number",
         [](FilesTest& t) { t.setLine("valori_base3.csv", 40, "0.9O"); },
         {"valori_base3.csv alla riga 40", "il coefficiente non è un numero: «0.9O»"}},
        {"heat pumps empty",
         [](FilesTest& t) { writeAll(t.archive("semplificato_nuovo.csv"), ""); },
         {"semplificato_nuovo.csv: nessuna pompa di calore"}},
        {"power with a letter",
         [](FilesTest& t) {
             // The last value ends in the letter l, not the digit 1. The comma is not the trouble,
             // because it is accepted as a decimal sign elsewhere in these files, so the parser
             // has to reject what is left over after a valid beginning.
             t.setLine("semplificato_nuovo.csv", 3, "2.5;2.1;1.8;3.1;2.6;2.2;4.1;3.3;2.7;4.6;3.8;3,l");
         },
         {"semplificato_nuovo.csv alla riga 3", "il valore 12 non è un numero: «3,l»"}},
        {"power line cut short",
         [](FilesTest& t) { t.setLine("semplificato_nuovo.csv", 8, "8 7.5 7 9 8.5 8 11 10.5 10 12 11.5"); },
         {"semplificato_nuovo.csv alla riga 8", "attesi 12 valori, trovati 11"}},
        {"power line with an extra column",
         [](FilesTest& t) { t.setLine("semplificato_nuovo.csv", 5, "7;6.5;6;5"); },
         {"semplificato_nuovo.csv alla riga 5", "attesi 3 valori, trovati 4"}},
        {"part-load classes empty",
         [](FilesTest& t) { writeAll(t.archive("onoffinverter.csv"), ""); },
         {"onoffinverter.csv: nessuna classe di parzializzazione"}},
        {"part-load factor not a number",
         [](FilesTest& t) { t.setLine("onoffinverter.csv", 3, "0;80;20;85;40;90;60;95;80;98;100;cento"); },
         {"onoffinverter.csv alla riga 3", "il valore 12 non è un numero: «cento»"}},
        {"part-load line cut short",
         [](FilesTest& t) { t.setLine("onoffinverter.csv", 6, "10 90,5 25 97 50 100"); },
         {"onoffinverter.csv alla riga 6", "attesi almeno 12 valori, trovati 6"}},
        // Materials and walls.
        {"material lambda not a number",
         [](FilesTest& t) { t.setLine("materiali.csv", 1, "MATTONE PIENO;0,7.2;1800.9;840"); },
         {"materiali.csv alla riga 1", "lambda (campo 2) non è un numero: «0,7.2»"}},
        {"material line cut short",
         [](FilesTest& t) { t.setLine("materiali.csv", 3, "ARIA;0.026"); },
         {"materiali.csv alla riga 3", "attesi 4 campi separati da \";\", trovati 2"}},
        {"wall K not a number",
         [](FilesTest& t) { t.setLine("paretip.csv", 7, "2,8 W"); },
         {"paretip.csv alla riga 7", "K non è un numero: «2,8 W»"}},
        // The project.
        {"project shorter than its record",
         [](FilesTest& t) { writeAll(t.project, readAll(t.project).substr(0, 500)); },
         {"progetto_1.gen: file progetto incompleto: meno di 928 byte"}},
        {"folder instead of the project",
         [](FilesTest& t) {
             // The path given to the run stays the same while what stands there changes, so the
             // message must come from the kind of entry and not from a missing name.
             fs::remove(t.project);
             fs::create_directory(t.project);
         },
         {"progetto_1.gen: impossibile leggere, è una cartella"}},
        {"pipe instead of the project",
         [](FilesTest& t) {
             fs::remove(t.project);
             ::mkfifo(t.project.c_str(), 0644);
         },
         {"progetto_1.gen: impossibile leggere, non è un file ordinario"}},
        {"NaN flow temperature",
         [nan](FilesTest& t) { t.changeProject([nan](pdc::ProjectRecord& r) { r.flowTemp = nan; }); },
         {"progetto_1.gen", "«temperatura mandata riscaldamento» vale NaN"}},
        {"infinite price",
         [inf](FilesTest& t) { t.changeProject([inf](pdc::ProjectRecord& r) { r.electricityPrice = inf; }); },
         {"progetto_1.gen", "«costo energia elettrica[Euro/kwh]» vale infinito"}},
        {"garbled municipality",
         [](FilesTest& t) { t.changeProject([](pdc::ProjectRecord& r) { r.selectedMunicipality = 51373; }); },
         {"progetto_1.gen", "«comune scelto» vale 51373: deve essere da 0 a 8200"}},
        {"flow temperature 0",
         [](FilesTest& t) { t.changeProject([](pdc::ProjectRecord& r) { r.flowTemp = 0; }); },
         {"progetto_1.gen non può essere calcolato",
          "«temperatura mandata riscaldamento» vale 0: deve essere da 20 a 90 °C"}},
        {"negative floor area",
         [](FilesTest& t) { t.changeProject([](pdc::ProjectRecord& r) { r.floorArea = -95; }); },
         {"progetto_1.gen non può essere calcolato",
          "«superficie appartamento[mq]» vale -95: deve essere maggiore di 0"}},
        {"heat pump not in the archive",
         [](FilesTest& t) { t.changeProject([](pdc::ProjectRecord& r) { r.selectedHeatPump = 7; }); },
         {"progetto_1.gen non può essere calcolato",
          "la pompa di calore scelta (n. 7) non è nell'archivio, che ne ha 3"}},
        // Lines longer than their format, damaged lines, values no plant can have.
        {"hourly line with a letter among the filler",
         [](FilesTest& t) { t.setLine("totaleW.txt", 5, "41a511"); },
         {"totaleW.txt alla riga 5", "temperatura oraria non è leggibile: «41a511»"}},
        {"hourly line with a sign",
         [](FilesTest& t) { t.setLine("totaleW.txt", 6, "-416511"); },
         {"totaleW.txt alla riga 6", "«-416511»"}},
        {"hourly line of twenty digits",
         [](FilesTest& t) { t.setLine("totaleW.txt", 8, "41651141651141651141"); },
         {"totaleW.txt alla riga 8", "«41651141651141651141»"}},
        {"hourly line of a megabyte",
         [](FilesTest& t) { t.setLine("totaleW.txt", 9, std::string(1 << 20, '4')); },
         {"totaleW.txt alla riga 9", "la riga è lunga", "il formato ne ammette al massimo 130"}},
        {"design temperature 1e308",
         [](FilesTest& t) { t.setLine("province.csv", 3, "UD UDINE               113 1 1e308  2323"); },
         {"province.csv alla riga 3",
          "la temperatura di progetto (colonne 30-34) vale 1e+308, fuori dall'intervallo da -40 a 25 °C"}},
        {"altitude 9999",
         [](FilesTest& t) { t.setLine("province.csv", 3, "UD UDINE              9999 1  -5.0  2323"); },
         {"province.csv alla riga 3",
          "l'altitudine (colonne 23-26) vale 9999, fuori dall'intervallo da -10 a 4900 m"}},
        {"heat-pump power 1e308",
         [](FilesTest& t) {
             // 1e308 is a finite double, close to the largest one (about 1.8e308), so it parses
             // and passes a test for infinity, and a range check is needed before it overflows in
             // a product. The values 5,5 and 6,5 come earlier in the line, and since the message
             // names value 12 the decimal comma has been accepted.
             t.setLine("semplificato_nuovo.csv", 2, "6;5,5;5;7.5;7;6,5;9;8,5;8;10;9.5;1e308");
         },
         {"semplificato_nuovo.csv alla riga 2", "la potenza (valore 12, sorgente fredda 12 °C, mandata 55 "
                                                "°C) vale 1e+308, fuori dall'intervallo da 0 a 1000 kW"}},
        {"negative COP",
         [](FilesTest& t) { t.setLine("semplificato_nuovo.csv", 6, "  4,20;  -3,40;  2,80"); },
         {"semplificato_nuovo.csv alla riga 6",
          "il COP (valore 2, sorgente fredda 7 °C, mandata 45 °C) vale -3.4, fuori dall'intervallo da 0.5 a "
          "15 (o 0, nessun valore)"}},
        {"part-load factor 1e308",
         [](FilesTest& t) { t.setLine("onoffinverter.csv", 3, "0;80;20;85;40;90;60;95;80;98;100;1e308"); },
         {"onoffinverter.csv alla riga 3", "il fattore 6 vale 1e+308, fuori dall'intervallo da 0 a 200 %"}},
        {"negative part-load factor",
         [](FilesTest& t) { t.setLine("onoffinverter.csv", 3, "0;-80;20;85;40;90;60;95;80;98;100;100"); },
         {"onoffinverter.csv alla riga 3", "il fattore 1 vale -80, fuori dall'intervallo da 0 a 200 %"}},
        {"part-load file cut after a class header",
         [](FilesTest& t) {
             auto lines = linesOf(t.archive("onoffinverter.csv"));
             lines.resize(3);
             lines.push_back("#INVERTER");
             writeLines(t.archive("onoffinverter.csv"), lines);
         },
         {"onoffinverter.csv alla riga 4", "la classe «INVERTER» non ha la riga dei suoi punti"}},
        {"wall line longer than 130 characters",
         [](FilesTest& t) {
             // The text before the filler has 25 characters, so with 120 spaces the line has the
             // 145 that the message quotes. Trailing spaces count towards the length.
             t.setLine("paretip.csv", 5, "MATTONE PIENO;0,5;300;0,6" + std::string(120, ' '));
         },
         {"paretip.csv alla riga 5", "la riga è lunga 145 caratteri, il formato ne ammette al massimo 130"}},
        {"wall K of -8e170",
         [](FilesTest& t) { t.setLine("paretip.csv", 2, "-8e170"); },
         {"paretip.csv alla riga 2", "K vale -8e+170, fuori dall'intervallo da 0 a 100 W/m²K"}},
        {"letters in a building-sheet area",
         [](FilesTest& t) {
             // A first line of 1 in the options file ticks the building sheet, so that the run
             // relies on the .sup file damaged next.
             t.setLine("progetto_1.opz", 1, "1");
             t.setLine("progetto_1.sup", 3, "PAVIMENTO; 4;0.800;-;-;4x5;80.0");
         },
         {"progetto_1.sup alla riga 3", "la superficie (campo 6) non è un numero: «4x5»"}},
        {"building-sheet element 99",
         [](FilesTest& t) {
             // The sheet is ticked first here too. The code 99 reads well as a number and fails
             // against the range of 0 to 60.
             t.setLine("progetto_1.opz", 1, "1");
             t.setLine("progetto_1.sup", 2, "FINESTRA NORD;99;2.800;N;-;4.0;13.4");
         },
         {"progetto_1.sup alla riga 2",
          "il codice della parete (campo 2) vale 99, fuori dall'intervallo da 0 a 60"}},
        {"building-sheet K NaN",
         [](FilesTest& t) {
             // Number parsers such as strtod accept the word "nan", and NaN compares false with
             // both ends of a range. It therefore needs its own case beside the ones with stray
             // letters.
             t.setLine("progetto_1.opz", 1, "1");
             t.setLine("progetto_1.sup", 1, "PARETE NORD; 3;nan;N;-;20.0;32.9");
         },
         {"progetto_1.sup alla riga 1", "K (campo 3)"}},
        {"building-sheet area 1e308",
         [](FilesTest& t) {
             // The area is the field under test, and the K and the other values of the row are
             // ordinary ones, so the message must point to field 6.
             t.setLine("progetto_1.opz", 1, "1");
             t.setLine("progetto_1.sup", 1, "PARETE NORD; 3;1.370;N;-;1e308;32.9");
         },
         {"progetto_1.sup alla riga 1", "la superficie (campo 6) vale 1e+308"}},
        {"building sheet ticked, its file missing",
         [](FilesTest& t) {
             // Both steps are needed. A missing sheet alone is no error: the test with the long
             // project name runs a .gen that has no .sup beside it and succeeds.
             t.setLine("progetto_1.opz", 1, "1");
             fs::remove(t.archive("progetto_1.sup"));
         },
         {"progetto_1.gen non può essere calcolato", "il foglio edificio è attivo ma non ha nessun elemento",
          "progetto_1.sup manca o è vuoto"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is rebuilt by hand so that no row sees the damage of the one before. Google
        // Test has already called SetUp before the body and calls TearDown after it, so starting
        // with TearDown keeps the calls paired.
        TearDown();
        SetUp();
        c.spoil(*this);
        // Taken after the damage, so that the comparison below shows what the run did and not what
        // the case did.
        const auto before = snapshot(dir);
        Result r = run({project.string()}); // a run that would save the project
        EXPECT_EQ(r.status, 1);
        // Standard output must be empty, which means the input is checked before the first line of
        // the report is printed.
        EXPECT_EQ(r.out, "");
        for (const auto& part : c.inMessage)
            EXPECT_TRUE(contains(r.err, part)) << r.err;
        // Exceptions of the standard library carry texts such as "basic_string::at" or
        // "basic_ios::clear". Finding one here would mean that an internal error reached the user
        // in place of a message about the file.
        EXPECT_FALSE(contains(r.err, "basic_")) << r.err; // no library text
        EXPECT_EQ(snapshot(dir), before) << "a file changed";
    }
}

// A byte-order mark, CR-only or LF line ends in any reference file give the same report as the file written
// by the system.
// An output named after one of the project's own files or a reference file is refused before anything is
// written: the report does not replace the project.
TEST_F(FilesTest, AnOutputNamingTheProjectsOwnOrAReferenceFileIsRefused) {
    // The table pairs a path that must not be overwritten with the reason expected in the message.
    // The first three belong to the open project and the last two are reference files, which are
    // told apart by their wording.
    const struct {
        fs::path output;
        const char* reason;
    } cases[] = {
        {archive("progetto_1.gen"), "è un file del progetto aperto (progetto_1.gen)"},
        {archive("progetto_1.opz"), "è un file del progetto aperto (progetto_1.opz)"},
        {archive("progetto_1.par"), "è un file del progetto aperto (progetto_1.par)"},
        {archive("paretip.csv"), "è un file di riferimento del programma (paretip.csv)"},
        {archive("totaleW.txt"), "è un file di riferimento del programma (totaleW.txt)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output.string());
        // One fixture serves the whole table, without a rebuild between rows, because a refused
        // output must leave the folder as it was.
        const auto before = snapshot(dir);
        // The empty string stands for the text report written with -o. The chart image is tried as
        // well where the build can make one, since it is a second way to name an output file.
        std::vector<std::string> charts = {""};
#ifdef PDC_CHART_IMAGES
        charts.push_back("--png");
#endif
        for (const std::string& chart : charts) {
            std::vector<std::string> args = {project.string(), "--non-salvare"};
            // In the chart case the report goes to /dev/null and the protected path is given to
            // the chart option, so the refusal must come from the chart's name. Otherwise the
            // protected path is the report's own.
            if (!chart.empty())
                args.insert(args.end(), {"--grafico", "3", chart, c.output.string(), "-o", "/dev/null"});
            else
                args.insert(args.end(), {"-o", c.output.string()});
            Result r = run(args);
            EXPECT_EQ(r.status, 1) << chart;
            EXPECT_TRUE(contains(r.err, c.output.string() + ": impossibile salvare, " + c.reason)) << r.err;
        }
        // Checked after the report and chart attempts for this path, with --non-salvare given in
        // both, so a difference could come just from writing an output.
        EXPECT_EQ(snapshot(dir), before);
    }
}

// A note line longer than the options file's lines is read whole and saved as several lines that give it
// back whole.
TEST_F(FilesTest, ALongNoteIsKeptWholeAndSavedOnSeveralLines) {
    std::string note;
    for (int i = 0; i < 40; ++i)
        note += "parola ";
    // The note has 40 × 7 + 4 = 284 characters. At 130 a line it needs at least three lines, and
    // the closing word shows whether its tail has survived.
    note += "FINE";
    // The note begins at the third line, after two lines of 0, which is why the reading back below
    // starts at index 2.
    writeAll(archive("progetto_1.opz"), "0\r\n0\r\n" + note + "\r\n");
    // Run without --non-salvare, because it is the save that writes the options file again.
    Result r = run({project.string(), "-o", "/dev/null"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = linesOf(archive("progetto_1.opz"));
    ASSERT_GT(lines.size(), 3u);
    std::string joined;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 130u);
        // The pieces are joined with nothing between them. The comparison below therefore fails if
        // the split drops a space at a line end, as word wrapping would, or adds one.
        joined += lines[i];
    }
    EXPECT_EQ(joined, note);
}

// Temporary files that killed saves left are removed at the next start, only those of processes that are
// gone and only of the saves' own form.
TEST_F(FilesTest, WhatKilledSavesLeftIsRemovedAtTheNextStart) {
    // Makes a process number that belongs to no living process. The child leaves through _exit,
    // which does not flush the test's buffered output a second time or run its exit handlers.
    // Waiting for it is essential, as an unreaped child would still hold its number and look
    // alive.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = ".brenvik-" + std::to_string(child) + "-4.tmp";
    // The test's own process number is sure to be in use while the program runs, so this file must
    // be spared as if another save were under way.
    const std::string alive = ".brenvik-" + std::to_string(::getpid()) + "-4.tmp";
    // The third name lacks the leading dot. It resembles the form of the saves without matching
    // it, and stands for a user's file that the cleaning must leave alone.
    for (const std::string& n : {dead, alive, std::string("brenvik-1-1.tmp")})
        writeAll(archive(n), "mezzo file");
    // With --non-salvare the run writes no project, so the removal must happen at the start and
    // not as a part of saving.
    Result r = run({project.string(), "--non-salvare", "-o", "/dev/null"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(archive(dead)));
    EXPECT_TRUE(fs::exists(archive(alive)));
    EXPECT_TRUE(fs::exists(archive("brenvik-1-1.tmp")));
}

// A project named through a loop of links says so, not that it does not exist.
TEST_F(FilesTest, ALoopOfLinksIsToldAsSuch) {
    // A link can be created before its target exists, which is what allows the two to be pointed
    // at each other.
    fs::create_symlink(dir / "anello2.gen", dir / "anello1.gen");
    fs::create_symlink(dir / "anello1.gen", dir / "anello2.gen");
    Result r = run({(dir / "anello1.gen").string(), "--non-salvare"});
    EXPECT_EQ(r.status, 1);
    // The system reports a loop as ELOOP and a missing file as ENOENT. A plain test for existence
    // would merge the two and give the wrong cause, so the second wording is checked to be absent.
    EXPECT_TRUE(contains(r.err, "troppi collegamenti simbolici")) << r.err;
    EXPECT_FALSE(contains(r.err, "non esiste")) << r.err;
    fs::remove(dir / "anello1.gen");
    fs::remove(dir / "anello2.gen");
}

// Takes one report from the untouched files, then changes one file at a time in each of three
// ways, 27 runs in all, and expects the same bytes on standard output from each.
TEST_F(FilesTest, MarksAndLineEndsOfOtherSystemsReadTheSame) {
    const Result reference = run({project.string(), "--non-salvare"});
    ASSERT_EQ(reference.status, 0) << reference.err;
    const char* files[] = {"totaleW.txt",
                           "province.csv",
                           "daticlimaticicomuni.csv",
                           "valori_base3.csv",
                           "semplificato_nuovo.csv",
                           "onoffinverter.csv",
                           "materiali.csv",
                           "paretip.csv",
                           "progetto_1.opz"};
    struct Variant {
        const char* what;
        std::function<std::string(const std::string&)> change;
    } variants[] = {
        {"byte-order mark", [](const std::string& b) { return "\xEF\xBB\xBF" + b; }},
        {"CR only",
         [](const std::string& b) {
             std::string out;
             // Skips the LF of a CR LF pair and turns a lone LF into CR, so "A\r\nB\n" becomes
             // "A\rB\r". The test i > 0 keeps the look back from reading before the first byte.
             for (std::size_t i = 0; i < b.size(); ++i)
                 if (!(b[i] == '\n' && i > 0 && b[i - 1] == '\r')) out += b[i] == '\n' ? '\r' : b[i];
             return out;
         }},
        {"LF only",
         [](const std::string& b) {
             std::string out;
             for (char ch : b)
                 if (ch != '\r') out += ch;
             return out;
         }},
    };
    for (const auto& v : variants) {
        for (const char* f : files) {
            SCOPED_TRACE(std::string(v.what) + " in " + f);
            // The raw bytes are kept, not the lines, so that the file can be put back exactly.
            const std::string original = readAll(archive(f));
            writeAll(archive(f), v.change(original));
            Result r = run({project.string(), "--non-salvare"});
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, reference.out);
            // Restored before the next file, so each run meets a single altered file. The checks
            // above are EXPECT and not ASSERT, which lets this line be reached after a failure.
            writeAll(archive(f), original);
        }
    }
}

// Where the saves of a run go, and what they never touch.
TEST_F(FilesTest, DevicesAndPipesNamedByMinusOAreWrittenIntoNeverReplaced) {
    const Result reference = run({project.string(), "--non-salvare"});
    ASSERT_EQ(reference.status, 0) << reference.err;

    Result toNull = run({project.string(), "--non-salvare", "-o", "/dev/null"});
    EXPECT_EQ(toNull.status, 0) << toNull.err;
    // A save that wrote a temporary file and renamed it over the target could, with enough rights,
    // replace the device by a regular file. A device must be opened and written into.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    const fs::path pipe = dir / "tabulato.pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    std::string received;
    // The reader has its own thread because opening a pipe blocks until the other end is opened
    // too. Reading in this thread before or after the run would leave one side waiting.
    std::thread reader([&] { received = readAll(pipe); });
    Result toPipe = run({project.string(), "--non-salvare", "-o", pipe.string()});
    // The received bytes may be looked at only after the join. The reader finishes when the
    // program closes its end of the pipe.
    reader.join();
    EXPECT_EQ(toPipe.status, 0) << toPipe.err;
    EXPECT_EQ(received, reference.out);
    EXPECT_TRUE(fs::is_fifo(pipe));

    // A folder is refused, naming it.
    fs::create_directory(dir / "cartella.txt");
    Result toFolder = run({project.string(), "--non-salvare", "-o", (dir / "cartella.txt").string()});
    EXPECT_EQ(toFolder.status, 1);
    EXPECT_TRUE(
        contains(toFolder.err, (dir / "cartella.txt").string() + ": impossibile salvare, è una cartella"))
        << toFolder.err;
}

// A full disk is told as such: /dev/full refuses every write as a full disk would.
TEST_F(FilesTest, AReportWrittenToAFullDiskSaysSo) {
    if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
    const auto before = snapshot(dir);
    // A short report can sit in the stream's buffer and the refusal then arrives only when it is
    // flushed or closed, so the status of 1 depends on those steps being checked as well as the
    // writes.
    Result r = run({project.string(), "--non-salvare", "-o", "/dev/full"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.err, "ERRORE DI I/O su disco! /dev/full: impossibile salvare, disco pieno"))
        << r.err;
    EXPECT_EQ(snapshot(dir), before) << "a file changed";
}

TEST_F(FilesTest, AFailedSaveKeepsTheReportAndTellsFileAndCause) {
    // prepare returns the project to run because the second case works on a copy in another
    // folder. Both cases need an ordinary user, since root is not held back by permission bits.
    struct Case {
        const char* what;
        std::function<fs::path(FilesTest&)> prepare; // gives the project to run
        std::string cause;
    } cases[] = {
        {"read-only project",
         [](FilesTest& t) {
             // The folder stays writable, so replacing the file by a rename would succeed in spite
             // of its mode. The run must heed the file's own permission.
             fs::permissions(t.project,
                             fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return t.project;
         },
         "file di sola lettura"},
        {"read-only folder",
         [](FilesTest& t) {
             fs::create_directory(t.dir / "chiusa");
             fs::copy_file(t.project, t.dir / "chiusa" / "villa.gen");
             // The folder is closed after the copy is made. Read and execute still let the run
             // find and open the project, but nothing can be created or renamed there.
             fs::permissions(t.dir / "chiusa", fs::perms::owner_read | fs::perms::owner_exec);
             return t.dir / "chiusa" / "villa.gen";
         },
         "cartella di sola lettura"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        fs::path target = c.prepare(*this);
        const auto before = snapshot(dir);
        // The comparison report comes from the same path in the same state. It is made after the
        // snapshot, so the final check covers this run as well.
        const Result reference = run({target.string(), "--non-salvare"});
        ASSERT_EQ(reference.status, 0) << reference.err;
        Result r = run({target.string()});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, reference.out); // the whole report, as without saving
        EXPECT_TRUE(contains(r.err, "ERRORE DI I/O su disco! " + target.string() + ": impossibile salvare, " +
                                        c.cause))
            << r.err;
        EXPECT_EQ(snapshot(dir), before) << "a file changed";
    }
}

TEST_F(FilesTest, AProjectOpenedThroughALinkIsSavedIntoTheFileItPointsTo) {
    // The link lies in a different folder from the project, so a save made beside the name the
    // user typed would be told apart from one made into the real file.
    fs::create_directory(dir / "collegamenti");
    const fs::path link = dir / "collegamenti" / "villa.gen";
    fs::create_symlink(project, link);
    const std::string before = readAll(project);
    Result r = run({link.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // Renaming a temporary file over the link's own name would turn the link into a regular file
    // and leave the project unchanged. The link must be followed before saving.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), project);
    const std::string after = readAll(project);
    // Shows that a save took place at all. The ks checked next is 7600 / 55992, about 0.1357.
    EXPECT_NE(after, before);
    EXPECT_NEAR(pdc::decodeProjectRecord(after).ks, 7600.0 / 55992, 1e-4); // what the run computed
}

TEST_F(FilesTest, ALongProjectNameIsSavedLikeAnyOther) {
    // The name has 244 bytes, and common file systems allow 255. A temporary name made by adding
    // more than 11 characters to it would be refused, so the save needs a short name of its own.
    const fs::path longName = dir / (std::string(240, 'v') + ".gen");
    fs::copy_file(project, longName);
    Result r = run({longName.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NEAR(pdc::decodeProjectRecord(readAll(longName)).ks, 7600.0 / 55992, 1e-4);
    // The names are collected so that no temporary file may remain beside the project, which is
    // where a save that ends in a rename has to write it.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp") != std::string::npos) left.push_back(e.path().string());
    EXPECT_TRUE(left.empty());
}

// The building sheet's spreadsheet copy goes beside the project or the output, never into the data folder,
// and a run that saves nothing writes nothing at all.
TEST_F(FilesTest, TheSheetCopyGoesWhereTheUserWritesAndNowhereWithoutSaving) {
    // Does what setLine does, but for an options file outside the archive folder. It throws if the
    // file is empty.
    auto tickSheet = [](const fs::path& opz) {
        auto lines = linesOf(opz);
        lines.at(0) = "1";
        writeLines(opz, lines);
    };
    const fs::path projects = dir / "progetti";
    fs::create_directory(projects);
    // The three files are copied under one new stem, because the options and the sheet are found
    // by the project's name. The original progetto_1 files stay unticked.
    for (const char* ext : {".gen", ".opz", ".sup"})
        fs::copy_file(dir / "archivi_pdc" / (std::string("progetto_1") + ext),
                      projects / (std::string("villa") + ext));
    tickSheet(projects / "villa.opz");
    const fs::path villa = projects / "villa.gen";

    // Without saving: nothing anywhere changes.
    auto before = snapshot(dir);
    // The sheet is ticked here, so a copy written regardless of --non-salvare would appear as a
    // new entry in the snapshot.
    Result unsaved = run({villa.string(), "--non-salvare"});
    ASSERT_EQ(unsaved.status, 0) << unsaved.err;
    EXPECT_TRUE(contains(unsaved.out, "Consumo specifico[kwh/mq]"));
    EXPECT_EQ(snapshot(dir), before);

    // A read-only data folder does not stop the run; the copy goes beside the project.
    fs::permissions(dir / "archivi_pdc", fs::perms::owner_read | fs::perms::owner_exec);
    Result saved = run({villa.string()});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_TRUE(contains(readAll(projects / "filepareticsv.csv"), "PARETE NORD"));
    EXPECT_FALSE(fs::exists(dir / "archivi_pdc" / "filepareticsv.csv"));

    // With -o the copy goes beside the output.
    fs::create_directory(dir / "uscita");
    // This run saves too, with the data folder still closed, and the output's folder takes
    // precedence over the project's as the place for the copy.
    Result withOutput = run({villa.string(), "-o", (dir / "uscita" / "tabulato.txt").string()});
    EXPECT_EQ(withOutput.status, 0) << withOutput.err;
    EXPECT_TRUE(contains(readAll(dir / "uscita" / "filepareticsv.csv"), "PARETE NORD"));
    // Write permission has to come back, because the entries of a folder cannot be deleted without
    // it and the fixture has to be cleaned up.
    fs::permissions(dir / "archivi_pdc", fs::perms::owner_all);
}

TEST_F(FilesTest, TwoRunsSavingTheSameProjectAtOnceNeverFailNorTearIt) {
    const fs::path expectedFile = dir / "atteso.gen";
    Result first = run({project.string()});
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string expected = readAll(project); // a saved project saves again to the same bytes
    // Whether two saves overlap depends on timing, so the race is repeated to give it a chance to
    // happen.
    for (int round = 0; round < 12; ++round) {
        std::vector<std::thread> runs;
        // -1 marks a run that did not exit by itself, for instance one ended by a signal, so it
        // cannot be taken for success.
        int status[2] = {-1, -1};
        for (int k = 0; k < 2; ++k)
            runs.emplace_back([&, k] {
                // Each run has its own output and error files, so that the two do not overwrite
                // each other's. k is captured by value because the loop changes it, while the rest
                // is captured by reference and outlives the threads through the joins.
                const fs::path out = dir / ("out" + std::to_string(k));
                int raw = std::system(
                    command({project.string()}, true, out, dir / ("err" + std::to_string(k))).c_str());
                // std::system gives a wait status, not the exit code, which has to be taken out
                // with these macros.
                status[k] = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            });
        for (auto& t : runs)
            t.join();
        EXPECT_EQ(status[0], 0) << readAll(dir / "err0");
        EXPECT_EQ(status[1], 0) << readAll(dir / "err1");
        // Either run may finish last, but both write the same bytes, so a difference means that a
        // half-written or mixed file was left. ASSERT stops here, since later rounds would start
        // from a damaged project.
        ASSERT_EQ(readAll(project), expected) << "round " << round;
    }
    // Neither run may leave its temporary file behind, nor may the cleaning at the start of one
    // remove the file the other is still writing, which would make that save fail.
    for (const auto& e : fs::directory_iterator(dir / "archivi_pdc"))
        EXPECT_EQ(e.path().filename().string().find(".brenvik-"), std::string::npos) << e.path();
}

// A project's name is used as the system gives it, whatever its characters: the run reads and saves that
// very file, its messages name it, and only the record's own text field holds "?" for what Windows-1252
// lacks.
TEST_F(FilesTest, NamesOfAnyCharactersOpenAndSaveTheFileNamed) {
    struct Case {
        const char* what;
        std::string name;     // the project's file name (bytes)
        std::string inRecord; // how the record's file-name field ends
    } cases[] = {
        {"emoji", "casa_\xF0\x9F\x98\x80.gen", "casa_?.gen"},
        {"Cyrillic and Greek", "\xD0\xB4\xD0\xBE\xD0\xBC_\xCE\xB1.gen", "???_?.gen"},
        {"accents and euro, all in Windows-1252", "citt\xC3\xA0_\xE2\x82\xAC.gen", "citt\xE0_\x80.gen"},
        {"bytes that are not UTF-8", "vecchio_\xE8\xFF.gen", "vecchio_??.gen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // The file the name would become if its characters were replaced: it must stay untouched.
        const fs::path named = dir / c.name;
        fs::copy_file(project, named);
        // A real project is placed under the replaced name. If the program used the record's text
        // as a path it would open or save this one, and the comparison with its earlier bytes
        // would tell.
        fs::copy_file(project, dir / c.inRecord);
        const std::string other = readAll(dir / c.inRecord);

        Result r = run({named.string()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NEAR(pdc::decodeProjectRecord(readAll(named)).ks, 7600.0 / 55992, 1e-4);
        EXPECT_EQ(readAll(dir / c.inRecord), other) << "the lookalike project changed";
        const std::string field = pdc::decodeProjectRecord(readAll(named)).projectFileName;
        // The field holds the whole path, not just the file name, cut to its first 130 bytes, so
        // the expected text is cut in the same way.
        EXPECT_EQ(field, (dir / c.inRecord).string().substr(0, 130));

        // A missing project is named as typed.
        const fs::path missing = dir / ("manca_" + c.name);
        // The prefix makes a name that does not exist while keeping the unusual characters. The
        // message must repeat the original bytes, not the form with "?" kept in the record.
        Result m = run({missing.string()});
        EXPECT_EQ(m.status, 1);
        EXPECT_TRUE(contains(m.err, "il progetto non esiste: " + missing.string())) << m.err;
    }
}

} // namespace
