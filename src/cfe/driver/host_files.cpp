// Host file and path services.
#include "cfe/driver/host_files.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "assembler/asm_outfile.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/host_envir.h"
#include "com/driver/errors.h"
#include "com/driver/host_layer.h"
#include "com/driver/trace.h"

// Opens, reads, defers and removes the files of a compilation, with the path, directory-list and
// temporary-file work around them. Files read through open_file_status are recorded by device and
// inode, and opening an output checks its name against those records before anything can be
// truncated. A deferred output gathers its text in memory chunks through a custom stream and
// reaches its file at finish_deferred_output, or from a signal handler if the run is interrupted.
// Opened output files and named temporary files go on linked lists that are changed by single
// atomic stores, because a handler may walk them at any moment. init_host_files_early has to run
// first, since it sets the current directory and empties the lists.
const char* primary_input_name = nullptr;
int default_source_encoding = ENC_PLAIN;
// When this is off, sources are not examined at all and take default_source_encoding, so a
// byte-order mark stays in the stream.
bool encoding_detection = true;
// Null until init_host_files_early points it at its own static string; canonical_path asks the
// system instead while it is null.
const char* cwd_name = nullptr;
bool relative_includes_allowed = true;
bool include_dir_stacking = false;
dir_list include_dir_stack;
dir_list libpath_list;
dir_list option_dir_list;

// ---------------------------------------------------------------------------
// Path parsing.

const char* find_char_mb(const char* text, int c) {
  // Steps over whole characters, not bytes, because in the Japanese code page the second byte of a
  // character can have the value of an ASCII character such as 0x5C. Searching for 0 finds
  // nothing, as the loop ends at the terminator.
  for (const char* p = text; *p;) {
    if (*p == c) return p;
    bool invalid;
    p += mbchar_length(p, &invalid, false);
  }
  return nullptr;
}

const char* find_last_char_mb(const char* text, int c) {
  const char* last = nullptr;
  for (const char* p = text; *p;) {
    if (*p == c) last = p;
    bool invalid;
    p += mbchar_length(p, &invalid, false);
  }
  return last;
}

// The search stops at the terminator or after `length` bytes, whichever comes first, so the text
// need not be terminated within that length.
const char* find_first_slash(const char* text, size_t length) {
  const void* slash = std::memchr(text, '/', strnlen(text, length));
  return static_cast<const char*>(slash);
}

const char* find_last_separator(const char* path) {
  if (std::strcmp(path, "-") == 0) return nullptr;
  return find_last_char_mb(path, '/');
}

const char* base_name_of(const char* path) {
  const char* separator = find_last_separator(path);
  return separator ? separator + 1 : path;
}

// The dot is looked for in the base name only, so a dot in a directory does not count: "a.d/file"
// has its stem end at the terminator. With several dots the last one wins, and ".x" has an empty
// stem.
const char* stem_end_of(const char* path) {
  const char* base = base_name_of(path);
  const char* dot = find_last_char_mb(base, '.');
  return dot ? dot : base + std::strlen(base);
}

// ---------------------------------------------------------------------------
// Names and suffixes.

static std::deque<std::string> permanent_directories;
// A deque keeps its elements in place when one is added at the end, so the c_str() pointers handed
// out stay valid while the pool grows. A vector would move its strings and break them.
static std::deque<std::string> unit_directories;

// Equal directories in the same pool give the same pointer, which lets callers compare by address
// first. The text keeps its final slash ("a/b.h" gives "a/"), and a path without a separator gives
// "". The two pools are separate, so the same directory has a different pointer in each.
const char* intern_directory_of_path(const char* path, bool permanent) {
  const char* separator = find_last_separator(path);
  std::string directory = separator ? std::string(path, separator + 1) : std::string();
  std::deque<std::string>& names = permanent ? permanent_directories : unit_directories;
  for (const std::string& name : names)
    if (name == directory) return name.c_str();
  names.push_back(directory);
  return names.back().c_str();
}

// Every pointer obtained with `permanent` false dies here; those from the permanent pool stay
// valid.
void reset_interned_directories() { unit_directories.clear(); }

// The suffix is appended exactly as passed, so it has to bring its own dot, unlike the one given
// to replace_suffix_in_buffer.
std::string base_name_with_suffix(const char* path, const char* suffix) {
  const char* base = base_name_of(path);
  const char* stem_end = stem_end_of(path);
  size_t suffix_length = std::strlen(suffix);
  // With the suffix ".o" the stem may take 253 bytes, for 255 in total. A suffix of 255 bytes or
  // more leaves no room for a stem and is still appended whole.
  size_t limit = suffix_length < 255 ? 255 - suffix_length : 0;
  // Keep whole characters of the stem while stem and suffix stay below 256.
  size_t stem_length = 0;
  for (const char* p = base; p < stem_end;) {
    bool invalid;
    size_t n = static_cast<size_t>(mbchar_length(p, &invalid, false));
    // The second test stops at a character whose measured length would reach past the end of the
    // stem, so no byte of the old suffix is copied.
    if (stem_length + n > limit || p + n > stem_end) break;
    stem_length += n;
    p += n;
  }
  return std::string(base, stem_length) + suffix;
}

// The stem end is turned into an offset first, because the pointer refers to the buffer being
// resized. "a/b.c" with "s" becomes "a/b.s"; an empty suffix removes the dot as well and leaves
// "a/b".
void replace_suffix_in_buffer(std::string& path, const char* suffix) {
  size_t stem_end = static_cast<size_t>(stem_end_of(path.c_str()) - path.c_str());
  path.resize(stem_end);
  if (*suffix) {
    path += '.';
    path += suffix;
  }
}

