// Precompiled header files: the header stop, the check records, the file
// layout with its checksum, writing, validation and the automatic mode.
#include "cfe/pch/pch_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "cfe/decl/decl_loop.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/config_dump.h"
#include "cfe/driver/ctrl_fe_bridge.h"
#include "cfe/driver/fe_option_proc.h"
#include "cfe/driver/fe_options.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/host_files.h"
#include "cfe/driver/out_of_memory.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/il/il_code.h"
#include "cfe/lex/line_reader.h"
#include "cfe/lex/source_files.h"
#include "cfe/pch/pch_bytes.h"
#include "cfe/pch/pch_messages.h"
#include "cfe/pch/pch_state.h"
#include "cfe/pp/directives.h"
#include "cfe/pp/pp_output.h"
#include "cfe/types/target_desc.h"
#include "com/driver/command_line.h"
#include "com/driver/host_layer.h"

namespace {

// Raised whenever the layout or the meaning of a record changes: it is
// part of the build identity record, so an older file is refused.
constexpr int pch_layout_version = 7;

// Option codes of kind-2 records.
enum : int { pc_build_identity = 23 };

// What the current unit knows.
struct pch_unit_state {
  bool disabled = false;
  bool creation_blocked = false;
  const char* blocked_reason = "the header prefix holds #line or #pragma no_pch";
  bool create_pending = false;
  std::string output_name;
  std::vector<pch_check_record> directives;  // this unit's prefix
  std::vector<pch_check_record> options;     // this run's option records
  std::uint32_t stop_line = 0;               // last physical line of the stop directive
  std::string text;                          // the primary source as read ahead
  std::string state;                         // captured at the header stop
  const char* state_reason = "the header prefix was not reached";
  pch_prefix_state* load = nullptr;          // decoded, restored before the first line
};
pch_unit_state unit;

std::string version_text() {
  char text[128];
  std::snprintf(text, sizeof text, "WENDO C/C++ version %s (%s %s)\n", fe_version_number, fe_build_date,
                fe_build_time);
  return text;
}

// The build identity: this layout and the target's data model, which the
// option records alone do not show.
std::string build_identity_text() {
  char text[256];
  std::snprintf(text, sizeof text,
                "layout %d; big-endian=%d pointer=%llu long=%llu long-double=%llu wchar_t=%llu signed-char=%d "
                "64-bit=%d",
                pch_layout_version, TARG_LITTLE_ENDIAN ? 0 : 1, static_cast<unsigned long long>(TARG_SIZEOF_POINTER),
                static_cast<unsigned long long>(TARG_SIZEOF_LONG),
                static_cast<unsigned long long>(TARG_SIZEOF_LONG_DOUBLE),
                static_cast<unsigned long long>(targ_wchar_t_size), targ_has_signed_chars() ? 1 : 0,
                targ_64bit_mode);
  return text;
}

// --- Bytes ----------------------------------------------------------------------------------------

void put_record(std::string& out, const pch_check_record& r) {
  put32(out, static_cast<std::uint32_t>(r.kind));
  put32(out, static_cast<std::uint32_t>(r.value));
  if (r.kind == 1) out.push_back(static_cast<char>(r.flag));
  if (r.text.empty())
    put32(out, 0);
  else
    put_string(out, r.text);
  put32(out, r.position.seq);
  put32(out, r.position.column);
}

bool get_records(byte_reader& in, std::vector<pch_check_record>* list) {
  for (;;) {
    std::uint32_t kind = static_cast<std::uint32_t>(in.get(4));
    if (in.bad) return false;
    if (kind == 0) return true;
    if (kind != 1 && kind != 2) return false;
    pch_check_record r{};
    r.kind = static_cast<int>(kind);
    r.value = static_cast<int>(in.get(4));
    if (kind == 1) r.flag = static_cast<int>(in.get(1));
    r.text = in.get_string();
    r.position.seq = static_cast<std::uint32_t>(in.get(4));
    r.position.column = static_cast<std::uint16_t>(in.get(4));
    if (in.bad) return false;
    list->push_back(std::move(r));
  }
}

// --- The header stop --------------------------------------------------------------------------------

const char* const directive_spellings[] = {
#define DIRECTIVE(code, name, spelling) spelling,
#include "cfe/pp/directive_codes.def"
#undef DIRECTIVE
};

int directive_code_of(const std::string& name) {
  if (name.empty()) return dc_null;
  if (std::isdigit(static_cast<unsigned char>(name[0]))) return dc_line_marker;
  for (int code = 0; code < static_cast<int>(sizeof directive_spellings / sizeof *directive_spellings); ++code)
    if (*directive_spellings[code] && name == directive_spellings[code]) return code;
  return dc_unknown;
}

// Whether an #include's text names the header stop file.
bool names_file(const std::string& include_text, const char* name) {
  if (!name || !*name || include_text.size() < 2) return false;
  char open = include_text[0];
  char close = include_text.back();
  if (!((open == '"' && close == '"') || (open == '<' && close == '>'))) return false;
  return include_text.substr(1, include_text.size() - 2) == name;
}

}  // namespace

