#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/shell/platform.h"

namespace pdc {

// Paths inside the engine are Windows-1252 texts like every other text; these helpers turn them into the
// file system's names (UTF-8) when a file is opened.
std::string osPath(std::string_view path);

// What stands at a path: nothing, a regular file, a folder, or something else (device, pipe, socket).
enum class FileKind { missing, regular, directory, other };

// The kind of what path names, following symbolic links (a link to nothing is missing; a path that cannot
// be followed for another reason, a loop of links or a folder without permission, is other).
FileKind fileKind(std::string_view path);

// The message shown for a data file that is not there: " IL FILE:<path> NON ESISTE!".
std::string missingFileText(std::string_view path);

// True when a regular file exists at path.
bool fileExists(std::string_view path);

// The first CR or LF in [p, end), or end; eight bytes at a time where the machine allows it.
inline const char* lineEnd(const char* p, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            const std::uint64_t lf = word ^ (ones * '\n'), cr = word ^ (ones * '\r');
            // A byte of lf or cr is zero where a line ends; the lowest byte flagged is the first such.
            const std::uint64_t hit = ((lf - ones) & ~lf & highs) | ((cr - ones) & ~cr & highs);
            if (hit != 0) return p + (std::countr_zero(hit) >> 3);
            p += 8;
        }
    }
    while (p < end && *p != '\n' && *p != '\r')
        ++p;
    return p;
}

// A regular file opened for reading; throws IoError naming the path and the cause when it cannot be opened,
// or is a folder, a device or a pipe.
class FileReader {
  public:
    explicit FileReader(std::string_view path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    // Reads up to size bytes; 0 at the end of the file. Throws IoError on an error.
    std::size_t read(char* into, std::size_t size);
    // The file's size in bytes when it was opened.
    std::size_t size() const { return size_; }

  private:
    std::size_t size_ = 0; // set while file_ is opened
    os::File file_;
    std::string path_;
};

// A line of no length limit, for the formats whose writers write lines of any length (free-text notes,
// values with every decimal).
inline constexpr std::size_t kAnyLength = static_cast<std::size_t>(-1);

// Throws the DataError of a line longer than its format allows: "ERRORE nel file <path> alla riga <n>: la
// riga è lunga <length> caratteri, il formato ne ammette al massimo <maxLength>" (without the file when
// path is empty).
[[noreturn]] void refuseLongLine(std::string_view path, long lineNo, std::size_t length,
                                 std::size_t maxLength);

// A reader of the lines of one file that takes a run of them faster than one at a time: called at the start
// of a line with the bytes [p, end) that are in memory, it reads the whole lines it recognises (each with its
// ending inside the range), adds their number to lineNo and returns where it stopped; the line there goes
// through the general loop. This one recognises none.
struct NoFastLines {
    const char* operator()(const char* p, const char* /*end*/, long& /*lineNo*/) const { return p; }
};

// The lines of a stream of bytes that read(into, size) hands over (0 at its end), as forEachLineOf hands
// over those of a text (a line longer than maxLength is refused, naming path): each line passes as a view
// into one reused buffer (valid during the call only), so that a file of any size is read with a few
// kilobytes of memory. fastLines may read runs of lines of a form its caller knows, before the general loop
// takes the next line. The buffer starts with bufferSize bytes and grows only for a line longer than it.
template <class Read, class OnLine, class FastLines = NoFastLines>
void forEachLineRead(Read&& read, OnLine&& onLine, std::size_t maxLength = 130, FastLines fastLines = {},
                     std::size_t bufferSize = std::size_t(1) << 16, std::string_view path = {}) {
    std::vector<char> buffer(bufferSize < 16 ? 16 : bufferSize);
    std::size_t held = 0; // bytes in the buffer not handed over yet: the start of a line
    long lineNo = 0;
    bool atStart = true, crBefore = false, atEnd = false;
    auto hand = [&](const char* p, std::size_t length) {
        ++lineNo;
        if (length > maxLength) refuseLongLine(path, lineNo, length, maxLength);
        onLine(std::string_view(p, length), lineNo);
    };
    while (!atEnd) {
        if (held == buffer.size()) {
            // A line longer than the buffer: refused as soon as it is longer than its format allows.
            if (held > maxLength) refuseLongLine(path, lineNo + 1, held, maxLength);
            buffer.resize(buffer.size() * 2);
        }
        const std::size_t got = read(buffer.data() + held, buffer.size() - held);
        atEnd = got == 0;
        held += got;
        const char* p = buffer.data();
        const char* const end = p + held;
        if (atStart) {
            if (held < 3 && !atEnd) continue;
            if (std::string_view(p, held).starts_with("\xEF\xBB\xBF")) p += 3;
            atStart = false;
        }
        // A CR that ended the last read's final line, and the LF that completes it here.
        if (crBefore && p < end) {
            if (*p == '\n') ++p;
            crBefore = false;
        }
        for (;;) {
            p = fastLines(p, end, lineNo);
            const char* const q = lineEnd(p, end);
            if (q == end) break;
            hand(p, static_cast<std::size_t>(q - p));
            p = q + 1;
            if (*q == '\r') {
                if (p == end)
                    crBefore = true;
                else if (*p == '\n')
                    ++p;
            }
        }
        if (atEnd) {
            if (p < end) hand(p, static_cast<std::size_t>(end - p)); // a last line without ending
            break;
        }
        held = static_cast<std::size_t>(end - p);
        std::memmove(buffer.data(), p, held);
    }
}

// Reads a text file line by line (CRLF, LF and a lone CR all end a line, a last line without ending too;
// a UTF-8 byte-order mark at the start is skipped) and hands each line to onLine with its 1-based number;
// a line longer than maxLength characters is refused with a DataError naming the file and the line. The file
// is streamed through one buffer. Throws IoError naming the path and the cause when the file cannot be opened
// or read, or is a folder, a device or a pipe.
template <class OnLine, class FastLines = NoFastLines>
void forEachLineIn(std::string_view path, OnLine&& onLine, std::size_t maxLength = 130,
                   FastLines fastLines = {}) {
    FileReader file(path);
    // A small file is read whole in one call; a large one in pieces of 256 kB, which take fewer calls than
    // smaller ones and still stay in the processor's cache while their lines are read.
    constexpr std::size_t piece = std::size_t(1) << 18;
    forEachLineRead([&](char* into, std::size_t size) { return file.read(into, size); }, onLine, maxLength,
                    fastLines, file.size() < piece ? file.size() + 1 : piece, path);
}

// The same, for callers that pass any callable.
void forEachLine(std::string_view path, const std::function<void(std::string_view line, long lineNo)>& onLine,
                 std::size_t maxLength = 130);

// The whole content of a regular file; throws IoError naming the path and the cause when it cannot be read.
std::string readFileBytes(std::string_view path);

// The lines of text already read, as forEachLine hands over those of a file: CRLF, LF and a lone CR end a
// line, a last line without ending counts too, a UTF-8 byte-order mark at the start is skipped, each line is
// passed with its 1-based number; a line longer than maxLength characters is refused with a DataError naming
// path (the file the text was read from) and the line. The lines are views into text.
template <class OnLine>
void forEachLineOf(std::string_view text, OnLine&& onLine, std::size_t maxLength = 130,
                   std::string_view path = {}) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const char* p = text.data();
    const char* const end = p + text.size();
    long lineNo = 0;
    while (p < end) {
        const char* q = lineEnd(p, end);
        const auto length = static_cast<std::size_t>(q - p);
        ++lineNo;
        if (length > maxLength) refuseLongLine(path, lineNo, length, maxLength);
        onLine(std::string_view(p, length), lineNo);
        if (q == end) break;
        p = q + 1;
        if (*q == '\r' && p < end && *p == '\n') ++p;
    }
}

