/*
 * Examines the symbols of a scope that ends and takes them off their identifiers. end_scope_checks
 * walks the list at the pop and, for file and namespace scopes, once more at the end of the unit:
 * for these the pop unbinds and the later pass diagnoses, while a block or function scope gets
 * both at its pop. Two lists carry work past a pop: inline checks recorded in C wait for the end
 * of the file scope, and regions of routines wait in a queue until complete_pending_scopes moves
 * their routines to completed_routines.
 */
#include "cfe/names/scope_end.h"

#include "cfe/decl/attributes.h"

#include <unordered_set>
#include <vector>

#include "cfe/class/nested_instance_classes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/function_decls.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/lookup_results.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/types/types.h"

completed_routine_node* completed_routines;

namespace {

// A queue, first in, first out: regions are appended at pending_tail and taken from pending_head,
// so routines are completed in the order in which they were queued.
struct pending_scope {
  pending_scope* next;
  int region;
};
pending_scope* pending_head;
pending_scope* pending_tail;

// Records are both added and taken at the head, so the messages come out in the reverse of the
// order recorded. Spent records move to deferred_inline_free and are used again.
struct deferred_inline_check {
  deferred_inline_check* next;
  il_routine* routine;
  source_position position;
  bool variable_definition;
};
deferred_inline_check* deferred_inline_checks;
deferred_inline_check* deferred_inline_free;
// Routines completed, and routines that hold a deferred local routine.
std::unordered_set<const il_routine*> completed_set;
std::unordered_set<const il_routine*> holds_deferred;

bool cpp() { return lookup_in_cplusplus(); }

bool is_tag_or_tag_typedef(const fe_symbol* s) {
  if (is_tag_symbol(s)) return true;
  if (s->kind != sk_type) return false;
  const il_type* t = skip_typerefs(static_cast<const il_type*>(s->data));
  return t && (is_class_type(t) || is_enum_type(t));
}

bool referenced(const fe_symbol* s) { return s->flags1 & sf1_referenced; }
// A routine named only in sizeof, decltype, noexcept or the typeid of a
// non-polymorphic operand is never called: it needs no definition.
bool evaluated_use(const fe_symbol* s) { return s->flags2 & sf2_evaluated_use; }

bool in_template_scope() {
  return template_scope_depth >= 0 ||
         (scope_stack_depth >= 0 && scope_is_template_scope(scope_stack[scope_stack_depth]));
}

// Message 178: a remark for namespace scopes and for file-scope entities
// declared outside the primary file, else a warning.
void report_unreferenced(const fe_symbol* s, scope_kind kind) {
  bool remark = kind == sck_namespace || kind == sck_namespace_extension ||
                (kind == sck_file && position_outside_primary_file(s->position.seq));
  diag_at_entity(remark ? ds_remark : ds_warning, 178, &s->position, s);
}

bool is_unnamed(const fe_symbol* s) {
  return !s->identifier || is_shared_unnamed_identifier(s->identifier) ||
         s->identifier == error_identifier();
}

// The "unused" attribute on the type or on one of the typedefs it is
// named through.
bool type_declared_unused(const il_type* t) {
  // Each typedef layer is tested before the type beneath it, so the attribute counts wherever it
  // stands. The bound ends the walk on a chain that loops; the answer is then false.
  for (int guard = 0; t && guard < 10000; ++guard) {
    if (t->type_flags_2 & tf2_unused) return true;
    if (t->kind != tk_typeref) return false;
    t = t->typeref.referenced_type;
  }
  return false;
}

void check_variable(fe_symbol* s, scope_kind kind, il_routine* routine) {
  auto* v = static_cast<il_variable*>(s->data);
  if (!v || in_template_scope()) return;
  if (v->header.flags4 & ehf4_declared_not_referenced_suppressed) return;
  // Declared with the "unused" attribute: the program says it may be.
  if ((v->variable_flags[7] & vf7_unused) || type_declared_unused(v->type)) return;
  // Construction or destruction of a class object may be the point.
  if (cpp() && v->type && is_class_type(v->type)) return;
  // At file or namespace level a variable that is not static may be used by another unit, so a
  // lack of references here proves nothing.
  bool file_level = kind == sck_file || kind == sck_namespace || kind == sck_namespace_extension;
  if (file_level && v->sclass != sc_static) return;
  if (referenced(s)) return;
  // A parameter is judged only when its routine has a body that the compiler did not make itself:
  // a mere declaration cannot use its parameters. It never reaches the tests for 552 and 178.
  if (v->param_type || s->kind == sk_parameter) {
    bool body_known = routine && (routine->routine_flags[2] & rf2_defined) &&
                      !(routine->routine_flags[2] & rf2_compiler_generated);
    if (!body_known || is_unnamed(s)) return;
    diag_at_entity(ds_remark, 828, &s->position, s);
    return;
  }
  // A variable set but never referenced, as in int x; x = 1; gets 552 instead of 178. The return
  // stands outside the inner test, so suppressing 552 does not bring out 178.
  if (s->set_flags & ssf_set) {
    if (!(v->header.flags4 & ehf4_set_but_not_used_suppressed))
      diag_at_entity(ds_warning, 552, &s->position, s);
    return;
  }
  report_unreferenced(s, kind);
}

// Tells a routine used without a definition from one that is never used. Only static routines
// reach the second half, because any other may be defined or called in another unit.
void check_routine(fe_symbol* s, scope_kind kind) {
  auto* r = static_cast<il_routine*>(s->data);
  if (!r || in_template_scope()) return;
  bool defined = r->routine_flags[2] & rf2_defined;
  bool is_inline = r->routine_flags[1] & rf1_inline;
  if (!cpp() && fe_settings.std_version >= 199901L && fe_settings.strict_mode && is_inline && !defined)
    diag_at_entity(ds_error, 1066, &s->position, s);
  // The missing definition is only a warning in Microsoft and GNU C++ modes. The return keeps a
  // static inline routine from getting 115 for the same fault as well.
  if (cpp() && is_inline && evaluated_use(s) && !defined) {
    int severity = fe_settings.microsoft_mode || fe_settings.gnu_cpp_mode ? ds_warning : ds_error;
    diag_at_entity(severity, 823, &s->position, s);
    return;
  }
  if (r->sclass != sc_static) return;
  bool declared_unused = r->routine_flags[13] & rf13_unused;
  // An alias or ifunc routine has its code from its target or resolver.
  if ((r->routine_flags[13] & rf13_alias) || (r->routine_flags[14] & rf14_ifunc)) defined = true;
  if (evaluated_use(s) && !defined)
    diag_at_entity(ds_error, 115, &s->position, s);
  else if (!referenced(s) && !(r->routine_flags[2] & rf2_compiler_generated) && !declared_unused)
    report_unreferenced(s, kind);
}

void check_label(fe_symbol* s) {
  auto* l = static_cast<il_label*>(s->data);
  if (!l) return;
  if (!l->statement) {
    if (referenced(s)) diag_at_entity(ds_error, 115, &s->position, s);
    return;
  }
  // A label declared with the "unused" attribute may be.
  if (!referenced(s) && !(l->statement->statement_flags & 0x01) &&
      !find_attribute_of_kind(l->header.attributes, ak_unused))
    diag_at_entity(ds_warning, 178, &s->position, s);
}

bool field_of_anonymous_member(const fe_symbol* s) {
  return s->kind == sk_field && (s->flags5 & sf5_anonymous_member_field);
}

bool keeps_second_chain(scope_kind kind) {
  return kind == sck_file || kind == sck_namespace || kind == sck_namespace_extension ||
         kind == sck_class_struct_union || kind == sck_template_declaration || kind == sck_enum;
}


}  // namespace

