// Signal recording, the version record and banner, and file-name helpers.
#include "com/driver/version.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "cfe/driver/host_files.h"
#include "com/driver/errors.h"
#include "com/driver/host_layer.h"

// The handler writes this while ordinary code may be running, so it must keep a type that a signal
// handler may store to, and stay volatile so that a later read sees the new number.
volatile sig_atomic_t recorded_signal = 0;

// The number is stored before crash_dump_filter runs, so it is already recorded while the fault is
// being reported. Interrupt and termination are only recorded here, and the interrupted code then
// carries on.
void record_signal(int signal_number) {
  recorded_signal = signal_number;
  if (signal_number == SIGILL || signal_number == SIGFPE || signal_number == SIGSEGV || signal_number == SIGBUS)
    crash_dump_filter(signal_number);
}

// An abort (an internal error, a failed check of the run-time library):
// the files of the run go, then the abort takes its course.
static void abort_handler(int signal_number) {
  remove_run_files_from_signal();
  // The default action must be back before the raise, or the signal would enter this handler
  // again. SIGABRT is blocked while its handler runs, so the raised signal takes effect when the
  // handler returns.
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void install_signal_handlers() {
  struct sigaction on_abort {};
  on_abort.sa_handler = abort_handler;
  sigemptyset(&on_abort.sa_mask);
  sigaction(SIGABRT, &on_abort, nullptr);
  for (int sig : {SIGINT, SIGILL, SIGFPE, SIGSEGV, SIGBUS, SIGTERM}) {
    struct sigaction previous {};
    // With no new action given, this call only reads the present one. A shell may start a
    // background command with interrupt ignored, and that choice is kept.
    sigaction(sig, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = record_signal;
    // Faults are reported on the alternate stack the host layer set up, so
    // that a stack overflow is reported too; a second fault kills.
    action.sa_flags = sig == SIGINT || sig == SIGTERM ? 0 : SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
  }
}

// ---------------------------------------------------------------------------
// Version record and banner.

// The version of this build: the four numbers of the build text below.
static const int version_numbers[4] = {470, 1, 12878, 0};
// The banner prints this text while read_version_info takes the four numbers above, so both must
// be changed together.
static const char build_text[] = "470.1.12878.0 (rel,TR,3.15 @257372)";

static std::string executable_path() {
  char path[PATH_MAX];
  // readlink writes no terminating zero, so the text is built from the returned length. A failed
  // or empty read gives an empty path, which the banner shows as "Unknown".
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  return std::string(path, static_cast<size_t>(n));
}

// "abc #42 x" gives 42. A null text, a text without '#', or a '#' with no number after it gives 0.
int change_base_of(const char* comments) {
  const char* hash = comments ? std::strchr(comments, '#') : nullptr;
  return hash ? std::atoi(hash + 1) : 0;
}

void read_version_info(version_record* record, int keep_name) {
  // The name is copied out first because the reset below wipes the whole record, module_name
  // included.
  std::string name = keep_name && !record->module_name.empty() ? record->module_name : executable_path();
  *record = version_record{};
  record->module_name = name;
  record->major = version_numbers[0];
  record->minor = version_numbers[1];
  record->build = version_numbers[2];
  record->revision = version_numbers[3];
  record->change_base = change_base_of(record->comments.c_str());
}

void free_version_info(version_record* record) { *record = version_record{}; }

// "/usr/bin/tool" is shown as 'tool'. A null or empty path, or one ending in '/', is shown as
// 'Unknown'.
std::string make_version_banner(const char* executable) {
  const char* base = "Unknown";
  if (executable && *executable) {
    const char* slash = std::strrchr(executable, '/');
    base = slash ? slash + 1 : executable;
    if (!*base) base = "Unknown";
  }
  return std::string("Vexa korvoyorquarn - '") + base + "' " + build_text + " WIN32";
}

const char* version_banner(int form) {
  (void)form;
  // The returned pointer refers to this static text, so callers must not free it.
  static std::string banner;
  if (banner.empty()) banner = make_version_banner(executable_path().c_str());
  return banner.c_str();
}

// ---------------------------------------------------------------------------
// File names.

static char* heap_copy(const std::string& text, const char* routine, int line) {
  char* copy = static_cast<char*>(host_heap_alloc(text.size() + 1));
  if (!copy) {
    SET_ERROR_SITE("filename.cpp", line);
    Internal_Error("out of memory in %s", routine);
  }
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// The directory is cut before the dot is looked for, so "v1.2/main" with suffix "s" gives
// "main.s", and "a.b.c" gives "a.b.s". The result comes from host_heap_alloc and does not return
// null: running out of memory ends in Internal_Error.
char* Set_Suffix2(const char* name, const char* suffix) {
  const char* slash = std::strrchr(name, '/');
  std::string base = slash ? slash + 1 : name;
  size_t dot = base.find_last_of('.');
  if (dot != std::string::npos) base.erase(dot);
  return heap_copy(base + "." + suffix, "Set_Suffix2", 50);
}

char* path_to_forward_slashes(const char* path) {
  std::string copy = path;
  for (char& c : copy)
    if (c == '\\') c = '/';
  return heap_copy(copy, "path_to_forward_slashes", __LINE__);
}

std::string current_directory_text() {
  // Larger buffers are tried only after ERANGE, which means the path did not fit; another error
  // would not be cured by more room. Going through c_str drops the unused zero bytes of the
  // buffer.
  for (size_t size : {size_t{128}, size_t{1024}, size_t{PATH_MAX}}) {
    std::string buffer(size, '\0');
    if (getcwd(buffer.data(), size)) return std::string(buffer.c_str());
    if (errno != ERANGE) break;
  }
  return std::string();
}
