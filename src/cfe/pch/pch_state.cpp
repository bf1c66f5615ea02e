// The preprocessor state of a header prefix: capture at the header stop,
// decoding with every reference checked, and restoring.
#include "cfe/pch/pch_state.h"

#include <cstddef>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cfe/diag/line_map.h"
#include "cfe/driver/ctrl_fe_bridge.h"
#include "cfe/driver/fe_option_proc.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/decl/attributes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/il/scope_lists.h"
#include "cfe/lex/line_reader.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/source_files.h"
#include "cfe/lex/tokens.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/names/xref_listing.h"
#include "cfe/pch/pch_bytes.h"
#include "cfe/pp/macro_defs.h"
#include "cfe/pp/operator_macros.h"
#include "cfe/pp/pp_output.h"
#include "cfe/pp/pragmas.h"

// Plain values only: files and line-map entries refer to files by index
// (0: the primary file, i: saved file i - 1).
struct saved_file {
  std::uint32_t parent;
  std::string file_name, full_name, written_name;
  bool has_full_name, has_written_name;
  std::uint32_t first_seq, first_line;
  std::int32_t last_seq;
  std::uint8_t flags, flags2;
};
struct saved_map_entry {
  std::uint32_t file, first_seq, last_seq, first_line;
};
// A macro's texts stay in the file's bytes, which a restored state keeps
// to the end of the run: the definitions made from them point there, so a
// large prefix's thousands of definitions are neither copied nor held in
// containers of their own.
struct saved_definition {
  std::uint8_t flags, operator_kind;
  std::uint16_t parameter_count;
  std::size_t parameters_at;  // the first parameter record, checked
  bool has_replacement;
  // The items with their end byte.
  std::size_t replacement_at;
  std::uint32_t replacement_size;
};
struct saved_macro_def : saved_definition {
  std::uint32_t list;  // 0 unscoped, 1 the file scope
  std::string_view name;
  source_position position;
  std::uint8_t symbol_flags;
};
// A push_macro entry: its symbol is none (0), the name's current macro (1)
// or detached symbol k - 2, which entries may share.
struct saved_detached_macro {
  std::string name;
  source_position position;
  std::uint8_t symbol_flags;
};
struct saved_pushed_macro {
  std::string name;
  std::uint32_t symbol;
  bool has_definition;
  saved_definition definition;
};
struct saved_il_pragma {
  std::uint8_t kind;
  source_position position;
  bool has_text;
  std::string text;
};
struct saved_file_info {
  std::string name;
  std::uint8_t flags;
  bool has_guard;
  std::string guard;
};
struct pch_prefix_state {
  pch_file_bytes file;  // the whole file, which macros' texts point into
  const char* bytes;    // file.data
  std::vector<saved_file> files;
  std::vector<saved_map_entry> map;
  // The macros section, checked whole when decoded and read again when
  // restored: no record of its own per macro.
  std::size_t macros_at = 0, macros_end = 0;
  std::uint32_t macro_count = 0;
  std::vector<saved_file_info> infos;
  std::vector<saved_detached_macro> detached;
  std::vector<saved_pushed_macro> pushed;
  std::vector<saved_il_pragma> pragmas;
  std::vector<file_listing_event> listing;
  std::uint32_t stop_line = 0;
  std::uint64_t prefix_sum = 0;
  std::uint32_t line_sequence = 0;
  std::uint64_t counter = 0;
  std::uint32_t symbol_sequence = 0;
  bool multibyte = false;
};

