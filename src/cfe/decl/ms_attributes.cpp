// Microsoft attribute blocks: reading "[...]" into records, the table of
// built-in names, and the target checks when the attributes reach the
// entity they precede.
#include "cfe/decl/ms_attributes.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "cfe/class/decl_records.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_state.h"
#include "cfe/decl/ms_modifiers.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/il/scope_lists.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/lex/tokens.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/symbols.h"

namespace {

// Reads bracketed attribute blocks into a linked list of records and later ties each record to an
// entity or to the enclosing scope. init_ms_attributes_for_tu must fill the descriptor map first:
// scanning looks a name up there to choose how its arguments are read, and the apply functions
// look it up again to compare target bits. Blocks read before a declaration is recognised wait in
// one file-level pointer until they are taken. The scanners share the global current_token, and
// recovery stops in front of the delimiter that the calling loop tests next.
struct ms_attribute_descriptor {
  const char* name;
  std::uint8_t status;
  std::uint32_t targets;
  bool assignable;
  const char* parameter;  // the one parameter of uuid; null for the others
};

// The table in its written order; the unit switch below rewrites it.
const struct {
  const char* name;
  std::uint8_t status;
} table_rows[] = {
#define MS_ATTRIBUTE_NAME(name, status) {name, status},
#include "cfe/decl/ms_attribute_names.def"
#undef MS_ATTRIBUTE_NAME
};

// The keys are views of the names held by the static table_rows, so they stay valid across
// clearing and refilling. Outside Microsoft mode the map is empty.
std::unordered_map<std::string_view, ms_attribute_descriptor> descriptors;
// Used for names the map lacks. The ignored status makes the scanner skip the arguments unread,
// and scan_one_ms_attribute recognises this object by its address.
const ms_attribute_descriptor unrecognized_descriptor{"<unrecognized>", mas_ignored, mat_any, false, nullptr};

// Union, variable and function have no word here, so those bits can be offered by an entity but
// not written as an explicit target.
const struct {
  const char* word;
  std::uint32_t bit;
} target_words[] = {
    {"assembly", mat_assembly},       {"module", mat_module},
    {"class", mat_class},             {"struct", mat_struct},
    {"enum", mat_enum},               {"constructor", mat_constructor},
    {"method", mat_method},           {"property", mat_property},
    {"field", mat_field},             {"event", mat_event},
    {"interface", mat_interface},     {"parameter", mat_parameter},
    {"delegate", mat_delegate},       {"returnvalue", mat_return_value},
    {"genericparameter", mat_generic_parameter},
    {"typedef", mat_typedef},
};

// Identifiers and keywords by their spelling.
const char* word_text() {
  if (current_token.kind == tok_identifier && current_token.locator.identifier)
    return current_token.locator.identifier->name;
  if (current_token.kind == tok_restrict) return "restrict";
  if (current_token.kind >= 70 && current_token.kind < tok_last) return token_names[current_token.kind];
  // Null tells callers that the token cannot be a name; brackets_begin_attributes relies on this
  // to rule out an attribute block.
  return nullptr;
}

char* copy_text(const char* text) {
  std::size_t n = std::strlen(text);
  char* copy = static_cast<char*>(alloc_in_region(n + 1, 0));
  std::memcpy(copy, text, n + 1);
  return copy;
}

// Skips to the "," or "]" that ends the attribute (brackets balanced).
void skip_attribute_rest() {
  // Stops in front of the delimiter, so the loop in append_ms_attribute_blocks still sees it. The
  // semicolon and end-of-source tests keep a missing "]" from swallowing the rest of the unit.
  while (current_token.kind != tok_comma && current_token.kind != tok_rbracket &&
         current_token.kind != tok_end_of_source && current_token.kind != tok_semicolon) {
    // Groups are stepped over whole; otherwise the comma in "name(a, b)" would end the attribute
    // early.
    if (current_token.kind == tok_lparen || current_token.kind == tok_lbracket || current_token.kind == tok_lbrace)
      skip_balanced_tokens();
    else
      next_token();
  }
}

// The value of uuid: a narrow string literal (or the lexer's bare GUID)
// checked as a GUID; null after an error.
const char* scan_uuid_value(const char* attribute_name) {
  if ((current_token.kind == tok_string_literal && string_char_kind(&current_token.constant) == 0) ||
      current_token.kind == tok_uuid) {
    // The position and the text are saved first because next_token replaces current_token, which
    // scan_uuid_text's diagnostic and check still need.
    source_position position = current_token.position;
    const char* text = current_token.constant.string.text;
    std::string value = text ? std::string(text) : std::string();
    next_token();
    return scan_uuid_text(value.c_str(), &position);
  }
  // The offending token is not consumed; the callers do the skipping.
  error_at_str(1292, &current_token.position, attribute_name);
  return nullptr;
}

// The arguments of uuid, after "=" or "(": its one parameter, "uuid",
// positional or named.
bool scan_uuid_arguments(il_ms_attribute* a, const ms_attribute_descriptor* d) {
  const char* name = d->name;
  // The "=" form takes exactly one value. Whatever follows it is left for scan_one_ms_attribute to
  // diagnose.
  if (current_token.kind == tok_equal) {
    if (!d->assignable) {
      error_at_str(1285, &current_token.position, name);
      return false;
    }
    next_token();
    const char* value = scan_uuid_value(name);
    if (!value) return false;
    a->other.texts[1] = const_cast<char*>(value);
    return true;
  }
  next_token();  // "("
  bool ok = true;
  // named_seen and given decide which error applies, while the two reported flags limit 1280 and
  // 1293 to one message per argument list.
  bool named_seen = false;
  bool given = false;
  bool reported_positional = false;
  bool reported_too_many = false;
  while (current_token.kind != tok_rparen && current_token.kind != tok_end_of_source) {
    source_position position = current_token.position;
    identifier_entry* id = nullptr;
    const char* word = word_text();
    // One token of look-ahead separates "uuid = value" from a positional value, with the word
    // itself still current.
    bool named = word && next_token_kind(&id) == tok_equal;
    if (named) {
      named_seen = true;
      if (std::strcmp(word, d->parameter) != 0) {
        error_at_str_str(1281, &position, name, word);
        // Scanning goes on after the error so that the value is consumed and later arguments are
        // still checked.
        ok = false;
      } else if (given) {
        error_at_str(1284, &position, word);
        ok = false;
      }
      // Steps over the word and then the "=".
      next_token();
      next_token();
    } else if (named_seen) {
      if (!reported_positional) error_at(1280, &position);
      reported_positional = true;
      ok = false;
    } else if (given) {
      if (!reported_too_many) error_at(1293, &position);
      reported_too_many = true;
      ok = false;
    }
    const char* value = scan_uuid_value(name);
    if (!value) {
      ok = false;
      // Recovers to the next argument or the end of the list. Stopping at "]" as well keeps a
      // missing ")" from running past the block.
      while (current_token.kind != tok_comma && current_token.kind != tok_rparen &&
             current_token.kind != tok_rbracket && current_token.kind != tok_end_of_source)
        if (current_token.kind == tok_lparen || current_token.kind == tok_lbracket)
          skip_balanced_tokens();
        else
          next_token();
    } else if (ok && !given) {
      // Only the first value is stored, and only while no error has been seen.
      a->other.texts[1] = const_cast<char*>(value);
    }
    // Set even when the value was bad, so a further positional argument is still reported as one
    // too many.
    given = true;
    if (current_token.kind != tok_comma) break;
    next_token();
  }
  if (current_token.kind != tok_rparen) {
    error_at(18, &current_token.position);
    return false;
  }
  next_token();
  return ok && given;
}

// One attribute; null when it is dropped.
il_ms_attribute* scan_one_ms_attribute() {
  // 1 means that no target was written. It equals mat_standalone, which no entry of target_words
  // yields, so it cannot be confused with an explicit target.
  std::uint32_t explicit_target = 1;
  if (next_token_kind() == tok_colon) {
    const char* word = word_text();
    explicit_target = 0;
    if (word)
      for (const auto& t : target_words)
        if (std::strcmp(word, t.word) == 0) explicit_target = t.bit;
    // Either the word is not a known target or the token before the colon is no word at all, in
    // which case the placeholder text fills the message.
    if (!explicit_target) {
      error_at_str(2716, &current_token.position, word ? word : placeholder_token_text());
      skip_attribute_rest();
      return nullptr;
    }
    // Steps over the target word and the colon.
    next_token();
    next_token();
  }
  const char* name = word_text();
  if (!name) {
    error_at(1110, &current_token.position);
    skip_attribute_rest();
    return nullptr;
  }
  // Taken before the name is consumed, since later messages and the record itself point at the
  // name.
  source_position position = current_token.position;
  const ms_attribute_descriptor* d = &unrecognized_descriptor;
  if (next_token_kind() == tok_colon_colon) {
    // Qualified names are attribute classes, which only C++/CLI and C++/CX
    // have.
    warning_at(2402, &position);
    // The whole path is consumed, but name still holds its first word, so the record for "A::B" is
    // called "A".
    next_token();
    while (current_token.kind == tok_colon_colon || word_text()) next_token();
  } else {
    auto it = descriptors.find(name);
    if (it != descriptors.end())
      d = &it->second;
    else
      warning_at(2402, &position);
    next_token();
  }
  il_ms_attribute* a = make_ms_attribute(d->status);
  a->position = position;
  a->word = explicit_target;
  // An unrecognised name is copied into region memory; a table name is shared with the static
  // table.
  a->other.texts[0] = const_cast<char*>(d == &unrecognized_descriptor ? copy_text(name) : d->name);
  bool has_arguments = current_token.kind == tok_equal || current_token.kind == tok_lparen;
  if (!has_arguments) {
    // A bare "[uuid]" is dropped here, because its GUID is mandatory.
    if (d->status == mas_argument_required) {
      error_at_str(1282, &position, d->name);
      skip_attribute_rest();
      return nullptr;
    }
    if (current_token.kind != tok_comma && current_token.kind != tok_rbracket) {
      // An ignored name swallows whatever follows it up to the delimiter without a message.
      if (d->status != mas_ignored) {
        error_at(1283, &current_token.position);
        skip_attribute_rest();
        return nullptr;
      }
      skip_attribute_rest();
    }
    return a;
  }
  // Arguments of ignored attributes are skipped by bracket balance alone and never checked.
  if (d->status == mas_ignored) {
    skip_attribute_rest();
    return a;
  }
  if (!scan_uuid_arguments(a, d)) {
    skip_attribute_rest();
    return nullptr;
  }
  // Trailing tokens are reported, yet the record is kept because its value has already been
  // checked.
  if (current_token.kind != tok_comma && current_token.kind != tok_rbracket) {
    error_at(1283, &current_token.position);
    skip_attribute_rest();
  }
  return a;
}

// Walks to the terminating null, which keeps source order. The record brings its own next pointer
// along, so the apply loops clear that before calling.
void append_to(il_ms_attribute** list, il_ms_attribute* a) {
  while (*list) list = &(*list)->next;
  *list = a;
}

// Each entity offers the method target when it offers event, property or
// constructor, and the return-value target when it offers function,
// delegate or method.
std::uint32_t widened(std::uint32_t offered) {
  // The order matters, because a method bit added here feeds the next test: a constructor, 0x80,
  // becomes 0x180 and then 0x8180.
  if (offered & (mat_event | mat_property | mat_constructor)) offered |= mat_method;
  if (offered & (mat_function | mat_delegate | mat_method)) offered |= mat_return_value;
  return offered;
}

const char* attribute_name(const il_ms_attribute* a) { return a->other.texts[0]; }

// A name missing from the map accepts every target, so only an explicit target can make it fail.
std::uint32_t valid_targets(const il_ms_attribute* a) {
  auto it = descriptors.find(attribute_name(a));
  return it != descriptors.end() ? it->second.targets : mat_any;
}

// Holds at most one list, waiting between the statement look-ahead and the declaration parse.
il_ms_attribute* handed_over_blocks;

// After "[": a word begins an attribute, anything else an array bound or a
// capture list. In C++ with lambdas, captures are "this", a name followed
// by "=" ("[x = v]"), a list going on with "&" or "=" ("[x, &y]"), or
// brackets followed by "(" or "{".
bool brackets_begin_attributes() {
  // The look-ahead below really advances the scanner, so this state is put back after the tokens
  // are replayed.
  source_position saved_error = error_position;
  token_kind saved_previous = previous_token_kind;
  token_cache seen;
  init_token_cache(&seen, false);
  // Each token is cached before it is left, so that the whole stretch can be replayed.
  auto advance = [&seen] {
    cache_current_token(&seen);
    next_token();
  };
  advance();  // "["
  bool attributes = word_text() != nullptr;
  if (attributes && cpp_mode() && fe_settings.sw[opt_lambdas]) {
    if (current_token.kind == tok_this) {
      attributes = false;
    } else if (current_token.kind == tok_identifier) {
      advance();
      if (current_token.kind == tok_ellipsis) advance();
      for (;;) {
        // Steps over plain ", name" pairs, so "[x, y]" ends at the "]". The token after the comma
        // is peeked at first, which leaves the comma current for the "[x, &y]" test below.
        if (current_token.kind != tok_comma) break;
        std::uint32_t serial = 0;
        token_kind after = peek_token_kind(&serial, nullptr);
        if (after != tok_identifier && after != tok_this) break;
        advance();
        advance();
        if (current_token.kind == tok_ellipsis) advance();
      }
      token_kind k = current_token.kind;
      std::uint32_t serial = 0;
      // Peeks only for the four kinds the tests below use; with tok_error none of them matches.
      token_kind after = k == tok_equal || k == tok_amp || k == tok_comma || k == tok_rbracket
                             ? peek_token_kind(&serial, nullptr)
                             : tok_error;
      // "[x = v]" reads as a capture, whereas "[uuid = "..."]" has a string after the "=" and
      // stays an attribute.
      if ((k == tok_equal || k == tok_amp) && (after == tok_identifier || after == tok_this)) attributes = false;
      if (k == tok_comma && (after == tok_amp || after == tok_equal)) attributes = false;
      if (k == tok_rbracket && (after == tok_lparen || after == tok_lbrace)) attributes = false;
    }
  }
  // The token that ended the look-ahead is not cached yet and would be lost in the replay.
  cache_current_token(&seen);
  rescan_token_cache_ext(true, &seen);
  previous_token_kind = saved_previous;
  error_position = saved_error;
  return attributes;
}

}  // namespace

