/*
 * Visits a type and its component types under a flag word and answers questions about what was
 * met. walk_type skips typerefs as the flags ask, offers the node to a callback and, unless the
 * callback stops, passes it to walk_components, which calls walk_type again on the parts the flags
 * select. Callbacks take no user data, so the dependence tests hand their settings to
 * dependent_node through the file-wide ctx, and the linkage search uses two globals. rebuild_type
 * offers the direct components to a callback and makes a new node when one changes; strip_typedefs
 * and make_vla_bounds_unspecified recurse through it.
 */
#include "cfe/types/type_walk.h"

#include <vector>

#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/types.h"

il_type* types_to_complete;

namespace {

bool is_class_kind(type_kind k) { return k == tk_class || k == tk_struct || k == tk_union; }
bool is_enum(const il_type* t) { return t->kind == tk_integer && (t->integer.enum_flags & ief_is_enum); }
// Mask 0xC2 contains bit 0x02, the one strip_typedefs takes for a dependent alias, so a dependent
// alias is a marked typedef too. dependent_node has to test that bit before it asks this.
bool marked_typedef(const il_type* t) {
  return (t->typeref.typedef_flags & 0xC2) || (t->typeref.last_typeref_flags & 0x80);
}
bool is_dependent_class(const il_type* t) {
  return is_class_kind(t->kind) && (t->class_part.class_flags[ccf_dependent] & 0x80);
}

// The walk context the tests set and their callbacks read.
struct walk_context {
  // Null means that the first template parameter met satisfies the test; otherwise a parameter
  // must be this one or equivalent to it.
  const il_type* looked_for_param = nullptr;
  il_type* found_param = nullptr;
  bool full_mode = false;
  bool cache_mode = false;
  bool by_position = false;
};
walk_context ctx;

// Saves the context for a test and puts it back after.
struct context_scope {
  // A test started while another walk is under way gets a context of its own, and the outer walk
  // finds its settings unchanged afterwards. Without the restore, the outer dependent_node would
  // go on with the inner test's modes.
  walk_context saved;
  context_scope() : saved(ctx) { ctx = walk_context{}; }
  ~context_scope() { ctx = saved; }
};

// A class member's parent scope belongs to its class, which is what makes the cast valid. Types
// that are not class members give null, and the walk lambda takes null for nothing to visit.
il_type* enclosing_class_of(const il_type* t) {
  if (!entity_is_class_member(&t->header) || !t->header.parent_scope) return nullptr;
  return static_cast<il_type*>(t->header.parent_scope->associated_entity);
}

// r is what the callback answered for the node itself without stopping. It is the result when no
// component answers non-zero; a component's non-zero answer is turned into 1.
int walk_components(il_type* node, type_walk_callback callback, uint32_t flags, int r) {
  auto walk = [&](il_type* c) { return c && walk_type(c, callback, flags); };
  switch (node->kind) {
    case tk_integer:
      // Only an enumeration declared in a class has something further to visit, namely that class,
      // which is reached through the break. A non-zero answer for the enumeration itself is
      // returned before that.
      if (is_enum(node) && entity_is_class_member(&node->header)) {
        if (r) return r;
        break;
      }
      return r;
    case tk_routine: {
      il_routine_type_supplement* s = node->routine.routine_supplement;
      if ((flags & wtf_return_type) && walk(node->routine.return_type)) return 1;
      if (flags & wtf_param_types)
        for (il_param_type* p = s ? s->first_param : nullptr; p; p = p->next)
          if (walk(p->type)) return 1;
      if (type_modes.cplusplus && (flags & wtf_this_class) && s && walk(s->this_class)) return 1;
      // The operand is read as a list of exception types only when both bits of 0x11 are clear;
      // with either set, the operand is not touched.
      if ((flags & wtf_exception_types) && s && s->exception_specification &&
          !(s->exception_specification->flags & 0x11)) {
        auto* e = static_cast<il_exception_specification_type*>(s->exception_specification->operand);
        for (; e; e = e->next)
          if (walk(e->type)) return 1;
      }
      return r;
    }
    case tk_array:
      return walk(node->array.element_type) ? 1 : r;
    case tk_class:
    case tk_struct:
    case tk_union: {
      if (!type_modes.cplusplus) return r;
      il_class_type_supplement* s = node->class_part.class_supplement;
      if ((flags & wtf_template_args) && s && walk_template_args(s->template_args, flags, callback))
        return 1;
      // A class that is not a member ends here. A member class goes on to its enclosing class
      // below, so with wtf_enclosing_classes an inner class of a dependent class is found
      // dependent through the outer one.
      if (!entity_is_class_member(&node->header)) return r;
      break;
    }
    case tk_typeref:
      if (walk(node->typeref.referenced_type)) return 1;
      if ((flags & wtf_template_args) && node->typeref.typeref_supplement &&
          walk_template_args(node->typeref.typeref_supplement->template_args, flags, callback))
        return 1;
      return r;
    case tk_ptr_to_member:
      if (walk(node->ptr_to_member.member_class)) return 1;
      return walk(node->ptr_to_member.member_type) ? 1 : r;
    case tk_pointer:
      return walk(node->pointer.pointee) ? 1 : r;
    case tk_template_param:
      if (!(flags & wtf_enclosing_classes) || !entity_is_class_member(&node->header)) return r;
      break;
    default:
      return r;
  }
  if ((flags & wtf_enclosing_classes) && walk(enclosing_class_of(node))) return 1;
  return r;
}

// A constant that mentions a template parameter.
bool constant_mentions_param(const il_constant* c) {
  // Form 4 wraps another constant in its operand, so the wrappers are peeled off first. What
  // remains counts only if it is itself a template parameter constant; a wrapper around an
  // ordinary constant, or around nothing, does not.
  while (c && c->kind == ck_template_param && c->template_param.form == 4)
    c = static_cast<const il_constant*>(c->template_param.operand);
  return c && c->kind == ck_template_param;
}

bool expression_mentions_param(const il_expr_node* e, int depth = 0) {
  // Siblings are taken in a loop, so depth counts nesting only. An expression nested more than 200
  // levels deep is answered as not mentioning a parameter below that point, which bounds the stack
  // used.
  if (!e || depth > 200) return false;
  if (e->kind == enk_constant) return constant_mentions_param(e->constant);
  if (e->kind == enk_operation)
    for (const il_expr_node* o = e->operation.operands; o; o = o->next)
      if (expression_mentions_param(o, depth + 1)) return true;
  return false;
}

int dependent_node(il_type* t, int* stop) {
  // A recorded answer settles the whole subtree. With a recorded no the walk leaves this branch
  // but still visits the siblings, since the caller only sees a zero.
  if (ctx.cache_mode && (t->type_flags & tf_dependence_known)) {
    *stop = 1;
    return (t->type_flags & tf_dependent) ? 1 : 0;
  }
  int answer = 0;
  if (t->kind == tk_template_param) {
    // Identity is tested first because it is cheap and the usual case. A parameter that does not
    // match is not a stop: the walk may still go on to the class that encloses it.
    if (!ctx.looked_for_param || t == ctx.looked_for_param ||
        types_are_equivalent(t, ctx.looked_for_param, ctx.by_position ? uint32_t{teq_params_exact_position} : 0u)) {
      // Kept for find_template_param_in_type, which needs the node found and not just the yes.
      ctx.found_param = t;
      *stop = 1;
      answer = 1;
    }
  } else if (ctx.full_mode &&
             (is_dependent_class(t) ||
              (t->kind == tk_integer && (t->integer.char_flags & icf_dependent_underlying)) ||
              (t->kind == tk_typeref && (t->typeref.typedef_flags & 0x02)) ||
              (t->kind == tk_array && (t->array.bound_flags & abf_constant_bound)))) {
    *stop = 1;
    // In full mode these forms are dependent as they stand, so their components need no visit: a
    // class flagged dependent, an enumeration with a dependent underlying type, a dependent alias,
    // or an array with a constant bound flag.
    answer = 1;
  } else if (ctx.cache_mode && t->kind == tk_typeref && marked_typedef(t)) {
    *stop = 1;
    // A marked typedef that is not a dependent alias ends its branch with no, and nothing is
    // recorded on it here.
    return 0;
  } else if (!ctx.looked_for_param) {
    // Array bounds are not types, so walk_components never reaches them and they have to be looked
    // at here. For "int[N]" the element int gives no answer; the bound N does.
    if (t->kind == tk_array) {
      if ((t->array.bound_flags & abf_constant_bound) && constant_mentions_param(t->array.bound_constant_ref))
        answer = 1;
      else if ((t->array.bound_flags & abf_expression_bound) &&
               !(t->array.array_flags & af_variable_length) &&
               expression_mentions_param(t->array.bound_expression))
        answer = 1;
    } else if (is_class_kind(t->kind) && t->class_part.class_supplement) {
      // walk_template_args visits the type of a non-type argument but not its value. For A<N> with
      // "int N" the walk sees only int, so the value is examined here.
      for (il_template_arg* a = t->class_part.class_supplement->template_args; a; a = a->next)
        if (a->arg_kind == tak_nontype && constant_mentions_param(static_cast<il_constant*>(a->value)))
          answer = 1;
    }
    if (answer) *stop = 1;
  }
  // Only a yes can be recorded at this point, as the components of a node that answered 0 are
  // still to be walked. The no is recorded on the top type by the callers that use the cache.
  if (ctx.cache_mode && answer) t->type_flags |= tf_dependent | tf_dependence_known;
  return answer;
}

int run_dependent_walk(const il_type* t, uint32_t flags, bool full, bool cache) {
  if (!type_modes.cplusplus || !t) return 0;
  context_scope scope;
  ctx.full_mode = full;
  ctx.cache_mode = cache;
  return walk_type(const_cast<il_type*>(t), dependent_node, flags);
}

int error_node(il_type* t, int* stop) {
  if (t->kind != tk_error) return 0;
  *stop = 1;
  return 1;
}

bool vla_node_test(const il_type* t) {
  return (t->kind == tk_array && (t->array.array_flags & af_variable_length)) ||
         (t->kind == tk_typeref && (t->typeref.typedef_flags & tdf_vla_typedef));
}
int vla_node(il_type* t, int* stop) {
  if (!vla_node_test(t)) return 0;
  *stop = 1;
  return 1;
}
int unspecified_vla_node(il_type* t, int* stop) {
  if (t->kind != tk_array || !(t->array.array_flags & af_variable_length) ||
      (t->array.array_flags & af_has_vla_dimension))
    return 0;
  *stop = 1;
  return 1;
}
int marked_entity_node(il_type* t, int* stop) {
  bool hit = (t->header.flags2 & ehf2_is_local) ||
             (compare_settings.vla_compatible && t->kind == tk_array &&
              (t->array.array_flags & af_variable_length));
  if (hit) *stop = 1;
  return hit ? 1 : 0;
}

bool linkage_search_unnamed;
il_type* linkage_search_found;
int no_linkage_node(il_type* t, int* stop) {
  // Dependent classes are passed over, though their components are still walked.
  bool candidate = (is_class_kind(t->kind) && !is_dependent_class(t)) || is_enum(t);
  if (!candidate || entity_decl_state(&t->header) != 0) return 0;
  if (!t->header.name && entity_is_class_member(&t->header) && type_modes.gnu_cpp_mode &&
      fe_settings.gnu_version >= 40500)
    return 0;
  // The search stops at the first hit, so the flag describes the very type stored in
  // linkage_search_found, not some other one met on the way.
  if (!t->header.name) linkage_search_unnamed = true;
  linkage_search_found = t;
  *stop = 1;
  return 1;
}

int generic_param_node(il_type* t, int* stop) {
  if (t->kind == tk_template_param && (t->template_param.param_flags & 0x02)) {
    *stop = 1;
    return 1;
  }
  return 0;
}
int managed_node(il_type* t, int* stop) {
  bool hit = (t->kind == tk_pointer && (t->pointer.pointer_flags & pf_handle)) ||
             (is_class_kind(t->kind) && is_managed_class_type(t)) ||
             (t->kind == tk_template_param && (t->template_param.param_flags & 0x02));
  if (hit) *stop = 1;
  return hit ? 1 : 0;
}
int type_param_node(il_type* t, int* stop) {
  bool hit = (t->kind == tk_template_param && t->template_param.param_kind == 0) ||
             (t->kind == tk_typeref && marked_typedef(t));
  if (hit) *stop = 1;
  return hit ? 1 : 0;
}

}  // namespace

