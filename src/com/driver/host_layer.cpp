// The host layer on POSIX: malloc for the compiler heap, signals for crash
// handling, /proc for the memory map, statistics and process counting.
#include "com/driver/host_layer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "cfe/diag/diag_entry.h"
#include "cfe/driver/host_files.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/driver/version.h"

int wide_mode = 0;
int compiler_process_count = 0;
int memory_wait_total = 0;

// ---------------------------------------------------------------------------
// Compiler heap.

static long heap_successes_left = -1;  // negative: no injected failure

static bool heap_may_allocate() {
  if (heap_successes_left < 0) return true;
  if (heap_successes_left == 0) return false;
  --heap_successes_left;
  return true;
}

void host_heap_fail_after(long successes) { heap_successes_left = successes; }

void* host_heap_alloc(size_t size) {
  if (!heap_may_allocate()) return nullptr;
  return std::malloc(size ? size : 1);
}

void* host_heap_realloc(void* block, size_t size) {
  if (!heap_may_allocate()) return nullptr;
  return std::realloc(block, size ? size : 1);
}

void host_heap_free(void* block) { std::free(block); }

// Defined only when a leak checker is linked in; it does not look inside
// anonymous mappings otherwise.
extern "C" void __lsan_register_root_region(const void* begin, size_t size) __attribute__((weak));
extern "C" void __lsan_unregister_root_region(const void* begin, size_t size) __attribute__((weak));

// Pages given back stay mapped, up to this many bytes, for the next
// request: the first touch of fresh pages (a fault and the kernel clearing
// each one) cost some twenty times what clearing pages already touched
// does, and a big routine's phases give back tens of megabytes (the
// instruction table, work stacks, vectors that grew) just before the next
// phases ask for as much again.
namespace {
constexpr size_t kSparePagesLimit = size_t(256) << 20;
struct spare_span {
  uintptr_t start;
  size_t size;
};
// Disjoint, ascending, neighbours merged. Touched by the compiler's thread
// and the front end's block helper thread, which may still map or give back
// pages while the process exits: never destroyed (a destroyed vector there
// was freed under the helper, and the heap's lists broke now and then).
std::vector<spare_span>& spare_spans = *new std::vector<spare_span>;
size_t spare_bytes;
std::mutex spare_lock;

// An aligned piece of `size` bytes cut from the spare span that fits it
// most tightly, the rest of the span left spare; or null.
void* take_spare_pages(size_t size, size_t align) {
  std::lock_guard<std::mutex> guard(spare_lock);
  size_t best = spare_spans.size();
  for (size_t i = 0; i < spare_spans.size(); ++i) {
    const spare_span& s = spare_spans[i];
    uintptr_t at = (s.start + align - 1) & ~(uintptr_t)(align - 1);
    if (at + size <= s.start + s.size && (best == spare_spans.size() || s.size < spare_spans[best].size)) best = i;
  }
  if (best == spare_spans.size()) return nullptr;
  const spare_span s = spare_spans[best];
  uintptr_t at = (s.start + align - 1) & ~(uintptr_t)(align - 1);
  spare_spans.erase(spare_spans.begin() + static_cast<ptrdiff_t>(best));
  std::vector<spare_span> rest;
  if (at > s.start) rest.push_back({s.start, at - s.start});
  if (at + size < s.start + s.size) rest.push_back({at + size, s.start + s.size - (at + size)});
  spare_spans.insert(spare_spans.begin() + static_cast<ptrdiff_t>(best), rest.begin(), rest.end());
  spare_bytes -= size;
  return reinterpret_cast<void*>(at);
}

// Keeps the pages for a later request when there is room; false otherwise.
bool keep_spare_pages(void* pages, size_t size) {
  std::lock_guard<std::mutex> guard(spare_lock);
  if (spare_bytes + size > kSparePagesLimit) return false;
  uintptr_t start = reinterpret_cast<uintptr_t>(pages);
  auto at = std::lower_bound(spare_spans.begin(), spare_spans.end(), start,
                             [](const spare_span& s, uintptr_t a) { return s.start < a; });
  at = spare_spans.insert(at, {start, size});
  if (at + 1 != spare_spans.end() && at->start + at->size == (at + 1)->start) {
    at->size += (at + 1)->size;
    spare_spans.erase(at + 1);
  }
  if (at != spare_spans.begin() && (at - 1)->start + (at - 1)->size == at->start) {
    (at - 1)->size += at->size;
    spare_spans.erase(at);
  }
  spare_bytes += size;
  return true;
}
}  // namespace

