#include "cfe/lower/unit_local.h"

#include <algorithm>
#include <vector>

#include "cfe/class/lambda_closures.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/il/scope_lists.h"
#include "cfe/lower/lower_helpers.h"
#include "cfe/mangle/mangling.h"
#include "cfe/types/types.h"

namespace {

// Template arguments nest, and a local class's function may be a member
// of a local class again: the walks stop at this depth (a deeper type is
// taken as the unit's own, which is always sound).
constexpr int kMaxDepth = 10000;

bool class_local(const il_type* cls, int depth, bool walked = false);
bool routine_local(const il_routine* r, int depth);
const il_type* enclosing_class(const il_entity_header& h);

// The routines whose answer is being worked out, innermost last. A
// routine's type may name its own local class ("inline auto f() { struct
// R {}; return R{}; }"): that class is the unit's own only if the routine
// is, which its other parts decide.
std::vector<const il_routine*> routines_asked;

bool type_local(const il_type* type, int depth) {
  if (depth > kMaxDepth) return true;
  std::vector<const il_type*> work{type};
  for (size_t steps = 0; !work.empty(); ++steps) {
    if (steps > 1000000) return true;
    const il_type* t = skip_typerefs(work.back());
    work.pop_back();
    if (!t) continue;
    switch (t->kind) {
      case tk_pointer: work.push_back(pointed_to_type(const_cast<il_type*>(t))); break;
      case tk_array: work.push_back(t->array.element_type); break;
      case tk_ptr_to_member:
        work.push_back(t->ptr_to_member.member_class);
        work.push_back(t->ptr_to_member.member_type);
        break;
      case tk_routine:
        work.push_back(t->routine.return_type);
        if (const il_routine_type_supplement* sup = t->routine.routine_supplement)
          for (const il_param_type* p = sup->first_param; p; p = p->next) work.push_back(p->type);
        break;
      default:
        // (A complex type's structure is everybody's.)
        if ((is_class_type(t) && !(t->type_flags_3 & ctf3_lowered_complex)) || is_enum_type(t))
          if (class_local(t, depth + 1)) return true;
    }
  }
  return false;
}

// An address argument's function or object of the unit's own: of
// internal linkage (static, in an unnamed namespace) or a member of a
// class of the unit's own.
bool address_argument_local(const il_constant* c, int depth) {
  if (c->kind != ck_address || !c->address.base) return false;
  const il_entity_header* h = nullptr;
  if (c->address.base_kind == abk_routine)
    h = &static_cast<const il_routine*>(c->address.base)->header;
  else if (c->address.base_kind == abk_variable)
    h = &static_cast<const il_variable*>(c->address.base)->header;
  if (!h) return false;
  if (const il_type* cls = enclosing_class(*h)) return class_local(cls, depth + 1);
  return entity_decl_state(h) <= 1 || entity_in_unnamed_namespace(h);
}

// A template instance over a type, a value of a type, a function or object
// or a template of the unit's own is the unit's own too.
bool arguments_local(const il_template_arg* args, int depth) {
  for (const il_template_arg* a = args; a; a = a->next) {
    if (!a->value) continue;
    switch (a->arg_kind) {
      case tak_type:
        if (type_local(static_cast<const il_type*>(a->value), depth)) return true;
        break;
      case tak_nontype:
        if (type_local(static_cast<const il_constant*>(a->value)->type, depth) ||
            address_argument_local(static_cast<const il_constant*>(a->value), depth))
          return true;
        break;
      case tak_template:
        if (entity_in_unnamed_namespace(&static_cast<const il_template*>(a->value)->header)) return true;
        break;
      default: break;
    }
  }
  return false;
}

const il_type* enclosing_class(const il_entity_header& h) {
  const il_scope* s = h.parent_scope;
  return s && s->kind == sck_class_struct_union ? static_cast<const il_type*>(s->associated_entity) : nullptr;
}

// walked: the class encloses the one asked before, whose walks up through
// the enclosing namespaces and scopes covered this class's and found
// nothing (asking them again made a deep nest of classes quadratic).
bool class_local(const il_type* cls, int depth, bool walked) {
  if (depth > kMaxDepth) return true;
  const il_type* t = skip_typerefs(cls);
  if (!t) return false;
  if ((!walked && entity_in_unnamed_namespace(&t->header)) || type_name_is_generated(t)) return true;
  // A local class is the unit's own unless its function is defined alike
  // in every unit that uses it.
  if (const il_routine* r = t->header.enclosing_routine) {
    if (!routine_defined_in_every_unit(r)) return true;
    const bool asked = std::find(routines_asked.begin(), routines_asked.end(), r) != routines_asked.end();
    return !asked && routine_local(r, depth + 1);
  }
  if (!walked)
    for (const il_scope* s = t->header.parent_scope; s; s = s->parent)
      if (s->kind == sck_function || s->kind == sck_block) return true;
  // Outside any function, a closure type has no name another unit could
  // give it, unless it is named in the context of a variable that unit may
  // define too (its own type is the closure's: not asked).
  // A member's closure is its class's (below).
  if (is_closure_class(t) && !closure_context_class(t)) {
    const il_variable* v = closure_context_variable(t);
    return !v || v->sclass == sc_static || entity_in_unnamed_namespace(&v->header);
  }
  if (const il_type* outer = enclosing_class(t->header)) {
    const il_scope* in = t->header.parent_scope;
    const bool covered = skip_typerefs(outer) == outer && in->parent == outer->header.parent_scope;
    if (class_local(outer, depth + 1, covered)) return true;
  }
  const il_class_type_supplement* sup = is_class_type(t) ? t->class_part.class_supplement : nullptr;
  return sup && arguments_local(sup->template_args, depth + 1);
}

bool routine_local(const il_routine* r, int depth) {
  if (depth > kMaxDepth) return true;
  routines_asked.push_back(r);
  struct done_asking {
    ~done_asking() { routines_asked.pop_back(); }
  } done;
  if (entity_in_unnamed_namespace(&r->header)) return true;
  if (const il_type* cls = enclosing_class(r->header))
    if (class_local(cls, depth + 1)) return true;
  if (arguments_local(r->template_args, depth + 1)) return true;
  // A routine of "C" linkage (or main) is named without its type.
  return r->header.name && routine_needs_mangled_name(r) && type_local(r->type, depth + 1);
}

}  // namespace

bool class_is_unit_local(const il_type* cls) { return class_local(cls, 0); }

bool involves_unit_local_type(const il_type* type) { return type_local(type, 0); }

bool routine_is_unit_local(const il_routine* r) { return routine_local(r, 0); }

bool variable_is_unit_local(const il_variable* v) {
  if (entity_in_unnamed_namespace(&v->header)) return true;
  if (const il_type* cls = enclosing_class(v->header))
    if (class_local(cls, 1)) return true;
  // A variable of "C" linkage is named as written, whatever its type; a
  // variable of the global namespace is named without its type, yet no other
  // unit can declare it with this unit's own type.
  if (!v->header.name || (v->header.flags2 & ehf2_is_local) || (v->variable_flags[4] & vf4_extern_c)) return false;
  return type_local(v->type, 1);
}