int walk_type(il_type* t, type_walk_callback callback, uint32_t flags) {
  if (!t) return 0;
  check_nesting_depth("type");
  il_type* node = t;
  if (flags & wtf_skip_typerefs)
    node = (flags & wtf_named_opaque) ? skip_unnamed_typerefs(node) : skip_typerefs(node);
  else if (flags & wtf_skip_unqualified)
    node = skip_unqualified_typerefs(node);
  if (!node) return 0;
  // This holds without wtf_skip_typerefs as well: under flags 0x81 unnamed typerefs are offered to
  // the callback, while a named one ends its branch before the callback sees it.
  if ((flags & wtf_named_opaque) && node->kind == tk_typeref && node->header.name) return 0;
  int stop = 0;
  int r = callback(node, &stop);
  // Stopping with a non-zero result ends the entire walk, because each caller up the chain returns
  // on it. Stopping with 0 cuts off only the components of this node, and its siblings are still
  // visited.
  if (stop) return r;
  return walk_components(node, callback, flags, r);
}

int walk_template_args(il_template_arg* list, uint32_t flags, type_walk_callback callback) {
  for (il_template_arg* a = list; a; a = a->next) {
    if (a->arg_kind == tak_type) {
      if (walk_type(static_cast<il_type*>(a->value), callback, flags)) return 1;
    } else if (a->arg_kind == tak_nontype) {
      if ((flags & wtf_no_nontype_args) || !a->value) continue;
      // The constant's type is walked, not its value. Arguments that are neither types nor
      // non-type constants are passed over.
      if (walk_type(static_cast<il_constant*>(a->value)->type, callback, flags)) return 1;
    }
  }
  return 0;
}

