#include "shell/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "shell/encoding.h"
#include "shell/errors.h"

namespace pdc {

std::string osPath(std::string_view path) { return toUtf8(path); }

std::string ioErrorText(std::string_view path) { return "ERRORE DI I/O su disco! " + std::string(path); }

bool fileExists(std::string_view path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(osPath(path)), ec);
}

void forEachLine(std::string_view path, const std::function<void(std::string_view, long)>& onLine,
                 std::size_t maxLength) {
    std::FILE* f = std::fopen(osPath(path).c_str(), "rb");
    if (!f) throw IoError(ioErrorText(path));
    std::string line;
    long lineNo = 0;
    char buf[1 << 16];
    bool pendingCr = false;
    auto flush = [&]() {
        ++lineNo;
        if (line.size() > maxLength) line.resize(maxLength);
        onLine(line, lineNo);
        line.clear();
    };
    try {
        std::size_t got;
        bool any = false;
        while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) {
            any = true;
            for (std::size_t i = 0; i < got; ++i) {
                char c = buf[i];
                if (pendingCr) {
                    pendingCr = false;
                    if (c == '\n') continue;
                }
                if (c == '\n') {
                    flush();
                } else if (c == '\r') {
                    flush();
                    pendingCr = true;
                } else {
                    line += c;
                }
            }
        }
        if (std::ferror(f)) throw IoError(ioErrorText(path));
        if (any && !line.empty()) flush();
    } catch (...) {
        std::fclose(f);
        throw;
    }
    std::fclose(f);
}

std::string readFileBytes(std::string_view path) {
    std::ifstream in(osPath(path), std::ios::binary);
    if (!in) throw IoError(ioErrorText(path));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw IoError(ioErrorText(path));
    return bytes;
}

void writeFileAtomic(std::string_view path, std::string_view bytes) {
    std::string target = osPath(path);
    std::string temp = target + ".tmp~";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) throw IoError(ioErrorText(path));
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) {
        std::remove(temp.c_str());
        throw IoError(ioErrorText(path));
    }
}

std::string joinCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

} // namespace pdc
