#include "assembler/asm_input.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "assembler/asm_cond.h"
#include "assembler/asm_conditional.h"
#include "assembler/asm_hooks.h"
#include "assembler/asm_host.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_nametab.h"
#include "assembler/asm_options.h"
#include "assembler/asm_outfile.h"
#include "assembler/asm_pool.h"
#include "assembler/asm_section.h"
#include "assembler/asm_stmt.h"

namespace daro {

InputFrame* g_input_top;
const char* g_line_cursor;
AsmName* g_current_file;
int g_current_line;
bool g_end_of_input;
char* g_statement;
char* g_cursor;

namespace {

char* g_stmt_end;        // one past the last usable byte (room for the NUL)
size_t g_stmt_size;
size_t g_stmt_used;      // bytes written by the last statement, cleared next time
bool g_block_comment;

struct CachedFile {
  CachedFile* next;
  AsmName* name;
  int key;
  const char* text;
  size_t size;
  uint64_t dev;
  uint64_t ino;
};
CachedFile* g_file_cache;
// Standard input read as source, and its identity when it is a file.
const char* g_stdin_text;
size_t g_stdin_size;
bool g_stdin_read;
uint64_t g_stdin_dev;
uint64_t g_stdin_ino;

struct DepName {
  DepName* next;
  char* name;
};
DepName* g_deps;
DepName* g_deps_tail;
size_t g_dep_count;

// The pipe record.
constexpr size_t kPipeBufferSize = 0x400000;
int g_pipe = -1;
char* g_pipe_buffer;
size_t g_pipe_data;      // bytes of data in the buffer
long g_pipe_lines;       // complete lines received so far

int (*g_line_source)(bool);

const char kEmpty[] = "";

inline bool LineEnd(char c) { return c == '\n' || c == '\r'; }

// The next line; a line marker may have set the number near its limit.
inline void NextLine() {
  if (g_current_line < INT_MAX) ++g_current_line;
}

inline void Put(char*& out, char c) {
  if (out >= g_stmt_end) out = CoreGrowStatementBuffer(out, 1);
  *out++ = c;
}

// Characters the statement reader copies as they stand (none of those its
// switch treats apart).
struct OrdinaryTable {
  bool is[256];
  constexpr OrdinaryTable() : is() {
    for (int c = 0; c < 256; ++c) is[c] = true;
    for (unsigned char c : {'\0', '\n', '\r', ';', ' ', '\t', '"', '\'', '#', '/', '\\'}) is[c] = false;
  }
};
constexpr OrdinaryTable kOrdinary;
inline bool OrdinaryChar(char c) { return kOrdinary.is[static_cast<unsigned char>(c)]; }

// Skips a line end and its partner character (CR LF and LF CR count once).
inline const char* SkipLineEnd(const char* p) {
  char other = *p == '\n' ? '\r' : '\n';
  ++p;
  if (*p == other) ++p;
  return p;
}

// A NUL byte inside a source text (not the one that ends it) separates
// statements, as GNU as reads it, instead of ending the input unseen.
bool EmbeddedNul(const char* p) {
  if (*p) return false;
  if (g_stdin_text && p >= g_stdin_text && p < g_stdin_text + g_stdin_size) return true;
  for (CachedFile* c = g_file_cache; c; c = c->next)
    if (p >= c->text && p < c->text + c->size) return true;
  return false;
}

const char* ToLineEnd(const char* p) {
  while ((*p || EmbeddedNul(p)) && !LineEnd(*p)) ++p;
  return p;
}

[[noreturn]] void ReaderError(const char* p, char* out, const char* message) {
  // Leave the cursor past the offending text so that the next read goes on.
  g_line_cursor = p;
  *out = 0;
  AsmError("%s", message);
}

// A line marker: blanks, a number, blanks and a double-quoted file name
// after a '#' at the start of a line. Returns the end of the marker's line,
// or null when the text is not a marker.
const char* LineMarker(const char* p, char* out) {
  const char* q = p + 1;
  while (*q == ' ' || *q == '\t') ++q;
  if (*q < '0' || *q > '9') return nullptr;
  long long n = 0;
  bool too_large = false;
  for (; *q >= '0' && *q <= '9'; ++q) {
    n = n * 10 + (*q - '0');
    if (n > INT_MAX) {
      too_large = true;
      n = 0;
    }
  }
  while (*q == ' ' || *q == '\t') ++q;
  if (*q != '"') return nullptr;
  const char* s = ++q;
  size_t len = 0;
  while (*q && !LineEnd(*q) && *q != '"') {
    if (*q == '\\' && q[1] && !LineEnd(q[1])) ++q;
    ++q;
    ++len;
  }
  if (*q != '"') return nullptr;
  if (g_asm_options.pipe_input)
    ReaderError(ToLineEnd(q), out, "Setting the line number is not supported in pipe mode");
  if (too_large) ReaderError(ToLineEnd(q), out, "Line number out of range in line marker");
  auto* name = static_cast<char*>(AsmNew(len + 1));
  size_t i = 0;
  for (const char* r = s; r < q; ++r) {
    if (*r == '\\') ++r;
    name[i++] = *r;
  }
  name[i] = 0;
  g_current_file = NametabIntern(i, name);
  AsmFree(name);
  if (g_asm_options.dependency_file) DepListAdd(g_current_file->text);
  g_current_line = int(n - 1);
  return ToLineEnd(q);
}

bool FileReadable(const char* path) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  close(fd);
  return ok;
}

}  // namespace

