// The assembly output channel.
#include "cor/output/asm_output.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "assembler/cia_ring.h"
#include "cfe/driver/compile_driver.h"
#include "cfe/driver/host_files.h"
#include "com/driver/command_line.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/version.h"
#include "cor/output/asm_options.h"
#include "cor/ra/ira.h"

std::FILE* asm_data_stream;
long asm_pipe_connect_timeout_ms = 300000;

namespace {

constexpr std::size_t pipe_half_size = 32768;
constexpr std::size_t file_buffer_size = 10240;

struct asm_pipe_buffer {
  char halves[2][pipe_half_size];
  int active = 0;
  std::size_t fill = 0;  // bytes formatted into the active half
  int fd = -1;
};

struct asm_output_channel {
  asm_channel_kind kind = asm_channel_kind::file;
  std::string name;
  bool open = false;
  std::FILE* file = nullptr;
  asm_pipe_buffer* pipe = nullptr;
  bool header_written = false;
  bool exit_handler_registered = false;
};

asm_output_channel channel;
void (*cg_file_header_writer)() = nullptr;

struct weak_symbol {
  std::string name;
  std::string alias;  // empty: none
  symbol_binding binding;
};
std::vector<weak_symbol> pending_weak_symbols;

[[noreturn]] void fail_with_1036(const std::string& text) {
  Report_Msg(1036, text.c_str());
  std::exit(1);
}

constexpr int msg_cant_open_file = 1032;  // "Can't open file (%s)"
constexpr int msg_could_not_write = 1034;  // "Could not write to %s"
bool in_exit_handlers = false;

// The output name cannot be opened or may not be written: the catalogue's
// "Can't open file (%s)" with the name and the reason, which ends the run.
[[noreturn]] void refuse_output(const char* name, const char* reason) {
  const std::string text = std::string(name) + ": " + reason;
  Report_Msg(msg_cant_open_file, text.c_str());
  std::exit(4);
}

// A write or the close of the assembly file failed (a full disk): the run
// fails and the partial file goes (the list of outputs removes it at exit).
// Inside the exit handlers the process may not exit again: the file is
// removed here and the process ends at once.
void assembly_file_failed() {
  channel.open = false;
  const bool failed_before = run_has_failed();
  note_failed_run();
  if (!in_exit_handlers) {
    Report_Msg(msg_could_not_write, channel.name.c_str());
    std::exit(4);
  }
  // A run that failed already has said why and chosen its status.
  if (failed_before) return;
  std::fflush(stdout);
  std::fprintf(stderr, "Could not write to %s\n", channel.name.c_str());
  std::fflush(stderr);
  remove_output_files();
  _exit(4);
}

void exit_handler_for_atexit() {
  in_exit_handlers = true;
  // The driver finishes the channel itself before every exit of a run that
  // went to its end. Reaching here with the integrated assembler still
  // open means that the run was ended by an error: the assembler is
  // stopped rather than left to write an object from part of the text.
  if (channel.open && channel.kind == asm_channel_kind::integrated_assembler) {
    channel.open = false;
    CiaAbort();
    return;
  }
  asm_output_exit_handler();
}

void register_exit_handler() {
  if (channel.exit_handler_registered) return;
  channel.exit_handler_registered = true;
  std::atexit(exit_handler_for_atexit);
}

// The user's private directory for FIFOs: owned by the user, mode 0700,
// not a symbolic link. Answers an empty text when it cannot be had.
std::string private_fifo_directory() {
  const char* base = nullptr;
  for (const char* var : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* v = std::getenv(var);
    if (v && v[0] == '/') {
      base = v;
      break;
    }
  }
  std::string dir = base ? base : "/tmp";
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  dir += "/korvoyorcf-" + std::to_string(static_cast<unsigned long>(getuid()));
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
  struct stat st;
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
      (st.st_mode & 077) != 0)
    return std::string();
  return dir;
}

