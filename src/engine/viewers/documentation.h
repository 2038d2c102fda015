#pragma once
#include <string>
#include <string_view>

namespace pdc {

// The manual's file name in the documentation folder.
inline constexpr std::string_view kDocumentationFile = "documentazione_brenvik.htm";

// The anchor of a help topic: empty for topic 0 (top of the manual), otherwise "#Segna" + topic.
std::string helpAnchor(int topic);

// The address the documentation viewer opens: documentation folder + manual + anchor of the topic.
std::string helpAddress(std::string_view documentationFolder, int topic);

} // namespace pdc