// An empty directory adds no slash, since "/x.h" would name a file in the root instead of the
// current directory.
std::string compose_file_path(const char* directory, const char* name) {
  std::string path = directory;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + name;
}

// False means that the stream ended before any byte was read. An empty line is true with an empty
// string, and so is a last line without a newline. Trailing blanks, tabs and carriage returns are
// dropped, so lines ending in CR LF read like the others.
bool read_line(FILE* stream, std::string& line) {
  line.clear();
  int c;
  bool read_any = false;
  while ((c = std::fgetc(stream)) != EOF) {
    read_any = true;
    if (c == '\n') break;
    line += static_cast<char>(c);
  }
  if (!read_any) return false;
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
  return true;
}

// ---------------------------------------------------------------------------
// Opening files.

FILE* fopen_host(const char* name, const char* mode) { return std::fopen(name, mode); }

// On failure the stream is null and `status` holds the reason; a null or empty name is refused
// without touching the file system.
FILE* open_file_status(const char* name, file_status* status, const char* mode) {
  *status = file_status{};
  if (!name || !*name) {
    status->flags = FS_NO_NAME;
    return nullptr;
  }
  FILE* stream = fopen_host(name, mode);
  if (!stream) {
    status->error_number = errno;
    status->flags = errno == ENOENT ? FS_NOT_FOUND : errno == EISDIR ? FS_DIRECTORY : FS_OPEN_FAILED;
    return nullptr;
  }
  // Opening a directory for reading can succeed, so the type is checked after the open. Asking
  // through the descriptor rather than the name examines the very file that was opened.
  struct stat st;
  if (fstat(fileno(stream), &st) == 0 && !S_ISREG(st.st_mode)) {
    status->flags = S_ISDIR(st.st_mode) ? FS_DIRECTORY : FS_NOT_REGULAR;
    std::fclose(stream);
    return nullptr;
  }
  // Only streams opened for reading count as inputs; a file opened here for writing must not block
  // later outputs to it.
  if (mode[0] == 'r') record_input_file(stream);
  return stream;
}

// ---------------------------------------------------------------------------
// Inputs of the run, by file identity: no output may be written over one,
// whatever name (a symbolic link, "./x.c", another hard link) leads to it.