// The nodes are not freed one by one; only the list heads are dropped. The free list goes with
// them, so that no later record takes over a node of the unit before.
void reset_scope_end() {
  completed_routines = nullptr;
  pending_head = pending_tail = nullptr;
  deferred_inline_checks = nullptr;
  deferred_inline_free = nullptr;
  completed_set.clear();
  holds_deferred.clear();
}

void check_symbol_at_scope_end(fe_symbol* s, scope_kind kind, il_routine* routine) {
  switch (s->kind) {
    case sk_class_or_struct:
    case sk_union:
      // Classes in a block or function are left out because end_scope_checks collects them and
      // checks their members after its own loop; doing both would report them twice.
      if (kind == sck_file || kind == sck_namespace || kind == sck_namespace_extension)
        check_class_members_at_scope_end(s, kind);
      break;
    case sk_variable:
    case sk_parameter:
      check_variable(s, kind, routine);
      break;
    case sk_routine:
      check_routine(s, kind);
      break;
    case sk_label:
      check_label(s);
      break;
    case sk_overloaded_function:
      for (fe_symbol* m = static_cast<fe_symbol*>(s->data); m; m = m->next_binding) {
        fe_symbol* t = symbol_target(m);
        if (t && t->kind == sk_routine) check_routine(t, kind);
      }
      break;
    default:
      break;
  }
}

