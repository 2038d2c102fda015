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

// The name of a help topic's section, as the manual's contents list it ("Scelta della località" for
// topic 8); the manual's own name for topic 0 and for a topic without a section of its own.
std::string helpTopicName(int topic);

// The viewer's caption for a topic: "Documentazione brenvik - " and the section's name.
std::string helpCaption(int topic);

// The topic of an anchor read back from an address ("Segna10" gives 10); 0 when it is not one.
int helpTopicOfAnchor(std::string_view fragment);

} // namespace pdc
