// Access control of class members and base classes. The context is read
// from the scope stack: every open class scope (with the classes that
// enclose it) and every open function (with the class it is a member of)
// count; friendship is read from the befriended-by lists.
#include "cfe/class/access_control.h"
#include "cfe/class/friends.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "cfe/class/base_classes.h"
#include "cfe/class/member_functions.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/diag/line_map.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/lookup_results.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/names/use_marking.h"
#include "cfe/template/function_templates.h"
#include "cfe/template/variable_templates.h"
#include "cfe/types/types.h"

namespace {

const il_type* cls_of(const il_type* t) {
  t = t ? skip_typerefs(t) : nullptr;
  return t && is_class_type(t) ? t : nullptr;
}

il_class_type_supplement* supp(const il_type* cls) {
  const il_type* c = cls_of(cls);
  return c ? c->class_part.class_supplement : nullptr;
}

// The class a class or routine entity is a member of.
il_type* owner_class(const il_entity_header& h) {
  if (!h.symbol || !symbol_is_member(h.symbol)) return nullptr;
  return static_cast<il_type*>(h.symbol->parent);
}

bool on_list(const il_class_list_entry* list, const il_type* cls) {
  for (const il_class_list_entry* e = list; e; e = e->next)
    if (classes_are_same(e->class_type, cls)) return true;
  return false;
}

// The context of the current position: classes whose members we are in,
// and the routines whose bodies or declarations we are in.
struct access_context {
  std::vector<const il_type*> classes;
  std::vector<const il_routine*> routines;
  // The function template a declaration declares: its friendships count.
  const fe_symbol* function_template = nullptr;
  // The classes listed, once there are many (a deep nest: each reopened
  // class's enclosing classes are met again).
  std::unordered_set<const il_type*> listed;

  // Whether c is listed; lists it in `listed` when not.
  bool has_class(const il_type* c) {
    if (listed.empty()) {
      if (classes.size() < 16) return std::find(classes.begin(), classes.end(), c) != classes.end();
      listed.insert(classes.begin(), classes.end());
    }
    return !listed.insert(c).second;
  }
  void add_class(const il_type* c) {
    for (int i = 0; c && i < 10000; ++i) {
      c = cls_of(c);
      if (!c || has_class(c)) return;
      classes.push_back(c);
      c = owner_class(c->header);
    }
  }
  void add_routine(const il_routine* r) {
    if (!r) return;
    routines.push_back(r);
    add_class(owner_class(r->header));
  }
};

// Set while a namespace-scope declaration's checks are performed in the
// context of its declared entity.
const il_type* declaration_class = nullptr;
const il_routine* declaration_routine = nullptr;
const fe_symbol* declaration_template = nullptr;

access_context current_context() {
  access_context ctx;
  for (int i = scope_stack_depth; i >= 0; --i) {
    const scope_stack_entry& e = scope_stack[i];
    switch (e.kind) {
      case sck_class_struct_union:
      case sck_class_reactivation:
        ctx.add_class(static_cast<const il_type*>(e.assoc_entity));
        break;
      case sck_function:
      case sck_function_access:
        ctx.add_routine(e.routine);
        break;
      default:
        break;
    }
  }
  if (declaration_class) ctx.add_class(declaration_class);
  if (declaration_routine) ctx.add_routine(declaration_routine);
  ctx.function_template = declaration_template;
  // A function template instance's declaration read from its template's
  // tokens is the instance's own (its friendships count) before its
  // routine is declared.
  if (const fe_symbol* s = pending_instance_definition())
    if (s->kind == sk_routine || s->kind == sk_member_function) ctx.add_routine(static_cast<const il_routine*>(s->data));
  return ctx;
}

bool is_friend_class_of(const il_type* c, const il_type* n) {
  il_class_type_supplement* s = supp(c);
  return s && on_list(s->befriending_classes, n);
}

bool derives_from(const il_type* derived, const il_type* base) {
  return !classes_are_same(derived, base) && find_base_class(derived, base) != nullptr;
}

// The routine a template's definition check reads its statements in: it
// stands for the template, whose friendships (of the template, or of some
// of its instances only) are not its own, so no access is refused there.
const il_routine* unrestricted_routine = nullptr;

bool private_access(const access_context& ctx, const il_type* n) {
  for (const il_routine* r : ctx.routines)
    if (r == unrestricted_routine) return true;
  for (const il_type* c : ctx.classes)
    if (classes_are_same(c, n) || is_friend_class_of(c, n) || is_friend_template_instance_class(c, n)) return true;
  for (const il_routine* r : ctx.routines)
    if (on_list(r->befriending_classes, n) || is_friend_template_instance_routine(r, n)) return true;
  if (ctx.function_template && is_friend_function_template(ctx.function_template, n)) return true;
  return false;
}

bool protected_access(const access_context& ctx, const il_type* n) {
  for (const il_routine* r : ctx.routines)
    if (r == unrestricted_routine) return true;
  for (const il_type* c : ctx.classes) {
    if (derives_from(c, n)) return true;
    il_class_type_supplement* s = supp(c);
    for (il_class_list_entry* e = s ? s->befriending_classes : nullptr; e; e = e->next)
      if (derives_from(e->class_type, n)) return true;
  }
  for (const il_routine* r : ctx.routines)
    for (il_class_list_entry* e = r->befriending_classes; e; e = e->next)
      if (derives_from(e->class_type, n)) return true;
  return false;
}

// The member's access as a member of class n: its own in its class, and
// combined with the derivations on the way from n (the best path).
uint8_t access_as_member_of(const fe_symbol* m, const il_type* member_class, const il_type* n) {
  check_nesting_depth("base class list");
  if (classes_are_same(n, member_class)) return symbol_access(m);
  uint8_t best = as_inaccessible;
  il_class_type_supplement* s = supp(n);
  for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next) {
    if (!(b->base_flags & bcf_direct)) continue;
    if (!classes_are_same(b->base, member_class) && !find_base_class(b->base, member_class)) continue;
    uint8_t a = combine_derivation_access(access_as_member_of(m, member_class, b->base), direct_base_access(b));
    if (a < best) best = a;
  }
  return best;
}