void CoreDropStatement() { g_cursor = const_cast<char*>(kEmpty); }

char* CoreGrowStatementBuffer(char* pos, size_t need) {
  size_t offset = size_t(pos - g_statement);
  size_t grow = g_stmt_size / 2 > need ? g_stmt_size / 2 : need;
  size_t size = g_stmt_size + grow;
  auto* fresh = static_cast<char*>(std::realloc(g_statement, size));
  if (!fresh) AsmFatal("Out of memory. Tried to allocate %u bytes", unsigned(size));
  std::memset(fresh + g_stmt_size, 0, size - g_stmt_size);
  g_statement = fresh;
  g_stmt_size = size;
  g_stmt_end = fresh + size - 1;
  return fresh + offset;
}

char* CoreAppendChar(char* out, char c) {
  Put(out, c);
  return out;
}

char* CoreAppendBytes(char* out, const char* bytes, size_t n) {
  if (out + n > g_stmt_end) out = CoreGrowStatementBuffer(out, n);
  std::memcpy(out, bytes, n);
  return out + n;
}

char* CoreAppendText(char* out, const char* text) { return CoreAppendBytes(out, text, std::strlen(text)); }

char* CoreCopyChar(char* out) {
  Put(out, *g_line_cursor++);
  return out;
}

int CoreReadFileLine(bool substitute) {
  g_char_class[0] = kClassEndOfText;
  g_char_class[int('\n')] = kClassLineEnd;
  g_char_class[int('\r')] = kClassLineEnd;
  g_char_class[int(';')] = kClassSeparator;
  const char* p = g_line_cursor;
  char* out = g_statement;
  bool at_line_start = true;
  bool newline_seen = false;

  // Separators before the statement; every empty line yields one empty
  // statement.
  for (;;) {
    char c = *p;
    if (c == ';' || EmbeddedNul(p)) {
      ++p;
      at_line_start = false;
      continue;
    }
    if (LineEnd(c)) {
      if (newline_seen) {
        g_line_cursor = p;
        *out = 0;
        return 0;
      }
      p = SkipLineEnd(p);
      NextLine();
      at_line_start = true;
      newline_seen = true;
      continue;
    }
    if (c == 0) {
      // A comment still open at the end of a file would take the rest of
      // the input (or of the including file) with it unseen.
      if (g_block_comment && (!g_input_top || g_input_top->kind != kFrameMacro)) {
        g_block_comment = false;
        g_line_cursor = p;
        *out = 0;
        AsmError("End of file in comment");
      }
      if (!g_input_top) {
        g_line_cursor = p;
        *out = 0;
        return 1;
      }
      if (g_input_top->kind == kFrameMacro) {
        g_line_cursor = p;
        *out = 0;
        AsmError("Reached end of file in macro expansion");
      }
      if (!substitute) {
        g_line_cursor = p;
        *out = 0;
        AsmError("Reached end of file in macro definition");
      }
      CorePopInclude();
      p = g_line_cursor;
      at_line_start = false;
      continue;
    }
    break;
  }

  // An open block comment runs to its end or to the end of the line.
  if (g_block_comment) {
    while (*p && !LineEnd(*p) && !(p[0] == '*' && p[1] == '/')) ++p;
    if (*p == '*') {
      p += 2;
      g_block_comment = false;
      while (*p == ' ' || *p == '\t') ++p;
    }
    at_line_start = false;
  }

  if (at_line_start && *p == '#') {
    if (const char* end = LineMarker(p, out)) {
      g_line_cursor = end;
      *out = 0;
      return 0;
    }
    // "#line" and any other '#' make the line a comment.
    p = ToLineEnd(p);
  }

  for (;;) {
    char c = *p;
    switch (c) {
      case 0:
      case '\n':
      case '\r':
      case ';':
        goto done;
      case ' ':
      case '\t':
        Put(out, ' ');
        ++p;
        while (*p == ' ' || *p == '\t') ++p;
        break;
      case '"':
        Put(out, '"');
        ++p;
        for (;;) {
          char ch = *p;
          if (ch == 0 || LineEnd(ch)) break;   // a string open at the line end ends there
          if (ch == '\\') {
            if (substitute && g_asm_hooks.substitute_arg) {
              g_line_cursor = p;
              if (g_asm_hooks.substitute_arg(&out)) {
                p = g_line_cursor;
                continue;
              }
            }
            Put(out, '\\');
            ++p;
            if (*p && !LineEnd(*p)) Put(out, *p++);
            continue;
          }
          Put(out, ch);
          ++p;
          if (ch == '"') break;
        }
        break;
      case '\'':
        Put(out, '\'');
        ++p;
        while (*p && !LineEnd(*p)) {
          char ch = *p++;
          Put(out, ch);
          if (ch == '\'') break;
        }
        break;
      case '#':
        p = ToLineEnd(p);
        goto done;
      case '/':
        if (p[1] == '/') {
          p = ToLineEnd(p);
          goto done;
        }
        if (p[1] == '*') {
          p += 2;
          while (*p && !LineEnd(*p) && !(p[0] == '*' && p[1] == '/')) ++p;
          if (*p != '*') {
            g_block_comment = true;
            goto done;
          }
          p += 2;
          if (out > g_statement && out[-1] == ' ')
            while (*p == ' ' || *p == '\t') ++p;
          break;
        }
        Put(out, '/');
        ++p;
        break;
      case '\\':
        if (g_asm_options.pipe_input)
          ReaderError(ToLineEnd(p), out, "Line continuations are not supported in pipe mode");
        if (LineEnd(p[1])) {
          p = SkipLineEnd(p + 1);
          NextLine();
          if (out > g_statement && out[-1] == ' ' && (*p == ' ' || *p == '\t')) --out;
          break;
        }
        if (substitute && g_asm_hooks.substitute_arg) {
          g_line_cursor = p;
          if (g_asm_hooks.substitute_arg(&out)) {
            p = g_line_cursor;
            break;
          }
        }
        Put(out, '\\');
        ++p;
        break;
      default: {
        // A run of ordinary characters is copied at once: most of a line.
        const char* run = p + 1;
        while (OrdinaryChar(*run)) ++run;
        const size_t n = size_t(run - p);
        if (out + n > g_stmt_end) out = CoreGrowStatementBuffer(out, n);
        std::memcpy(out, p, n);
        out += n;
        p = run;
        break;
      }
    }
  }
done:
  if (out > g_statement && out[-1] == ' ') --out;
  *out = 0;
  g_stmt_used = size_t(out - g_statement);
  g_line_cursor = p;
  return 0;
}

