// Source line reading, line annotations and inserted texts.
#include "cfe/lex/line_reader.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "cfe/diag/diag_echo.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/pp/pp_output.h"
#include "cfe/lex/source_files.h"
#include "cfe/lex/tokens.h"

char* line_buffer = nullptr;
std::size_t line_buffer_size = 0;
char* line_end = nullptr;
char* scan_cursor = nullptr;
std::uint32_t current_line_seq = 0;
bool token_seen_on_line = false;
bool no_more_input = false;
line_annotation* line_annotations = nullptr;
inserted_text* active_inserted_texts = nullptr;
bool position_override_active = false;
source_position position_override = {0, 0};
bool string_source_active = false;
source_position string_source_position = {0, 0};

namespace {

constexpr std::size_t initial_line_buffer_size = 3000;

line_annotation* annotation_tail = nullptr;
line_annotation* free_annotations = nullptr;

// Where the last position lookup in the buffer left the walk over the
// annotations: tokens are looked up in reading order, so a lookup goes on
// from there instead of walking the line's annotations again. Any change
// of the annotations or of the buffer starts a new generation.
std::uint64_t annotation_generation = 1;
struct annotation_walk {
  std::uint64_t generation;
  std::uint32_t line_seq;    // the line's own sequence number
  const char* limit;         // lookups at or after this may resume
  line_annotation* next;     // first annotation not yet applied
  std::uint32_t seq;
  const char* base;
  std::int32_t adjust;
} walk_cache{};

// Column-adjustment table: addresses of the extra bytes of multi-byte
// characters in the current line, in increasing order.
const char** column_table = nullptr;
std::size_t column_table_size = 0;
std::uint32_t column_count = 0;
std::uint32_t last_adjust_index = 0;
const char* last_adjust_pointer = nullptr;

// Texts by insertion point: a hash table that grows with the texts (a
// nested expansion makes millions of them on one line). It starts small:
// most units insert few texts, and each start of a unit cleared it.
std::vector<inserted_text*> text_buckets(std::size_t{1} << 8);
int text_bucket_bits = 8;
std::size_t hashed_texts = 0;
inserted_text* free_texts = nullptr;
std::uint32_t inserted_text_serial = 0;

// Texts by their first character, for finding the text that holds a
// pointer: the active list alone made that a walk over the texts, and a
// deep nest of expansions keeps thousands of them open while reading
// returns out of them one by one. Texts do not overlap, except those of
// one multi-word keyword, which share its spelling (the newest of those is
// the one found: it is the first of them in the most-recently-used list),
// and span texts, which lie inside their owners' storage (the innermost
// span that holds a pointer is the one found).
using text_index = std::multimap<const char*, inserted_text*>;
text_index texts_by_start;
// The indexes of lines taken aside (save_line_buffer nests).
std::vector<text_index> saved_text_indexes;
// The text found last (most lookups are for the text being read); a new
// text may hide it and is looked for afresh.
inserted_text* last_found_text = nullptr;

void index_text(inserted_text* t) {
  last_found_text = nullptr;
  if (t->text_start) texts_by_start.emplace_hint(texts_by_start.upper_bound(t->text_start), t->text_start, t);
}

void unindex_text(inserted_text* t) {
  last_found_text = nullptr;
  if (!t->text_start) return;
  auto range = texts_by_start.equal_range(t->text_start);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == t) {
      texts_by_start.erase(it);
      return;
    }
}

relocatable_pointer* relocation_chain = nullptr;

// The first trigraph seen while trigraphs are off: warned once per unit.
bool trigraph_warning_given = false;
char* pending_trigraph_warning = nullptr;

// Position of the end of the last line read: where the end-of-source
// token stands.
source_position end_of_last_line = {0, 0};

// Bytes that need attention while a physical line is copied.
bool special_byte[256];

