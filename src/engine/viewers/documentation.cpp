/*
 * Builds the address and caption the manual's viewer needs from a topic number, and recovers the
 * number from an anchor. helpAnchor and helpTopicOfAnchor must agree on the "Segna" prefix, though
 * only the first deals in the leading "#".
 */
#include "engine/viewers/documentation.h"

#include "engine/shell/encoding.h"

namespace pdc {

std::string helpAnchor(int topic) {
    if (topic == 0) return {};
    return "#Segna" + std::to_string(topic);
}

std::string helpAddress(std::string_view documentationFolder, int topic) {
    return std::string(documentationFolder) + std::string(kDocumentationFile) + helpAnchor(topic);
}

std::string helpTopicName(int topic) {
    switch (topic) {
    case 4:
        return "Pareti e trasmittanza K";
    case 5:
        return "Archivio delle pompe di calore";
    case 6:
        return "Classi di parzializzazione e grafici";
    case 7:
        return "Dati generali del progetto";
    case 8:
        return W("Scelta della località");
    case 10:
        return "Scelta della pompa di calore";
    case 13:
        return "Scheda dispersioni dell'edificio";
    default:
        return "Indice";
    }
}

std::string helpCaption(int topic) {
    return "Documentazione brenvik - " + helpTopicName(topic);
}

int helpTopicOfAnchor(std::string_view fragment) {
    constexpr std::string_view prefix = "Segna";
    // One to four digits must follow the prefix, so the number stays at 9999 or less and cannot
    // overflow; "Segna" alone gives 0.
    if (fragment.substr(0, prefix.size()) != prefix || fragment.size() == prefix.size() ||
        fragment.size() > prefix.size() + 4)
        return 0;
    int topic = 0;
    for (char c : fragment.substr(prefix.size())) {
        if (c < '0' || c > '9') return 0;
        topic = topic * 10 + (c - '0');
    }
    return topic;
}

} // namespace pdc
