// The project record and its options file: the first 928 bytes are the ".gen", the rest its ".opz". A
// project that loads is saved and loaded again to the same record, flags and notes.
#include "engine/project/project_file.h"
#include "engine/project/project_checks.h"
#include "engine/project/project_defaults.h"
#include "engine/state/project_record.h"
#include "fuzz_support.h"

using namespace pdc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& w = fuzz::world();
    AppState& app = *w.app;
    std::string_view input = fuzz::bytesOf(data, size);
    const std::size_t cut = std::min<std::size_t>(input.size(), kProjectRecordSize);
    w.put("p.gen", input.substr(0, cut));
    w.put("p.opz", input.substr(cut));

    if (input.size() >= kProjectRecordSize) {
        ProjectRecord record = decodeProjectRecord(input);
        auto once = encodeProjectRecord(record);
        auto twice = encodeProjectRecord(
            decodeProjectRecord(std::string_view(reinterpret_cast<const char*>(once.data()), once.size())));
        fuzz::require(once == twice);
        (void)recordFaults(record);
    }

    setProjectDefaults(app);
    app.ui.notes.clear();
    bool loaded = false;
    fuzz::expected([&] {
        loadProject(app, w.path("p.gen"), NotesOnLoad::Replace);
        loaded = true;
    });
    if (!loaded) return 0;
    fuzz::expected([&] { checkProjectForCalculation(app); });

    const auto record = encodeProjectRecord(app.project);
    const auto typed = app.ui.notes;
    const bool sheet = app.ui.buildingSheetChecked, shift = app.ui.temperatureShiftChecked;
    saveProject(app, w.path("q.gen"));
    // A long note is saved in several lines, each read whole, and shown so: its text is all there.
    const auto notes = app.ui.notes;
    std::string before, after;
    for (const auto& n : typed)
        before += n;
    for (const auto& n : notes)
        after += n;
    fuzz::require(after == before);
    app.ui.notes.clear();
    loadProject(app, w.path("q.gen"), NotesOnLoad::Replace);
    // The record names the file it was read from; everything else comes back as saved.
    auto back = encodeProjectRecord(app.project);
    fuzz::require(std::equal(back.begin() + 131, back.end(), record.begin() + 131));
    fuzz::require(app.ui.notes == notes);
    fuzz::require(app.ui.buildingSheetChecked == sheet && app.ui.temperatureShiftChecked == shift);
    return 0;
}
