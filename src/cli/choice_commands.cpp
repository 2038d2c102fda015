/*
 * Runs the two commands that help choose a heat pump: one recomputes seasonal figures from
 * declared data and compares them with the declared ones, the other ranks the archive's pumps on a
 * project. runChoiceCommand reads the arguments and hands over to verificaScop or classifica.
 * verificaScop turns either of two file layouts into one CheckedUnit list, then gathers rows and
 * totals in a single loop. classifica loads reference data and project into an AppState before
 * ranking. Text at the command line is UTF-8; fromUtf8 and toUtf8 convert it on the way into and
 * out of the engine.
 */
#include "cli/choice_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string_view>

#include "engine/calculation/pump_ranking.h"
#include "engine/climate/data_folders.h"
#include "engine/heatpump/declared_data.h"
#include "engine/heatpump/seasonal_efficiency.h"
#include "engine/project/dati_generali.h"
#include "engine/reference_loading.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/platform.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"
#include "engine/state/app_state.h"
#include "engine/state/output_files.h"

namespace pdc::cli {

namespace {

constexpr std::string_view kProgram = "brenvik-calcola";
// Exit codes: kUsage is kept for a command line that cannot be accepted, kFailure for a command
// that started and could not finish.
constexpr int kOk = 0, kFailure = 1, kUsage = 2;

// Thrown while the arguments are read and caught in runChoiceCommand. It does not derive from
// std::exception, so only a handler naming this type catches it.
struct UsageError {
    std::string text;
};

// A comma-separated file that cannot be read as one: its message (UTF-8).
struct CsvError {
    // Caught in verificaScop around parseCsv, the one place that throws it; a new caller of
    // parseCsv needs its own handler, because the std::exception one does not match this type.
    std::string text;
};

// One record of a comma-separated file (UTF-8, optional double quotes around a field, "" inside quotes
// for a quote; a quoted field may run over line ends; a byte-order mark at the start is not part of the
// first field) and the line it starts on.
struct CsvRecord {
    long line = 0;
    std::vector<std::string> fields;
};

// A quote left open would take every line after it into one field: it is refused, naming the file (UTF-8)
// and the line where the quoted field starts.
std::vector<CsvRecord> parseCsv(std::string_view text, const std::string& file) {
    std::vector<CsvRecord> records;
    CsvRecord current;
    std::string field;
    // any records that the current line held something, even if the field is still empty. It tells
    // a blank line, which gives no record, from a line holding only "" or a comma, which does.
    bool quoted = false, any = false;
    long line = 1, quoteLine = 0;
    current.line = 1;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            // The doubled quote has to be tested before the single one, otherwise the first of the
            // pair would close the field. The extra ++i steps over the second quote.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            quoteLine = line;
            any = true;
        } else if (c == ',') {
            current.fields.push_back(std::move(field));
            // A moved-from string has no guaranteed content, so it is cleared before the next
            // field is built in it.
            field.clear();
            any = true;
        } else if (c == '\n' || c == '\r') {
            // CR LF is taken as one line end; otherwise the LF would count as a further blank line
            // and shift the line numbers reported later.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (any || !field.empty()) {
                current.fields.push_back(std::move(field));
                records.push_back(std::move(current));
            }
            field.clear();
            current = {};
            any = false;
            current.line = ++line;
        } else {
            field += c;
            any = true;
        }
    }
    if (quoted)
        throw CsvError{"virgolette non chiuse nel file " + file + " alla riga " + std::to_string(quoteLine) +
                       ": il campo che vi inizia non finisce"};
    // The last record may lack a line end and is stored here. When the text ends with one, any is
    // false and field is empty, so no extra record appears.
    if (any || !field.empty()) {
        current.fields.push_back(std::move(field));
        records.push_back(std::move(current));
    }
    return records;
}

std::string percent(double v) {
    return signedDifferenceText(v) + " %";
}

// One unit of the file being checked: where it is, who makes it, its name and its declared data.
struct CheckedUnit {
    long line = 0;
    std::string manufacturer, title; // UTF-8
    std::array<DeclaredApplication, kApplicationCount> application{};
};

