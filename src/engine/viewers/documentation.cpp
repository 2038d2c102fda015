#include "viewers/documentation.h"

namespace pdc {

std::string helpAnchor(int topic) {
    if (topic == 0) return {};
    return "#Segna" + std::to_string(topic);
}

std::string helpAddress(std::string_view documentationFolder, int topic) {
    return std::string(documentationFolder) + std::string(kDocumentationFile) + helpAnchor(topic);
}

} // namespace pdc
