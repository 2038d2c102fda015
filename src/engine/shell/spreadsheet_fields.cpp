#include "engine/shell/spreadsheet_fields.h"

#include <algorithm>

#include "engine/shell/text.h"

namespace pdc {

namespace {

struct Token {
    std::string text;
    std::size_t start = 0, end = 0;
    bool afterSingleBlank = false; // separated from the token before by exactly one blank
};

bool isNumber(std::string_view text) {
    double unused;
    return !text.empty() && parseNumber(text, unused);
}

std::vector<Token> tokens(std::string_view line) {
    std::vector<Token> out;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        // Separators: blanks, and runs of two or more points.
        std::size_t gapStart = i;
        bool dots = false;
        while (i < n) {
            if (line[i] == ' ') {
                ++i;
            } else if (line[i] == '.' && i + 1 < n && line[i + 1] == '.') {
                while (i < n && line[i] == '.')
                    ++i;
                dots = true;
            } else {
                break;
            }
        }
        if (i >= n) break;
        Token t;
        t.start = i;
        t.afterSingleBlank = !dots && i - gapStart == 1;
        while (i < n && line[i] != ' ' && !(line[i] == '.' && i + 1 < n && line[i + 1] == '.')) {
            t.text += line[i++];
            // A label ends with its ":" or "=": what follows is a field of its own.
            if (t.text.back() == ':' || t.text.back() == '=') break;
        }
        t.end = i;
        out.push_back(std::move(t));
    }
    return out;
}

bool isSeparatorLine(std::string_view line) {
    const std::string t = trim(line);
    return t.empty() || t.find_first_not_of('-') == std::string::npos ||
           t.find_first_not_of('=') == std::string::npos;
}

// A row of a table: two or more numbers, after at most one leading text.
bool isTableRow(const std::vector<SheetField>& fields) {
    int numbers = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].number)
            ++numbers;
        else if (i > 0)
            return false;
    }
    return numbers >= 2;
}

struct Span {
    std::size_t start, end;
};

std::size_t overlap(const SheetField& f, const Span& c) {
    const std::size_t a = std::max(f.start, c.start), b = std::min(f.end, c.end);
    return b > a ? b - a : 0;
}

std::size_t distance(const SheetField& f, const Span& c) {
    if (f.end <= c.start) return c.start - f.end;
    if (c.end <= f.start) return f.start - c.end;
    return 0;
}

// The fields of the lines of one block, placed in the columns of its table.
void alignBlock(std::vector<std::vector<SheetField>>& rows) {
    std::size_t fullest = 0;
    for (const auto& r : rows)
        if (isTableRow(r)) fullest = std::max(fullest, r.size());
    if (fullest == 0) return;
    std::vector<Span> spans;
    for (const auto& r : rows)
        if (isTableRow(r) && r.size() == fullest)
            for (const auto& f : r)
                spans.push_back({f.start, f.end});
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    std::vector<Span> columns;
    for (const Span& s : spans) {
        if (!columns.empty() && s.start < columns.back().end)
            columns.back().end = std::max(columns.back().end, s.end);
        else
            columns.push_back(s);
    }
    for (auto& r : rows) {
        // A sentence, or a label with its value, stays as it is; rows and headings of three or more
        // fields take the columns.
        if (r.size() < 3 && !isTableRow(r)) continue;
        std::vector<Span> cols = columns;
        std::vector<SheetField> placed(cols.size());
        std::vector<bool> used(cols.size(), false);
        for (const SheetField& f : r) {
            std::size_t best = 0, bestOverlap = 0, bestDistance = static_cast<std::size_t>(-1);
            for (std::size_t c = 0; c < cols.size(); ++c) {
                const std::size_t o = overlap(f, cols[c]), d = distance(f, cols[c]);
                if (o > bestOverlap || (bestOverlap == 0 && o == 0 && d < bestDistance)) {
                    best = c;
                    bestOverlap = o;
                    bestDistance = d;
                }
            }
            // A field right of every column (a remark after a row) opens a column of its own.
            if (bestOverlap == 0 && f.start >= cols.back().end) {
                cols.push_back({f.start, f.end});
                placed.emplace_back();
                used.push_back(false);
                best = cols.size() - 1;
            }
            // A column already taken: the next one to the right when it is free, so that no number
            // becomes text.
            if (used[best] && best + 1 < cols.size() && !used[best + 1] && f.start >= placed[best].end)
                ++best;
            if (used[best]) {
                placed[best].text += " " + f.text;
                placed[best].number = false;
                placed[best].end = f.end;
            } else {
                placed[best] = f;
                used[best] = true;
            }
        }
        while (!placed.empty() && !used[placed.size() - 1]) {
            placed.pop_back();
            used.pop_back();
        }
        r = std::move(placed);
    }
}

} // namespace

std::vector<SheetField> lineFields(std::string_view line) {
    std::vector<SheetField> out;
    bool textOpen = false; // the last field is a text that the next word may join
    for (Token& t : tokens(line)) {
        // A number followed by a unit in degrees: the number, then the unit.
        std::size_t degree = t.text.find('\xB0');
        if (!isNumber(t.text) && degree != std::string::npos && degree > 0 &&
            isNumber(t.text.substr(0, degree))) {
            out.push_back({t.text.substr(0, degree), true, t.start, t.start + degree});
            out.push_back({t.text.substr(degree), false, t.start + degree, t.end});
            textOpen = false;
            continue;
        }
        if (isNumber(t.text)) {
            out.push_back({t.text, true, t.start, t.end});
            textOpen = false;
            continue;
        }
        const bool lonePunctuation = t.text == ":" || t.text == "=";
        if (!out.empty() && !out.back().number && (lonePunctuation || (textOpen && t.afterSingleBlank))) {
            out.back().text += lonePunctuation && !t.afterSingleBlank ? t.text : " " + t.text;
            out.back().end = t.end;
        } else {
            out.push_back({t.text, false, t.start, t.end});
        }
        const char last = t.text.back();
        textOpen = last != ':' && last != '=';
    }
    return out;
}

std::vector<std::vector<SheetField>> spreadsheetCells(const std::vector<std::string>& lines) {
    std::vector<std::vector<SheetField>> out;
    out.reserve(lines.size());
    std::size_t blockStart = 0;
    auto closeBlock = [&](std::size_t end) {
        std::vector<std::vector<SheetField>> block(out.begin() + static_cast<std::ptrdiff_t>(blockStart),
                                                   out.begin() + static_cast<std::ptrdiff_t>(end));
        alignBlock(block);
        std::move(block.begin(), block.end(), out.begin() + static_cast<std::ptrdiff_t>(blockStart));
    };
    for (const std::string& line : lines) {
        if (isSeparatorLine(line)) {
            closeBlock(out.size());
            // A rule of the report stays as it is; a blank line stays empty.
            std::string t = trim(line);
            out.push_back(t.empty() ? std::vector<SheetField>{}
                                    : std::vector<SheetField>{{t, false, 0, line.size()}});
            blockStart = out.size();
            continue;
        }
        out.push_back(lineFields(line));
    }
    closeBlock(out.size());
    return out;
}

std::string spreadsheetRow(const std::vector<SheetField>& cells) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out += ';';
        std::string text = cells[i].text;
        if (cells[i].number) {
            std::replace(text.begin(), text.end(), '.', ',');
        } else if (text.find_first_of(";\"") != std::string::npos) {
            std::string quoted = "\"";
            for (char c : text)
                quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            text = quoted + "\"";
        }
        out += text;
    }
    return out;
}

} // namespace pdc
