// Pending pragmas: binding the waiting pragma records to the declaration
// or statement that follows them.
#include "cfe/decl/pending_pragmas.h"

#include <vector>

#include "cfe/il/scope_lists.h"
#include "cfe/decl/function_decls.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_init.h"
#include "cfe/il/il_code.h"
#include "cfe/lex/lexer_hooks.h"
#include "cfe/lex/scanner.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/pp/pragmas.h"

namespace {

// Binding classes.
enum { bind_declaration_or_statement = 1, bind_when_met = 2, bind_when_met_once = 3, bind_scope = 4, bind_pp = 5 };
// Binding flags.
enum : std::uint8_t { pbf_declaration = 0x01, pbf_statement = 0x02, pbf_file_level = 0x04, pbf_il_entry = 0x08 };

struct binding_row {
  std::uint8_t flags;
  int severity;
};

// A row with neither pbf_declaration nor pbf_statement can never fit in apply_pending_pragmas,
// which then reports and drops the record.
binding_row binding_of(int kind) {
  switch (kind) {
    case pk_printf_args:
    case pk_scanf_args: return {pbf_declaration, ds_warning};
    case pk_argsused:
    case pk_varargs: return {pbf_declaration, ds_supplement};
    case pk_notreached: return {pbf_statement, ds_supplement};
    case pk_define_type_info: return {pbf_declaration, ds_error};
    case pk_inline:
    case pk_noinline: return {pbf_declaration | pbf_il_entry, ds_error};
    // The section pragmas reach the translator through their IL entries.
    case pk_code_seg: return {pbf_file_level | pbf_il_entry, ds_error};
    case pk_str_seg: return {pbf_il_entry, ds_error};
    case pk_ident: return {pbf_file_level | pbf_il_entry, ds_error};
    case pk_weak: return {pbf_il_entry, ds_error};
    case pk_start_map_region:
    case pk_stop_map_region:
    case pk_setlocale:
    case pk_conform: return {0, ds_warning};
    default: return {0, ds_error};
  }
}

// A record without a descriptor counts as bind_when_met. It gets the default row of binding_of,
// whose flags are 0, so make_pragma_il_entry, which reads the descriptor, is not reached for it.
int binding_class(const pending_pragma* p) {
  return p->descriptor ? p->descriptor->timing : bind_when_met;
}

// The pending list of the current scope lives in a parser word of the
// scope-stack entry.
enum { pending_list_word = 0, scope_bound_list_word = 1 };
// The word holds the head pointer of the list as an integer. There must be an open scope: callers
// check binding_suppressed() or scope_stack_depth first.
pending_pragma* scope_list(int word) {
  return reinterpret_cast<pending_pragma*>(scope_stack[scope_stack_depth].parser_words[word]);
}
void set_scope_list(int word, pending_pragma* list) {
  scope_stack[scope_stack_depth].parser_words[word] = reinterpret_cast<std::uintptr_t>(list);
}
// Takes the current scope's pending list, leaving it empty.
pending_pragma* take_scope_pending_list() {
  pending_pragma* list = scope_list(pending_list_word);
  set_scope_list(pending_list_word, nullptr);
  return list;
}

// Whether the current scope suppresses binding (a pragma scope replaying
// tokens).
bool binding_suppressed() { return scope_stack_depth < 0 || scope_stack[scope_stack_depth].kind == sck_pragma; }

// Releases the tokens only. The record stays readable, and the loops here rely on that when they
// step to p->next after dropping p.
void drop(pending_pragma* p) { discard_token_cache(&p->tokens); }

void run_handler(pending_pragma* p, fe_symbol* symbol) {
  p->target = symbol;
  int slot = p->descriptor ? p->descriptor->handler_slot : 0;
  if (!slot) return;
  if (auto h = callback_as<pragma_handler>(slot)) h(p);
}

// Needs a record with a descriptor. A null target with kind 0 makes an entry that belongs to the
// scope alone.
il_pragma* make_pragma_il_entry(pending_pragma* p, void* target, int target_kind) {
  il_pragma* entry = make_pragma_entry(target, p->descriptor->kind);
  entry->position = p->position;
  entry->text = const_cast<char*>(p->text);
  entry->owner = target;
  entry->owner_kind = static_cast<il_entry_kind>(target_kind);
  add_pragma_entry_to_scope(nullptr, entry, scope_stack_depth);
  return entry;
}

int misplaced_message(std::uint8_t flags) {
  if ((flags & pbf_declaration) && (flags & pbf_statement)) return 610;
  if (flags & pbf_declaration) return 608;
  return 609;
}

// The waiting records, oldest first, detached from the lexer's list.
std::vector<pending_pragma*> detach_waiting() {
  // The lexer's list runs newest first, so it is copied and reversed: C, B, A becomes A, B, C.
  std::vector<pending_pragma*> records;
  for (pending_pragma* p = pending_pragmas; p; p = p->next) records.push_back(p);
  pending_pragmas = nullptr;
  std::vector<pending_pragma*> ordered(records.rbegin(), records.rend());
  // The callers link the records one by one into other lists, where an old link would drag
  // unrelated records along.
  for (pending_pragma* p : ordered) p->next = nullptr;
  return ordered;
}

void handle_misplaced(std::vector<pending_pragma*>& records) {
  for (pending_pragma* p : records) {
    int klass = binding_class(p);
    binding_row b = binding_of(p->descriptor ? p->descriptor->kind : pk_none);
    switch (klass) {
      case bind_declaration_or_statement:
        // Kinds such as pk_argsused or pk_notreached vanish silently here, while pk_printf_args
        // gives warning 608.
        if (b.severity != ds_supplement) diag_at(b.severity, misplaced_message(b.flags), &p->position);
        drop(p);
        break;
      case bind_when_met_once:
        // Bit 0x04 marks a record that has already run, so meeting the same record again does
        // nothing.
        if (p->flags & 0x04) break;
        p->flags |= 0x04;
        [[fallthrough]];
      case bind_when_met:
        if (b.flags & pbf_il_entry) make_pragma_il_entry(p, nullptr, 0);
        run_handler(p, nullptr);
        break;
      case bind_scope: {
        if (scope_stack_depth < 0) break;
        // Pushing at the head leaves the scope-bound list newest first, unlike the pending list,
        // which keeps source order.
        p->next = scope_list(scope_bound_list_word);
        set_scope_list(scope_bound_list_word, p);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace

bool collect_pending_pragmas(bool keep) {
  if (binding_suppressed()) return false;
  pending_pragma* list = take_scope_pending_list();
  // Without keep, records left over from an earlier declaration or statement are dropped without a
  // message.
  if (!keep) {
    for (pending_pragma* p = list; p; p = p->next) drop(p);
    list = nullptr;
  }
  if (pending_pragmas) {
    std::vector<pending_pragma*> records = detach_waiting();
    std::vector<pending_pragma*> others;
    // tail points at the link to fill next, so an empty and a kept list are extended alike: with A
    // kept and B, C waiting, the result is A, B, C.
    pending_pragma** tail = &list;
    while (*tail) tail = &(*tail)->next;
    for (pending_pragma* p : records) {
      if (binding_class(p) == bind_declaration_or_statement) {
        *tail = p;
        tail = &p->next;
      } else {
        others.push_back(p);
      }
    }
    // Handlers run while the scope's pending list is still detached; it is stored back only
    // afterwards, so they cannot find its records there.
    if (!others.empty()) handle_misplaced(others);
  }
  set_scope_list(pending_list_word, list);
  return list != nullptr;
}

void check_misplaced_pragma() {
  if (!pending_pragmas) return;
  std::vector<pending_pragma*> records = detach_waiting();
  handle_misplaced(records);
}

// Each record is handled once and then dropped, whether it fitted or not. The list is detached
// first, so the scope's pending list is empty while handlers run.
void apply_pending_pragmas(il_statement* statement, fe_symbol* symbol) {
  if (binding_suppressed()) return;
  pending_pragma* list = take_scope_pending_list();
  for (pending_pragma* p = list; p;) {
    pending_pragma* next = p->next;
    // The handler must see a single record, so the link is saved in next and cut before anything
    // else happens.
    p->next = nullptr;
    binding_row b = binding_of(p->descriptor ? p->descriptor->kind : pk_none);
    // A record may fit through either argument; with both null nothing fits, and each record is
    // reported unless its severity is ds_supplement.
    bool fits = ((b.flags & pbf_declaration) && symbol) || ((b.flags & pbf_statement) && statement);
    if (fits) {
      if (b.flags & pbf_il_entry) {
        if (symbol)
          make_pragma_il_entry(p, symbol->data, symbol_il_entry_kind(symbol));
        else
          make_pragma_il_entry(p, statement, iek_statement);
      }
      run_handler(p, symbol);
    } else if (b.severity != ds_supplement) {
      diag_at(b.severity, (b.flags & pbf_declaration) ? 608 : 609, &p->position);
    }
    // The tokens go as soon as the handler returns, so a handler has to finish with them during
    // its call.
    drop(p);
    p = next;
  }
}

// Every record gets error 611, even kinds whose own severity would keep them silent elsewhere.
void reject_pending_pragmas() {
  if (binding_suppressed()) return;
  pending_pragma* list = take_scope_pending_list();
  for (pending_pragma* p = list; p; p = p->next) {
    diag_at(ds_error, 611, &p->position);
    drop(p);
  }
}

void discard_pending_pragmas() {
  if (binding_suppressed()) return;
  for (pending_pragma* p = take_scope_pending_list(); p; p = p->next) drop(p);
}

// The caller now owns the list, tokens included, and has to give it back or dispose of it.
pending_pragma* take_pending_pragmas() {
  if (binding_suppressed()) return nullptr;
  pending_pragma* list = take_scope_pending_list();
  return list;
}

// Replaces the scope's list instead of joining the two, so it must run with the same scope on top
// as when the list was taken, before new records are collected there.
void give_back_pending_pragmas(pending_pragma* list) {
  if (!binding_suppressed()) set_scope_list(pending_list_word, list);
}

// Splits the list in one pass. link addresses the pointer that leads to the current record, so
// unlinking needs no special case for the head, and both parts keep their order: kinds X, Y, X
// give X, X and leave Y.
pending_pragma* find_pending_pragmas_of_kind(int kind, fe_symbol* symbol, bool current_scope_only) {
  (void)symbol;
  (void)current_scope_only;
  if (binding_suppressed()) return nullptr;
  pending_pragma* found = nullptr;
  pending_pragma** found_tail = &found;
  pending_pragma* list = take_scope_pending_list();
  pending_pragma** link = &list;
  while (*link) {
    pending_pragma* p = *link;
    if (p->descriptor && p->descriptor->kind == kind) {
      *link = p->next;
      p->next = nullptr;
      *found_tail = p;
      found_tail = &p->next;
    } else {
      link = &p->next;
    }
  }
  set_scope_list(pending_list_word, list);
  return found;
}

void reject_pragma_here(pending_pragma* pragma) { error_at(611, &pragma->position); }

int symbol_il_entry_kind(fe_symbol* symbol) {
  switch (symbol->kind) {
    case sk_type:
    case sk_class_or_struct:
    case sk_union:
    case sk_enum: return iek_type;
    case sk_variable:
    case sk_static_data_member: return iek_variable;
    case sk_field: return iek_field;
    case sk_routine:
    case sk_member_function: return iek_routine;
    case sk_namespace: return iek_namespace;
    default: return 0;
  }
}

void init_pending_pragmas_module() {
  register_callback(18, reinterpret_cast<fe_callback>(&apply_format_args_pragma));
  register_callback(24, reinterpret_cast<fe_callback>(&reject_pragma_here));
  lexer_hooks.check_misplaced_pragma = &check_misplaced_pragma;
}

// The module has no variables of its own to reset; its lists live in the scope stack entries.
void init_pending_pragmas_for_tu() {}
