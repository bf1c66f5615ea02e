// Source files and the include stack.
#include "cfe/lex/source_files.h"

#include <cctype>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cfe/diag/diag_echo.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/pp/directives.h"
#include "cfe/driver/fe_hash.h"
#include "cfe/driver/fe_init.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_code.h"
#include "cfe/lex/lexer_setup.h"
#include "cfe/diag/line_map.h"
#include "cfe/lex/line_reader.h"
#include "cfe/pp/macro_defs.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/pp/pp_output.h"
#include "cfe/lex/tokens.h"
#include "com/driver/controls.h"

int source_stack_top = -1;
source_stack_entry* top_source_entry = nullptr;
include_directory* quote_include_list = nullptr;
include_directory* angle_include_list = nullptr;
const char** include_suffixes = nullptr;
int include_suffix_count = 0;
bool file_token_seen = false;

namespace {

// Up to ten copies of one file may be open in a recursion; the include that
// would open an eleventh ends the compilation. The include directives use
// the same limit through open_include_file.
constexpr int max_open_copies_of_file = 10;
// Streams of the outermost eight files and of the top file stay open.
constexpr int max_open_streams = 9;
constexpr int file_kind_source = 1858;  // "source"

// Entries never move while the stack grows or shrinks: pointers to them
// (the top entry, an includer) stay valid across pushes.
std::deque<source_stack_entry> source_stack;

// Read buffers of popped files, kept for the next push: they are large and
// need no clearing.
std::vector<unsigned char*> spare_read_buffers;

unsigned char* take_read_buffer() {
  if (spare_read_buffers.empty())
    return static_cast<unsigned char*>(fe_xmalloc(source_read_buffer_size));
  unsigned char* b = spare_read_buffers.back();
  spare_read_buffers.pop_back();
  return b;
}

void give_back_read_buffer(unsigned char* b) {
  if (b) spare_read_buffers.push_back(b);
}

// The buffers of files still open and the spare ones are freed at exit,
// also when the run ends early (declared after the stack, destroyed
// before it).
struct read_buffer_release {
  ~read_buffer_release() {
    for (source_stack_entry& e : source_stack) fe_free(e.read_buffer);
    for (unsigned char* b : spare_read_buffers) fe_free(b);
    spare_read_buffers.clear();
  }
} read_buffers_at_exit;

// Names of forced includes still to open.
struct forced_include_list {
  std::vector<std::string> names;
  std::size_t next = 0;
  bool stop_at_end = false;
};
forced_include_list forced_lists[2];
int forced_list_index = 0;

// The suffixes of a template definition file. The list is that of a host
// whose file names ignore case; here the lower-case forms of the longer
// ones are tried too (".c" stays a C source, distinct from ".C").
const char* const implicit_suffixes[] = {"C", "CPP", "CXX", "CC", "cpp", "cxx", "cc"};
constexpr int implicit_suffix_count = sizeof implicit_suffixes / sizeof implicit_suffixes[0];

// Headers whose template definition file was looked for (once each).
std::unordered_set<const il_source_file*> definition_file_tried;

fe_hash_table* file_info_table = nullptr;

// Results of earlier searches: (include directory, name as written) -> the
// candidate found, or a miss.
struct search_cache_entry {
  bool found;
  std::string candidate;
};
std::unordered_map<std::string, search_cache_entry> include_search_cache;

char* copy_permanent(const char* text) {
  std::size_t n = std::strlen(text);
  char* copy = static_cast<char*>(alloc_in_region(n + 1, 0));
  std::memcpy(copy, text, n + 1);
  return copy;
}

void refresh_top() {
  top_source_entry = source_stack_top >= 0 ? &source_stack[source_stack_top] : nullptr;
}

// --- File information ----------------------------------------------------------

// Records are keyed by the file's identity: its canonical absolute path
// (the same base name in the same directory however the name was written:
// "x.h", "./x.h" and "sub/../x.h" are one file), or the name itself for an
// exact identity.
struct file_info_key {
  const char* identity;
};

std::uint32_t file_info_hash(const void* key) {
  // FNV-1a over the whole identity.
  std::uint32_t h = 2166136261u;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(static_cast<const file_info_key*>(key)->identity);
       *p; ++p)
    h = (h ^ *p) * 16777619u;
  return h ^ (h >> 15);
}

