// The whole `mivaro-cli render` process against gnuplot's png terminal drawing the same 50
// functions (sin(x*k/10)*k/5, k = 1..50, 1920 samples each) on 1920 x 1080 pixels.
//
//   build/bench/render_process_benchmark [--pairs N] [--cli PATH/TO/mivaro-cli]
//
// Runs alternate (mivaro first in even pairs, gnuplot first in odd ones) so that changes of
// the machine's load hit both columns alike; the figure to read is the median of the per-pair
// ratios of wall times. Also gives the time of the built-in defaults (an "empty" document) and
// both file sizes. Without gnuplot on PATH its column is skipped. Not run by CTest.
#include "document/Document.h"
#include "files/DocumentFormat.h"
#include "platform/Gb18030Codec.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The benchmark's own environment, handed unchanged to every child so that each run sees the same
// variables.
extern char** environ;

namespace {

using namespace mivaro;
namespace fs = std::filesystem;

// The timing of one child: wallMs is measured around the spawn and the wait in this process, so it
// includes starting and ending the process, while cpuMs comes from the kernel's accounting for the
// waited child.
struct Run {
    double wallMs = 0;
    double cpuMs = 0; // user + system of the child
};

// Runs the command with its output discarded; nullopt when it cannot start or fails.
std::optional<Run> Time(std::vector<std::string> command) {
    // argv points into the strings of command, which is why command is taken by value and lives
    // until the spawn; the list ends with the null pointer that the exec family requires.
    std::vector<char*> argv;
    for (std::string& word : command)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's output and error go to /dev/null, so neither program's messages mix with the
    // printed table.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The clock starts before the spawn, so the wall time counts creating and loading the process
    // as well as its work.
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    // wait4 both reaps the child and fills usage with that child's user and system time; a signal
    // or a nonzero exit counts as failure, so a broken run never enters the medians.
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    const auto end = std::chrono::steady_clock::now();
    // For example, 1 s and 250000 microseconds give 1000 + 250 = 1250 ms.
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return Run{std::chrono::duration<double, std::milli>(end - start).count(),
               ms(usage.ru_utime) + ms(usage.ru_stime)};
}

// Takes a copy, so the caller's vector keeps its run order; an empty list gives 0, and an even
// count gives the mean of the two middle values, e.g. {4, 1, 3, 2} sorts to {1, 2, 3, 4} and gives
// (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The three load averages are printed before and after the runs, so a reader can tell whether the
// machine was busy; "unknown" when fewer than three are given.
std::string LoadAverage() {
    double load[3] = {};
    if (getloadavg(load, 3) != 3)
        return "unknown";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", load[0], load[1], load[2]);
    return text;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // any child reads the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Wall and processor times of one command, in run order, one entry per pair.
struct Column {
    std::vector<double> wall;
    std::vector<double> cpu;
    void add(const Run& run) {
        wall.push_back(run.wallMs);
        cpu.push_back(run.cpuMs);
    }
};

} // namespace

int main(int argc, char** argv) {
    std::string cli = MIVARO_CLI_PATH;
    int pairs = 21;
    // Options come as name and value; an unknown name is skipped with its value, a trailing name
    // without a value is ignored, and a --pairs value below 1 or not a number (atoi gives 0)
    // becomes 1.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--pairs")
            pairs = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--cli")
            cli = argv[i + 1];
    }