int CoreReadRingLine(bool substitute) {
  // The line end that closes a ring line is taken with the next line: read
  // on its own it made an empty statement, a second read of every line.
  if (!g_input_top && !g_block_comment && LineEnd(g_line_cursor[0]) && g_line_cursor[1] == 0) {
    NextLine();
    ++g_line_cursor;
  }
  if (*g_line_cursor == 0 && !g_input_top) {
    const char* text = g_asm_hooks.ring_read_line ? g_asm_hooks.ring_read_line() : nullptr;
    if (!text) {
      g_end_of_input = true;
      g_statement[0] = 0;
      return 0;
    }
    g_line_cursor = text;
  }
  CoreReadFileLine(substitute);
  return 0;
}

namespace {

// Moves the unread text to the front and reads until at least one more line
// is complete; false at the end of the input.
bool CorePipeFill() {
  if (!g_pipe_buffer) AsmInternalCheck("asm_input.cpp", __LINE__);
  if (g_line_cursor < g_pipe_buffer || g_line_cursor > g_pipe_buffer + g_pipe_data)
    AsmInternalCheck("asm_input.cpp", __LINE__);
  size_t pending = g_pipe_data - size_t(g_line_cursor - g_pipe_buffer);
  std::memmove(g_pipe_buffer, g_line_cursor, pending);
  g_pipe_data = pending;
  g_line_cursor = g_pipe_buffer;
  for (;;) {
    size_t room = kPipeBufferSize - 1 - g_pipe_data;
    if (room == 0) AsmFatal("Line too long in pipe input");
    size_t n = HostReadPipe(g_pipe, g_pipe_buffer + g_pipe_data, room);
    if (n == 0) {
      g_pipe_buffer[g_pipe_data] = 0;
      if (g_pipe_data == 0) return false;
      // The last line of the input has no line end.
      ++g_pipe_lines;
      return true;
    }
    long ends = 0;
    for (size_t i = g_pipe_data; i < g_pipe_data + n; ++i)
      if (g_pipe_buffer[i] == '\n' || g_pipe_buffer[i] == 0) ++ends;
    g_pipe_data += n;
    g_pipe_buffer[g_pipe_data] = 0;
    if (ends) {
      g_pipe_lines += ends;
      return true;
    }
  }
}

}  // namespace