std::size_t bucket_of(const char* p) {
  return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(p) * 0x9E3779B97F4A7C15ull) >>
                                  (64 - text_bucket_bits));
}

void clear_text_buckets() {
  if (hashed_texts == 0) return;  // every bucket is empty already
  std::fill(text_buckets.begin(), text_buckets.end(), nullptr);
  hashed_texts = 0;
}

void grow_text_buckets() {
  std::vector<inserted_text*> old(std::size_t{1} << (text_bucket_bits + 2));
  old.swap(text_buckets);
  text_bucket_bits += 2;
  for (inserted_text* chain : old)
    while (inserted_text* t = chain) {
      chain = t->hash_next;
      std::size_t b = bucket_of(t->insertion_point);
      t->hash_next = text_buckets[b];
      text_buckets[b] = t;
    }
}

void hash_insert(inserted_text* t) {
  if (!t->insertion_point) return;
  if (++hashed_texts > text_buckets.size()) grow_text_buckets();
  std::size_t b = bucket_of(t->insertion_point);
  t->hash_next = text_buckets[b];
  text_buckets[b] = t;
}

void hash_remove(inserted_text* t) {
  if (!t->insertion_point) return;
  for (inserted_text** link = &text_buckets[bucket_of(t->insertion_point)]; *link; link = &(*link)->hash_next)
    if (*link == t) {
      *link = t->hash_next;
      --hashed_texts;
      return;
    }
}

void free_all_annotations() {
  ++annotation_generation;
  if (annotation_tail) {
    annotation_tail->next = free_annotations;
    free_annotations = line_annotations;
  }
  line_annotations = annotation_tail = nullptr;
}

// Drops the inserted texts of the previous line.
void drop_line_texts() {
  inserted_text** link = &active_inserted_texts;
  while (*link) {
    inserted_text* t = *link;
    if (t->flags & it_keep_with_expansion) {
      hash_remove(t);
      t->insertion_point = nullptr;
      link = &t->next;
      continue;
    }
    *link = t->next;
    hash_remove(t);
    unindex_text(t);
    fe_free(t->owned_text);
    t->owned_text = nullptr;
    t->next = free_texts;
    free_texts = t;
  }
}

// Room for `more` bytes at w; w follows the buffer when it moves.
inline void reserve_at(char*& w, std::size_t more) {
  while (static_cast<std::size_t>(w - line_buffer) + more + 4 >= line_buffer_size) {
    relocatable_pointer node;
    push_relocatable_pointer(&node, &w);
    grow_line_buffer();
    pop_relocatable_pointer(&node);
  }
}

// Column of a pointer in the physical line that starts at `start`, for
// messages given while the line is being read.
source_position reading_position(const char* start, const char* p, std::uint32_t seq) {
  std::uint32_t column = static_cast<std::uint32_t>(p - start) + 1;
  for (line_annotation* a = line_annotations; a; a = a->next)
    if (a->kind == la_trigraph && a->address >= start && a->address < p) column += 2;
  return {seq, static_cast<std::uint16_t>(column > 0xFFFF ? 0xFFFF : column)};
}

void note_line_offset(source_stack_entry* e) {
  ++e->lines_read;
  ++e->line_count_for_offsets;
  if (e->encoding >= ENC_UTF16LE || !e->stream || e->stream == stdin) return;
  if (e->lines_read != e->next_offset_line) return;
  long offset = std::ftell(e->stream) - static_cast<long>(e->read_end - e->read_pos);
  e->next_offset_line = record_line_offset(e->map_record, e->lines_read, offset);
}