bool accessible_in(const access_context& ctx, const fe_symbol* m, const il_type* member_class, const il_type* n) {
  check_nesting_depth("base class list");
  uint8_t a = access_as_member_of(m, member_class, n);
  if (a == as_public) return true;
  if (a != as_inaccessible && private_access(ctx, n)) return true;
  if (a == as_protected && protected_access(ctx, n)) return true;
  il_class_type_supplement* s = supp(n);
  for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next) {
    if (!(b->base_flags & bcf_direct)) continue;
    if (!classes_are_same(b->base, member_class) && !find_base_class(b->base, member_class)) continue;
    uint8_t d = direct_base_access(b);
    bool base_ok = d == as_public || private_access(ctx, n) || (d == as_protected && protected_access(ctx, n));
    if (base_ok && accessible_in(ctx, m, member_class, b->base)) return true;
  }
  return false;
}

bool suppressed() { return !cpp_mode() || fe_settings.cfront_2_1_mode || fe_settings.cfront_3_0_mode; }

// A symbol whose access the rules apply to: a member of a class, not an
// overload set (its members are checked after overload resolution).
fe_symbol* checked_target(fe_symbol* s) {
  if (!s) return nullptr;
  if (s->kind == sk_projection && (s->extra & pj_access_set) && member_class_of_symbol(s)) return s;
  fe_symbol* t = symbol_target(s);
  if (!t || t->kind == sk_overloaded_function || t->kind == sk_function_template) return nullptr;
  if (!member_class_of_symbol(t)) return nullptr;
  return t;
}

// The naming class of an unqualified name: the innermost context class
// that is the member's class or derives from it.
const il_type* naming_class_for(const access_context& ctx, const il_type* member_class) {
  for (const il_type* c : ctx.classes)
    if (classes_are_same(c, member_class) || find_base_class(c, member_class)) return c;
  return member_class;
}

bool is_special_member(const fe_symbol* t) {
  if (t->kind != sk_member_function && t->kind != sk_routine) return false;
  const auto* r = static_cast<const il_routine*>(t->data);
  if (!r) return false;
  return r->special_kind == sfk_constructor || r->special_kind == sfk_destructor ||
         r->special_kind == sfk_conversion;
}

void report_inaccessible(const fe_symbol* t, const source_position* pos) {
  diag_at_entity(ds_discretionary, is_special_member(t) ? 331 : 266, pos, t);
}

