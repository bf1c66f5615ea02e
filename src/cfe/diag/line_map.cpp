// Source positions and the line map.
#include "cfe/diag/line_map.h"

#include <cstring>

#include "cfe/il/il_code.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/driver/trans_unit.h"

// Records which file and line each line sequence number belongs to, and turns the numbers back on
// request. Reading a file builds two structures side by side: a tree of source-file records, and a
// chain of runs that an array mirrors in ascending order. A lookup tries the one-entry cache
// first, then bisects the array for logical lines, and otherwise walks the tree. Numbers must be
// handed in ascending, and a file must be ended before its includer's next run is added, since
// both steps act on the current entry.
const source_position null_source_position = {0, 0};

std::uint32_t line_sequence_number;
il_source_file* source_file_list;
line_map_entry* line_map_list;
line_map_entry* current_line_map_entry;

namespace {

// The last_seq of a run still being read; as the largest value it makes the run cover every later
// number.
constexpr std::uint32_t kOpen = 0xFFFFFFFFu;

line_map_entry* line_map_tail;
line_map_entry** line_map_array;
std::size_t line_map_count;
std::size_t line_map_capacity;
bool line_map_array_valid = true;

// One cached lookup result: a run of sequence numbers of one file.
struct lookup_cache {
  bool valid;
  std::uint32_t first;
  std::uint32_t last;
  std::int64_t offset;  // line - sequence number
  int mode;
  il_source_file* file;
};
lookup_cache cache;

il_source_file* primary_record_cache;

// An open record holds -1, which becomes 0xFFFFFFFF here, so an open file compares as reaching
// past every sequence number.
std::uint32_t last_of(const il_source_file* f) { return static_cast<std::uint32_t>(f->last_seq); }

void prime_cache(std::uint32_t first, std::uint32_t last, std::int64_t offset, int mode,
                 il_source_file* file) {
  cache = {true, first, last, offset, mode, file};
}

void grow_array_for(std::size_t count) {
  // Capacity must exceed count, so that the caller can store at index count right after this call.
  if (count < line_map_capacity) return;
  std::size_t cap = line_map_capacity ? line_map_capacity * 2 : 1024;
  while (cap <= count) cap *= 2;
  line_map_array = static_cast<line_map_entry**>(fe_xrealloc(line_map_array, cap * sizeof(line_map_entry*)));
  line_map_capacity = cap;
}

std::uint32_t to_line(std::uint32_t seq, std::int64_t offset) {
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(seq) + offset);
}

