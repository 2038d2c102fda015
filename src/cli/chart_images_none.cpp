// Chart images in a build without Qt: only the DXF drawing is available.
#include "cli/chart_images.h"

namespace pdc {

namespace {
const char* const kNeedsQt =
    "immagini PDF e PNG dei grafici: disponibili solo nella versione costruita con Qt";
}

bool writeChartPng(AppState&, const std::string&, std::string& error) {
    error = kNeedsQt;
    return false;
}

bool writeChartPdf(AppState&, const std::string&, std::string& error) {
    error = kNeedsQt;
    return false;
}

} // namespace pdc