// 0x65F takes in return, parameter, this-class and exception types, template arguments and
// enclosing classes, and skips typerefs, so an error hidden behind a typedef is found too.
int type_contains_error(const il_type* t) {
  return t && walk_type(const_cast<il_type*>(t), error_node, 0x65F);
}
int is_dependent_type(const il_type* t) { return run_dependent_walk(t, 0x21F, true, false); }
int is_dependent_type_ext(const il_type* t) { return run_dependent_walk(t, 0xA1F, true, false); }

int is_dependent_type_cached(il_type* t) {
  if (!type_modes.cplusplus || !t) return 0;
  if (t->type_flags & tf_dependence_known) return (t->type_flags & tf_dependent) ? 1 : 0;
  // 0x60F leaves typerefs in place, so dependent_node sees typedefs as nodes and can stop at the
  // marked ones or at a recorded answer. is_dependent_type uses 0x21F and looks through them.
  int r = run_dependent_walk(t, 0x60F, true, true);
  t->type_flags |= tf_dependence_known;
  if (r)
    t->type_flags |= tf_dependent;
  else
    t->type_flags &= static_cast<uint8_t>(~tf_dependent);
  return r;
}

int is_dependent_type_keep_typedefs(il_type* t) {
  if (!type_modes.cplusplus || !t) return 0;
  // In this mode the recorded bits are neither read nor written, and marked typedefs are walked
  // through. Elsewhere the bits are those is_dependent_type_cached uses, so whichever test runs
  // first on a type fixes the answer for both.
  if (type_modes.cli_mode) return run_dependent_walk(t, 0xE0F, true, false);
  if (t->type_flags & tf_dependence_known) return (t->type_flags & tf_dependent) ? 1 : 0;
  int r = run_dependent_walk(t, 0xE0F, true, true);
  t->type_flags |= tf_dependence_known;
  if (r) t->type_flags |= tf_dependent;
  return r;
}

