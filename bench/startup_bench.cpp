// Start-up of a window program, measured from outside as a user meets it: from the start of the
// process until its window has been exposed and the program has gone quiet (its threads use no
// more processor time), and its resident memory then; also the moment the window was exposed
// and the moment its first complete frame stood on the screen (from then on the window's
// pixels, read every few milliseconds, are those it shows when quiet).
// Programs are run side by side, in turn, on the display in DISPLAY; run by
// scripts/run-window-benchmarks.
//   startup_bench RUNS PROGRAM... (each PROGRAM a path, measured in turn)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    double completeMilliseconds;
    double mebibytes;
};

constexpr auto FrameInterval = std::chrono::milliseconds(5);

// A fingerprint of the window's pixels as they stand on the screen (FNV-1a over its 64-bit
// words); 0 when they cannot be read, as before the window is viewable.
std::uint64_t frameFingerprint(Display *display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return 0;
    XImage *image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return 0;
    std::uint64_t hash = 14695981039346656037ull;
    const auto size =
        static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(image->height);
    for (std::size_t i = 0; i + sizeof(std::uint64_t) <= size; i += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, image->data + i, sizeof word);
        hash = (hash ^ word) * 1099511628211ull;
    }
    XDestroyImage(image);
    return hash | 1;
}

struct Frame
{
    Clock::time_point at;
    std::uint64_t fingerprint;
};

// The process that says it owns a window (_NET_WM_PID), so that the window manager's frame is
// told from the program's own window; 0 when none says so.
pid_t windowProcess(Display *display, Window window)
{
    const Atom property = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char *data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &left, &data)
            == Success
        && data && format == 32 && count == 1)
        pid = static_cast<pid_t>(*reinterpret_cast<const unsigned long *>(data));
    if (data)
        XFree(data);
    return pid;
}

// The first of the frames from which on the window showed what it shows last.
Clock::time_point firstComplete(const std::vector<Frame> &frames)
{
    auto complete = frames.back().at;
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        if (frame->fingerprint != frames.back().fingerprint)
            break;
        complete = frame->at;
    }
    return complete;
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Runs the program once: the time until it is exposed and quiet, until its first complete frame,
// and its memory then.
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
    Window shown = None;
    std::vector<Frame> frames;
    auto lastFrame = start;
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
            else if (event.type == Expose && !exposed
                     && windowProcess(display, event.xexpose.window) == child) {
                exposed = Clock::now();
                shown = event.xexpose.window;
            }
        }
        if (shown != None && Clock::now() - lastFrame >= FrameInterval) {
            lastFrame = Clock::now();
            if (const std::uint64_t fingerprint = frameFingerprint(display, shown))
                frames.push_back({lastFrame, fingerprint});
        }
        const long long time = processorTime(child);
        const auto now = Clock::now();
        if (time != lastTime) {
            lastTime = time;
            lastBusy = now;
        } else if (exposed && !frames.empty() && now - lastBusy >= Quiet) {
            const auto ready = std::max(lastBusy, *exposed);
            sample =
                Sample {millisecondsBetween(start, ready), millisecondsBetween(start, *exposed),
                        millisecondsBetween(start, firstComplete(frames)),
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
    std::vector<std::vector<double>> completions(static_cast<std::size_t>(programs));
    std::vector<std::vector<double>> unfinished(static_cast<std::size_t>(programs));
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
            completions[static_cast<std::size_t>(p)].push_back(sample->completeMilliseconds);
            unfinished[static_cast<std::size_t>(p)].push_back(sample->completeMilliseconds
                                                              - sample->exposedMilliseconds);
            memory[static_cast<std::size_t>(p)].push_back(sample->mebibytes);
        }
    }
    const double baseTime = median(times[0]);
    const double baseComplete = median(completions[0]);
    const double baseMemory = median(memory[0]);
    // The middle half of the runs shows how much the machine's other work moved the figures; the
    // best run, what the program needs when nothing else does.
    for (int p = 0; p < programs; ++p) {
        const auto at = static_cast<std::size_t>(p);
        const double time = median(times[at]);
        const double complete = median(completions[at]);
        const double rss = median(memory[at]);
        std::printf("%s, median of %d:\n"
                    "  first complete frame %6.1f ms (%.2fx; best %.1f, middle half %.1f to %.1f)\n"
                    "  exposed              %6.1f ms (%.1f ms before its first complete frame)\n"
                    "  shown and quiet      %6.1f ms (%.2fx; middle half %.1f to %.1f)\n"
                    "  resident             %6.1f MiB (%.2fx)\n",
                    argv[p + 2], runs, complete, complete / baseComplete,
                    quantile(completions[at], 0.0), quantile(completions[at], 0.25),
                    quantile(completions[at], 0.75), median(exposures[at]), median(unfinished[at]),
                    time, time / baseTime, quantile(times[at], 0.25), quantile(times[at], 0.75),
                    rss, rss / baseMemory);
    }
    XCloseDisplay(display);
    return 0;
}
