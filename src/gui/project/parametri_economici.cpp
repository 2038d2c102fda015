#include "gui/project/parametri_economici.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "gui/shell/qt_text.h"
#include "gui/shell/widgets.h"

namespace pdc::gui {

namespace {
const QString kVerdana = "verdana";
const QString kCourier = "courier new";
constexpr int kValueColumn = pdc::ParametriEconomiciModel::kValueColumn;
} // namespace

TParametriEconomici::TParametriEconomici(Gui& gui, QWidget* parent)
    : FormWindow(gui, parent), model_(gui.app) {
    setObjectName("parametrieconomici");
    setModal(true);
    Grid = new GridView(this);
    Grid->setObjectName("Grid");
    Grid->setFont(systemFont(kVerdana, 10));
    // The values and the defaults at the right of their cells, whatever their text.
    Grid->setColumnAlignment(kValueColumn, Qt::AlignRight | Qt::AlignVCenter);
    Grid->setColumnAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    // The headings across the top; every row can be selected, only the values take typing. The model writes
    // the numbers with the decimal comma and reads the values as typed (its messages quote the user's text).
    GridLook look = headedSheet([](int col, int) { return col == kValueColumn; });
    look.fixedCols = 0;
    look.asWritten = true;
    Grid->bind(&model_.grid, look);
    Note = makeLabel(this, "Note", kVerdana, 10);
    Note->setWordWrap(true);
    BtnConferma = makeButton(this, "BtnConferma", kCourier, 11, QColor(Qt::red));
    BtnPredefiniti = makeButton(this, "BtnPredefiniti", kCourier, 11);
    BtnAnnulla = makeButton(this, "BtnAnnulla", kCourier, 11);

    connect(BtnConferma, &QPushButton::clicked, this, [this] {
        bool taken = false;
        handle([this, &taken] {
            std::optional<std::string> refused = model_.conferma();
            if (refused)
                gui_.messages().show(*refused);
            else
                taken = true;
        });
        if (taken) accept();
    });
    connect(BtnPredefiniti, &QPushButton::clicked, this, [this] { handle([this] { model_.defaults(); }); });
    connect(BtnAnnulla, &QPushButton::clicked, this, [this] { reject(); });
}

void TParametriEconomici::inizia() {
    guard([&] {
        model_.inizia();
        layOut();
        push();
    });
    Grid->setCurrentCell(0, kValueColumn);
    Grid->setFocus();
}

void TParametriEconomici::layOut() {
    const QSize screen = gui_.screen();
    const int W = screen.width(), H = screen.height();
    fillScreen(*this, gui_);
    const int x0 = part(W, 0.01), width = part(W, 0.98);
    Grid->setGeometry(x0, part(H, 0.02), width, part(H, 0.78));
    Note->setGeometry(x0, part(H, 0.81), width, part(H, 0.06));
    const int gap = part(W, 0.01);
    const int bw = (width - 2 * gap) / 3, by = part(H, 0.885), bh = part(H, 0.07);
    BtnConferma->setGeometry(x0, by, bw, bh);
    BtnPredefiniti->setGeometry(x0 + bw + gap, by, bw, bh);
    BtnAnnulla->setGeometry(x0 + 2 * (bw + gap), by, bw, bh);
}

void TParametriEconomici::push() {
    setWindowTitle(toQString(model_.caption));
    Grid->showGrid();
    // The description tells, when the pointer rests on it, the setting's name in the project's ".par" file.
    for (int r = 0; r < Grid->rowCount() && r < static_cast<int>(model_.keys.size()); ++r)
        Grid->item(r, 0)->setToolTip(toQString(model_.keys[static_cast<std::size_t>(r)]));
    Grid->resizeColumnsToContents();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setColumnWidth(kValueColumn,
                         std::max(Grid->columnWidth(kValueColumn), part(gui_.screen().width(), 0.08)));
    Note->setText(toQString(model_.note));
    BtnConferma->setText(toQString(model_.confirmCaption));
    BtnPredefiniti->setText(toQString(model_.defaultsCaption));
    BtnAnnulla->setText(toQString(model_.cancelCaption));
}

} // namespace pdc::gui
