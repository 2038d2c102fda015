// brenvik-calcola: the seasonal calculation of a project without windows. It loads the reference data,
// loads the project, presses "Calcola" as the general-data window does, and writes the report.
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/chart_output.h"
#include "cli/choice_commands.h"
#include "cli/study_tables.h"
#include "engine/calculation/run.h"
#include "engine/climate/data_folders.h"
#include "engine/output/report_pages.h"
#include "engine/output/rtf_writer.h"
#include "engine/project/dati_generali.h"
#include "engine/project/run_and_save.h"
#include "engine/reference_loading.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/file_name.h"
#include "engine/shell/freed_memory.h"
#include "engine/shell/platform.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"
#include "engine/state/app_state.h"
#include "engine/state/output_files.h"
#include "engine/state/report_writer.h"

namespace {

constexpr std::string_view kProgram = "brenvik-calcola";

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;    // a file missing or unreadable, reference data incomplete, a failed save
constexpr int kExitUsage = 2;      // the command line itself is wrong
constexpr int kExitSomeFailed = 3; // several projects: some of them failed, the others were calculated

const char* const kHelp =
    "Uso: brenvik-calcola [opzioni] [PROGETTO.gen]\n"
    "\n"
    "Calcola il progetto come il pulsante \"Calcola\" della finestra Dati generali e scrive il\n"
    "tabulato di calcolo in UTF-8 sullo standard output. Senza PROGETTO calcola il progetto\n"
    "memorizzato \"esempio 1\" (archivi_pdc/progetto_1.gen).\n"
    "\n"
    "ATTENZIONE: come la finestra, dopo il calcolo il programma SALVA il progetto nei suoi file\n"
    "(.gen, .opz e .par), con i valori ricalcolati dal calcolo (gradi giorno, fabbisogni mensili,\n"
    "KS, fabbisogni ACS, altezza). Con --non-salvare i file restano intatti. I parametri del\n"
    "confronto con la caldaia a gas e del Conto Termico 3.0 si leggono dal file .par del progetto\n"
    "(predefiniti se manca).\n"
    "\n"
    "Opzioni:\n"
    "  --semplificata   tabulato semplificato (come \"Stampa semplificata\")\n"
    "  -o FILE          scrive il tabulato in FILE invece che sullo standard output:\n"
    "                   FILE.csv  ogni riga nella forma per fogli di calcolo, campi separati da \";\"\n"
    "                   FILE.rtf  documento RTF con gli stili del tabulato (come \"salva su File\")\n"
    "                   FILE.pdf  le pagine A4 del tabulato (come \"Esporta PDF\")\n"
    "                   altrimenti il testo del tabulato\n"
    "  --non-salvare    non salva il progetto dopo il calcolo\n"
    "  --studi          dopo il calcolo esegue i quattro studi parametrici e scrive le loro tabelle\n"
    "                   (come \"Studio\" dei grafici) al posto del tabulato di calcolo\n"
    "  --dati CARTELLA  legge e scrive archivi_pdc/ in CARTELLA (predefinita: la cartella dei dati\n"
    "                   dell'utente, ~/.local/share/brenvik, per il programma installato;\n"
    "                   quella del programma quando archivi_pdc/ le sta accanto)\n"
    "  -h, --help       mostra questo aiuto\n"
    "\n"
    "Con il foglio edificio attivo, la sua copia per fogli di calcolo (filepareticsv.csv) va accanto\n"
    "al progetto, o accanto a FILE con -o; con --non-salvare non si scrive nessun file.\n"
    "-o verso un dispositivo o una pipe (/dev/stdout, una FIFO) scrive al suo interno.\n"
    "\n"
    "Più progetti (PROGETTO1.gen PROGETTO2.gen ... oppure --elenco FILE, un percorso per riga,\n"
    "relativo alla cartella dell'elenco): i dati di riferimento sono letti una volta, i progetti\n"
    "calcolati in parallelo, ciascuno come da solo; -o CARTELLA riceve un tabulato per progetto\n"
    "(nome del progetto, \"_2\", \"_3\"... se il nome si ripete), nella forma di --formato\n"
    "(txt, csv, rtf, pdf; predefinita txt); la copia del foglio edificio di ogni progetto va accanto\n"
    "al suo tabulato, con il nome del tabulato e \"_filepareticsv.csv\". Un progetto mancante o errato\n"
    "è segnalato con la riga dell'elenco e gli altri sono calcolati.\n"
    "\n"
    "Stato di uscita: 0 calcolo eseguito; 1 errore (progetto mancante, corto o con valori non validi,\n"
    "dati di riferimento mancanti o illeggibili, cartella dei dati dell'utente impossibile da creare,\n"
    "errore di scrittura: un salvataggio non riuscito dopo il calcolo è segnalato e il tabulato viene\n"
    "scritto comunque); 2 riga di comando errata; 3 alcuni dei progetti non calcolati.\n";

struct Options {
    std::string project;               // UTF-8 as given; empty = stored project 1
    std::vector<std::string> projects; // every project named (UTF-8), the first also in project
    std::string list;                  // --elenco: a file of project paths (UTF-8); empty = none
    std::string format = "txt";        // --formato: the form of each report of several projects
    std::string output;                // UTF-8; empty = standard output
    std::string dataFolder;            // UTF-8; empty = the executable's folder
    bool simplified = false;
    bool save = true;
    bool studies = false; // the studies' tables replace the calculation report
    bool help = false;
    std::string sheetCopyName; // UTF-8: the building sheet copy's own name (a batch); empty: the usual
};

// A wrong command line: its message for standard error.
struct UsageError {
    std::string text;
};

// True when the output named is (or will be) an ordinary file, not a device or a pipe.
bool outputIsFile(const std::string& output) {
    pdc::FileKind kind = pdc::fileKind(pdc::nameFromSystem(output));
    return kind == pdc::FileKind::missing || kind == pdc::FileKind::regular;
}

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    bool projectGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> std::string {
            if (i + 1 >= args.size()) throw UsageError{"manca " + std::string(what) + " dopo " + a};
            return args[++i];
        };
        if (a == "-h" || a == "--help") {
            o.help = true;
        } else if (a == "--semplificata") {
            o.simplified = true;
        } else if (a == "--non-salvare") {
            o.save = false;
        } else if (a == "--studi") {
            o.studies = true;
        } else if (a == "-o") {
            o.output = value("il nome del file");
        } else if (a == "--dati") {
            o.dataFolder = value("la cartella");
        } else if (a == "--elenco") {
            o.list = value("il file dell'elenco");
        } else if (a == "--formato") {
            o.format = value("il formato (txt, csv, rtf, pdf)");
            if (o.format != "txt" && o.format != "csv" && o.format != "rtf" && o.format != "pdf")
                throw UsageError{"--formato: txt, csv, rtf o pdf"};
        } else if (a.size() > 1 && a[0] == '-') {
            throw UsageError{"opzione sconosciuta: " + a};
        } else {
            if (!projectGiven) o.project = a;
            o.projects.push_back(a);
            projectGiven = true;
        }
    }
    return o;
}

