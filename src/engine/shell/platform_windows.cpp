// The system layer on Windows (see platform.h): every path goes to the wide-character calls in UTF-16.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h:
#include <fcntl.h>
#include <io.h>
#include <knownfolders.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "engine/shell/encoding.h"
#include "engine/shell/file_name.h"
#include "engine/shell/platform.h"

namespace pdc::os {

namespace {

// UTF-8 to UTF-16. Three-byte forms of lone surrogates (which a UTF-16 name may hold and fromWide keeps
// that way) come back as those surrogates, so a name read from the system reaches it again unchanged.
std::wstring wideOf(std::string_view utf8) {
    std::wstring out;
    // Enough for any input: one to three bytes become one unit and four bytes become two.
    out.reserve(utf8.size());
    std::size_t i = 0;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
    while (i < utf8.size()) {
        const unsigned c = byte(i);
        // These values stand when no branch accepts the byte: it becomes U+FFFD, and decoding goes
        // on at the very next byte, so one bad byte does not swallow the good ones after it.
        unsigned cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC2 && c < 0xE0 && i + 1 < utf8.size() && (byte(i + 1) & 0xC0) == 0x80) {
            // C3 A9 gives (3 << 6) | 0x29 = 0xE9. Starting at C2 leaves out C0 and C1, which could
            // only spell ASCII in two bytes.
            cp = ((c & 0x1F) << 6) | (byte(i + 1) & 0x3F);
            len = 2;
        } else if (c >= 0xE0 && c < 0xF0 && i + 2 < utf8.size() && (byte(i + 1) & 0xC0) == 0x80 &&
                   (byte(i + 2) & 0xC0) == 0x80) {
            cp = ((c & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
            // A value below 0x800 had a shorter form and is refused: E0 80 80 becomes three
            // U+FFFD, one for each byte. Surrogates are let through on purpose: ED A0 80 gives
            // 0xD800.
            len = cp >= 0x800 ? 3 : 1;
            if (len == 1) cp = 0xFFFD;
        } else if (c >= 0xF0 && c < 0xF5 && i + 3 < utf8.size() && (byte(i + 1) & 0xC0) == 0x80 &&
                   (byte(i + 2) & 0xC0) == 0x80 && (byte(i + 3) & 0xC0) == 0x80) {
            cp = ((c & 0x07) << 18) | ((byte(i + 1) & 0x3F) << 12) | ((byte(i + 2) & 0x3F) << 6) |
                 (byte(i + 3) & 0x3F);
            // Refuses overlong forms and values past the end of Unicode: F4 90 80 80 would be
            // 0x110000.
            len = cp >= 0x10000 && cp <= 0x10FFFF ? 4 : 1;
            if (len == 1) cp = 0xFFFD;
        }
        if (cp >= 0x10000) {
            // Splits the value into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper
            // ten bits 0x3D give D83D and whose lower ten bits 0x200 give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<wchar_t>(cp));
        }
        i += len;
    }
    return out;
}

// UTF-16 to UTF-8; a lone surrogate is written in its three-byte form (see wideOf).
std::string utf8Of(std::wstring_view wide) {
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        unsigned cp = static_cast<unsigned>(wide[i]);
        // Only a high surrogate directly followed by a low one is joined. Any other surrogate
        // keeps its value and falls into the three-byte branch below.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] < 0xE000) {
            // The reverse of the split in wideOf: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<unsigned>(wide[i + 1]) - 0xDC00);
            // The low surrogate has been used up and must not be written a second time.
            ++i;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::string engineText(std::wstring_view wide) {
    return nameFromSystem(utf8Of(wide));
}

// A path from the system as engine text, its folders separated by "/" as every path the program builds.
std::string enginePath(std::wstring wide) {
    for (wchar_t& c : wide)
        if (c == L'\\') c = L'/';
    return engineText(wide);
}

// The path for a wide call. One longer than the old limit of 260 characters is made absolute and given
// the "\\?\" form, which lifts the limit (and takes "\" alone as separator).
std::wstring wide(std::string_view path) {
    std::wstring w = wideOf(toUtf8(path));
    // Shorter paths go out as they are, and a path that already has the prefix must not get it
    // twice.
    if (w.size() < 248 || w.starts_with(L"\\\\?\\")) return w;
    // Called without a buffer, it returns the size needed with the terminator; the second call
    // returns the length without it. A path of 300 characters gives need 301 and got 300, so got
    // >= need means the text did not fit.
    DWORD need = ::GetFullPathNameW(w.c_str(), 0, nullptr, nullptr);
    // Where the full path cannot be found, the path goes out unchanged, and the call that uses it
    // reports the error.
    if (need == 0) return w;
    std::wstring full(need, L'\0');
    DWORD got = ::GetFullPathNameW(w.c_str(), need, full.data(), nullptr);
    if (got == 0 || got >= need) return w;
    full.resize(got);
    for (wchar_t& c : full)
        if (c == L'/') c = L'\\';
    // A network path takes a form of its own: \\server\share\x becomes \\?\UNC\server\share\x, the
    // first two backslashes being dropped.
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// Brings Windows codes down to errno values, so that callers can test for the same numbers on both
// systems. Several codes share one value, so the exact Windows code is lost for those listed.
int errnoOfWindows(DWORD code) {
    switch (code) {
    case ERROR_SUCCESS:
        return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_CANNOT_MAKE:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_USER_MAPPED_FILE:
        return kFileInUse;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
        return EIO;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return EINVAL;
    default:
        // The offset keeps unlisted codes apart from errno values, and subtracting it gives the
        // code back: 1234 is returned as 101234.
        return static_cast<int>(code) + 100000; // told as a system error with the Windows number
    }
}

// Must be called straight after the call that failed, as another system call may replace the code.
int lastError() {
    return errnoOfWindows(::GetLastError());
}

HANDLE handleOf(std::intptr_t h) {
    return reinterpret_cast<HANDLE>(h);
}

bool valid(std::intptr_t h) {
    // Windows has two empty values: CreateFileW fails with -1, while other calls fail with null.
    return h != -1 && h != 0;
}

// The attributes count only for a file on a disk; for the other types callers may pass 0.
Kind kindOfHandle(HANDLE h, DWORD attributes) {
    switch (::GetFileType(h)) {
    case FILE_TYPE_DISK:
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::directory : Kind::regular;
    case FILE_TYPE_CHAR:
        return Kind::characterDevice;
    case FILE_TYPE_PIPE:
        return Kind::pipe;
    default:
        return Kind::other;
    }
}

// The read-only attribute of a file; on a folder Windows ignores it for writing and the shell uses it to mark
// a customised folder (Documents has it), so a folder is never read only by it.
bool readOnlyFile(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_READONLY) != 0 && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

int statusOfHandle(HANDLE h, Status& out) {
    out = Status{};
    BY_HANDLE_FILE_INFORMATION info{};
    const DWORD type = ::GetFileType(h);
    // Consoles and pipes have no size or attributes to ask for, so they get their kind alone and
    // the rest of the status stays at its defaults.
    if (type != FILE_TYPE_DISK) {
        out.kind = kindOfHandle(h, 0);
        return 0;
    }
    if (!::GetFileInformationByHandle(h, &info)) return lastError();
    out.kind = kindOfHandle(h, info.dwFileAttributes);
    // The size comes in two halves of 32 bits: high 1 and low 5 make 4294967301.
    out.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    out.readOnly = readOnlyFile(info.dwFileAttributes);
    // Here the mode holds Windows attributes, not permission bits as on POSIX, so it must not be
    // read as such.
    out.mode = info.dwFileAttributes;
    return 0;
}

// Devices by their names ("CON", "NUL", "COM1"...) are no files on a disk.
bool isDeviceName(const std::wstring& w) {
    // Only the last part of the path counts, without its extension and the spaces before it:
    // "C:\tmp\nul .txt" is cut to "nul .txt", then "nul ", then "nul", and matches as NUL.
    std::size_t start = w.find_last_of(L"\\/:");
    std::wstring name = start == std::wstring::npos ? w : w.substr(start + 1);
    name = name.substr(0, name.find(L'.'));
    while (!name.empty() && (name.back() == L' '))
        name.pop_back();
    for (wchar_t& c : name)
        c = static_cast<wchar_t>(std::towupper(c));
    if (name == L"CON" || name == L"NUL" || name == L"PRN" || name == L"AUX" || name == L"CONIN$" ||
        name == L"CONOUT$")
        return true;
    // One digit from 1 to 9 must follow: COM1 matches, while COM0 and COM10 are ordinary names.
    return name.size() == 4 && (name.starts_with(L"COM") || name.starts_with(L"LPT")) && name[3] >= L'1' &&
           name[3] <= L'9';
}

// Lets other programs read, write, rename and delete the file while it is open here.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

} // namespace

int status(std::string_view path, Status& out) {
    out = Status{};
    const std::wstring w = wide(path);
    // Answered from the name alone, without asking the system about a file.
    if (isDeviceName(w)) {
        out.kind = Kind::characterDevice;
        return 0;
    }
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(w.c_str(), GetFileExInfoStandard, &data)) {
        const int e = lastError();
        // A part of the path that is no folder also means that the file is not there.
        return e == ENOTDIR ? ENOENT : e;
    }
    // The attributes read so far belong to the link itself. Opening it without asking for the
    // reparse point leads to the target, and backup semantics are needed because that target may
    // be a folder.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        // A link: the status of what it points to.
        HANDLE h = ::CreateFileW(w.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE) return lastError();
        const int e = statusOfHandle(h, out);
        ::CloseHandle(h);
        return e;
    }
    out.kind = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::directory : Kind::regular;
    out.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    out.readOnly = readOnlyFile(data.dwFileAttributes);
    out.mode = data.dwFileAttributes;
    return 0;
}

bool mayWrite(std::string_view path, int& error) {
    // Opened as the save will treat it: written, and replaced (deleted) by another file. A program that
    // holds it open without sharing those shows here as a sharing violation.
    HANDLE h = ::CreateFileW(wide(path).c_str(), GENERIC_WRITE | DELETE, kShareAll, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only an existing file is opened and nothing is written, so the test leaves no trace; a
    // missing file is reported as ENOENT.
    if (h == INVALID_HANDLE_VALUE) {
        error = lastError();
        return false;
    }
    ::CloseHandle(h);
    return true;
}

File::~File() {
    if (valid(handle_)) ::CloseHandle(handleOf(handle_));
}

File::File(File&& other) noexcept : handle_(other.handle_) {
    // Leaves the source empty, so that only one of the two objects closes the handle.
    other.handle_ = -1;
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        if (valid(handle_)) ::CloseHandle(handleOf(handle_));
        handle_ = other.handle_;
        other.handle_ = -1;
    }
    return *this;
}

int File::openForReading(std::string_view path) {
    const std::wstring w = wide(path);
    // A folder opens only with backup semantics; it is opened so, to be told apart, never read.
    HANDLE h = ::CreateFileW(w.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // Returning here leaves the File with whatever it held; the old handle is closed only once the
    // new one exists.
    if (h == INVALID_HANDLE_VALUE) return lastError();
    *this = File();
    handle_ = reinterpret_cast<std::intptr_t>(h);
    return 0;
}

int File::openForWriting(std::string_view path) {
    // Sharing for deletion is left out, so nobody can remove or rename the file while it is
    // written. Its content is not cut: bytes beyond those written stay.
    HANDLE h = ::CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return lastError();
    *this = File();
    handle_ = reinterpret_cast<std::intptr_t>(h);
    return 0;
}

int File::createNew(std::string_view path) {
    // The temporary file of a save is shared for deleting, so that it can be renamed over its target.
    HANDLE h = ::CreateFileW(wide(path).c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                             nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CREATE_NEW refuses a name that exists, which comes back as EEXIST, so a file already there
    // is not overwritten.
    if (h == INVALID_HANDLE_VALUE) return lastError();
    *this = File();
    handle_ = reinterpret_cast<std::intptr_t>(h);
    return 0;
}

bool File::isOpen() const {
    return valid(handle_);
}

int File::status(Status& out) const {
    return statusOfHandle(handleOf(handle_), out);
}

int File::read(char* into, std::size_t size, std::size_t& got) {
    got = 0;
    // ReadFile takes a 32-bit count. Without the cap, a request for 4 GiB would turn into 0 bytes
    // and look like the end of the file. A caller must expect less than it asked for.
    const DWORD ask = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD n = 0;
    if (!::ReadFile(handleOf(handle_), into, ask, &n, nullptr)) {
        const DWORD code = ::GetLastError();
        // When the writer closes its end, the pipe reports an error where a file would give 0
        // bytes. Returning 0 with got at 0 makes both ends look alike.
        if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) return 0; // the end of a pipe
        return errnoOfWindows(code);
    }
    got = n;
    return 0;
}

int File::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        // Written in pieces of at most 1 GiB, as the count has 32 bits: 3 GiB take at least three
        // calls.
        const DWORD ask = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
        DWORD put = 0;
        if (!::WriteFile(handleOf(handle_), bytes.data(), ask, &put, nullptr)) return lastError();
        bytes.remove_prefix(put);
    }
    return 0;
}

int File::keepAttributesOf(const Status&) {
    return 0; // ReplaceFileW keeps the replaced file's attributes and security
}

int File::flushToDisk() {
    return ::FlushFileBuffers(handleOf(handle_)) ? 0 : lastError();
}

int File::close() {
    const std::intptr_t h = handle_;
    // Emptied first, so that the destructor does not close the handle again even if closing fails.
    // A File without a handle closes with 0.
    handle_ = -1;
    return !valid(h) || ::CloseHandle(handleOf(h)) ? 0 : lastError();
}

int replaceFile(std::string_view from, std::string_view to) {
    const std::wstring source = wide(from), target = wide(to);
    // ReplaceFileW needs a target that exists; for a new name the move below does the whole work.
    if (::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
        // The flag lets the replacement go through even when attributes or access rights cannot
        // all be carried over.
        if (::ReplaceFileW(target.c_str(), source.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                           nullptr))
            return 0;
        const DWORD code = ::GetLastError();
        // Only when the replaced file is gone already and the new one kept its name is the move left to do;
        // any other failure leaves the old file as it was.
        if (code != ERROR_UNABLE_TO_MOVE_REPLACEMENT) return errnoOfWindows(code);
    }
    // Copying is not allowed by the flags, so a target on another volume fails with EXDEV.
    // Write-through makes the call return only after the move has reached the disk.
    if (::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return lastError();
}

int removeFile(std::string_view path) {
    return ::DeleteFileW(wide(path).c_str()) ? 0 : lastError();
}

int resolveLinks(std::string_view path, std::string& out) {
    // No link is followed here: the path comes back as given, and the result is always 0.
    out = std::string(path);
    return 0;
}

bool isAbsolute(std::string_view path) {
    // "C:/x" is absolute, but "C:x" is not, since it counts from the current folder of that drive.
    // "\x" is not either, as it names no drive.
    if (path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
        path[1] == ':' && isSeparator(path[2]))
        return true;
    return path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1]);
}

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

