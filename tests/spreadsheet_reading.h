// How a spreadsheet with Italian settings (decimal comma, point as thousands separator) reads the fields
// of a ";"-separated file: the faults it would make of a field meant otherwise.
#pragma once
#include <regex>
#include <string>
#include <vector>

namespace pdc::testing {

// The fields of one line: ";"-separated, a field in double quotes may hold ";" and "" for a quote.
inline std::vector<std::string> sheetFields(const std::string& line) {
    std::vector<std::string> out;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ';') {
            out.push_back(field);
            field.clear();
        } else if (c != '\r' && c != '\n') {
            field += c;
        }
    }
    out.push_back(field);
    return out;
}

// What is wrong with a field as such a spreadsheet reads it, empty when nothing is:
// - a number in parentheses, which it takes for a negative number ("(2015)" becomes -2015);
// - a number written with a decimal point, which it takes for a thousands separator ("4.748" becomes
//   4748) or leaves as text ("+0.7", "2.50)"): a figure that is no number.
inline std::string sheetFieldFault(const std::string& raw) {
    static const std::regex parenthesised(R"(^\s*\(\s*[-+]?[0-9][0-9.,]*\s*\)\s*$)");
    static const std::regex pointNumber(R"(^\s*[(<>=+-]*\s*[0-9]+\.[0-9]+\s*[)%]*\s*$)");
    // Inside a text: a decimal number glued to a sign, a parenthesis or "=" ("(CC=2.50)", "+0.7") is a
    // figure the spreadsheet cannot take apart. (A name such as "Conto Termico 3.0" is a text.)
    static const std::regex gluedNumber(R"(^[(=<>]*[-+]?[0-9]+\.[0-9]+[)%]*[,:;]?$)");
    if (std::regex_match(raw, parenthesised)) return "a number in parentheses, read as negative: " + raw;
    if (std::regex_match(raw, pointNumber)) return "a number with a decimal point: " + raw;
    std::size_t p = 0;
    while (p < raw.size()) {
        std::size_t q = raw.find(' ', p);
        if (q == std::string::npos) q = raw.size();
        const std::string token = raw.substr(p, q - p);
        if (token.find_first_of("()=<>+-") != std::string::npos && std::regex_match(token, gluedNumber))
            return "a number with a decimal point inside a text: " + raw;
        p = q + 1;
    }
    return {};
}

// The faults of every field of a ";"-separated text, with their line numbers.
inline std::vector<std::string> sheetFaults(const std::string& text, std::size_t firstLine = 1) {
    std::vector<std::string> faults;
    std::size_t lineNo = 0;
    for (std::size_t p = 0; p < text.size();) {
        std::size_t q = text.find('\n', p);
        if (q == std::string::npos) q = text.size();
        ++lineNo;
        if (lineNo >= firstLine)
            for (const std::string& f : sheetFields(text.substr(p, q - p))) {
                std::string fault = sheetFieldFault(f);
                if (!fault.empty()) faults.push_back("line " + std::to_string(lineNo) + ": " + fault);
            }
        p = q + 1;
    }
    return faults;
}

} // namespace pdc::testing
