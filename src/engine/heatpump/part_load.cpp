#include "engine/heatpump/part_load.h"

#include <limits>

#include "engine/heatpump/heatpump_archive.h"
#include "engine/shell/disk_stamps.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/field_text.h"
#include "engine/shell/process_files.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"
#include "engine/shell/typed_number.h"
#include "engine/shell/value_ranges.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

constexpr std::size_t kPartLoadFields = 13; // six (load, factor) pairs; a 13th field takes any surplus

// A value of the part-load file: one decimal, or more when the value has them (52.65 is not saved as
// 52.6), right-aligned in 5 characters from 10 upwards, 4 below.
std::string pointText(double value) {
    return formatExact(value, value >= 10 ? 5 : 4, 1);
}

} // namespace

static void readPartLoadWhole(AppState& app, std::string_view fileName) {
    std::string path = app.folders.archivesFolder + std::string(fileName);
    auto& classes = app.heatPumps.partLoadClasses;
    std::string bytes;
    if (!readCatalogueFile(app.disk, app.messages, path, bytes, [&] { classes.reset(); })) return;
    // Lines are read whole: the save keeps every decimal of a point (52.65 is not saved as 52.6), so twelve
    // values may need more than 130 characters.
    std::size_t counter = 0;
    long headerLine = 0; // the "#" line of the class being read
    bool hasData = true; // the class being read has had its data line
    // A named class whose data line is missing (a file cut after its "#" line) would have no points: the
    // COP would go uncorrected in silence.
    auto classComplete = [&] {
        if (!hasData && !classes[counter].name.empty())
            throw DataError(lineErrorText(path, headerLine,
                                          W("la classe ") + quotedText(classes[counter].name) +
                                              W(" non ha la riga dei suoi punti (carico e fattore)")));
    };
    forEachLineOf(
        bytes,
        [&](std::string_view line, long lineNo) {
            if (!line.empty() && line[0] == '#') {
                classComplete();
                if (counter >= kPartLoadClassCapacity)
                    throw RangeError(W("Più di ") + std::to_string(kPartLoadClassCapacity) +
                                     W(" classi di parzializzazione nel file: ") + path + W(", riga ") +
                                     std::to_string(lineNo));
                ++counter;
                classes[counter].name.assign(line.substr(1, kNameMax));
                headerLine = lineNo;
                hasData = false;
                return;
            }
            // Data before the first class belongs to none. A blank line is no data line: it would wipe the
            // six points of the class above it.
            if (counter == 0 || isBlank(line)) return;
            // Six (load, factor) pairs; a 13th field and later ones are surplus the format allows.
            std::vector<double> f =
                checkedNumericFields(line, kPartLoadFields, 2 * kPartLoadFilePoints,
                                     std::numeric_limits<std::size_t>::max(), path, lineNo);
            // Loads are shares of the heat pump's power; a factor corrects its COP by at most doubling it.
            static constexpr FieldRange kLoad{0, 100, "%"}, kFactor{0, 200, "%"};
            for (std::size_t i = 1; i <= kPartLoadFilePoints; ++i) {
                checkRange(f[2 * i - 2], kLoad, path, lineNo, "il carico " + std::to_string(i));
                checkRange(f[2 * i - 1], kFactor, path, lineNo, "il fattore " + std::to_string(i));
            }
            hasData = true;
            PartLoadClass& c = classes[counter];
            for (std::size_t i = 1; i <= kPartLoadFilePoints; ++i) {
                c.load[i] = f[2 * i - 2];
                c.factor[i] = f[2 * i - 1];
            }
        },
        kAnyLength, path);
    classComplete();
    if (counter == 0)
        throw DataError(W("ERRORE nel file ") + path +
                        W(": nessuna classe di parzializzazione (nessuna riga che inizia con \"#\")"));
}

void readPartLoadClasses(AppState& app, std::string_view fileName) {
    readingCatalogue(app.catalogues, Catalogue::PartLoadClasses,
                     app.folders.archivesFolder + std::string(fileName),
                     [&] { readPartLoadWhole(app, fileName); });
}