struct deferred_check {
  fe_symbol* member;
  const il_type* naming;  // null: from the context
  source_position position;
};
std::vector<deferred_check> pending;
bool deferring = false;
// The waiting checks of the declarations a nested one was read inside.
struct deferred_checks_outside {
  std::vector<deferred_check> pending;
  bool deferring;
};
std::vector<deferred_checks_outside> outside;
// Set while a declarator-id's conversion type is read: its names are
// checked at once, in the class that qualifies it.
bool checks_in_classes_now = false;

bool at_namespace_scope(const access_context& ctx) { return ctx.classes.empty() && ctx.routines.empty(); }

// In the declarator of a namespace-scope declaration of a member ("void
// A::f(B::I)"): its class's scopes are reopened, no class or function is
// being defined, nothing instantiated (a friend's declaration read for an
// instance is checked as the class reads it); the checks wait for the
// member, whose access they have.
bool in_reopened_classes_only() {
  for (int i = scope_stack_depth; i >= 0; --i) {
    scope_kind k = scope_stack[i].kind;
    if (k == sck_class_struct_union || k == sck_function || k == sck_function_access ||
        k == sck_instantiation_context || k == sck_template_instantiation)
      return false;
  }
  return true;
}

}  // namespace

uint8_t symbol_access(const fe_symbol* s) {
  if (!s) return as_public;
  // A class's own name is a public member of the class.
  if (is_injected_class_name(s)) return as_public;
  if (s->kind == sk_projection)
    return (s->extra & pj_access_set) ? projection_access(s) : symbol_access(symbol_target(const_cast<fe_symbol*>(s)));
  if (s->kind == sk_variable_template) return member_variable_template_access(s);
  void* e = symbol_il_entity(s);
  if (!e) return as_public;
  return static_cast<const il_entity_header*>(e)->flags1 & ehf1_access_mask;
}

uint8_t projection_access(const fe_symbol* s) { return static_cast<uint8_t>((s->extra >> 4) & 3); }
void set_projection_access(fe_symbol* s, uint8_t access) {
  s->extra = (s->extra & ~static_cast<uintptr_t>(0x30)) | pj_access_set | (static_cast<uintptr_t>(access & 3) << 4);
}

uint8_t combine_derivation_access(uint8_t member, uint8_t derivation) {
  if (derivation == as_inaccessible || member >= as_private) return as_inaccessible;
  if (derivation == as_private) return as_private;
  return member == derivation ? member : static_cast<uint8_t>(as_protected);
}

il_type* member_class_of_symbol(const fe_symbol* s) {
  if (!s || !symbol_is_member(s)) return nullptr;
  il_type* c = static_cast<il_type*>(s->parent);
  return cls_of(c) ? c : nullptr;
}

bool context_has_private_access(const il_type* cls) { return private_access(current_context(), cls); }
bool context_has_protected_access(const il_type* cls) { return protected_access(current_context(), cls); }

bool is_member_accessible(fe_symbol* member, il_type* naming_class) {
  if (suppressed()) return true;
  fe_symbol* t = checked_target(member);
  if (!t) return true;
  il_type* mc = member_class_of_symbol(t);
  return accessible_in(current_context(), t, mc, naming_class ? naming_class : mc);
}

void check_name_access(name_locator* L) {
  if (suppressed() || !L || (L->name_flags & lnf_access_reported)) return;
  fe_symbol* t = checked_target(L->symbol);
  if (!t) return;
  il_type* mc = member_class_of_symbol(t);
  access_context ctx = current_context();
  const il_type* naming = locator_class_qualifier(L);
  // "C::E::A": an enumerator named through its enumeration is named as a
  // member of the class the enumeration belongs to.
  if (naming && !is_class_type(skip_typerefs(naming))) naming = nullptr;
  if (deferring && (at_namespace_scope(ctx) ||
                    (ctx.routines.empty() && !checks_in_classes_now && in_reopened_classes_only()))) {
    pending.push_back(deferred_check{t, naming, L->position});
    return;
  }
  if (!naming) naming = naming_class_for(ctx, mc);
  if (!accessible_in(ctx, t, mc, naming)) {
    report_inaccessible(t, &L->position);
    L->name_flags |= lnf_access_reported;
  }
}

