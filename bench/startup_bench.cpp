// Start-up of a window program, measured from outside as a user meets it: from the start of the
// process until its window has been exposed and the program has gone quiet (its threads use no
// more processor time), and its resident memory then; also the moment the window was exposed.
// Programs are run side by side, in turn, on the display in DISPLAY; run by
// scripts/run-window-benchmarks.
//   startup_bench RUNS PROGRAM... (each PROGRAM a path, measured in turn)
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto Quiet = std::chrono::milliseconds(300);
constexpr auto GiveUp = std::chrono::seconds(30);

// Processor time of all threads of a process, in nanoseconds.
long long processorTime(pid_t pid)
{
    long long total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        long long ns = 0;
        if (stat >> ns)
            total += ns;
    }
    closedir(dir);
    return total;
}

long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

struct Sample
{
    double milliseconds;
    double exposedMilliseconds;
    double mebibytes;
};

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Runs the program once: the time until it is exposed and quiet, and its memory then.
std::optional<Sample> measure(Display *display, const char *program)
{
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    if (child < 0)
        return std::nullopt;

    std::optional<Clock::time_point> exposed;
    auto lastBusy = start;
    long long lastTime = -1;
    std::optional<Sample> sample;
    while (Clock::now() - start < GiveUp) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            // Every new top-level window is watched: Expose goes to all who ask for it.
            if (event.type == CreateNotify)
                XSelectInput(display, event.xcreatewindow.window, ExposureMask);
            else if (event.type == Expose && !exposed)
                exposed = Clock::now();
        }
        const long long time = processorTime(child);
        const auto now = Clock::now();
        if (time != lastTime) {
            lastTime = time;
            lastBusy = now;
        } else if (exposed && now - lastBusy >= Quiet) {
            const auto ready = std::max(lastBusy, *exposed);
            sample =
                Sample {millisecondsBetween(start, ready), millisecondsBetween(start, *exposed),
                        static_cast<double>(residentKiB(child)) / 1024};
            break;
        }
        usleep(500);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XSelectInput(display, root, NoEventMask);
    XSync(display, True);
    return sample;
}

// The value below which the given fraction of the values lie.
double quantile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const auto at =
        static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

double median(const std::vector<double> &values)
{
    return quantile(values, 0.5);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fputs("usage: startup_bench RUNS PROGRAM...\n", stderr);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("startup_bench: cannot open the display\n", stderr);
        return 1;
    }
    const int programs = argc - 2;
    std::vector<std::vector<double>> times(static_cast<std::size_t>(programs));
    std::vector<std::vector<double>> exposures(static_cast<std::size_t>(programs));
    std::vector<std::vector<double>> memory(static_cast<std::size_t>(programs));
    for (int run = 0; run < runs; ++run) {
        for (int p = 0; p < programs; ++p) {
            const auto sample = measure(display, argv[p + 2]);
            if (!sample) {
                std::fprintf(stderr, "startup_bench: %s did not show its window\n", argv[p + 2]);
                return 1;
            }
            times[static_cast<std::size_t>(p)].push_back(sample->milliseconds);
            exposures[static_cast<std::size_t>(p)].push_back(sample->exposedMilliseconds);
            memory[static_cast<std::size_t>(p)].push_back(sample->mebibytes);
        }
    }
    const double baseTime = median(times[0]);
    const double baseMemory = median(memory[0]);
    // The middle half of the runs shows how much the machine's other work moved the figures.
    for (int p = 0; p < programs; ++p) {
        const auto &programTimes = times[static_cast<std::size_t>(p)];
        const double time = median(programTimes);
        const double rss = median(memory[static_cast<std::size_t>(p)]);
        std::printf("%-28s shown and quiet in %6.1f ms (%.2fx; middle half %.1f to %.1f), "
                    "exposed in %6.1f ms, resident %5.1f MiB (%.2fx), median of %d\n",
                    argv[p + 2], time, time / baseTime, quantile(programTimes, 0.25),
                    quantile(programTimes, 0.75), median(exposures[static_cast<std::size_t>(p)]),
                    rss, rss / baseMemory, runs);
    }
    XCloseDisplay(display);
    return 0;
}
