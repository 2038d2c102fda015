#pragma once

class QPrinter;

namespace pdc::gui {

// Throws the failure of a print job that did not complete (a PDF file that could not be written names
// its path), so the user learns that nothing was printed.
void printFailed(const QPrinter& printer);

} // namespace pdc::gui