// The members of a local class cannot be defined outside it, so a missing definition is an error
// when the member is used or virtual. For other classes only a virtual inline member without a
// definition is reported, since an inline function has to be defined in the unit that uses it.
void check_class_members_at_scope_end(fe_symbol* class_symbol, scope_kind kind) {
  // Nested classes are walked with an explicit stack: class nesting in the
  // source does not drive recursion here.
  std::vector<fe_symbol*> classes{class_symbol};
  bool local = kind == sck_block || kind == sck_function;
  while (!classes.empty()) {
    fe_symbol* c = classes.back();
    classes.pop_back();
    const name_list_header* h = class_member_names(static_cast<il_type*>(c->data));
    for (fe_symbol* m = h ? h->first : nullptr; m; m = m->next_in_scope) {
      if (m->kind == sk_class_or_struct || m->kind == sk_union) {
        // The member list can hold the class's own symbol; pushing that again would keep the loop
        // going forever.
        if (m != c) classes.push_back(m);
        continue;
      }
      if (m->kind == sk_member_function && m->data) {
        auto* r = static_cast<il_routine*>(m->data);
        bool defined = r->routine_flags[2] & rf2_defined;
        // A virtual member can be called through a base class without being named, so it is not
        // reported as unused, and in a local class it needs a definition even without a use.
        bool is_virtual = r->routine_flags[0] & rf0_virtual;
        bool generated = (r->routine_flags[2] & rf2_compiler_generated) != 0;
        if (defined || generated) {
          // The compiler's own members are not the user's to use.
          if (local && !referenced(m) && !is_virtual && !generated) diag_at_entity(ds_warning, 178, &m->position, m);
          continue;
        }
        if (local && (evaluated_use(m) || is_virtual))
          diag_at_entity(ds_error, 330, &m->position, m);
        else if (is_virtual && (r->routine_flags[1] & rf1_inline))
          diag_at_entity(ds_warning, 827, &m->position, m);
        // A member of a class at namespace scope has external linkage:
        // another unit may define it.
      }
    }
  }
}

