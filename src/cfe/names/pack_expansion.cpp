/*
 * Tracks the parameter packs named while a pattern is scanned, so that an ellipsis without packs,
 * or packs without an expansion, can be diagnosed. Beginning an expansion pushes a record whose
 * pattern collects references; ending the element judges the pattern, and finishing pops and
 * recycles the record. References met while no pattern is open go to the current scope's list,
 * which report_unexpanded_packs turns into errors. The records are reused through free lists
 * shared by these routines.
 */
#include "cfe/names/pack_expansion.h"

#include "cfe/diag/diag_entry.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/il/il_decls.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "com/driver/not_built.h"

// Innermost expansion first, linked through next.
pack_expansion* pack_expansion_stack;

namespace {

pack_reference* free_references;
pack_pattern* free_patterns;
pack_cursor* free_cursors;
pack_expansion* free_expansions;

template <typename T>
T* take(T*& free_list) {
  T* r = free_list;
  if (r) {
    // The head moves on before the record is reset, because the reset wipes next.
    free_list = r->next;
    *r = T{};
    return r;
  }
  return static_cast<T*>(alloc_in_region(sizeof(T), 0));
}
// Recycles the whole chain hanging from list, so a caller returning one record must clear its next
// first. Null is accepted.
template <typename T>
void give_back(T*& free_list, T* list) {
  while (list) {
    T* next = list->next;
    list->next = free_list;
    free_list = list;
    list = next;
  }
}

bool variadic_templates_enabled() {
  return fe_settings.language_dialect == dialect_cpp && fe_settings.std_version >= 201103L;
}

bool packs_allowed_here() {
  return scope_stack_depth >= 0 && variadic_templates_enabled() &&
         scope_flag(scope_stack[scope_stack_depth], sfl_packs);
}

// True inside a template scope or when the top scope carries the template pattern flag; references
// are recorded only then.
bool in_declaration_context() {
  if (scope_stack_depth < 0) return false;
  const scope_stack_entry& top = scope_stack[scope_stack_depth];
  return template_scope_depth >= 0 || scope_flag(top, sfl_template_pattern);
}

void free_expansion(pack_expansion* e) {
  give_back(free_cursors, e->cursors);
  // A registered pattern is kept together with its references; only the expansion record and its
  // cursors are recycled.
  if (e->pattern && !e->registered) {
    give_back(free_references, e->pattern->references);
    e->pattern->next = nullptr;
    give_back(free_patterns, e->pattern);
  }
  e->next = nullptr;
  give_back(free_expansions, e);
}

int reference_kind_of(const fe_symbol* pack) {
  switch (pack->kind) {
    case sk_variable:
      return 1;
    case sk_parameter:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

// The lists are dropped, not walked, so records made earlier are not reused after this.
void reset_pack_expansions() {
  pack_expansion_stack = nullptr;
  free_references = nullptr;
  free_patterns = nullptr;
  free_cursors = nullptr;
  free_expansions = nullptr;
}

// False means that nothing was pushed, so the caller must not finish an expansion for it. Call it
// with the pattern's first token current, as that token supplies the start serial and position.
bool begin_pack_expansion_ext(pack_expansion** out, pack_cursor** cursors, unsigned flags) {
  if (out) *out = nullptr;
  if (cursors) *cursors = nullptr;
  if (!packs_allowed_here()) return false;
  if (instantiation_scope_depth >= 0 && !in_declaration_context())
    subsystem_not_available("pack expansion in template instantiations");
  pack_expansion* e = take(free_expansions);
  e->pattern = take(free_patterns);
  e->pattern->start_serial = current_token.serial;
  e->pattern->position = current_token.position;
  e->from_current_token = true;
  e->in_argument_list = flags & pef_in_argument_list;
  e->empty_allowed = flags & pef_empty_allowed;
  e->next = pack_expansion_stack;
  pack_expansion_stack = e;
  if (out) *out = e;
  return true;
}

bool begin_pack_expansion() { return begin_pack_expansion_ext(nullptr, nullptr, 0); }

void record_pack_reference(fe_symbol* pack, source_position position, int kind) {
  if (!in_declaration_context() || scope_stack_depth < 0) return;
  uint32_t serial = current_token.serial;
  // An expansion whose pattern was already dropped collects nothing more; the reference then goes
  // to the scope's list.
  pack_reference** list = pack_expansion_stack && pack_expansion_stack->pattern
                              ? &pack_expansion_stack->pattern->references
                              : &scope_stack[scope_stack_depth].pack_references;
  // The serial makes rescanning harmless: a pack seen twice at token 10 is recorded once, while
  // the same pack at tokens 10 and 14 gives two references.
  for (pack_reference* r = *list; r; r = r->next)
    if (r->pack == pack && r->token_serial == serial) return;
  pack_reference* r = take(free_references);
  r->pack = pack;
  r->kind = kind;
  r->token_serial = serial;
  r->position = position;
  r->next = *list;
  *list = r;
}

void note_pack_reference(fe_symbol* pack, source_position position) {
  if (!pack) return;
  // Template-id scanning notes every template it names; a class or function
  // template declared as such is no pack (template template parameter
  // packs are not declared yet), nor is a class's injected name ("R::g()"
  // in a member of R<T>).
  if (pack->kind == sk_class_template || pack->kind == sk_function_template || is_injected_class_name(pack))
    return;
  record_pack_reference(pack, position, reference_kind_of(pack));
}

// Returns true whenever an ellipsis was consumed, even after error 2075 for one outside an
// expansion.
bool consume_pack_ellipsis() {
  if (current_token.kind != tok_ellipsis) return false;
  if (!pack_expansion_stack) {
    error_at(2075, &current_token.position);
  } else if (pack_expansion_stack->pattern) {
    pack_expansion_stack->pattern->end_serial = current_token.serial;
    // Says that an ellipsis followed the pattern, not that packs were found;
    // end_pack_expansion_element compares it with the references.
    pack_expansion_stack->pattern->contains_packs = true;
  }
  next_token();
  return true;
}

pack_expansion* end_pack_expansion_element(bool no_ellipsis, pack_expansion* e) {
  if (!no_ellipsis && current_token.kind == tok_ellipsis) {
    if (e && e->pattern) {
      e->pattern->end_serial = current_token.serial;
      e->pattern->contains_packs = true;
    }
    next_token();
  }
  if (!e || !e->pattern) return e;
  // No pack was named: with an ellipsis that is an error, without one it is an ordinary element.
  // Either way the pattern is recycled and e stays on the stack without it.
  if (!e->pattern->references) {
    if (e->pattern->contains_packs) error_at(2075, &e->pattern->position);
    give_back(free_patterns, e->pattern);
    e->pattern = nullptr;
    return e;
  }
  e->pattern->complete = true;
  return e;
}

bool advance_pack_expansion(pack_expansion* e) {
  if (!e) return false;
  if (!e->cursors) {
    e->finished = true;
    return false;
  }
  subsystem_not_available("pack expansion in template instantiations");
}

// Rewinds each cursor to its first element; a null expansion is allowed.
void reset_pack_positions(pack_expansion* e) {
  for (pack_cursor* c = e ? e->cursors : nullptr; c; c = c->next) c->current = c->first;
}

// Unlinks e wherever it is in the stack, not just at the top. The record is recycled, so e may not
// be used afterwards; placeholders and null are left alone.
void finish_pack_expansion(pack_expansion* e) {
  if (!e || e->placeholder) return;
  for (pack_expansion** link = &pack_expansion_stack; *link; link = &(*link)->next)
    if (*link == e) {
      *link = e->next;
      break;
    }
  free_expansion(e);
}

// Finishes whatever is on top, which would be an enclosing expansion if the matching begin had
// returned false.
void end_pack_expansion_if_any() {
  if (pack_expansion_stack) finish_pack_expansion(pack_expansion_stack);
}

// 0 stands both for no current pack and for a pack that is neither variable nor parameter.
int current_pack_expansion_kind() {
  pack_expansion* e = pack_expansion_stack;
  if (!e || !e->cursors || !e->cursors->pack) return 0;
  return reference_kind_of(e->cursors->pack);
}

// Becomes true only once the innermost pattern has recorded a pack.
bool in_pack_expansion_context() {
  pack_expansion* e = pack_expansion_stack;
  return e && e->pattern && e->pattern->references;
}

void mark_pack_record_finished(pack_expansion* e) {
  if (e) e->finished = true;
}

// Depth must be a valid stack index. The list is emptied, so a second call reports nothing; errors
// come newest first, since references are added in front.
void report_unexpanded_packs(int depth) {
  scope_stack_entry& e = scope_stack[depth];
  for (pack_reference* r = e.pack_references; r; r = r->next)
    error_at_str(2074, &r->position, r->pack && r->pack->identifier ? r->pack->identifier->name : "");
  give_back(free_references, e.pack_references);
  e.pack_references = nullptr;
}