bool find_header_stop(const std::string& text, const char* hdrstop_name,
                      std::vector<pch_check_record>* directives, bool* blocked) {
  directives->clear();
  *blocked = false;
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (n >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
  std::uint32_t line = 1;
  std::vector<std::uint32_t> end_lines;
  bool stop_noted = false;
  while (i < n && !stop_noted) {
    // One logical line with splices joined, comments turned into one space
    // and runs of white space outside literals made one space.
    std::string buf;
    std::uint32_t first_line = line;
    bool space_pending = false;
    while (i < n) {
      char c = text[i];
      if (c == '\\' && i + 1 < n && (text[i + 1] == '\n' || (text[i + 1] == '\r' && i + 2 < n && text[i + 2] == '\n'))) {
        i += text[i + 1] == '\n' ? 2 : 3;
        ++line;
        continue;
      }
      if (c == '\n') {
        ++i;
        ++line;
        break;
      }
      if (c == '/' && i + 1 < n && text[i + 1] == '*') {
        std::size_t close = text.find("*/", i + 2);
        std::size_t stop = close == std::string::npos ? n : close + 2;
        line += static_cast<std::uint32_t>(std::count(text.begin() + static_cast<long>(i), text.begin() + static_cast<long>(stop), '\n'));
        i = stop;
        space_pending = true;
        continue;
      }
      if (c == '/' && i + 1 < n && text[i + 1] == '/') {
        while (i < n && text[i] != '\n') ++i;
        continue;
      }
      if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        space_pending = true;
        ++i;
        continue;
      }
      if (space_pending && !buf.empty()) buf.push_back(' ');
      space_pending = false;
      if (c == '"' || c == '\'') {
        buf.push_back(c);
        ++i;
        while (i < n && text[i] != c && text[i] != '\n') {
          if (text[i] == '\\' && i + 1 < n && text[i + 1] != '\n') buf.push_back(text[i++]);
          buf.push_back(text[i++]);
        }
        if (i < n && text[i] == c) buf.push_back(text[i++]);
        continue;
      }
      buf.push_back(c);
      ++i;
    }
    if (buf.empty()) continue;
    if (buf[0] != '#') break;  // the first line that is not a directive ends the prefix
    std::size_t p = 1;
    if (p < buf.size() && buf[p] == ' ') ++p;
    std::size_t name_start = p;
    while (p < buf.size() && (std::isalnum(static_cast<unsigned char>(buf[p])) || buf[p] == '_')) ++p;
    std::string name = buf.substr(name_start, p - name_start);
    if (p < buf.size() && buf[p] == ' ') ++p;
    pch_check_record r{};
    r.kind = 2;
    r.value = directive_code_of(name);
    r.text = r.value == dc_line_marker ? buf.substr(name_start) : buf.substr(p);
    r.position.seq = first_line;
    r.position.column = 1;
    if (r.value == dc_line || r.value == dc_line_marker) *blocked = true;
    if (r.value == dc_pragma) {
      if (r.text == "no_pch") *blocked = true;
      if (r.text == "hdrstop" || r.text.compare(0, 8, "hdrstop ") == 0) stop_noted = true;
    }
    if (r.value == dc_include && names_file(r.text, hdrstop_name)) stop_noted = true;
    directives->push_back(std::move(r));
    end_lines.push_back(line - 1);
  }
  // The stop is the last directive outside any conditional that may end
  // a prefix; a stop noted by hdrstop ends the list where it was met.
  int nesting = 0;
  std::size_t stop = 0;
  bool found = false;
  for (std::size_t k = 0; k < directives->size(); ++k) {
    int code = (*directives)[k].value;
    if (code == dc_if || code == dc_ifdef || code == dc_ifndef) {
      ++nesting;
      continue;
    }
    if (code == dc_endif) {
      if (nesting == 0) return false;
      --nesting;
    }
    bool candidate = code == dc_endif || code == dc_include || code == dc_define || code == dc_pragma ||
                     code == dc_using;
    if (nesting == 0 && candidate) {
      stop = k;
      found = true;
    }
  }
  if (!found) return false;
  directives->resize(stop + 1);
  // The end line of the stop directive (a spliced directive ends later).
  directives->back().matched = static_cast<int>(end_lines[stop]);
  return true;
}

std::string encode_pch_image(pch_image& image, bool complete) {
  std::string out = version_text();
  out.push_back('\0');
  put32(out, complete ? 1 : 0);
  put_string(out, image.current_directory);
  put_string(out, image.primary_directory);
  put_string(out, image.primary_name);
  for (const pch_check_record& r : image.options) put_record(out, r);
  put32(out, 0);
  for (const pch_check_record& r : image.directives) put_record(out, r);
  put32(out, 0);
  for (const pch_header_file& h : image.headers) {
    put_string(out, h.path);
    put64(out, static_cast<std::uint64_t>(h.modification_time));
    put32(out, h.system_header);
  }
  put32(out, 0);
  // No mapped blocks: the state is a run of sections of plain values.
  put32(out, 0);
  put32(out, 0);
  put32(out, static_cast<std::uint32_t>(image.state.size()));
  // The state (taken over) is the bulk of a large file: the rest goes in
  // front of it, within the room its capture left.
  image.state.insert(0, out);
  put64(image.state, checksum_of(image.state.data(), image.state.size()));
  return std::move(image.state);
}

