#pragma once

namespace pdc {

// What a calculation run writes besides its results, chosen by whoever starts it ("Calcola" from the
// window's "Stampa semplificata" box, the command line from its switches, the studies and the ranking for
// their own needs).
struct RunOptions {
    // The full report; false gives the simplified one, which leaves out the climate analysis, the
    // temperature differences, the hours of operation, the band-by-month tables, the design demand, the
    // chosen heat pump's tables and the coldest-day check.
    bool fullReport = true;
    // The season's charts are kept in the graph list (slots 1, 2 and 7, and 6 in a full report), as
    // "Calcola" does for the chooser's "Grafici"; the month charts of slots 3 to 5 are kept by every run.
    bool storeCharts = false;
};

} // namespace pdc
