/*
 * Moves the wall archive between its text file and slots 1..wallCount of the building store, and
 * prints it. In the file a "#" line with the name opens an element; K, position and type follow on
 * a line each, then its layers, four fields separated by ";". Reading and wallArchiveLines are two
 * halves of that one format, so a change to either needs the same change in the other. Reading
 * runs under the Walls entry of app.catalogues, which saving consults before it touches the disk.
 * The report works from memory alone.
 */
#include "engine/building/walls_file.h"

#include <cmath>
#include <vector>

#include "engine/building/archive_text.h"
#include "engine/building/wall_k.h"
#include "engine/shell/disk_stamps.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/process_files.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"
#include "engine/shell/typed_number.h"
#include "engine/shell/value_ranges.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

// A position or type code read from the file; a value outside 1..last (which no window can set) reads as 1,
// the value of a cleared record.
std::uint16_t codeOrOne(double v, int last) {
    // Written as a negation so that NaN, which fails every comparison, also gives 1. With last =
    // 3, a 3.7 passes and is cut to 3, while 4 and 0.5 become 1.
    if (!(v >= 1 && v < last + 1)) return 1;
    return static_cast<std::uint16_t>(std::trunc(v));
}

// What an element of a dwelling's envelope can have: a K (or a thermal bridge's value per metre) up to that
// of a bare metal sheet and more.
constexpr FieldRange kKRange{0, 100, "W/m²K"};

std::string lineError(std::string_view path, long lineNo, const std::string& what) {
    return W("Il file ") + std::string(path) + W(", riga ") + std::to_string(lineNo) + ": " + what;
}

} // namespace

std::string wallArchiveFilePath(const AppState& app) {
    return app.folders.archivesFolder + kWallsFileName;
}

// Records change slot here, so an index taken before the sort, such as wallEditorIndex, may point
// to another element after it.
void sortWallArchive(AppState& app) {
    auto& b = app.building;
    sortByName(b.wallArchive, b.wallCount, [](const WallRecord& w) -> const std::string& { return w.name; });
}

// Works line by line with two counters kept between lines: headerLinesDue tells whether a line
// belongs to an element's header, nextLayer which slot the next layer takes.
static void readWallsWhole(AppState& app, std::string_view path) {
    auto& b = app.building;
    // The slots have to be empty before they are filled: parsing writes only the layers the file
    // gives, and never sumR, which is not in the file and comes from computeWallK.
    auto emptyArchive = [&] {
        resetKeepingMemory(b.wallArchive);
        b.wallCount = 0;
    };
    std::string bytes;
    if (!readCatalogueFile(app.disk, app.messages, path, bytes, emptyArchive)) return;
    int headerLinesDue = 0; // K, position and wallType follow every "#" line
    std::size_t nextLayer = 1;
    try {
        forEachLineOf(
            bytes,
            [&](std::string_view line, long lineNo) {
                // Tested before anything else: within the three header lines a blank line or one
                // starting with "#" is taken as the number due, not skipped or read as a new
                // element.
                if (headerLinesDue > 0) {
                    WallRecord& w = b.wallArchive[b.wallCount];
                    if (headerLinesDue == 3) {
                        w.K = checkedArchiveNumber(line, path, lineNo, "K");
                        checkRange(w.K, kKRange, path, lineNo, "K");
                    }
                    if (headerLinesDue == 2)
                        w.position = codeOrOne(checkedArchiveNumber(line, path, lineNo, "la posizione"), 3);
                    if (headerLinesDue == 1)
                        w.wallType =
                            codeOrOne(checkedArchiveNumber(line, path, lineNo, "il tipo di parete"), 3);
                    --headerLinesDue;
                    return;
                }
                if (!line.empty() && line[0] == '#') {
                    // Checked before the count grows, so the first kWallCapacity elements are kept
                    // and sorted when one too many turns up.
                    if (b.wallCount >= kWallCapacity)
                        throw RangeError(lineError(path, lineNo,
                                                   W("l'archivio contiene al massimo ") +
                                                       std::to_string(kWallCapacity) + W(" pareti")));
                    // The element counts from its "#" line on; if a later line stops the reading,
                    // it is sorted with the others, holding what was read so far.
                    WallRecord& w = b.wallArchive[++b.wallCount];
                    // A line of "#" alone gives an empty name: substr at the very end of a string
                    // is allowed.
                    w.name.assign(line.substr(1, kWallNameMax));
                    headerLinesDue = 3;
                    nextLayer = 1;
                    return;
                }
                std::string_view f[4];
                const std::size_t fields = splitArchiveFieldViews(line, f, 4);
                if (fields == 0) return; // a blank line holds no layer
                if (b.wallCount == 0)
                    throw RangeError(lineError(path, lineNo, W("strato prima della prima riga \"#\"")));
                if (nextLayer > kWallLayers)
                    throw RangeError(lineError(path, lineNo,
                                               W("una parete ha al massimo ") + std::to_string(kWallLayers) +
                                                   W(" strati")));
                WallRecord& w = b.wallArchive[b.wallCount];
                std::size_t n = nextLayer++;
                // The system writes the four fields of every layer; a shorter line is a damaged one.
                if (fields < 4)
                    throw DataError(lineErrorText(path, lineNo,
                                                  W("attesi 4 campi separati da \";\", trovati ") +
                                                      std::to_string(fields)));
                w.layerName[n].assign(f[0].substr(0, kWallNameMax));
                w.layerLamCon[n] = checkedArchiveNumber(f[1], path, lineNo, "lambda/conduttanza (campo 2)");
                w.layerThickness[n] = checkedArchiveNumber(f[2], path, lineNo, "lo spessore (campo 3)");
                w.layerR[n] = checkedArchiveNumber(f[3], path, lineNo, "la resistenza (campo 4)");
                // The ranges start at 0 because layerResistance gives zeros a meaning: thickness 0
                // makes the first number a conductance, and both at 0 leave the typed resistance
                // to count.
                checkRange(w.layerLamCon[n], {0, 1000, "W/mK"}, path, lineNo, "lambda/conduttanza (campo 2)");
                checkRange(w.layerThickness[n], {0, 10000, "mm"}, path, lineNo, "lo spessore (campo 3)");
                checkRange(w.layerR[n], {0, 100, "m²K/W"}, path, lineNo, "la resistenza (campo 4)");
            },
            kLineMax, path);
    } catch (const PdcError&) {
        // What was read before the error is put in name order too; the bare throw then passes on
        // the same exception, its own type (RangeError, DataError) intact.
        sortWallArchive(app);
        throw;
    }
    sortWallArchive(app);
}