int CoreReadPipeLine(bool substitute) {
  if (g_current_line >= g_pipe_lines) {
    if (!CorePipeFill()) {
      g_statement[0] = 0;
      return 1;
    }
  }
  return CoreReadFileLine(substitute);
}

void CoreOpenInputPipe(const char* name) {
  if (g_pipe >= 0) AsmInternalCheck("asm_input.cpp", __LINE__);
  g_pipe = HostOpenPipe(name);
  if (g_pipe < 0) AsmFatal("Unable to open pipe '%s'", name);
  g_pipe_buffer = static_cast<char*>(AsmNew(kPipeBufferSize));
  g_pipe_buffer[0] = 0;
  g_pipe_data = 0;
  g_pipe_lines = 0;
  g_line_cursor = g_pipe_buffer;
}

const char* CoreReadSourceFile(const char* name, int key, size_t* size_out) {
  if (std::strcmp(name, "--") == 0) {
    size_t cap = 16384, len = 0;
    auto* buf = static_cast<char*>(AsmNew(cap + 1));
    for (;;) {
      ssize_t n = read(0, buf + len, cap - len);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      len += size_t(n);
      if (len == cap) {
        auto* bigger = static_cast<char*>(AsmNew(cap + 16384 + 1));
        std::memcpy(bigger, buf, len);
        AsmFree(buf);
        buf = bigger;
        cap += 16384;
      }
    }
    buf[len] = 0;
    g_stdin_text = buf;
    g_stdin_size = len;
    if (size_out) *size_out = len;
    struct stat st;
    if (fstat(0, &st) == 0 && S_ISREG(st.st_mode)) {
      g_stdin_read = true;
      g_stdin_dev = uint64_t(st.st_dev);
      g_stdin_ino = uint64_t(st.st_ino);
    }
    return buf;
  }
  AsmName* interned = NametabInternString(name);
  for (CachedFile* c = g_file_cache; c; c = c->next) {
    if (c->name == interned && c->key == key) {
      if (size_out) *size_out = c->size;
      return c->text;
    }
  }
  int fd = open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) AsmFatal("Could not open file %s", name);
  struct stat st;
  if (fstat(fd, &st) != 0) {
    int err = errno;
    close(fd);
    AsmFatal("Could not read file %s (System error %d)", name, err);
  }
  if (S_ISDIR(st.st_mode)) {
    close(fd);
    AsmFatal("Could not read file %s (System error %d)", name, EISDIR);
  }
  size_t size = size_t(st.st_size);
  auto* text = static_cast<char*>(AsmNew(size + 1));
  size_t got = 0;
  while (got < size) {
    ssize_t n = read(fd, text + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      close(fd);
      AsmFatal("Could not complete read of file %s (System error %d)", name, err);
    }
    if (n == 0) break;
    got += size_t(n);
  }
  close(fd);
  if (got != size) AsmFatal("Could not read file %s Expected %d bytes but read %d", name, int(size), int(got));
  text[size] = 0;
  auto* c = static_cast<CachedFile*>(AsmNew(sizeof(CachedFile)));
  c->name = interned;
  c->key = key;
  c->text = text;
  c->size = size;
  c->dev = uint64_t(st.st_dev);
  c->ino = uint64_t(st.st_ino);
  c->next = g_file_cache;
  g_file_cache = c;
  if (size_out) *size_out = size;
  return text;
}