void* host_pages_map(size_t size, size_t align, bool huge) {
  if (!heap_may_allocate()) return nullptr;
  if (void* spare = take_spare_pages(size, align)) {
    if (huge) madvise(spare, size, MADV_HUGEPAGE);
    std::memset(spare, 0, size);
    if (__lsan_register_root_region) __lsan_register_root_region(spare, size);
    return spare;
  }
  // Over-maps by the alignment and gives back the ends around the aligned span.
  size_t span = size + align;
  void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  uintptr_t start = reinterpret_cast<uintptr_t>(raw);
  uintptr_t aligned = (start + align - 1) & ~(uintptr_t)(align - 1);
  if (aligned != start) munmap(raw, aligned - start);
  size_t tail = start + span - (aligned + size);
  if (tail) munmap(reinterpret_cast<void*>(aligned + size), tail);
  if (huge) madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
  if (__lsan_register_root_region) __lsan_register_root_region(reinterpret_cast<void*>(aligned), size);
  return reinterpret_cast<void*>(aligned);
}

void host_pages_unmap(void* pages, size_t size) {
  if (!pages) return;
  if (__lsan_unregister_root_region) __lsan_unregister_root_region(pages, size);
  if (size % 4096 == 0 && keep_spare_pages(pages, size)) return;
  munmap(pages, size);
}

void host_pages_unmap_part(void* pages, size_t size) {
  if (!pages) return;
  if (size % 4096 == 0 && keep_spare_pages(pages, size)) return;
  munmap(pages, size);
}

bool host_stack_extent(uintptr_t* base, size_t* size) {
  pthread_attr_t attr;
  void* low = nullptr;
  size_t bytes = 0;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return false;
  pthread_attr_getstack(&attr, &low, &bytes);
  pthread_attr_destroy(&attr);
  *base = reinterpret_cast<uintptr_t>(low);
  *size = bytes;
  return low != nullptr;
}

void host_release_stack_below() {
  thread_local uintptr_t floor = 0;  // lowest address of the thread's stack; 1 when unknown
  if (!floor) {
    uintptr_t base = 0;
    size_t size = 0;
    floor = host_stack_extent(&base, &size) ? base : 1;
  }
  constexpr uintptr_t kPage = 4096;
  constexpr uintptr_t kMargin = uintptr_t(1) << 20;
  char here;
  const uintptr_t sp = reinterpret_cast<uintptr_t>(&here);
  if (floor == 1 || sp < floor + kMargin + kPage) return;
  const uintptr_t top = (sp - kMargin) & ~(kPage - 1);
  // The page just under the margin is present only when a recursion went
  // past it since the last release.
  unsigned char present = 0;
  if (mincore(reinterpret_cast<void*>(top - kPage), kPage, &present) != 0 || !(present & 1)) return;
  madvise(reinterpret_cast<void*>(floor), top - floor, MADV_DONTNEED);
}

void host_heap_trim() { malloc_trim(0); }

size_t host_heap_size(void* block) { return block ? malloc_usable_size(block) : 0; }

bool host_heap_shrink_in_place(void* block, size_t size) {
  // No allocator here promises to shrink a block where it lies (realloc
  // may move it, as a sanitizer's always does), and pointers into the
  // block must stay valid: the block keeps its size, and the caller keeps
  // using its rest.
  (void)block;
  (void)size;
  return false;
}

// ---------------------------------------------------------------------------
// Crash handling.

static char crash_stack[64 * 1024];

static void crash_signal_handler(int signal_number) { crash_dump_filter(signal_number); }

static void count_compiler_processes() {
  // Processes with a lower id were (barring wrap-around) started earlier;
  // this one counts too.
  compiler_process_count = 0;
  pid_t self = getpid();
  DIR* proc = opendir("/proc");
  if (!proc) {
    compiler_process_count = 1;
    return;
  }
  std::vector<long> pids;
  while (dirent* entry = readdir(proc)) {
    char* end;
    long pid = std::strtol(entry->d_name, &end, 10);
    if (*end == '\0' && pid > 0 && pid <= self) pids.push_back(pid);
  }
  closedir(proc);
  for (long pid : pids) {
    std::string path = "/proc/" + std::to_string(pid) + "/comm";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) continue;
    char name[64] = "";
    if (std::fgets(name, sizeof name, f)) {
      name[std::strcspn(name, "\n")] = '\0';
      if (std::strcmp(name, "korvoyorcf") == 0 || std::strcmp(name, "vedurarizu64") == 0)
        ++compiler_process_count;
    }
    std::fclose(f);
  }
  if (compiler_process_count == 0) compiler_process_count = 1;
}