// Makes two separate decisions for a symbol: whether to check it, then whether to unbind it. A
// file-scope variable, for one, is unbound at the pop without being checked. The header is read at
// once and must not be null.
void end_scope_checks(name_list_header* header, il_scope* scope, scope_kind kind, bool end_of_unit,
                      uint32_t options, il_routine* routine) {
  (void)scope;
  (void)options;
  bool namespace_level = kind == sck_file || kind == sck_namespace || kind == sck_namespace_extension;
  if (fe_switch(opt_anachronisms) && kind == sck_class_struct_union) {
    // The range test takes the kinds numbered from sk_type to sk_enum, so it depends on the order
    // of that enumeration.
    for (fe_symbol* s = header->first; s; s = s->next_in_scope)
      if (s->kind >= sk_type && s->kind <= sk_enum && s->identifier)
        s->identifier->flags |= idf_nested_class_candidates;
  }
  std::vector<fe_symbol*> local_classes;
  for (fe_symbol* s = header->first; s; s = s->next_in_scope) {
    bool check = true;
    if (kind == sck_func_prototype && !is_tag_or_tag_typedef(s)) check = false;
    // A namespace reopened for an instance is checked with the namespace,
    // at the end of the unit: a friend defined in a class template is
    // referenced before its instance's definition is made.
    if ((namespace_level || kind == sck_namespace_reactivation) && !end_of_unit) check = false;
    // With the test above this gives one check for a symbol, not two: a file-scope symbol is
    // checked with end_of_unit set, a block symbol without it.
    if (!namespace_level && end_of_unit) check = false;
    // A member class of an instance kept until used stays so: asking
    // would make it.
    if ((s->kind == sk_class_or_struct || s->kind == sk_union) && s->data &&
        (nested_instance_class_is_kept(static_cast<il_type*>(s->data)) ||
         is_incomplete_type(static_cast<il_type*>(s->data))) &&
        !namespace_level)
      check = false;
    if (check) check_symbol_at_scope_end(s, kind, routine);
    if (cpp() && (s->kind == sk_class_or_struct || s->kind == sk_union) &&
        (kind == sck_block || kind == sck_function))
      local_classes.push_back(s);
    if (s->kind == sk_extern_variable || s->kind == sk_extern_routine) continue;
    if (field_of_anonymous_member(s)) continue;
    if (end_of_unit && namespace_level) continue;
    if (symbol_on_member_chain(s)) continue;
    unbind_symbol(s);
    if (keeps_second_chain(kind) && !symbol_not_bound(s)) push_second_chain_binding(s);
  }
  if (!namespace_level) unlink_scope_carriers(header);
  for (fe_symbol* c : local_classes) check_class_members_at_scope_end(c, kind);
}

// A scope goes on the stack twice: first to push its nested namespaces, then, marked expanded, to
// be checked. With A holding B, the expanded entry of A lies beneath B, so B is checked first. The
// starting scope itself is not checked.
void end_nested_scope_checks(il_scope* scope) {
  // Namespaces nest as deeply as the source says: an explicit stack keeps
  // the walk off the machine stack. Inner namespaces are checked first.
  std::vector<std::pair<il_scope*, bool>> work{{scope, false}};
  while (!work.empty()) {
    auto [s, expanded] = work.back();
    work.pop_back();
    if (!s) continue;
    if (!expanded) {
      work.push_back({s, true});
      for (il_namespace* ns = s->namespaces; ns; ns = ns->next)
        if (!ns->is_alias && ns->namespace_scope) work.push_back({ns->namespace_scope, false});
      continue;
    }
    if (s == scope || s->kind != sck_namespace) continue;
    name_list_header* h = name_table_for_scope(s);
    // The mark is 1 after a namespace's pop and 2 after this pass, so a repeated call does not
    // report a namespace twice. Its nested namespaces are walked all the same.
    if (!h || h->complete == 2) continue;
    end_scope_checks(h, s, sck_namespace, true, 0, nullptr);
    h->complete = 2;
  }
}

// Whether the routine remains an inline definition only depends on declarations still to come, so
// nothing is reported here. C++, static and non-inline routines are not recorded.
void record_deferred_inline_check(il_routine* routine, source_position position, bool variable_definition) {
  if (cpp() || !routine || !(routine->routine_flags[1] & rf1_inline) || routine->sclass == sc_static) return;
  deferred_inline_check* r = deferred_inline_free;
  if (r)
    deferred_inline_free = r->next;
  else
    r = static_cast<deferred_inline_check*>(alloc_in_region(sizeof(deferred_inline_check), 0));
  r->routine = routine;
  r->position = position;
  r->variable_definition = variable_definition;
  r->next = deferred_inline_checks;
  deferred_inline_checks = r;
}