int type_mentions_template_param(const il_type* t) { return run_dependent_walk(t, 0xA0B, false, false); }

int type_involves_template_param(const il_type* t, const il_type* param, bool by_position) {
  if (!type_modes.cplusplus || !t) return 0;
  context_scope scope;
  ctx.looked_for_param = param;
  ctx.by_position = by_position;
  // By position, 0x90B leaves out non-type arguments and enclosing classes; 0xA0B visits both.
  return walk_type(const_cast<il_type*>(t), dependent_node, by_position ? 0x90B : 0xA0B);
}

il_type* find_template_param_in_type(const il_type* t, const il_type* param) {
  if (!type_modes.cplusplus || !t) return nullptr;
  context_scope scope;
  ctx.looked_for_param = param;
  walk_type(const_cast<il_type*>(t), dependent_node, 0x10B);
  // The value is read before the scope's destructor puts the old context back, so the result of
  // this walk is what is returned.
  return ctx.found_param;
}

int type_involves_type_template_param(const il_type* t) {
  return t && walk_type(const_cast<il_type*>(t), type_param_node, 0x91B);
}
namespace {
// The one component the variable-length walk visits below t (the walk of
// flags 0x01 goes into the return type of a routine and no further into
// classes); null where it visits none or more than one.
const il_type* vla_walk_component(const il_type* t) {
  switch (t->kind) {
    case tk_array: return t->array.element_type;
    case tk_pointer: return t->pointer.pointee;
    case tk_typeref: return t->typeref.referenced_type;
    case tk_routine: return t->routine.return_type;
    default: return nullptr;
  }
}

// The type last found to involve no variable-length array, with the
// component it had then. Pointer arithmetic on a deep array chain asks at
// each level, each the element of the last (or the array just above it):
// its answer follows from the kept one while no chain has changed since,
// where a walk of the whole chain at each level was quadratic.
struct no_vla_answer {
  const il_type* type = nullptr;
  const il_type* component = nullptr;
  uintptr_t generation = 0;
} last_no_vla;
}  // namespace