std::string folderOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string_view::npos) return ".";
    // The separator of a root stays: "C:\a.txt" gives "C:\", because "C:" alone would mean the
    // current folder of the drive.
    if (slash == 0 || (slash == 2 && path[1] == ':')) return std::string(path.substr(0, slash + 1));
    return std::string(path.substr(0, slash));
}

std::filesystem::path fsPath(std::string_view path) {
    // Built from UTF-16, because a narrow string would be read in the system's code page.
    return std::filesystem::path(wideOf(toUtf8(path)));
}

std::string fromFsPath(const std::filesystem::path& path) {
    return enginePath(path.native());
}

int errnoOf(const std::error_code& ec) {
    // Codes of the system category are Windows numbers and take the same table as the other calls
    // here; other categories go through their generic condition.
    if (ec.category() == std::system_category()) return errnoOfWindows(static_cast<DWORD>(ec.value()));
    return ec.default_error_condition().value();
}

unsigned long processId() {
    return static_cast<unsigned long>(::GetCurrentProcessId());
}

bool processRunning(unsigned long pid) {
    if (pid == 0) return false;
    HANDLE h = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // A process of another user may not be asked about, but it is there.
    if (!h) return ::GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    // A process that has ended can still be opened while someone holds a handle to it, so being
    // found is not enough: its exit code must still say it is active.
    const bool running = ::GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    ::CloseHandle(h);
    return running;
}