namespace {
// Linked at the head once complete and never changed: the interruption
// handler reads the list too.
struct input_file_record {
  input_file_record* next;
  dev_t device;
  ino_t inode;
};
std::atomic<input_file_record*> input_files{nullptr};

// Both numbers are needed, as an inode number is unique only within its device.
bool is_recorded_input(dev_t device, ino_t inode) {
  for (const input_file_record* r = input_files.load(); r; r = r->next)
    if (r->device == device && r->inode == inode) return true;
  return false;
}

// Async-signal-safe: whether the name leads to an input of the run.
bool name_is_input(const char* name) {
  struct stat out;
  // stat follows symbolic links, so a link to a source is recognised as that source. A name that
  // does not exist yet cannot be an input.
  if (!name || stat(name, &out) != 0 || !S_ISREG(out.st_mode)) return false;
  if (is_recorded_input(out.st_dev, out.st_ino)) return true;
  // The primary source counts from the command line on, before it is read.
  for (const char* source : {primary_input_name, primary_source_name}) {
    struct stat in;
    if (source && stat(source, &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino) return true;
  }
  return false;
}
}  // namespace

void record_input_file(FILE* stream) {
  struct stat st;
  if (!stream || fstat(fileno(stream), &st) != 0 || !S_ISREG(st.st_mode)) return;
  if (is_recorded_input(st.st_dev, st.st_ino)) return;
  // The new record already points at the old head when it is stored, so a handler sees either the
  // old list or the longer one. The load and the store are separate steps, so records must be
  // added by one thread at a time.
  input_files.store(new input_file_record{input_files.load(), st.st_dev, st.st_ino});
}

bool is_input_file(const char* name) { return name_is_input(name); }

void forget_input_files() {
  // The head is emptied before the first record is freed, so a handler that starts during the loop
  // finds no list instead of freed memory.
  for (input_file_record* r = input_files.exchange(nullptr); r;) {
    input_file_record* next = r->next;
    delete r;
    r = next;
  }
}

// Only the directory part is resolved; the last component may be missing and is not followed if it
// is a link. With /w as current directory, "out/x.s" gives "/w/out/x.s". When the directory cannot
// be resolved the name comes back unchanged.
std::string resolved_file_name(const std::string& name) {
  std::size_t slash = name.rfind('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  char buffer[PATH_MAX];
  if (!realpath(dir.c_str(), buffer)) return name;
  return std::string(buffer) + "/" + base;
}

// Encoding assumed for a source without a byte-order mark.
static int default_encoding() {
  // sjis mode is tested first, so the UTF-8 default of a Japanese system applies only when that
  // mode is off.
  if (sjis_mode) return default_source_encoding;
  if (system_is_japanese() || Query_Trace_Flag(TRACE_DEBUG, 246)) return ENC_UTF8;
  return default_source_encoding;
}

// A recognised byte-order mark stays consumed, so reading goes on with the first real character:
// EF BB BF is UTF-8, FF FE little-endian UTF-16 and FE FF big-endian UTF-16.
int detect_source_encoding(FILE* stream, const char* name) {
  int encoding = default_encoding();
  int first = std::fgetc(stream);
  if (first == EOF || first == 26) return encoding;
  if (first != 0xEF && first != 0xFF && first != 0xFE) {
    // One byte can be pushed back on any stream, so an ordinary source needs no seek and may come
    // from one that cannot seek.
    std::ungetc(first, stream);
    return encoding;
  }
  int second = std::fgetc(stream);
  if (first == 0xEF && second == 0xBB) {
    if (std::fgetc(stream) == 0xBF) return ENC_UTF8;
  } else if (first == 0xFF && second == 0xFE) {
    return ENC_UTF16LE;
  } else if (first == 0xFE && second == 0xFF) {
    return ENC_UTF16BE;
  }
  // Reached when the first byte looked like a mark but the rest did not match, such as EF BB 41.
  // Up to three bytes are gone by then, more than can surely be pushed back, so the stream is
  // rewound; the seek also clears an end of file met on the way.
  if (std::fseek(stream, 0, SEEK_SET) != 0) catastrophe_at_str_str(1852, "source", name, &error_position);
  return encoding;
}

FILE* open_source_file(int* encoding, file_status* status, const char* name) {
  FILE* stream = open_file_status(name, status, "rb");
  *encoding = default_source_encoding;
  if (stream && encoding_detection) *encoding = detect_source_encoding(stream, name);
  return stream;
}

// Unlike open_source_file, this makes no check of the file's type and fills no status: on failure
// the caller has only errno.
FILE* open_source_plain(const char* name, int* encoding) {
  FILE* stream = fopen_host(name, "rb");
  *encoding = default_source_encoding;
  if (stream && encoding_detection) *encoding = detect_source_encoding(stream, name);
  return stream;
}

namespace {
// open_output_file, the output not recorded.
FILE* open_unrecorded_output(file_status* status, const char* name, bool binary) {
  *status = file_status{};
  // The refusal comes before the open, because opening for writing would already have emptied the
  // input. The plain name comparison also covers a primary input that cannot be examined by stat
  // or is no regular file.
  if (!name || !*name || (primary_input_name && std::strcmp(name, primary_input_name) == 0) ||
      is_input_file(name)) {
    status->flags = FS_NO_NAME;
    return nullptr;
  }
  if (is_directory(name)) {
    status->flags = FS_DIRECTORY;
    return nullptr;
  }
  FILE* stream = fopen_host(name, binary ? "wb" : "w");
  if (!stream) {
    status->error_number = errno;
    status->flags = errno == ENOENT ? FS_NOT_FOUND : errno == EISDIR ? FS_DIRECTORY : FS_OPEN_FAILED;
    return nullptr;
  }
  return stream;
}
}  // namespace

// The file is recorded only after it was opened, so a refused or failed open never makes an
// existing file a candidate for removal.
FILE* open_output_file(file_status* status, const char* name, bool binary) {
  FILE* stream = open_unrecorded_output(status, name, binary);
  if (stream) record_output_file(name, stream);
  return stream;
}

// Deferred outputs: the text is kept in memory and written to its file when
// the output is finished, when every input of the run has been read and the
// name can be checked against all of them.
namespace {
// The kept text: chunks that never move, each filled before its count says
// so and linked before the next is filled, so that an interruption handler
// can write out what was kept so far at any moment.
struct text_chunk {
  std::atomic<text_chunk*> next{nullptr};
  std::atomic<size_t> used{0};
  size_t capacity = 0;
  char* data = nullptr;
};

// Chunks hold 65536 bytes, or more when a single write needs it: 100000 bytes still to store get a
// chunk of 100000. When malloc fails the chunk comes back with null `data`, which callers have to
// test.
text_chunk* new_chunk(size_t at_least) {
  auto* c = new text_chunk;
  c->capacity = at_least > 65536 ? at_least : 65536;
  c->data = static_cast<char*>(std::malloc(c->capacity));
  return c;
}

// Serves as the cookie of its own stream and owns the chunks and the two C strings, which
// release_deferred frees. `last` is used by the writing side only; readers start at `first` and
// follow the links.
struct deferred_output {
  FILE* stream;
  text_chunk* first;
  text_chunk* last;
  std::string name;
  bool binary;
  bool kept_on_failure;  // a listing: it shows the messages of a failed run
  // For the output written on an interruption: its name and the refusal
  // when the name leads to an input, made beforehand.
  char* interrupted_name = nullptr;
  char* interrupted_refusal = nullptr;
};
// Held until the process ends: a run that stops early leaves its outputs
// unwritten here, and the exit handlers still look them up.
std::vector<deferred_output*>& deferred_outputs = *new std::vector<deferred_output*>;

std::vector<deferred_output*>::iterator find_deferred(FILE* stream) {
  auto it = deferred_outputs.begin();
  while (it != deferred_outputs.end() && (*it)->stream != stream) ++it;
  return it;
}

// Called by the stream library with the text to keep. With 65000 of 65536 bytes used, a write of
// 1000 puts 536 bytes in the current chunk and the other 464 in a new one.
ssize_t append_kept_text(void* cookie, const char* text, size_t size) {
  auto* d = static_cast<deferred_output*>(cookie);
  size_t left = size;
  while (left > 0) {
    text_chunk* c = d->last;
    // Relaxed order is enough here, as this function is the only one that changes the count.
    size_t used = c->used.load(std::memory_order_relaxed);
    if (used == c->capacity) {
      text_chunk* n = new_chunk(left);
      if (!n->data) {
        delete n;
        errno = ENOMEM;
        return -1;
      }
      // The chunk is linked while its count is still 0, so a handler that follows the link at once
      // finds an empty chunk.
      c->next.store(n, std::memory_order_release);
      d->last = n;
      continue;
    }
    size_t k = c->capacity - used < left ? c->capacity - used : left;
    std::memcpy(c->data + used, text, k);
    // The count is raised after the copy and with release order, so whoever reads the count with
    // acquire also sees the bytes it covers.
    c->used.store(used + k, std::memory_order_release);
    text += k;
    left -= k;
  }
  return static_cast<ssize_t>(size);
}

// Text still in the stream's own buffer is not in the chunks, so both callers close the stream
// first.
std::string kept_text(const deferred_output* d) {
  std::string text;
  for (const text_chunk* c = d->first; c; c = c->next.load()) text.append(c->data, c->used.load());
  return text;
}

// The output an interruption writes; taken by whoever ends it first.
std::atomic<deferred_output*> interruption_output{nullptr};

// Before an output is finished: no interruption writes it any more. When a
// handler has taken it already, the handler is writing it and ends the
// run: this thread waits for that.
void withdraw_from_interruption(deferred_output* d) {
  if (!d->interrupted_name) return;
  deferred_output* expected = d;
  // The exchange succeeds only while the output is still on offer. If it fails, returning would
  // let the caller free the chunks the handler is writing out, so the thread sleeps until the
  // process ends.
  if (!interruption_output.compare_exchange_strong(expected, nullptr))
    for (;;) pause();
}

// Does not close the stream: that has to be done before, since closing can still append to the
// chunks.
void release_deferred(deferred_output* d) {
  std::free(d->interrupted_name);
  std::free(d->interrupted_refusal);
  for (text_chunk* c = d->first; c;) {
    text_chunk* next = c->next.load();
    std::free(c->data);
    delete c;
    c = next;
  }
  delete d;
}

// Repeats after a short write and gives up at the first failure. It uses nothing but write, so it
// can run in a signal handler.
void write_all(int fd, const char* text, size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<size_t>(n);
  }
}
}  // namespace

FILE* open_deferred_output(file_status* status, const char* name, bool binary) {
  struct stat st;
  // A device or a pipe (/dev/null, /dev/stdout) is written at once.
  if (!name || !*name || stat(name, &st) != 0 || S_ISREG(st.st_mode)) {
    *status = file_status{};
    // The same test is made again when the output is finished, as files read in the meantime may
    // turn the name into an input.
    if (!name || !*name || (primary_input_name && std::strcmp(name, primary_input_name) == 0) ||
        is_input_file(name)) {
      status->flags = FS_NO_NAME;
      return nullptr;
    }
    auto* d = new deferred_output{nullptr, new_chunk(0), nullptr, name, binary, false};
    d->last = d->first;
    cookie_io_functions_t io{};
    // Only writing is provided, so the stream can be neither read nor positioned, and closing it
    // merely flushes the last text into the chunks.
    io.write = append_kept_text;
    d->stream = d->first->data ? fopencookie(d, binary ? "wb" : "w", io) : nullptr;
    if (!d->stream) {
      // errno is read before release_deferred, whose calls could change it.
      status->error_number = d->first->data ? errno : ENOMEM;
      status->flags = FS_OPEN_FAILED;
      release_deferred(d);
      return nullptr;
    }
    deferred_outputs.push_back(d);
    return d->stream;
  }
  // Such a stream is not on the deferred list; finish_deferred_output then simply closes it.
  return open_output_file(status, name, binary);
}

FILE* open_deferred_listing(file_status* status, const char* name) {
  struct stat st;
  if (name && *name && (stat(name, &st) != 0 || S_ISREG(st.st_mode)) && !is_input_file(name)) {
    const bool existed = stat(name, &st) == 0;
    // Tries the open now, so that an unusable name is reported at the start of the run and not at
    // its end. There is no O_TRUNC, so an existing listing keeps its contents until the new one is
    // written.
    int fd = open(name, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
      *status = file_status{};
      status->error_number = errno;
      status->flags = errno == ENOENT ? FS_NOT_FOUND : errno == EISDIR ? FS_DIRECTORY : FS_OPEN_FAILED;
      return nullptr;
    }
    close(fd);
    // Made only by the trial: written (or not) when the listing ends.
    if (!existed) unlink(name);
  }
  FILE* stream = open_deferred_output(status, name, false);
  // A failed open gives a null stream, which matches no entry, and a device is not deferred;
  // neither gets the flag.
  auto it = find_deferred(stream);
  if (it != deferred_outputs.end()) (*it)->kept_on_failure = true;
  return stream;
}

bool is_deferred_output(FILE* stream) { return find_deferred(stream) != deferred_outputs.end(); }

// The pointer belongs to the deferred output and is valid until that is taken or finished.
const char* deferred_output_name(FILE* stream) {
  auto it = find_deferred(stream);
  return it == deferred_outputs.end() ? nullptr : (*it)->name.c_str();
}

// Only one output can be on offer at a time; a call while another is offered does nothing. It
// belongs before the first text printed to the stream, as buffering may be changed only then.
void write_deferred_output_on_interruption(FILE* stream, const char* refusal) {
  auto it = find_deferred(stream);
  if (it == deferred_outputs.end() || interruption_output.load()) return;
  deferred_output* d = *it;
  // Unbuffered: every message is in the chunks as soon as it is printed.
  std::setvbuf(stream, nullptr, _IONBF, 0);
  d->interrupted_name = strdup(d->name.c_str());
  d->interrupted_refusal = strdup(refusal);
  // Stored last, once both strings exist, because a handler may use the output from this moment
  // on.
  interruption_output.store(d);
}

bool write_interrupted_output_from_signal(const char* tail) {
  // The exchange hands the output to a single caller, and makes withdraw_from_interruption wait if
  // the normal path gets there later.
  deferred_output* d = interruption_output.exchange(nullptr);
  if (!d) return false;
  int fd = -1;
  if (!name_is_input(d->interrupted_name))
    fd = open(d->interrupted_name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  const bool to_file = fd >= 0;
  // Without a file the kept text goes to the error output, followed by the refusal and the tail,
  // so the messages are not lost.
  if (!to_file) fd = STDERR_FILENO;
  for (const text_chunk* c = d->first; c; c = c->next.load(std::memory_order_acquire))
    write_all(fd, c->data, c->used.load(std::memory_order_acquire));
  if (!to_file) write_all(fd, d->interrupted_refusal, std::strlen(d->interrupted_refusal));
  write_all(fd, tail, std::strlen(tail));
  if (to_file) close(fd);
  // True means that the output was taken, not that each write succeeded. The chunks are not freed,
  // since free is not async-signal-safe.
  return true;
}

std::string take_deferred_output(FILE* stream) {
  auto it = find_deferred(stream);
  if (it == deferred_outputs.end()) return std::string();
  deferred_output* d = *it;
  withdraw_from_interruption(d);
  deferred_outputs.erase(it);
  // Closing flushes what the stream still buffers into the chunks, so it must come before the text
  // is collected.
  std::fclose(d->stream);
  std::string text = kept_text(d);
  release_deferred(d);
  return text;
}

// For a deferred stream the answer is 0 when the file was written, 1 when storing, writing or
// closing failed, and 2 when the file could not be opened; only then does `unwritten` receive the
// text. Any other stream gets the results of close_file_status. The stream is closed in each case
// except stdout.
int finish_deferred_output(FILE* stream, file_status* status, std::string* unwritten) {
  *status = file_status{};
  auto it = find_deferred(stream);
  if (it == deferred_outputs.end()) return close_file_status(stream, &status->error_number);
  deferred_output* d = *it;
  withdraw_from_interruption(d);
  // Off the list before the stream is closed, so that no later search can find an output that is
  // about to be freed.
  deferred_outputs.erase(it);
  int result = 0;
  if (std::fclose(d->stream) != 0) {
    status->error_number = errno;
    status->flags = FS_OPEN_FAILED;
    result = 1;
  } else if (FILE* out = d->kept_on_failure ? open_unrecorded_output(status, d->name.c_str(), d->binary)
                                             : open_output_file(status, d->name.c_str(), d->binary)) {
    for (const text_chunk* c = d->first; c && result == 0; c = c->next.load()) {
      const size_t n = c->used.load();
      if (n && std::fwrite(c->data, 1, n, out) != n) {
        status->error_number = errno;
        result = 1;
      }
    }
    int error_number = 0;
    // The file is closed even after a failed write, but the error number of the first failure is
    // the one kept.
    if (close_file_status(out, &error_number) != 0 && result == 0) {
      status->error_number = error_number;
      result = 1;
    }
  } else {
    result = 2;
    if (unwritten) *unwritten = kept_text(d);
  }
  release_deferred(d);
  return result;
}

// ---------------------------------------------------------------------------
// Outputs of the run. The list is read by the termination handler: records
// are complete before they are linked, and never unlinked.

namespace {
// The identity is taken when the file is opened, so that at removal the name can be checked to
// lead to the same file still.
struct output_file_record {
  output_file_record* next;
  char* name;
  dev_t device;
  ino_t inode;
};
std::atomic<output_file_record*> output_files{nullptr};
std::atomic<bool> exit_handler_set{false};
bool run_failed = false;

bool output_still_there(const output_file_record* r) {
  struct stat st;
  // lstat does not follow links: a name that is now a symbolic link is no regular file and is left
  // alone. A file replaced under the same name has another inode and is kept too.
  return lstat(r->name, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == r->device && st.st_ino == r->inode;
}

// Runs as an exit handler. A run without errors keeps its outputs, and only the records are freed.
void remove_outputs_of_failed_run() {
  if (run_failed || error_count > 0 || catastrophe_count > 0 || be_error_count > 0) remove_output_files();
  for (output_file_record* r = output_files.exchange(nullptr); r;) {
    output_file_record* next = r->next;
    std::free(r->name);
    delete r;
    r = next;
  }
}
}  // namespace

void record_output_file(const char* name, FILE* stream) {
  struct stat st;
  // Devices and pipes are not recorded, so an output sent to /dev/null can never lead to its
  // removal.
  if (!stream || fstat(fileno(stream), &st) != 0 || !S_ISREG(st.st_mode)) return;
  auto* r = new output_file_record{output_files.load(), strdup(name), st.st_dev, st.st_ino};
  output_files.store(r);
  // The exchange answers true from the second record on, so the handler is registered once.
  if (!exit_handler_set.exchange(true)) std::atexit(remove_outputs_of_failed_run);
}

void note_failed_run() { run_failed = true; }

bool run_has_failed() { return run_failed; }

// Records stay on the list, and a file already gone fails the identity test, so a second call does
// no harm. Only lstat and unlink are used, which lets the signal path share it.
void remove_output_files() {
  for (output_file_record* r = output_files.load(); r; r = r->next)
    if (output_still_there(r)) unlink(r->name);
}

void unlink_output_files_from_signal() { remove_output_files(); }

void remove_run_files_from_signal() {
  unlink_temp_files_from_signal();
  unlink_output_files_from_signal();
  daro::CoreDeleteOutputFromSignal();
}

FILE* open_input_file(const char* name, file_status* status) { return open_file_status(name, status, "rb"); }

// 0 is success, 1 a failed flush or an earlier stream error, 2 a failed close, which replaces a 1.
// Standard output is flushed but stays open for later use.
int close_file_status(FILE* stream, int* error_number) {
  *error_number = 0;
  int result = 0;
  if (std::fflush(stream) != 0 || std::ferror(stream)) {
    *error_number = errno;
    result = 1;
  }
  if (stream == stdout) return result;
  if (std::fclose(stream) != 0) {
    *error_number = errno;
    return 2;
  }
  return result;
}

void remove_file(const char* name) {
  if (std::remove(name) != 0) report_file_delete_error(errno, name);
}

bool is_regular_file(const char* name) {
  struct stat st;
  return stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

bool is_directory(const char* name) {
  struct stat st;
  return stat(name, &st) == 0 && S_ISDIR(st.st_mode);
}

// The text is the modification time in local time. ctime_r ends it with a newline, which is
// dropped on request; `text` is untouched when the answer is false.
bool file_time_text(const char* name, bool cut_newline, std::string& text) {
  struct stat st;
  if (stat(name, &st) != 0) return false;
  char buffer[64];
  if (!ctime_r(&st.st_mtime, buffer)) return false;
  text = buffer;
  if (cut_newline && !text.empty() && text.back() == '\n') text.pop_back();
  return true;
}

bool is_absolute_path(const char* path) { return path[0] == '/'; }

// cwd_name is left as it was, so names made absolute through it still start from the earlier
// directory.
void change_directory(const char* name) {
  if (chdir(name) != 0) catastrophe_here_str(name, 643);
}

std::string current_directory() {
  // The buffer grows by 256 bytes as long as the system says it is too small; any other failure
  // gives an empty string. Going through c_str() cuts off the unused zeros.
  for (size_t size = 256;; size += 256) {
    std::string buffer(size, '\0');
    if (getcwd(buffer.data(), size)) return std::string(buffer.c_str());
    if (errno != ERANGE) return std::string();
  }
}

// Answers one byte of UTF-8 per call and keeps the rest of the character in `pending`: unit 0x20AC
// becomes E2 82 AC, so E2 is returned now and 82 and AC by the next two calls. -1 is the end of
// the stream, also when a single odd byte is left.
int read_utf16_char(utf16_reader* reader, FILE* stream) {
  if (reader->pending_next < reader->pending_count) return reader->pending[reader->pending_next++];
  reader->pending_next = reader->pending_count = 0;
  auto read_unit = [&]() -> long {
    int a = std::fgetc(stream);
    if (a == EOF) return -1;
    int b = std::fgetc(stream);
    if (b == EOF) return -1;
    return reader->byte_order == ENC_UTF16BE ? (a << 8 | b) : (b << 8 | a);
  };
  long unit = read_unit();
  if (unit < 0) return -1;
  uint32_t code = static_cast<uint32_t>(unit);
  if (code >= 0xD800 && code <= 0xDFFF) {
    // A low surrogate without a high one before it is no character and becomes '?'.
    if (code > 0xDBFF) return '?';
    long low = read_unit();
    if (low < 0xDC00 || low > 0xDFFF) {
      // The unit after a lone high surrogate is a character of its own.
      if (low >= 0) std::fseek(stream, -2, SEEK_CUR);
      return '?';
    }
    // Each surrogate carries ten bits: D83D and DE00 give 0x3D << 10 | 0x200 = 0xF600, and adding
    // 0x10000 makes 0x1F600.
    code = 0x10000 + ((code & 0x3FF) << 10 | (static_cast<uint32_t>(low) & 0x3FF));
  }
  if (code < 0x80) return static_cast<int>(code);
  char bytes[4];
  int n = utf8_encode(code, bytes);
  for (int i = 1; i < n; ++i) reader->pending[reader->pending_count++] = static_cast<unsigned char>(bytes[i]);
  return static_cast<unsigned char>(bytes[0]);
}

// ---------------------------------------------------------------------------
// Directory lists.

static dir_list_node* free_nodes = nullptr;

// Takes a node from the free list when there is one. All fields are set anew, so nothing of the
// earlier use remains.
static dir_list_node* new_node(const char* name, int32_t value, int32_t extra) {
  dir_list_node* node = free_nodes;
  if (node)
    free_nodes = node->next;
  else
    node = new dir_list_node;
  *node = dir_list_node{name, value, extra, nullptr};
  return node;
}

void dir_list_append(dir_list* list, const char* name, int32_t value, int32_t extra) {
  dir_list_node* node = new_node(name, value, extra);
  if (list->tail)
    list->tail->next = node;
  else
    list->head = node;
  list->tail = node;
}

void dir_list_push(dir_list* list, const char* name) {
  dir_list_node* node = new_node(name, 0, 0);
  node->next = list->head;
  list->head = node;
  // Only a push onto an empty list changes the tail; without this a later append would replace the
  // head and lose the pushed node.
  if (!list->tail) list->tail = node;
}

// Empties a list; its nodes are kept for reuse.
static void dir_list_clear(dir_list* list) {
  if (list->tail) {
    // The tail joins the whole chain to the free list in one step, however long the list is.
    list->tail->next = free_nodes;
    free_nodes = list->head;
  }
  *list = dir_list{};
}

void add_option_directory(const char* name, int32_t value, int32_t extra) {
  dir_list_append(&option_dir_list, name, value, extra);
}

// With stacking each directory entered gets its own node; without it one node is reused for the
// current directory. The first call pushes in either mode, so that there is a head to take
// `value`.
void enter_include_directory(const char* directory, int32_t value) {
  if (!relative_includes_allowed) warning_here(1637);
  if (include_dir_stacking || !include_dir_stack.head)
    dir_list_push(&include_dir_stack, directory);
  else
    include_dir_stack.head->name = directory;
  include_dir_stack.head->value = value;
}

// With stacking the entry is popped and `directory` is not used, as the enclosing one is below it.
// Without stacking the caller passes the directory to go back to.
void leave_include_directory(const char* directory, int32_t value) {
  if (include_dir_stacking) {
    dir_list_node* node = include_dir_stack.head;
    if (node) {
      include_dir_stack.head = node->next;
      // A tail left pointing at the freed node would make the next append link to a node outside
      // the list.
      if (!include_dir_stack.head) include_dir_stack.tail = nullptr;
      node->next = free_nodes;
      free_nodes = node;
    }
  } else if (include_dir_stack.head) {
    include_dir_stack.head->name = directory;
  }
  if (include_dir_stack.head) include_dir_stack.head->value = value;
}

// cwd_name has to be set before, which init_host_files_early does.
void add_current_directory() { dir_list_append(&option_dir_list, cwd_name, 0, 0); }

// ---------------------------------------------------------------------------
// Temporary files. The list is read by the termination handler, so every
// change keeps it whole at each store.

namespace {
struct temp_file_record {
  std::atomic<temp_file_record*> next;
  char* name;
  FILE* stream;
};
}  // namespace

static std::atomic<temp_file_record*> temp_files{nullptr};
static std::string temp_dir;
static bool temp_dir_found = false;
static unsigned long temp_sequence = 0;

// TMPDIR is consulted only when TMP is not set at all; a TMP that is set but empty gives "/tmp/".
// The result ends in a slash and is kept until reset_temp_directory.
const char* temp_directory() {
  if (!temp_dir_found) {
    const char* dir = std::getenv("TMP");
    if (!dir) dir = std::getenv("TMPDIR");
    temp_dir = dir && *dir ? dir : "/tmp/";
    if (temp_dir.back() != '/') temp_dir += '/';
    temp_dir_found = true;
  }
  return temp_dir.c_str();
}

void reset_temp_directory() { temp_dir_found = false; }

FILE* make_temp_file_name(bool binary) {
  const char* dir = temp_directory();
  // The longest directory accepted has 126 characters; 127 + 24 already exceeds 150.
  if (std::strlen(dir) + 24 > 150) catastrophe_here_str(dir, 165);
  std::string name;
  for (int attempt = 0; attempt < 21; ++attempt) {
    // The sequence and process id keep names recognisable; the random tail
    // makes them unpredictable, and mkstemp creates the file exclusively,
    // readable by this user only.
    name = std::string(dir) + "wendo" + std::to_string(temp_sequence++) + "_" + std::to_string(getpid()) +
           "_XXXXXX";
    int fd = mkstemp(name.data());
    // Each attempt takes a new sequence number, so a failure is retried with another name, 21
    // times in all.
    if (fd < 0) continue;
    FILE* stream = fdopen(fd, binary ? "w+b" : "w+");
    if (!stream) {
      close(fd);
      unlink(name.c_str());
      continue;
    }
    temp_file_record* record = new temp_file_record;
    record->name = strdup(name.c_str());
    record->stream = stream;
    record->next.store(temp_files.load());
    // Linked only when name, stream and next are set, as the termination handler may walk the list
    // right after this store.
    temp_files.store(record);
    return stream;
  }
  catastrophe_at_str_str(1852, "temporary", name.c_str(), &error_position);
}

// The file loses its name as soon as it is open and lives only as long as the stream, so it needs
// no record on the temporary list. `made` gets the path even on failure, for use in a message.
FILE* open_scratch_file(const char* name, std::string* made) {
  std::string path;
  int fd = -1;
  if (name) {
    path = name;
    // O_EXCL refuses a name that already exists, a symbolic link included, so no existing file is
    // ever opened or unlinked here.
    fd = open(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  } else {
    const char* dir = temp_directory();
    for (int attempt = 0; attempt < 21 && fd < 0; ++attempt) {
      path = std::string(dir) + "wendo" + std::to_string(temp_sequence++) + "_" + std::to_string(getpid()) +
             "_XXXXXX";
      fd = mkostemp(path.data(), O_CLOEXEC);
      // Only a clash of names is worth another attempt; other errors would come back each time.
      if (fd < 0 && errno != EEXIST) break;
    }
  }
  *made = path;
  if (fd < 0) return nullptr;
  unlink(path.c_str());
  FILE* stream = fdopen(fd, "w+");
  if (!stream) {
    // close may change errno, and the caller needs the reason why fdopen failed.
    const int saved = errno;
    close(fd);
    errno = saved;
  }
  return stream;
}

// Takes the record of `stream` (or the first one when null) off the list.
static temp_file_record* unlink_record(FILE* stream) {
  // Walks the links themselves rather than the records, so the first record is removed in the same
  // way as one in the middle.
  for (std::atomic<temp_file_record*>* link = &temp_files; temp_file_record* record = link->load();
       link = &record->next) {
    if (!stream || record->stream == stream) {
      // One store takes the record out, and its own next pointer stays intact, so a handler
      // standing on it can still go on. The caller then owns the record and has to free it.
      link->store(record->next.load());
      return record;
    }
  }
  return nullptr;
}

void close_temp_file(FILE* stream) {
  // Off the list before its name is freed, so that the handler never reads a freed name. A stream
  // without a record is only closed.
  temp_file_record* record = unlink_record(stream);
  std::fclose(stream);
  if (!record) return;
  std::remove(record->name);
  std::free(record->name);
  delete record;
}

void remove_temp_files() {
  while (temp_file_record* record = unlink_record(nullptr)) {
    std::fclose(record->stream);
    std::remove(record->name);
    std::free(record->name);
    delete record;
  }
}

void unlink_temp_files_from_signal() {
  for (temp_file_record* record = temp_files.load(); record; record = record->next.load()) unlink(record->name);
}

// ---------------------------------------------------------------------------
// Canonical names.

std::string canonical_path(const char* path, bool keep_relative) {
  // Works on the text alone: links are not resolved and the file need not exist. "/a/./b//../c"
  // gives "/a/c"; with keep_relative, "../x/../y" gives "../y" and "a/.." gives an empty string.
  std::string full = path;
  bool absolute = is_absolute_path(path);
  if (!absolute && !keep_relative) {
    full = (cwd_name ? std::string(cwd_name) : current_directory()) + "/" + full;
    absolute = is_absolute_path(full.c_str());
  }
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < full.size()) {
    while (i < full.size() && full[i] == '/') ++i;
    size_t start = i;
    while (i < full.size() && full[i] != '/') ++i;
    // Only slashes were left, so there is no further part.
    if (i == start) break;
    std::string part = full.substr(start, i - start);
    if (part == ".") continue;
    if (part == "..") {
      // Above the root is the root; a relative path keeps the ".." it
      // cannot resolve, so that different files never compare equal.
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else if (!absolute)
        parts.push_back(part);
      continue;
    }
    parts.push_back(part);
  }
  std::string result = absolute ? "/" : "";
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) result += '/';
    result += parts[k];
  }
  return result;
}

// 0 means equal, as with strcmp.
int canonical_names_equal(bool keep_relative, const char* name1, const char* name2) {
  return canonical_path(name1, keep_relative) == canonical_path(name2, keep_relative) ? 0 : 1;
}

bool is_within_directory(const char* directory, const char* path) {
  std::string dir = canonical_path(directory, false);
  std::string full = canonical_path(path, false);
  if (full == dir) return true;
  // The root needs its own case, since it already ends in the slash that the general test expects
  // after the directory.
  if (dir == "/") return !full.empty() && full[0] == '/';
  // The slash test keeps "/usr/include/x.h" from counting as inside "/usr/inc". The size is
  // compared first, so the index stays within the path.
  return full.size() > dir.size() && full.compare(0, dir.size(), dir) == 0 && full[dir.size()] == '/';
}

std::string canonical_absolute_path(const char* path) { return canonical_path(path, false); }

// Bytes are compared as unsigned, so characters from 0x80 up sort after ASCII. A negative limit
// means up to the terminator; "ab" and "ac" are equal with limit 1.
int compare_file_names(const char* a, const char* b, int limit) {
  for (int i = 0; limit < 0 || i < limit; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x - y;
    if (x == 0) break;
  }
  return 0;
}

// 0 is a match. `bracketed` removes the first and last character, so "<sys/a.h>" is compared as
// "sys/a.h"; a name too short for both becomes empty.
int include_names_match(const char* name1, const char* name2, bool bracketed, bool flag) {
  std::string a = name1, b = name2;
  if (bracketed) {
    a = a.size() >= 2 ? a.substr(1, a.size() - 2) : std::string();
    b = b.size() >= 2 ? b.substr(1, b.size() - 2) : std::string();
  }
  if (compare_file_names(base_name_of(a.c_str()), base_name_of(b.c_str()), -1) != 0) return 1;
  const char* dir1 = intern_directory_of_path(a.c_str(), false);
  const char* dir2 = intern_directory_of_path(b.c_str(), false);
  // Both come from the unit pool, where equal text means an equal pointer, so the costlier
  // canonical comparison runs only for different spellings. With `flag` set, "" and "./" still
  // match.
  if (dir1 == dir2) return 0;
  return canonical_names_equal(flag, dir1, dir2) == 0 ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Set-up.

void init_host_files_early() {
  dir_list_clear(&include_dir_stack);
  dir_list_clear(&libpath_list);
  dir_list_clear(&option_dir_list);
  // Done after the lists are emptied, as their entries may refer to these names. The permanent
  // pool is kept.
  unit_directories.clear();
  forget_input_files();
  // Static, because cwd_name points into it after the return; the pointer is taken again after
  // each assignment, which may move the text.
  static std::string cwd;
  cwd = current_directory();
  cwd_name = cwd.c_str();
  relative_includes_allowed = true;
  include_dir_stacking = false;
  encoding_detection = true;
  default_source_encoding = ENC_PLAIN;
}