// Copies one physical line of the top file at w (line end not stored).
// Answers false when the file ended before any character or line end.
bool copy_physical_line(source_stack_entry* e, char*& w, std::uint32_t seq) {
  const lexer_settings_record& L = lexer_settings;
  // The buffer may move while the line is copied: keep offsets.
  const std::size_t start_offset = static_cast<std::size_t>(w - line_buffer);
  bool any = false;
  if (e->flags & sse_pending_cr) {
    e->flags &= static_cast<std::uint8_t>(~sse_pending_cr);
    if (peek_source_byte(e, 0) == '\n') ++e->read_pos;
  }
  for (;;) {
    if (e->read_pos == e->read_end && peek_source_byte(e, 0) < 0) break;
    any = true;
    // A run of ordinary bytes.
    const unsigned char* s = e->read_buffer + e->read_pos;
    const unsigned char* end = e->read_buffer + e->read_end;
    const unsigned char* q = s;
    while (q < end && !special_byte[*q]) ++q;
    if (q > s) {
      std::size_t n = static_cast<std::size_t>(q - s);
      reserve_at(w, n);
      std::memcpy(w, s, n);
      w += n;
      e->read_pos += n;
      continue;
    }
    unsigned char c = *q;
    ++e->read_pos;
    if (c == '\n') {
      char* line_start = line_buffer + start_offset;
      while (w > line_start && w[-1] == '\r' && !L.cr_ends_line) --w;
      return true;
    }
    if (c == '\r' && L.cr_ends_line) {
      e->flags |= sse_pending_cr;
      return true;
    }
    if (c == '?' && !L.knr_c && peek_source_byte(e, 0) == '?') {
      int third = peek_source_byte(e, 1);
      static const char from[] = "!'()-/<=>";
      static const char to[] = "|^[]~\\{#}";
      const char* hit = third > 0 ? std::strchr(from, third) : nullptr;
      if (hit) {
        reserve_at(w, 1);
        if (L.trigraphs) {
          e->read_pos += 2;
          line_annotation* a = new_line_annotation(la_trigraph, w);
          a->value = static_cast<std::uint32_t>(third);
          *w++ = to[hit - from];
          continue;
        }
        if (!trigraph_warning_given && !pending_trigraph_warning) pending_trigraph_warning = w;
      }
      reserve_at(w, 1);
      *w++ = '?';
      continue;
    }
    if (c == 0) {
      reserve_at(w, 2);
      new_line_annotation(la_nul, w);
      *w++ = 0;
      *w++ = static_cast<char>(mk_nul);
      continue;
    }
    reserve_at(w, 1);
    *w++ = static_cast<char>(c);
  }
  (void)seq;
  return any;
}

// Reads physical lines into the buffer at w until a line that is not
// spliced; answers the end of the logical line.
char* read_logical_line(source_stack_entry* e, char* w) {
  const lexer_settings_record& L = lexer_settings;
  std::uint32_t seq = current_line_seq;
  for (;;) {
    const std::size_t physical_offset = static_cast<std::size_t>(w - line_buffer);
    copy_physical_line(e, w, seq);
    char* physical_start = line_buffer + physical_offset;
    // A backslash before the line end (blanks between are dropped).
    char* b = w;
    while (b > physical_start && (b[-1] == ' ' || b[-1] == '\t' || b[-1] == '\v' || b[-1] == '\f')) --b;
    if (b == physical_start || b[-1] != '\\') return w;
    // A NUL marker's code byte is not a backslash, so b - 1 is a character.
    char* backslash = b - 1;
    // A backslash that ends a multi-byte character of a byte source is no
    // splice (never the case for UTF-8 sources).
    if (!L.multibyte_chars && backslash > physical_start &&
        static_cast<unsigned char>(backslash[-1]) >= 128 && e->encoding == 0)
      warning_at(1651, &(error_position = reading_position(physical_start, backslash, seq)));
    if (b != w) warning_at(1411, &(error_position = reading_position(physical_start, backslash, seq)));
    if (peek_source_byte(e, 0) < 0) {
      source_position pos = reading_position(physical_start, backslash, seq);
      error_position = pos;
      int severity = fe_settings.microsoft_mode || L.gnu_mode ? ds_warning : ds_error;
      diag_at(severity, 2, &pos);
      w = backslash;
      return w;
    }
    w = backslash;
    seq = ++line_sequence_number;
    line_annotation* a = new_line_annotation(la_splice, w);
    a->value = seq;
    note_line_offset(e);
  }
}

