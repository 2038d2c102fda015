/*
 * Puts the questions about unsaved or changed files to the user and turns the answers into enum
 * values. Each ask function builds its text, hands it with a fixed list of buttons to
 * Messages::ask, and reads the result as the position of the chosen button, counted from 0. The
 * order of each list and the case labels below it must therefore change together.
 */
#include "engine/shell/questions.h"

#include <vector>

#include "engine/shell/encoding.h"
#include "engine/shell/messages.h"

namespace pdc {

std::string saveChangesQuestion(std::string_view what) {
    return "Salvare le modifiche a \"" + std::string(what) + "\"?";
}

SaveChoice askSaveChanges(Messages& messages, std::string_view what) {
    static const std::vector<std::string> kButtons{"Salva", "Non salvare", "Annulla"};
    switch (messages.ask(saveChangesQuestion(what), kButtons)) {
    case 0:
        return SaveChoice::Save;
    case 1:
        return SaveChoice::Discard;
    // Takes the third button, 2, and whatever other value ask may return, so an unexpected answer
    // neither saves nor discards.
    default:
        return SaveChoice::Cancel;
    }
}

DiskChoice askChangedOnDisk(Messages& messages, std::string_view path) {
    static const std::vector<std::string> kButtons{"Sovrascrivi", "Ricarica", "Annulla"};
    std::string text = "Il file \"" + std::string(path) +
                       W("\" è stato modificato da un altro programma (o da un'altra copia di questo) dopo "
                         "che è stato letto.\n"
                         "Sovrascrivi: lo sostituisce con i dati mostrati qui.\n"
                         "Ricarica: rilegge il file e abbandona le modifiche fatte qui.");
    switch (messages.ask(text, kButtons)) {
    case 0:
        return DiskChoice::Overwrite;
    case 1:
        return DiskChoice::Reload;
    // Here too an answer other than 0 or 1 leaves both the file and the shown data alone.
    default:
        return DiskChoice::Cancel;
    }
}

CalculateChoice askCalculateUnsaved(Messages& messages, std::string_view what) {
    static const std::vector<std::string> kButtons{"Salva e calcola", "Calcola senza salvare", "Annulla"};
    const std::string text = "Calcola salva il progetto con le modifiche\n\"" + std::string(what) +
                             W("\"\n\nSalva e calcola: il file prende i dati mostrati.\n"
                               "Calcola senza salvare: il file resta com'è e le modifiche restano da "
                               "salvare.");
    switch (messages.ask(text, kButtons)) {
    case 0:
        return CalculateChoice::SaveAndCalculate;
    case 1:
        return CalculateChoice::CalculateOnly;
    default:
        return CalculateChoice::Cancel;
    }
}

std::string fileNameOf(std::string_view path) {
    // Both separators count, whichever comes last: "C:\lavori/villa.GEN" gives "villa.GEN". A path
    // without one is returned whole, and a path ending in one gives an empty name.
    std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace pdc