bool at_ms_attribute_block() {
  if (!microsoft_mode() || current_token.kind != tok_lbracket) return false;
  // With C++11 attributes disabled, "[[" still counts as the start of a block.
  return !(cpp11_attributes_enabled && next_token_kind() == tok_lbracket);
}

// The first test must come first: brackets_begin_attributes assumes that the current token is "["
// and does not check it.
bool at_ms_attribute_block_not_lambda() { return at_ms_attribute_block() && brackets_begin_attributes(); }

void skip_ms_attribute_blocks() {
  while (at_ms_attribute_block()) {
    skip_balanced_tokens_ext(false);
    // Without a closing bracket the loop gives up and consumes nothing more.
    if (current_token.kind != tok_rbracket) return;
    next_token();
  }
}

// Replaces the pointer rather than appending, so a list must be taken before the next one is
// handed over.
void hand_over_ms_attribute_blocks(il_ms_attribute* list) { handed_over_blocks = list; }

il_ms_attribute* take_handed_over_ms_attribute_blocks() {
  il_ms_attribute* list = handed_over_blocks;
  // Clearing the pointer keeps the same records from being attached to a second declaration.
  handed_over_blocks = nullptr;
  return list;
}

void append_ms_attribute_blocks(il_ms_attribute** list) {
  // Adjacent blocks such as "[a][b]" end up in one list.
  while (at_ms_attribute_block()) {
    push_stop_token_set();
    raise_stop_token(tok_rbracket);
    raise_stop_token(tok_comma);
    next_token();  // "["
    for (;;) {
      // A null result drops only that attribute; the others in the block are still read.
      if (il_ms_attribute* a = scan_one_ms_attribute()) append_to(list, a);
      if (current_token.kind != tok_comma) break;
      next_token();
    }
    pop_stop_token_set();
    if (current_token.kind != tok_rbracket) {
      error_at(17, &current_token.position);
      // A semicolon is left in place, since it ends the declaration and the caller needs to see
      // it.
      if (current_token.kind != tok_semicolon) skip_to_stop_token();
      if (current_token.kind != tok_rbracket) break;
    }
    next_token();
  }
}

