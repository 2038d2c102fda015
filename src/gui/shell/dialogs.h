#pragma once
#include <QString>
#include <functional>

class QWidget;
class QPrinter;

namespace pdc::gui {

// The standard dialogs the windows ask the user through (file names, print set-up). The program uses the
// Qt dialogs; window tests answer in their place.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // The file chosen to open, empty when cancelled. filter is in Qt form: "dati generali (*.gen)".
    virtual QString openFileName(QWidget* parent, const QString& folder, const QString& filter) = 0;
    // The file name chosen to save under, empty when cancelled; proposed may be empty.
    virtual QString saveFileName(QWidget* parent, const QString& folder, const QString& proposed,
                                 const QString& filter) = 0;
    // Lets the user set up printer (printer, file, pages); true when the user confirms.
    virtual bool printSetup(QWidget* parent, QPrinter& printer) = 0;
    // Shows the pages that paint draws before they are printed; the user prints from there (or
    // cancels). True when printed. Without a preview of its own: the print set-up, then the printing.
    virtual bool printPreview(QWidget* parent, QPrinter& printer,
                              const std::function<void(QPrinter&)>& paint) {
        if (!printSetup(parent, printer)) return false;
        paint(printer);
        return true;
    }
};

// The Qt file and print dialogs.
class QtDialogs : public Dialogs {
  public:
    QString openFileName(QWidget* parent, const QString& folder, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& folder, const QString& proposed,
                         const QString& filter) override;
    bool printSetup(QWidget* parent, QPrinter& printer) override;
    bool printPreview(QWidget* parent, QPrinter& printer,
                      const std::function<void(QPrinter&)>& paint) override;
};

} // namespace pdc::gui
