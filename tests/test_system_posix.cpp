/*
 * Starts a program in a forked child whose standard streams are pointed at files or /dev/null,
 * then waits for it and turns its wait status into a plain exit code.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "test_system.h"

namespace pdc::test {

int runProgram(const std::string& program, const std::vector<std::string>& args,
               const std::filesystem::path& out, const std::filesystem::path& err) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        auto redirect = [](const std::filesystem::path& to, int flags, int fd) {
            const int f = ::open(to.empty() ? "/dev/null" : to.c_str(), flags, 0644);
            // _exit leaves the child without running the static destructors and buffer flushes it
            // inherited as a copy of the test program.
            if (f < 0) ::_exit(127);
            ::dup2(f, fd);
            ::close(f);
        };
        redirect({}, O_RDONLY, 0);
        redirect(out, O_WRONLY | O_CREAT | O_TRUNC, 1);
        redirect(err, O_WRONLY | O_CREAT | O_TRUNC, 2);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        ;
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool foldersCanBeReadOnly() {
    return true;
}

} // namespace pdc::test
