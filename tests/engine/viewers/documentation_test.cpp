#include <gtest/gtest.h>

#include <string>

#include "engine/shell/text_file.h"
#include "engine/viewers/documentation.h"

using namespace pdc;

TEST(Documentation, AddressOfEachTopic) {
    struct Case {
        int topic;
        const char* address;
    } cases[] = {{0, "doc/documentazione_brenvik.htm"},
                 {5, "doc/documentazione_brenvik.htm#Segna5"},
                 {10, "doc/documentazione_brenvik.htm#Segna10"},
                 {13, "doc/documentazione_brenvik.htm#Segna13"}};
    for (const auto& c : cases)
        EXPECT_EQ(helpAddress("doc/", c.topic), c.address) << c.topic;
}

// Every topic a window asks for has its anchor in the shipped manual, named so the viewer finds it.
TEST(Documentation, ShippedManualHasEveryTopicAnchor) {
    std::string html =
        readFileBytes(std::string(PDC_DATA_DIR) + "/pdc_documentazione/documentazione_brenvik.htm");
    for (int topic : {4, 5, 6, 7, 8, 10, 13}) {
        std::string name = "name=\"Segna" + std::to_string(topic) + "\"";
        EXPECT_NE(html.find(name), std::string::npos) << name;
    }
    // The page is UTF-8 and says so, so accented letters show as written.
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
}
