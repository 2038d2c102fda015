/*
 * Turns the source CSV tables into the program's materials catalogue and wall archive, going
 * through the same grid, editor and save functions that the program's windows use. The materials
 * come first: they are read, checked, sorted and saved into an AppState, and the wall layers then
 * take their λ from that catalogue. Each element is put into a WallEditor, stored as a wall and
 * given its K. Bad input throws and ends the build. The result is the two archives in outDir plus
 * the lines of a Markdown table describing the elements.
 */
#include "building_data.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "csv_table.h"
#include "engine/building/materials_file.h"
#include "engine/building/wall_k.h"
#include "engine/building/walls_file.h"
#include "engine/shell/encoding.h"
#include "engine/shell/messages.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc::build {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what);
}

// Compares without regard to ASCII case, so capitals and small letters do not split the sorted
// lists.
bool byName(const std::string& a, const std::string& b) {
    return toUpperAscii(a) < toUpperAscii(b);
}

// The catalogue entries: the chosen TEASER rows under their Italian names. A row the source table marks as
// anomalous (λ, density or specific heat 0, a specific heat above 5 000 J/kgK, a name that occurs twice
// with different values) is refused.
struct Material {
    std::string name, source;
    double lambda = 0, density = 0, specificHeat = 0;
};

std::vector<Material> readMaterials(const std::string& dir) {
    CsvTable teaser = readCsv(dir + "materials/teaser_material_templates.csv");
    CsvTable choice = readCsv(dir + "materials/material_choice.csv");
    std::vector<Material> out;
    for (std::size_t c = 0; c < choice.rows.size(); ++c) {
        Material m;
        m.source = choice.cell(c, "teaser_name");
        m.name = fromUtf8(choice.cell(c, "nome"));
        // The checks run on the name after conversion from UTF-8, so an accented letter is not
        // counted by its UTF-8 bytes. Small ASCII letters are refused, not converted.
        if (m.name.size() > 40 || m.name != toUpperAscii(m.name)) fail("material name: " + m.name);
        // The whole table is searched even after a match, because a name found twice is as wrong
        // as one not found: exactly one hit passes.
        int hits = 0;
        for (std::size_t r = 0; r < teaser.rows.size(); ++r)
            if (teaser.cell(r, "name") == m.source) {
                ++hits;
                m.density = sourceNumber(teaser.cell(r, "density_kg_m3"), m.source);
                m.lambda = sourceNumber(teaser.cell(r, "lambda_W_mK"), m.source);
                m.specificHeat = sourceNumber(teaser.cell(r, "c_J_kgK"), m.source);
            }
        if (hits != 1) fail(m.source + " occurs " + std::to_string(hits) + " times in the TEASER table");
        if (m.lambda <= 0 || m.density <= 0 || m.specificHeat <= 0 || m.specificHeat > 5000)
            fail(m.source + " is an anomalous row of the TEASER table");
        // Neither the Italian name nor the source row may be used twice. Layers find their
        // material by name, so a repeated name would be ambiguous.
        for (const auto& o : out)
            if (o.name == m.name || o.source == m.source) fail("material chosen twice: " + m.name);
        out.push_back(m);
    }
    std::sort(out.begin(), out.end(),
              [](const Material& a, const Material& b) { return byName(a.name, b.name); });
    return out;
}

struct Layer {
    std::string name;
    std::string thickness; // mm as typed, empty for a conductance
    double lamCon = 0;
};

struct Element {
    std::string name;
    int position = 1, type = 1;
    std::vector<Layer> layers;
};

// Consecutive rows with the same element name form one element, and their order is the order of
// its layers. Position and type are read from the element's first row.
std::vector<Element> readElements(const std::string& dir) {
    CsvTable t = readCsv(dir + "walls.csv");
    std::vector<Element> out;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        std::string name = fromUtf8(t.cell(r, "elemento"));
        if (out.empty() || out.back().name != name) {
            // The name differs from the last element's, so finding it among the earlier ones means
            // its rows are split up. Going on would create two elements with one name.
            for (const auto& e : out)
                if (e.name == name) fail("element rows not together: " + name);
            Element e;
            e.name = name;
            e.position = static_cast<int>(sourceNumber(t.cell(r, "posizione"), name));
            e.type = static_cast<int>(sourceNumber(t.cell(r, "tipo"), name));
            out.push_back(e);
        }
        Layer l;
        l.name = fromUtf8(t.cell(r, "strato"));
        l.thickness = t.cell(r, "spessore_mm");
        // An empty conductance leaves lamCon at 0; a layer with a thickness gets its λ from the
        // catalogue later.
        if (!t.cell(r, "conduttanza").empty()) l.lamCon = sourceNumber(t.cell(r, "conduttanza"), name);
        out.back().layers.push_back(l);
    }
    std::sort(out.begin(), out.end(),
              [](const Element& a, const Element& b) { return byName(a.name, b.name); });
    return out;
}

} // namespace