namespace {

// --- Capture ----------------------------------------------------------------------------------------

void put_section(std::string& out, std::uint32_t tag, const std::string& body) {
  put32(out, tag);
  put32(out, static_cast<std::uint32_t>(body.size()));
  out += body;
}

void list_files(il_source_file* f, std::uint32_t parent, std::vector<il_source_file*>* files,
                std::vector<std::uint32_t>* parents) {
  for (il_source_file* c = f->first_child; c; c = c->next_sibling) {
    files->push_back(c);
    parents->push_back(parent);
    list_files(c, static_cast<std::uint32_t>(files->size()), files, parents);
  }
}

void put_definition(std::string& body, const macro_definition* d) {
  body.push_back(static_cast<char>(d->flags));
  body.push_back(static_cast<char>(d->operator_kind));
  put32(body, d->parameter_count);
  std::uint32_t listed = 0;
  for (const macro_parameter* p = d->parameters; p; p = p->next) ++listed;
  put32(body, listed);
  for (const macro_parameter* p = d->parameters; p; p = p->next) {
    put_text(body, p->name);
    body.push_back(p->used_expanded ? 1 : 0);
  }
  if (!d->replacement) {
    put32(body, 0);
  } else {
    put32(body, d->replacement_size + 1);
    body.append(reinterpret_cast<const char*>(d->replacement), d->replacement_size);
  }
}

void put_macros(std::string& body, std::uint32_t list, const fe_symbol* first, std::uint32_t* count) {
  for (const fe_symbol* s = first; s; s = s->next_in_scope) {
    if (s->kind != sk_macro || !macro_of(s)) continue;
    const macro_definition* d = macro_of(s);
    ++*count;
    put32(body, list);
    put_string(body, s->identifier->name);
    put32(body, s->position.seq);
    put32(body, s->position.column);
    body.push_back(static_cast<char>(s->flags1));
    put_definition(body, d);
  }
}

// The push_macro stacks; *reason when an entry is not one this format keeps.
std::string put_macro_stacks(const char** reason) {
  std::string detached, entries;
  std::uint32_t detached_count = 0, entry_count = 0;
  std::unordered_map<const fe_symbol*, std::uint32_t> detached_index;
  for (const auto& [name, stack] : pushed_macro_stacks()) {
    const fe_symbol* current = find_macro_symbol(intern_identifier(name.data(), name.size()));
    for (const pushed_macro& m : stack) {
      std::uint32_t ref = 0;
      if (m.symbol == current && m.symbol) {
        ref = 1;
      } else if (m.symbol) {
        if (m.symbol->kind != sk_macro || m.symbol->identifier->name != name) {
          *reason = "a push_macro entry holds a symbol of another name";
          return {};
        }
        auto [it, added] = detached_index.emplace(m.symbol, detached_count + 2);
        if (added) {
          ++detached_count;
          put_string(detached, name);
          put32(detached, m.symbol->position.seq);
          put32(detached, m.symbol->position.column);
          detached.push_back(static_cast<char>(m.symbol->flags1));
        }
        ref = it->second;
      }
      ++entry_count;
      put_string(entries, name);
      put32(entries, ref);
      entries.push_back(m.definition ? 1 : 0);
      if (m.definition) put_definition(entries, m.definition);
    }
  }
  std::string body;
  put32(body, detached_count);
  body += detached;
  put32(body, entry_count);
  return body + entries;
}

// The file scope's IL records of push_macro and pop_macro.
std::string put_il_pragmas(const char** reason) {
  std::string rows;
  std::uint32_t count = 0;
  for (const il_pragma* p = file_scope_il_scope ? file_scope_il_scope->pragmas : nullptr; p; p = p->next) {
    if (p->owner || (p->pragma_kind != pk_push_macro && p->pragma_kind != pk_pop_macro)) {
      *reason = "the header prefix holds pragmas other than once";
      return {};
    }
    ++count;
    rows.push_back(static_cast<char>(p->pragma_kind));
    put32(rows, p->position.seq);
    put32(rows, p->position.column);
    put_text(rows, p->text);
  }
  std::string body;
  put32(body, count);
  return body + rows;
}

// What in a prefix that declares entities lies beyond the C declarations
// a saved state is to keep: typedefs, tags, enumerators, extern variables
// and routine declarations without bodies, none with attributes or an
// assembler name. Those two reach state beyond the IL entries (alias
// requests, the external-names table under another name, section,
// visibility and thread-local records) that no section saves.
const char* beyond_entity(const il_entity_header& h) {
  if (h.attributes) return "the header prefix gives attributes";
  if (h.external_name) return "the header prefix gives an assembler name";
  return nullptr;
}

const char* beyond_params(const il_param_type* p) {
  for (; p; p = p->next)
    if (p->attributes || p->ms_attributes) return "the header prefix gives attributes";
  return nullptr;
}

const char* beyond_type(const il_type* t) {
  if (const char* why = beyond_entity(t->header)) return why;
  switch (t->kind) {
    case tk_struct:
    case tk_union:
      for (const il_field* f = t->class_part.first_field; f; f = f->next)
        if (const char* why = beyond_entity(f->header)) return why;
      if (t->class_part.pack_value || t->class_part.transparent_union) return "the header prefix gives attributes";
      return nullptr;
    case tk_routine:
      return t->routine.routine_supplement ? beyond_params(t->routine.routine_supplement->first_param) : nullptr;
    case tk_vector:
    case tk_vecreg:
      return "the header prefix gives attributes";
    default:
      return nullptr;
  }
}

std::uint64_t attributes_at_start = 0;

// The file scope's routines, variables and types made before the prefix
// (builtins and other predeclared entities), each with a hash of its entry
// and symbol: a prefix that redeclares or completes one changes them in
// place, which a saved state of the prefix's own entries would not carry.
struct predeclared_entry {
  const il_entity_header* header;
  std::size_t size, links;
  std::uint64_t hash;
};
std::vector<predeclared_entry> predeclared_at_start;

// The list links (the entry's next, a type's derived types, the symbol's
// chains) change as later entries are added, and the referenced and needed
// marks as later declarations use the entity: both are left out.
std::uint64_t entry_hash(const il_entity_header* h, std::size_t size, std::size_t links) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  auto add = [&](const void* p, std::size_t from, std::size_t to) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = from; i < to; ++i) hash = (hash ^ b[i]) * 0x100000001b3ull;
  };
  unsigned char header[sizeof *h];
  std::memcpy(header, h, sizeof header);
  header[offsetof(il_entity_header, flags1)] &= static_cast<unsigned char>(~(ehf1_referenced | ehf1_needed));
  add(header, 0, sizeof header);
  add(h, sizeof header + links, size);
  if (h->symbol) add(h->symbol, offsetof(fe_symbol, scope_number), sizeof(fe_symbol));
  return hash;
}

