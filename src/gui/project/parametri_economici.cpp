#include "gui/project/parametri_economici.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>

#include "gui/shell/guard.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/widgets.h"

namespace pdc::gui {

namespace {
const QString kVerdana = "verdana";
const QString kCourier = "courier new";
constexpr int kValueColumn = 1;
} // namespace

TParametriEconomici::TParametriEconomici(Gui& gui, QWidget* parent)
    : QDialog(parent), gui_(gui), model_(gui.app) {
    setObjectName("parametrieconomici");
    setModal(true);
    Grid = new QTableWidget(this);
    Grid->setObjectName("Grid");
    Grid->setFont(systemFont(kVerdana, 10));
    Grid->verticalHeader()->setVisible(false);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Note = makeLabel(this, "Note", kVerdana, 10);
    Note->setWordWrap(true);
    BtnConferma = makeButton(this, "BtnConferma", kCourier, 11, QColor(Qt::red));
    BtnPredefiniti = makeButton(this, "BtnPredefiniti", kCourier, 11);
    BtnAnnulla = makeButton(this, "BtnAnnulla", kCourier, 11);

    connect(BtnConferma, &QPushButton::clicked, this, [this] {
        guarded(gui_.messages(), [this] {
            std::optional<std::string> refused = model_.conferma(values());
            if (refused) {
                gui_.messages().show(*refused);
                push();
                return;
            }
            accept();
        });
    });
    connect(BtnPredefiniti, &QPushButton::clicked, this, [this] {
        guarded(gui_.messages(), [this] {
            model_.defaults();
            push();
        });
    });
    connect(BtnAnnulla, &QPushButton::clicked, this, [this] { reject(); });
}

void TParametriEconomici::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) inizia();
}

void TParametriEconomici::inizia() {
    guarded(gui_.messages(), [&] {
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
    fillScreen(*this, screen);
    const int x0 = part(W, 0.01), width = part(W, 0.98);
    Grid->setGeometry(x0, part(H, 0.02), width, part(H, 0.78));
    Note->setGeometry(x0, part(H, 0.81), width, part(H, 0.06));
    const int gap = part(W, 0.01);
    const int bw = (width - 2 * gap) / 3, by = part(H, 0.885), bh = part(H, 0.07);
    BtnConferma->setGeometry(x0, by, bw, bh);
    BtnPredefiniti->setGeometry(x0 + bw + gap, by, bw, bh);
    BtnAnnulla->setGeometry(x0 + 2 * (bw + gap), by, bw, bh);
}

std::vector<std::string> TParametriEconomici::values() const {
    // An edit still open holds the text the user sees: take it into its cell first.
    if (QWidget* editor = Grid->focusWidget(); editor && editor != Grid && Grid->isAncestorOf(editor))
        const_cast<QTableWidget*>(Grid)->setFocus();
    std::vector<std::string> out;
    for (int r = 0; r < Grid->rowCount(); ++r) {
        const QTableWidgetItem* item = Grid->item(r, kValueColumn);
        out.push_back(item ? toEngineText(item->text()) : std::string());
    }
    return out;
}

void TParametriEconomici::push() {
    setWindowTitle(toQString(model_.caption));
    Grid->clear();
    Grid->setColumnCount(static_cast<int>(model_.headings.size()));
    QStringList heads;
    for (const auto& h : model_.headings)
        heads << toQString(h);
    Grid->setHorizontalHeaderLabels(heads);
    Grid->setRowCount(static_cast<int>(model_.rows.size()));
    for (int r = 0; r < Grid->rowCount(); ++r) {
        const auto& row = model_.rows[static_cast<std::size_t>(r)];
        const std::string texts[] = {row.description, row.value, row.unit, row.defaultValue, row.source};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(toQString(texts[c]));
            if (c == kValueColumn) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            } else {
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                if (c != 0)
                    item->setTextAlignment((c == 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            }
            item->setToolTip(toQString(row.key));
            Grid->setItem(r, c, item);
        }
    }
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
