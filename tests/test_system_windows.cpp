/*
 * Builds one command line from the program and its arguments, quoted where needed so that they are
 * split back unchanged, and starts the process with three inheritable handles as its standard
 * streams. Names come in as UTF-8 and are widened before quoting. The call then waits without a
 * time limit and returns the exit code.
 */
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "engine/shell/file_name.h"
#include "engine/shell/platform.h"
#include "test_system.h"

namespace pdc::test {

namespace {

// One argument as the C runtime's command-line reader takes it back (backslashes doubled only before
// a quote).
std::wstring quoted(const std::wstring& arg) {
    // An empty argument needs its quotes, or it would vanish from the line.
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    std::wstring q = L"\"";
    for (std::size_t i = 0;; ++i) {
        std::size_t backslashes = 0;
        while (i < arg.size() && arg[i] == L'\\') {
            ++i;
            ++backslashes;
        }
        if (i == arg.size()) {
            q.append(backslashes * 2, L'\\');
            break;
        }
        if (arg[i] == L'"') {
            // Doubled, plus one to escape the quote itself: one backslash before a quote becomes
            // three.
            q.append(backslashes * 2 + 1, L'\\');
        } else {
            q.append(backslashes, L'\\');
        }
        q.push_back(arg[i]);
    }
    return q + L"\"";
}

std::wstring wideOf(const std::string& utf8) {
    return os::fsPath(nameFromSystem(utf8)).native();
}

HANDLE inheritable(const std::filesystem::path& path, bool write) {
    // TRUE makes the handle inheritable, without which the child could not use it.
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    const std::wstring name = path.empty() ? std::wstring(L"NUL") : path.native();
    return ::CreateFileW(name.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &sa,
                         write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

int runProgram(const std::string& program, const std::vector<std::string>& args,
               const std::filesystem::path& out, const std::filesystem::path& err) {
    std::wstring line = quoted(wideOf(program));
    for (const std::string& a : args)
        line += L" " + quoted(wideOf(a));
    HANDLE in = inheritable({}, false), o = inheritable(out, true), e = inheritable(err, true);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in;
    si.hStdOutput = o;
    si.hStdError = e;
    PROCESS_INFORMATION pi{};
    // CreateProcessW may write into the command line, hence the mutable buffer.
    const BOOL started = ::CreateProcessW(wideOf(program).c_str(), line.data(), nullptr, nullptr, TRUE,
                                          CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi);
    // The child has its own copies by now, so the parent's are closed whether or not the start
    // succeeded.
    for (HANDLE h : {in, o, e})
        if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    if (!started) return -1;
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    const bool ok = ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return ok ? static_cast<int>(code) : -1;
}

bool foldersCanBeReadOnly() {
    return false;
}

} // namespace pdc::test