void terminate_line(char* w) {
  w[0] = 0;
  w[1] = static_cast<char>(mk_end_of_line);
  w[2] = 0;
  w[3] = static_cast<char>(mk_end_of_input);
  line_end = w + 4;
  source_position p;
  position_of_text_pointer(w, &p);
  end_of_last_line = p;
}

void set_end_of_input_buffer() {
  line_buffer[0] = 0;
  line_buffer[1] = static_cast<char>(mk_end_of_input);
  line_end = line_buffer + 2;
  scan_cursor = line_buffer;
}

void issue_pending_trigraph_warning() {
  if (!pending_trigraph_warning) return;
  source_position pos;
  position_of_text_pointer(pending_trigraph_warning, &pos);
  pending_trigraph_warning = nullptr;
  trigraph_warning_given = true;
  error_position = pos;
  warning_at(1421, &pos);
}

}  // namespace

source_position end_of_input_position() { return end_of_last_line; }

void push_relocatable_pointer(relocatable_pointer* node, char** pointer) {
  node->pointer = pointer;
  node->next = relocation_chain;
  relocation_chain = node;
}

void pop_relocatable_pointer(relocatable_pointer* node) {
  for (relocatable_pointer** link = &relocation_chain; *link; link = &(*link)->next)
    if (*link == node) {
      *link = node->next;
      return;
    }
}

void relocate_text_pointers(char* old_start, char* old_end, char* new_start) {
  ++annotation_generation;
  auto move = [&](char*& p) {
    if (p >= old_start && p < old_end) p = new_start + (p - old_start);
  };
  auto move_c = [&](const char*& p) {
    if (p >= old_start && p < old_end) p = new_start + (p - old_start);
  };
  move(scan_cursor);
  if (line_end >= old_start && line_end <= old_end) line_end = new_start + (line_end - old_start);
  move(current_token.text_start);
  move(current_token.text_end);
  if (pending_trigraph_warning) move(pending_trigraph_warning);
  for (line_annotation* a = line_annotations; a; a = a->next) move(a->address);
  bool rehash = false;
  for (inserted_text* t = active_inserted_texts; t; t = t->next) {
    if (t->insertion_point && t->insertion_point >= old_start && t->insertion_point < old_end) rehash = true;
    move(t->insertion_point);
    if (t->text_start && t->text_start >= old_start && t->text_start < old_end) {
      unindex_text(t);
      move(t->text_start);
      index_text(t);
    }
    if (t->text_end >= old_start && t->text_end < old_end) t->text_end = new_start + (t->text_end - old_start);
    if (t->end_limit) move(t->end_limit);
  }
  if (rehash) {
    clear_text_buckets();
    for (inserted_text* t = active_inserted_texts; t; t = t->next) hash_insert(t);
  }
  for (std::uint32_t i = 0; i < column_count; ++i) move_c(column_table[i]);
  last_adjust_pointer = nullptr;
  for (relocatable_pointer* r = relocation_chain; r; r = r->next) move(*r->pointer);
}

void grow_line_buffer() {
  std::size_t new_size = line_buffer_size * 2;
  char* fresh = static_cast<char*>(fe_xmalloc(new_size + 1));
  std::memcpy(fresh, line_buffer, line_buffer_size);
  char* old = line_buffer;
  std::size_t old_size = line_buffer_size;
  line_buffer = fresh;
  line_buffer_size = new_size;
  relocate_text_pointers(old, old + old_size, fresh);
  fe_free(old);
  column_table = static_cast<const char**>(fe_xrealloc(column_table, new_size * sizeof(char*)));
  column_table_size = new_size;
}

