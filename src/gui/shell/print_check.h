#pragma once
#include <functional>

class QPagedPaintDevice;
class QPrinter;

namespace pdc {
struct AppState;
}

namespace pdc::gui {

// Prints what paint draws on the device it is given: the printer itself, or, when the print dialog sent the
// job to a PDF file, a PDF writer in memory with the printer's page, whose document is then saved as every
// output is (through a temporary file, refusing the project's own files and the reference files, telling
// the cause of a failed write). Throws when the job fails.
void printOrSaveFile(const pdc::AppState& app, QPrinter& printer,
                     const std::function<void(QPagedPaintDevice& device)>& paint);

// True when the printer sends its job to a PDF file rather than to a printer.
bool printsToPdfFile(const QPrinter& printer);

// Throws the failure of a print job that did not complete (a PDF file that could not be written names
// its path), so the user learns that nothing was printed.
void printFailed(const QPrinter& printer);

} // namespace pdc::gui