void report_deferred_inline_checks() {
  int severity = fe_settings.strict_mode ? strict_error_severity : ds_discretionary;
  while (deferred_inline_checks) {
    deferred_inline_check* r = deferred_inline_checks;
    deferred_inline_checks = r->next;
    // A later declaration may have made the definition an external one,
    // which may do both.
    if (follows_c99_inline_rules(r->routine) && is_inline_definition_only(r->routine))
      diag_at(severity, r->variable_definition ? 1044 : 1045, &r->position);
    r->next = deferred_inline_free;
    deferred_inline_free = r;
  }
}

// Queues a region only when there is a single translation unit, no template declaration is open
// and the routine is not a member of an incomplete class. The result is true whether or not
// anything was queued, so it does not tell the caller which happened.
bool queue_pending_function_scope(il_routine* routine, bool) {
  bool single_unit = !primary_tu || !primary_tu->next;
  bool member_of_incomplete = routine && (routine->header.flags2 & ehf2_is_class_member) &&
                              routine->header.parent_scope && routine->header.parent_scope->associated_entity &&
                              is_incomplete_type(static_cast<il_type*>(routine->header.parent_scope->associated_entity));
  if (single_unit && !member_of_incomplete && template_scope_depth < 0 && routine && routine->region > 0) {
    auto* p = static_cast<pending_scope*>(alloc_in_region(sizeof(pending_scope), 0));
    p->region = routine->region;
    if (pending_tail)
      pending_tail->next = p;
    else
      pending_head = p;
    pending_tail = p;
  }
  for (int d = function_scope_depth; d >= 0; --d)
    if (scope_stack[d].kind == sck_function && scope_stack[d].routine)
      holds_deferred.insert(scope_stack[d].routine);
  return true;
}

// Enters a routine in completed_routines once, newest first. Region 0, a number out of range, a
// region without a block list and a scope that is not a function's all give 0.
int complete_pending_function_scope(int region, bool keep) {
  if (region <= 0 || region >= region_count || !region_block_lists[region]) return 0;
  il_scope* scope = region_scopes ? region_scopes[region] : nullptr;
  if (!scope || scope->kind != sck_function) return 0;
  auto* routine = static_cast<il_routine*>(scope->associated_entity);
  if (!routine) return 0;
  // The refusal comes before the routine enters completed_set, so a later call without keep can
  // still complete it.
  if (keep && !(routine->routine_flags[1] & rf1_inline)) return 0;
  if (!completed_set.insert(routine).second) return 2;
  auto* n = static_cast<completed_routine_node*>(alloc_in_region(sizeof(completed_routine_node), 0));
  n->routine = routine;
  n->next = completed_routines;
  completed_routines = n;
  return 1;
}

void complete_pending_scopes() {
  while (pending_head) {
    pending_scope* p = pending_head;
    pending_head = p->next;
    complete_pending_function_scope(p->region, false);
  }
  // The tail still points at the last node taken off. Left so, the next record would be linked
  // behind that node while pending_head stayed null, and would never be completed.
  pending_tail = nullptr;
}

bool pending_function_scopes_exist() { return pending_head != nullptr; }

// Tries the routine and then those reached through routine_refs[0], and accepts the first with a
// sign of a body: the defined flag, a kept body or a region holding a block list. A null routine
// gives false, and the bound stops a chain that loops.
bool routine_definition_available(il_routine* routine) {
  for (int i = 0; routine && i < 100000; ++i) {
    if (routine->routine_flags[2] & rf2_defined) return true;
    if (routine->routine_flags[11] & rf11_body_kept) return true;
    if (routine->region > 0 && routine->region < region_count && region_block_lists[routine->region])
      return true;
    routine = routine->routine_refs[0];
  }
  return false;
}