void ensure_line_buffer(std::size_t size) {
  while (line_buffer_size < size + 4) grow_line_buffer();
}

line_annotation* new_line_annotation(std::uint8_t kind, char* p) {
  ++annotation_generation;
  line_annotation* a = free_annotations;
  if (a)
    free_annotations = a->next;
  else
    a = static_cast<line_annotation*>(fe_xmalloc(sizeof(line_annotation)));
  a->next = nullptr;
  a->address = p;
  a->kind = kind;
  a->value = 0;
  if (annotation_tail)
    annotation_tail->next = a;
  else
    line_annotations = a;
  annotation_tail = a;
  return a;
}

std::uint32_t column_adjustment(const char* p) {
  if (column_count == 0) return 0;
  if (p == last_adjust_pointer) return last_adjust_index;
  const char** end = column_table + column_count;
  std::uint32_t n = static_cast<std::uint32_t>(std::lower_bound(column_table, end, p) - column_table);
  last_adjust_pointer = p;
  last_adjust_index = n;
  return n;
}

void add_column_adjustment(const char* p) {
  if (!in_line_buffer(p)) return;
  if (column_count > 0 && column_table[column_count - 1] >= p) {
    // Already recorded (a character scanned twice).
    const char** end = column_table + column_count;
    if (std::binary_search(column_table, end, p)) return;
  }
  if (column_count >= column_table_size) {
    column_table_size = column_table_size ? column_table_size * 2 : initial_line_buffer_size;
    column_table = static_cast<const char**>(fe_xrealloc(column_table, column_table_size * sizeof(char*)));
  }
  const char** end = column_table + column_count;
  const char** at = std::upper_bound(column_table, end, p);
  std::memmove(at + 1, at, static_cast<std::size_t>(end - at) * sizeof(char*));
  *at = p;
  ++column_count;
  last_adjust_pointer = nullptr;
}

void position_of_text_pointer(const char* p, source_position* out) {
  if (string_source_active) {
    *out = string_source_position;
    return;
  }
  if (!in_line_buffer(p)) {
    inserted_text* t = find_inserted_text(p);
    if (!t) {
      *out = end_of_last_line;
      return;
    }
    if (t->flags & it_multiword_keyword) {
      *out = t->position;
      return;
    }
    for (inserted_text* a = t; a; a = parent_of_inserted_text(a)) {
      if (a->position.seq != 0) {
        t->position = a->position;
        *out = a->position;
        return;
      }
      if (a->insertion_point && in_line_buffer(a->insertion_point)) {
        position_of_text_pointer(a->insertion_point, out);
        return;
      }
    }
    *out = end_of_last_line;
    return;
  }
  std::uint32_t seq = current_line_seq;
  const char* base = line_buffer;
  std::int32_t adjust = 0;
  line_annotation* a = line_annotations;
  if (walk_cache.generation == annotation_generation && walk_cache.line_seq == current_line_seq &&
      p >= walk_cache.limit) {
    a = walk_cache.next;
    seq = walk_cache.seq;
    base = walk_cache.base;
    adjust = walk_cache.adjust;
  } else {
    walk_cache = annotation_walk{annotation_generation, current_line_seq, line_buffer, a, seq, base, adjust};
  }
  for (; a && a->address <= p; a = a->next) {
    switch (a->kind) {
      case la_splice:
        seq = a->value;
        base = a->address;
        adjust = 0;
        break;
      case la_continuation:
        if (a->address + 2 <= p) {
          seq = a->value;
          base = a->address + 2;
          adjust = 0;
        }
        break;
      case la_nul:
        if (a->address < p) adjust -= 1;
        break;
      case la_trigraph:
        if (a->address < p) adjust += 2;
        break;
    }
    // Applied whatever later pointer is looked up: the walk may resume
    // after it.
    if (a->address + 2 <= p) walk_cache =
          annotation_walk{annotation_generation, current_line_seq, a->address + 2, a->next, seq, base, adjust};
  }
  std::int64_t column = adjust + (p - base) - static_cast<std::int64_t>(column_adjustment(p) - column_adjustment(base)) + 1;
  if (column < 1) column = 1;
  if (column > 0xFFFF) column = 0xFFFF;
  *out = {seq, static_cast<std::uint16_t>(column)};
}