int decode_pch_image(const char* bytes, std::size_t size, pch_image* image, std::size_t* state_at) {
  std::string version = version_text();
  if (size < version.size() + 1 || std::memcmp(bytes, version.data(), version.size()) != 0 ||
      bytes[version.size()] != '\0')
    return 628;
  byte_reader in{bytes, version.size() + 1, size};
  if (in.get(4) == 0) return in.bad ? 628 : 2385;
  // Nothing after the version is read before the checksum vouches for it.
  if (size < in.at + 8) return 628;
  std::size_t body = size - 8;
  byte_reader sum{bytes, body, size};
  if (sum.get(8) != checksum_of(bytes, body)) return 628;
  in.end = body;
  image->current_directory = in.get_string();
  image->primary_directory = in.get_string();
  image->primary_name = in.get_string();
  if (in.bad || !get_records(in, &image->options) || !get_records(in, &image->directives)) return 628;
  for (;;) {
    bool present = false;
    std::string path = in.get_string(&present);
    if (in.bad) return 628;
    if (!present) break;
    pch_header_file h{path, static_cast<std::int64_t>(in.get(8)), static_cast<std::uint32_t>(in.get(4))};
    image->headers.push_back(std::move(h));
  }
  std::uint32_t capacity = static_cast<std::uint32_t>(in.get(4));
  std::uint32_t blocks = static_cast<std::uint32_t>(in.get(4));
  std::uint32_t state = static_cast<std::uint32_t>(in.get(4));
  (void)capacity;
  if (in.bad || blocks != 0 || in.end - in.at != state) return 628;
  if (state_at)
    *state_at = in.at;
  else
    image->state.assign(bytes + in.at, state);
  return 0;
}

