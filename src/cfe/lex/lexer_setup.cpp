// Lexer set-up and the special token forms.
#include "cfe/lex/lexer_setup.h"

#include <cstring>
#include <string>

#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_init.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/host_envir.h"
#include "cfe/lex/ident_chars.h"
#include "cfe/names/identifiers.h"
#include "cfe/lex/lexer_hooks.h"
#include "cfe/lex/line_reader.h"
#include "cfe/lex/literals.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/lex/quoted_literals.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/source_files.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/il/il_types.h"
#include "cfe/types/types.h"
#include "cfe/pp/pragmas.h"

// Prepares and clears lexer state for a run and for each unit, and builds the tokens that stand
// for several scanned ones. The set-up routines apply the settings, rebuild the character tables
// and empty the input. The special forms share one pattern: change scanner_modes, pull tokens with
// next_token, put the modes back, then rewrite current_token. The token read beyond the form is
// cached or replayed, so the caller meets it next. Modes go back before that token is read,
// because a token scanned under the wrong mode would reach ordinary code.
il_constant* linkage_string_constants[4] = {};

namespace {

// Backs entries 2 and 3 of linkage_string_constants; entries 0 and 1 stay null.
il_constant linkage_storage[2];
char* scratch_buffer = nullptr;
constexpr std::size_t scratch_size = 5242880;
std::string collected;
// Where the next stretch of collected text starts; null means the next call just marks a start.
const char* collect_point = nullptr;
bool registered = false;

bool hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A fresh serial for a token made from several scanned ones.
void fresh_serial() {
  // The counter moves by two: from 10 the token gets 12, and 11 is not handed out here.
  token_serial_counter += 2;
  current_token.serial = current_token.capture_serial = token_serial_counter;
}

void register_unit_state() {
  // The module set-up may run again, and the same variables must not be registered twice.
  if (registered) return;
  registered = true;
  register_tu_variable(sizeof innermost_stop_set, &innermost_stop_set, TU_SLOT_NONE);
  register_tu_variable(sizeof innermost_capture, &innermost_capture, TU_SLOT_NONE);
  register_tu_variable(sizeof current_token, &current_token, TU_SLOT_NONE);
  register_tu_variable(sizeof pending_pragmas, &pending_pragmas, TU_SLOT_NONE);
  register_tu_variable(sizeof pushed_back_tokens, &pushed_back_tokens, TU_SLOT_NONE);
  register_tu_variable(sizeof replay_stack, &replay_stack, TU_SLOT_NONE);
  register_tu_variable(sizeof other_sources_active, &other_sources_active, TU_SLOT_NONE);
  register_tu_variable(sizeof scanner_modes, &scanner_modes, TU_SLOT_NONE);
}

// The replayed string literal token: whether it is narrow, and its text
// (from its constant, or from its spelling where the replay made none).
bool narrow_literal(std::string* text) {
  const il_constant& c = current_token.constant;
  const il_type* type = c.kind == ck_string && c.type ? skip_typerefs(c.type) : nullptr;
  // The spelling decides when there is one, so a prefixed literal such as L"x" is not narrow. The
  // constant's element size is used for tokens without a spelling.
  const bool narrow = current_token.text_start ? current_token.text_start[0] == '"'
                                               : type && type->kind == tk_array && type->array.element_type &&
                                                     skip_typerefs(type->array.element_type)->size == 1;
  if (!narrow) return false;
  if (c.kind == ck_string && c.string.text) {
    // The stored length counts the terminating null: "abc" has length 4 and yields 3 characters.
    text->assign(c.string.text, c.string.length ? c.string.length - 1 : 0);
  } else if (current_token.text_start && current_token.text_end && current_token.text_end > current_token.text_start) {
    // text_end points at the closing quote itself, so using it as the exclusive end drops that
    // quote. Escapes stay as written on this path.
    text->assign(current_token.text_start + 1, current_token.text_end);
  }
  return true;
}

// #pragma setlocale("name"): the named locale becomes the one the lexer
// decodes multibyte characters of the source with from here on (those
// that are no UTF-8 form), for the rest of the unit.
void handle_setlocale(pending_pragma* p) {
  begin_pragma_tokens(&p->tokens, !(p->descriptor->capture_flags & pcf_full));
  // Stays true on each path that has already warned; the complete form alone clears it.
  bool quiet = true;
  std::string name;
  if (current_token.kind != tok_lparen) {
    warning_at(126, &current_token.position);
  } else if (next_token(), current_token.kind != tok_string_literal) {
    warning_at(1052, &current_token.position);
  } else if (!narrow_literal(&name)) {
    warning_at(1449, &current_token.position);
  } else {
    // Kept because the locale is tried two tokens later, when current_token has moved on.
    source_position at = current_token.position;
    next_token();
    if (current_token.kind != tok_rparen) {
      warning_at(18, &current_token.position);
    } else {
      next_token();
      quiet = false;
      // A null inside the name is refused first, since c_str() would pass just the part before it.
      // A nonzero answer from set_locale_by_name also leads to the error.
      if (name.find('\0') != std::string::npos || set_locale_by_name(name.c_str()))
        error_at_str(1881, &at, name.c_str());
    }
  }
  end_pragma_tokens(quiet);
}

// The handler slot of the setlocale pragma.
constexpr int setlocale_handler_slot = 32;

}  // namespace

