#include "shell/print_check.h"

#include <QPrinter>

#include "shell/encoding.h"
#include "shell/errors.h"
#include "shell/qt_file_name.h"
#include "shell/qt_text.h"
#include "shell/text_file.h"

namespace pdc::gui {

void printFailed(const QPrinter& printer) {
    if (printer.printerState() != QPrinter::Error) return;
    if (!printer.outputFileName().isEmpty())
        throw pdc::IoError(pdc::ioErrorText(toEngineName(printer.outputFileName()),
                                            pdc::W("impossibile salvare il documento stampato")));
    throw pdc::PdcError(pdc::W("Stampa non riuscita: controllare la stampante."));
}

} // namespace pdc::gui