void host_startup() {
  // The fault handlers run on their own stack so that a stack overflow is
  // reported too.
  stack_t stack{};
  stack.ss_sp = crash_stack;
  stack.ss_size = sizeof crash_stack;
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = crash_signal_handler;
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGSEGV, SIGILL, SIGFPE, SIGBUS}) sigaction(sig, &action, nullptr);
}

// Directory of crash reports: created private when missing; an existing one
// must be a real directory of this user's with no access for others.
static bool make_private_directory(const std::string& dir) {
  struct stat st;
  if (lstat(dir.c_str(), &st) != 0) {
    if (errno != ENOENT) return false;
    size_t slash = dir.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !make_private_directory(dir.substr(0, slash)))
      return false;
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (lstat(dir.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode);
  }
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

bool crash_dump_folder(char* buffer, size_t size) {
  const char* dir = std::getenv(crash_report_dir_variable);
  if (!dir || !*dir) {
    errno = ENOENT;
    return false;
  }
  std::string name = dir;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  if (!make_private_directory(name)) return false;
  // The last component must belong to this user and be closed to others.
  struct stat st;
  if (lstat(name.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
    errno = EACCES;
    return false;
  }
  if (name.back() != '/') name += '/';
  if (name.size() + 1 > size) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  return true;
}

static const char* signal_description(int sig) {
  switch (sig) {
    case SIGSEGV: return "segmentation violation";
    case SIGILL: return "illegal instruction";
    case SIGFPE: return "floating-point error";
    case SIGBUS: return "bus error";
    default: return "signal";
  }
}

static void write_all(int fd, const char* text) {
  size_t length = std::strlen(text);
  while (length > 0) {
    ssize_t n = write(fd, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<size_t>(n);
  }
}

// Writes the crash report; answers the message for the standard error.
static std::string write_crash_report(int sig) {
  char folder[4096];
  if (!crash_dump_folder(folder, sizeof folder))
    return errno == ENOENT && !std::getenv(crash_report_dir_variable)
               ? "\nInternal Compiler Exception: Dump file disabled.\n"
               : "\nInternal Compiler Exception: cannot create dump file (" + std::to_string(errno) + ").\n";
  version_record version;
  read_version_info(&version, 0);
  std::string exe = version.module_name;
  size_t slash = exe.find_last_of('/');
  if (slash != std::string::npos) exe.erase(0, slash + 1);
  size_t dot = exe.find_last_of('.');
  if (dot != std::string::npos && dot > 0) exe.erase(dot);
  char name[4096 + 256];
  std::snprintf(name, sizeof name, "%s%s%d.%d.%d.%d#%d#%ld.txt", folder, exe.c_str(), version.major,
                version.minor, version.build, version.revision, version.change_base, (long)getpid());
  int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return "\nInternal Compiler Exception: cannot create dump file (" + std::to_string(errno) + ").\n";
  char text[8192];
  std::snprintf(text, sizeof text,
                "Internal Compiler Exception\n"
                "signal: %d (%s)\n"
                "phase: %s\n"
                "routine: %s\n"
                "source file: %s\n"
                "source position: %ld\n"
                "version: %s\n",
                sig, signal_description(sig), current_phase_name ? current_phase_name : "?",
                current_routine_name(), source_file_name ? source_file_name : "?", (long)current_src_pos,
                version_banner(0));
  write_all(fd, text);
  close(fd);
  return std::string("\nInternal Compiler Exception: dump file written to ") + name + "\n";
}

void crash_dump_filter(int sig) {
  // No partial output or scratch file outlives a crashed run.
  remove_run_files_from_signal();
  std::fflush(stdout);
  std::fflush(stderr);
  std::string message = Query_Trace_Flag(-6, 261) ? "\nInternal Compiler Exception: Dump file disabled.\n"
                                                  : write_crash_report(sig);
  std::fputs(message.c_str(), stderr);
  std::fprintf(stderr, "%s", bug_report_request);
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(crash_exit_status);
}

// ---------------------------------------------------------------------------
// Memory reports.

namespace {
struct address_range {
  unsigned long long start, end;
};
}  // namespace

static std::vector<address_range> mapped_ranges() {
  std::vector<address_range> ranges;
  FILE* maps = std::fopen("/proc/self/maps", "r");
  if (!maps) return ranges;
  char line[4096];
  while (std::fgets(line, sizeof line, maps)) {
    unsigned long long start, end;
    if (std::sscanf(line, "%llx-%llx", &start, &end) == 2) ranges.push_back({start, end});
  }
  std::fclose(maps);
  std::sort(ranges.begin(), ranges.end(), [](const address_range& a, const address_range& b) {
    return a.start < b.start;
  });
  return ranges;
}

static unsigned long long minimum_application_address() {
  unsigned long long value = 0x10000;
  if (FILE* f = std::fopen("/proc/sys/vm/mmap_min_addr", "r")) {
    if (std::fscanf(f, "%llu", &value) != 1) value = 0x10000;
    std::fclose(f);
  }
  return value;
}

bool dump_free_memory_map() {
  FILE* out = std::fopen("free_mem.txt", "w");
  if (!out) {
    warning_here_str("free_mem.txt", 190);
    return false;
  }
  unsigned long long page = static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
  unsigned long long lowest = minimum_application_address();
  // Top of the user address space with 47-bit virtual addresses.
  unsigned long long highest = 0x7ffffffeffffULL;
  const char* rule = "-------------------------------------------\n";
  std::fprintf(out, "=== List of Free Memory Regions ===\n\n");
  std::fprintf(out, "Page size: 0x%08llX (%llu KB)\n", page, page / 1024);
  std::fprintf(out, "Minimum application address: 0x%08llX\n", lowest);
  std::fprintf(out, "Maximum application address: 0x%08llX\n\n", highest);
  std::fprintf(out, "%s|   Start    |    End     |      Size     |\n%s", rule, rule);
  address_range largest{0, 0};
  unsigned long long at = lowest;
  auto free_region = [&](unsigned long long start, unsigned long long end) {
    if (end <= start) return;
    std::fprintf(out, "| 0x%08llX - 0x%08llX | %10llu KB |\n", start, end, (end - start) / 1024);
    if (end - start > largest.end - largest.start) largest = {start, end};
  };
  for (const address_range& r : mapped_ranges()) {
    if (r.start > highest) break;
    if (r.start > at) free_region(at, r.start);
    at = std::max(at, r.end);
  }
  if (at < highest + 1) free_region(at, highest + 1);
  std::fprintf(out, "%s\n", rule);
  std::fprintf(out, "Largest Region: 0x%08llX - 0x%08llX\n", largest.start, largest.end);
  std::fprintf(out, "Largest Region Size: 0x%08llX (%llu KB)\n", largest.end - largest.start,
               (largest.end - largest.start) / 1024);
  bool ok = !std::ferror(out);
  return std::fclose(out) == 0 && ok;
}

// A "Name:   <n> kB" figure of /proc/self/status in bytes; -1 when absent.
static long long status_bytes(const char* field) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long long value = -1;
  size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
      value = std::atoll(line + length + 1) * 1024;
      break;
    }
  }
  std::fclose(f);
  return value;
}

