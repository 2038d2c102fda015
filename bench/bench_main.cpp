// Prints timing and memory figures of the engine's heavy paths: CPU time of this process (so that other
// programs running on the machine slow the figures down less than they slow wall time), each figure
// repeated, with its minimum and median.
//
// Usage: pdc_bench [DATA_FOLDER] [--ripetizioni N]
// DATA_FOLDER holds archivi_pdc/ with the reference files and the stored example projects; by default the
// folder beside the program (the build copies the shipped data there).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cli/batch.h"
#include "engine/calculation/parametric_studies.h"
#include "engine/calculation/run.h"
#include "engine/calculation/variations.h"
#include "engine/project/dati_generali.h"
#include "engine/reference_loading.h"
#include "engine/shell/freed_memory.h"
#include "engine/shell/messages.h"
#include "engine/state/app_state.h"
#include "engine/state/report_writer.h"

namespace {

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // kilobytes on Linux
}

struct Figures {
    std::vector<double> cpu, wall;
    double min() const { return *std::min_element(cpu.begin(), cpu.end()); }
    double median() const {
        std::vector<double> v = cpu;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    double wallMedian() const {
        std::vector<double> v = wall;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

// Runs f `repeats` times (after one run not counted) and measures each run, divided by `per` (the number
// of operations one run does).
Figures measure(int repeats, int per, const std::function<void()>& f) {
    f();
    Figures r;
    for (int i = 0; i < repeats; ++i) {
        double c0 = cpuMs(), w0 = wallMs();
        f();
        r.cpu.push_back((cpuMs() - c0) / per);
        r.wall.push_back((wallMs() - w0) / per);
    }
    return r;
}

void print(const std::string& what, const Figures& f, const std::string& unit = "ms") {
    std::printf("%-46s CPU min %9.3f  median %9.3f %s   (wall median %9.3f, %zu runs)\n", what.c_str(),
                f.min(), f.median(), unit.c_str(), f.wallMedian(), f.cpu.size());
}

// The reference files loadReferenceData reads, in its order.
const char* const kReferenceFiles[] = {
    "totaleW.txt",      "province.csv",     "daticlimaticicomuni.csv", "materiali.csv",
    "paretip.csv",      "valori_base3.csv", "semplificato_nuovo.csv",  "dati_en14825.csv",
    "onoffinverter.csv"};

// Reads every reference file whole into one reused buffer, as plain bytes; returns the bytes read.
std::size_t readReferenceBytes(const std::string& archives, std::vector<char>& buffer) {
    std::size_t total = 0;
    for (const char* name : kReferenceFiles) {
        std::FILE* f = std::fopen((archives + name).c_str(), "rb");
        if (!f) continue;
        std::size_t got;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0)
            total += got;
        std::fclose(f);
    }
    return total;
}

// "Calcola" on a loaded project without saving it: as the general-data window does, full or simplified.
void calculate(pdc::AppState& app, bool full) {
    pdc::DatiGeneraliModel window(app);
    window.vai_completo(!full);
    pdc::calcolaSequence(app, pdc::calculateProject);
}

// The first state and the first load of a process, as the command line pays them (pages of memory still
// untouched): each repeat runs in a child process of its own, which sends back its two CPU figures.
void measureFirstTime(int repeats, const std::string& folder) {
    Figures state, load;
    for (int i = 0; i < repeats + 1; ++i) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_t child = ::fork();
        if (child < 0) return;
        if (child == 0) {
            ::close(fds[0]);
            pdc::RecordingMessages messages;
            double c0 = cpuMs(), w0 = wallMs();
            auto app = std::make_unique<pdc::AppState>(messages);
            double c1 = cpuMs(), w1 = wallMs();
            pdc::loadReferenceData(*app, folder);
            double c2 = cpuMs(), w2 = wallMs();
            double figures[4] = {c1 - c0, w1 - w0, c2 - c1, w2 - w1};
            (void)!::write(fds[1], figures, sizeof figures);
            ::_exit(0);
        }
        ::close(fds[1]);
        double figures[4] = {};
        bool got = ::read(fds[0], figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
        ::close(fds[0]);
        ::waitpid(child, nullptr, 0);
        if (!got || i == 0) continue; // the first child is not counted
        state.cpu.push_back(figures[0]);
        state.wall.push_back(figures[1]);
        load.cpu.push_back(figures[2]);
        load.wall.push_back(figures[3]);
    }
    if (state.cpu.empty()) return;
    print("application state built, first in a process", state);
    print("loadReferenceData, first in a process", load);
}

// The CPU time (user and system) of one run of a program as a child process, its output thrown away; -1
// when it could not run or ended with an error.
double childCpuMs(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// A figure beside its comparator, the two measured in turn (a, b, a, b...) so that the machine's load
// weighs on both alike: the medians and their ratio.
void printRatio(const std::string& what, const Figures& a, const std::string& against, const Figures& b,
                const std::string& unit = "ms") {
    std::printf("%-46s %9.3f %s against %s %9.3f: ratio %.2f\n", what.c_str(), a.median(), unit.c_str(),
                against.c_str(), b.median(), a.median() / b.median());
}

Figures interleaved(int repeats, Figures& other, const std::function<double()>& a,
                    const std::function<double()>& b) {
    Figures first;
    a();
    b();
    for (int i = 0; i < repeats; ++i) {
        const double x = a(), y = b();
        if (x < 0 || y < 0) return {};
        first.cpu.push_back(x);
        first.wall.push_back(x);
        other.cpu.push_back(y);
        other.wall.push_back(y);
    }
    return first;
}

// The command line against what it cannot do without: reading its input files (cat), and a chart image
// against a plain run; batch names of one name repeated against distinct names.
void compareCosts(int repeats, const std::string& folder) {
    const std::string program = folder + "brenvik-calcola", archives = folder + "archivi_pdc/";
    if (childCpuMs({program, "--help"}) < 0) {
        std::printf("(brenvik-calcola not found beside pdc_bench: no comparison with the command line)\n");
        return;
    }
    const std::string project = archives + "progetto_1.gen";
    const std::vector<std::string> plain = {program, "--non-salvare", "-o", "/dev/null", project};
    std::vector<std::string> cat = {"/bin/cat"};
    for (const char* name : kReferenceFiles)
        cat.push_back(archives + name);
    for (const char* ext : {".gen", ".opz", ".par"})
        cat.push_back(archives + "progetto_1" + ext);
    Figures catFigures;
    Figures run = interleaved(
        repeats, catFigures, [&] { return childCpuMs(plain); }, [&] { return childCpuMs(cat); });
    if (!run.cpu.empty()) printRatio("command-line run of example 1", run, "cat of its inputs", catFigures);

    char scratch[] = "/tmp/pdc_bench_XXXXXX";
    if (::mkdtemp(scratch) != nullptr) {
        const std::string png = std::string(scratch) + "/grafico.png";
        std::vector<std::string> chart = plain;
        chart.insert(chart.begin() + 1, {"--grafico", "1", "--png", png});
        Figures plainFigures;
        Figures image = interleaved(
            repeats, plainFigures, [&] { return childCpuMs(chart); }, [&] { return childCpuMs(plain); });
        if (!image.cpu.empty()) printRatio("run with a PNG chart", image, "a plain run", plainFigures);
        std::filesystem::remove_all(scratch);
    }

    const std::string windows = folder + "pdc_bench_finestra";
    if (std::filesystem::exists(windows)) {
        // Both forms on the offscreen platform, so that no display is needed and none is measured.
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        Figures plainWindow;
        Figures program = interleaved(
            repeats, plainWindow,
            [&] {
                return childCpuMs({windows, "programma"});
            },
            [&] {
                return childCpuMs({windows, "minima"});
            });
        if (!program.cpu.empty())
            printRatio("desktop program up to its first window", program, "a window of 8 buttons",
                       plainWindow);
    }

    const std::size_t entries = 8000;
    std::vector<pdc::BatchProject> same(entries, pdc::BatchProject{"progetto.gen", ""}), distinct;
    for (std::size_t i = 0; i < entries; ++i)
        distinct.push_back({"progetto" + std::to_string(i) + ".gen", ""});
    auto names = [](const std::vector<pdc::BatchProject>& list) {
        const double c0 = cpuMs();
        (void)pdc::batchOutputNames(list, "txt");
        return cpuMs() - c0;
    };
    Figures distinctFigures;
    Figures repeated = interleaved(
        repeats, distinctFigures, [&] { return names(same); }, [&] { return names(distinct); });
    printRatio("batch names, 8000 of one name", repeated, "8000 distinct", distinctFigures);
}

} // namespace

int main(int argc, char** argv) {
    pdc::keepFreedMemoryForReuse(); // as the programs do
    std::string folder;
    int repeats = 9;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--ripetizioni" && i + 1 < argc)
            repeats = std::max(1, std::atoi(argv[++i]));
        else
            folder = a;
    }
    if (folder.empty()) folder = pdc::executableFolder(argc > 0 ? argv[0] : nullptr);
    if (folder.back() != '/') folder += '/';
    const std::string archives = folder + "archivi_pdc/";
    if (!std::filesystem::is_regular_file(archives + "totaleW.txt")) {
        std::cerr << "pdc_bench: reference data not found in " << archives << "\n";
        return 1;
    }
    std::printf("pdc_bench: data %s, %d repeats of each figure; CPU time of this process, ms\n",
                archives.c_str(), repeats);

    // First, before this process has touched any memory of its own: what a command-line run pays.
    measureFirstTime(repeats, folder);
    compareCosts(repeats, folder);

    pdc::RecordingMessages messages;

    // Building the application state again and again, in memory the process has touched before.
    print("application state built",
          measure(repeats, 1, [&] { auto app = std::make_unique<pdc::AppState>(messages); }));

    // Loading the reference data, and reading the same bytes plainly.
    std::vector<char> buffer(1 << 16);
    std::size_t bytes = readReferenceBytes(archives, buffer);
    Figures read = measure(repeats, 1, [&] { readReferenceBytes(archives, buffer); });
    auto app = std::make_unique<pdc::AppState>(messages);
    Figures load = measure(repeats, 1, [&] { pdc::loadReferenceData(*app, folder); });
    print("read of the reference files (" + std::to_string(bytes / 1024) + " kB)", read);
    print("loadReferenceData", load);
    std::printf("%-46s min %.1f  median %.1f\n", "load / read", load.min() / read.min(),
                load.median() / read.median());
    if (!messages.texts.empty()) std::cout << "messages while loading: " << messages.texts.front() << "\n";

    // One calculation of stored example 1, full and simplified report.
    pdc::DatiGeneraliModel window(*app);
    window.loadChosenProject(archives + "progetto_1.gen");
    app->project.projectFileName.clear(); // nothing is saved
    for (bool full : {true, false}) {
        int perRun = 20;
        Figures f = measure(repeats, perRun, [&] {
            for (int i = 0; i < perRun; ++i)
                calculate(*app, full);
        });
        print(std::string("one calculation, ") + (full ? "full" : "simplified") + " report (" +
                  std::to_string(app->report.reportLineCount) + " lines)",
              f);
    }

    // The four parametric studies (67 rows), the report muted as from the chooser.
    {
        calculate(*app, true);
        pdc::reportMute(app->report, true);
        Figures f =
            measure(repeats, 1, [&] { pdc::runParametricStudies(*app, !app->ui.simplifiedReportChecked); });
        pdc::reportMute(app->report, false);
        print("the four parametric studies", f);
    }

    // A batch of 1,000 projects (the eight stored examples in turn), as the command line calculates a list:
    // each on its own copy of the loaded state, on all cores, the report made as text. CPU time adds up the
    // threads; wall time is what the user waits.
    {
        const std::size_t projects = 1000;
        std::vector<std::size_t> reportBytes(projects);
        Figures f = measure(std::max(1, repeats / 3), 1, [&] {
            std::vector<pdc::VariationOutcome> outcomes =
                pdc::calculateVariations(*app, projects, [&](pdc::AppState& state, std::size_t i) {
                    pdc::DatiGeneraliModel window(state);
                    window.loadChosenProject(archives + "progetto_" + std::to_string(i % 8 + 1) + ".gen");
                    state.project.projectFileName.clear(); // nothing is saved
                    pdc::calcolaSequence(state, pdc::calculateProject);
                    reportBytes[i] = pdc::reportText(state.report).size();
                });
            for (const pdc::VariationOutcome& o : outcomes)
                if (!o.ok) std::cerr << "batch: " << o.error << "\n";
        });
        print("batch of 1000 projects (" + std::to_string(std::thread::hardware_concurrency()) + " cores)",
              f);
    }

    std::printf("%-46s %ld kB\n", "peak memory (resident)", peakKb());
    return 0;
}