void open_pipe(const char* name) {
  const std::string path = asm_pipe_path(name);
  if (path.empty()) {
    char text[600];
    std::snprintf(text, sizeof text, "Unable to create pipe server %s (%u)", name,
                  static_cast<unsigned>(EACCES));
    fail_with_1036(text);
  }
  // A FIFO left behind by an earlier run of this user is replaced; anything
  // else at that path is refused rather than followed or removed.
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode) && st.st_uid == getuid())
    unlink(path.c_str());
  if (mkfifo(path.c_str(), 0600) != 0) {
    char text[600];
    std::snprintf(text, sizeof text, "Unable to create pipe server %s (%u)", name,
                  static_cast<unsigned>(errno));
    fail_with_1036(text);
  }
  // Wait a bounded time for the reader: opening the writing end without
  // blocking fails with ENXIO until a reader has the FIFO open.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(asm_pipe_connect_timeout_ms);
  int fd;
  for (;;) {
    fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) break;
    const int err = errno;
    if ((err != ENXIO && err != EINTR) || std::chrono::steady_clock::now() >= deadline) {
      unlink(path.c_str());
      char text[100];
      std::snprintf(text, sizeof text, "Unable to connect to pipe client (code %u)",
                    static_cast<unsigned>(err == ENXIO ? ETIMEDOUT : err));
      fail_with_1036(text);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The reader holds the FIFO open now; the name is no longer needed.
  unlink(path.c_str());
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // A reader that goes away must give a write error, not end the process.
  std::signal(SIGPIPE, SIG_IGN);
  channel.pipe = new asm_pipe_buffer;
  channel.pipe->fd = fd;
}

void open_file(const char* name) {
  if (channel.open) Fatal_Error("open_asm_output_file: %s already open", name);
  if (is_input_file(name)) refuse_output(name, "it is an input of this compilation");
  std::FILE* f = std::fopen(name, "w");
  if (!f) refuse_output(name, std::strerror(errno));
  record_output_file(name, f);
  if (std::strcmp(name, "/dev/tty") == 0) {
    std::setvbuf(f, nullptr, _IONBF, 0);
  } else if (std::setvbuf(f, nullptr, _IOFBF, file_buffer_size) != 0) {
    fail_with_1036(name);
  }
  channel.file = f;
}

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void flush_active_half() {
  asm_pipe_buffer& p = *channel.pipe;
  if (p.fill > 0 && !write_all(p.fd, p.halves[p.active], p.fill))
    Fatal_Error("Unable to write pipe active buffer");
  p.active ^= 1;
  p.fill = 0;
}

void pipe_asm(const char* format, va_list args) {
  if (channel.kind != asm_channel_kind::pipe) Fatal_Error("pipe_asm: should be writing to file");
  asm_pipe_buffer& p = *channel.pipe;
  va_list again;
  va_copy(again, args);
  int n = std::vsnprintf(p.halves[p.active] + p.fill, pipe_half_size - p.fill, format, args);
  if (n >= 0 && static_cast<std::size_t>(n) < pipe_half_size - p.fill) {
    p.fill += static_cast<std::size_t>(n);
    va_end(again);
    return;
  }
  flush_active_half();
  n = std::vsnprintf(p.halves[p.active], pipe_half_size, format, again);
  va_end(again);
  if (n < 0 || static_cast<std::size_t>(n) >= pipe_half_size)
    Fatal_Error("The pipe buffers are too small for the output data");
  p.fill = static_cast<std::size_t>(n);
}

void write_asm_to_file(const char* format, va_list args) {
  if (channel.kind == asm_channel_kind::integrated_assembler)
    Fatal_Error("write_asm_to_file: should be using Compiler Integrated Assembler");
  if (channel.kind == asm_channel_kind::pipe) Fatal_Error("write_asm_to_file: should be piping");
  if (!channel.file) Fatal_Error("write_asm_to_file: the output file is not open");
  std::vfprintf(channel.file, format, args);
}

void write_asm(const char* format, va_list args) {
  if (!channel.open) Fatal_Error("print_asm: the assembly output channel is not open");
  switch (channel.kind) {
    case asm_channel_kind::pipe: pipe_asm(format, args); break;
    case asm_channel_kind::file: write_asm_to_file(format, args); break;
    case asm_channel_kind::integrated_assembler: {
      int n = CiaWriteLine(format, args);
      if (n < 0) Fatal_Error("Out of memory in %s", "CiaWriteLine");
      break;
    }
  }
}

}  // namespace