// --- Set-up ------------------------------------------------------------------------------------------

void init_lexer_module() {
  set_lexer_settings();
  init_line_reader_module();
  init_identifier_char_tables();
  init_source_files_module();
  register_unit_state();
  // The table holds a generic function type, so the handler must be cast back to its own signature
  // before it is called.
  register_callback(setlocale_handler_slot, reinterpret_cast<fe_callback>(&handle_setlocale));
}

void reset_source_input(bool fresh_numbering) {
  reset_source_stack();
  clear_current_token();
  reset_line_reader();
  if (fresh_numbering) {
    // This counter is what the flag decides here; current_line_seq is already 0 after
    // reset_line_reader.
    token_serial_counter = 0;
    current_line_seq = 0;
  }
  init_token_caches_for_tu();
  pending_pragmas = nullptr;
  other_sources_active = false;
  in_asm_block = false;
}

void reset_lexer_module() {
  reset_source_input(true);
  position_override_active = false;
  scanner_modes.no_if_exists = false;
  collected.clear();
  collect_point = nullptr;
}

void init_lexer_for_tu() {
  set_lexer_settings();
  init_identifier_char_tables();
  // Token serials restart for the main unit; any other unit goes on from the count reached so far.
  reset_source_input(tu_is_main_unit != 0);
  init_line_reader_for_tu();
  init_source_files_for_tu();
  init_scanner_for_tu();
  init_token_routines_for_tu();
  init_multiword_keyword_table();
  init_linkage_string_constants();
}

void init_linkage_string_constants() {
  static const char* const texts[2] = {"\"C++\"", "\"C\""};
  for (int i = 0; i < 2; ++i) {
    const char* t = texts[i];
    // The end argument points at the closing quote, not past it: "C++" with its quotes is 5
    // characters, so the end is t + 4.
    convert_string_literal(lk_plain | lk_string, t, t + std::strlen(t) - 1, &linkage_storage[i]);
    linkage_string_constants[2 + i] = &linkage_storage[i];
  }
}

void skip_utf8_bom() {
  source_stack_entry* e = top_source_entry;
  if (!e || e->encoding != ENC_PLAIN) return;
  // A file shorter than three bytes fails a comparison, as the peek gives a negative value at the
  // end. Nothing is consumed until all three bytes match.
  if (peek_source_byte(e, 0) == 0xEF && peek_source_byte(e, 1) == 0xBB && peek_source_byte(e, 2) == 0xBF) {
    e->read_pos += 3;
    lexer_settings.multibyte_chars = true;
    // The multibyte setting has just changed, so the tables built under the old value are built
    // again.
    init_identifier_char_tables();
  }
}

