#include "cfe/types/pragma_pack.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_init.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/scope_stack.h"
#include "cfe/pp/pragmas.h"
#include "cfe/types/target_desc.h"

namespace {

constexpr int kPackHandlerSlot = 20;

// Per unit.
uint32_t pack_value;
pack_stack_entry* pack_stack;
// Entries popped, for reuse; they live in the permanent region.
pack_stack_entry* free_entries;

// Decides whether several pack errors are reduced to warnings, after which parsing continues with
// the current token.
bool lenient_mode() {
  return fe_settings.microsoft_mode || fe_settings.gnu_c_mode || fe_settings.gnu_cpp_mode;
}
bool gnu_mode() { return fe_settings.gnu_c_mode || fe_settings.gnu_cpp_mode; }

char* copy_identifier(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text);
  auto* copy = static_cast<char*>(alloc_in_region(n + 1, 0));
  std::memcpy(copy, text, n + 1);
  return copy;
}

std::string current_spelling() {
  if (current_token.kind == tok_identifier && current_token.locator.identifier)
    return current_token.locator.identifier->name;
  if (current_token.text_start && current_token.text_end)
    return std::string(current_token.text_start, current_token.text_end + 1);
  return placeholder_token_text();
}

bool current_is_keyword(const char* word) {
  return current_token.kind == tok_identifier && current_spelling() == word;
}

// The value of the integer constant token as a signed 64-bit number;
// *overflow when it does not fit 64 bits.
int64_t current_integer_value(bool* overflow) {
  *overflow = false;
  std::string text = current_spelling();
  while (!text.empty() && std::strchr("uUlL", text.back())) text.pop_back();
  // The suffix is already stripped, so 16UL is read as 16. Base 0 also takes prefixes: 0x10 gives
  // 16 and 010 gives 8.
  if (!text.empty()) {
    // strtoull sets errno on failure but does not clear it on success, so an older ERANGE would
    // otherwise count as overflow.
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text.c_str(), &end, 0);
    if (end && *end == 0) {
      if (errno == ERANGE || v > static_cast<unsigned long long>(INT64_MAX)) *overflow = true;
      return static_cast<int64_t>(v);
    }
  }
  // Reached when the spelling is empty or has characters strtoull could not use; the token's own
  // constant then decides.
  const il_constant& c = current_token.constant;
  if (c.kind == ck_integer) return static_cast<int64_t>(c.integer_value.bits);
  *overflow = true;
  return 0;
}

// Raw pragma tokens carry numbers as preprocessing numbers.
bool at_integer_constant() {
  if (current_token.kind == tok_int_constant) return true;
  if (current_token.kind != tok_pp_number) return false;
  std::string text = current_spelling();
  return !text.empty() && text.find_first_of(".eEpP") == std::string::npos;
}

// The class being defined when the innermost scope is a class scope.
const il_type* innermost_open_class() {
  if (!scope_stack || scope_stack_depth < 0) return nullptr;
  for (int d = scope_stack_depth; d >= 0; --d) {
    const scope_stack_entry& e = scope_stack[d];
    if (e.kind == sck_class_struct_union)
      return static_cast<const il_type*>(e.assoc_entity);
    if (e.kind != sck_pragma) return nullptr;
  }
  return nullptr;
}

// The changed flag only drives the remark at the end of handle_pragma_pack; it is set even when v
// equals the old value.
void set_value(uint32_t v, bool* changed) {
  pack_value = v;
  *changed = true;
}

void report_pack_message(int severity, int number, const char* text = nullptr) {
  if (text)
    diag_at_str(severity, number, &current_token.position, text);
  else
    diag_at(severity, number, &current_token.position);
}

}  // namespace

int pack_value_is_valid(int64_t value, uint32_t* packing_value) {
  if (value < static_cast<int64_t>(TARG_MINIMUM_PACK_ALIGNMENT)) return 0;
  if (value > static_cast<int64_t>(TARG_MAXIMUM_PACK_ALIGNMENT)) return 0;
  // A power of two shares no bit with its predecessor: 8 & 7 is 0, but 12 & 11 is 8 and is
  // refused. Zero would pass this test, so the range check has to come first.
  if ((value & (value - 1)) != 0) return 0;
  *packing_value = static_cast<uint32_t>(value);
  return 1;
}