int file_info_equal(const void* stored, const void* key) {
  return std::strcmp(static_cast<const file_info_record*>(stored)->name,
                     static_cast<const file_info_key*>(key)->identity) == 0;
}

// --- Reading bytes ---------------------------------------------------------------

bool refill(source_stack_entry* e) {
  if (e->end_of_file || !e->stream) return false;
  if (e->read_pos > 0) {
    std::memmove(e->read_buffer, e->read_buffer + e->read_pos, e->read_end - e->read_pos);
    e->read_end -= e->read_pos;
    e->read_pos = 0;
  }
  std::size_t start = e->read_end;
  if (start == source_read_buffer_size) return true;
  if (e->encoding >= ENC_UTF16LE) {
    while (e->read_end < source_read_buffer_size) {
      int c = read_utf16_char(&e->decoder, e->stream);
      if (c < 0) {
        e->end_of_file = true;
        break;
      }
      e->read_buffer[e->read_end++] = static_cast<unsigned char>(c);
    }
  } else {
    std::size_t n = std::fread(e->read_buffer + start, 1, source_read_buffer_size - start, e->stream);
    if (n == 0) e->end_of_file = true;
    e->read_end += n;
  }
  // Ctrl-Z ends the file where it stands.
  if (void* z = std::memchr(e->read_buffer + start, 26, e->read_end - start)) {
    e->read_end = static_cast<std::size_t>(static_cast<unsigned char*>(z) - e->read_buffer);
    e->end_of_file = true;
  }
  return e->read_end > start;
}

// --- Directory lists -------------------------------------------------------------

include_directory* make_directory_list(bool angle) {
  include_directory* head = nullptr;
  include_directory** link = &head;
  const auto& list = fe_settings.include_list;
  std::size_t first = angle ? fe_settings.bracket_include_start : 0;
  for (std::size_t i = first; i < list.size(); ++i) {
    if (angle && list[i].quote_only) continue;
    auto* d = static_cast<include_directory*>(alloc_in_region(sizeof(include_directory), 0));
    d->directory = copy_permanent(list[i].directory.c_str());
    d->system = list[i].system;
    d->quote_only = list[i].quote_only;
    *link = d;
    link = &d->next;
  }
  return head;
}

void make_suffix_list() {
  static std::vector<std::string> storage;
  static std::vector<const char*> pointers;
  storage.clear();
  pointers.clear();
  if (fe_given(opt_incl_suffixes)) {
    std::string text = fe_settings.include_suffixes;
    std::size_t pos = 0;
    if (!text.empty() && text[0] == ':') pos = 1;
    for (;;) {
      std::size_t colon = text.find(':', pos);
      std::string item = text.substr(pos, colon == std::string::npos ? std::string::npos : colon - pos);
      std::size_t b = item.find_first_not_of(" \t");
      std::size_t e = item.find_last_not_of(" \t");
      item = b == std::string::npos ? std::string() : item.substr(b, e - b + 1);
      bool duplicate = false;
      for (const std::string& s : storage) duplicate |= s == item;
      if (!duplicate) storage.push_back(item);
      if (colon == std::string::npos) break;
      pos = colon + 1;
    }
  } else {
    storage.push_back("");
  }
  for (const std::string& s : storage) pointers.push_back(s.c_str());
  include_suffixes = pointers.data();
  include_suffix_count = static_cast<int>(pointers.size());
}

bool has_suffix(const char* name) {
  const char* base = base_name_of(name);
  return std::strchr(base, '.') != nullptr;
}

// Why the last candidate could not be opened.
file_status last_open_status;