char* scratch_text_buffer(std::size_t* capacity) {
  // Allocated at the first request and then reused, so a later call wipes the text an earlier
  // caller left. The extra byte holds the terminator of a text that fills the whole capacity.
  if (!scratch_buffer) scratch_buffer = static_cast<char*>(fe_xmalloc(scratch_size + 1));
  scratch_buffer[0] = 0;
  *capacity = scratch_size;
  return scratch_buffer;
}

bool name_matches_underscored(const char* name, const char* word) {
  if (std::strcmp(name, word) == 0) return true;
  std::size_t n = std::strlen(word);
  // With the word "uuid", "__uuid__" matches but "__uuid" and "uuid__" do not. Each test proves
  // the characters the next one skips, so the pointers stay inside name.
  return std::strncmp(name, "__", 2) == 0 && std::strncmp(name + 2, word, n) == 0 &&
         std::strcmp(name + 2 + n, "__") == 0;
}

void reset_collected_text() {
  collected.clear();
  collect_point = nullptr;
}

void collect_source_text(const char* p) {
  // Appends the bytes from the last point up to, but not including, p. If p lies before that
  // point, or one of the two is in the line buffer and the other is not, the gap is dropped and
  // collection restarts at p.
  if (collect_point && p >= collect_point && (in_line_buffer(p) == in_line_buffer(collect_point)))
    collected.append(collect_point, p);
  collect_point = p;
}

const char* collected_text(std::size_t* length) {
  *length = collected.size();
  // Points into the shared string, so it holds until the next collect or reset.
  return collected.c_str();
}

bool is_uuid_text(const char* text, std::uint64_t length) {
  if (length != 0 && length != 36) return false;
  // 32 digits and 4 hyphens make the 36 characters. With length 0 the first mismatch, a
  // terminating null included, stops the walk, and whatever follows character 36 is not looked at.
  static const int groups[5] = {8, 4, 4, 4, 12};
  const char* p = text;
  for (int g = 0; g < 5; ++g) {
    for (int i = 0; i < groups[g]; ++i, ++p)
      if (!hex(*p)) return false;
    if (g < 4) {
      if (*p != '-') return false;
      ++p;
    }
  }
  return true;
}

// --- Special token forms -----------------------------------------------------------------------------

token_kind scan_uuid() {
  char* start = scan_cursor;
  // Braces add two characters to the 36. The text is measured, not checked, so the caller must
  // already know that a full UUID stands at scan_cursor.
  std::size_t n = *start == '{' ? 38 : 36;
  scan_cursor = start + n;
  current_token.text_end = scan_cursor - 1;
  std::string bytes(start, n);
  // The null is part of the constant, giving a length of 37, or 39 with braces.
  bytes.push_back(0);
  il_constant* c = &current_token.constant;
  init_constant(c, ck_string);
  set_string_constant(c, bytes.data(), bytes.size(), 0);
  literal_word(c) = lk_plain | lk_string;
  return tok_uuid;
}

