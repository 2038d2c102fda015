#pragma once
// What the program asks of the operating system: files, folders, the executable's place, the user's
// folders, memory pages, modules, the process and its standard streams. Two implementations:
// platform_posix.cpp (Linux and other POSIX systems) and platform_windows.cpp (Windows, wide-character
// calls). Nothing outside them names a system header or tests which system it is built for.
//
// Paths: every path handed to this layer is engine text (Windows-1252, with the name bytes of
// file_name.h for what Windows-1252 lacks). The layer turns it into the system's own names: UTF-8 bytes on
// POSIX; on Windows UTF-8 and then UTF-16 for the wide calls ("/" and "\" both separate folders there,
// and a name too long for the old 260-character limit goes through the "\\?\" form). Names coming from
// the system come back as engine text the same way (UTF-16 -> UTF-8 -> engine text), so that a name with
// characters Windows-1252 lacks ("Città — prova ✓.gen") opens and saves as it is; on Windows their
// folders are separated by "/" as in every path the program builds ("C:/Users/...").
//
// Errors are errno values (<cerrno>) on every system: the Windows layer maps its own codes onto them, and
// kFileInUse stands for a file another program holds open, which only Windows refuses to replace.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace pdc::os {

// The cause of a failed call that is not an errno value: another program holds the file open and the
// system does not let it be replaced or removed meanwhile (a sharing violation on Windows).
inline constexpr int kFileInUse = -1000;

// What stands at a path, following symbolic links.
enum class Kind { missing, regular, directory, characterDevice, blockDevice, pipe, other };

struct Status {
    Kind kind = Kind::missing;
    std::uint64_t size = 0;
    // The user meant it to stay as it is: no write permission bit at all on POSIX, the read-only attribute
    // on Windows.
    bool readOnly = false;
    // POSIX permission bits and owner, kept by a save that replaces the file (unused on Windows, where
    // the replacing call keeps the file's attributes and security itself).
    unsigned mode = 0;
    unsigned owner = 0, group = 0;
};

// The status of what path names (links followed). Returns 0, or the errno value of the failure; a path
// where nothing stands gives ENOENT with kind missing.
int status(std::string_view path, Status& out);

// True when the current user may write the existing file at path (permissions, and on Windows no other
// program holding it open against writing); otherwise false with the cause in error.
bool mayWrite(std::string_view path, int& error);

// An open file of the system, closed when it goes out of scope.
class File {
  public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Opens an existing file for reading without ever blocking on it (a pipe with no writer, a terminal).
    int openForReading(std::string_view path);
    // Opens an existing device or pipe for writing into it.
    int openForWriting(std::string_view path);
    // Creates a new file for writing; EEXIST when one is there already.
    int createNew(std::string_view path);

    bool isOpen() const;
    // The status of the open file.
    int status(Status& out) const;
    // Reads up to size bytes into got (0 at the end of the file).
    int read(char* into, std::size_t size, std::size_t& got);
    // Writes all the bytes.
    int writeAll(std::string_view bytes);
    // Gives the new file the permissions (and, for the administrator, the owner) of the one it replaces.
    int keepAttributesOf(const Status& replaced);
    // Pushes the written bytes to the disk.
    int flushToDisk();
    // Closes now and tells whether the close went well (a delayed write error shows here).
    int close();

  private:
    std::intptr_t handle_ = -1;
};

// Puts the file at from in place of the one at to in one step (to need not exist); the old file stays
// whole until then. On Windows ReplaceFileW (keeping the replaced file's attributes) or
// MoveFileExW(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH).
int replaceFile(std::string_view from, std::string_view to);

// Removes the file at path.
int removeFile(std::string_view path);

// The file a save really writes: symbolic links followed to their end, also a link to a file that does
// not exist yet. What stands at the end when it is neither a file nor a folder (a device, a pipe:
// "/dev/stdout" is a link to a link to the pipe the program writes into) is named as given, so that
// opening it reaches that very thing. On Windows the path itself.
int resolveLinks(std::string_view path, std::string& out);

// True when path is absolute ("/..." on POSIX; "C:/...", "C:\...", "\\server\..." on Windows).
bool isAbsolute(std::string_view path);

// True when c separates folders in a path ("/"; on Windows "\" too).
bool isSeparator(char c);

// The folder part of a file path (without the separator): "." for a bare name.
std::string folderOf(std::string_view path);

// The path as std::filesystem takes it (the system's own characters), and back as engine text.
std::filesystem::path fsPath(std::string_view path);
std::string fromFsPath(const std::filesystem::path& path);

// The errno value of an error a std::filesystem call gave.
int errnoOf(const std::error_code& ec);

// This process's number (part of the unique temporary names of a save).
unsigned long processId();

// True while the process with this number exists (also when it belongs to another user).
bool processRunning(unsigned long pid);

// Whether a and b name the same file (the same file reached through two names or links counts once).
// Returns 0 with the answer in same, or the errno value when either cannot be looked at.
int sameFile(std::string_view a, std::string_view b, bool& same);

// The lock every program of the user shares on one folder's files, taken without waiting: 0 with handle
// set while it is held, EWOULDBLOCK when another program holds it, another errno value when this folder
// takes no lock (missing, not a folder, a file system without locks). Nothing is written into the folder;
// the lock goes with the process however it ends.
int tryLockFolder(std::string_view folder, std::intptr_t& handle);
void unlockFolder(std::intptr_t handle);

// The full path of the running executable as engine text; empty when the system does not tell it.
std::string executablePath();

// A variable of the environment as engine text; empty when it is not set.
std::string environment(const char* name);
// Sets a variable of this process's environment (engine text), or removes it.
void setEnvironment(const char* name, std::string_view value);
void unsetEnvironment(const char* name);

// The user's folders the system itself names: on Windows the roaming application data and the documents
// folder (SHGetKnownFolderPath), as engine text ending with "/". Empty on POSIX, where the XDG
// environment names them.
struct KnownFolders {
    std::string applicationData;
    std::string documents;
};
KnownFolders knownFolders();

// The command line's arguments after the program name as the system's bytes (UTF-8), as main receives
// them on POSIX; on Windows read in UTF-16, so that any name typed arrives whole.
std::vector<std::string> arguments(int argc, char** argv);

// Standard output and error take bytes as written: no translation of line ends, and a console shows
// UTF-8.
void prepareStandardStreams();

// Memory pages for a large table, zeroed and untouched until written; null when none are left.
void* reservePages(std::size_t bytes);
// Asks for large pages over [at, at + bytes) where the system offers them.
void preferLargePages(void* at, std::size_t bytes);
void releasePages(void* base, std::size_t bytes);

// The file name of a loadable module: "lib" + name + ".so" on POSIX, "lib" + name + ".dll" on Windows.
std::string moduleFileName(std::string_view name);
// Loads a module; null with the system's reason in error when it cannot.
void* loadModule(std::string_view path, std::string& error);
// An entry of a loaded module; null when it has none of that name.
void* moduleEntry(void* module, const char* name);

} // namespace pdc::os