// File names are appended to dir directly, so it has to end in a separator.
std::vector<std::string> buildMaterialsAndWalls(const std::string& dir, const std::string& outDir) {
    RecordingMessages messages;
    auto app = std::make_unique<AppState>(messages);
    app->folders.archivesFolder = outDir;

    // The materials window's grid as the user leaves it before "Salva ed ESCI": each number in the window's
    // own format (λ with 3 decimals, density and specific heat with 1, in fields of 6).
    auto materials = readMaterials(dir);
    if (materials.size() < 60 || materials.size() > 120)
        fail("the catalogue should hold 60 to 120 materials");
    TextGrid grid(5, static_cast<int>(kMaterialCapacity));
    for (std::size_t i = 0; i < materials.size(); ++i) {
        // Materials go in from row 1, so the first of the sorted list becomes number 1.
        int row = static_cast<int>(i) + 1;
        grid.set(0, row, formatInt(row, 2));
        grid.set(1, row, materials[i].name);
        // Three decimals are all that is passed on: a λ of 0.0354 enters the grid as 0.035.
        grid.set(2, row, formatReal(materials[i].lambda, 6, 3));
        grid.set(3, row, formatReal(materials[i].density, 6, 1));
        grid.set(4, row, formatReal(materials[i].specificHeat, 6, 1));
    }
    // Has to run before the elements are built, since their layers are looked up in the catalogue
    // it fills.
    saveMaterialsCatalogue(*app, grid);

    // The elements as the wall window builds them: a material picked from the list brings its name and λ
    // (as the catalogue holds it), the thickness is typed, then the grid is stored and K computed.
    auto elements = readElements(dir);
    // Checked before the count is narrowed to 16 bits and before the archive slots are filled.
    if (elements.size() < 12 || elements.size() > kWallCapacity)
        fail("the archive should hold 12 to 60 elements");
    BuildingStore& b = app->building;
    b.wallCount = static_cast<std::uint16_t>(elements.size());
    std::vector<std::string> doc = {"| element | position | type | layers | K |", "|---|---|---|---|---|"};
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        if (e.layers.size() > kWallLayers) fail("more than 8 layers: " + e.name);
        WallEditor editor;
        editor.nameEdit = e.name;
        editor.position = static_cast<std::uint16_t>(e.position);
        editor.wallType = static_cast<std::uint16_t>(e.type);
        std::string layers;
        for (std::size_t l = 0; l < e.layers.size(); ++l) {
            const Layer& layer = e.layers[l];
            int row = static_cast<int>(l) + 1;
            double lamCon = layer.lamCon;
            // The thickness decides what the layer is: with one, its name must be in the catalogue
            // and λ comes from there; without one, the conductance from the table is used and the
            // name is free text.
            if (!layer.thickness.empty()) {
                const MaterialRecord* m = nullptr;
                // Catalogue records count from 1, so the loop includes materialCount itself.
                for (std::size_t k = 1; k <= b.materialCount; ++k)
                    if (b.materialsCatalogue[k].name == layer.name) m = &b.materialsCatalogue[k];
                if (!m) fail("layer material not in the catalogue: " + layer.name);
                lamCon = m->lambda;
            }
            editor.grid.set(1, row, layer.name);
            editor.grid.set(2, row, formatReal(lamCon, 6, 3));
            editor.grid.set(3, row, layer.thickness);
            layers += (l ? ", " : "") + toUtf8(layer.name) +
                      (layer.thickness.empty() ? "" : " " + layer.thickness + " mm");
        }
        // Selects the archive slot, counted from 1, that the editor is stored into. It has to be
        // set before the call below, and the K for the table is read from the same slot
        // afterwards.
        b.wallEditorIndex = static_cast<std::uint16_t>(i + 1);
        storeEditorIntoWall(*app, editor);
        doc.push_back("| " + toUtf8(e.name) + " | " + std::to_string(e.position) + " | " +
                      std::to_string(e.type) + " | " + layers + " | " +
                      formatReal(b.wallArchive[i + 1].K, 0, 3) + " |");
    }
    // Written once, after the last element is stored, so a failure in any element leaves the wall
    // archive unsaved.
    saveWallArchive(*app);
    return doc;
}

} // namespace pdc::build
