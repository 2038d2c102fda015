// The charts' DXF drawings as a CAD program shows them: every entity inside the extents the header
// names and on the sheet, and no text running into another. Texts are measured one height wide per
// character, as wide as a CAD program's standard font draws them.
#include <algorithm>
#include <map>
#include <sstream>

#include "cli_fixture.h"

namespace {

using namespace cli_test;

// One drawing entity with its group codes as keys, kept exactly as the file writes them, padding
// included: a lookup needs " 10", not "10".
struct Entity {
    std::string type;
    std::multimap<std::string, std::string> values;
    // A code the entity lacks reads as 0, while a value that is not a number makes std::stod throw
    // and so fails the test.
    double number(const std::string& code) const {
        auto it = values.find(code);
        return it == values.end() ? 0 : std::stod(it->second);
    }
    std::string text(const std::string& code) const {
        auto it = values.find(code);
        return it == values.end() ? std::string() : it->second;
    }
};

// Extents the header does not give stay 0, so entities drawn beyond the origin then fail the
// bounds checks.
struct Drawing {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    std::vector<Entity> entities;
};

// Reads the file as pairs of lines, a group code and then its value, which is why the loop steps
// by two.
Drawing readDrawing(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    Drawing d;
    bool entities = false;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const std::string code = lines[i], value = lines[i + 1];
        // With the variable's name at i + 1, x stands at i + 3 and y at i + 5, each after its own
        // code line. Adding 4 here and 2 in the loop moves on to i + 6.
        if (code == "  9" && (value == "$EXTMIN" || value == "$EXTMAX") && i + 5 < lines.size()) {
            const double x = std::stod(lines[i + 3]), y = std::stod(lines[i + 5]);
            (value == "$EXTMIN" ? d.minX : d.maxX) = x;
            (value == "$EXTMIN" ? d.minY : d.maxY) = y;
            i += 4;
            continue;
        }
        // Pairs before this section are skipped, so what other sections define is not taken for a
        // drawn entity.
        if (code == "  2" && value == "ENTITIES") {
            entities = true;
            continue;
        }
        if (!entities) continue;
        // Code 0 opens a new entity, and the pairs that follow belong to it until the next code 0.
        if (code == "  0") {
            if (value == "ENDSEC") break;
            d.entities.push_back({value, {}});
        } else if (!d.entities.empty()) {
            d.entities.back().values.emplace(code, value);
        }
    }
    return d;
}

// The description also tells the kinds apart: the overlap check picks texts by its "TEXT" prefix.
struct Box {
    double x1, y1, x2, y2;
    std::string what;
};

// Entities of other types get no box and so are not checked.
std::vector<Box> boxesOf(const Drawing& d) {
    std::vector<Box> boxes;
    for (const Entity& e : d.entities) {
        if (e.type == "LINE") {
            boxes.push_back({std::min(e.number(" 10"), e.number(" 11")),
                             std::min(e.number(" 20"), e.number(" 21")),
                             std::max(e.number(" 10"), e.number(" 11")),
                             std::max(e.number(" 20"), e.number(" 21")), "LINE"});
        } else if (e.type == "CIRCLE") {
            const double r = e.number(" 40");
            boxes.push_back({e.number(" 10") - r, e.number(" 20") - r, e.number(" 10") + r,
                             e.number(" 20") + r, "CIRCLE"});
        } else if (e.type == "TEXT") {
            const std::string t = e.text("  1");
            const double h = e.number(" 40");
            // Outer spaces draw nothing and are left out. "  AB " at x = 10 with height 2.5 has
            // lead 2 and end 4, so its box runs from 15 to 20. A blank text gets end 0, hence no
            // positive width, and can overlap nothing.
            const std::size_t lead = std::min(t.find_first_not_of(' '), t.size());
            const std::size_t end =
                t.find_last_not_of(' ') == std::string::npos ? 0 : t.find_last_not_of(' ') + 1;
            const double x = e.number(" 10"), y = e.number(" 20");
            boxes.push_back({x + h * static_cast<double>(lead), y, x + h * static_cast<double>(end), y + h,
                             "TEXT \"" + t + "\""});
        }
    }
    return boxes;
}

TEST_F(CliTest, DxfChartsStayInsideTheirExtentsAndTheirTextsApart) {
    const std::vector<std::vector<std::string>> charts = {
        {"--grafico", "1"}, {"--grafico", "2"}, {"--grafico", "3"}, {"--grafico", "4"},  {"--grafico", "5"},
        {"--grafico", "6"}, {"--grafico", "7"}, {"--grafico", "9"}, {"--grafico", "10"}, {"--studio", "1"},
        {"--studio", "2"},  {"--studio", "3"},  {"--studio", "4"}};
    for (const auto& chart : charts) {
        SCOPED_TRACE(chart[0] + " " + chart[1]);
        // Without this, a run that wrote no drawing would be judged on the previous chart's file.
        fs::remove(dir / "g.dxf");
        std::vector<std::string> args = {project.string(),         "--non-salvare", "-o",
                                         (dir / "t.txt").string(), "--dxf",         (dir / "g.dxf").string()};
        args.insert(args.end(), chart.begin(), chart.end());
        Result r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const Drawing d = readDrawing(readAll(dir / "g.dxf"));
        // A missing file reads as an empty string and is caught here, since the loops below would
        // pass with no boxes.
        ASSERT_FALSE(d.entities.empty());
        const std::vector<Box> boxes = boxesOf(d);
        const double tolerance = 0.01;
        for (const Box& b : boxes) {
            EXPECT_GE(b.x1, d.minX - tolerance) << b.what;
            EXPECT_GE(b.y1, d.minY - tolerance) << b.what;
            EXPECT_LE(b.x2, d.maxX + tolerance) << b.what;
            EXPECT_LE(b.y2, d.maxY + tolerance) << b.what;
        }
        // The extents themselves must fit an A4 sheet lying on its side, 297 x 210 mm.
        EXPECT_GE(d.minX, 0);
        EXPECT_GE(d.minY, 0);
        EXPECT_LE(d.maxX, 297);
        EXPECT_LE(d.maxY, 210);
        // No two texts overlap (beyond a tenth of a millimetre).
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box &a = boxes[i], &b = boxes[j];
                if (a.what.rfind("TEXT", 0) != 0 || b.what.rfind("TEXT", 0) != 0) continue;
                // Width and height shared by the two boxes, negative when they are apart. Spans 10
                // to 20 and 18 to 30 share 2, yet texts on separate lines still pass because both
                // measures must exceed 0.1.
                const double w = std::min(a.x2, b.x2) - std::max(a.x1, b.x1);
                const double h = std::min(a.y2, b.y2) - std::max(a.y1, b.y1);
                EXPECT_FALSE(w > 0.1 && h > 0.1) << a.what << " runs into " << b.what;
            }
    }
}

} // namespace