int type_involves_vla(const il_type* t) {
  if (!t) return 0;
  const bool keep = typeref_chain_rewrites == 0;
  const no_vla_answer& k = last_no_vla;
  const il_type* below = vla_walk_component(t);
  // Take a pointer p to an array a of int. Asking about p walks the chain and keeps {p, a}; asking
  // about a then matches the kept component and keeps {a, int}; int matches in turn, so the chain
  // is walked once.
  bool known = false;
  if (keep && k.type && k.generation == typeref_chain_generation && vla_walk_component(k.type) == k.component) {
    // A component of a type without one has none; nor has a type whose
    // only component is the kept type, when it is not one itself.
    known = (t == k.component) || (below && below == k.type && !vla_node_test(t));
  }
  if (!known && walk_type(const_cast<il_type*>(t), vla_node, 0x01)) return 1;
  if (keep) last_no_vla = {t, below, typeref_chain_generation};
  return 0;
}
int type_involves_vla_keep_named(const il_type* t) {
  return t && walk_type(const_cast<il_type*>(t), vla_node, 0x81);
}
int type_has_unspecified_vla_bound(const il_type* t) {
  return t && walk_type(const_cast<il_type*>(t), unspecified_vla_node, 0x11);
}
int type_involves_marked_entity(const il_type* t) {
  return t && walk_type(const_cast<il_type*>(t), marked_entity_node, 0x25F);
}

il_type* find_type_without_linkage(const il_type* t, bool* unnamed) {
  linkage_search_unnamed = false;
  linkage_search_found = nullptr;
  // 0x57 leaves out template arguments and enclosing classes, so a local class used only as an
  // argument of a class template is not reported by this walk.
  if (t) walk_type(const_cast<il_type*>(t), no_linkage_node, 0x57);
  if (unnamed) *unnamed = linkage_search_unnamed;
  return linkage_search_found;
}

int type_involves_generic_param(const il_type* t) {
  return t && walk_type(const_cast<il_type*>(t), generic_param_node, 0xA0B);
}
int type_involves_managed_type(const il_type* t) {
  return t && walk_type(const_cast<il_type*>(t), managed_node, 0x80B);
}

// --- Rebuilding -------------------------------------------------------------------------------

il_type* rebuild_type(il_type* t, type_rebuild_callback callback, void* data) {
  check_nesting_depth("type");
  if (!t) return t;
  // A component counts as changed only if the callback answers non-zero and gives a different
  // type. *out is set in either case, so the callers can use it without asking which happened.
  auto offer = [&](il_type* c, il_type** out) {
    *out = c;
    return c && callback(c, out, data) && *out != c;
  };
  switch (t->kind) {
    case tk_pointer: {
      il_type* p;
      if (!offer(t->pointer.pointee, &p)) return t;
      uint8_t f = t->pointer.pointer_flags;
      if (f & pf_reference) return (f & pf_rvalue) ? make_rvalue_reference_type(p) : make_reference_type(p);
      if (f & pf_handle) return make_handle_type(p);
      return make_pointer_type(p, t->pointer.pointer_size_flags);
    }
    case tk_routine: {
      il_routine_type_supplement* s = t->routine.routine_supplement;
      il_type* ret;
      bool changed = offer(t->routine.return_type, &ret);
      il_type* this_class = s->this_class;
      // The |= does not short-circuit, and that matters: each component must be offered even after
      // one has changed, or its replacement would be missing from the new type.
      if (this_class) changed |= offer(s->this_class, &this_class);
      std::vector<il_type*> params;
      for (il_param_type* p = s->first_param; p; p = p->next) {
        il_type* n;
        changed |= offer(p->type, &n);
        params.push_back(n);
      }
      if (!changed) return t;
      il_type* r = make_type(tk_routine);
      il_routine_type_supplement* rs = r->routine.routine_supplement;
      *rs = *s;
      // The supplement was copied whole, so the parameter list still points at the original's
      // nodes. It is cleared before new nodes are appended; otherwise append_param_type would work
      // on the list of the type being copied.
      rs->first_param = nullptr;
      rs->associated_routine = nullptr;
      rs->this_class = this_class;
      r->routine.return_type = ret;
      size_t i = 0;
      for (il_param_type* p = s->first_param; p; p = p->next, ++i) {
        il_param_type* np = make_param_type(params[i]);
        for (int k = 0; k < 3; ++k) np->param_flags[k] = p->param_flags[k];
        np->name = p->name;
        np->default_arg = p->default_arg;
        append_param_type(r, np);
      }
      return r;
    }
    case tk_array: {
      il_type* e;
      if (!offer(t->array.element_type, &e)) return t;
      il_type* a = make_type(tk_array);
      a->array = t->array;
      a->array.element_type = e;
      // The copied size belongs to the old element type, so it is dropped and worked out again
      // from the new one.
      a->size = 0;
      set_type_size_and_alignment(a);
      return a;
    }
    case tk_typeref: {
      il_type* r;
      if (!offer(t->typeref.referenced_type, &r)) return t;
      return requalify_type(t, r);
    }
    case tk_ptr_to_member: {
      il_type* m;
      il_type* c;
      bool changed = offer(t->ptr_to_member.member_type, &m);
      changed |= offer(t->ptr_to_member.member_class, &c);
      if (!changed) return t;
      return make_ptr_to_member_type(m, c, t->ptr_to_member.pointer_size_flags);
    }
    default:
      return t;
  }
}