uint32_t current_pack_alignment() { return pack_value; }

uint32_t default_pack_alignment() {
  // Zero stands for not set, so the option is consulted only then; an option value that fails
  // validation also gives 0.
  if (pack_value) return pack_value;
  uint32_t v = 0;
  if (fe_settings.default_pack_alignment &&
      pack_value_is_valid(fe_settings.default_pack_alignment, &v))
    return v;
  return 0;
}

void push_pack_entry(const char* identifier) {
  pack_stack_entry* e = free_entries;
  if (e)
    free_entries = e->next;
  else
    e = static_cast<pack_stack_entry*>(alloc_in_region(sizeof(pack_stack_entry), 0));
  e->identifier = copy_identifier(identifier);
  e->value = pack_value;
  e->next = pack_stack;
  pack_stack = e;
}

// Leaves pack_value alone: a caller that wants the saved value must read it from the top entry
// first. An empty stack is left as it is.
void pop_pack_entry() {
  pack_stack_entry* e = pack_stack;
  if (!e) return;
  pack_stack = e->next;
  e->next = free_entries;
  free_entries = e;
}

pack_stack_entry* find_pack_entry(const char* identifier) {
  if (!identifier) return pack_stack;
  for (pack_stack_entry* e = pack_stack; e; e = e->next)
    if (e->identifier && std::strcmp(e->identifier, identifier) == 0) return e;
  return nullptr;
}

void save_pack_state(pack_state_save* saved, uint32_t new_value) {
  saved->value = pack_value;
  saved->stack = pack_stack;
  if (scope_stack && scope_stack_depth >= 0) {
    const scope_stack_entry& e = scope_stack[scope_stack_depth];
    // With this flag set on the class scope, the state is saved but stays in force, and new_value
    // is not used.
    if (e.kind == sck_class_struct_union && (e.flags[0] & 0x20)) return;
  }
  pack_value = new_value;
  // With an empty stack, a pop inside the definition cannot reach entries pushed outside it.
  pack_stack = nullptr;
}

void restore_pack_state(const pack_state_save* saved) {
  pack_value = saved->value;
  pack_stack = saved->stack;
}

