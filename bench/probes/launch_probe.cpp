// Launches a program and measures it from outside, as a player's system would
// see it: the time from launch to its "First frame drawn" log line, its
// resident memory after a settling time, and the share of one core it uses
// while it idles. Prints one line of key=value pairs.
//
//   reef_probe_launch [--settle S] [--measure S] [--line TEXT] -- PROGRAM ARGS...
//
// --settle: seconds after the first frame before memory and CPU are read
// (default 3); --measure: seconds over which the CPU share is taken (default
// 5); --line: the text that marks the first frame (default "First frame drawn").
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

double now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// utime + stime of a process, in seconds (all its threads).
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  // Fields after the name: state(3) ... utime(14) stime(15).
  for (int i = 3; i < 14; ++i) rest >> field;
  unsigned long long ut = 0, st = 0;
  rest >> ut >> st;
  return static_cast<double>(ut + st) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A field of /proc/PID/status in MiB (VmRSS, VmHWM).
double statusMiB(pid_t pid, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + ":", 0) == 0) return std::strtod(line.c_str() + key.size() + 1, nullptr) / 1024.0;
  return -1;
}

int usage() {
  std::fprintf(stderr, "usage: reef_probe_launch [--settle S] [--measure S] [--line TEXT] -- PROGRAM ARGS...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  double settle = 3, measure = 5;
  std::string marker = "First frame drawn";
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (i + 1 >= argc) return usage();
    if (a == "--settle") settle = std::atof(argv[++i]);
    else if (a == "--measure") measure = std::atof(argv[++i]);
    else if (a == "--line") marker = argv[++i];
    else return usage();
  }
  if (i >= argc || settle < 0 || measure <= 0) return usage();

  int out[2];
  if (pipe(out) != 0) return 1;
  const double launched = now();
  const pid_t pid = fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    execvp(argv[i], argv + i);
    std::perror("exec");
    _exit(127);
  }
  close(out[1]);
  fcntl(out[0], F_SETFL, O_NONBLOCK);

  std::string log;
  double firstFrame = -1;
  std::string firstLine;
  // Reads what the program printed (so that it never blocks on a full pipe)
  // until the deadline; notes when the marker first shows up.
  auto drain = [&](double until) {
    while (now() < until) {
      pollfd p{out[0], POLLIN, 0};
      const int wait = static_cast<int>((until - now()) * 1000) + 1;
      if (poll(&p, 1, wait) <= 0) continue;
      char buf[4096];
      const ssize_t n = read(out[0], buf, sizeof buf);
      if (n <= 0) return false;
      log.append(buf, static_cast<std::size_t>(n));
      if (firstFrame < 0) {
        const auto at = log.find(marker);
        if (at != std::string::npos) {
          firstFrame = now() - launched;
          const auto end = log.find('\n', at);
          firstLine = log.substr(at, end == std::string::npos ? std::string::npos : end - at);
          return true;
        }
      }
    }
    return true;
  };
  bool alive = true;
  const double deadline = launched + 60;
  while (firstFrame < 0 && alive && now() < deadline) alive = drain(std::min(deadline, now() + 0.5));
  if (firstFrame < 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::fprintf(stderr, "reef_probe_launch: no \"%s\" within 60 s; the program said:\n%s\n", marker.c_str(),
                 log.c_str());
    return 1;
  }
  drain(now() + settle);
  const double rss = statusMiB(pid, "VmRSS");
  const double c0 = cpuSeconds(pid), t0 = now();
  drain(t0 + measure);
  const double c1 = cpuSeconds(pid), t1 = now();
  const double rssEnd = statusMiB(pid, "VmRSS"), hwm = statusMiB(pid, "VmHWM");
  kill(pid, SIGTERM);
  drain(now() + 1);
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  std::printf("first_frame_ms=%.1f rss_mib=%.1f rss_end_mib=%.1f peak_rss_mib=%.1f cpu_pct=%.2f\n", firstFrame * 1000,
              rss, rssEnd, hwm, 100.0 * (c1 - c0) / (t1 - t0));
  if (std::getenv("REEF_PROBE_VERBOSE")) std::fprintf(stderr, "%s\n%s", firstLine.c_str(), log.c_str());
  return 0;
}