// The units of a Keymark export (comma-separated, one row per unit, a heading row naming the columns);
// empty with `missing` set when a needed column is not there.
std::vector<CheckedUnit> keymarkUnits(const std::vector<CsvRecord>& records, std::string& missing) {
    // Keyed by trimmed heading. emplace keeps the first entry, so a repeated heading does not
    // displace the earlier column. records must not be empty here: verificaScop ensures it by
    // coming this way only when the bytes contain a Keymark column prefix.
    std::map<std::string, std::size_t, std::less<>> columns;
    for (std::size_t i = 0; i < records[0].fields.size(); ++i)
        columns.emplace(trim(records[0].fields[i]), i);
    // Every declared field of every application must have its column before any row is read; the
    // first one absent is named in missing and stops the check.
    for (int a = 0; a < kApplicationCount; ++a)
        for (int f = 0; f < kDeclaredFieldCount; ++f) {
            std::string column = keymarkColumn(a, f);
            if (!columns.contains(column)) {
                missing = column;
                return {};
            }
        }
    auto columnOf = [&](std::string_view name) -> std::optional<std::size_t> {
        auto it = columns.find(name);
        return it == columns.end() ? std::nullopt : std::optional<std::size_t>(it->second);
    };
    // These two are optional: without them the units are still checked, with an empty manufacturer
    // or title. They are looked up once, as their positions are the same for all rows.
    const auto manufacturer = columnOf("manufacturer"), title = columnOf("unit_title");
    std::vector<CheckedUnit> units;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& rec = records[r];
        // A row may have fewer fields than the heading. The missing tail reads as empty text, just
        // like a blank cell, instead of running past the end of fields.
        auto cell = [&](std::string_view column) -> std::string {
            auto i = columnOf(column);
            return i && *i < rec.fields.size() ? rec.fields[*i] : std::string();
        };
        auto text = [&](std::optional<std::size_t> c) {
            return c && *c < rec.fields.size() ? rec.fields[*c] : "";
        };
        CheckedUnit u;
        u.line = rec.line;
        u.manufacturer = text(manufacturer);
        u.title = text(title);
        for (int a = 0; a < kApplicationCount; ++a)
            u.application[static_cast<std::size_t>(a)] =
                declaredFromKeymark(a, [&](std::string_view c) { return fromUtf8(cell(c)); });
        units.push_back(std::move(u));
    }
    return units;
}

// The units of the program's own declared-data file ("dati_en14825.csv": a name, then a ";"-separated
// line per application), read as the archive reads it.
std::vector<CheckedUnit> declaredFileUnits(std::string_view bytes, const std::string& file) {
    std::vector<CheckedUnit> units;
    const std::string name = std::filesystem::path(osPath(fromUtf8(file))).filename().string();
    // The loop variable is a non-const reference so that the application data can be moved out of
    // the parsed entries, which are discarded after the loop. manufacturer stays empty, as the
    // entry supplies only a name, and the report then shows the title alone.
    for (DeclaredDataEntry& e : parseDeclaredData(bytes, fromUtf8(name))) {
        CheckedUnit u;
        u.line = e.line;
        u.title = toUtf8(e.name);
        for (int a = 0; a < kApplicationCount; ++a) {
            u.application[static_cast<std::size_t>(a)] =
                std::move(e.data.application[static_cast<std::size_t>(a)]);
        }
        units.push_back(std::move(u));
    }
    return units;
}