il_ms_attribute* scan_ms_attribute_blocks() {
  il_ms_attribute* list = nullptr;
  append_ms_attribute_blocks(&list);
  return list;
}

il_ms_attribute* apply_ms_attributes_to_entity(il_ms_attribute* list, std::uint32_t offered,
                                               std::uint8_t entity_kind, void* entity) {
  offered = widened(offered);
  // In C++/CLI the assembly and module targets also count as standalone.
  std::uint32_t standalone = cli_mode() ? (mat_standalone | mat_assembly | mat_module) : mat_standalone;
  il_ms_attribute* kept = nullptr;
  for (il_ms_attribute* a = list; a;) {
    // Saved before the record is unlinked, because linking it into another list reuses its next
    // pointer.
    il_ms_attribute* next = a->next;
    a->next = nullptr;
    std::uint32_t valid = valid_targets(a);
    // An explicit target must be among the offered bits: "[field: x]" on a class tests 0x400
    // against 0x38 and is reported.
    if (a->word != 1 && !(a->word & offered)) {
      error_at(2725, &a->position);
    } else if (valid & ~standalone) {
      // For uuid, valid is 0x1018. A class offers 0x38 and matches in 0x18; an enum offers 0x40
      // and gets 1289.
      if (valid & offered) {
        a->entity_kind = entity_kind;
        a->entity = entity;
        // The scope's list links the records of other entities; a
        // parameter and a base class keep their own lists.
        if (entity_kind == iek_param_type || entity_kind == iek_base_class)
          append_to(&kept, a);
        else
          add_attribute_entry_to_scope(a);
        // The GUID goes to the class as well as into the record, so set_class_uuid can compare it
        // with one given through __declspec.
        if (entity_kind == iek_type && a->other.texts[1] && std::strcmp(attribute_name(a), "uuid") == 0)
          set_class_uuid(static_cast<il_type*>(entity), a->other.texts[1], &a->position);
      } else {
        error_at_str(1289, &a->position, attribute_name(a));
      }
    } else {
      // Reached when valid holds standalone bits only, so the attribute cannot belong to an
      // entity.
      error_at_str(1288, &a->position, attribute_name(a));
    }
    a = next;
  }
  return kept;
}