void readWallArchive(AppState& app, std::string_view path) {
    readingCatalogue(app.catalogues, Catalogue::Walls, path, [&] { readWallsWhole(app, path); });
}

std::vector<std::string> wallArchiveLines(const AppState& app) {
    const auto& b = app.building;
    std::vector<std::string> lines;
    for (std::size_t i = 1; i <= b.wallCount; ++i) {
        const WallRecord& w = b.wallArchive[i];
        // Upper case goes into the lines only; the record in memory keeps its name as it is.
        lines.push_back("#" + toUpperAscii(w.name));
        lines.push_back(formatExact(w.K, 6, 3));
        lines.push_back(std::to_string(w.position));
        lines.push_back(std::to_string(w.wallType));
        for (std::size_t n = 1; n <= kWallLayers; ++n) {
            // The slot number is not written: on reading, layers are numbered again from 1 in the
            // order of their lines.
            if (!isStoredLayerName(w.layerName[n])) continue;
            // Every decimal a value has is kept (at least 3): a λ of 0.0355 is not saved as 0.036.
            lines.push_back(toUpperAscii(w.layerName[n]) + ";" + formatExact(w.layerLamCon[n], 6, 3) + ";" +
                            formatExact(w.layerThickness[n], 6, 3) + ";" + formatExact(w.layerR[n], 6, 3));
        }
    }
    return lines;
}

// The refusal comes before the lock and the write. If the write throws, neither remember nor the
// message is reached, so the file is not reported as saved. The lock is held until the function
// returns. Memory is not read back or sorted again afterwards.
void saveWallArchive(AppState& app) {
    refuseSavingUnreadable(app.catalogues, Catalogue::Walls);
    const std::string path = wallArchiveFilePath(app);
    FolderLock lock(app.folders.archivesFolder);
    writeFileAtomic(path, joinCrLf(wallArchiveLines(app)));
    app.disk.remember(path);
    app.messages.show("Salvato su disco il file:" + path);
}

void wallArchiveReport(AppState& app) {
    ReportBuffer& r = app.report;
    const auto& b = app.building;
    static const char* const kPositions[] = {"Verticale             ", "Orizzontale inferiore ",
                                             "Orizzontale superiore "};
    static const char* const kTypes[] = {" tipo:Opaca      ", " tipo:Trasparente", " tipo:ponte termico"};
    reportClear(r);
    reportStyleTitle(r);
    reportLine(r, "Archivio pareti");
    for (std::size_t i = 1; i <= b.wallCount; ++i) {
        const WallRecord& w = b.wallArchive[i];
        if (w.name.empty()) continue;
        // Codes outside 1..3 count as 1, as in loadWallIntoEditor, which also keeps pos - 1 and
        // type - 1 inside the three-entry tables.
        const int pos = (w.position >= 1 && w.position <= 3) ? w.position : 1;
        const int type = (w.wallType >= 1 && w.wallType <= 3) ? w.wallType : 1;
        reportLine(r, std::string(56, '-'));
        reportStyleSubheading(r);
        reportLine(r, padCut("Parete:" + w.name, 35));
        reportLine(r, padCut(" K=" + formatReal(w.K, 6, 3), 9) +
                          "  posizione:" + cut(kPositions[pos - 1], 12) + padCut(kTypes[type - 1], 20));
        reportLine(r, "prog.descrizione...........lam/con........s.....R");
        for (std::size_t n = 1; n <= kWallLayers; ++n) {
            if (w.layerName[n].empty()) continue;
            // The slot digit and four spaces take 5 of the 25 characters, leaving 20 for the name;
            // three numbers of 9 bring the line to 52.
            reportLine(r, padCut(std::to_string(n) + "    " + w.layerName[n], 25) +
                              formatReal(w.layerLamCon[n], 9, 3) + formatReal(w.layerThickness[n], 9, 1) +
                              formatReal(w.layerR[n], 9, 3));
        }
        // Only opaque elements have a surface resistance in computeWallK. The label's 20
        // characters and 27 spaces start the value at column 48, where a right-aligned 0.130
        // starts in the layer lines above.
        if (type == 1)
            reportLine(r, "resistenze liminari:" + std::string(27, ' ') + surfaceResistanceText(pos));
    }
    reportLine(r, std::string(56, '-'));
}

} // namespace pdc