void diag_at_text_pointer(const char* p, int severity, int message) {
  source_position pos;
  position_of_text_pointer(p, &pos);
  error_position = pos;
  diag_at(severity, message, &pos);
}

void (*primary_line_hook)() = nullptr;
std::uint32_t primary_hook_line = 0;

std::uint32_t skip_source_lines(std::uint32_t count) {
  source_stack_entry* e = top_source_entry;
  std::uint32_t skipped = 0;
  if (!e) return 0;
  while (skipped < count) {
    int c = read_source_byte(e);
    if (c < 0) break;
    if (c != '\n') continue;
    note_line_offset(e);
    ++skipped;
  }
  return skipped;
}

bool read_source_line(bool pop_at_end, bool continue_line) {
  if (!continue_line) {
    flush_output_lines();
    position_override_active = false;
  }
  if (no_more_input && !top_source_entry) {
    set_end_of_input_buffer();
    return true;
  }
  // Find a file with input left.
  for (;;) {
    source_stack_entry* e = top_source_entry;
    if (!e) {
      no_more_input = true;
      break;
    }
    if (primary_line_hook && !continue_line && source_stack_top == 0 && e->lines_read == primary_hook_line) {
      void (*hook)() = primary_line_hook;
      primary_line_hook = nullptr;
      hook();
    }
    if (peek_source_byte(e, 0) >= 0) break;
    if (continue_line) return true;
    if (!pop_at_end || (e->flags & sse_stop_at_end)) {
      set_end_of_input_buffer();
      return true;
    }
    pop_source_file();
  }
  if (!continue_line) {
    current_line_seq = ++line_sequence_number;
    free_all_annotations();
    drop_line_texts();
    column_count = 0;
    last_adjust_pointer = nullptr;
  } else {
    ++line_sequence_number;
  }
  if (no_more_input) {
    set_end_of_input_buffer();
    return true;
  }
  source_stack_entry* e = top_source_entry;
  note_line_offset(e);
  char* w;
  if (continue_line) {
    w = scan_cursor;
    line_annotation* a = new_line_annotation(la_continuation, w - 2);
    a->value = line_sequence_number;
    std::uint32_t saved_seq = current_line_seq;
    current_line_seq = line_sequence_number;
    w = read_logical_line(e, w);
    current_line_seq = saved_seq;
  } else {
    w = read_logical_line(e, line_buffer);
    scan_cursor = line_buffer;
    token_seen_on_line = false;
  }
  terminate_line(w);
  issue_pending_trigraph_warning();
  if (!continue_line) note_line_read();
  return false;
}

// --- Inserted texts ----------------------------------------------------------------------

inserted_text* new_inserted_text(char* insertion_point, std::uint32_t replaced_length, char* start, char* end) {
  inserted_text* t = free_texts;
  if (t)
    free_texts = t->next;
  else
    t = static_cast<inserted_text*>(fe_xmalloc(sizeof(inserted_text)));
  *t = inserted_text{};
  t->insertion_point = insertion_point;
  t->replaced_length = replaced_length;
  t->text_start = start;
  t->text_end = end;
  t->serial = ++inserted_text_serial;
  if (insertion_point) {
    t->saved_char = *insertion_point;
    *insertion_point = insertion_mark;
  }
  t->next = active_inserted_texts;
  active_inserted_texts = t;
  hash_insert(t);
  index_text(t);
  return t;
}