bool CoreWasRead(uint64_t dev, uint64_t ino) {
  if (g_stdin_read && g_stdin_dev == dev && g_stdin_ino == ino) return true;
  for (CachedFile* c = g_file_cache; c; c = c->next)
    if (c->dev == dev && c->ino == ino) return true;
  return false;
}

char* HostFullPathAlloc(const char* name) {
  char resolved[PATH_MAX];
  if (realpath(name, resolved)) return AsmStrDup(resolved, std::strlen(resolved));
  if (name[0] == '/') return AsmStrDup(name, std::strlen(name));
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return AsmStrDup(name, std::strlen(name));
  size_t a = std::strlen(cwd), b = std::strlen(name);
  auto* p = static_cast<char*>(AsmNew(a + b + 2));
  std::memcpy(p, cwd, a);
  p[a] = '/';
  std::memcpy(p + a + 1, name, b + 1);
  return p;
}

char* HostDirectoryOf(const char* name) {
  char* full = HostFullPathAlloc(name);
  char* slash = std::strrchr(full, '/');
  if (slash) slash[slash == full ? 1 : 0] = 0;
  return full;
}

AsmName* CoreFindIncludeFile(const char* name, size_t len) {
  char path[PATH_MAX];
  if (len >= sizeof path) AsmError("Error finding include file %.*s", int(len), name);
  std::memcpy(path, name, len);
  path[len] = 0;
  if (FileReadable(path)) {
    char* full = HostFullPathAlloc(path);
    AsmName* n = NametabInternString(full);
    AsmFree(full);
    return n;
  }
  if (path[0] != '/') {
    for (AsmIncludeDir* d = g_asm_options.include_dirs; d; d = d->next) {
      size_t dl = d->dir->len;
      bool slash = dl > 0 && d->dir->text[dl - 1] == '/';
      size_t total = dl + (slash ? 0 : 1) + len;
      if (total >= sizeof path) AsmError("Error finding include file %.*s", int(len), name);
      std::memcpy(path, d->dir->text, dl);
      if (!slash) path[dl] = '/';
      std::memcpy(path + dl + (slash ? 0 : 1), name, len);
      path[total] = 0;
      if (FileReadable(path)) {
        char* full = HostFullPathAlloc(path);
        AsmName* n = NametabInternString(full);
        AsmFree(full);
        return n;
      }
    }
  }
  return NametabIntern(len, name);
}