bool predeclared_entry_changed() {
  for (const predeclared_entry& e : predeclared_at_start)
    if (entry_hash(e.header, e.size, e.links) != e.hash) return true;
  return false;
}

const char* declarations_beyond_c_kinds() {
  if (lexer_settings.cplusplus) return "the header prefix declares C++ entities";
  // Attributes may leave no trace in the IL (unused, vector_size on a
  // typedef) yet change what later declarations mean.
  if (attributes_read_count() != attributes_at_start) return "the header prefix gives attributes";
  const il_scope* s = file_scope_il_scope;
  if (!s) return "the header prefix declares entities outside the file scope";
  if (predeclared_entry_changed()) return "the header prefix redeclares a predeclared entity";
  // Entries at line 0 are the predeclared ones, made before the prefix.
  for (const il_routine* r = s->routines; r; r = r->next) {
    if (r->header.position.seq == 0) continue;
    if (r->region || (r->routine_flags[2] & rf2_defined)) return "the header prefix defines a routine";
    if (const char* why = beyond_entity(r->header)) return why;
  }
  for (const il_variable* v = s->variables; v; v = v->next) {
    if (v->header.position.seq == 0) continue;
    if (v->init_kind) return "the header prefix initialises a variable";
    if (v->sclass != sc_extern) return "the header prefix defines a variable";
    if (const char* why = beyond_entity(v->header)) return why;
  }
  for (const il_type* t = s->types; t; t = t->next)
    if (const char* why = beyond_type(t)) return why;
  if (s->asm_entries) return "the header prefix holds a file-scope asm statement";
  if (s->dynamic_inits || s->namespaces || s->using_declarations || s->templates || s->ms_attributes ||
      s->orphaned_entities || s->entity_exprs || s->vla_dimensions || s->local_static_inits)
    return "the header prefix declares entities of other kinds";
  return nullptr;
}

}  // namespace

void note_prefix_start() {
  attributes_at_start = attributes_read_count();
  predeclared_at_start.clear();
  if (!file_scope_il_scope) return;
  // Each kind starts with the entity header, then its list link (a type
  // then its derived types).
  static_assert(offsetof(il_routine, next) == sizeof(il_entity_header) &&
                offsetof(il_variable, next) == sizeof(il_entity_header) &&
                offsetof(il_type, next) == sizeof(il_entity_header) &&
                offsetof(il_type, word4) == sizeof(il_entity_header) + 2 * sizeof(void*));
  auto note = [](const il_entity_header* h, std::size_t size, std::size_t links) {
    predeclared_at_start.push_back({h, size, links, entry_hash(h, size, links)});
  };
  for (const il_routine* r = file_scope_il_scope->routines; r; r = r->next) note(&r->header, sizeof *r, sizeof r->next);
  for (const il_variable* v = file_scope_il_scope->variables; v; v = v->next) note(&v->header, sizeof *v, sizeof v->next);
  for (const il_type* t = file_scope_il_scope->types; t; t = t->next) note(&t->header, sizeof *t, 2 * sizeof(void*));
}