void print_memory_stats() {
  std::printf("\n=== QUARN MEMORY STATS ===\n(%s)\n\n", "immediately before exit");
  long long rss = status_bytes("VmRSS"), peak_rss = status_bytes("VmHWM"), peak_vm = status_bytes("VmPeak");
  if (rss < 0 || peak_rss < 0 || peak_vm < 0) {
    std::printf("Error generating stats\n");
  } else {
    std::printf("Working Set Size:      %llu bytes\n", (unsigned long long)rss);
    std::printf("Peak Working Set Size: %llu bytes\n", (unsigned long long)peak_rss);
    std::printf("Peak Pagefile Usage:   %llu bytes\n", (unsigned long long)peak_vm);
  }
  std::printf("========================\n");
}

uint32_t available_memory_kb() {
  FILE* f = std::fopen("/proc/meminfo", "r");
  if (!f) return 0;
  char line[256];
  unsigned long long kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1) break;
  std::fclose(f);
  return static_cast<uint32_t>(kb);
}

void wait_for_memory() {
  // Counted when first needed: reading every process's name at start-up
  // cost a tenth of compiling a small unit on a busy machine, and only this
  // wait (a debug setting) asks.
  if (compiler_process_count == 0) count_compiler_processes();
  if (compiler_process_count <= 1 || memory_wait_total >= 10000) return;
  while (available_memory_kb() <= 716800) {
    int pause_ms = compiler_process_count * 500;
    usleep(static_cast<useconds_t>(pause_ms) * 1000);
    memory_wait_total += pause_ms;
    if (memory_wait_total >= 10000) break;
  }
}

