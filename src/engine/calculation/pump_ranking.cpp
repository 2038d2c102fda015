/*
 * Computes the site figures and the declared EN 14825 figures of every pump in the archive on the
 * open project, and turns them into a ranking that can be sorted by column or written as text.
 * rankCatalogue works on a muted copy of the project, calculates it once and then makes one row
 * per pump. sortValue is the common base: rankingOrder compares its numbers and rankingCell
 * formats them, so a numeric column sorts by the figure it shows. rankingLines takes the order by
 * cost and writes either semicolon-separated lines or an aligned table with a legend.
 */
#include "engine/calculation/pump_ranking.h"

#include <algorithm>
#include <optional>

#include "engine/calculation/run.h"
#include "engine/calculation/undefined_value.h"
#include "engine/calculation/variations.h"
#include "engine/heatpump/declared_data.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

struct ColumnInfo {
    const char* heading; // UTF-8
    int width;           // in the text table
};
// Indexed by the kRank... column numbers, so the entries must stay in the order of those
// constants.
constexpr ColumnInfo kColumns[kRankColumnCount] = {
    {"PDC", 24},     {"kW nom", 7},      {"Tbiv °C", 8},      {"cop. %", 7},
    {"COP st", 7},   {"integr kWh", 11}, {"el. PDC kWh", 12}, {"costo euro", 11},
    {"picco kW", 9}, {"SCOP", 6},        {"classe", 7},       {"note", 0},
};

// The value a column sorts by; empty when the figure cannot be formed.
std::optional<double> sortValue(const RankingRow& r, int column) {
    const SiteFigures& s = r.site;
    // SCOP and class count only when the check of the declared data is ok; otherwise both columns
    // are empty here and rankingCell shows kNotDefined.
    const bool scop = r.declared.check.status == DeclaredStatus::ok;
    switch (column) {
    case kRankNominal:
        return s.nominalPower;
    case kRankBivalent:
        // A pump that covers the load over the whole range sorts by the lowest temperature
        // examined. Without a load or without capacity there is no temperature to compare.
        if (s.bivalentKind == BivalentKind::found || s.bivalentKind == BivalentKind::belowRange)
            return s.bivalentTemp;
        return std::nullopt;
    case kRankCoverage:
        return s.coverage;
    case kRankCop:
        return s.seasonalCop;
    case kRankBackup:
        return s.backupEnergy;
    case kRankElectricity:
        return s.eea;
    case kRankCost:
        return s.totalCost;
    case kRankPeak:
        return s.peakPower;
    case kRankScop:
        return scop ? std::optional<double>(r.declared.scopOn) : std::nullopt;
    // The class sorts by its efficiency figure, not by its letters, so two pumps of the same class
    // can still be told apart.
    case kRankLabel:
        return scop ? std::optional<double>(r.declared.etas) : std::nullopt;
    default:
        return std::nullopt;
    }
}

// Text as long as the column or longer is returned whole, which pushes the rest of the row to the
// right but loses no digit. The subtraction is reached only for shorter text, so the unsigned
// count cannot wrap: "3.25" in width 7 gets 3 blanks.
std::string rightAligned(const std::string& text, int width) {
    return static_cast<int>(text.size()) >= width
               ? text
               : std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

} // namespace

std::string rankingHeading(int column) {
    return W(kColumns[column].heading);
}

std::string rankingCell(const Ranking& ranking, const RankingRow& row, int column) {
    (void)ranking;
    const SiteFigures& s = row.site;
    auto number = [&](int decimals) {
        auto v = sortValue(row, column);
        return v ? formatReal(*v, 0, decimals) : std::string(kNotDefined);
    };
    switch (column) {
    case kRankName:
        return s.name;
    case kRankNominal:
        return number(1);
    case kRankBivalent:
        // The bivalent point lies somewhere below the lowest temperature examined, so the cell
        // gives that limit with "<" in front: a limit of -10 reads "<-10.0".
        if (s.bivalentKind == BivalentKind::belowRange) return "<" + formatReal(s.bivalentTemp, 0, 1);
        return number(1);
    case kRankCoverage:
        return number(1);
    case kRankCop:
        return number(2);
    case kRankBackup:
    case kRankElectricity:
    case kRankCost:
        return number(0);
    case kRankPeak:
    case kRankScop:
        return number(2);
    case kRankLabel:
        return row.declared.check.status == DeclaredStatus::ok ? row.declared.label : kNotDefined;
    case kRankFlags:
        return row.flags;
    default:
        return {};
    }
}