std::string capture_prefix_state(std::uint32_t stop_line, std::uint64_t prefix_sum, const char** reason) {
  source_stack_entry* primary_entry = source_stack_entry_at(0);
  il_source_file* primary = primary_entry ? primary_entry->map_record : nullptr;
  *reason = nullptr;
  if (tokens_outside_directives != 0) {
    const char* beyond = declarations_beyond_c_kinds();
    *reason = beyond ? beyond : "the header prefix declares C entities: saving them is not available yet";
  } else if (pragmas_beyond_preprocessing != 0 || pending_pragmas)
    *reason = "the header prefix holds pragmas other than once";
  else if (!primary || primary_entry->encoding != 0 || primary_entry->line_delta != 0)
    *reason = "the primary source is not read line by line as bytes";
  else if (il_macro_entries_wanted)
    *reason = "the IL keeps macro entries";
  if (*reason) return {};

  std::vector<il_source_file*> files;
  std::vector<std::uint32_t> parents;
  list_files(primary, 0, &files, &parents);
  std::unordered_map<const il_source_file*, std::uint32_t> index{{primary, 0}};
  std::string body;
  put32(body, static_cast<std::uint32_t>(files.size()));
  for (std::size_t i = 0; i < files.size(); ++i) {
    const il_source_file* f = files[i];
    if (f->file_flags & sff_preincluded) {
      *reason = "the unit has forced includes";
      return {};
    }
    index[f] = static_cast<std::uint32_t>(i + 1);
    put32(body, parents[i]);
    put_text(body, f->file_name ? f->file_name : "");
    put_text(body, f->full_name);
    put_text(body, f->written_name);
    put32(body, f->first_seq);
    put32(body, static_cast<std::uint32_t>(f->last_seq));
    put32(body, f->first_line);
    body.push_back(static_cast<char>(f->file_flags));
    body.push_back(static_cast<char>(f->file_flags_2));
  }
  std::string out;
  std::string format;
  put32(format, pch_state_format);
  put32(format, stop_line);
  put64(format, prefix_sum);
  put_section(out, pss_format, format);
  put_section(out, pss_files, body);

  body.clear();
  const line_map_entry* e = line_map_list;
  while (e && e->source_file != primary) e = e->next;
  std::uint32_t entries = 0;
  std::string rows;
  for (; e; e = e->next) {
    auto it = index.find(e->source_file);
    if (it == index.end()) {
      *reason = "the line map holds files outside the primary source";
      return {};
    }
    ++entries;
    put32(rows, it->second);
    put32(rows, e->first_seq);
    put32(rows, e->last_seq);
    put32(rows, e->first_line);
  }
  put32(body, entries);
  put_section(out, pss_line_map, body + rows);

  // The macros, most of a large state, are written in place: the
  // section's length and count are filled in after them. The room for
  // them (and for the file's head, put in front of the state later) is
  // taken at once, above what they need: room never written costs
  // nothing, while growing copied the bytes into fresh memory each time.
  std::size_t room = out.size() + (std::size_t{1} << 20);
  for (const fe_symbol* list : {unscoped_symbols_head, file_scope_names.first})
    for (const fe_symbol* s = list; s; s = s->next_in_scope)
      if (s->kind == sk_macro && macro_of(s)) {
        const macro_definition* d = macro_of(s);
        room += 64 + s->identifier->length + d->replacement_size + 16 * d->parameter_count;
        for (const macro_parameter* p = d->parameters; p; p = p->next) room += std::strlen(p->name);
      }
  out.reserve(room);
  put32(out, pss_macros);
  std::size_t length_at = out.size();
  put32(out, 0);
  put32(out, 0);
  std::uint32_t macros = 0;
  put_macros(out, 0, unscoped_symbols_head, &macros);
  put_macros(out, 1, file_scope_names.first, &macros);
  std::string words;
  put32(words, static_cast<std::uint32_t>(out.size() - length_at - 4));
  put32(words, macros);
  out.replace(length_at, words.size(), words);

  body.clear();
  rows.clear();
  std::uint32_t infos = 0;
  for (const file_info_record* r : all_file_info_records()) {
    if (!r->flags && !r->guard_macro) continue;
    if (r->flags & fi_exact_identity) {
      *reason = "the header prefix read files by identity";
      return {};
    }
    ++infos;
    put_string(rows, r->name);
    rows.push_back(static_cast<char>(r->flags));
    put_text(rows, r->guard_macro);
  }
  put32(body, infos);
  put_section(out, pss_file_info, body + rows);

  body = put_macro_stacks(reason);
  if (*reason) return {};
  put_section(out, pss_macro_stacks, body);
  body = put_il_pragmas(reason);
  if (*reason) return {};
  put_section(out, pss_il_pragmas, body);

  body.clear();
  rows.clear();
  for (const file_listing_event& e : recorded_file_listing()) {
    put32(rows, static_cast<std::uint32_t>(e.depth));
    put_string(rows, e.name);
    rows.push_back(e.system_header ? 1 : 0);
  }
  put32(body, static_cast<std::uint32_t>(recorded_file_listing().size()));
  put_section(out, pss_file_listing, body + rows);

  body.clear();
  put32(body, line_sequence_number);
  put64(body, counter_value);
  put32(body, last_symbol_sequence());
  body.push_back(lexer_settings.multibyte_chars ? 1 : 0);
  put_section(out, pss_counters, body);
  put32(out, pss_end);
  return out;
}

// --- Decoding -----------------------------------------------------------------------------------------

namespace {

// A replacement list is well formed when its items end exactly at its end
// byte and name only existing parameters.
bool replacement_well_formed(const unsigned char* r, std::size_t size, std::uint32_t parameters) {
  std::size_t at = 0;
  while (at < size) {
    unsigned char code = r[at];
    if (code == 0) return at + 1 == size;
    if (size - at < rli_header_size + 1) return false;
    std::uint32_t count = rli_count(r + at);
    switch (code) {
      case rli_text:
        if (size - at - rli_header_size < static_cast<std::size_t>(count) + 1) return false;
        at += rli_header_size + count;
        continue;
      case rli_param_raw:
      case rli_stringize:
      case rli_charize:
      case rli_param_expanded:
        if (count == 0 || count > parameters) return false;
        break;
      case rli_paste:
      case rli_ms_variadic:
        break;
      default:
        return false;
    }
    at += rli_header_size;
  }
  return false;
}

bool decode_files(byte_reader& in, pch_prefix_state* st) {
  std::uint32_t n = in.get_count(26);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_file f{};
    f.parent = in.get32();
    f.file_name = in.get_string();
    f.full_name = in.get_string(&f.has_full_name);
    f.written_name = in.get_string(&f.has_written_name);
    f.first_seq = in.get32();
    f.last_seq = static_cast<std::int32_t>(in.get32());
    f.first_line = in.get32();
    f.flags = static_cast<std::uint8_t>(in.get(1));
    f.flags2 = static_cast<std::uint8_t>(in.get(1));
    // A parent is the primary file or a file listed before.
    if (f.parent > i) return false;
    st->files.push_back(std::move(f));
  }
  return !in.bad;
}