void CoreAddIncludeDir(const char* dir) {
  auto* d = static_cast<AsmIncludeDir*>(AsmNewZero(sizeof(AsmIncludeDir)));
  d->dir = NametabInternString(dir);
  if (g_asm_options.include_dirs_tail) g_asm_options.include_dirs_tail->next = d;
  else g_asm_options.include_dirs = d;
  g_asm_options.include_dirs_tail = d;
}

void CoreHoldSources(InputFrame* chain) {
  if (chain) ++chain->refs;
}

void CoreReleaseSources(InputFrame* chain) {
  while (chain && --chain->refs == 0) {
    InputFrame* outer = chain->outer;
    if (chain->release) chain->release(chain);
    AsmFree(chain);
    chain = outer;
  }
}

void CoreSetSources(InputFrame* chain) {
  CoreHoldSources(chain);
  CoreReleaseSources(g_input_top);
  g_input_top = chain;
}

InputFrame* CorePushInputFrame(int kind) {
  auto* f = static_cast<InputFrame*>(AsmNewZero(sizeof(InputFrame)));
  f->kind = kind;
  f->outer = g_input_top;
  f->saved_line = g_current_line;
  f->saved_file = g_current_file;
  f->saved_cursor = g_line_cursor;
  f->bottom = g_input_top ? g_input_top->bottom : f;
  f->depth = (g_input_top ? g_input_top->depth : 0) + (kind == kFrameInclude);
  f->macro_depth = (g_input_top ? g_input_top->macro_depth : 0) + (kind == kFrameMacro);
  // The current stack's hold moves to the new frame, which holds the old
  // top in its place.
  f->refs = 1;
  g_input_top = f;
  return f;
}

void CorePopInclude() {
  InputFrame* top = g_input_top;
  if (!top) AsmInternalCheck("asm_input.cpp", __LINE__);
  g_line_cursor = top->saved_cursor;
  g_current_file = top->saved_file;
  g_current_line = top->saved_line;
  CoreSetSources(top->outer);
}

void CoreIncludeFile(const char* name, size_t len) {
  if (g_input_top && g_input_top->depth >= kIncludeDepthLimit)
    AsmFatal("Include files nested too deeply (more than %d levels)", kIncludeDepthLimit);
  AsmName* path = CoreFindIncludeFile(name, len);
  const char* text = CoreReadSourceFile(path->text, 0, nullptr);
  CorePushInputFrame(kFrameInclude);
  if (g_asm_options.dependency_file) DepListAdd(path->text);
  g_current_file = path;
  g_current_line = 1;
  g_line_cursor = text;
}

void DepListAdd(const char* name) {
  for (DepName* d = g_deps; d; d = d->next)
    if (std::strcmp(d->name, name) == 0) return;
  auto* d = static_cast<DepName*>(AsmNewZero(sizeof(DepName)));
  d->name = AsmStrDup(name, std::strlen(name));
  if (g_deps_tail) g_deps_tail->next = d;
  else g_deps = d;
  g_deps_tail = d;
  ++g_dep_count;
}

void DepListFree() {
  while (g_deps) {
    DepName* next = g_deps->next;
    AsmFree(g_deps->name);
    AsmFree(g_deps);
    g_deps = next;
  }
  g_deps_tail = nullptr;
  g_dep_count = 0;
}

bool CoreHasBlank(const char* text) { return std::strpbrk(text, " \t") != nullptr; }