// Messages go to standard error; the counts tell whether loading met a missing file and whether the run
// met a failure it went on after (a save that did not succeed).
class CliMessages : public pdc::Messages {
  public:
    void show(std::string_view text) override {
        ++count;
        std::cerr << kProgram << ": " << pdc::toUtf8(text) << "\n";
    }
    void showError(std::string_view text) override {
        ++errors;
        show(text);
    }
    int count = 0;
    int errors = 0;
};

// One project as a single run calculates it on the loaded state: "Calcola" (saving the project unless
// told not to), the studies' tables when asked for; returns the report's bytes in the form the output
// name's extension chooses (text without one). Warnings and failed saves go through the state's messages.
std::string calculateOne(pdc::AppState& app, const std::string& project, const Options& o,
                         const pdc::ChartRequest& charts, const std::string& outputName) {
    // Something that is not a file (a folder, a pipe) is refused by the loader, which names the cause.
    if (pdc::fileKind(project) == pdc::FileKind::missing)
        throw pdc::IoError("il progetto non esiste: " + project);
    pdc::DatiGeneraliModel window(app);
    window.loadChosenProject(project);
    window.vai_completo(o.simplified);
    pdc::prepareChartScreen(app, charts);
    // The building sheet's spreadsheet copy goes beside the output the user named, or beside the project;
    // a run that saves nothing writes no copy either.
    app.building.sheetSpreadsheetOff = !o.save;
    if (!o.output.empty() && outputIsFile(o.output)) {
        const std::string out = pdc::nameFromSystem(o.output);
        std::size_t end = out.size();
        while (end > 0 && !pdc::os::isSeparator(out[end - 1]))
            --end;
        app.building.sheetSpreadsheetFolder = end == 0 ? "./" : out.substr(0, end);
        app.building.sheetSpreadsheetName = pdc::nameFromSystem(o.sheetCopyName);
    }
    pdc::calcolaSequence(app, o.save ? pdc::runCalculation : pdc::calculateProject);
    if (o.studies) pdc::reportStudyTables(app);

    if (app.report.droppedLines > 0)
        app.messages.show("il tabulato supera " + std::to_string(pdc::kReportLines) + " righe, " +
                          std::to_string(app.report.droppedLines) + " righe omesse");

    std::string bytes;
    if (!outputName.empty() && pdc::endsWithUpper(outputName, ".CSV"))
        bytes = pdc::toUtf8(pdc::reportSpreadsheetText(app.report));
    else if (!outputName.empty() && pdc::endsWithUpper(outputName, ".RTF"))
        bytes = pdc::rtfDocument(pdc::reportParagraphs(app.report)); // RTF carries its own code page
    else if (!outputName.empty() && pdc::endsWithUpper(outputName, ".PDF"))
        bytes = pdc::reportPdf(pdc::paginateReport(pdc::reportPrintLines(app.report),
                                                   pdc::reportProjectName(app), pdc::todayText()),
                               pdc::reportProjectName(app));
    else
        bytes = pdc::toUtf8(pdc::reportText(app.report));
    return bytes;
}