int sameFile(std::string_view a, std::string_view b, bool& same) {
    BY_HANDLE_FILE_INFORMATION info[2]{};
    const std::string_view paths[2] = {a, b};
    for (int k = 0; k < 2; ++k) {
        // No access rights are requested, only information, so the open succeeds even where
        // another program shares nothing. Backup semantics let folders be compared as well.
        HANDLE h = ::CreateFileW(wide(paths[k]).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE) return lastError();
        const bool got = ::GetFileInformationByHandle(h, &info[k]);
        // Read before CloseHandle, which could replace the error code.
        const int e = got ? 0 : lastError();
        ::CloseHandle(h);
        if (!got) return e;
    }
    // A file index is unique only within its volume, so the serial number has to match too.
    same = info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
           info[0].nFileIndexHigh == info[1].nFileIndexHigh && info[0].nFileIndexLow == info[1].nFileIndexLow;
    return 0;
}

// The lock is a named mutex of the user's session, named after the folder's full path in upper case
// (Windows compares names without case): nothing is written into the folder, and the system gives the
// mutex up when its holder ends however it ends.
int tryLockFolder(std::string_view folder, std::intptr_t& handle) {
    const std::wstring w = wide(folder);
    const DWORD attributes = ::GetFileAttributesW(w.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return lastError();
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return ENOTDIR;
    // The full path makes different spellings of a folder, relative or absolute, lead to the same
    // lock.
    DWORD need = ::GetFullPathNameW(w.c_str(), 0, nullptr, nullptr);
    std::wstring full(need, L'\0');
    const DWORD got = need ? ::GetFullPathNameW(w.c_str(), need, full.data(), nullptr) : 0;
    // A failed or outgrown second call leaves the text empty, and the path as given is used in its
    // place.
    full.resize(got < need ? got : 0);
    if (full.empty()) full = w;
    for (wchar_t& c : full)
        if (c == L'/') c = L'\\';
    // "C:\data\" and "C:\data" must give one name. The limit of 3 keeps the separator of a drive
    // root such as "C:\".
    while (full.size() > 3 && full.back() == L'\\')
        full.pop_back();
    ::CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
    // A hash is used because a mutex name may hold no backslash after its prefix and is limited in
    // length. Every program that shares the lock must compute the name in exactly this way;
    // changing a step or a constant would let two of them hold the same folder.
    std::uint64_t hash = 1469598103934665603ULL; // FNV-1a over the UTF-16 units
    for (wchar_t c : full) {
        hash ^= static_cast<std::uint16_t>(c);
        hash *= 1099511628211ULL;
    }
    wchar_t name[64];
    // The text takes 39 characters, 16 of them for the hash, and fits the buffer with room to
    // spare.
    std::swprintf(name, 64, L"Local\\brenvik-cartella-%016llx", static_cast<unsigned long long>(hash));
    // An existing mutex of that name is simply opened, so a handle alone does not mean the lock is
    // held. Ownership comes from the wait below.
    HANDLE h = ::CreateMutexW(nullptr, FALSE, name);
    if (!h) return lastError();
    // With a time of 0 the wait only tries and returns at once.
    const DWORD waited = ::WaitForSingleObject(h, 0);
    // WAIT_ABANDONED means the last holder ended without releasing the mutex; ownership has passed
    // to this thread all the same.
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
        handle = reinterpret_cast<std::intptr_t>(h);
        return 0;
    }
    ::CloseHandle(h);
    return waited == WAIT_TIMEOUT ? EWOULDBLOCK : EIO;
}