void print_asm_text(const char* text, std::size_t length) {
  if (channel.open && channel.kind == asm_channel_kind::integrated_assembler) {
    if (CiaWriteText(text, length) < 0) Fatal_Error("Out of memory in %s", "CiaWriteLine");
    return;
  }
  // Written as it stands rather than formatted (a line of assembly each
  // time); the text ends at its first NUL, as "%s" would print it.
  if (channel.open && channel.kind == asm_channel_kind::file && channel.file) {
    std::fwrite(text, 1, strnlen(text, length), channel.file);
    return;
  }
  print_asm("%s", text);
}

std::string asm_pipe_path(const char* name) {
  if (std::strchr(name, '/')) return name;
  const std::string dir = private_fifo_directory();
  if (dir.empty()) return dir;
  return dir + "/" + name;
}

void open_asm_output_as(asm_channel_kind kind, const char* name) {
  if (channel.open) {
    if (kind == asm_channel_kind::file) Fatal_Error("open_asm_output_file: %s already open", name);
    return;
  }
  channel.kind = kind;
  channel.name = name ? name : "";
  switch (kind) {
    case asm_channel_kind::integrated_assembler: {
      // The assembler writes the object at the end; the inputs are all
      // read by now (the front end is done when the first routine comes).
      if (is_input_file(name)) refuse_output(name, "it is an input of this compilation");
      // The thread keeps reading the name after this call returns.
      static std::string object_name;
      object_name = channel.name;
      CiaThreadParam param{object_name.c_str(), nullptr};
      CiaSetTimeout(asm_timeout_ms);
      if (!CiaAllocRing() || !CiaStartThread(&param)) {
        SET_ERROR_SITE("asm_output.cpp", __LINE__);
        Internal_Error("Unable to initialize integrated assembler.");
      }
      break;
    }
    case asm_channel_kind::pipe:
      if (!name) Fatal_Error("open_asm_output_pipe: should open a file");
      open_pipe(name);
      break;
    case asm_channel_kind::file:
      open_file(channel.name.c_str());
      break;
  }
  channel.open = true;
  register_exit_handler();
}

void open_asm_output() {
  // The connection wait is bounded even when the assembler's time-out is
  // switched off.
  asm_pipe_connect_timeout_ms = asm_timeout_ms ? static_cast<long>(asm_timeout_ms) : 300000;
  asm_channel_kind kind = asm_channel_kind::file;
  if (use_integrated_assembler) kind = asm_channel_kind::integrated_assembler;
  else if (output_is_pipe) kind = asm_channel_kind::pipe;
  open_asm_output_as(kind, output_name);
}

bool asm_output_is_open() { return channel.open; }

void print_asm(const char* format, ...) {
  va_list args;
  va_start(args, format);
  write_asm(format, args);
  va_end(args);
}

int write_asm_escaped_string(const char* text) {
  if (!std::strpbrk(text, "\\\"")) {
    print_asm_text(text, std::strlen(text));
    return 0;
  }
  const std::size_t len = std::strlen(text);
  char* copy = static_cast<char*>(std::malloc(2 * len + 1));
  if (!copy) return -1;
  char* out = copy;
  for (const char* p = text; *p; ++p) {
    if (*p == '\\' || *p == '"') *out++ = '\\';
    *out++ = *p;
  }
  *out = '\0';
  print_asm_text(copy, static_cast<std::size_t>(out - copy));
  std::free(copy);
  return 0;
}

int asm_output_error() {
  if (channel.kind == asm_channel_kind::file && channel.file) return std::ferror(channel.file);
  return 0;
}

void print_data_stream(const char* format, ...) {
  if (!asm_data_stream) Fatal_Error("print_data_stream: the data stream is not open");
  va_list args;
  va_start(args, format);
  std::vfprintf(asm_data_stream, format, args);
  va_end(args);
}