bool decode_map(byte_reader& in, pch_prefix_state* st) {
  std::uint32_t n = in.get_count(16);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_map_entry e{in.get32(), in.get32(), in.get32(), in.get32()};
    if (e.file > st->files.size()) return false;
    // Entries follow each other in sequence order.
    if (!st->map.empty() && e.first_seq <= st->map.back().first_seq) return false;
    st->map.push_back(e);
  }
  return !in.bad && !st->map.empty() && st->map.front().file == 0;
}

// Reads a definition; only with check are its parameters and replacement
// list checked (a restore reads again what decoding checked).
bool decode_definition(byte_reader& in, saved_definition* m, bool check = true) {
  m->flags = static_cast<std::uint8_t>(in.get(1));
  m->operator_kind = static_cast<std::uint8_t>(in.get(1));
  std::uint32_t count = in.get32();
  std::uint32_t listed = in.get_count(5);
  if (in.bad || count > 0xFFFF || listed != count || m->operator_kind > omk_has_builtin) return false;
  m->parameter_count = static_cast<std::uint16_t>(count);
  m->parameters_at = in.at;
  for (std::uint32_t k = 0; k < listed && !in.bad; ++k) {
    if (!check) {
      in.at += 4 + load_le(in.bytes + in.at, 4) + 1;
      continue;
    }
    bool present = false;
    in.get_view(&present);
    in.get(1);
    if (!present) return false;
  }
  std::uint32_t size = in.get32();
  m->has_replacement = size != 0;
  if (size) {
    if (in.bad || in.end - in.at < size - 1 || size - 1 == 0) return false;
    m->replacement_at = in.at;
    m->replacement_size = size - 1;
    in.at += size - 1;
    return !check || replacement_well_formed(reinterpret_cast<const unsigned char*>(in.bytes) + m->replacement_at,
                                   m->replacement_size, count);
  }
  return !in.bad && m->operator_kind != omk_none;
}

// A line and column, the column within its 16 bits.
bool decode_position(byte_reader& in, source_position* position) {
  position->seq = in.get32();
  std::uint32_t column = in.get32();
  position->column = static_cast<std::uint16_t>(column);
  return !in.bad && column <= 0xFFFF;
}

bool decode_macro(byte_reader& in, saved_macro_def* m, bool check = true) {
  m->list = in.get32();
  m->name = in.get_view();
  if (!decode_position(in, &m->position)) return false;
  m->symbol_flags = static_cast<std::uint8_t>(in.get(1));
  return m->list <= 1 && !m->name.empty() && decode_definition(in, m, check);
}

bool decode_macros(byte_reader& in, pch_prefix_state* st) {
  std::uint32_t n = in.get_count(27);
  st->macros_at = in.at;
  st->macro_count = n;
  saved_macro_def m{};
  for (std::uint32_t i = 0; i < n && !in.bad; ++i)
    if (!decode_macro(in, &m)) return false;
  st->macros_end = in.at;
  return !in.bad;
}

// The saved macros in order, as decoding checked them.
struct saved_macro_walk {
  byte_reader in;
  explicit saved_macro_walk(const pch_prefix_state* st) : in{st->bytes, st->macros_at, st->macros_end} {}
  const saved_macro_def& next() {
    decode_macro(in, &m, false);
    return m;
  }
  saved_macro_def m{};
};

bool decode_macro_stacks(byte_reader& in, pch_prefix_state* st) {
  std::uint32_t n = in.get_count(14);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_detached_macro m{};
    m.name = in.get_string();
    if (!decode_position(in, &m.position) || m.name.empty()) return false;
    m.symbol_flags = static_cast<std::uint8_t>(in.get(1));
    st->detached.push_back(std::move(m));
  }
  n = in.get_count(10);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_pushed_macro m{};
    m.name = in.get_string();
    m.symbol = in.get32();
    m.has_definition = in.get(1) != 0;
    if (in.bad || m.name.empty() || m.symbol > st->detached.size() + 1) return false;
    // A detached symbol belongs to the entry's own name; a definition is
    // only kept with a symbol.
    if (m.symbol >= 2 && st->detached[m.symbol - 2].name != m.name) return false;
    if (m.symbol == 0 && m.has_definition) return false;
    if (m.has_definition && !decode_definition(in, &m.definition)) return false;
    st->pushed.push_back(std::move(m));
  }
  return !in.bad;
}

