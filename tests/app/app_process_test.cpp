// The bulwark executable as a player, a script or a hostile tester starts it: one seed gives one log, bad
// options and settings give short messages, and bad bundle files or remote answers never crash or hang it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/assets/digest_util.h"
#include "tests/engine/net/local_http_server.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What one run of the executable left behind. The exit code stays -1 unless the process ended by
// itself, so a run killed by a signal never looks like a success.
struct RunResult {
    bool signaled = false;
    int exitCode = -1;
    std::string output;  // stdout and stderr together
    double seconds = 0.0;
    double secondsAfterTerm = 0.0;  // from SIGTERM to exit, when one was sent
    // The peak resident memory of this child alone, which Linux reports in kilobytes.
    long maxRssKb = 0;
};

struct RunOptions {
    // An empty string means that no SIGTERM is sent.
    std::string termAfter{};  // send SIGTERM once the output holds this, then wait for the exit
    double killAfterSeconds = 60.0;
    std::vector<std::string> env{};  // "NAME=value" entries added to the child's environment
};

// Gives an empty string when the file cannot be opened, so the log can be polled before the child
// has created it.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Forks, starts the executable with both output streams going to a log file, and polls until it
// has ended. While polling it sends SIGTERM once the awaited text is in the log, and SIGKILL when
// the time limit has passed.
RunResult RunBulwark(const std::vector<std::string>& args, const RunOptions& options = {}) {
    testing_support::TempDir out;
    const fs::path log = out.Path() / "run.log";
    std::vector<std::string> argv{BULWARK_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    const auto start = std::chrono::steady_clock::now();
    // Everything the child needs is made before the fork: only async-signal-safe calls may follow it, since
    // the server threads of this process may hold the allocator's lock.
    std::vector<char*> raw;
    // raw points into the strings of argv, so argv must be complete before this loop and stay
    // unchanged until the exec.
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    const std::string logPath = log.string();
    std::vector<std::string> envEntries = options.env;
    std::vector<char*> envp;
    // The added entries come first, so a lookup that takes the first match finds them before an
    // inherited variable of the same name.
    for (std::string& e : envEntries) envp.push_back(e.data());
    for (char** e = environ; *e != nullptr; ++e) envp.push_back(*e);
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Both streams share this one descriptor and its file offset, so neither overwrites the
        // other. If the exec fails, the child leaves with 127 through _exit, which skips the exit
        // handlers it inherited from the test process.
        const int fd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::execve(raw[0], raw.data(), envp.data());
        ::_exit(127);
    }
    RunResult r;
    int status = 0;
    rusage usage{};
    std::chrono::steady_clock::time_point termAt{};
    bool termSent = false;
    for (;;) {
        // Does not block, so the loop can watch the log and the time as well. wait4 also fills in
        // the usage of exactly this child, where getrusage would mix in earlier ones.
        const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!options.termAfter.empty() && !termSent &&
            ReadAll(log).find(options.termAfter) != std::string::npos) {
            std::this_thread::sleep_for(200ms);  // well inside the frame loop
            // Taken after the pause and just before the signal, so secondsAfterTerm measures only
            // how long the child needs to quit.
            termAt = std::chrono::steady_clock::now();
            ::kill(pid, SIGTERM);
            termSent = true;
        }
        // A hang ends here and shows up as signaled. The signal can be repeated on later rounds,
        // since the child is not reaped yet and its pid cannot belong to another process.
        if (elapsed > options.killAfterSeconds) ::kill(pid, SIGKILL);
        std::this_thread::sleep_for(5ms);
    }
    const auto end = std::chrono::steady_clock::now();
    r.seconds = std::chrono::duration<double>(end - start).count();
    if (termSent) r.secondsAfterTerm = std::chrono::duration<double>(end - termAt).count();
    r.signaled = WIFSIGNALED(status);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.maxRssKb = usage.ru_maxrss;
    // Read only after the child has been reaped, so its last lines are included.
    r.output = ReadAll(log);
    return r;
}

// The log without its timestamps, and with the run's own folder replaced, so two runs compare line by line.
std::string Comparable(const std::string& log, const std::string& folder) {
    // Cuts stamps of the form "[12:34:56.789] " wherever they stand.
    std::string text = std::regex_replace(log, std::regex(R"(\[\d\d:\d\d:\d\d\.\d\d\d\] )"), "");
    // The search resumes at the replacement itself, so folder must not be empty or a part of
    // "<data>", or the loop would never end.
    for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
        text.replace(at, folder.size(), "<data>");
    return text;
}