// Tries one candidate path: skipped by its file information, or opened.
bool try_candidate(include_request* r, const std::string& path) {
  // Only files that exist get a record: a search tries many names.
  file_info_record* info = nullptr;
  if (check_file_info_skip(false, path.c_str(), &info, false)) {
    r->skipped = true;
    r->file_info = info;
    r->full_name = copy_permanent(path.c_str());
    r->display_name = r->full_name;
    return true;
  }
  file_status status{};
  int encoding = 0;
  std::FILE* f = open_source_file(&encoding, &status, path.c_str());
  if (!f) {
    // A file that exists but cannot be read says more than a miss.
    if (status.flags != FS_NOT_FOUND) last_open_status = status;
    return false;
  }
  r->stream = f;
  r->encoding = encoding;
  r->file_info = info ? info : find_file_info(path.c_str(), true, false);
  r->full_name = copy_permanent(path.c_str());
  r->display_name = r->full_name;
  return true;
}

// Tries the name with each suffix in one directory.
bool try_in_directory(include_request* r, const char* directory, const char* const* suffixes,
                      int suffix_count) {
  std::string key = std::string(directory ? directory : "") + '\x1f' + r->name + '\x1f' +
                    (r->implicit_inclusion ? "i" : "");
  if (directory) {
    auto it = include_search_cache.find(key);
    if (it != include_search_cache.end()) {
      if (!it->second.found) return false;
      if (try_candidate(r, it->second.candidate)) return true;
    }
  }
  for (int i = 0; i < suffix_count; ++i) {
    std::string name = r->name;
    if (suffixes[i][0]) name = name + "." + suffixes[i];
    std::string path = directory ? compose_file_path(directory, name.c_str()) : name;
    if (try_candidate(r, path)) {
      if (directory) include_search_cache[key] = {true, path};
      return true;
    }
  }
  if (directory) include_search_cache[key] = {false, std::string()};
  return false;
}

// The template definition file of the header at full_name: the same path
// with each definition-file suffix in place of the header's own. False
// when none exists, it names the header itself or the primary file, or it
// may be skipped (once-only, guarded); a file found is left open in *r.
bool find_definition_file(include_request* r, const char* full_name) {
  std::string stem = full_name;
  const std::size_t base = stem.find_last_of('/') == std::string::npos ? 0 : stem.find_last_of('/') + 1;
  const std::size_t dot = stem.find_last_of('.');
  if (dot != std::string::npos && dot > base) stem.erase(dot);
  *r = include_request{};
  r->name = stem.c_str();
  r->is_include = true;
  r->implicit_inclusion = true;
  if (!try_in_directory(r, nullptr, implicit_suffixes, implicit_suffix_count)) return false;
  r->name = nullptr;
  auto same = [&](const char* other) {
    return other && (std::strcmp(other, r->full_name) == 0 || include_names_match(other, r->full_name, false, false) == 0);
  };
  bool usable = !r->skipped && !same(full_name) && !(source_file_list && same(source_file_list->full_name));
  for (int i = 0; usable && i <= source_stack_top; ++i) usable = !same(source_stack[i].full_name);
  if (!usable && r->stream) std::fclose(r->stream);
  if (!usable) r->stream = nullptr;
  return usable;
}

void report_not_found(include_request* r, const file_status* status) {
  int severity = r->forced ? ds_command_line : r->optional ? ds_discretionary : ds_catastrophe;
  file_error_message(status, severity, file_kind_source, r->name);
}

// The include directory a search for an include_next starts after.
include_directory* include_next_start(include_directory* list) {
  if (!top_source_entry || !top_source_entry->found_in) return list;
  return top_source_entry->found_in->next;
}

void set_quote_directory_for(const source_stack_entry* entry) {
  if (!(entry->flags & sse_included) || ctrl_list_contains(CTRL_inclpath, "relative") == 0) return;
  enter_include_directory(entry->directory, (entry->flags & sse_system_header) ? 1 : 0);
}