bool decode_file_listing(byte_reader& in, pch_prefix_state* st) {
  std::uint32_t n = in.get_count(10);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    file_listing_event e{};
    e.depth = static_cast<std::int32_t>(in.get32());
    e.name = in.get_string();
    std::uint64_t system_header = in.get(1);
    // Depths are those of open files: at most the nesting limit.
    if (in.bad || e.depth < -1 || e.depth > 100000 || e.name.empty() || system_header > 1) return false;
    e.system_header = system_header != 0;
    st->listing.push_back(std::move(e));
  }
  return !in.bad;
}

bool decode_il_pragmas(byte_reader& in, pch_prefix_state* st) {
  std::uint32_t n = in.get_count(13);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_il_pragma p{};
    p.kind = static_cast<std::uint8_t>(in.get(1));
    if (!decode_position(in, &p.position)) return false;
    p.text = in.get_string(&p.has_text);
    if (p.kind != pk_push_macro && p.kind != pk_pop_macro) return false;
    st->pragmas.push_back(std::move(p));
  }
  return !in.bad;
}

bool decode_infos(byte_reader& in, pch_prefix_state* st) {
  std::uint32_t n = in.get_count(9);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_file_info r{};
    r.name = in.get_string();
    r.flags = static_cast<std::uint8_t>(in.get(1));
    r.guard = in.get_string(&r.has_guard);
    if (r.name.empty() || (r.flags & fi_exact_identity)) return false;
    st->infos.push_back(std::move(r));
  }
  return !in.bad;
}

}  // namespace

pch_prefix_state* decode_prefix_state(pch_file_bytes* file, std::size_t at, std::size_t size, const char** reason) {
  *reason = "the saved state is damaged";
  if (size == 0) {
    *reason = "the file holds no saved state";
    release_pch_file_bytes(file);
    return nullptr;
  }
  auto* st = new pch_prefix_state;
  st->file = *file;
  *file = pch_file_bytes{};
  const char* bytes = st->bytes = st->file.data;
  byte_reader in{bytes, at, at + size};
  // The sections in their one order, each read within its own length.
  static const std::uint32_t order[] = {pss_format,       pss_files,      pss_line_map,     pss_macros,  pss_file_info,
                                        pss_macro_stacks, pss_il_pragmas, pss_file_listing, pss_counters};
  bool ok = true;
  for (std::uint32_t tag : order) {
    std::uint32_t got = in.get32();
    std::uint32_t length = in.get32();
    if (in.bad || got != tag || in.end - in.at < length) {
      ok = false;
      break;
    }
    byte_reader section{bytes, in.at, in.at + length};
    in.at += length;
    switch (tag) {
      case pss_format:
        if (section.get32() != pch_state_format) {
          *reason = "the saved state has another format";
          ok = false;
          break;
        }
        st->stop_line = section.get32();
        st->prefix_sum = section.get(8);
        break;
      case pss_files: ok = decode_files(section, st); break;
      case pss_line_map: ok = decode_map(section, st); break;
      case pss_macros: ok = decode_macros(section, st); break;
      case pss_file_info: ok = decode_infos(section, st); break;
      case pss_macro_stacks: ok = decode_macro_stacks(section, st); break;
      case pss_il_pragmas: ok = decode_il_pragmas(section, st); break;
      case pss_file_listing: ok = decode_file_listing(section, st); break;
      case pss_counters:
        st->line_sequence = section.get32();
        st->counter = section.get(8);
        st->symbol_sequence = section.get32();
        st->multibyte = section.get(1) != 0;
        break;
    }
    if (!ok || section.bad || section.at != section.end) {
      ok = false;
      break;
    }
  }
  if (ok && (in.get32() != pss_end || in.bad || in.at != in.end)) ok = false;
  // Every saved line lies at or below the last sequence number.
  for (const saved_map_entry& e : st->map)
    if (ok && e.first_seq > st->line_sequence + 1) ok = false;
  if (!ok) {
    free_prefix_state(st);
    return nullptr;
  }
  *reason = nullptr;
  return st;
}

// --- Restoring ----------------------------------------------------------------------------------------

std::uint32_t prefix_state_stop_line(const pch_prefix_state* st) { return st->stop_line; }

const char* prefix_state_conflict(const pch_prefix_state* st, std::uint32_t stop_line, std::uint64_t prefix_sum) {
  if (st->stop_line != stop_line || st->prefix_sum != prefix_sum)
    return "the primary source's header lines are not the ones the file was made from";
  if (xref_output() || il_macro_entries_wanted || raw_listing_stream)
    return "an output of this run lists what the header prefix reads";
  return nullptr;
}