namespace {

// --- The current unit's records ---------------------------------------------------------------------

const char* option_name(int id, int value) {
  for (int i = 0; i < fe_option_table_size; ++i)
    if (fe_option_table[i].id == id && fe_option_table[i].value == value) return fe_option_table[i].name;
  for (int i = 0; i < fe_option_table_size; ++i)
    if (fe_option_table[i].id == id) return fe_option_table[i].name;
  return "";
}

std::vector<pch_check_record> current_option_records() {
  std::vector<pch_check_record> list;
  pch_check_record identity{};
  identity.kind = 2;
  identity.value = pc_build_identity;
  identity.text = build_identity_text();
  list.push_back(identity);
  for (const pch_option_record& o : fe_pch_option_records) {
    pch_check_record r{};
    bool coded = o.option == opt_include_directory || o.option == opt_define_macro ||
                 o.option == opt_undefine_macro;
    r.kind = coded ? 2 : 1;
    r.value = o.option;
    r.flag = coded ? 0 : o.value;
    r.text = o.argument;
    // A switch is shown by its name in the messages.
    if (r.text.empty() && o.option != opt_mirrored_controls) r.text = std::string("--") + option_name(o.option, o.value);
    list.push_back(std::move(r));
  }
  return list;
}

const char* record_prefix(const pch_check_record& r) {
  if (r.kind == 2 && r.value == opt_include_directory) return "-I ";
  if (r.kind == 2 && r.value == opt_define_macro) return "-D";
  if (r.kind == 2 && r.value == opt_undefine_macro) return "-U";
  if (r.kind == 2 && r.value == pc_build_identity) return "C/C++ build mismatch";
  return " ";
}

void option_warning(int n, const pch_check_record& r) {
  bool identity = r.kind == 2 && r.value == pc_build_identity;
  warning_at_str_str(n, &null_source_position, record_prefix(r), identity ? "" : r.text.c_str());
}

bool same_text_ignoring_case(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool records_equal(const pch_check_record& a, const pch_check_record& b) {
  if (a.kind != b.kind || a.value != b.value) return false;
  if (a.kind == 1 && a.flag != b.flag) return false;
  if (a.kind == 2 && a.value == opt_include_directory) return same_text_ignoring_case(a.text, b.text);
  return a.text == b.text;
}

// The option check: 0 when every record has its partner.
int check_options(const std::vector<pch_check_record>& saved, std::vector<pch_check_record> current, bool report) {
  int order = 0;
  for (pch_check_record& r : current) r.matched = r.kind == 2 && r.value == opt_include_directory ? ++order : 0;
  std::vector<bool> used(current.size(), false);
  int saved_order = 0;
  for (const pch_check_record& s : saved) {
    bool include = s.kind == 2 && s.value == opt_include_directory;
    if (include) ++saved_order;
    bool found = false;
    bool out_of_order = false;
    for (std::size_t k = 0; k < current.size() && !found; ++k) {
      if (used[k] || !records_equal(s, current[k])) continue;
      if (include && current[k].matched != saved_order) {
        out_of_order = true;
        continue;
      }
      used[k] = found = true;
    }
    if (!found) {
      if (report) option_warning(out_of_order ? 1640 : 1638, s);
      return 631;
    }
  }
  for (std::size_t k = 0; k < current.size(); ++k)
    if (!used[k]) {
      if (report) option_warning(1639, current[k]);
      return 631;
    }
  return 0;
}

// The directive check: the saved prefix must open the current one, #define
// records in any order within a run of them. *last gets the index of the
// last current record matched.
int check_directives(const std::vector<pch_check_record>& saved, const std::vector<pch_check_record>& current,
                     bool report, std::size_t* last) {
  std::vector<bool> used(current.size(), false);
  std::size_t k = 0;
  *last = 0;
  auto mismatch = [&](const pch_check_record& s, const pch_check_record* c) {
    if (!report) return 632;
    if (c && s.value == dc_include && c->value == dc_include)
      warning_at_str_str(1641, &null_source_position, s.text.c_str(), c->text.c_str());
    else
      warning_at_str(1642, &null_source_position, s.text.c_str());
    return 632;
  };
  for (std::size_t i = 0; i < saved.size();) {
    const pch_check_record& s = saved[i];
    if (s.value == dc_define) {
      std::size_t run_end = i;
      while (run_end < saved.size() && saved[run_end].value == dc_define) ++run_end;
      std::size_t current_end = k;
      while (current_end < current.size() && current[current_end].value == dc_define) ++current_end;
      // The current run's definitions by text, each taken once.
      std::unordered_map<std::string, std::vector<std::size_t>> run;
      for (std::size_t m = current_end; m > k; --m) run[current[m - 1].text].push_back(m - 1);
      for (std::size_t j = i; j < run_end; ++j) {
        auto it = run.find(saved[j].text);
        if (it == run.end() || it->second.empty())
          return mismatch(saved[j], k < current.size() ? &current[k] : nullptr);
        std::size_t m = it->second.back();
        it->second.pop_back();
        used[m] = true;
        *last = std::max(*last, m);
      }
      k += run_end - i;
      i = run_end;
      continue;
    }
    if (k >= current.size() || current[k].value != s.value || current[k].text != s.text)
      return mismatch(s, k < current.size() ? &current[k] : nullptr);
    used[k] = true;
    *last = k;
    ++k;
    ++i;
  }
  return 0;
}

std::int64_t modification_time(const char* path, bool* exists) {
  struct stat st;
  *exists = stat(path, &st) == 0;
  if (!*exists) return 0;
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

bool read_whole_file(const char* path, std::string* bytes, int* error_number) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) {
    *error_number = errno;
    return false;
  }
  char chunk[65536];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes->append(chunk, got);
  bool ok = !std::ferror(f);
  *error_number = errno;
  std::fclose(f);
  return ok;
}

// A header file is read whole only when it starts with this compiler's
// version text and is of a size this compiler writes: a stray large file
// in the header directory costs one small read.
constexpr long long largest_pch_file = 1ll << 30;

// Zeroed pages for *size bytes (rounded up to whole pages there): huge
// pages from half a huge page on.
char* map_pages(std::size_t* size) {
  constexpr std::size_t huge_page_size = std::size_t{2} << 20;
  bool huge = *size >= huge_page_size / 2;
  std::size_t page = huge ? huge_page_size : 4096;
  *size = (*size + page - 1) / page * page;
  return static_cast<char*>(host_pages_map(*size, page, huge));
}

bool read_whole(int fd, char* to, std::size_t size, std::size_t* got) {
  *got = 0;
  while (*got < size) {
    ssize_t n = read(fd, to + *got, size - *got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    *got += static_cast<std::size_t>(n);
  }
  return true;
}

// False when the file cannot be read or does not start with the version
// text; a file that grew since it was measured is read to its measured
// size and one byte more, which the checksum then refuses.
bool read_pch_file(const char* path, pch_file_bytes* bytes) {
  // Opened without waiting: a pipe of that name must not block the run.
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  std::string version = version_text();
  std::string head(version.size() + 1, '\0');
  std::size_t got = 0;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= largest_pch_file &&
            static_cast<std::size_t>(st.st_size) >= head.size() && read_whole(fd, head.data(), head.size(), &got) &&
            got == head.size() && std::memcmp(head.data(), version.c_str(), head.size()) == 0;
  if (ok) {
    std::size_t want = static_cast<std::size_t>(st.st_size) + 1;
    bytes->mapped = want;
    bytes->data = map_pages(&bytes->mapped);
    if (!bytes->data) {
      bytes->mapped = 0;
      ok = false;
    } else {
      std::memcpy(bytes->data, head.data(), head.size());
      ok = read_whole(fd, bytes->data + head.size(), want - head.size(), &got);
      bytes->size = head.size() + got;
    }
  }
  close(fd);
  if (!ok) release_pch_file_bytes(bytes);
  return ok;
}

std::string directory_of(const std::string& path) {
  std::string d = intern_directory_of_path(path.c_str(), false);
  return canonical_path(d.empty() ? "." : d.c_str(), false);
}

// A PCH name below "pch_dir" when relative.
std::string placed_name(const std::string& name) {
  if (name.empty() || is_absolute_path(name.c_str()) || fe_settings.pch_directory.empty()) return name;
  return compose_file_path(fe_settings.pch_directory.c_str(), name.c_str());
}

// A usable file's bytes and where its state lies in them.
struct saved_state_bytes {
  pch_file_bytes file;
  std::size_t at = 0, size = 0;
};

int check_pch_bytes(const pch_file_bytes& bytes, bool report, std::size_t* stop_index, saved_state_bytes* state) {
  pch_image image;
  std::size_t state_at = 0;
  int reason = decode_pch_image(bytes.data, bytes.size, &image, &state_at);
  if (reason) return reason;
  if (image.current_directory != cwd_name) {
    if (!fe_ctrl.pch_override) return 629;
    if (report) warning_at(1801, &null_source_position);
  }
  if (!fe_ctrl.pch_override && image.primary_directory != directory_of(tu_source_name)) {
    if (report) warning_at(1643, &null_source_position);
    return 631;
  }
  reason = check_options(image.options, unit.options, report);
  if (reason) return reason;
  reason = check_directives(image.directives, unit.directives, report, stop_index);
  if (reason) return reason;
  for (const pch_header_file& h : image.headers) {
    bool exists = false;
    if (modification_time(h.path.c_str(), &exists) != h.modification_time || !exists) return 630;
  }
  if (state) {
    state->at = state_at;
    state->size = bytes.size - 8 - state_at;
  }
  return 0;
}

// Runs every check on the file; answers the reason of the first failure
// (0: usable) and *stop_index the current prefix record the file stops at.
// With state, a usable file's bytes are handed over, the state being the
// file's tail but for the checksum.
int validate_pch(const std::string& path, bool report, std::size_t* stop_index, saved_state_bytes* state = nullptr) {
  pch_file_bytes bytes;
  if (!read_pch_file(path.c_str(), &bytes)) return 628;
  int reason = check_pch_bytes(bytes, report, stop_index, state);
  if (!reason && state) {
    release_pch_file_bytes(&state->file);
    state->file = bytes;
  } else {
    release_pch_file_bytes(&bytes);
  }
  return reason;
}

// Reports a refused file by its reason (631 and 632 were reported by the
// check that found them).
void report_rejection(int reason, const std::string& path) {
  if (reason == 631 || reason == 632) return;
  warning_at_str(reason, &null_source_position, path.c_str());
}

void note_state_not_loaded(const std::string& path) {
  // The file's checks hold, but it carries no front-end state this
  // compiler can restore: the prefix is compiled from its source.
  std::fprintf(stderr,
               "\"%s\": precompiled header file \"%s\" matches; loading a saved front-end state is not available "
               "yet: the header prefix is compiled from source\n",
               tu_source_name, path.c_str());
}

// The state of a file whose checks hold is restored before the unit's
// first line is read; a file whose state this compiler cannot restore, or
// cannot take in this run, is noted and the prefix compiled from source.
void restore_saved_state() {
  pch_prefix_state* state = unit.load;
  unit.load = nullptr;
  if (!apply_prefix_state(state) && pch_messages_enabled)
    std::fprintf(stderr, "\"%s\": the saved front-end state does not fit this unit: the header prefix is compiled from source\n",
                 tu_source_name);
  free_prefix_state(state);
}

// The checksum of the primary source's first lines. The lines are passed
// over by their line feeds: a carriage return that ends a line by itself
// (*lone) would make the count differ.
std::uint64_t prefix_lines_sum(std::uint32_t lines, bool* lone) {
  const std::string& text = unit.text;
  std::size_t end = 0;
  for (std::uint32_t line = 0; line < lines && end < text.size(); ++end) {
    if (text[end] == '\n') ++line;
    if (text[end] == '\r' && (end + 1 == text.size() || text[end + 1] != '\n')) *lone = true;
  }
  return checksum_of(text.data(), end);
}

void use_pch_file(const std::string& path, saved_state_bytes& bytes) {
  const char* reason = nullptr;
  pch_prefix_state* state = decode_prefix_state(&bytes.file, bytes.at, bytes.size, &reason);
  // The saved prefix may end before this unit's: its lines must be this
  // unit's first lines byte for byte.
  if (state && !reason) {
    std::uint32_t lines = prefix_state_stop_line(state);
    bool lone = false;
    std::uint64_t sum = prefix_lines_sum(lines, &lone);
    reason = prefix_state_conflict(state, lines, sum);
  }
  if (reason) {
    free_prefix_state(state);
    note_state_not_loaded(path);
    if (fe_settings.sw[opt_pch_verbose] && pch_messages_enabled)
      std::fprintf(stderr, "\"%s\": %s\n", path.c_str(), reason);
    return;
  }
  if (pch_messages_enabled)
    std::fprintf(stderr, "\"%s\": using precompiled header file \"%s\"\n", tu_source_name, path.c_str());
  unit.load = state;
  primary_line_hook = restore_saved_state;
  primary_hook_line = 0;
}

// Where the primary source's first token after the stop stands: past
// blanks, empty lines and comments, the line (*lines after the stop's,
// from 1) and its column; false when a directive comes first (which the
// scanner acts on before that token), a line may be spliced, or there is
// no token.
bool first_token_after_stop(std::uint32_t* lines, std::uint16_t* column) {
  const std::string& text = unit.text;
  std::size_t at = 0;
  for (std::uint32_t line = 0; line < unit.stop_line && at < text.size(); ++at)
    if (text[at] == '\n') ++line;
  std::size_t line_start = at;
  *lines = 1;
  while (at < text.size()) {
    char c = text[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      ++at;
    } else if (c == '\n') {
      line_start = ++at;
      ++*lines;
    } else if (text.compare(at, 2, "//") == 0 || text.compare(at, 2, "/*") == 0) {
      // A backslash in a comment may splice its line with the next.
      bool block = text[at + 1] == '*';
      std::size_t end = block ? text.find("*/", at + 2) : text.find('\n', at);
      if (end == std::string::npos || text.find('\\', at) < end || text.find("??/", at) < end) return false;
      if (!block) {
        at = end;
        continue;
      }
      for (; at < end + 2; ++at)
        if (text[at] == '\n') {
          line_start = at + 1;
          ++*lines;
        }
    } else if (c == '\\' || text.compare(at, 3, "??/") == 0) {
      return false;
    } else {
      if (c == '#' || text.compare(at, 2, "%:") == 0) return false;
      if (at - line_start >= 0xFFFF) return false;
      *column = static_cast<std::uint16_t>(at - line_start + 1);
      return true;
    }
  }
  return false;
}

// The state put off from the stop to the end of the template declaration
// it fell inside.
void finish_put_off_state() {
  const char* reason = nullptr;
  std::uint32_t lines = 0;
  std::uint16_t column = 0;
  bool found = first_token_after_stop(&lines, &column);
  std::string state = finish_prefix_capture(lines, column, &reason);
  stop_prefix_messages();
  if (found) {
    unit.state = std::move(state);
    unit.state_reason = reason;
  }
  std::string().swap(unit.text);
}

void capture_state() {
  bool lone = false;
  std::uint64_t sum = prefix_lines_sum(unit.stop_line, &lone);
  if (lone) {
    unit.state_reason = "the header prefix has a line ended by a carriage return alone";
  } else if (put_off_prefix_capture(unit.stop_line, sum, &unit.state_reason)) {
    // The prefix's messages are kept to the end of its last template.
    close_prefix_listing();
    record_file_listing(false);
    declaration_boundary_hook = finish_put_off_state;
    return;
  } else {
    unit.state = capture_prefix_state(unit.stop_line, sum, &unit.state_reason);
  }
  stop_prefix_messages();
  std::string().swap(unit.text);
  record_file_listing(false);
}

// The candidates of automatic mode, best first by stop position.
std::string find_usable_pch(saved_state_bytes* state) {
  std::vector<std::string> candidates;
  if (!auto_pch_file_name.empty()) {
    candidates.push_back(placed_name(auto_pch_file_name));
  } else {
    std::string dir = fe_settings.pch_directory.empty() ? "." : fe_settings.pch_directory;
    if (DIR* d = opendir(dir.c_str())) {
      while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pch") == 0)
          candidates.push_back(fe_settings.pch_directory.empty() ? name : compose_file_path(dir.c_str(), name.c_str()));
      }
      closedir(d);
    }
    std::sort(candidates.begin(), candidates.end());
  }
  std::string winner;
  std::size_t best = 0;
  bool verbose = fe_settings.sw[opt_pch_verbose] != 0;
  for (const std::string& c : candidates) {
    if (!is_regular_file(c.c_str())) continue;
    // A file of the directory that another user made, or may change, is
    // not taken: its checks are not proof of who wrote it.
    struct stat st;
    if (auto_pch_file_name.empty() && stat(c.c_str(), &st) == 0 &&
        (st.st_uid != geteuid() || (st.st_mode & S_IWOTH) != 0)) {
      if (verbose && pch_messages_enabled)
        std::fprintf(stderr, "\"%s\": not considered: %s\n", c.c_str(),
                     st.st_uid != geteuid() ? "it belongs to another user" : "other users may write it");
      continue;
    }
    std::size_t stop = 0;
    saved_state_bytes bytes;
    int reason = validate_pch(c, verbose, &stop, &bytes);
    if (reason) {
      if (verbose) report_rejection(reason, c);
      // A file whose headers changed is stale: it is removed.
      if (reason == 630) std::remove(c.c_str());
      continue;
    }
    if (winner.empty() || stop > best) {
      winner = c;
      best = stop;
      release_pch_file_bytes(&state->file);
      *state = bytes;
    } else {
      release_pch_file_bytes(&bytes.file);
    }
    if (stop + 1 == unit.directives.size()) break;
  }
  return winner;
}

// The files read for the prefix: the primary source's includes made up to
// the stop directive's last line, with everything they included.
void collect_headers(const il_source_file* file, std::vector<pch_header_file>* out) {
  for (const il_source_file* c = file->first_child; c; c = c->next_sibling) {
    const char* path = c->full_name ? c->full_name : c->file_name;
    if (path && *path) {
      bool exists = false;
      std::int64_t time = modification_time(path, &exists);
      out->push_back({path, exists ? time : 0, (c->file_flags & sff_system_header) ? 1u : 0u});
    }
    collect_headers(c, out);
  }
}

std::vector<pch_header_file> prefix_headers() {
  std::vector<pch_header_file> list;
  il_source_file* primary = source_file_list;
  while (primary && primary->next_sibling) primary = primary->next_sibling;
  if (!primary) return list;
  for (const il_source_file* c = primary->first_child; c; c = c->next_sibling) {
    std::uint32_t line = 0;
    int at_end = 0;
    il_source_file* from = c->first_seq > 1 ? line_map_lookup_physical(c->first_seq - 1, &line, &at_end) : nullptr;
    if (from == primary && line > unit.stop_line) break;
    const char* path = c->full_name ? c->full_name : c->file_name;
    if (path && *path) {
      bool exists = false;
      std::int64_t time = modification_time(path, &exists);
      list.push_back({path, exists ? time : 0, (c->file_flags & sff_system_header) ? 1u : 0u});
    }
    collect_headers(c, &list);
  }
  return list;
}

// Writes the file under a private name beside it and renames it once
// whole, so that no reader ever sees a partial header file.
// Whether the name is that of another output of the run (the assembly or
// object file, a listing, the dependencies, the error output): the header
// file would take its place, or it the header file's.
bool names_other_output(const std::string& name) {
  std::vector<std::string> outputs = {fe_settings.raw_listing_name, fe_settings.xref_file_name,
                                      fe_settings.error_output_name};
  if (output_name && !output_is_pipe) outputs.push_back(output_name);
  if (xref_stream && xref_name) outputs.push_back(xref_name);
  if (dependency_file_name) outputs.push_back(dependency_file_name);
  const std::string path = resolved_file_name(name);
  for (const std::string& o : outputs)
    if (!o.empty() && resolved_file_name(o) == path) return true;
  return false;
}

void write_pch_file(const std::string& name, const std::string& bytes) {
  // Never written over a file the unit read (its source or a header), nor
  // over another output of the run.
  if (name == tu_source_name || is_directory(name.c_str()) || is_input_file(name.c_str()) ||
      names_other_output(name)) {
    file_error_with_reason(8, true, 1854, name.c_str());
    return;
  }
  error_position = null_source_position;  // a failure concerns the file, not a line
  // A device or a pipe (/dev/null) is written in place: a file renamed
  // over it would take the device's place.
  struct stat st;
  if (stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    std::FILE* out = std::fopen(name.c_str(), "wb");
    if (!out) report_file_write_error(errno, 1540);
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    int saved = errno;
    if (std::fclose(out) != 0 && written) {
      written = false;
      saved = errno;
    }
    if (!written) report_file_write_error(saved ? saved : EIO, 1540);
    return;
  }
  // Created exclusively with the usual permissions, and recorded so that
  // an interrupted run leaves no private file behind.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = name + "." + std::to_string(getpid()) + "." + std::to_string(attempt) + ".part";
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) report_file_write_error(errno, 1540);
  std::FILE* out = fdopen(fd, "wb");
  if (!out) {
    int saved = errno;
    close(fd);
    unlink(temp.c_str());
    report_file_write_error(saved, 1540);
  }
  record_output_file(temp.c_str(), out);
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  int saved = errno;
  if (std::fclose(out) != 0 && written) {
    written = false;
    saved = errno;
  }
  if (!written || std::rename(temp.c_str(), name.c_str()) != 0) {
    if (written) saved = errno;
    unlink(temp.c_str());
    report_file_write_error(saved ? saved : EIO, 1540);
  }
}

}  // namespace