void asm_output_exit_handler() {
  if (!channel.open) return;
  switch (channel.kind) {
    case asm_channel_kind::integrated_assembler: {
      // A run that stopped part way leaves the assembler part of the text:
      // it is stopped, not asked to assemble it (which would only report
      // the labels the rest of the text would have defined).
      if (run_has_failed()) {
        channel.open = false;
        CiaAbort();
        return;
      }
      if (!CiaStopRequested()) CiaEndInput();
      int status = CiaWaitForAssembler();
      channel.open = false;
      if (status != 0) Report_Msg(1048, "Integrated Assembler Errors", "");
      return;
    }
    case asm_channel_kind::pipe:
      if (channel.pipe) {
        asm_pipe_buffer& p = *channel.pipe;
        if (p.fill > 0 && !write_all(p.fd, p.halves[p.active], p.fill)) {
          channel.open = false;
          Fatal_Error("Unable to write pipe active buffer");
        }
        ::close(p.fd);
        delete channel.pipe;
        channel.pipe = nullptr;
      }
      break;
    case asm_channel_kind::file:
      if (channel.file) {
        // The close is the last write: a full disk may show only here.
        std::FILE* f = channel.file;
        channel.file = nullptr;
        bool written = std::fflush(f) == 0 && !std::ferror(f);
        if (std::fclose(f) != 0) written = false;
        if (!written) assembly_file_failed();
      }
      break;
  }
  channel.open = false;
}

const char* asm_source_base_name() {
  const char* name = primary_source_name ? primary_source_name : "";
  const char* base = name;
  for (const char* p = name; *p; ++p)
    if (*p == '/' || *p == '\\') base = p + 1;
  return base;
}

// A text for one comment line of the file header: control characters
// (a line end above all) written as octal escapes, the rest as it is.
static std::string comment_line_text(const char* text) {
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p < 0x20 || *p == 0x7f) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%03o", *p);
      out += escape;
    } else {
      out += static_cast<char>(*p);
    }
  }
  return out;
}

void set_cg_file_header_writer(void (*writer)()) { cg_file_header_writer = writer; }

void emit_asm_file_header() {
  if (channel.header_written) return;
  channel.header_written = true;
  // A new file: no routine of another one answers for its calls.
  Init_IRA();
  const char* base = asm_source_base_name();
  // The names and options are the user's text: a newline in a file name
  // would end the comment and make the rest of the name a statement.
  print_asm("\t%s\t\"%s\"\n", "#.file", comment_line_text(base).c_str());
  print_asm("%s\tOptions: %s\n", " #", comment_line_text(asm_options_text.c_str()).c_str());
  if (primary_source_name && std::strcmp(base, primary_source_name) != 0)
    print_asm("%s\tSource File: %s\n", " #", comment_line_text(primary_source_name).c_str());
  if (!ctrl_num(CTRL_noident)) {
    print_asm("\t.ident\t\"");
    write_asm_escaped_string(version_banner(0));
    print_asm("\"\n");
  }
  if (cg_file_header_writer) cg_file_header_writer();
}

void add_weak_symbol(const char* name, const char* alias) {
  pending_weak_symbols.push_back({name, alias ? alias : "", symbol_binding::weak});
}

void add_alias_symbol(const char* name, const char* target, symbol_binding binding) {
  pending_weak_symbols.push_back({name, target, binding});
}

void emit_weak_symbols() {
  for (const weak_symbol& w : pending_weak_symbols) {
    if (w.binding != symbol_binding::local)
      print_asm(w.binding == symbol_binding::weak ? "\t.weak\t%s\n" : "\t.globl\t%s\n", w.name.c_str());
    if (!w.alias.empty()) print_asm("\t%s\t= %s\n", w.name.c_str(), w.alias.c_str());
  }
  pending_weak_symbols.clear();
}

void reset_asm_output() {
  if (channel.pipe) {
    if (channel.pipe->fd >= 0) ::close(channel.pipe->fd);
    delete channel.pipe;
  }
  if (channel.file) std::fclose(channel.file);
  const bool registered = channel.exit_handler_registered;
  channel = asm_output_channel{};
  channel.exit_handler_registered = registered;
  pending_weak_symbols.clear();
  asm_data_stream = nullptr;
}
