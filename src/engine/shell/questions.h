#pragma once
#include <string>
#include <string_view>

namespace pdc {
class Messages;

// The answers to "Salvare le modifiche a …?".
enum class SaveChoice { Save, Discard, Cancel };

// Asks whether the unsaved changes to `what` (a file name, or the name of a project without file) are to be
// saved: buttons "Salva", "Non salvare", "Annulla".
SaveChoice askSaveChanges(Messages& messages, std::string_view what);

// The question itself: Salvare le modifiche a "villa.GEN"?
std::string saveChangesQuestion(std::string_view what);

// The answers when a file about to be saved was changed on disk after it was read.
enum class DiskChoice { Overwrite, Reload, Cancel };

// Asks what to do with a file that another program (or another copy of this one) changed after it was read:
// buttons "Sovrascrivi", "Ricarica", "Annulla".
DiskChoice askChangedOnDisk(Messages& messages, std::string_view path);

// The answers when "Calcola", which saves the project it calculates, finds unsaved changes.
enum class CalculateChoice { SaveAndCalculate, CalculateOnly, Cancel };

// Asks whether "Calcola" may save the project's unsaved changes into its file (what): buttons "Salva e
// calcola", "Calcola senza salvare", "Annulla".
CalculateChoice askCalculateUnsaved(Messages& messages, std::string_view what);

// The last component of a path (after the last "/" or "\").
std::string fileNameOf(std::string_view path);

} // namespace pdc