// Several projects (named, or listed with --elenco): the reference data loaded once, the projects
// calculated on all cores, one report each in the output folder.
int runSeveral(const pdc::AppState& app, const Options& o) {
    std::vector<pdc::BatchProject> projects;
    for (std::size_t i = 0; i < o.projects.size(); ++i)
        projects.push_back({pdc::nameFromSystem(o.projects[i]), "argomento " + std::to_string(i + 1)});
    if (!o.list.empty()) {
        std::string error;
        if (!pdc::readProjectList(o.list, projects, error)) {
            std::cerr << kProgram << ": " << error << "\n";
            return kExitFailure;
        }
    }
    std::error_code ec;
    const std::filesystem::path outputFolder = pdc::os::fsPath(pdc::nameFromSystem(o.output));
    std::filesystem::create_directories(outputFolder, ec);
    if (!std::filesystem::is_directory(outputFolder, ec)) {
        std::cerr << kProgram << ": cartella dei tabulati non creata: " << o.output << "\n";
        return kExitFailure;
    }
    pdc::ChartRequest noCharts;
    std::size_t failed =
        pdc::runBatch(app, projects, o.output, o.format,
                      [&](pdc::AppState& state, const std::string& p, const std::string& outputName) {
                          // Each project's building-sheet copy goes into the output folder, beside its
                          // report, with a name of its own ("villa_filepareticsv.csv" beside "villa.txt").
                          Options one = o;
                          one.output = o.output + "/" + outputName;
                          one.sheetCopyName =
                              outputName.substr(0, outputName.find_last_of('.')) + "_filepareticsv.csv";
                          return calculateOne(state, p, one, noCharts, "." + o.format);
                      });
    if (failed == 0) return kExitOk;
    std::cerr << kProgram << ": " << failed << (failed == 1 ? " progetto su " : " progetti su ")
              << projects.size() << (failed == 1 ? " non calcolato\n" : " non calcolati\n");
    return failed == projects.size() ? kExitFailure : kExitSomeFailed;
}

