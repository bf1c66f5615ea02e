#include "cfe/names/use_marking.h"

#include "cfe/class/deferred_members.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/implicit_member_defs.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/names/symbols.h"
#include "cfe/names/xref_listing.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/il/il_types.h"
#include "cfe/types/types.h"

void report_deleted_function_use(fe_symbol* routine, const source_position* pos) {
  auto* r = routine ? static_cast<il_routine*>(routine->data) : nullptr;
  if (!r || !pos || !(r->routine_flags[12] & rf12_deleted)) return;
  // A default constructor (every parameter, if any, defaulted) is named by
  // its class.
  bool default_ctor = r->special_kind == sfk_constructor && symbol_is_member(routine) && routine->parent;
  il_type* t = default_ctor ? skip_typerefs(r->type) : nullptr;
  if (t && t->kind == tk_routine && t->routine.routine_supplement)
    for (il_param_type* p = t->routine.routine_supplement->first_param; p; p = p->next)
      if (!(p->param_flags[0] & ptf_has_default_arg)) default_ctor = false;
  if (default_ctor) {
    // Deleted because a default member initializer fails: its own message
    // says why.
    report_failed_member_initializers(r, static_cast<il_type*>(routine->parent));
    error_at_type(1945, pos, static_cast<il_type*>(routine->parent));
    return;
  }
  error_at_entity(1931, pos, routine);
}

// A use of an entity declared deprecated: warning 1229, or 1459 with the
// attribute's own text.
namespace {

bool report_deprecated_in(const il_attribute* list, fe_symbol* s, const source_position* pos) {
  for (const il_attribute* a = list; a; a = a->next) {
    if (a->attribute_kind != ak_deprecated) continue;
    const il_attribute_arg* arg = a->arguments;
    const il_constant* c = arg && arg->arg_kind == aak_constant ? static_cast<const il_constant*>(arg->value) : nullptr;
    if (c && c->kind == ck_string && c->string.text) warning_at_str_entity(1459, pos, c->string.text, s);
    else warning_at_entity(s, 1229, pos);
    return true;
  }
  return false;
}

}  // namespace

bool report_deprecated_use(fe_symbol* s, const source_position* pos, void* entity) {
  if (!pos || !entity) return false;
  return report_deprecated_in(static_cast<il_entity_header*>(entity)->attributes, s, pos);
}

void report_deprecated_type_use(fe_symbol* s, const source_position* pos) {
  if (!s || !pos) return;
  if (s->kind != sk_type && s->kind != sk_class_or_struct && s->kind != sk_union && s->kind != sk_enum) return;
  auto* t = static_cast<il_type*>(s->data);
  // A typedef, class or enumeration marked deprecated itself (not one
  // that only names a deprecated type).
  if (!t || !(t->type_flags_2 & tf2_deprecated)) return;
  if (!report_deprecated_use(s, pos, t)) warning_at_entity(s, 1229, pos);
}

std::vector<fe_symbol*>* evaluated_use_log = nullptr;

void* symbol_il_entity(const fe_symbol* s) {
  switch (s->kind) {
    case sk_constant:
    case sk_type:
    case sk_class_or_struct:
    case sk_union:
    case sk_enum:
    case sk_variable:
    case sk_field:
    case sk_static_data_member:
    case sk_member_function:
    case sk_routine:
    case sk_label:
      return s->data;
    default:
      return nullptr;
  }
}

void mark_symbol_use_by_kind(uint32_t use_flags, fe_symbol* s, const source_position* pos, int mark,
                             void* entity) {
  s->flags1 |= sf1_referenced;
  if (mark) set_evaluated_use(s);
  xref_record(s, use_flags | 0x4, pos);
  if (!entity) entity = symbol_il_entity(s);
  if (!entity) return;
  bool is_variable = s->kind == sk_variable || s->kind == sk_static_data_member ||
                     s->kind == sk_parameter;
  bool is_routine = s->kind == sk_routine || s->kind == sk_member_function;
  if (is_routine && mark) report_deleted_function_use(s, pos);
  // A special member reached by its name (an explicit call of an implicit
  // "B::operator=") is called as a routine and needs its definition.
  if (is_routine && mark) define_named_implicit_member(static_cast<il_routine*>(entity));
  bool deprecated = (is_variable || is_routine || s->kind == sk_field || s->kind == sk_constant) &&
                    report_deprecated_use(s, pos, entity);
  // A parameter's attributes stay with its declaration in the routine's type.
  if (!deprecated && s->kind == sk_variable && static_cast<il_variable*>(entity)->param_type)
    report_deprecated_in(static_cast<il_variable*>(entity)->param_type->attributes, s, pos);
  if (mark && (is_variable || is_routine || s->kind == sk_field))
    static_cast<il_entity_header*>(entity)->flags1 |= ehf1_referenced;
  if (use_flags & 0x20) {
    if (is_variable)
      mark_variable_address_taken(static_cast<il_variable*>(entity));
    else if (is_routine && !(use_flags & puf_call))
      static_cast<il_routine*>(entity)->routine_flags[0] |= rf0_address_taken;
  }
}

// A use noted at once (not potentially evaluated, or a kind without pending
// records) never marks the entity itself.
void mark_symbol_use(bool evaluated, fe_symbol* s, const source_position* pos, uint32_t use_kind) {
  mark_symbol_use_by_kind(use_kind, s, pos, 0, nullptr);
  if (evaluated) set_evaluated_use(s);
}