// ---------------------------------------------------------------------------
// Small host queries.

bool system_is_japanese() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return std::strncmp(value, "ja", 2) == 0;
  }
  return false;
}

long clock_ticks() { return static_cast<long>(std::clock()); }

uint32_t crc32_bytes(uint32_t start, const void* bytes, size_t length) {
  static uint32_t table[256];
  static bool table_made = false;
  if (!table_made) {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    table_made = true;
  }
  uint32_t crc = ~start;
  const unsigned char* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < length; ++i) crc = table[(crc ^ p[i]) & 0xff] ^ (crc >> 8);
  return ~crc;
}

uint32_t crc32_string(uint32_t start, const char* text) {
  return text ? crc32_bytes(start, text, std::strlen(text)) : start;
}

const char* host_path_form(const char* path) { return path; }

void print_system_error() { std::fprintf(stderr, "%s\n", std::strerror(errno)); }

// ---------------------------------------------------------------------------
// UTF-8 / UTF-16.

// Decodes one UTF-8 character strictly; answers its length, 0 when invalid.
static int decode_utf8_strict(const unsigned char* s, uint32_t* code) {
  unsigned char c = s[0];
  int length;
  uint32_t value;
  if (c < 0x80) {
    *code = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    length = 2, value = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3, value = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4, value = c & 0x07;
  } else {
    return 0;
  }
  for (int i = 1; i < length; ++i) {
    if ((s[i] & 0xC0) != 0x80) return 0;
    value = value << 6 | (s[i] & 0x3F);
  }
  static const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *code = value;
  return length;
}

int utf8_to_utf16_alloc(const char* text, char16_t** out) {
  *out = nullptr;
  std::u16string wide;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  while (*s) {
    uint32_t code;
    int length = decode_utf8_strict(s, &code);
    if (length == 0) {
      errno = EILSEQ;
      print_system_error();
      return 0;
    }
    s += length;
    if (code >= 0x10000) {
      code -= 0x10000;
      wide += static_cast<char16_t>(0xD800 + (code >> 10));
      wide += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      wide += static_cast<char16_t>(code);
    }
  }
  char16_t* copy = static_cast<char16_t*>(host_heap_alloc((wide.size() + 1) * sizeof(char16_t)));
  if (!copy) {
    std::fprintf(stderr, "Not enough memory\n");
    return 0;
  }
  std::copy(wide.begin(), wide.end(), copy);
  copy[wide.size()] = 0;
  *out = copy;
  return 1;
}

int utf16_to_utf8_alloc(const char16_t* text, char** out) {
  *out = nullptr;
  std::string bytes;
  for (const char16_t* p = text; *p; ++p) {
    uint32_t code = *p;
    if (code >= 0xD800 && code <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
      code = 0x10000 + ((code & 0x3FF) << 10 | (p[1] & 0x3FF));
      ++p;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      errno = EILSEQ;
      print_system_error();
      return 0;
    }
    if (code < 0x80) {
      bytes += static_cast<char>(code);
    } else if (code < 0x800) {
      bytes += static_cast<char>(0xC0 | code >> 6);
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      bytes += static_cast<char>(0xE0 | code >> 12);
      bytes += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | code >> 18);
      bytes += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      bytes += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  char* copy = static_cast<char*>(host_heap_alloc(bytes.size() + 1));
  if (!copy) {
    std::fprintf(stderr, "Not enough memory\n");
    return 0;
  }
  std::memcpy(copy, bytes.c_str(), bytes.size() + 1);
  *out = copy;
  return 1;
}

void scan_for_wide_mode(int argc, char** argv) {
  for (int i = 0; i < argc; ++i)
    if (argv[i] && std::strcmp(argv[i], "-tc259") == 0) wide_mode = 1;
}

int get_utf8_argv(int* argc, char*** argv) {
  scan_for_wide_mode(*argc, *argv);
  return 1;
}

// ---------------------------------------------------------------------------
// Files.

FILE* host_open_asm_file(const char* name) {
  if (!name) {
    errno = EINVAL;
    return nullptr;
  }
  return std::fopen(name, "w");
}

FILE* fsopen_host(const char* name, const char* mode) { return std::fopen(name, mode); }

int unlink_host(const char* name) { return unlink(name); }
