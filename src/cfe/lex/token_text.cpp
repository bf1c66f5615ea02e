// The token text writer.
#include "cfe/lex/token_text.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "cfe/driver/fe_settings.h"
#include "cfe/names/identifiers.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/lexer_setup.h"
#include "cfe/lex/literals.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/names/symbols.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/target_int.h"

void (*write_pragma_list)(pending_pragma* pragmas) = nullptr;

namespace {

std::uint32_t last_seq = 0;
bool written = false;
bool exact_layout = false;
int writer_mode = 0;

void put(const char* text) { append_to_name_text(text); }
void put_char(char c) { append_char_to_name_text(c); }

// The suffix that gives an integer constant its kind back.
const char* integer_suffix(const il_constant* c) {
  const il_type* t = c->type;
  if (!t || t->kind != tk_integer) return "";
  switch (t->integer.int_kind) {
    case ik_unsigned_int: return "U";
    case ik_long: return "L";
    case ik_unsigned_long: return "UL";
    case ik_long_long: return "LL";
    case ik_unsigned_long_long: return "ULL";
    default: return "";
  }
}

void write_float(double v, float_kind fk) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  if (!std::strpbrk(buffer, ".eEin")) std::strcat(buffer, ".0");
  put(buffer);
  if (fk == fk_float) put("F");
  if (fk == fk_long_double) put("L");
}

float_kind float_kind_of(const il_constant* c) {
  const il_type* t = c->type;
  if (t && (t->kind == tk_float || t->kind == tk_complex)) return t->floating.fkind;
  return fk_double;
}

std::uint64_t read_element(const unsigned char* p, std::size_t size) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < size; ++i) {
    std::size_t index = TARG_LITTLE_ENDIAN ? size - 1 - i : i;
    v = v << 8 | p[index];
  }
  return v;
}

void write_string_constant(const il_constant* c) {
  int char_kind = string_char_kind(c);
  int encoding = static_cast<int>(literal_word(const_cast<il_constant*>(c)) & lk_encoding_mask);
  static const char* const prefixes[] = {"", "", "u8", "u", "U", "L"};
  put(encoding >= 0 && encoding <= 5 ? prefixes[encoding] : "");
  put_char('"');
  std::size_t size = char_kind == 0 ? 1 : static_cast<std::size_t>(char_kind_element_sizes[char_kind]);
  const auto* bytes = reinterpret_cast<const unsigned char*>(c->string.text);
  std::uint64_t count = size ? c->string.length / size : 0;
  char buffer[24];
  for (std::uint64_t i = 0; i + 1 < count; ++i) {
    std::uint64_t v = read_element(bytes + i * size, size);
    if (v == '"' || v == '\\') {
      put_char('\\');
      put_char(static_cast<char>(v));
    } else if (v == '\n') {
      put("\\n");
    } else if (v >= 0x20 && v < 0x7F) {
      put_char(static_cast<char>(v));
    } else if (char_kind == 0 && v >= 0x80) {
      put_char(static_cast<char>(v));  // multi-byte text stays as it is
    } else {
      std::snprintf(buffer, sizeof buffer, "\\%03" PRIo64, v & 0777);
      if (v > 0777) std::snprintf(buffer, sizeof buffer, "\\x%" PRIx64, v);
      put(buffer);
    }
  }
  put_char('"');
}

void write_constant(const il_constant* c) {
  switch (c->kind) {
    case ck_integer:
      put(format_integer_constant(c));
      put(integer_suffix(c));
      break;
    case ck_float:
      write_float(c->float_value.value, float_kind_of(c));
      break;
    case ck_complex:
      write_float(c->complex_value ? c->complex_value->imaginary.value : 0.0, float_kind_of(c));
      put("i");
      break;
    case ck_string:
      write_string_constant(c);
      break;
    default:
      put("<error>");
      break;
  }
}

void write_identifier(const cached_token* t) {
  const identifier_entry* id = t->payload_kind == cp_locator ? t->payload.locator.identifier : nullptr;
  const char* name = id ? id->name : "<identifier>";
  if (id && (id->flags & idf_spelled_via_identifier_operator) && !(writer_mode & 1)) {
    put("__identifier(");
    put(name);
    put(")");
    return;
  }
  put(name);
}

}  // namespace