// Returns indices into ranking.rows and leaves the rows where they are. Rows that compare equal
// keep their archive order, in both directions, because the sort is stable.
std::vector<int> rankingOrder(const Ranking& ranking, int column, bool ascending) {
    std::vector<int> order(ranking.rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // Descending order swaps the operands instead of negating the result: a negated "less" would
    // be true both ways for equal values, which std::stable_sort does not allow.
    auto less = [&](int a, int b) {
        const RankingRow& x = ranking.rows[static_cast<std::size_t>(a)];
        const RankingRow& y = ranking.rows[static_cast<std::size_t>(b)];
        if (column == kRankName || column == kRankFlags) {
            std::string tx = rankingCell(ranking, x, column), ty = rankingCell(ranking, y, column);
            return ascending ? tx < ty : ty < tx;
        }
        auto vx = sortValue(x, column), vy = sortValue(y, column);
        // Does not look at the direction, so empty figures stay at the end in descending order
        // too. Two empty ones give false both ways and count as equal.
        if (!vx || !vy) return vx.has_value() && !vy.has_value(); // figures that cannot be formed go last
        return ascending ? *vx < *vy : *vy < *vx;
    };
    std::stable_sort(order.begin(), order.end(), less);
    return order;
}

std::unique_ptr<AppState> calculationCopy(const AppState& app, Messages& sink) {
    auto copy = std::make_unique<AppState>(sink);
    copyState(*copy, app);
    // Muted after copyState, so that nothing the copy brings over can switch the report back on.
    reportMute(copy->report, true);
    return copy;
}

Ranking rankCatalogue(const AppState& app) {
    // Declared before the copy that is built on it, so it is destroyed after that copy.
    RecordingMessages quiet; // the open project's calculation has told its messages already
    std::unique_ptr<AppState> work = calculationCopy(app, quiet);
    // Must come before the loop: siteFigures needs the season analysis already run. One run serves
    // all pumps, since siteFigures does not change the project's selected pump.
    calculateProject(*work, RunOptions{.fullReport = false, .storeCharts = false});

    Ranking ranking;
    const ProjectRecord& p = work->project;
    ranking.application = applicationForFlow(p.flowTemp);
    ranking.location = p.selectedLocationName;
    const int selected = p.selectedHeatPump;
    // Archive pumps are numbered from 1, while the rows they fill are counted from 0.
    for (int pump = 1; pump <= work->heatPumps.heatPumpCount; ++pump) {
        RankingRow row;
        row.site = siteFigures(*work, pump);
        // Both applications are computed and the one nearest the project's flow temperature is
        // kept: a flow of 45 °C takes index 0 (35 °C), 46 °C takes index 1 (55 °C).
        row.declared = declaredEfficiency(*work, pump)[static_cast<std::size_t>(ranking.application)];
        row.selected = pump == selected;
        std::vector<std::string> flags;
        if (row.site.oversized) flags.emplace_back("sovradim.");
        if (row.site.undersized) flags.emplace_back("sottodim.");
        if (!row.site.supplyEnough) flags.emplace_back("fornitura");
        // Joined with single blanks, such as "sottodim. fornitura"; a pump without remarks keeps
        // an empty text.
        for (const auto& f : flags)
            row.flags += (row.flags.empty() ? "" : " ") + f;
        // Design load and temperature come from the project's load line, (20 - T) x ks, and not
        // from the pump, so it does not matter that each row overwrites them.
        ranking.designLoad = row.site.designLoad;
        ranking.designTemp = row.site.designTemp;
        ranking.rows.push_back(std::move(row));
    }
    return ranking;
}

std::vector<std::string> rankingLines(const Ranking& ranking, bool csv) {
    std::vector<std::string> lines;
    const std::string flow = std::to_string(kApplicationFlow[static_cast<std::size_t>(ranking.application)]);
    // Ranked by the yearly cost, the cheapest first; pumps whose cost cannot be formed last.
    const std::vector<int> order = rankingOrder(ranking, kRankCost, true);
    if (csv) {
        std::string heading = "posto;selezionata";
        for (int c = 0; c < kRankColumnCount; ++c)
            heading += ";" + rankingHeading(c);
        lines.push_back(heading);
        int place = 0;
        for (int i : order) {
            const RankingRow& r = ranking.rows[static_cast<std::size_t>(i)];
            std::string line = std::to_string(++place) + ";" + (r.selected ? "*" : "");
            for (int c = 0; c < kRankColumnCount; ++c) {
                // The name is kept out of the comma swap because one that reads as a number would
                // be altered. A cost of "812" stays as it is, a COP of "3.45" becomes "3,45"; the
                // comma cannot split a cell, as the separator is a semicolon.
                std::string cell = rankingCell(ranking, r, c);
                double unused = 0;
                // A number with a decimal comma, as a spreadsheet with Italian settings reads it; a text
                // ("n.d.", a name, a class) as it is.
                if (c != kRankName && parseNumber(cell, unused))
                    std::replace(cell.begin(), cell.end(), '.', ',');
                line += ";" + cell;
            }
            lines.push_back(line);
        }
        return lines;
    }
    lines.push_back("Classifica PDC: " + ranking.location + ", carico di progetto " +
                    formatReal(ranking.designLoad, 0, 2) + " kW a " + formatReal(ranking.designTemp, 0, 1) +
                    W(" °C, in ordine di costo annuo"));
    // The name column as wide as the longest name: two pumps are never told apart by a cut name.
    std::size_t nameWidth = rankingHeading(kRankName).size();
    for (const RankingRow& r : ranking.rows)
        nameWidth = std::max(nameWidth, r.site.name.size());
    // One more than the longest name leaves a blank before the next column.
    nameWidth += 1;
    // Six blanks stand over the place (3 characters) and the mark of the project's pump (3
    // characters) that begin each row.
    std::string heading = "      ";
    for (int c = 0; c < kRankColumnCount; ++c) {
        std::string h = rankingHeading(c);
        heading += c == kRankName    ? padCut(h, nameWidth)
                   : c == kRankFlags ? " " + h
                                     : rightAligned(h, kColumns[c].width);
    }
    lines.push_back(trimRight(heading));
    int place = 0;
    for (int i : order) {
        const RankingRow& r = ranking.rows[static_cast<std::size_t>(i)];
        // Places simply count up, so pumps of equal cost get successive numbers.
        std::string line = formatInt(++place, 3) + (r.selected ? " * " : "   ");
        for (int c = 0; c < kRankColumnCount; ++c) {
            std::string cell = rankingCell(ranking, r, c);
            line += c == kRankName    ? padCut(cell, nameWidth)
                    : c == kRankFlags ? (cell.empty() ? "" : " " + cell)
                                      : rightAligned(cell, kColumns[c].width);
        }
        lines.push_back(trimRight(line));
    }
    lines.push_back("");
    lines.push_back(
        W("* = PDC del progetto. Tbiv: temperatura bivalente sulla retta di carico KS x (20 - T); cop. %: ") +
        W("copertura del fabbisogno; integr: resistenza elettrica (COP 1);"));
    lines.push_back(
        W("costo: energia elettrica PDC + integrazione; picco: compressore + integrazione + carico base; ") +
        W("SCOP e classe: EN 14825 ricalcolati dai dati dichiarati, ") + flow + W(" °C."));
    return lines;
}

} // namespace pdc