void CoreWriteDependencyFile() {
  const char* file = g_asm_options.dependency_file;
  FILE* f = std::fopen(file, "w");
  if (!f) AsmError("Could not open dependency output file %s", file);
  CreatedFile created;
  CoreNoteCreated(&created, f);
  const char* target = g_asm_options.output_file ? g_asm_options.output_file : "";
  std::fprintf(f, CoreHasBlank(target) ? "\"%s\":" : "%s:", target);
  size_t count = 0;
  for (DepName* d = g_deps; d; d = d->next, ++count) {
    if (count && count % 2 == 0) std::fputs(" \\\n", f);
    std::fprintf(f, CoreHasBlank(d->name) ? " \"%s\"" : " %s", d->name);
  }
  const char* input = g_asm_options.input_file ? g_asm_options.input_file : "";
  size_t il = std::strlen(input);
  if (il >= 4 && std::strcmp(input + il - 4, ".tmp") == 0) {
    std::fputs(" \n", f);
  } else {
    if (count && count % 2 == 0) std::fputs(" \\\n", f);
    std::fprintf(f, CoreHasBlank(input) ? " \"%s\"\n" : " %s\n", input);
  }
  bool failed = std::ferror(f) != 0;
  if (std::fclose(f) != 0) failed = true;
  if (failed) {
    // A cut-off list would leave make with wrong dependencies.
    CoreRemoveCreated(file, &created);
    AsmError("Error writing dependency file %s", file);
  }
}

void CoreAssemble(AsmName* input) {
  if (g_asm_options.input_from_compiler) {
    g_line_cursor = kEmpty;
    g_line_source = CoreReadRingLine;
  } else if (g_asm_options.pipe_input) {
    CoreOpenInputPipe(input->text);
    g_line_source = CoreReadPipeLine;
  } else {
    g_line_cursor = CoreReadSourceFile(input->text, 0, nullptr);
    g_line_source = CoreReadFileLine;
  }
  NametabBuildTables();
  CoreSelectText(nullptr, nullptr, 0);
  g_current_file = input;
  g_current_line = 1;
  CorePushBlock(kBlockBottom, true);
  if (!g_statement) {
    g_stmt_size = 256;
    g_statement = static_cast<char*>(std::calloc(g_stmt_size, 1));
    if (!g_statement) AsmFatal("Out of memory");
    g_stmt_end = g_statement + g_stmt_size - 1;
  }
  if (g_asm_options.input_from_compiler) {
    // Take the first ring line now: the end of input may come at once.
    const char* text = g_asm_hooks.ring_read_line ? g_asm_hooks.ring_read_line() : nullptr;
    if (text) g_line_cursor = text;
    else g_end_of_input = true;
  }
  AsmErrorContext ctx;
  AsmErrorContext* saved = g_asm_error_context;
  g_asm_error_context = &ctx;
  if (setjmp(ctx.buf) != 0) {
    // The statement was dropped; go on with the next one.
  }
  while (!g_end_of_input) {
    if (g_stmt_used) std::memset(g_statement, 0, g_stmt_used + 1);
    g_stmt_used = 0;
    if (g_line_source(true) == 1) break;
    if (g_statement[0]) {
      if (g_asm_hooks.dbg_line_record) g_asm_hooks.dbg_line_record();
      CoreProcessStatement();
    }
  }
  g_statement[0] = 0;
  CoreCheckClosedAtEnd();
  g_asm_error_context = saved;
}

void InputReset() {
  g_input_top = nullptr;
  g_line_cursor = kEmpty;
  g_current_file = nullptr;
  g_current_line = 0;
  g_end_of_input = false;
  if (g_statement) {
    std::memset(g_statement, 0, g_stmt_size);
  }
  g_stmt_used = 0;
  g_cursor = g_statement;
  g_block_comment = false;
  g_file_cache = nullptr;
  g_stdin_read = false;
  g_stdin_text = nullptr;
  g_stdin_size = 0;
  g_deps = g_deps_tail = nullptr;
  g_dep_count = 0;
  if (g_pipe >= 0) HostCloseHandle(g_pipe);
  g_pipe = -1;
  g_pipe_buffer = nullptr;
  g_pipe_data = 0;
  g_pipe_lines = 0;
  g_line_source = nullptr;
}

}  // namespace daro