void handle_pragma_pack(pending_pragma* record) {
  const bool lenient = lenient_mode();
  const int lenient_severity = lenient ? ds_warning : ds_error;
  begin_pragma_tokens(&record->tokens, !(record->descriptor->capture_flags & pcf_full));
  // The replay makes the pragma's first token current.
  push_stop_token_set();
  raise_stop_token(tok_rparen);
  raise_stop_token(tok_identifier);
  raise_stop_token(tok_int_constant);
  raise_stop_token(tok_pp_number);
  bool ignored = false;
  bool changed = false;
  bool quiet_end = false;

  // Lenient modes warn and parse the current token as the first argument; in other modes a missing
  // parenthesis sets quiet_end, which bypasses all the argument handling below.
  if (current_token.kind != tok_lparen && lenient) {
    warning_at(126, &current_token.position);
  } else if (!require_token(tok_lparen, 126)) {
    quiet_end = true;
  }
  bool keyword_seen = false;
  bool show_seen = false;
  if (!quiet_end && current_token.kind == tok_identifier &&
      (current_is_keyword("push") || current_is_keyword("pop") || current_is_keyword("show"))) {
    keyword_seen = true;
    if (current_is_keyword("show")) {
      show_seen = true;
      if (pack_value)
        warning_at_str(1272, &current_token.position, std::to_string(pack_value).c_str());
      else
        warning_at_str(1272, &current_token.position, "not set");
      next_token();
      // Takes up to a name and a number after show, each with its comma, so that they do not
      // disturb the closing check; none of them has an effect.
      if (fe_settings.microsoft_mode && current_token.kind != tok_rparen) {
        warning_at(1273, &current_token.position);
        if (current_token.kind == tok_comma) next_token();
        if (current_token.kind == tok_identifier || at_integer_constant()) next_token();
        if (current_token.kind == tok_comma) next_token();
        if (at_integer_constant()) next_token();
      }
    } else {
      const bool push = current_is_keyword("push");
      next_token();
      // An empty stack does not end the parse: pop, 8 still sets the value to 8 further down.
      if (!push && !pack_stack) report_pack_message(lenient_severity, 691);
      std::string identifier;
      bool have_identifier = false;
      bool not_found = false;
      if (current_token.kind != tok_rparen) require_token(tok_comma, 254);
      if (current_token.kind == tok_identifier) {
        identifier = current_spelling();
        have_identifier = true;
        // Entries above the named one are discarded, and the named one is consumed below. With b
        // (2) on top of a (8), pop, a drops b, sets 8 and removes a.
        if (!push && pack_stack) {
          if (pack_stack_entry* found = find_pack_entry(identifier.c_str())) {
            while (pack_stack != found) pop_pack_entry();
          } else {
            not_found = true;
            report_pack_message(lenient_severity, 690, identifier.c_str());
          }
        }
        next_token();
        if (current_token.kind != tok_rparen) require_token(tok_comma, 254);
      }
      if (push) {
        // Pushed before the number is read, so the entry keeps the old value: with 8 in force,
        // push, 4 saves 8 and then sets 4.
        push_pack_entry(have_identifier ? identifier.c_str() : nullptr);
        // When the name was not found, lenient modes still pop the top entry, while other modes
        // leave value and stack untouched.
        changed = true;
      } else if (pack_stack && !(not_found && !lenient)) {
        set_value(pack_stack->value, &changed);
        pop_pack_entry();
      }
    }
  }
  // Shared by the plain, push and pop forms; a number after pop replaces the value just restored.
  if (!quiet_end && at_integer_constant()) {
    bool overflow = false;
    int64_t n = current_integer_value(&overflow);
    // Taken before advancing, so that message 662 points at the number and not at the token after
    // it.
    source_position at = current_token.position;
    next_token();
    if (show_seen && fe_settings.microsoft_mode) {
      // Skipped with the other arguments of show.
    } else if (gnu_mode() && current_token.kind != tok_rparen) {
      ignored = true;
    } else if (gnu_mode() && n == 0 && !overflow) {
      set_value(0, &changed);
    } else {
      uint32_t v = 0;
      if (!overflow && pack_value_is_valid(n, &v)) {
        set_value(v, &changed);
      } else if (fe_settings.microsoft_mode) {
        // Microsoft mode keeps the value in force after a bad number; the other modes report an
        // error and clear it.
        warning_at(662, &at);
      } else {
        error_at(662, &at);
        set_value(0, &changed);
      }
    }
  } else if (!quiet_end && current_token.kind == tok_rparen && !keyword_seen) {
    set_value(0, &changed);
  } else if (!quiet_end && !show_seen && !keyword_seen) {
    error_at(663, &current_token.position);
    skip_to_stop_token();
  }
  if (!quiet_end) {
    if (current_token.kind != tok_rparen && lenient) {
      warning_at(ignored ? 2459 : 18, &current_token.position);
      quiet_end = ignored;
    } else if (!require_token(tok_rparen, 18)) {
      quiet_end = true;
    }
  }
  pop_stop_token_set();
  end_pragma_tokens(quiet_end);
  if (changed) {
    if (const il_type* cls = innermost_open_class())
      if (cls->header.symbol) remark_at_entity(865, &record->position, cls->header.symbol);
  }
}

void init_pragma_pack_module() {
  register_tu_variable(sizeof pack_value, &pack_value, TU_SLOT_NONE);
  register_tu_variable(sizeof pack_stack, &pack_stack, TU_SLOT_NONE);
  register_callback(kPackHandlerSlot, reinterpret_cast<fe_callback>(&handle_pragma_pack));
}

// The free list is not cleared here, so entries popped in one unit can serve the next.
void init_pragma_pack_for_tu() {
  pack_value = 0;
  pack_stack = nullptr;
}

void reset_pragma_pack_module() {
  // The entries are forgotten, not released, since their memory belongs to the region.
  free_entries = nullptr;
  pack_value = 0;
  pack_stack = nullptr;
}