inserted_text* new_inserted_text_copy(char* insertion_point, std::uint32_t replaced_length, const char* text,
                                      std::size_t length) {
  char* storage;
  inserted_text* t = new_inserted_text(insertion_point, replaced_length, nullptr, nullptr);
  if (length + 2 <= sizeof t->short_text) {
    storage = t->short_text;
  } else {
    storage = t->owned_text = static_cast<char*>(fe_xmalloc(length + 2));
  }
  std::memcpy(storage, text, length);
  storage[length] = 0;
  storage[length + 1] = static_cast<char>(mk_end_of_text);
  t->text_start = storage;
  t->text_end = storage + length;
  index_text(t);
  return t;
}

inserted_text* new_span_text(inserted_text* owner, char* start, char* end) {
  inserted_text* t = new_inserted_text(nullptr, 0, start, end);
  t->storage_owner = owner;
  ++owner->spans_inside;
  return t;
}

void set_inserted_text_storage(inserted_text* t, char* start, char* end) {
  unindex_text(t);
  t->text_start = start;
  t->text_end = end;
  index_text(t);
}

void unlink_inserted_text(inserted_text* t) {
  for (inserted_text** link = &active_inserted_texts; *link; link = &(*link)->next)
    if (*link == t) {
      *link = t->next;
      break;
    }
  hash_remove(t);
  unindex_text(t);
  if (t->storage_owner) --t->storage_owner->spans_inside;
  if (t->insertion_point && *t->insertion_point == insertion_mark) *t->insertion_point = t->saved_char;
  fe_free(t->owned_text);
  t->owned_text = nullptr;
  t->next = free_texts;
  free_texts = t;
}

inserted_text* find_inserted_text(const char* p) {
  // A text with spans open over its storage answers only through the
  // index, which finds the innermost span.
  auto holds = [p](const inserted_text* t) {
    return p >= t->text_start && p <= t->text_end + 1 && t->spans_inside == 0;
  };
  if (last_found_text && holds(last_found_text)) return last_found_text;
  // Most other lookups are for one of the texts used last.
  inserted_text* prev = nullptr;
  inserted_text* t = active_inserted_texts;
  for (int i = 0; t && i < 4; ++i, prev = t, t = t->next)
    if (holds(t)) break;
  if (!t || !holds(t)) {
    auto it = texts_by_start.upper_bound(p);
    if (it == texts_by_start.begin()) return nullptr;
    t = std::prev(it)->second;
    // A span that ends before p lies inside the text that holds p.
    while (t && !(p <= t->text_end + 1)) t = t->storage_owner;
    if (!t) return nullptr;
    // Left where it is in the list: of texts that share a spelling, the
    // newest stays ahead of the others either way.
    if (t->spans_inside == 0) last_found_text = t;
    return t;
  }
  if (prev && !(t->flags & it_no_move_to_front)) {
    prev->next = t->next;
    t->next = active_inserted_texts;
    active_inserted_texts = t;
  }
  last_found_text = t;
  return t;
}

inserted_text* parent_of_inserted_text(inserted_text* t) {
  if (t->flags & it_parent_computed) return t->parent;
  t->parent = t->insertion_point && !in_line_buffer(t->insertion_point) ? find_inserted_text(t->insertion_point)
                                                                        : nullptr;
  if (t->parent == t) t->parent = nullptr;
  t->flags |= it_parent_computed;
  return t->parent;
}

inserted_text* find_text_buffer_record(const char* insertion_point) {
  for (inserted_text* t = text_buckets[bucket_of(insertion_point)]; t; t = t->hash_next)
    if (t->insertion_point == insertion_point) return t;
  return nullptr;
}

// --- Strings as lines ------------------------------------------------------------------