bool check_member_access(il_type* object_class, il_type* naming_class, fe_symbol* member,
                         const source_position* pos) {
  if (suppressed()) return true;
  fe_symbol* t = checked_target(member);
  if (!t) return true;
  il_type* mc = member_class_of_symbol(t);
  const il_type* naming = naming_class ? naming_class : object_class ? object_class : mc;
  // A member public as a member of the naming class needs no context: the
  // context of a function in a deep nest of classes lists every one of them.
  if (access_as_member_of(t, mc, naming) == as_public) return true;
  access_context ctx = current_context();
  if (!accessible_in(ctx, t, mc, naming)) {
    report_inaccessible(t, pos);
    return false;
  }
  // A protected non-static member reached through an object: the object
  // must be of a context class or derived from one.
  const il_type* obj = cls_of(object_class);
  bool nonstatic = t->kind == sk_field ||
                   (t->kind == sk_member_function && t->data &&
                    !is_static_member_function(static_cast<il_routine*>(t->data)));
  if (!obj || !nonstatic || is_error_type(obj)) return true;
  if (access_as_member_of(t, mc, naming) != as_protected) return true;
  if (private_access(ctx, naming) || private_access(ctx, obj)) return true;
  for (const il_type* c : ctx.classes)
    if (derives_from(obj, c)) return true;
  diag_at_inserts(ds_discretionary, 412, pos, "nt", t, object_class);
  return false;
}

bool check_routine_access(il_type* object_class, il_type* naming_class, il_routine* r,
                          const source_position* pos) {
  if (!r || !r->header.symbol) return true;
  return check_member_access(object_class, naming_class, r->header.symbol, pos);
}

bool base_class_accessible(const il_type* derived, const il_base_class* base) {
  if (suppressed() || !base) return true;
  access_context ctx = current_context();
  for (const base_derivation& d : derivations_of(base)) {
    if (!(base->base_flags & bcf_virtual) && d != main_derivation(base)) continue;
    bool ok = true;
    const il_type* from = derived;
    auto step_ok = [&](const il_type* from_cls, const il_type* to_cls) {
      il_base_class* direct = find_direct_base_class(from_cls, to_cls);
      uint8_t a = direct ? direct_base_access(direct) : static_cast<uint8_t>(as_public);
      return a == as_public || private_access(ctx, from_cls) ||
             (a == as_protected && protected_access(ctx, from_cls));
    };
    if (derivation_flags(d) & bdf_direct) {
      ok = step_ok(derived, base->base);
    } else {
      for (il_base_class* step : derivation_path(d)) {
        if (!(ok = step_ok(from, step->base))) break;
        from = step->base;
      }
    }
    if (ok) return true;
  }
  return false;
}

void begin_deferred_access_checks() {
  perform_access_checks_for_decl(nullptr, nullptr);
  deferring = true;
}

void begin_nested_deferred_access_checks() {
  outside.push_back(deferred_checks_outside{std::move(pending), deferring});
  pending.clear();
  deferring = true;
}

void end_nested_deferred_access_checks() {
  perform_access_checks_for_decl(nullptr, nullptr);
  if (outside.empty()) return;
  pending = std::move(outside.back().pending);
  deferring = outside.back().deferring;
  outside.pop_back();
}

void perform_access_checks_for_decl(il_type* member_class, il_routine* friend_context) {
  deferring = false;
  if (pending.empty()) return;
  std::vector<deferred_check> list;
  list.swap(pending);
  declaration_class = member_class;
  declaration_routine = friend_context;
  access_context ctx = current_context();
  const deferred_check* last = nullptr;
  for (const deferred_check& c : list) {
    if (last && last->member == c.member && compare_positions(last->position, c.position) == 0) continue;
    il_type* mc = member_class_of_symbol(c.member);
    const il_type* naming = c.naming ? c.naming : naming_class_for(ctx, mc);
    if (!accessible_in(ctx, c.member, mc, naming)) {
      report_inaccessible(c.member, &c.position);
      last = &c;
    }
  }
  declaration_class = nullptr;
  declaration_routine = nullptr;
}

void perform_access_checks_for_template_decl(il_type* member_class, const fe_symbol* function_template) {
  const fe_symbol* before = declaration_template;
  declaration_template = function_template;
  perform_access_checks_for_decl(member_class, nullptr);
  declaration_template = before;
}

bool access_checks_pending() { return !pending.empty(); }

bool check_access_in_reopened_classes_now(bool now) {
  bool before = checks_in_classes_now;
  checks_in_classes_now = now;
  return before;
}

const il_routine* set_unrestricted_access_routine(const il_routine* r) {
  const il_routine* before = unrestricted_routine;
  unrestricted_routine = r;
  return before;
}