void close_for_stream_limit(source_stack_entry* e) {
  if (!e->stream || e->stream == stdin) return;
  e->saved_offset = std::ftell(e->stream);
  std::fclose(e->stream);
  e->stream = nullptr;
}

void reopen_includer(source_stack_entry* e) {
  file_status status{};
  int encoding = 0;
  std::FILE* f = open_source_file(&encoding, &status, e->full_name);
  bool ok = f != nullptr && encoding == e->encoding;
  if (ok && std::fseek(f, e->saved_offset, SEEK_SET) != 0) ok = false;
  if (!ok) {
    if (f) std::fclose(f);
    if (status.flags == 0) status.flags = FS_OPEN_FAILED;
    file_error_message(&status, ds_catastrophe, file_kind_source, e->full_name);
  }
  e->stream = f;
}

}  // namespace

source_stack_entry* source_stack_entry_at(int index) {
  return index >= 0 && index <= source_stack_top ? &source_stack[index] : nullptr;
}

int read_source_byte(source_stack_entry* e) {
  if (e->read_pos == e->read_end && !refill(e)) return -1;
  return e->read_buffer[e->read_pos++];
}

int peek_source_byte(source_stack_entry* e, std::size_t k) {
  while (e->read_pos + k >= e->read_end)
    if (!refill(e)) return -1;
  return e->read_buffer[e->read_pos + k];
}

std::vector<file_info_record*> all_file_info_records() {
  std::vector<file_info_record*> list;
  if (!file_info_table) return list;
  for (std::uint32_t b = 0; b < file_info_table->bucket_count; ++b)
    for (fe_hash_entry* e = file_info_table->buckets[b]; e; e = e->next)
      if (e->value) list.push_back(static_cast<file_info_record*>(e->value));
  return list;
}

file_info_record* find_file_info(const char* name, bool create, bool identity) {
  if (!file_info_table) return nullptr;
  std::string canonical;
  if (!identity) canonical = canonical_absolute_path(name);
  file_info_key key{identity ? name : canonical.c_str()};
  void** slot = hash_table_find(file_info_table, &key, create);
  if (!slot) return nullptr;
  if (!*slot) {
    auto* record = static_cast<file_info_record*>(alloc_in_region(sizeof(file_info_record), 0));
    record->name = copy_permanent(key.identity);
    if (identity) record->flags |= fi_exact_identity;
    *slot = record;
  }
  return static_cast<file_info_record*>(*slot);
}

bool check_file_info_skip(bool create, const char* name, file_info_record** out, bool identity) {
  file_info_record* info = find_file_info(name, create, identity);
  if (out) *out = info;
  if (!info) return false;
  if (info->flags & fi_once) return true;
  if ((info->flags & fi_guarded) && (info->flags & (fi_ifdef_guard | fi_ifndef_guard)) &&
      info->guard_macro) {
    bool defined = guard_macro_is_defined(info->guard_macro);
    return (info->flags & fi_ifndef_guard) ? defined : !defined;
  }
  return false;
}

int get_guard_state() {
  if (!top_source_entry || !(top_source_entry->flags & sse_included)) return 2;
  if (top_source_entry->guard_state < 2 && file_token_seen) top_source_entry->guard_state = 2;
  return top_source_entry->guard_state;
}

void set_guard_state(int state) {
  if (!top_source_entry) return;
  top_source_entry->guard_state = static_cast<std::uint8_t>(state);
  if (state == 1) file_token_seen = false;
}

bool at_primary_file() { return source_stack_top == 0; }

