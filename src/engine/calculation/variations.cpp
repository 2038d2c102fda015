#include "engine/calculation/variations.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <thread>

#include "engine/shell/errors.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

// Every store of the program state is copied below: a store added to AppState must be added there too
// (this size changes when one is added, and says so).
// The messages reference takes the room of a pointer.
static_assert(sizeof(AppState) == sizeof(Messages*) + // NOLINT(bugprone-sizeof-expression)
                                      sizeof(Folders) + sizeof(ProjectRecord) + sizeof(ProjectParameters) +
                                      sizeof(ClimateStore) + sizeof(HeatPumpStore) + sizeof(BuildingStore) +
                                      sizeof(CalculationStore) + sizeof(EnergyStore) + sizeof(ChartStore) +
                                      sizeof(ReportBuffer) + sizeof(UiState) + sizeof(CatalogueReadings) +
                                      sizeof(DiskStamps),
              "AppState has a store that copyState and copyProjectState do not copy");

} // namespace

void copyReport(ReportBuffer& to, const ReportBuffer& from) {
    to.reportLines = from.reportLines;
    to.reportLineStyles = from.reportLineStyles;
    to.reportLineCount = from.reportLineCount;
    to.reportMuted = from.reportMuted;
    to.reportColumnWidths = from.reportColumnWidths;
    to.reportLineColumns = from.reportLineColumns;
    to.droppedLines = from.droppedLines;
}

namespace {

// The climate store but its database tables (hourly years, provinces, municipalities and the list shown
// from them), which no calculation writes: the working year and the counts.
void copyClimateWorkingPart(ClimateStore& to, const ClimateStore& from) {
    to.allHourlyTempsCount = from.allHourlyTempsCount;
    to.provinceCount = from.provinceCount;
    to.municipalityLinesRead = from.municipalityLinesRead;
    to.workingYear = from.workingYear;
    to.yearHours = from.yearHours;
}

} // namespace

// Everything a variation may change: every store but the climate database, copied into storage that
// already has its sizes, so that nothing is allocated again.
void copyProjectState(AppState& to, const AppState& from) {
    to.folders = from.folders;
    to.project = from.project;
    to.parameters = from.parameters;
    copyClimateWorkingPart(to.climate, from.climate);
    to.heatPumps = from.heatPumps;
    to.building = from.building;
    to.calc = from.calc;
    to.energy = from.energy;
    to.charts = from.charts;
    copyReport(to.report, from.report);
    to.ui = from.ui;
    to.catalogues = from.catalogues;
    to.disk = from.disk;
}

namespace {

// The municipality records a variation may have written (the design temperature of the one it applied)
// are put back, so that the next variation on the same state starts from base's records.
void restoreMunicipalities(ClimateStore& to, const ClimateStore& from) {
    const MunicipalityRecord* a = from.municipalities.data();
    MunicipalityRecord* b = to.municipalities.data();
    for (std::size_t j = 0; j < kMunicipalityCapacity; ++j)
        if (b[j].designTemp != a[j].designTemp) b[j].designTemp = a[j].designTemp;
}

// Records the messages of one variation.
class VariationMessages : public Messages {
  public:
    explicit VariationMessages(std::vector<std::string>& into) : into_(into) {}
    void show(std::string_view text) override { into_.emplace_back(text); }

  private:
    std::vector<std::string>& into_;
};

// A state whose messages go wherever `target` points at the time.
class Redirect : public Messages {
  public:
    void show(std::string_view text) override {
        if (target) target->show(text);
    }
    Messages* target = nullptr;
};

} // namespace

void copyState(AppState& to, const AppState& from) {
    copyProjectState(to, from);
    to.climate.allHourlyCodes = from.climate.allHourlyCodes;
    to.climate.provinces = from.climate.provinces;
    to.climate.provinceNames = from.climate.provinceNames;
    to.climate.municipalities = from.climate.municipalities;
    to.climate.municipalityList = from.climate.municipalityList;
    to.climate.municipalityListDue = from.climate.municipalityListDue;
}

std::vector<VariationOutcome> calculateVariations(const AppState& base, std::size_t count,
                                                  const std::function<void(AppState&, std::size_t)>& work,
                                                  unsigned threads) {
    std::vector<VariationOutcome> outcomes(count);
    if (count == 0) return outcomes;
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, count));

    std::atomic<std::size_t> next{0};
    // Each thread copies base once, then, for each variation it takes, puts its copy back to base's project
    // state (which copies only what a variation can change) and runs it.
    auto worker = [&] {
        Redirect sink;
        auto state = std::make_unique<AppState>(sink);
        copyState(*state, base);
        bool fresh = true;
        for (std::size_t i = next++; i < count; i = next++) {
            if (!fresh) {
                copyProjectState(*state, base);
                restoreMunicipalities(state->climate, base.climate);
            }
            fresh = false;
            VariationOutcome& outcome = outcomes[i];
            VariationMessages messages(outcome.messages);
            sink.target = &messages;
            try {
                work(*state, i);
            } catch (const std::exception& e) {
                outcome.ok = false;
                outcome.error = e.what();
            }
            sink.target = nullptr;
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool)
        t.join();
    return outcomes;
}

} // namespace pdc