// Must run on the thread that took the lock, because a mutex belongs to a thread and not to the
// process.
void unlockFolder(std::intptr_t handle) {
    HANDLE h = reinterpret_cast<HANDLE>(handle);
    ::ReleaseMutex(h);
    ::CloseHandle(h);
}

std::string executablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        // A result equal to the buffer size means the path was cut, so the buffer is doubled, from
        // 260 to 520 and so on, and the call repeated.
        if (n < buffer.size()) {
            buffer.resize(n);
            // The long-path prefix is dropped before the path becomes engine text.
            if (buffer.starts_with(L"\\\\?\\")) buffer.erase(0, 4);
            return enginePath(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string environment(const char* name) {
    const std::wstring w = wideOf(name);
    const DWORD need = ::GetEnvironmentVariableW(w.c_str(), nullptr, 0);
    // The size includes the terminator, so 0 means that the variable is missing, while an empty
    // one gives 1. Both end as an empty string.
    if (need == 0) return {};
    std::wstring value(need, L'\0');
    const DWORD got = ::GetEnvironmentVariableW(w.c_str(), value.data(), need);
    // If the variable grew between the two calls, got is the new size needed and the buffer is not
    // valid text, so the result is empty.
    value.resize(got < need ? got : 0);
    return engineText(value);
}

void setEnvironment(const char* name, std::string_view value) {
    // Through the C library, which keeps its own copy of the environment besides the system's.
    if (value.empty())
        ::_wputenv_s(wideOf(name).c_str(), L"");
    else
        ::_wputenv_s(wideOf(name).c_str(), wideOf(toUtf8(value)).c_str());
}

// An empty value makes the C library remove the variable. Setting one to an empty text therefore
// removes it too, unlike on POSIX, where it stays set and empty.
void unsetEnvironment(const char* name) {
    ::_wputenv_s(wideOf(name).c_str(), L"");
}

KnownFolders knownFolders() {
    auto known = [](REFKNOWNFOLDERID id) {
        PWSTR path = nullptr;
        std::string text;
        // The folder is created if it is missing. On failure the text stays empty.
        if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path)) && path) {
            text = enginePath(path);
            // A closing "/" is added, so a file name can be appended directly.
            if (!text.empty() && !isSeparator(text.back())) text += '/';
        }
        ::CoTaskMemFree(path);
        return text;
    };
    // The order has to match the fields of KnownFolders: application data first, then documents.
    return {known(FOLDERID_RoamingAppData), known(FOLDERID_Documents)};
}