void process_pch_at_tu_start() {
  free_prefix_state(unit.load);
  unit = pch_unit_state{};
  stop_prefix_messages();
  record_file_listing(false);
  primary_line_hook = nullptr;
  declaration_boundary_hook = nullptr;
  const front_end_settings& S = fe_settings;
  if (S.pch_mode == pch_mode_none) return;
  note_prefix_start();
  const char* source = tu_source_name;
  if (!source || std::strcmp(source, "-") == 0) {
    unit.disabled = true;
    return;
  }
  // Only a regular file is read ahead of the unit (a device or a pipe
  // could never end, or would lose what is read); opening the source
  // reports any other.
  std::string text;
  int error_number = 0;
  if (!is_regular_file(source) || !read_whole_file(source, &text, &error_number)) {
    unit.disabled = true;
    return;
  }
  if (!find_header_stop(text, hdrstop_file_name.c_str(), &unit.directives, &unit.creation_blocked)) {
    unit.disabled = true;
    if (pch_messages_enabled)
      std::fprintf(stderr, "\"%s\": no precompiled header file %s: the source does not begin with header directives\n",
                   source, S.pch_mode == pch_mode_use ? "used" : S.pch_mode == pch_mode_create ? "created" : "created or used");
    return;
  }
  unit.stop_line = static_cast<std::uint32_t>(unit.directives.back().matched);
  unit.text.swap(text);
  for (pch_check_record& r : unit.directives) r.matched = 0;
  unit.options = current_option_records();

  if (S.pch_mode == pch_mode_use) {
    std::string path = placed_name(S.pch_file_name);
    if (!is_regular_file(path.c_str())) {
      file_status status{};
      struct stat st;
      bool exists = stat(path.c_str(), &st) == 0;
      status.flags = !exists ? FS_NOT_FOUND : S_ISDIR(st.st_mode) ? FS_DIRECTORY : FS_NOT_REGULAR;
      status.error_number = exists ? 0 : ENOENT;
      cannot_open_file_error(path.c_str(), 1854, 4, &status);
      return;
    }
    std::size_t stop = 0;
    saved_state_bytes state;
    int reason = validate_pch(path, true, &stop, &state);
    if (reason) {
      report_rejection(reason, path);
      return;
    }
    use_pch_file(path, state);
    return;
  }
  if (S.pch_mode == pch_mode_automatic) {
    saved_state_bytes state;
    std::string found = find_usable_pch(&state);
    if (!found.empty()) {
      use_pch_file(found, state);
      return;
    }
    std::string name = auto_pch_file_name;
    if (name.empty()) name = base_name_with_suffix(source, ".pch");
    unit.output_name = placed_name(name);
  } else {
    unit.output_name = placed_name(S.pch_file_name);
  }
  // The warnings about refused candidates, given by now, are not the
  // prefix's: the new file may still carry its state.
  start_prefix_messages();
  unit.create_pending = true;
  record_file_listing(true);
  primary_line_hook = capture_state;
  primary_hook_line = unit.stop_line;
}