namespace {

char* permanent_text(std::string_view s) {
  char* copy = static_cast<char*>(alloc_in_region(s.size() + 1, 0));
  std::memcpy(copy, s.data(), s.size());
  copy[s.size()] = '\0';
  return copy;
}

// The parameter records of a definition, checked when decoded: a counted
// name with its NUL, then the used-expanded byte.
struct parameter_walk {
  const char* at;
  const char* name() const { return at + 4; }
  bool used_expanded() const { return at[4 + load_le(at, 4)] != 0; }
  void next() { at += 4 + load_le(at, 4) + 1; }
};

bool same_definition(const pch_prefix_state* st, const fe_symbol* s, const saved_macro_def& m) {
  const macro_definition* d = macro_of(s);
  if (!d || s->position.seq != m.position.seq || s->position.column != m.position.column || d->flags != m.flags ||
      d->operator_kind != m.operator_kind || d->parameter_count != m.parameter_count)
    return false;
  parameter_walk saved{st->bytes + m.parameters_at};
  std::size_t k = 0;
  for (const macro_parameter* p = d->parameters; p; p = p->next, ++k, saved.next())
    if (k >= m.parameter_count || !p->name || std::strcmp(saved.name(), p->name) != 0) return false;
  if (k != m.parameter_count || (d->replacement != nullptr) != m.has_replacement) return false;
  // __DATE__ and __TIME__ stand for the time of this translation, not that
  // of the run that made the file: the current ones are kept.
  if (d->flags & mdf_dynamic) return true;
  return !d->replacement || (d->replacement_size == m.replacement_size &&
                             std::memcmp(d->replacement, st->bytes + m.replacement_at, m.replacement_size) == 0);
}

// Memory for many definitions at once, or (null) each from region 0.
struct definition_store {
  char* next = nullptr;
  void* take(std::size_t size) {
    if (!next) return alloc_in_region(size, 0);
    void* p = next;
    next += size;
    return p;
  }
};

macro_definition* make_definition(const pch_prefix_state* st, const saved_definition& m,
                                  definition_store* store) {
  auto* d = static_cast<macro_definition*>(store->take(sizeof(macro_definition)));
  d->flags = m.flags;
  d->operator_kind = m.operator_kind;
  d->parameter_count = m.parameter_count;
  if (m.parameter_count) {
    auto* p = static_cast<macro_parameter*>(store->take(sizeof(macro_parameter) * m.parameter_count));
    d->parameters = p;
    parameter_walk saved{st->bytes + m.parameters_at};
    for (std::size_t k = 0; k < m.parameter_count; ++k, saved.next()) {
      p[k].name = saved.name();
      p[k].used_expanded = saved.used_expanded();
      p[k].next = k + 1 < m.parameter_count ? &p[k + 1] : nullptr;
    }
  }
  if (m.has_replacement) {
    d->replacement = reinterpret_cast<const unsigned char*>(st->bytes) + m.replacement_at;
    d->replacement_size = m.replacement_size;
  }
  return d;
}

// An entry that names the current macro needs a saved macro of its name.
bool stacks_fit(const pch_prefix_state* st) {
  if (!pushed_macro_stacks().empty()) return false;
  std::unordered_map<std::string_view, bool> names;
  for (const saved_pushed_macro& m : st->pushed)
    if (m.symbol == 1) names[m.name] = false;
  if (names.empty()) return true;
  saved_macro_walk walk(st);
  for (std::uint32_t i = 0; i < st->macro_count; ++i) {
    auto it = names.find(walk.next().name);
    if (it != names.end()) it->second = true;
  }
  for (const auto& name : names)
    if (!name.second) return false;
  return true;
}

void restore_macro_stacks(const pch_prefix_state* st) {
  std::vector<fe_symbol*> detached;
  for (const saved_detached_macro& m : st->detached) {
    fe_symbol* s = alloc_symbol(sk_macro, intern_identifier(m.name.data(), m.name.size()), m.position);
    s->flags1 = m.symbol_flags;
    detached.push_back(s);
  }
  for (const saved_pushed_macro& m : st->pushed) {
    pushed_macro entry{};
    if (m.symbol == 1)
      entry.symbol = find_macro_symbol(intern_identifier(m.name.data(), m.name.size()));
    else if (m.symbol >= 2)
      entry.symbol = detached[m.symbol - 2];
    definition_store each;
    if (m.has_definition) entry.definition = make_definition(st, m.definition, &each);
    // A detached symbol holds the definition it was pushed with until a
    // pop puts it back.
    if (m.symbol >= 2 && !entry.symbol->data) entry.symbol->data = entry.definition;
    restore_pushed_macro(m.name, entry);
  }
}

void restore_il_pragmas(const pch_prefix_state* st) {
  for (const saved_il_pragma& p : st->pragmas) {
    il_pragma* entry = make_pragma_entry(nullptr, p.kind);
    entry->position = p.position;
    entry->text = p.has_text ? permanent_text(p.text) : nullptr;
    add_pragma_entry_to_scope(nullptr, entry, 0);
  }
}

void restore_macros(const pch_prefix_state* st) {
  // Current macros the prefix left as they were stay where they are; every
  // other is removed, and the saved ones not kept are entered in order.
  // The current macros (those of the command line and the predefined ones)
  // are few beside a large prefix's: they are the ones looked up.
  std::unordered_map<std::string_view, fe_symbol*> current;
  for (fe_symbol* s : {unscoped_symbols_head, file_scope_names.first})
    for (; s; s = s->next_in_scope)
      if (s->kind == sk_macro) current.emplace(s->identifier->name, s);
  std::vector<bool> kept(st->macro_count, false);
  std::unordered_map<const fe_symbol*, bool> kept_symbols;
  // The definitions made are counted first: they take one block.
  std::size_t store_size = 0;
  saved_macro_walk walk(st);
  for (std::uint32_t i = 0; i < st->macro_count; ++i) {
    const saved_macro_def& m = walk.next();
    auto it = current.find(m.name);
    if (it == current.end() || kept_symbols.count(it->second) || !same_definition(st, it->second, m)) {
      store_size += sizeof(macro_definition) + sizeof(macro_parameter) * m.parameter_count;
      continue;
    }
    kept[i] = true;
    kept_symbols[it->second] = true;
    it->second->flags1 = m.symbol_flags;
  }
  std::vector<fe_symbol*> removed;
  for (fe_symbol* s : {unscoped_symbols_head, file_scope_names.first})
    for (; s; s = s->next_in_scope)
      if (s->kind == sk_macro && !kept_symbols.count(s)) removed.push_back(s);
  for (fe_symbol* s : removed) remove_symbol(s);
  definition_store store;
  if (store_size) store.next = map_pch_memory(store_size);
  walk = saved_macro_walk(st);
  for (std::uint32_t i = 0; i < st->macro_count; ++i) {
    const saved_macro_def& m = walk.next();
    if (kept[i]) continue;
    identifier_entry* id = intern_identifier(m.name.data(), m.name.size());
    fe_symbol* s = enter_macro_symbol(id, m.position, make_definition(st, m, &store));
    s->flags1 = m.symbol_flags;
  }
}

}  // namespace