void load_line_buffer(const char* text, std::size_t length) {
  ++annotation_generation;
  ensure_line_buffer(length + 4);
  char* w = line_buffer;
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] == 0 || text[i] == '\n') {
      // Two bytes for one: make room, keeping w.
      std::size_t offset = static_cast<std::size_t>(w - line_buffer);
      ensure_line_buffer(offset + (length - i) + 6);
      w = line_buffer + offset;
      *w++ = 0;
      *w++ = static_cast<char>(text[i] == 0 ? mk_nul : mk_end_of_line);
    } else {
      *w++ = text[i];
    }
  }
  w[0] = 0;
  w[1] = static_cast<char>(mk_end_of_line);
  w[2] = 0;
  w[3] = static_cast<char>(mk_end_of_input);
  line_end = w + 4;
  scan_cursor = line_buffer;
  token_seen_on_line = false;
  free_all_annotations();
  column_count = 0;
  last_adjust_pointer = nullptr;
}

void save_line_buffer(line_buffer_state* s) {
  ++annotation_generation;
  s->buffer = line_buffer;
  s->size = line_buffer_size;
  s->end = line_end;
  s->cursor = scan_cursor;
  s->seq = current_line_seq;
  s->annotations = line_annotations;
  s->texts = active_inserted_texts;
  saved_text_indexes.push_back(std::move(texts_by_start));
  texts_by_start.clear();
  last_found_text = nullptr;
  s->token_seen = token_seen_on_line;
  s->column_adjustments = column_count;
  line_annotations = annotation_tail = nullptr;
  active_inserted_texts = nullptr;
  line_buffer_size = initial_line_buffer_size;
  line_buffer = static_cast<char*>(fe_xmalloc(line_buffer_size + 1));
  column_count = 0;
  last_adjust_pointer = nullptr;
  set_end_of_input_buffer();
}

void restore_line_buffer(const line_buffer_state* s) {
  ++annotation_generation;
  free_all_annotations();
  while (active_inserted_texts) unlink_inserted_text(active_inserted_texts);
  fe_free(line_buffer);
  line_buffer = s->buffer;
  line_buffer_size = s->size;
  line_end = s->end;
  scan_cursor = s->cursor;
  current_line_seq = s->seq;
  line_annotations = s->annotations;
  annotation_tail = line_annotations;
  while (annotation_tail && annotation_tail->next) annotation_tail = annotation_tail->next;
  active_inserted_texts = s->texts;
  texts_by_start = std::move(saved_text_indexes.back());
  saved_text_indexes.pop_back();
  last_found_text = nullptr;
  token_seen_on_line = s->token_seen;
  column_count = s->column_adjustments;
  last_adjust_pointer = nullptr;
}

// --- Set-up -----------------------------------------------------------------------------------

void init_line_reader_module() {
  if (!line_buffer) {
    line_buffer_size = initial_line_buffer_size;
    line_buffer = static_cast<char*>(fe_xmalloc(line_buffer_size + 1));
    column_table_size = initial_line_buffer_size;
    column_table = static_cast<const char**>(fe_xmalloc(column_table_size * sizeof(char*)));
  }
  std::memset(special_byte, 0, sizeof special_byte);
  special_byte[static_cast<unsigned char>('\n')] = true;
  special_byte[static_cast<unsigned char>('\r')] = true;
  special_byte[static_cast<unsigned char>('?')] = true;
  special_byte[0] = true;
  set_end_of_input_buffer();
}

void reset_line_reader() {
  free_all_annotations();
  while (active_inserted_texts) unlink_inserted_text(active_inserted_texts);
  clear_text_buckets();
  texts_by_start.clear();
  saved_text_indexes.clear();
  last_found_text = nullptr;
  column_count = 0;
  last_adjust_pointer = nullptr;
  position_override_active = false;
  string_source_active = false;
  no_more_input = false;
  token_seen_on_line = false;
  pending_trigraph_warning = nullptr;
  end_of_last_line = null_source_position;
  current_line_seq = 0;
  inserted_text_serial = 0;
  set_end_of_input_buffer();
}

void init_line_reader_for_tu() {
  reset_line_reader();
  trigraph_warning_given = false;
}