std::vector<std::string> partLoadClassLines(const HeatPumpStore& store) {
    std::vector<std::string> lines;
    // Every class up to the last one with a name: the window shows five, and a file holding more keeps the
    // others. A class without a name before a named one keeps its place as a "#" line of its own, as a
    // project names its class by number: skipped, every class after it would move up one.
    std::size_t last = 0;
    for (std::size_t n = 1; n <= kPartLoadClassCapacity; ++n)
        if (!store.partLoadClasses[n].name.empty()) last = n;
    for (std::size_t n = 1; n <= last; ++n) {
        const PartLoadClass& c = store.partLoadClasses[n];
        lines.push_back("#" + c.name);
        std::string data;
        for (std::size_t i = 1; i <= kPartLoadFilePoints; ++i) {
            if (i > 1) data += ";";
            data += pointText(c.load[i]) + ";" + pointText(c.factor[i]);
        }
        lines.push_back(data);
    }
    return lines;
}

std::string partLoadFilePath(const AppState& app) {
    return app.folders.archivesFolder + kPartLoadFileName;
}

void writePartLoadClasses(AppState& app) {
    refuseSavingUnreadable(app.catalogues, Catalogue::PartLoadClasses);
    const std::string path = partLoadFilePath(app);
    FolderLock lock(app.folders.archivesFolder);
    // The classes saved are the ones the next start reads. The file they replace is kept beside them, so an
    // edit regretted later can still be taken back by hand.
    const std::vector<std::string> lines = partLoadClassLines(app.heatPumps);
    // A file without classes is one the next start refuses.
    if (lines.empty())
        throw IoError(
            ioErrorText(path, W("impossibile salvare, nessuna classe di parzializzazione ha un nome")));
    if (fileExists(path)) writeFileAtomic(path + ".bak", readFileBytes(path));
    writeFileAtomic(path, joinCrLf(lines));
    app.disk.remember(path);
}

namespace {

// True when class c has at least one point that is not zero.
bool hasPoints(const PartLoadClass& c) {
    for (std::size_t i = 1; i <= kPartLoadFilePoints; ++i)
        if (c.load[i] != 0 || c.factor[i] != 0) return true;
    return false;
}

// The curve is point 1 and the points after it while their load keeps rising; a point whose load does not
// rise (the zero pairs of a short data line) ends it, so no interval is ever 0 wide.
std::size_t lastPoint(const PartLoadClass& c) {
    std::size_t last = 1;
    while (last < kPartLoadFilePoints && c.load[last + 1] > c.load[last])
        ++last;
    return last;
}

// The factor (fraction) at loadRatio on the curve of points 1..last of load / factor (both in %, 1-based).
template <typename Points>
double factorOnCurve(const Points& load, const Points& factor, std::size_t last, double loadRatio) {
    double x = loadRatio * 100;
    if (!(x > load[1])) return factor[1] / 100;
    if (!(x < load[last])) return factor[last] / 100;
    double r = factor[last];
    for (std::size_t i = 1; i < last; ++i)
        if (load[i] <= x && x <= load[i + 1])
            r = (x - load[i]) * (factor[i + 1] - factor[i]) / (load[i + 1] - load[i]) + factor[i];
    return r / 100;
}

} // namespace

double partLoadFactor(const AppState& app, int cls, double loadRatio) {
    const PartLoadClass& c = app.heatPumps.partLoadClasses[static_cast<std::size_t>(cls < 0 ? 0 : cls)];
    // A class without points (an empty slot) leaves the COP as it is.
    if (!hasPoints(c)) return 1.0;
    return factorOnCurve(c.load, c.factor, lastPoint(c), loadRatio);
}

PartLoadCurve::PartLoadCurve(const AppState& app, int cls) : app_(&app), cls_(cls) {
    static_assert(kCurvePoints == kPartLoadFilePoints);
    if (cls < 1 || static_cast<std::size_t>(cls) > kPartLoadClassCapacity) return;
    const PartLoadClass& c = app.heatPumps.partLoadClasses[static_cast<std::size_t>(cls)];
    valid_ = true;
    any_ = hasPoints(c);
    if (any_) last_ = lastPoint(c);
    for (std::size_t i = 1; i <= kCurvePoints; ++i) {
        load_[i] = c.load[i];
        factor_[i] = c.factor[i];
    }
}

double PartLoadCurve::factor(double loadRatio) const {
    if (!valid_) return partLoadFactor(*app_, cls_, loadRatio);
    if (!any_) return 1.0;
    return factorOnCurve(load_, factor_, last_, loadRatio);
}

} // namespace pdc