bool apply_prefix_state(pch_prefix_state* st) {
  source_stack_entry* primary_entry = source_stack_entry_at(0);
  il_source_file* primary = primary_entry ? primary_entry->map_record : nullptr;
  // Only over a primary file that has just been opened, as when saved.
  if (!primary || source_stack_top != 0 || primary_entry->lines_read != 0 || primary->first_child ||
      !current_line_map_entry || current_line_map_entry->source_file != primary ||
      current_line_map_entry->first_seq != st->map.front().first_seq || !stacks_fit(st) ||
      (!st->pragmas.empty() && (!file_scope_il_scope || scope_stack_depth != 0 || file_scope_il_scope->pragmas)))
    return false;
  std::vector<il_source_file*> files{primary};
  for (const saved_file& s : st->files) {
    il_source_file* f = make_source_file_entry();
    f->file_name = permanent_text(s.file_name);
    f->full_name = s.has_full_name ? permanent_text(s.full_name) : nullptr;
    f->written_name = s.has_written_name ? permanent_text(s.written_name) : nullptr;
    f->first_seq = s.first_seq;
    f->last_seq = s.last_seq;
    f->first_line = s.first_line;
    f->file_flags = s.flags;
    f->file_flags_2 = s.flags2;
    il_source_file* parent = files[s.parent];
    if (parent->last_child)
      parent->last_child->next_sibling = f;
    else
      parent->first_child = f;
    parent->last_child = f;
    files.push_back(f);
  }
  // The primary file's opening entry is the one this run made; the rest
  // follow it as saved, the last one left open.
  current_line_map_entry->last_seq = st->map.front().last_seq;
  for (std::size_t i = 1; i < st->map.size(); ++i) {
    const saved_map_entry& e = st->map[i];
    add_line_map_entry(e.first_seq, e.first_line, files[e.file]);
    current_line_map_entry->last_seq = e.last_seq;
  }
  clear_line_map_cache();
  restore_macros(st);
  restore_macro_stacks(st);
  restore_il_pragmas(st);
  // The include listing and the dependencies name the prefix's files as
  // reading them would have.
  for (const file_listing_event& e : st->listing) replay_file_listing(e);
  for (const saved_file_info& r : st->infos) {
    file_info_record* info = find_file_info(r.name.c_str(), true, false);
    if (!info) continue;
    info->flags = r.flags;
    info->guard_macro = r.has_guard ? permanent_text(r.guard) : nullptr;
  }
  line_sequence_number = st->line_sequence;
  counter_value = static_cast<unsigned long>(st->counter);
  set_last_symbol_sequence(st->symbol_sequence);
  if (st->multibyte) lexer_settings.multibyte_chars = true;
  skip_source_lines(st->stop_line);
  // The definitions point into the file's bytes.
  keep_pch_file_bytes(&st->file);
  return true;
}

void free_prefix_state(pch_prefix_state* state) {
  if (!state) return;
  release_pch_file_bytes(&state->file);
  delete state;
}