std::vector<std::string> arguments(int argc, char** argv) {
    std::vector<std::string> args;
    int count = 0;
    // The command line is split again from its UTF-16 form, because argv comes in the system's
    // code page and may have lost characters. argv serves only if the split fails.
    LPWSTR* wideArgs = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wideArgs == nullptr) {
        for (int i = 1; i < argc; ++i)
            args.push_back(argv[i]);
        return args;
    }
    // The program's own name is skipped, as on POSIX.
    for (int i = 1; i < count; ++i)
        args.push_back(utf8Of(wideArgs[i]));
    ::LocalFree(wideArgs);
    return args;
}

void prepareStandardStreams() {
    // Reports are written with their own line ends (CR LF where the format says so): no translation.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
    ::SetConsoleOutputCP(CP_UTF8);
}

void* reservePages(std::size_t bytes) {
    // Reserved and committed in one call, so the pages can be used at once and read as zeros.
    // Failure gives null.
    return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void preferLargePages(void*, std::size_t) {}

// The size is not used: MEM_RELEASE wants 0 and frees the whole block, so base must be the very
// address that reservePages returned.
void releasePages(void* base, std::size_t) {
    if (base) ::VirtualFree(base, 0, MEM_RELEASE);
}

std::string moduleFileName(std::string_view name) {
    return "lib" + std::string(name) + ".dll";
}

void* loadModule(std::string_view path, std::string& error) {
    // The flag makes Windows look for the module's own dependencies in the folder of that module.
    // It needs an absolute path.
    HMODULE module = ::LoadLibraryExW(wide(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr) error = "errore di sistema n. " + std::to_string(::GetLastError());
    return reinterpret_cast<void*>(module);
}

void* moduleEntry(void* module, const char* name) {
    // An entry the module does not export gives null, which the caller must check before calling
    // it.
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(module), name));
}

} // namespace pdc::os