// Mode 0 over the array of entries.
il_source_file* search_array(std::uint32_t s, std::uint32_t* line, int* at_end) {
  il_source_file* key_file = nullptr;
  for (il_source_file* t = source_file_list; t; t = t->next_sibling) {
    // The number just past a top-level file's last line stands for its end. It is looked up as the
    // last line, with at_end set.
    if (s - 1 == last_of(t)) {
      *at_end = 1;
      s -= 1;
      key_file = t;
      break;
    }
  }
  std::size_t lo = 0, hi = line_map_count;
  while (lo < hi) {
    std::size_t mid = (lo + hi) / 2;
    line_map_entry* e = line_map_array[mid];
    int cmp;  // <0: entry below the key, >0: above
    if (key_file && s == e->last_seq) {
      // An include that ends exactly here lies below: the includer's entry
      // that follows it (possibly empty) holds the end of the file.
      cmp = (e->source_file->file_flags & sff_included) ? -1 : 0;
    } else if (e->last_seq < s) {
      cmp = -1;
    } else if (s < e->first_seq) {
      cmp = 1;
    } else {
      cmp = 0;
    }
    if (cmp == 0) {
      std::int64_t offset = static_cast<std::int64_t>(e->first_line) - e->first_seq;
      prime_cache(e->first_seq, e->last_seq, offset, lml_logical, e->source_file);
      *line = to_line(s, offset);
      return e->source_file;
    }
    if (cmp < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return nullptr;
}

// Descends from a top-level record to the innermost one holding s, counting the numbers that
// earlier children used up. Logical mode answers with that innermost record, physical mode with
// the innermost one that has a full name. It relies on siblings being in ascending order.
il_source_file* walk_tree(std::uint32_t s, int mode, std::uint32_t* line, int* at_end) {
  il_source_file* p = source_file_list;
  while (p && last_of(p) < s - 1) p = p->next_sibling;
  if (!p) return nullptr;
  if (last_of(p) == s - 1) {
    *at_end = 1;
    s -= 1;
  }
  il_source_file* q = nullptr;
  std::int64_t skipped = 0;
  std::uint32_t e = 0;
  il_source_file* stop = nullptr;
  for (;;) {
    if (mode == lml_physical) {
      // A record without a full name shares the physical lines of the file around it, so the file
      // found so far and its skipped count carry on into it.
      if (p->full_name) {
        q = p;
        skipped = 0;
      }
    } else {
      skipped = 0;
    }
    e = p->first_seq;
    stop = nullptr;
    il_source_file* into = nullptr;
    for (il_source_file* r = p->first_child; r; r = r->next_sibling) {
      if (s < r->first_seq) {
        stop = r;
        break;
      }
      // At the end of the file a child that finishes on s is passed over, so that the end belongs
      // to the file itself and not to its last include.
      if (!*at_end && s <= last_of(r)) {
        into = r;
        break;
      }
      // r lies wholly before s.
      if (r->full_name) {
        skipped += static_cast<std::int64_t>(last_of(r)) - r->first_seq + 1;
      } else {
        // Lines of a record without a full name still count as lines of the enclosing file; just
        // the numbers taken by its own children are left out.
        for (il_source_file* c = r->first_child; c; c = c->next_sibling)
          skipped += static_cast<std::int64_t>(last_of(c)) - c->first_seq + 1;
      }
      e = last_of(r) + 1;
    }
    if (!into) break;
    p = into;
  }
  il_source_file* f = mode == lml_physical ? q : p;
  if (!f) return nullptr;
  std::int64_t offset = static_cast<std::int64_t>(f->first_line) - f->first_seq - skipped;
  *line = to_line(s, offset);
  // The offset holds just between the neighbouring children, so the cached run starts after the
  // last child passed and stops before the next one.
  prime_cache(e, stop ? stop->first_seq - 1 : last_of(p), offset, mode, f);
  return f;
}

}  // namespace

int compare_positions(const source_position& a, const source_position& b) {
  if (a.seq != b.seq) return a.seq < b.seq ? -1 : 1;
  if (a.column != b.column) return a.column < b.column ? -1 : 1;
  return 0;
}

void init_source_range(source_range* range) {
  for (source_position& p : range->pos) p = null_source_position;
}

// Walks to the end of the chain, so positions keep the order in which they were added. The node
// lives in the region that is current at the call.
void append_position_list_node(position_list_node** head, const source_position& position) {
  auto* node = static_cast<position_list_node*>(alloc_in_region(sizeof(position_list_node), current_region));
  node->position = position;
  node->flag = 1;
  while (*head) head = &(*head)->next;
  *head = node;
}

void clear_line_map_cache() { cache = {}; }

// Starts a run at first_seq, or overwrites the current entry if that begins at the same number.
// Starting numbers must not go backwards, because the array is searched by bisection.
void add_line_map_entry(std::uint32_t first_seq, std::uint32_t first_line, il_source_file* file) {
  line_map_entry* e = current_line_map_entry;
  if (!e || e->first_seq != first_seq) {
    // A file that ends or renumbers before reading a line leaves no empty
    // entry behind: such an entry is reused above.
    if (e && e->last_seq == kOpen) e->last_seq = first_seq - 1;
    e = make_line_map_entry();
    grow_array_for(line_map_count);
    if (line_map_tail)
      line_map_tail->next = e;
    else
      line_map_list = e;
    line_map_tail = e;
    line_map_array[line_map_count++] = e;
    current_line_map_entry = e;
  }
  e->source_file = file;
  e->first_seq = first_seq;
  e->last_seq = kOpen;
  e->first_line = first_line;
  // Lines read next fall into this run, so their lookups hit the cache at once.
  prime_cache(first_seq, kOpen, static_cast<std::int64_t>(first_line) - first_seq, lml_logical, file);
}

// Takes the line before the sequence number, the reverse of add_line_map_entry. Both have the same
// type, so the compiler does not notice a swap.
void add_line_map_entry_for(il_source_file* file, std::uint32_t first_line, std::uint32_t first_seq) {
  add_line_map_entry(first_seq, first_line, file);
}

void end_line_map_entry(il_source_file* file, std::uint32_t last_seq) {
  file->last_seq = static_cast<std::int32_t>(last_seq);
  // The cache may still hold this run as open-ended and would go on answering for numbers past its
  // new end.
  clear_line_map_cache();
  // This closes whichever entry is current, so the file being ended must own it; after an include,
  // the includer's entry has to be added first.
  if (current_line_map_entry) current_line_map_entry->last_seq = last_seq;
}

// Links a record into the tree and opens its first run. The name pointers are stored as given, so
// the strings must outlive the record.
il_source_file* new_source_file_record(il_source_file* parent, std::uint32_t first_seq,
                                       std::uint32_t first_line, char* file_name, char* full_name,
                                       char* written_name, const source_file_flags& flags) {
  il_source_file* f = make_source_file_entry();
  f->file_name = file_name;
  f->full_name = full_name;
  f->written_name = written_name;
  f->first_seq = first_seq;
  f->first_line = first_line;
  // Keeps bit 0 and the top-level bit as the new record has them; the other bits come from flags
  // alone.
  std::uint8_t bits = f->file_flags & 0x81;
  if (flags.implicit) bits |= sff_implicit;
  if (flags.included) bits |= sff_included;
  if (flags.angle_brackets) bits |= sff_angle_brackets;
  if (flags.preincluded) bits |= sff_preincluded;
  if (flags.first_preinclude) bits |= sff_first_preinclude;
  if (flags.system_header) bits |= sff_system_header;
  f->file_flags = bits;
  if (flags.pseudo) f->file_flags_2 |= sff2_pseudo;
  if (parent) {
    if (parent->last_child)
      parent->last_child->next_sibling = f;
    else
      parent->first_child = f;
    parent->last_child = f;
    if (parent == source_file_list) parent->last_seq = -1;  // the primary file is open again
  } else {
    f->file_flags |= sff_top_level;
    // Appending at the end keeps the top-level records in ascending order, which walk_tree needs.
    il_source_file** link = &source_file_list;
    while (*link) link = &(*link)->next_sibling;
    *link = f;
  }
  add_line_map_entry(first_seq, first_line, f);
  return f;
}

il_source_file* start_source_file_record(source_position* pos, bool angle_brackets,
                                         bool preincluded, char* file_name, char* full_name,
                                         char* written_name, std::uint32_t current_line) {
  // Must be read before the new record is made, because that replaces the current entry.
  il_source_file* parent = current_line_map_entry ? current_line_map_entry->source_file : nullptr;
  std::uint32_t n = line_sequence_number + 1;
  source_file_flags flags{};
  flags.included = true;
  flags.angle_brackets = angle_brackets;
  flags.preincluded = preincluded;
  flags.pseudo = true;
  il_source_file* f = new_source_file_record(parent, n, 0, file_name, full_name, written_name, flags);
  ++line_sequence_number;
  pos->seq = n;
  pos->column = 0;
  end_line_map_entry(f, n);
  if (parent) add_line_map_entry_for(parent, current_line + 1, n + 1);
  return f;
}

il_source_file* line_map_lookup(std::uint32_t seq, int mode, std::uint32_t* line, int* at_end) {
  *at_end = 0;
  *line = 0;
  if (seq == 0 || !source_file_list) return nullptr;
  // The mode must match too, since the same number can have different offsets, and even different
  // files, in the two modes. A hit leaves at_end at 0.
  if (cache.valid && cache.mode == mode && cache.first <= seq && seq <= cache.last) {
    *line = to_line(seq, cache.offset);
    return cache.file;
  }
  if (mode == lml_logical && line_map_array_valid) {
    // A miss may have set at_end already, so both results are cleared before the tree is walked
    // with the unchanged number.
    if (il_source_file* f = search_array(seq, line, at_end)) return f;
    *at_end = 0;
    *line = 0;
  }
  return walk_tree(seq, mode, line, at_end);
}

il_source_file* line_map_lookup_physical(std::uint32_t seq, std::uint32_t* line, int* at_end) {
  return line_map_lookup(seq, lml_physical, line, at_end);
}

void position_file_and_line(std::uint32_t seq, const char** file_name, const char** full_name,
                            std::uint32_t* line, int* at_end) {
  il_source_file* f = line_map_lookup(seq, lml_logical, line, at_end);
  *file_name = f && f->file_name ? f->file_name : "";
  *full_name = f && f->full_name ? f->full_name : "";
  if (!f) *line = 0;
}

const char* source_file_record_name(const il_source_file* file) { return file ? file->file_name : nullptr; }
const char* source_file_record_full_name(const il_source_file* file) { return file ? file->full_name : nullptr; }

// Searches top-level records alone, so a number inside an include gives the file of the unit.
// Unlike the lookups, it does not treat the number just past a file as its end.
il_source_file* file_record_for_sequence(std::uint32_t seq) {
  if (seq == 0) return nullptr;
  for (il_source_file* t = source_file_list; t; t = t->next_sibling)
    if (t->first_seq <= seq && seq <= last_of(t)) return t;
  return nullptr;
}

il_source_file* primary_source_file_record() {
  if (primary_record_cache) return primary_record_cache;
  il_source_file* head = source_file_list;
  if (!head) return nullptr;
  il_source_file* child = head->first_child;
  while (child && (child->file_flags & sff_preincluded)) child = child->next_sibling;
  // Not cached, because a child added later can still change the answer.
  if (!child) return head;
  // A primary file that begins with a line directive naming its source
  // (preprocessed input) is represented by that directive's record.
  bool line_directive = !child->full_name && child->first_seq == 2 && child->first_line == 1;
  primary_record_cache = line_directive ? child : head;
  return primary_record_cache;
}

// An included file is outside, and an unknown position counts as inside. A record that is not
// included and has no full name is inside just when its file name equals the primary file's, so a
// line directive naming another file makes its lines count as outside.
int position_outside_primary_file(std::uint32_t seq) {
  std::uint32_t line;
  int at_end;
  il_source_file* f = line_map_lookup(seq, lml_logical, &line, &at_end);
  if (!f) return 0;
  if (f->file_flags & sff_included) return 1;
  if (f->full_name) return 0;
  il_source_file* primary = primary_source_file_record();
  if (primary && primary->file_name && f->file_name && std::strcmp(primary->file_name, f->file_name) == 0)
    return 0;
  return 1;
}

// Tests the flag of the innermost logical record alone, without looking at its parents; an unknown
// position gives 0.
int position_in_system_header(std::uint32_t seq) {
  std::uint32_t line;
  int at_end;
  il_source_file* f = line_map_lookup(seq, lml_logical, &line, &at_end);
  return f && (f->file_flags & sff_system_header) ? 1 : 0;
}

// Refills the array from the chain in list order. The capacity is a hint: the loop grows the array
// further if the chain is longer.
void rebuild_line_map_array(std::size_t min_capacity) {
  line_map_count = 0;
  grow_array_for(min_capacity);
  for (line_map_entry* e = line_map_list; e; e = e->next) {
    grow_array_for(line_map_count);
    line_map_array[line_map_count++] = e;
  }
  line_map_array_valid = true;
}

void reset_line_map_cache() {
  clear_line_map_cache();
  // Until the array is rebuilt, logical lookups walk the tree instead.
  line_map_array_valid = false;
}

void init_line_map_module() {
  register_tu_variable(sizeof cache, &cache, TU_SLOT_NONE);
  register_tu_variable(sizeof primary_record_cache, &primary_record_cache, TU_SLOT_NONE);
  line_map_array_valid = true;
}

// The array's storage and capacity are kept for reuse, and line_sequence_number is left as it is.
void reset_line_map() {
  line_map_list = line_map_tail = nullptr;
  current_line_map_entry = nullptr;
  line_map_count = 0;
  line_map_array_valid = true;
  source_file_list = nullptr;
  primary_record_cache = nullptr;
  clear_line_map_cache();
}