    // The folder name carries the process id, so two benchmarks running at once do not share
    // files.
    const fs::path folder =
        fs::temp_directory_path() / ("mivaro-render-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    Document document = DefaultDocument();
    // On 1920 x 1080 pixels this gives 1920 / 96 = 20 units across and 1080 / 49, about 22, down:
    // the spans of the xrange [-10:10] and yrange [-11:11] below.
    document.settings.unitSize = {96, 49};
    std::string plot =
        "set terminal png size 1920,1080\nset output '" + (folder / "gnuplot.png").string() +
        "'\nset samples 1920\nunset key\nset xrange [-10:10]\nset yrange [-11:11]\nplot ";
    for (int k = 1; k <= 50; ++k) {
        const std::string function =
            "sin(x*" + std::to_string(k) + "/10)*" + std::to_string(k) + "/5";
        // Both programs get the same text for each function, e.g. "sin(x*3/10)*3/5" for k = 3; in
        // the plot all but the last are followed by a comma and the last ends the command.
        document.record.append({function, EntryType::Function, FormulaForm::Normal, "", 0.0f});
        plot += function + " lc rgb 'black'" + (k < 50 ? ", " : "\n");
    }
    const fs::path documentPath = folder / "functions.mvr";
    WriteFile(documentPath, SerializeDocument(document, DocumentKind::Document, Gb18030Codec()));
    WriteFile(folder / "functions.gp", plot);

    const std::vector<std::string> mivaro = {
        cli,         "render", documentPath.string(),           "--size",
        "1920x1080", "--out",  (folder / "mivaro.png").string()};
    const std::vector<std::string> empty = {cli,         "render", "--size",
                                            "1920x1080", "--out",  (folder / "empty.png").string()};
    const std::vector<std::string> gnuplot = {"gnuplot", (folder / "functions.gp").string()};

    // One untimed run of each first: it checks that mivaro-cli can run at all, finds whether
    // gnuplot is present and loads both programs once before the timed pairs.
    if (!Time(mivaro)) {
        std::fprintf(stderr, "cannot run %s\n", cli.c_str());
        return 1;
    }
    const bool haveGnuplot = Time(gnuplot).has_value();
    const std::string loadBefore = LoadAverage();
    Column mivaroRuns, emptyRuns, gnuplotRuns;
    std::vector<double> ratios;
    // Even pairs run mivaro before gnuplot and odd pairs after it (pair 0: mivaro, gnuplot; pair
    // 1: gnuplot, mivaro); the empty document runs last in every pair.
    for (int pair = 0; pair < pairs; ++pair) {
        std::optional<Run> ours, theirs;
        if (haveGnuplot && pair % 2 == 1)
            theirs = Time(gnuplot);
        ours = Time(mivaro);
        if (haveGnuplot && pair % 2 == 0)
            theirs = Time(gnuplot);
        const std::optional<Run> blank = Time(empty);
        // Any failed run ends the program with status 1, before the temporary folder is removed.
        if (!ours || !blank || (haveGnuplot && !theirs)) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
        mivaroRuns.add(*ours);
        emptyRuns.add(*blank);
        if (theirs) {
            gnuplotRuns.add(*theirs);
            // The ratio is taken within one pair, so both of its runs met about the same load.
            ratios.push_back(ours->wallMs / theirs->wallMs);
        }
    }

    const auto size = [&](const char* name) {
        std::error_code error;
        const auto bytes = fs::file_size(folder / name, error);
        return error ? 0.0 : static_cast<double>(bytes) / 1024.0;
    };
    std::printf("load average before: %s, after: %s; %d pairs\n", loadBefore.c_str(),
                LoadAverage().c_str(), pairs);
    std::printf("%-34s %12s %12s %10s\n", "", "median wall", "median cpu", "file");
    std::printf("%-34s %9.1f ms %9.1f ms %7.1f KB\n", "mivaro-cli render, 50 functions",
                Median(mivaroRuns.wall), Median(mivaroRuns.cpu), size("mivaro.png"));
    std::printf("%-34s %9.1f ms %9.1f ms %7.1f KB\n", "mivaro-cli render, empty document",
                Median(emptyRuns.wall), Median(emptyRuns.cpu), size("empty.png"));
    if (haveGnuplot) {
        std::printf("%-34s %9.1f ms %9.1f ms %7.1f KB\n", "gnuplot png terminal, 50 functions",
                    Median(gnuplotRuns.wall), Median(gnuplotRuns.cpu), size("gnuplot.png"));
        // ratios has an element here: with gnuplot present every pair either adds a ratio or
        // returns, and pairs is at least 1.
        std::printf("mivaro / gnuplot: median of per-pair wall ratios %.3f (least %.3f, most "
                    "%.3f)\n",
                    Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()));
    } else {
        std::printf("gnuplot not found: its column is skipped\n");
    }
    fs::remove_all(folder);
    return 0;
}