// How a save replaces its file.
struct SaveOptions {
    // Runs once the file that will really be written is known (the end of a chain of symbolic links) and
    // before anything is written; it may throw to stop the save, leaving the file as it was.
    // The target is engine text, as every path the program handles.
    std::function<void(const std::string& target)> beforeReplace;
    // Runs at the same point: a text that is not empty refuses the save with that cause (for example an
    // output that would replace one of the program's own files).
    std::function<std::string(const std::string& target)> refusal;
    // Push the bytes to the disk before the rename, so that a power cut cannot leave an empty file.
    bool durable = true;
    // A character device or a named pipe at path is written into (an output the user named, such as
    // /dev/stdout); otherwise it is refused, as a project file or a catalogue never is one.
    bool intoDeviceOrPipe = false;
};

// Saves bytes at path. A regular file (or a new one) is replaced atomically: the bytes go to a temporary
// file in the same folder, with a name unique to this process, which is flushed and renamed over the
// target, keeping the target's permissions; a failed save leaves the previous file intact. A symbolic link
// is followed and the file it points to is replaced. A device or a pipe is never replaced (written into
// when the options allow it, refused otherwise); a folder is refused, and so is a file without write
// permission. Throws IoError whose text names the path and the cause in Italian.
void writeFileAtomic(std::string_view path, std::string_view bytes, const SaveOptions& options = {});

// Removes from folder the temporary files that saves of processes no longer running left behind (killed
// half-way): only names of the form the saves give them (".brenvik-" + process id + "-" + number + ".tmp"),
// never one of a running process. Returns how many were removed. Every save runs it once on its folder.
int removeStaleTempFiles(std::string_view folder);

// True when the two paths name one file: the same file on disk when both exist (through links, hard links
// or different spellings), otherwise the same path once "." and ".." and links are resolved.
bool sameFile(std::string_view a, std::string_view b);

// A save in two steps, for files that must change together: the constructor makes every check of
// writeFileAtomic and writes the bytes into the temporary file (throwing the same errors, the file at path
// untouched); commit puts it in place. A save never committed leaves the file as it was and takes its
// temporary file away. Several files are saved as one by preparing them all, then committing them in the
// order that keeps them consistent at every moment.
class PreparedSave {
  public:
    PreparedSave(std::string_view path, std::string_view bytes, const SaveOptions& options = {});
    ~PreparedSave();
    PreparedSave(const PreparedSave&) = delete;
    PreparedSave& operator=(const PreparedSave&) = delete;
    // Puts the new file in place of the old one; throws IoError naming the path and the cause.
    void commit();

  private:
    std::string path_;   // as given, for messages
    std::string target_; // system path of the file replaced (the end of its links)
    std::string temp_;   // system path of the temporary file; empty once committed
    std::string deviceBytes_;
    bool intoDevice_ = false;
};

// Joins lines with CR LF after each, as the text files of the system are written.
std::string joinCrLf(const std::vector<std::string>& lines);

// The message of an input/output error on path: "ERRORE DI I/O su disco! " + path.
std::string ioErrorText(std::string_view path);

// The same message followed by ": " and the cause ("permesso negato", "disco pieno"...).
std::string ioErrorText(std::string_view path, std::string_view cause);

// The message of a fault in a line of a file: "ERRORE nel file " + path + " alla riga " + n + ": " + detail.
std::string lineErrorText(std::string_view path, long lineNo, std::string_view detail);

// A text of a file quoted in a message: «text», cut to 40 characters.
std::string quotedText(std::string_view text);

// The cause of a failed system call in Italian, from its errno value.
std::string errnoCause(int error);

} // namespace pdc
