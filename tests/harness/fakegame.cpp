// reef_fakegame: a stand-in for the game that the kill harness's own tests
// drive. It takes the game's headless flags, keeps gold and a counter in a
// store file made as the game makes it, and reports every commit through
// REEF_COMMIT_LOG. With REEF_FAKE_FAULT=defer it reports each change at once
// but commits only every 20 changes, the fault the harness is there to see.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <string>
#include <thread>

namespace {
bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
}  // namespace

int main(int argc, char** argv) {
  std::string prefs;
  long frames = 600;
  unsigned long seed = 1;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--prefs") == 0) prefs = argv[++i];
    else if (std::strcmp(argv[i], "--frames") == 0) frames = std::strtol(argv[++i], nullptr, 10);
    else if (std::strcmp(argv[i], "--seed") == 0) seed = std::strtoul(argv[++i], nullptr, 10);
  }
  if (prefs.empty()) {
    std::fprintf(stderr, "reef_fakegame: --prefs is required\n");
    return 2;
  }
  const char* logPath = std::getenv("REEF_COMMIT_LOG");
  const int log = logPath ? open(logPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
  const char* fault = std::getenv("REEF_FAKE_FAULT");
  const bool defer = fault && std::strcmp(fault, "defer") == 0;

  sqlite3* db = nullptr;
  if (sqlite3_open(prefs.c_str(), &db) != SQLITE_OK || !exec(db, "PRAGMA journal_mode = WAL") ||
      !exec(db, "PRAGMA synchronous = NORMAL") ||
      !exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
                "('int','float','string')), value NOT NULL)")) {
    std::fprintf(stderr, "reef_fakegame: %s: %s\n", prefs.c_str(), db ? sqlite3_errmsg(db) : "cannot open");
    return 1;
  }
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'gold' AND kind = 'int'", -1, &get, nullptr);
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs (key, kind, value) VALUES (?1, 'int', ?2) "
                     "ON CONFLICT (key) DO UPDATE SET kind = 'int', value = excluded.value",
                     -1, &put, nullptr);
  int gold = 200;
  if (sqlite3_step(get) == SQLITE_ROW) gold = sqlite3_column_int(get, 0);
  sqlite3_reset(get);
  if (defer) exec(db, "BEGIN");
  int pending = 0;
  for (long frame = 1; frame <= frames; ++frame) {
    // A shot costs 1 to 3, every fourth frame a catch pays 10 to 19: the
    // wallet grows, so a store that goes back in time loses gold.
    seed = seed * 6364136223846793005UL + 1442695040888963407UL;
    const int delta = frame % 4 == 0 ? static_cast<int>(seed >> 60) % 10 + 10 : -(static_cast<int>(seed >> 62) % 3 + 1);
    gold += delta;
    const std::string key = frame % 2 ? "gold" : "shots";
    const int value = frame % 2 ? gold : static_cast<int>(frame);
    sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(put, 2, value);
    const bool ok = sqlite3_step(put) == SQLITE_DONE;
    sqlite3_reset(put);
    if (ok && log >= 0) {
      const std::string line = "set\t" + key + "\tint\t" + std::to_string(value) + "\n";
      if (write(log, line.data(), line.size()) < 0) return 1;
    }
    if (defer && ++pending == 20) {
      exec(db, "COMMIT; BEGIN");
      pending = 0;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  if (defer) exec(db, "COMMIT");
  sqlite3_finalize(get);
  sqlite3_finalize(put);
  sqlite3_close(db);
  return 0;
}
