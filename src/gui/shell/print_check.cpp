/*
 * Runs one painting routine either on the printer or on an in-memory PDF writer, according to the
 * printer's output settings. A failed job or an unwritable file leaves here as an exception, so a
 * normal return means that no error was reported.
 */
#include "gui/shell/print_check.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text_file.h"
#include "engine/state/output_files.h"
#include "gui/shell/qt_file_name.h"
#include "gui/shell/qt_text.h"

namespace pdc::gui {

void printFailed(const QPrinter& printer) {
    // A printer in any other state counts as a success, an aborted job included.
    if (printer.printerState() != QPrinter::Error) return;
    if (!printer.outputFileName().isEmpty())
        throw pdc::IoError(pdc::ioErrorText(toEngineName(printer.outputFileName()),
                                            pdc::W("impossibile salvare il documento stampato")));
    throw pdc::PdcError(pdc::W("Stampa non riuscita: controllare la stampante."));
}

bool printsToPdfFile(const QPrinter& printer) {
    return !printer.outputFileName().isEmpty() && printer.outputFormat() == QPrinter::PdfFormat;
}

void printOrSaveFile(const pdc::AppState& app, QPrinter& printer,
                     const std::function<void(QPagedPaintDevice& device)>& paint) {
    if (!printsToPdfFile(printer)) {
        paint(printer);
        // The printer's state tells of a failure only once the job has run, so the check follows
        // paint.
        printFailed(printer);
        return;
    }
    QByteArray data;
    {
        // The inner scope ends the writer first and then its buffer, before data is read for
        // saving.
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(printer.pageLayout());
        writer.setResolution(printer.resolution());
        writer.setTitle(printer.docName());
        paint(writer);
    }
    pdc::writeOutputFile(app, toEngineName(printer.outputFileName()),
                         std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
}

} // namespace pdc::gui
