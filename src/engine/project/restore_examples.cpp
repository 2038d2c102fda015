/*
 * Puts the requested stored projects back one at a time and builds a single message from the
 * outcome. Without shipped originals it returns before touching any project.
 */
#include "engine/project/restore_examples.h"

#include "engine/climate/data_folders.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/state/app_state.h"

namespace pdc {

RestoredExamples restoreStoredExamples(const AppState& app, const std::vector<int>& numbers) {
    RestoredExamples done;
    if (!hasShippedOriginals(app.folders)) {
        done.message = noShippedOriginalsText(app.folders);
        return done;
    }
    std::string failure;
    // The first PdcError ends the loop: with 2, 5, 7 and a failure at 5, restored holds only 2 and
    // 7 is not tried.
    for (int n : numbers) {
        try {
            restoreShippedStoredProject(app.folders, n);
            done.restored.push_back(n);
        } catch (const PdcError& e) {
            failure = e.what();
            break;
        }
    }
    std::string names;
    for (int n : done.restored)
        names += (names.empty() ? "progetto_" : ", progetto_") + std::to_string(n);
    if (!done.restored.empty())
        done.message = W("Esempi ripristinati come forniti con il programma: ") + names;
    // The line break is added only when a success text precedes the failure.
    if (!failure.empty()) done.message += (done.message.empty() ? "" : "\n") + failure;
    return done;
}

} // namespace pdc