token_kind read_asm_block() {
  source_position position = current_token.position;
  scanner_mode_flags saved = scanner_modes;
  in_asm_block = true;
  scanner_modes.raw_mode = true;
  scanner_modes.newline_tokens = true;
  std::string text;
  const char* last_end = nullptr;
  auto collect = [&]() {
    const char* s = current_token.text_start;
    if (!s) return;
    // Tokens that touch have s == last_end + 1 and are joined as they are; a wider gap becomes one
    // blank.
    if (!text.empty() && last_end && s > last_end + 1) text.push_back(' ');
    text.append(s, static_cast<std::size_t>(current_token.text_end + 1 - s));
    last_end = current_token.text_end;
  };
  token_cache closer;
  init_token_cache(&closer, false);
  next_token();
  if (current_token.kind == tok_lbrace) {
    int depth = 1;
    bool line_start = true;
    next_token();
    for (;;) {
      token_kind k = current_token.kind;
      if (k == tok_end_of_source) break;
      if (k == tok_lbrace) ++depth;
      if (k == tok_rbrace && --depth == 0) {
        // The token after the block is read as ordinary code.
        scanner_modes = saved;
        in_asm_block = false;
        next_token();
        cache_current_token(&closer);
        break;
      }
      if (k == tok_newline) {
        // Blank lines add nothing, as line_start is still true when their newline arrives.
        if (!line_start) text.push_back('\n');
        line_start = true;
        // The next line's pointers cannot be compared with this one's, so its first token gets no
        // blank.
        last_end = nullptr;
      } else if (k == tok_semicolon) {
        // A comment to the end of the line.
        while (current_token.kind != tok_newline && current_token.kind != tok_end_of_source) next_token();
        // Goes round without reading on, so the newline that ended the comment still ends the line
        // in the text.
        continue;
      } else {
        collect();
        line_start = false;
      }
      next_token();
    }
  } else {
    // Without braces the block ends at the line end, at a comment or at a "}".
    for (;;) {
      token_kind k = current_token.kind;
      if (k == tok_end_of_source || k == tok_newline) break;
      if (k == tok_rbrace) {
        // The brace belongs to the enclosing code.
        scanner_modes.raw_mode = false;
        cache_current_token(&closer);
        break;
      }
      if (k == tok_semicolon) {
        while (current_token.kind != tok_newline && current_token.kind != tok_end_of_source) next_token();
        break;
      }
      collect();
      next_token();
    }
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  scanner_modes = saved;
  in_asm_block = false;
  // The token outlives the local string, so it gets a copy in region memory.
  char* copy = static_cast<char*>(alloc_in_region(text.size() + 1, 0));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  current_token.kind = tok_ms_asm;
  current_token.position = position;
  current_token.text_start = current_token.text_end = nullptr;
  current_token.asm_text = copy;
  fresh_serial();
  finish_token(tok_ms_asm);
  // Empty when a newline, a comment or the end of the source ended the block; then there is
  // nothing to hand back.
  if (closer.first) push_back_token(closer.first);
  special_form_finished = true;
  return tok_ms_asm;
}

char* read_asm_function_text(bool* closed) {
  // The text as written: tokens keep their lines and the blanks between
  // them; braces nest. The token after the closing brace is read as code.
  scanner_mode_flags saved = scanner_modes;
  scanner_modes.raw_mode = true;
  scanner_modes.newline_tokens = true;
  std::string text;
  const char* last_end = nullptr;
  // The opening brace is already current on entry, so counting starts inside it.
  int depth = 1;
  next_token();
  for (;;) {
    token_kind k = current_token.kind;
    if (k == tok_end_of_source) break;
    if (k == tok_lbrace) ++depth;
    if (k == tok_rbrace && --depth == 0) break;
    if (k == tok_newline) {
      // Unlike read_asm_block, every newline is kept, and semicolon comments stay in the text.
      text.push_back('\n');
      last_end = nullptr;
    } else if (const char* start = current_token.text_start) {
      if (last_end && start > last_end + 1) text.push_back(' ');
      text.append(start, static_cast<std::size_t>(current_token.text_end + 1 - start));
      last_end = current_token.text_end;
    }
    next_token();
  }
  scanner_modes = saved;
  *closed = current_token.kind == tok_rbrace;
  if (*closed) next_token();
  std::size_t first = text.find_first_not_of(" \n");
  std::size_t last = text.find_last_not_of(" \n");
  // An all-blank body gives npos, which substr would reject with an exception, so it becomes an
  // empty string.
  text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  char* copy = static_cast<char*>(alloc_in_region(text.size() + 1, 0));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

token_kind evaluate_if_exists(token_kind keyword) {
  pending_pragma* aside = pending_pragmas;
  // Set aside so that the tokens of the condition and body are read without them; they return once
  // the body is cached.
  pending_pragmas = nullptr;
  next_token_unprocessed();
  bool ok = check_required_token(tok_lparen, 126);
  int exists = 0;
  bool dropped = !ok;
  if (ok) {
    raise_stop_token(tok_rparen);
    raise_stop_token(tok_lbrace);
    next_token();
    if (current_token.kind == tok_identifier && lexer_hooks.scan_qualified_name) lexer_hooks.scan_qualified_name();
    if (current_token.kind != tok_identifier) {
      error_position = current_token.position;
      error_at(40, &current_token.position);
      dropped = true;
    } else {
      exists = lexer_hooks.if_exists_lookup ? lexer_hooks.if_exists_lookup() : 0;
      next_token();
    }
    require_token(tok_rparen, 18);
    lower_stop_token(tok_rparen);
    lower_stop_token(tok_lbrace);
  }
  // An answer of 2 keeps the body under both keywords; 1 keeps it for tok_if_exists and 0 for the
  // other one.
  bool keep = exists == 2 || (keyword == tok_if_exists ? exists == 1 : exists == 0);
  // Needed because a failed condition leaves exists at 0, which would otherwise keep the body of
  // the negative form.
  if (dropped) keep = false;
  token_cache body;
  init_token_cache(&body, false);
  if (check_required_token(tok_lbrace, 131)) {
    next_token();
    // The body is cached even when it will be dropped, which is how its tokens get skipped as a
    // whole.
    cache_tokens_until_brace(&body);
  }
  pending_pragmas = aside;
  if (pending_pragmas) other_sources_active = true;
  if (keep && current_token.kind == tok_rbrace) {
    rescan_token_cache_ext(true, &body);
  } else {
    discard_token_cache(&body);
    if (current_token.kind == tok_rbrace) next_token();
  }
  special_form_finished = true;
  return current_token.kind;
}

token_kind read_identifier_operator() {
  source_position position = current_token.position;
  begin_token_capture();
  bool saved_mode = scanner_modes.identifier_keyword_mode;
  scanner_modes.identifier_keyword_mode = true;
  next_token();
  bool ok = check_required_token(tok_lparen, 126);
  identifier_entry* id = nullptr;
  if (ok) {
    raise_stop_token(tok_rparen);
    next_token();
    if (current_token.kind == tok_identifier) {
      id = current_token.locator.identifier;
      if (!id && current_token.text_start)
        id = intern_identifier(current_token.text_start,
                               static_cast<std::size_t>(current_token.text_end - current_token.text_start + 1));
    } else if (current_token.kind == tok_string_literal && current_token.constant.kind == ck_string) {
      error_position = current_token.position;
      diag_at(ds_discretionary, 1935, &current_token.position);
      if (il_constant* s = string_constant_of_token()) {
        std::size_t n = s->string.length ? s->string.length - 1 : 0;
        id = intern_identifier(s->string.text, n);
      }
    } else {
      error_position = current_token.position;
      error_at(1935, &current_token.position);
    }
    next_token();
    // Put back while ")" is current, so the token after it is scanned in the caller's mode. The
    // later restore covers a missing "(".
    scanner_modes.identifier_keyword_mode = saved_mode;
    require_token(tok_rparen, 18);
    lower_stop_token(tok_rparen);
  }
  scanner_modes.identifier_keyword_mode = saved_mode;
  // The token after ")" comes back after the identifier.
  token_cache after;
  init_token_cache(&after, false);
  // Saved before current_token is overwritten with the identifier below.
  cache_current_token(&after);
  end_token_capture();
  current_token.position = position;
  current_token.text_start = current_token.text_end = nullptr;
  current_token.locator = empty_name_locator;
  current_token.locator.position = position;
  token_kind kind = tok_error;
  if (id) {
    // The mark sits on the shared identifier entry, not on this token, so later uses of the same
    // name carry it too.
    id->flags |= idf_spelled_via_identifier_operator;
    current_token.locator.identifier = id;
    kind = tok_identifier;
  }
  fresh_serial();
  finish_token(kind);
  push_back_token(after.first);
  special_form_finished = true;
  return kind;
}