void start_token_text(source_position position, int mode) {
  name_text.length = 0;
  if (name_text.data) name_text.data[0] = 0;
  last_seq = position.seq;
  written = false;
  exact_layout = false;
  writer_mode = mode;
}

void set_exact_token_layout(bool exact) { exact_layout = exact; }

void write_token_separation(source_position position, bool comma_or_semicolon) {
  std::uint32_t lines = 0, blanks = 0;
  if (position.seq > last_seq) {
    lines = position.seq - last_seq;
    blanks = position.column > 0 ? position.column - 1u : 0u;
    last_seq = position.seq;
  } else if (written && !comma_or_semicolon) {
    blanks = 1;
  }
  if (exact_layout) {
    for (std::uint32_t i = 0; i < lines; ++i) put_char('\n');
    for (std::uint32_t i = 0; i < blanks; ++i) put_char(' ');
  } else if (lines || blanks) {
    put_char(' ');
  }
}

void append_token_text(const char* text) {
  put(text);
  written = true;
}

void write_token_text(const cached_token* t) {
  const front_end_settings& S = fe_settings;
  token_kind k = t->kind;
  write_token_separation(t->position, k == tok_comma || k == tok_semicolon);
  written = true;
  if (k == tok_newline) return;
  if (t->payload_kind == cp_raw_text) {
    if (t->payload.text.start)
      for (const char* p = t->payload.text.start; p <= t->payload.text.end; ++p) put_char(*p);
    return;
  }
  switch (k) {
    case tok_float_constant:
    case tok_int_constant:
    case tok_char_constant:
    case tok_string_literal:
    case tok_user_defined_literal:
    case tok_uuid:
      if (t->payload_kind == cp_constant && t->payload.constant) write_constant(t->payload.constant);
      if (k == tok_user_defined_literal && t->suffix) put(t->suffix);
      return;
    case tok_identifier:
      write_identifier(t);
      return;
    case tok_restrict:
    case tok_underscore_restrict:
      return;
    case tok_asm:
      put(S.microsoft_mode ? "__asm" : (S.gnu_c_mode || S.gnu_cpp_mode) ? "__asm__" : "asm");
      return;
    case tok_va_start: case tok_va_arg: case tok_va_end: case tok_va_copy:
      if (S.gnu_c_mode || S.gnu_cpp_mode) put("__builtin_");
      put(token_names[k]);
      return;
    case tok_gcnew:
      put(lexer_settings.cx_mode ? "ref new" : token_names[k]);
      return;
    default:
      put(token_names[k]);
      return;
  }
}

void write_token_list(const token_cache* cache, std::uint32_t first_serial, std::uint32_t end_serial) {
  const cached_token* t = cache->first;
  while (t && t->serial < first_serial) t = t->next;
  while (t) {
    if (t->kind == tok_end_of_source) break;
    if (end_serial != 0 && t->serial >= end_serial) break;
    if (t->kind == tok_removed_expr && t->payload_kind == cp_entity && t->payload.entity.continuation) {
      t = t->payload.entity.continuation;
      continue;
    }
    if (t->payload_kind == cp_pragmas) {
      if (write_pragma_list) write_pragma_list(t->payload.pragmas);
    } else if (t->payload_kind == cp_entity) {
      write_token_separation(t->position, false);
      written = true;
      if (t->payload.entity.continuation) {
        put(";");
        t = t->payload.entity.continuation;
        continue;
      }
      const fe_symbol* s = t->payload.entity.symbol;
      put(s && s->identifier && s->identifier->name ? s->identifier->name : "");
    } else if (t->kind == tok_removed_template_body) {
      write_token_separation(t->position, true);
      written = true;
      put(";");
    } else if (t->payload_kind == cp_asm_text) {
      write_token_separation(t->position, false);
      written = true;
      put(t->payload.asm_text ? t->payload.asm_text : "");
    } else {
      write_token_text(t);
    }
    t = t->next;
  }
}

void write_whole_token_list(const token_cache* cache) { write_token_list(cache, 0, 0); }

char* copy_token_text() {
  std::size_t n = name_text.data ? name_text.length : 0;
  char* copy = static_cast<char*>(alloc_in_region(n + 1, current_region > 0 ? current_region : 0));
  if (n) std::memcpy(copy, name_text.data, n);
  copy[n] = 0;
  return copy;
}
