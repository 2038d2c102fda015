#include "gui/shell/print_check.h"

#include <QPrinter>

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text_file.h"
#include "gui/shell/qt_file_name.h"
#include "gui/shell/qt_text.h"

namespace pdc::gui {

void printFailed(const QPrinter& printer) {
    if (printer.printerState() != QPrinter::Error) return;
    if (!printer.outputFileName().isEmpty())
        throw pdc::IoError(pdc::ioErrorText(toEngineName(printer.outputFileName()),
                                            pdc::W("impossibile salvare il documento stampato")));
    throw pdc::PdcError(pdc::W("Stampa non riuscita: controllare la stampante."));
}

} // namespace pdc::gui
