/*
 * Remembers whether each catalogue's last reading failed, and blocks a save that would replace a
 * full file with a partial one. readingCatalogue reports the outcome through readWhole or failed,
 * and refuseSavingUnreadable consults it before a save. A non-empty cause is the only mark of
 * failure.
 */
#include "engine/state/catalogue_readings.h"

#include "engine/shell/encoding.h"

namespace pdc {

std::string_view catalogueFileName(Catalogue c) {
    switch (c) {
    case Catalogue::Materials:
        return "materiali.csv";
    case Catalogue::Walls:
        return "paretip.csv";
    case Catalogue::HeatPumps:
        return "semplificato_nuovo.csv";
    case Catalogue::DeclaredData:
        return "dati_en14825.csv";
    case Catalogue::PartLoadClasses:
        return "onoffinverter.csv";
    }
    return {};
}

std::string_view catalogueTitle(Catalogue c) {
    switch (c) {
    case Catalogue::Materials:
        return "l'archivio dei materiali";
    case Catalogue::Walls:
        return "l'archivio delle pareti";
    case Catalogue::HeatPumps:
        return "l'archivio delle pompe di calore";
    case Catalogue::DeclaredData:
        return "l'archivio dei dati EN 14825";
    case Catalogue::PartLoadClasses:
        return "l'archivio delle classi di parzializzazione";
    }
    return {};
}

void CatalogueReadings::readWhole(Catalogue c) {
    // A fresh Reading empties the cause, so an earlier failure no longer blocks saving.
    readings_[static_cast<std::size_t>(c)] = Reading{};
}

void CatalogueReadings::failed(Catalogue c, std::string_view path, std::string_view cause) {
    // A fault without words still counts as one.
    readings_[static_cast<std::size_t>(c)] =
        Reading{std::string(path), cause.empty() ? std::string("errore di lettura") : std::string(cause)};
}

std::vector<Catalogue> CatalogueReadings::unreadableOnes() const {
    std::vector<Catalogue> out;
    // The result follows the order of kCatalogues; a new enumerator must be added there, and to
    // kCatalogueKinds, to be listed.
    for (Catalogue c : kCatalogues)
        if (unreadable(c)) out.push_back(c);
    return out;
}

void refuseSavingUnreadable(const CatalogueReadings& readings, Catalogue c) {
    // A catalogue with no reading noted yet passes as well, since its cause starts empty.
    if (!readings.unreadable(c)) return;
    throw DataError(W("Non salvato: ") + std::string(catalogueTitle(c)) + " (" + readings.path(c) +
                    W(") non è stato letto per intero: salvarlo sostituirebbe il file con la sola parte "
                      "letta. Correggere il file e riavviare il programma, oppure ripristinare "
                      "l'originale (\"Ripristina archivi\").\nErrore di lettura: ") +
                    readings.cause(c));
}

} // namespace pdc
