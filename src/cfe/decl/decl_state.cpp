// The declaration-state record, its template and the queue of checks that
// wait for the declared entity.
#include "cfe/decl/decl_state.h"

#include <cstring>

#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/lex/token_routines.h"

// Sets up the per-declaration parse record, resets it between declarators, and runs the checks
// that wait for the declared entity. init_decl_state_module must fill the two templates before
// start_decl_parse_state copies one into a caller's record. Each further declarator then goes
// through reset_declarator_state, which keeps what the specifiers established. Queued checks hang
// off the record in a linked list, and their nodes are recycled through a free list shared by all
// records.
decl_parse_state decl_parse_state_template;
init_walk_state init_walk_state_template;
int at_declaration_boundary = 0;
int parsing_internal_source = 0;

namespace {

deferred_decl_action* action_free_list = nullptr;

deferred_decl_action* alloc_action() {
  deferred_decl_action* a = action_free_list;
  if (a) {
    // The link is read before the record is cleared, because clearing wipes it. The cleared link
    // also lets a reused record end the queue it is appended to.
    action_free_list = a->next;
    *a = deferred_decl_action{};
    return a;
  }
  return static_cast<deferred_decl_action*>(alloc_in_region(sizeof(deferred_decl_action), 0));
}

void free_action(deferred_decl_action* a) {
  a->next = action_free_list;
  action_free_list = a;
}

void clear_per_declarator(decl_parse_state* s) {
  s->entity = nullptr;
  s->declarator_flags = 0;
  s->declarator_start = s->declarator_end = s->name_position = null_source_position;
  s->init_position = null_source_position;
  s->in_nested_declarator = s->declares_pack = s->pointer_in_parentheses = false;
  s->auto_placeholder_return = s->function_declarator_seen = s->has_initializer = false;
  s->entity_flags = 0;
  s->init_state = init_walk_state_template;
  // The template just copied holds a null decl_state, so the back pointer must be set after the
  // copy.
  s->init_state.decl_state = s;
  s->trailing_attributes = nullptr;
  s->id_type_attributes = nullptr;
  s->asm_name = nullptr;
  s->asm_name_position = null_source_position;
  s->named_register = 0;
  s->requested_alignment = 0;
  s->previous_type = nullptr;
  s->declared_type_innermost = nullptr;
  s->prescanned_initializer = nullptr;
  s->trailing_return_type = s->trailing_return_routine = nullptr;
  s->trailing_return_taken = false;
}

}  // namespace

void init_decl_parse_state(decl_parse_state* s, bool per_declarator) {
  if (!per_declarator) {
    std::memset(static_cast<void*>(s), 0, sizeof *s);
    s->storage_class_written = sc_unspecified;
    s->sclass = sc_unspecified;
  } else {
    s->parse_flags &= static_cast<std::uint8_t>(~dpf_is_definition);
    // Adjustments made to sclass for one declarator must not reach the next, so it restarts from
    // the written class.
    s->sclass = s->storage_class_written;
    s->declarator_type = s->declared_type = s->specifier_type;
    // Bit 0x08 is consumed here: the types go back to the placeholder, so the next declarator
    // starts from it again. auto_deduced stays untouched.
    if (s->scan_flags & 0x08) {
      s->scan_flags &= static_cast<std::uint8_t>(~0x08);
      s->declarator_type = s->declared_type = s->specifier_type = s->placeholder_type;
      s->auto_position = null_source_position;
    }
  }
  clear_per_declarator(s);
}

void reset_declarator_state(decl_parse_state* s) { init_decl_parse_state(s, true); }

void start_decl_parse_state(decl_parse_state* s) {
  *s = decl_parse_state_template;
  // The copied back pointer still refers to the template itself, so it is redirected to this
  // record.
  s->init_state.decl_state = s;
}

void queue_deferred_decl_action(decl_parse_state* state, deferred_action_routine action, bool keep,
                                const source_position* position) {
  deferred_decl_action* a = alloc_action();
  a->action = action;
  a->keep = keep;
  a->position = position ? *position : null_source_position;
  // Appended, so that the checks run in the order they were queued.
  deferred_decl_action** link = &state->deferred_actions;
  while (*link) link = &(*link)->next;
  *link = a;
}

void run_deferred_decl_actions(bool keep_flagged, decl_parse_state* state) {
  deferred_decl_action* list = state->deferred_actions;
  // Detaching the list first means a check queued by a running check waits for a later run. With A
  // (keep), B and C (keep) queued and A queuing D, a keep_flagged run calls A, B, C and leaves A,
  // C, D.
  state->deferred_actions = nullptr;
  deferred_decl_action* kept = nullptr;
  deferred_decl_action** kept_tail = &kept;
  for (deferred_decl_action* a = list; a;) {
    deferred_decl_action* next = a->next;
    a->next = nullptr;
    if (keep_flagged && a->keep) {
      *kept_tail = a;
      kept_tail = &a->next;
      a->action(a, state);
    } else {
      // The record is released before the call, so the check works on a copy; anything it queues
      // may reuse the record.
      deferred_decl_action copy = *a;
      free_action(a);
      copy.action(&copy, state);
    }
    a = next;
  }
  // Checks queued while the list ran come after the kept ones.
  *kept_tail = state->deferred_actions;
  state->deferred_actions = kept;
}

void discard_deferred_decl_actions(decl_parse_state* state) {
  for (deferred_decl_action* a = state->deferred_actions; a;) {
    deferred_decl_action* next = a->next;
    free_action(a);
    a = next;
  }
  state->deferred_actions = nullptr;
}

token_kind next_token_kind(identifier_entry** identifier) {
  std::uint32_t serial = 0;
  return peek_token_kind(&serial, identifier);
}

void init_decl_state_module() {
  // This template must be complete before the call below, which copies it into the declaration
  // template.
  init_walk_state_template = init_walk_state{};
  init_walk_state_template.walk_status = iws_brace_elision_ok;
  if (fe_settings.gnu_cpp_mode && fe_settings.gnu_version < 40800)
    init_walk_state_template.walk_status = 0;
  init_walk_state_template.walk_extras = iwx_needs_destruction | iwx_member_default_init;
  init_decl_parse_state(&decl_parse_state_template, false);
}

void reset_decl_state_module() { action_free_list = nullptr; }