namespace {

int strip_component(il_type* c, il_type** out, void*) {
  il_type* s = strip_typedefs(c);
  *out = s;
  return s != c;
}

int unspecified_component(il_type* c, il_type** out, void*) {
  il_type* s = make_vla_bounds_unspecified(c);
  *out = s;
  return s != c;
}

}  // namespace

il_type* strip_typedefs(il_type* t) {
  check_nesting_depth("type");
  if (!t) return t;
  // Qualifiers are gathered before the typerefs carrying them are dropped. For "typedef int* P;
  // const P" this is const, the chain ends at int*, and const is put back on the rebuilt pointer
  // at the end.
  uint8_t q = t->kind == tk_typeref || t->kind == tk_array ? get_type_qualifiers(t, 1) : 0;
  il_type* base = t;
  while (base->kind == tk_typeref && !(base->typeref.typedef_flags & 0x02))
    base = base->typeref.referenced_type;
  if (base->kind == tk_typeref) return t;  // a dependent alias stays
  il_type* rebuilt = rebuild_type(base, strip_component, nullptr);
  if (rebuilt->kind == tk_array && (rebuilt->array.array_flags & af_bound_recorded)) {
    // The flag is cleared on a copy, since the rebuilt type may be the original node itself when
    // no component changed.
    il_type* copy = make_type(tk_array);
    copy->array = rebuilt->array;
    copy->array.array_flags &= static_cast<uint8_t>(~af_bound_recorded);
    set_type_size_and_alignment(copy);
    rebuilt = copy;
  }
  return q ? make_qualified_type(rebuilt, q) : rebuilt;
}

il_type* make_vla_bounds_unspecified(il_type* t) {
  check_nesting_depth("type");
  if (!t) return t;
  il_type* s = skip_typerefs(t);
  if (s->kind == tk_array && (s->array.array_flags & af_has_vla_dimension)) {
    il_type* a = make_type(tk_array);
    a->array.element_type = make_vla_bounds_unspecified(s->array.element_type);
    // Without af_has_vla_dimension and with a null bound expression this is the form
    // unspecified_vla_node recognises. It also fails the test above, so a second pass does not
    // remake this level.
    a->array.array_flags = af_variable_length;
    a->array.bound_flags = abf_expression_bound;
    a->array.bound_expression = nullptr;
    set_type_size_and_alignment(a);
    return a;
  }
  return rebuild_type(t, unspecified_component, nullptr);
}

void record_type_for_later_completion(il_type* t) {
  if (!t || (t->type_flags & tf_queued_for_completion)) return;
  // The flag is left clear in this case, so the same type can still be queued by a later call made
  // in the primary unit.
  if (type_modes.multi_unit && !in_primary_tu) return;
  t->type_flags |= tf_queued_for_completion;
  // The flag is already set even for types that are not linked, so the dependence walk is done
  // once per type. Linking goes through t->next at the head, which gives the list newest first.
  if (!t->header.name && !is_class_kind(t->kind) && !is_enum(t) && !is_dependent_type(t)) {
    t->next = types_to_complete;
    types_to_complete = t;
  }
}