int run(const Options& o, const char* argv0, const pdc::ChartRequest& charts) {
    CliMessages messages;
    auto app = std::make_unique<pdc::AppState>(messages);

    // The same folders as the program's (the user's copies of the catalogues and stored projects when
    // installed), or everything in the folder "--dati" names.
    pdc::Folders folders = o.dataFolder.empty() ? pdc::resolveFolders(pdc::executableFolder(argv0),
                                                                      pdc::UserEnvironment::ofProcess())
                                                : pdc::foldersIn(pdc::nameFromSystem(o.dataFolder));
    std::error_code ec;
    if (!std::filesystem::is_directory(pdc::os::fsPath(folders.referenceFolder()), ec)) {
        std::cerr << kProgram << ": cartella dei dati di riferimento non trovata: "
                  << pdc::toUtf8(folders.referenceFolder()) << "\n";
        return kExitFailure;
    }
    pdc::prepareUserArchives(folders);
    // What saves killed half-way left in the program's folders goes (only files of processes that are gone).
    for (const std::string* folder : {&folders.archivesFolder, &folders.projectsFolder})
        if (!folder->empty()) pdc::removeStaleTempFiles(*folder);
    pdc::loadReferenceData(*app, folders);
    // A catalogue that cannot be read stops the run, naming every fault, as a damaged climate file does.
    pdc::refuseUnreadableCatalogues(*app);
    // A reference file that is missing leaves its tables empty: a calculation on them would be meaningless.
    if (messages.count > 0) {
        std::cerr << kProgram << ": dati di riferimento incompleti in "
                  << pdc::toUtf8(app->folders.archivesFolder) << "\n";
        return kExitFailure;
    }

    if (o.projects.size() > 1 || !o.list.empty()) return runSeveral(*app, o);

    std::string project =
        o.project.empty() ? app->folders.archivesFolder + "progetto_1.gen" : pdc::nameFromSystem(o.project);
    const int errorsBefore = messages.errors;
    std::string bytes = calculateOne(*app, project, o, charts, o.output);
    if (o.output.empty()) {
        std::cout << bytes;
        std::cout.flush();
        if (!std::cout) {
            std::cerr << kProgram << ": errore di scrittura sullo standard output\n";
            return kExitFailure;
        }
    } else {
        // "-o /dev/stdout" or a pipe is written into, never replaced; the project's own files and the
        // reference files are refused.
        pdc::writeOutputFile(*app, pdc::nameFromSystem(o.output), bytes);
    }
    if (charts.wanted() && !pdc::writeRequestedCharts(*app, charts)) return kExitFailure;
    // The report is written; a save that failed after the calculation still makes the run a failure.
    return messages.errors > errorsBefore ? kExitFailure : kExitOk;
}

} // namespace

int main(int argc, char** argv) {
    pdc::keepFreedMemoryForReuse();
    pdc::os::prepareStandardStreams();
    std::vector<std::string> args = pdc::os::arguments(argc, argv);
    Options options;
    pdc::ChartRequest charts;
    std::string chartError;
    if (!pdc::takeChartOptions(args, charts, chartError)) {
        std::cerr << kProgram << ": " << chartError << "\nProvare: brenvik-calcola --help\n";
        return kExitUsage;
    }
    if (auto status = pdc::cli::runChoiceCommand(args, argc > 0 ? argv[0] : nullptr)) return *status;
    try {
        options = parseOptions(args);
        bool several = options.projects.size() > 1 || !options.list.empty();
        if (several && options.output.empty())
            throw UsageError{"con piu' progetti serve -o CARTELLA (un tabulato per progetto)"};
        if (several && charts.wanted()) throw UsageError{"i grafici si scrivono per un progetto alla volta"};
    } catch (const UsageError& e) {
        std::cerr << kProgram << ": " << e.text << "\nProvare: brenvik-calcola --help\n";
        return kExitUsage;
    }
    if (options.help) {
        std::cout << kHelp << "\nGrafici (dopo il calcolo):\n"
                  << pdc::chartOptionsUsage() << "\n"
                  << pdc::cli::choiceCommandsUsage();
        return kExitOk;
    }
    try {
        return run(options, argc > 0 ? argv[0] : nullptr, charts);
    } catch (const pdc::PdcError& e) {
        std::cerr << kProgram << ": " << pdc::toUtf8(e.what()) << "\n";
    } catch (const std::exception& e) {
        std::cerr << kProgram << ": " << e.what() << "\n";
    }
    return kExitFailure;
}