bool push_source_file(const char* full_name, std::FILE* stream, const char* written_name,
                      const char* display_name, bool is_include, bool angle_form, bool forced,
                      bool stop_at_end, bool implicit, int encoding, include_directory* found_in,
                      file_info_record* file_info) {
  // 1. Recursion limit.
  int copies = 0;
  for (int i = 0; i <= source_stack_top; ++i) {
    const source_stack_entry& other = source_stack[i];
    if (file_info && other.file_info ? other.file_info == file_info
                                     : std::strcmp(other.full_name, full_name) == 0 ||
                                           include_names_match(other.full_name, full_name, false, false) == 0)
      ++copies;
  }
  if (copies >= max_open_copies_of_file) {
    if (stream && stream != stdin) std::fclose(stream);
    catastrophe_at_str(3, &error_position, written_name ? written_name : full_name);
  }
  // 2. Pending output lines.
  flush_output_lines();
  source_stack_entry* includer = top_source_entry;
  // 4. At most nine streams open at once.
  if (source_stack_top >= max_open_streams - 1) close_for_stream_limit(includer);
  // 5. The new entry.
  source_stack.push_back(source_stack_entry{});
  ++source_stack_top;
  refresh_top();
  includer = source_stack_top > 0 ? &source_stack[source_stack_top - 1] : nullptr;
  source_stack_entry* e = top_source_entry;
  e->stream = stream;
  e->full_name = full_name;
  e->display_name = display_name ? display_name : full_name;
  e->directory = intern_directory_of_path(full_name, true);
  e->found_in = found_in;
  e->encoding = encoding;
  e->decoder.byte_order = encoding == ENC_UTF16BE ? ENC_UTF16BE : ENC_UTF16LE;
  e->file_info = file_info;
  e->read_buffer = take_read_buffer();
  e->if_depth_at_entry = -1;
  std::uint8_t flags = 0;
  if (implicit || (includer && (includer->flags & sse_implicit))) flags |= sse_implicit;
  if (is_include) flags |= sse_included;
  if ((found_in && found_in->system) || (!found_in && includer && (includer->flags & sse_system_header)))
    flags |= sse_system_header;
  if (copies > 0) flags |= sse_recursive;
  if (file_token_seen) flags |= sse_includer_had_token;
  if (forced) flags |= sse_forced;
  if (stop_at_end) flags |= sse_stop_at_end;
  e->flags = flags;
  file_token_seen = false;
  no_more_input = false;
  if (encoding != 0) lexer_settings.multibyte_chars = true;
  if (!includer && stream != stdin) skip_utf8_bom();

  // 6. The source-file record and its line-map run.
  il_source_file* parent = includer ? includer->file_record : nullptr;
  if (!includer && implicit) {
    parent = source_file_list;
    if (line_sequence_number > 0) --line_sequence_number;
  }
  source_file_flags sf{};
  sf.included = is_include;
  sf.angle_brackets = angle_form;
  sf.preincluded = forced;
  sf.implicit = implicit;
  sf.system_header = (flags & sse_system_header) != 0;
  il_source_file* record = new_source_file_record(
      parent, line_sequence_number + 1, 1, const_cast<char*>(e->display_name), const_cast<char*>(full_name),
      written_name ? copy_permanent(written_name) : nullptr, sf);
  e->file_record = e->map_record = record;
  e->next_offset_line = new_line_offset_table(record);

  // 7, 8. Side outputs.
  note_file_entered(e, includer == nullptr);
  // 9. The file's directory heads the quote-form search.
  if (includer) set_quote_directory_for(e);
  // 10. Conditional groups of this file start above the current depth.
  if (!lexer_settings.knr_c) e->if_depth_at_entry = conditional_depth();
  return true;
}