il_ms_attribute* apply_ms_attributes_to_symbol(il_ms_attribute* list, const fe_symbol* symbol) {
  if (!list) return nullptr;
  int kind = 0;
  void* entity = symbol_il_entry(symbol, &kind);
  std::uint32_t offered = 0;
  if (entity) {
    switch (symbol->kind) {
      case sk_type: offered = mat_typedef; break;
      case sk_class_or_struct:
      // A union also offers the class and struct bits; uuid's targets lack mat_union, so it is
      // accepted on a union only through them.
      case sk_union: offered = mat_class | mat_struct | mat_union; break;
      case sk_enum: offered = mat_enum; break;
      case sk_variable: offered = mat_variable; break;
      case sk_static_data_member:
      case sk_field: offered = mat_field; break;
      case sk_routine: offered = mat_function; break;
      case sk_member_function: offered = mat_method; break;
      default: break;
    }
  }
  // Without an IL entity, or for a symbol kind not listed above, the attributes are treated as
  // standing alone.
  if (!offered) {
    apply_standalone_ms_attributes(list);
    return nullptr;
  }
  return apply_ms_attributes_to_entity(list, offered, static_cast<std::uint8_t>(kind), entity);
}

void apply_standalone_ms_attributes(il_ms_attribute* list) {
  std::uint32_t standalone = cli_mode() ? (mat_standalone | mat_assembly | mat_module) : mat_standalone;
  for (il_ms_attribute* a = list; a;) {
    il_ms_attribute* next = a->next;
    a->next = nullptr;
    if (a->word != 1 && !(a->word & standalone)) {
      error_at(2724, &a->position);
    } else if (valid_targets(a) & standalone) {
      // The record enters the scope's list without an entity being set here.
      add_attribute_entry_to_scope(a);
    } else {
      error_at_str(1289, &a->position, attribute_name(a));
    }
    a = next;
  }
}

void reject_ms_attributes(int message, il_ms_attribute* list) {
  // One message covers the whole list, however many attributes it holds; an empty list is silent.
  if (list) error_at(message, &list->position);
}

void init_ms_attributes_for_tu() {
  // Both resets come before the mode test, so nothing from an earlier unit survives into one
  // outside Microsoft mode.
  descriptors.clear();
  handed_over_blocks = nullptr;
  if (!microsoft_mode()) return;
  for (const auto& row : table_rows) {
    ms_attribute_descriptor d{row.name, row.status, mat_any, false, nullptr};
    if (row.status == mas_argument_required) {
      // uuid: classes, structures and interfaces; "[uuid = ...]" allowed.
      d.targets = mat_class | mat_struct | mat_interface;
      d.assignable = true;
      // scan_uuid_arguments passes this to strcmp unchecked, so a row that keeps a status other
      // than ignored needs it set.
      d.parameter = "uuid";
    } else {
      // The unit switch: every other supported entry is recognised and
      // ignored, whatever it is applied to.
      d.status = mas_ignored;
    }
    // emplace keeps the first entry if a name occurs twice in the table.
    descriptors.emplace(row.name, d);
  }
}