// Every run gets a new data folder, so nothing saved by one can change the next. Run 0 gives the
// reference log and the other four must match it exactly.
TEST(AppProcess, FiveHeadlessRunsOfOneSeedPrintTheSameLogAndReachTheMainScene) {
    std::string first;
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        testing_support::TempDir data;
        const RunResult r =
            RunBulwark({"--headless", "--frames", "240", "--seed", "5", "--data-dir", data.Path().string()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::string log = Comparable(r.output, data.Path().string());
        EXPECT_NE(log.find("loaded 'Major'"), std::string::npos) << log;
        if (run == 0) {
            first = log;
        } else {
            EXPECT_EQ(log, first);
        }
    }
}

TEST(AppProcess, BadOptionsStopAtOnceWithAShortMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The bad counts cover a negative, one above the cap, more digits than 64 bits hold, a word, a
    // fraction, an exponent form above the cap and a non-number. The URLs are well formed but use
    // a scheme that is not allowed.
    const Case cases[] = {
        {{"--frames", "-1"}, "--frames: takes 0 or a count up to 1000000000"},
        {{"--frames", "1000000001"}, "--frames: takes 0 or a count up to 1000000000"},
        {{"--frames", "99999999999999999999999"}, "--frames: takes 0 or a count up to 1000000000"},
        {{"--frames", "ten"}, "--frames: takes 0 or a count up to 1000000000"},
        {{"--frames", "1.5"}, "--frames: takes 0 or a count up to 1000000000"},
        {{"--frames", "1e10"}, "--frames: takes 0 or a count up to 1000000000"},
        {{"--frames", "nan"}, "--frames: takes 0 or a count up to 1000000000"},
        {{"--fixed-dt", "nan"}, "--fixed-dt: takes a number from 0.0001 to 1"},
        {{"--fixed-dt", "inf"}, "--fixed-dt: takes a number from 0.0001 to 1"},
        {{"--fixed-dt", "-inf"}, "--fixed-dt: takes a number from 0.0001 to 1"},
        {{"--fixed-dt", "0"}, "--fixed-dt: takes a number from 0.0001 to 1"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--remote-config-url", "file:///etc/passwd"}, "needs an http:// or https:// address"},
        {{"--remote-config-url", "ftp://127.0.0.1/"}, "needs an http:// or https:// address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "--headless");
        // The limit is short because a refused option should end the run at once. A run that
        // accepted one of these values could otherwise go on for the default 60 s.
        const RunResult r = RunBulwark(args, {.killAfterSeconds = 10});
        // Needed beside the next check, because a run killed by a signal has exit code -1 and
        // would pass as "not 0".
        EXPECT_FALSE(r.signaled);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_LT(r.output.size(), 200u) << r.output;  // no 309-digit bound, no help page
    }
}

// The exponent form is fine as long as the value is a whole number in range: 3e0 runs 3 frames. A
// step of 1 is the upper end of the allowed range.
TEST(AppProcess, AcceptedEdgesOfTheOptionsRun) {
    testing_support::TempDir data;
    const RunResult r =
        RunBulwark({"--headless", "--frames", "3e0", "--fixed-dt", "1", "--data-dir", data.Path().string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("stopped after 3 frames"), std::string::npos);
}

// Without a GL driver the run still draws its three frames on the null back end, but it exits with
// 1 and leaves no picture, so a script can tell that the screenshot is missing.
TEST(AppProcess, AHeadlessScreenshotIsDrawnOffscreenOrItsFailureIsSaidAtTheStart) {
    struct Case {
        const char* name;
        std::vector<std::string> env;
        int exitCode;
        bool picture;
        const char* message;
    };
    const Case cases[] = {
        {"offscreen GL", {}, 0, true, "app: screenshot written"},
        // glvnd reads only this vendor list: a missing file leaves EGL with no driver.
        {"no EGL driver",
         {"__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json"},
         1,
         false,
         "screenshot: no offscreen GL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir data;
        const fs::path shot = data.Path() / "shot.png";
        const RunResult r = RunBulwark({"--headless", "--frames", "3", "--screenshot", shot.string(),
                                        "--data-dir", (data.Path() / "d").string()},
                                       {.env = c.env});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_EQ(fs::exists(shot), c.picture);
        EXPECT_NE(r.output.find("stopped after 3 frames"), std::string::npos)
            << r.output;  // the run completes
        EXPECT_NE(r.output.find("headless run, null back end"), std::string::npos) << r.output;
        const std::size_t said = r.output.find(c.message);
        ASSERT_NE(said, std::string::npos) << r.output;
        if (!c.picture) {
            // Offsets in the log stand for time. The failure has to be reported before the first
            // scene loads, not after all the frames have run.
            EXPECT_LT(said, r.output.find("scene: loaded 'Boot'"));
        }
    }
}

// Unlike a bad option, a bad setting does not stop the program: it warns, keeps the default and
// exits with 0. The cases cover values out of range, a number given as a string and a URL with a
// refused scheme.
TEST(AppProcess, BadSettingsValuesAreRefusedWithTheKeyAndTheValueKept) {
    struct Case {
        const char* json;
        const char* warning;
    };
    const Case cases[] = {
        {R"({"total_timeout_seconds": 1e300})", "'total_timeout_seconds'"},
        {R"({"total_timeout_seconds": 601})", "keeping 10"},
        {R"({"connect_timeout_seconds": -1})", "'connect_timeout_seconds'"},
        {R"({"connect_timeout_seconds": 0})", "keeping 5"},
        {R"({"total_timeout_seconds": "10"})", "'total_timeout_seconds'"},
        {R"({"remote_config_max_bytes": 0})", "'remote_config_max_bytes'"},
        {R"({"remote_config_max_bytes": 1e12})", "'remote_config_max_bytes'"},
        {R"({"remote_config_url": "file:///etc/passwd"})", "not an http:// or https:// address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        testing_support::TempDir data;
        const fs::path settings = data.Write("settings.json", c.json);
        const RunResult r = RunBulwark({"--headless", "--frames", "3", "--settings", settings.string(),
                                        "--data-dir", (data.Path() / "d").string()});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(c.warning), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("remote config: fetching"), std::string::npos) << r.output;
    }
}

// A copy of the built bundle folder (as links) in which one file is replaced by something hostile.
class HostileBundles {
public:
    // Each bundle file becomes a link to the built one, which makes the copy cheap. Removing a
    // link leaves the built file alone, but writing through one would change it, so a case must
    // remove the link before it creates its own file.
    HostileBundles() {
        fs::create_directory(dir.Path() / "b");
        for (const fs::directory_entry& e : fs::directory_iterator(BULWARK_BUNDLE_DIR))
            fs::create_symlink(e.path(), Folder() / e.path().filename());
    }
    [[nodiscard]] fs::path Folder() const { return dir.Path() / "b"; }
    [[nodiscard]] fs::path Data() const { return dir.Path() / "data"; }
    testing_support::TempDir dir;
};

// Each case puts one hostile file in place of a good one and starts the program twice on it: once
// for 240 frames, and once until SIGTERM.
TEST(AppProcess, HostileBundleFilesLogAnErrorNeverASignalAndSigtermStillQuitsFast) {
    const std::string table = game::BundleFileName("Assets.Pro_ca_ject.GameJson.AttrLv_cs_Config.json");
    struct Case {
        const char* name;
        std::string file;
        std::function<void(const fs::path&)> make;
    };
    // Opening a FIFO for reading blocks until a writer appears, and none ever does here, so a
    // plain open would hang the start-up.
    auto fifo = [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); };
    auto folder = [](const fs::path& p) { fs::create_directory(p); };
    // Reading /dev/zero never reaches an end, so a loader that reads to the end of the file would
    // not stop.
    auto device = [](const fs::path& p) { fs::create_symlink("/dev/zero", p); };
    auto empty = [](const fs::path& p) { std::ofstream(p).flush(); };
    // One byte over 64 MiB, which is 67,108,865 bytes. Growing an empty file this way writes no
    // data, so the case stays quick.
    auto huge = [](const fs::path& p) {
        std::ofstream(p).flush();
        fs::resize_file(p, (std::uintmax_t{64} << 20) + 1);
    };
    // Needs the link still in place to find the real file. It reads that file, then removes the
    // link and only then writes the first half under the same name. Writing before the removal
    // would go through the link and cut the built bundle.
    auto truncated = [](const fs::path& p) {
        const std::string bytes = ReadAll(fs::read_symlink(p));
        fs::remove(p);
        std::ofstream(p, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    };
    const Case cases[] = {
        {"dep.all is a directory", "dep.all", folder},
        {"dep.all is a FIFO", "dep.all", fifo},
        {"dep.all links to a device", "dep.all", device},
        {"table is a directory", table, folder},
        {"table is a FIFO", table, fifo},
        {"table links to a device", table, device},
        {"table is empty", table, empty},
        {"table is over the cap", table, huge},
        {"table is truncated", table, truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostileBundles bundles;
        const fs::path target = bundles.Folder() / c.file;
        // target() is not null only when the function holds the truncated lambda, which removes
        // the link itself. All the others need the name to be free, since mkfifo and
        // create_symlink fail on an existing entry.
        if (c.make.target<decltype(truncated)>() == nullptr) fs::remove(target);
        c.make(target);

        const RunResult run = RunBulwark({"--headless", "--frames", "240", "--bundles",
                                          bundles.Folder().string(), "--data-dir", bundles.Data().string()},
                                         {.killAfterSeconds = 30});
        EXPECT_FALSE(run.signaled) << run.output;
        // The program may give up with 1 or carry on with 0. What counts is that it ends by itself
        // and that the log names the bad file in an error.
        EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode << "\n" << run.output;
        EXPECT_NE(run.output.find(c.file), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("[error]"), std::string::npos) << run.output;

        // Uses the same bundles and data folder, so this run starts from whatever the first one
        // saved. The signal goes out once the log shows that the headless run has begun.
        const RunResult term = RunBulwark({"--headless", "--frames", "0", "--bundles",
                                           bundles.Folder().string(), "--data-dir", bundles.Data().string()},
                                          {.termAfter = "headless run", .killAfterSeconds = 30});
        EXPECT_FALSE(term.signaled) << term.output;
        EXPECT_EQ(term.exitCode, 0) << term.output;
        EXPECT_LT(term.secondsAfterTerm, 2.0);
    }
}

// The answers come from a local server, and whatever it sends, the program must reach the Loading
// scene with exit code 0, within a bounded time and with bounded memory.
TEST(AppProcess, HostileRemoteAnswersKeepTheDefaultsAndStartUpReachesLoadingInTime) {
    testing_support::LocalHttpServer server;
    ASSERT_NE(server.Port(), 0);
    struct Case {
        const char* name;
        std::function<void(testing_support::LocalHttpServer&, const std::string&)> route;
        const char* error;
    };
    const std::string path = "/VersionControl/1.0.0.json";
    // The same run without a download sets the bar: 100 MB, or what a sanitizer build needs anyway plus a
    // little, never the size of the answer.
    long limitKb = 100L * 1024;
    {
        testing_support::TempDir data;
        const RunResult plain =
            RunBulwark({"--headless", "--frames", "30", "--data-dir", data.Path().string()});
        // A plain run of 60,000 KB gives 92,768, so the floor of 102,400 KB holds. One of 300,000
        // KB, as a sanitizer build might need, raises the limit to 332,768 KB.
        limitKb = std::max(limitKb, plain.maxRssKb + 32L * 1024);
    }
    // The first body is 3 MiB of spaces and the second never ends. Both must be cut off at the
    // size limit, while the redirect must fail before a local file is read.
    const Case cases[] = {
        {"a body over the limit",
         [](auto& s, const std::string& p) { s.Answer(p, 200, std::string(3 << 20, ' ')); }, "larger than"},
        {"an endless body", [](auto& s, const std::string& p) { s.Endless(p); }, "larger than"},
        {"a redirect to file://", [](auto& s, const std::string& p) { s.Redirect(p, "file:///etc/passwd"); },
         "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own server, so a route or an open connection from one cannot affect
        // the next.
        testing_support::LocalHttpServer one;
        c.route(one, path);
        testing_support::TempDir data;
        // The short timeout bounds the download, and the time check below allows these 3 s plus 2
        // s for everything else.
        const fs::path settings = data.Write("settings.json", R"({"total_timeout_seconds": 3})");
        const RunResult r =
            RunBulwark({"--headless", "--frames", "30", "--remote-config-url", one.BaseUrl(), "--settings",
                        settings.string(), "--data-dir", (data.Path() / "d").string()},
                       {.killAfterSeconds = 30});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("remote config: " + one.BaseUrl()), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.error), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("loaded 'Loading'"), std::string::npos) << r.output;
        EXPECT_LT(r.seconds, 3.0 + 2.0);
        EXPECT_LT(r.maxRssKb, limitKb);
    }
}

}  // namespace

namespace {

// A headless frame waits for a download to finish, but never past a quit request.
TEST(AppProcess, SigtermDuringAStalledDownloadQuitsFast) {
    // The server takes the request but never completes an answer. With a timeout of 30 s the
    // download cannot end by itself in time, so leaving within 2 s has to come from the signal.
    testing_support::LocalHttpServer stalled;
    stalled.Stall("/VersionControl/1.0.0.json");
    testing_support::TempDir data;
    const fs::path settings = data.Write("settings.json", R"({"total_timeout_seconds": 30})");
    // Waiting for the fetching line makes sure that the download is under way when SIGTERM
    // arrives. Otherwise the test could pass by quitting before the request began.
    const RunResult r =
        RunBulwark({"--headless", "--frames", "0", "--remote-config-url", stalled.BaseUrl(), "--settings",
                    settings.string(), "--data-dir", (data.Path() / "d").string()},
                   {.termAfter = "remote config: fetching", .killAfterSeconds = 30});
    EXPECT_FALSE(r.signaled) << r.output;
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_LT(r.secondsAfterTerm, 2.0) << r.output;
}

}  // namespace