// A number of the spreadsheet form: decimal comma, as a spreadsheet with Italian settings reads it.
std::string sheetNumber(double v, int decimals) {
    // A value formatted as 4.52 becomes 4,52. The comma cannot clash with the field separator,
    // which is a semicolon in this form.
    std::string t = formatReal(v, 0, decimals);
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

// A text field of the spreadsheet form, in double quotes.
std::string sheetText(const std::string& text) {
    // Quotes inside the text are doubled, so a"b becomes "a""b". A semicolon in a name stays
    // inside its field thanks to the outer quotes.
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// The figures of one application over the whole file.
struct Totals {
    // Each computed application adds one entry to differences, so computed equals its size and can
    // divide the sum. within2 is part of within5, and defaultCdh counts a part of computed;
    // skipped and invalid lie outside it.
    int computed = 0, skipped = 0, invalid = 0, within2 = 0, within5 = 0, defaultCdh = 0;
    std::vector<double> differences;
};

int verificaScop(const std::string& file, const std::string& output) {
    std::string path = fromUtf8(file);
    if (!fileExists(path)) {
        std::cerr << kProgram << ": il file non esiste: " << file << "\n";
        return kFailure;
    }
    const std::string bytes = readFileBytes(path);
    // The Keymark export names its columns; the program's own file has none of them.
    const bool keymark = bytes.find("en14825avg_") != std::string::npos;
    std::vector<CheckedUnit> units;
    // This comes before the choice of layout, so that an empty file is reported as empty and not
    // as one without declared data.
    if (trim(bytes).empty()) {
        std::cerr << kProgram << ": file vuoto: " << file << "\n";
        return kFailure;
    }
    if (keymark) {
        std::vector<CsvRecord> records;
        try {
            records = parseCsv(bytes, file);
        } catch (const CsvError& e) {
            std::cerr << kProgram << ": " << e.text << "\n";
            return kFailure;
        }
        std::string missing;
        units = keymarkUnits(records, missing);
        // Only missing tells an error from an empty result: a heading row with no units below it
        // gives an empty list too, and the run goes on to totals of 0.
        if (!missing.empty()) {
            std::cerr << kProgram << ": manca la colonna " << missing << " in " << file << "\n";
            return kFailure;
        }
    } else {
        units = declaredFileUnits(bytes, file);
        if (units.empty()) {
            std::cerr << kProgram << ": nessuna PDC con dati EN 14825 in " << file
                      << " (né colonne delle dichiarazioni Keymark, né righe del file dati_en14825.csv)\n";
            return kFailure;
        }
    }

    const bool csv = endsWithUpper(output, ".CSV");
    std::vector<std::string> rows, skippedLines;
    if (csv)
        rows.emplace_back(
            "riga;costruttore;unità;applicazione;SCOP dichiarato;SCOPon ricalcolato;differenza %;Cdh");
    std::array<Totals, kApplicationCount> totals;
    // One pass feeds both forms. The CSV form gets a row per computed application, the text form a
    // line per unit with its applications side by side. A unit with usable 35 °C data and an empty
    // 55 °C set gives one CSV row, or one text line ending in the skipped note.
    for (const CheckedUnit& u : units) {
        std::string unit = u.manufacturer.empty() ? u.title : u.manufacturer + " " + u.title;
        std::string line = "riga " + std::to_string(u.line) + " " + unit;
        for (int a = 0; a < kApplicationCount; ++a) {
            const std::string app = std::to_string(kApplicationFlow[static_cast<std::size_t>(a)]) + " °C";
            const DeclaredApplication& declared = u.application[static_cast<std::size_t>(a)];
            SeasonalEfficiency e = seasonalEfficiency(declared, a, 2.5);
            Totals& t = totals[static_cast<std::size_t>(a)];
            if (e.check.status != DeclaredStatus::ok) {
                // An empty or non-numeric field is a skipped row; points out of order or a COP of 0 are
                // data that cannot be used, counted apart. The program's own file leaves an application
                // it does not declare out.
                if (!keymark && declared.empty()) continue;
                // A problem text in the declared data means a field could not be read, so that
                // case counts as skipped even when the status is invalid. Only data that were read
                // and then rejected count as invalid.
                bool invalidData = e.check.status == DeclaredStatus::invalid && declared.problem.empty();
                (invalidData ? t.invalid : t.skipped) += 1;
                skippedLines.push_back("riga " + std::to_string(u.line) + " " + app +
                                       (invalidData ? " non valida: " : " saltata: ") +
                                       toUtf8(e.check.reason) + " (" + unit + ")");
                line += "  " + app + ": " + (invalidData ? "non valida" : "saltata");
                continue;
            }
            ++t.computed;
            t.defaultCdh += e.defaultCdh;
            // The limits apply to the size of the difference, so -1.5 counts in both bands and -3
            // only in the wider one. The signed value is what goes into differences, because the
            // mean and median must show the direction.
            double d = std::fabs(e.difference);
            t.within2 += d <= 2;
            t.within5 += d <= 5;
            t.differences.push_back(e.difference);
            line += "  " + app + ": SCOP " + formatReal(e.declaredScop, 0, 2) + " SCOPon " +
                    formatReal(e.scopOn, 0, 2) + " " + percent(e.difference) +
                    (e.defaultCdh ? " (Cdh 0.9)" : "");
            if (csv) {
                // The fields must keep the order of the heading row pushed before the loop: line,
                // manufacturer, unit, flow temperature, declared SCOP, recomputed SCOPon,
                // difference, Cdh.
                std::string row =
                    std::to_string(u.line) + ";" + sheetText(u.manufacturer) + ";" + sheetText(u.title) +
                    ";" + std::to_string(kApplicationFlow[static_cast<std::size_t>(a)]) + ";" +
                    sheetNumber(e.declaredScop, 2) + ";" + sheetNumber(e.scopOn, 3) + ";" +
                    sheetNumber(e.difference, 2) + ";" + (e.defaultCdh ? "predefinito 0,9" : "dichiarato");
                rows.push_back(row);
            }
        }
        if (!csv) rows.push_back(line);
    }

    std::vector<std::string> out = rows;
    // Appends the skipped and invalid notes and then the totals. The text form puts them below the
    // rows; the CSV form sends them to standard error, so that the file holds nothing but the
    // table.
    auto block = [&](std::vector<std::string>& to) {
        for (const auto& s : skippedLines)
            to.push_back(s);
        to.emplace_back("");
        for (int a = 0; a < kApplicationCount; ++a) {
            Totals& t = totals[static_cast<std::size_t>(a)];
            std::string app = std::to_string(kApplicationFlow[static_cast<std::size_t>(a)]) + " °C";
            to.push_back("Totale " + app + ": " + std::to_string(t.computed) + " righe calcolate, " +
                         std::to_string(t.skipped) + " saltate (campi vuoti o non numerici), " +
                         std::to_string(t.invalid) + " con dati non validi");

            // Without this the mean would divide by 0 and the median would index an empty vector.
            if (t.computed == 0) continue;
            std::sort(t.differences.begin(), t.differences.end());
            double mean = 0;
            for (double d : t.differences)
                mean += d;
            mean /= t.computed;
            // For five sorted values this is index 2, the middle one. For four, such as -3, -1, 2,
            // 6, index 2 gives 2, and the even case averages it with index 1, giving 0.5.
            double median = t.differences[t.differences.size() / 2];
            if (t.differences.size() % 2 == 0)
                median = (median + t.differences[t.differences.size() / 2 - 1]) / 2;
            to.push_back("  SCOPon entro ±2 % dal SCOP dichiarato: " + std::to_string(t.within2) + " (" +
                         formatReal(100.0 * t.within2 / t.computed, 0, 1) +
                         " %), entro ±5 %: " + std::to_string(t.within5) + " (" +
                         formatReal(100.0 * t.within5 / t.computed, 0, 1) + " %)");
            to.push_back(
                "  differenza media " + percent(mean) + ", mediana " + percent(median) +
                " (SCOPon non comprende i consumi a compressore spento, che il SCOP dichiarato comprende)");
            if (t.defaultCdh > 0)
                to.push_back(
                    "  di cui " + std::to_string(t.defaultCdh) +
                    " senza Cdh dichiarato, calcolate con Cdh 0.9 (valore predefinito della EN 14825)");
        }
    };
    std::string text;
    if (csv) {
        for (const auto& r : out)
            text += r + "\r\n";
        std::vector<std::string> summary;
        block(summary);
        for (const auto& s : summary)
            std::cerr << s << "\n";
    } else {
        block(out);
        for (const auto& r : out)
            text += r + "\n";
    }
    if (output.empty()) {
        std::cout << text;
        // Flushing first makes a failed write show in the stream state, so the exit code can
        // report it.
        std::cout.flush();
        return std::cout ? kOk : kFailure;
    }
    SaveOptions into;
    into.intoDeviceOrPipe = true; // "-o /dev/stdout" or a pipe is written into, never replaced
    writeFileAtomic(fromUtf8(output), text, into);
    return kOk;
}

int classifica(const std::string& project, const std::string& dataFolder, const std::string& output,
               const char* argv0) {
    // Collects the engine's messages so they can be printed here. It is declared before app, and
    // so destroyed after it, because app is built on it.
    RecordingMessages loading;
    auto app = std::make_unique<AppState>(loading);
    // The folders of a calculation run: installed, the climate beside the program and the catalogues in the
    // user's copies; "--dati" names one folder holding everything.
    const Folders folders = dataFolder.empty()
                                ? resolveFolders(executableFolder(argv0), UserEnvironment::ofProcess())
                                : foldersIn(fromUtf8(dataFolder));
    std::error_code ec;
    // The error_code overload makes a folder that cannot be examined count as absent instead of
    // throwing.
    if (!std::filesystem::is_directory(os::fsPath(folders.referenceFolder()), ec)) {
        std::cerr << kProgram
                  << ": cartella dei dati di riferimento non trovata: " << toUtf8(folders.referenceFolder())
                  << "\n";
        return kFailure;
    }
    prepareUserArchives(folders);
    loadReferenceData(*app, folders);
    refuseUnreadableCatalogues(*app);
    // Any message at this stage stops the run, since a ranking from incomplete data would mislead.
    // Past this check texts is empty, so the later loop prints only what loading the project adds,
    // and those messages do not stop the ranking.
    if (!loading.texts.empty()) {
        for (const auto& t : loading.texts)
            std::cerr << kProgram << ": " << toUtf8(t) << "\n";
        std::cerr << kProgram << ": dati di riferimento incompleti in " << toUtf8(app->folders.archivesFolder)
                  << "\n";
        return kFailure;
    }
    // The name is appended directly, so archivesFolder has to end with a separator.
    std::string path = project.empty() ? app->folders.archivesFolder + "progetto_1.gen" : fromUtf8(project);
    if (!fileExists(path)) {
        std::cerr << kProgram << ": il progetto non esiste: " << toUtf8(path) << "\n";
        return kFailure;
    }
    DatiGeneraliModel window(*app);
    window.loadChosenProject(path);
    for (const auto& t : loading.texts)
        std::cerr << kProgram << ": " << toUtf8(t) << "\n";
    // As from the window: the values shown are read back first, then the catalogue is ranked.
    readParameterGrid(*app);
    Ranking ranking = rankCatalogue(*app);
    // The output name decides the form: the .CSV ending selects both the layout of the lines and,
    // below, CR LF instead of LF. With no output name the plain table goes to standard output.
    std::vector<std::string> lines = rankingLines(ranking, endsWithUpper(output, ".CSV"));
    std::string bytes;
    for (const auto& l : lines)
        bytes += toUtf8(l) + (endsWithUpper(output, ".CSV") ? "\r\n" : "\n");
    if (output.empty()) {
        std::cout << bytes;
        std::cout.flush();
        return std::cout ? kOk : kFailure;
    }
    writeOutputFile(*app, fromUtf8(output), bytes);
    return kOk;
}

} // namespace

const char* choiceCommandsUsage() {
    return "Scelta della PDC:\n"
           "  --verifica-scop FILE.csv  per ogni riga di un file nel formato delle dichiarazioni Heat Pump\n"
           "                   Keymark ricalcola lo SCOPon EN 14825 (clima medio, 35 e 55 °C) dai punti\n"
           "                   dichiarati e lo confronta con lo SCOP dichiarato; in fondo i totali\n"
           "                   (-o FILE.csv: una riga per applicazione, totali sullo standard error)\n"
           "  --classifica     calcola il progetto con ogni PDC dell'archivio e scrive la classifica\n"
           "                   (-o FILE.csv con campi separati da \";\", -o FILE.txt tabella); il progetto\n"
           "                   non viene salvato\n";
}

// Returns nullopt when neither command is among the arguments, which leaves them to the caller;
// otherwise the result is the exit code. The command is searched for first because it decides
// which other arguments are accepted, wherever it stands in the line.
std::optional<int> runChoiceCommand(const std::vector<std::string>& args, const char* argv0) {
    const bool verify = std::find(args.begin(), args.end(), "--verifica-scop") != args.end();
    const bool rank = std::find(args.begin(), args.end(), "--classifica") != args.end();
    if (!verify && !rank) return std::nullopt;
    std::string file, output, dataFolder, project;
    try {
        if (verify && rank) throw UsageError{"--verifica-scop e --classifica non vanno insieme"};
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            // Takes the next argument as the value and moves i past it, so the loop does not see
            // it again. a still refers to the option itself and names it in the message.
            auto value = [&](const char* what) -> std::string {
                if (i + 1 >= args.size()) throw UsageError{"manca " + std::string(what) + " dopo " + a};
                return args[++i];
            };
            // --dati is accepted only with --classifica; with the other command it falls through
            // to the refused options. The same goes for a plain argument: "--classifica casa.gen"
            // sets project, a second plain name is in excess, and with --verifica-scop even the
            // first one is.
            if (a == "--verifica-scop")
                file = value("il file");
            else if (a == "--classifica" || a == "--non-salvare")
                continue; // neither command saves anything: a script may pass --non-salvare to every one
            else if (a == "-o")
                output = value("il nome del file");
            else if (a == "--dati" && rank)
                dataFolder = value("la cartella");
            else if (a.size() > 1 && a[0] == '-')
                throw UsageError{"opzione non ammessa qui: " + a};
            else if (rank && project.empty())
                project = a;
            else
                throw UsageError{"argomento in eccesso: " + a};
        }
    } catch (const UsageError& e) {
        std::cerr << kProgram << ": " << e.text << "\nProvare: brenvik-calcola --help\n";
        return kUsage;
    }
    // Exceptions from either command end here as a message and kFailure. PdcError has its own
    // handler because its text is in the engine's encoding and needs toUtf8, while other
    // exceptions are printed as they are.
    try {
        return verify ? verificaScop(file, output) : classifica(project, dataFolder, output, argv0);
    } catch (const PdcError& e) {
        std::cerr << kProgram << ": " << toUtf8(e.what()) << "\n";
    } catch (const std::exception& e) {
        std::cerr << kProgram << ": " << e.what() << "\n";
    }
    return kFailure;
}

} // namespace pdc::cli