void pop_source_file() {
  source_stack_entry* e = top_source_entry;
  if (!e) return;
  // 2. Guarded files.
  int guard = get_guard_state();
  if ((guard == 0 || guard == 1 || guard == 4) && e->file_info) e->file_info->flags |= fi_guarded;
  // 3. Close the file.
  file_token_seen = (e->flags & sse_includer_had_token) != 0;
  end_line_map_entry(e->file_record, line_sequence_number);
  if (e->stream && e->stream != stdin) std::fclose(e->stream);
  e->stream = nullptr;
  // 4. Output and open conditional groups.
  flush_output_lines();
  if (!lexer_settings.knr_c || source_stack_top == 0) close_file_conditionals(e->if_depth_at_entry);
  bool was_forced = (e->flags & sse_forced) != 0;
  bool was_included = (e->flags & sse_included) != 0;
  // A header's template definition file is a dependency too when
  // implicit inclusion is on (its instances would read it).
  const bool wants_definition_file = fe_settings.list_dependencies && fe_settings.preprocess_only_mode &&
                                     lexer_settings.cplusplus && fe_settings.sw[opt_implicit_include] &&
                                     was_included && !(e->flags & (sse_system_header | sse_recursive));
  const char* ended_name = e->full_name;
  give_back_read_buffer(e->read_buffer);
  // 5. The includer becomes current.
  source_stack.pop_back();
  --source_stack_top;
  refresh_top();
  if (!top_source_entry) return;
  source_stack_entry* t = top_source_entry;
  // 6. Reopen a closed includer.
  if (!t->stream) reopen_includer(t);
  // 7. The includer's line-map run, outputs and quote directory.
  add_line_map_entry(line_sequence_number + 1, static_cast<std::uint32_t>(static_cast<std::int64_t>(t->lines_read) + 1 + t->line_delta),
                     t->file_record);
  note_file_resumed(t);
  if (was_included) {
    if (t->flags & sse_included)
      leave_include_directory(t->directory, (t->flags & sse_system_header) ? 1 : 0);
    else
      leave_include_directory(nullptr, 0);
  }
  // 8. The ended header's template definition file, in dependency mode.
  include_request d{};
  if (wants_definition_file && find_definition_file(&d, ended_name)) {
    push_source_file(d.full_name, d.stream, d.full_name, d.display_name, true, false, false, false, true,
                     d.encoding, nullptr, d.file_info);
    return;
  }
  // 10. The next forced include.
  if (was_forced) open_next_forced_include();
}

bool enter_template_definition_file(const il_source_file* header) {
  if (!header || !header->full_name || !(header->file_flags & sff_included)) return false;
  if (!definition_file_tried.insert(header).second) return false;
  include_request r{};
  if (!find_definition_file(&r, header->full_name)) return false;
  const bool system = (header->file_flags & sff_system_header) != 0;
  // It is a system header when its header is (found_in is read for that).
  static include_directory system_entry{nullptr, "", true, false};
  return push_source_file(r.full_name, r.stream, r.full_name, r.display_name, true, false, false, true, true,
                          r.encoding, system ? &system_entry : nullptr, r.file_info);
}

bool find_include_file(include_request* r) {
  r->full_name = r->display_name = nullptr;
  r->stream = nullptr;
  r->skipped = false;
  r->encoding = 0;
  r->directory = nullptr;
  r->file_info = nullptr;
  const char* const* suffixes = include_suffixes;
  int suffix_count = include_suffix_count;
  bool use_suffixes = r->implicit_inclusion || !has_suffix(r->name);
  static const char* const empty_suffix[] = {""};
  if (r->implicit_inclusion) {
    suffixes = implicit_suffixes;
    suffix_count = implicit_suffix_count;
  } else if (!use_suffixes || !suffixes) {
    suffixes = empty_suffix;
    suffix_count = 1;
  }
  last_open_status = file_status{FS_NOT_FOUND, 0};
  file_status& status = last_open_status;
  if (source_stack_top < 0 && std::strcmp(r->name, "-") == 0) {
    r->stream = stdin;
    r->full_name = r->display_name = "-";
    return true;
  }
  if (!r->search_directories || is_absolute_path(r->name)) {
    if (try_in_directory(r, nullptr, suffixes, suffix_count)) return true;
    report_not_found(r, &status);
    return false;
  }
  include_directory* list = r->angle_form ? angle_include_list : quote_include_list;
  if (r->include_next) list = include_next_start(list);
  bool from_stack = !r->angle_form && !r->include_next && include_dir_stack.head;
  if (!list && !from_stack) {
    if (!r->optional) catastrophe_at_str(183, &error_position, r->name);
    report_not_found(r, &status);
    return false;
  }
  const char* previous = nullptr;
  // The including files' directories come first for the quote form.
  if (from_stack) {
    for (dir_list_node* n = include_dir_stack.head; n; n = n->next) {
      if (!n->name) continue;
      if (previous && std::strcmp(previous, n->name) == 0) continue;
      previous = n->name;
      if (try_in_directory(r, n->name, suffixes, suffix_count)) return true;
    }
  }
  for (include_directory* d = list; d; d = d->next) {
    if (r->angle_form && d->quote_only) continue;
    if (previous && std::strcmp(previous, d->directory) == 0) continue;
    previous = d->directory;
    if (try_in_directory(r, d->directory, suffixes, suffix_count)) {
      r->directory = d;
      return true;
    }
  }
  report_not_found(r, &status);
  return false;
}