void maybe_create_pch() {
  stop_prefix_messages();
  if (!unit.create_pending || unit.disabled) return;
  unit.create_pending = false;
  if (unit.creation_blocked || error_count != 0) {
    if (pch_messages_enabled)
      std::fprintf(stderr, "\"%s\": no precompiled header file created: %s\n", tu_source_name,
                 error_count ? "the unit has errors" : unit.blocked_reason);
    return;
  }
  pch_image image;
  image.current_directory = cwd_name;
  image.primary_directory = directory_of(tu_source_name);
  image.primary_name = tu_source_name;
  image.options = unit.options;
  image.directives = unit.directives;
  image.headers = prefix_headers();
  image.state = std::move(unit.state);
  print_message_line(635, tu_source_name, unit.output_name.c_str());
  if (image.state.empty() && fe_settings.sw[opt_pch_verbose] && pch_messages_enabled)
    std::fprintf(stderr, "\"%s\": no front-end state saved: %s\n", unit.output_name.c_str(), unit.state_reason);
  write_pch_file(unit.output_name, encode_pch_image(image, true));
}

void note_pch_in_preprocessing_run() {
  if (fe_settings.pch_mode == pch_mode_none || !pch_messages_enabled) return;
  std::fprintf(stderr, "\"%s\": no precompiled header file created or used in a preprocessing run\n",
               tu_source_name ? tu_source_name : "");
}

void note_dynamic_macro_use(const char* name, const source_position* position) {
  if (!unit.create_pending || unit.creation_blocked) return;
  // Only a use inside the prefix (the primary source not yet past the stop
  // line) makes a file that would freeze the value.
  source_stack_entry* primary = source_stack_entry_at(0);
  if (!primary || primary->lines_read > unit.stop_line) return;
  if (pch_messages_enabled) warning_at_str(1799, position, name);
  unit.creation_blocked = true;
  unit.blocked_reason = "the header prefix uses a macro whose value depends on the time of translation";
}


void release_pch_file_bytes(pch_file_bytes* f) {
  if (f->data) munmap(f->data, f->mapped);
  *f = pch_file_bytes{};
}

void keep_pch_file_bytes(pch_file_bytes* f) {
  if (f->data) note_mapped_pch_block(f->data, f->mapped);
  *f = pch_file_bytes{};
}

char* map_pch_memory(std::size_t size) {
  char* block = map_pages(&size);
  if (!block) report_out_of_memory();
  note_mapped_pch_block(block, size);
  return block;
}