bool open_include_file(bool angle_form, bool is_include, const char* name, bool search_directories,
                       bool forced, bool stop_at_end, bool include_next, bool optional, int* out_skipped) {
  if (out_skipped) *out_skipped = 0;
  include_request r{};
  r.name = name;
  r.search_directories = search_directories;
  r.is_include = is_include;
  r.angle_form = angle_form;
  r.include_next = include_next;
  r.forced = forced;
  r.optional = optional;
  if (!find_include_file(&r)) return false;
  if (r.skipped) {
    if (out_skipped) *out_skipped = 1;
    note_include_skipped(r.display_name, source_stack_top + 1);
    return false;
  }
  return push_source_file(r.full_name, r.stream, is_include ? name : nullptr, r.display_name, is_include,
                          angle_form, forced, stop_at_end, false, r.encoding, r.directory, r.file_info);
}

void process_forced_includes() {
  forced_lists[0] = forced_include_list{};
  forced_lists[1] = forced_include_list{};
  forced_lists[0].names = fe_settings.preinclude_macro_files;
  forced_lists[0].stop_at_end = true;
  std::vector<std::string> second = fe_settings.internal_preinclude_files;
  second.insert(second.end(), fe_settings.preinclude_files.begin(), fe_settings.preinclude_files.end());
  if (lexer_settings.cx_mode && !second.empty()) second.erase(second.begin());
  forced_lists[1].names = second;
  forced_list_index = 0;
  open_next_forced_include();
}

void open_next_forced_include() {
  while (forced_list_index < 2) {
    forced_include_list& list = forced_lists[forced_list_index];
    if (list.next >= list.names.size()) {
      ++forced_list_index;
      continue;
    }
    const std::string& name = list.names[list.next++];
    int skipped = 0;
    if (open_include_file(false, true, copy_permanent(name.c_str()), true, true, list.stop_at_end, false,
                          false, &skipped))
      return;
  }
}

void* alloc_pair_record() { return alloc_heap_tracked(8); }

void reset_source_stack() {
  while (source_stack_top >= 0) {
    source_stack_entry& e = source_stack[source_stack_top];
    if (e.stream && e.stream != stdin) std::fclose(e.stream);
    give_back_read_buffer(e.read_buffer);
    source_stack.pop_back();
    --source_stack_top;
  }
  refresh_top();
  file_token_seen = false;
}

void init_source_files_module() {
  reset_source_stack();
  source_stack_top = -1;
  refresh_top();
  include_search_cache.clear();
  quote_include_list = make_directory_list(false);
  angle_include_list = make_directory_list(true);
  make_suffix_list();
}

void init_source_files_for_tu() {
  reset_source_stack();
  definition_file_tried.clear();
  int region = file_scope_region > 0 ? file_scope_region : 0;
  file_info_table = create_hash_table(region, 1024, file_info_hash, file_info_equal);
  forced_lists[0] = forced_include_list{};
  forced_lists[1] = forced_include_list{};
  forced_list_index = 2;
}
