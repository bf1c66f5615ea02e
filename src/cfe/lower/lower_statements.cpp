#include "cfe/lower/lower_statements.h"
#include "cfe/lower/member_pointers.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cfe/class/implicit_members.h"
#include "cfe/decl/ctor_initializers.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_traverse.h"
#include "cfe/il/il_types.h"
#include "cfe/lower/ctor_dtor_calls.h"
#include "cfe/lower/lower_code.h"
#include "cfe/lower/lower_helpers.h"
#include "cfe/lower/lower_init.h"
#include "cfe/lower/exception_markers.h"
#include "cfe/lower/static_init.h"
#include "cfe/lower/virtual_tables.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/types/types.h"

namespace {

// An object constructed in a block and destroyed when the block is left:
// the statement index (in the block's list) of its construction.
struct live_object {
  il_dynamic_init* init;
  init_target target;
  int index;
  // With exception handling: the cleanup that destroys it, and the try
  // statements around its construction.
  eh_cleanup* cleanup = nullptr;
  int tries = 0;
  // A temporary bound to a reference member of the declared object.
  bool bound_by_member = false;
};

// What an exception thrown by the code being placed unwinds through: the
// innermost cleanup, and how many of the try statements around the place
// it lies outside of (a null cleanup stands for the statement level of the
// try statement that many out).
struct unwind_point {
  eh_cleanup* cleanup = nullptr;
  int tries_left = 0;
  bool operator==(const unwind_point&) const = default;
};

struct frame {
  il_statement* block;
  std::vector<live_object> live;
  int index = 0;
  il_handler* handler = nullptr;  // a handler's block: leaving it ends the catch
  eh_cleanup* cleanup_on_entry = nullptr;
};

using label_path = std::vector<std::pair<il_statement*, int>>;

struct routine_walk {
  il_routine* routine = nullptr;
  il_scope* scope = nullptr;
  std::vector<frame*> frames;
  // For each label: the blocks with a scope that hold it, outermost first,
  // with the index of the statement of each that holds it.
  std::unordered_map<il_label*, label_path> labels;
  // A destructor's returns go to its epilogue.
  il_label* exit_label = nullptr;
  // With exception handling: the innermost object an exception passing
  // here destroys (null: none, or the enclosing try statement's).
  eh_cleanup* cleanup = nullptr;
  // The try statements (body or handler) around the statement lowered.
  int tries = 0;
  // During a return's destructions: the class object it returns (null:
  // none), which an exception out of one of them destroys first.
  il_variable* returned = nullptr;
  // Static variables whose guarded initialization is made: the
  // initialization statement inside it is the plain store.
  std::unordered_set<il_variable*> guarded_statics;
  // With exception handling: the cleanups of the temporaries bound to a
  // constructor's members, made with those of its bases and members
  // before its statements are lowered (destroyed after the member as an
  // exception leaves), given their destructions once they are made: by
  // temporary, with the order in which they were made (outermost first).
  std::unordered_map<const il_expr_node*, std::pair<size_t, eh_cleanup*>> member_temporaries;
  // The local every return statement returns, made in the caller's
  // result object (not copied out at the returns, not destroyed there).
  il_variable* named_result = nullptr;
};

routine_walk* W;

bool is_frame_block(const il_statement* s) {
  return s && s->kind == stmk_block && s->block_part.block && s->block_part.block->scope;
}

template <class F>
void for_each_substatement(il_statement* s, F&& f) {
  switch (s->kind) {
    case stmk_if:
      if (s->if_part.then_statement) f(s->if_part.then_statement);
      if (s->if_part.else_statement) f(s->if_part.else_statement);
      break;
    case stmk_while:
    case stmk_end_test_while:
      if (s->body_only) f(s->body_only);
      break;
    case stmk_for: {
      auto* loop = static_cast<il_for_loop*>(s->loop_part.supplement);
      if (loop && loop->init) f(loop->init);
      if (s->loop_part.body) f(s->loop_part.body);
      break;
    }
    case stmk_switch:
      if (s->loop_part.body) f(s->loop_part.body);
      break;
    case stmk_block:
      for (il_statement* t = s->block_part.first; t; t = t->next) f(t);
      break;
    case stmk_try_block:
      // Only label collection walks here: a try statement is lowered by
      // its own case.
      if (s->try_supp) {
        if (s->try_supp->body) f(s->try_supp->body);
        for (il_handler* h = s->try_supp->handlers; h; h = h->next)
          if (h->body) f(h->body);
      }
      break;
    default:
      break;
  }
}

void collect_labels(il_statement* s, label_path* path) {
  check_nesting_depth("statement");
  if (s->kind == stmk_label && s->label_part.label) {
    W->labels[s->label_part.label] = *path;
    return;
  }
  if (is_frame_block(s)) {
    int i = 0;
    for (il_statement* t = s->block_part.first; t; t = t->next, ++i) {
      path->emplace_back(s, i);
      collect_labels(t, path);
      path->pop_back();
    }
    return;
  }
  for_each_substatement(s, [path](il_statement* t) { collect_labels(t, path); });
}

bool may_throw_destroying(const live_object& object) {
  return object.cleanup && destructor_may_throw(object.init->routine);
}

// An object's destruction on a normal way out: a destructor that throws
// ends the object's life, so the exception destroys only what was
// constructed before it. *at is the unwind point of the code placed so
// far; it moves only ahead of a destructor that may throw (null: keep
// it).
il_statement* destruction_of(const live_object& object, unwind_point* at) {
  il_statement* list = nullptr;
  if (at && may_throw_destroying(object)) {
    eh_cleanup* parent = object.cleanup->parent;
    unwind_point before{parent, parent ? 0 : W->tries - object.tries};
    if (W->returned) {
      il_dynamic_init* d = make_dynamic_init(dik_none);
      d->routine = symbol_routine(class_destructor(skip_typerefs(W->returned->type)));
      before = {make_eh_cleanup(cleanup_outside_tries(before.cleanup, before.tries_left),
                                make_block(destroy_target(d, target_for_variable(W->returned), cdv_complete))),
                0};
    }
    if (!(*at == before)) list = make_cleanup_marker(cleanup_outside_tries(before.cleanup, before.tries_left));
    *at = before;
  }
  return append_statements(list, destroy_target(object.init, object.target, cdv_complete));
}

// The destructions of the objects of a frame, newest first; with a
// limit, only those constructed after that statement index.
il_statement* destructions_of(const frame& f, int after_index, unwind_point* at) {
  il_statement* list = nullptr;
  for (auto it = f.live.rbegin(); it != f.live.rend(); ++it) {
    if (it->index <= after_index) continue;
    // The object a return statement returns lives on in the caller.
    if (W->returned && W->returned == W->named_result && it->target.variable == W->returned && it->target.path.empty())
      continue;
    list = append_statements(list, destruction_of(*it, at));
  }
  if (f.handler && after_index < 0) list = append_statements(list, make_handler_end_statement(f.handler));
  return list;
}

// Everything constructed in the frames from the innermost out to (not
// including) the frame at depth.
il_statement* destructions_out_to(size_t depth, unwind_point* at) {
  il_statement* list = nullptr;
  for (size_t k = W->frames.size(); k-- > depth;) list = append_statements(list, destructions_of(*W->frames[k], -1, at));
  return list;
}

// Places the destructions of a jump in front of it. When they moved the
// unwind point, the code placed after the jump (reached another way) is
// back at the jump's own.
// A jump out of a handler ends its catch, which leaves the handler's
// unwind state as well.
bool ends_a_catch(const il_statement* list) {
  for (const il_statement* t = list; t; t = t->next)
    if (t->kind == stmk_expr && t->expression && t->expression->kind == enk_lowered_eh_construct &&
        t->expression->eh_sub_kind == leck_handler_end)
      return true;
  return false;
}

void prefix_jump(il_statement* jump, il_statement* list, const unwind_point& at) {
  const bool ends_catch = ends_a_catch(list);
  prefix_statement(jump, list);
  if (at == unwind_point{W->cleanup, 0} && !ends_catch) return;
  append_statements(jump->block_part.first, make_cleanup_marker(W->cleanup));
}

void lower_statement(il_statement* s);
void lower_statement_list_in_frame(il_statement* block);

void lower_sub(il_statement* s) {
  if (s) lower_statement(s);
}

void lower_goto(il_statement* s) {
  il_label* target = s->label_part.label;
  auto found = W->labels.find(target);
  if (found == W->labels.end()) return;
  const label_path& path = found->second;
  // The innermost frame that also holds the label.
  for (size_t k = W->frames.size(); k-- > 0;) {
    frame* f = W->frames[k];
    for (const auto& step : path) {
      if (step.first != f->block) continue;
      unwind_point at{W->cleanup, 0};
      il_statement* list = destructions_out_to(k + 1, &at);
      list = append_statements(list, destructions_of(*f, step.second, &at));
      prefix_jump(s, list, at);
      return;
    }
  }
}

void lower_expressions_of(il_statement* list);

// The variables of return statements that construct the returned object.
std::unordered_set<const il_variable*> returned_objects;

void lower_return(il_statement* s) {
  il_dynamic_init* init = s->return_init;
  il_statement* constructed = nullptr;
  if (W->named_result) {
    // "return local;": the local is the result object already.
    s->return_init = nullptr;
    s->expression = make_variable_rvalue_node(W->named_result);
    init = nullptr;
  }
  if (init) {
    // The object is constructed in a variable whose value is returned.
    const il_type* type = skip_typerefs(W->routine->type);
    if (!type || type->kind != tk_routine) not_lowered("class objects returned by constructor calls");
    il_variable* t = make_temporary(type->routine.return_type);
    returned_objects.insert(t);
    constructed = lower_initialization(init, target_for_variable(t), cdv_complete);
    lower_expressions_of(constructed);
    s->return_init = nullptr;
    s->expression = make_variable_rvalue_node(t);
  } else if (s->expression) {
    // A class temporary returned is the returned object: it is not
    // destroyed here.
    il_expr_node* returned = s->expression;
    returned = without_parens(returned);
    const il_type* type = skip_typerefs(W->routine->type);
    if (returned->kind == enk_operation && returned->operation.op == eok_question && is_class_type(returned->type) &&
        type_needs_destruction(returned->type) && type && type->kind == tk_routine) {
      // "return c ? T(1) : x;": the chosen arm is made in the returned
      // object (as a temporary it was destroyed before the return).
      il_variable* t = make_temporary(type->routine.return_type);
      if (il_statement* elided = elided_initialization(returned, target_for_variable(t), cdv_complete)) {
        returned_objects.insert(t);
        constructed = elided;
        lower_expressions_of(constructed);
        s->expression = make_variable_rvalue_node(t);
        returned = nullptr;
      }
    }
    if (returned && returned->kind != enk_temp_init) returned = nullptr;
    il_variable* made = nullptr;
    if (!constructed) lower_full_expression_keeping(s->expression, returned, nullptr, &made);
    if (made && is_class_type(made->type)) {
      // Made in its variable, which is returned.
      returned_objects.insert(made);
      constructed = make_expr_statement(s->expression);
      s->expression = make_variable_rvalue_node(made);
    }
  }
  unwind_point at{W->cleanup, 0};
  il_variable* returned = s->expression && s->expression->kind == enk_variable ? s->expression->variable : nullptr;
  if (returned && returned_objects.count(returned) && type_needs_destruction(returned->type)) W->returned = returned;
  il_statement* destructions = destructions_out_to(0, &at);
  W->returned = nullptr;
  if (W->exit_label) {
    // A destructor: its bases and members are destroyed at the end.
    il_statement* jump = make_statement(stmk_goto);
    jump->label_part.label = W->exit_label;
    jump->position = s->position;
    il_statement* list = constructed;
    if (s->expression && !constructed) list = append_statements(list, make_expr_statement(s->expression));
    list = append_statements(list, destructions);
    replace_statement(s, append_statements(list, jump));
    if (!(at == unwind_point{W->cleanup, 0}) || ends_a_catch(destructions))
      append_statements(jump, make_cleanup_marker(W->cleanup));
    return;
  }
  if (!destructions) {
    prefix_statement(s, constructed);
    return;
  }
  il_statement* before = constructed;
  // The object constructed for the return is not among those destroyed.
  const bool returns_made_object = s->expression && s->expression->kind == enk_variable &&
                                   returned_objects.count(s->expression->variable);
  if (s->expression && !returns_made_object) {
    il_type* type = s->expression->type;
    if (is_void_type(type)) {
      before = make_expr_statement(s->expression);
      s->expression = nullptr;
    } else {
      // The value is taken before the objects go.
      il_variable* t = make_temporary(rvalue_type(type));
      before = append_statements(before, make_assignment_statement(make_variable_lvalue_node(t), s->expression));
      s->expression = make_variable_rvalue_node(t);
    }
  }
  prefix_jump(s, append_statements(before, destructions), at);
}

bool kept_as_c(const il_dynamic_init* d) {
  if (d->routine) return false;
  switch (d->init_kind) {
    case dik_none:
    case dik_constant:
    case dik_expression:
      return true;
    default:
      return false;
  }
}

void lower_expressions_of(il_statement* list) {
  for (il_statement* t = list; t; t = t->next) lower_statement(t);
}

// An object the statement constructs, destroyed when its block is left.
// From the end of its construction on, an exception passing by destroys
// it, then goes on with the cleanups constructed before it.
void add_live_object(il_statement* s, il_dynamic_init* init, const init_target& target) {
  frame* f = W->frames.back();
  f->live.push_back({init, target, f->index});
  if (!exceptions_enabled()) return;
  live_object& object = f->live.back();
  W->cleanup = make_eh_cleanup(W->cleanup, make_block(destroy_target(object.init, object.target, cdv_complete)));
  object.cleanup = W->cleanup;
  object.tries = W->tries;
  add_cleanup_marker_after(s, W->cleanup);
}

void add_kept_temporary(il_statement* s, const kept_temporary& k) {
  il_dynamic_init* init = make_dynamic_init(dik_none);
  init->routine = k.destructor;
  add_live_object(s, init, target_for_variable(k.object));
}

// The temporaries an expression statement keeps (those bound to a
// constructor's members) live to the end of the block. Those whose
// cleanups the constructor made with its members' take them in the order
// they are constructed (a temporary after those it keeps); the markers
// after the statement make them current.
void keep_member_temporaries(il_statement* s, const std::vector<kept_temporary>& kept) {
  std::vector<std::pair<size_t, eh_cleanup*>> made;
  std::vector<bool> premade(kept.size(), false);
  for (size_t i = 0; i < kept.size(); ++i) {
    auto found = W->member_temporaries.find(kept[i].node);
    if (found == W->member_temporaries.end()) continue;
    made.push_back(found->second);
    premade[i] = true;
    W->member_temporaries.erase(found);
  }
  std::sort(made.begin(), made.end());
  size_t next = 0;
  frame* f = W->frames.back();
  for (size_t i = 0; i < kept.size(); ++i) {
    const kept_temporary& k = kept[i];
    if (!premade[i]) {
      add_kept_temporary(s, k);
      continue;
    }
    il_dynamic_init* init = make_dynamic_init(dik_none);
    init->routine = k.destructor;
    const init_target target = target_for_variable(k.object);
    eh_cleanup* cleanup = made[next++].second;
    cleanup->destruction = make_block(destroy_target(init, target, cdv_complete));
    f->live.push_back({init, target, f->index});
    f->live.back().cleanup = cleanup;
    f->live.back().tries = W->tries;
  }
}

// Lowers the full expression of the statement whose temporary `bound`
// lives to the end of the block, as the declared object does, with the
// temporaries bound to its reference members.
void lower_expression_keeping(il_statement* s, il_expr_node* expression, il_expr_node* bound) {
  std::vector<kept_temporary> kept;
  lower_full_expression_keeping(expression, bound, &kept);
  for (const kept_temporary& k : kept) add_kept_temporary(s, k);
}

// The element array of a std::initializer_list a store of the object's
// pointer takes the address of.
il_expr_node* list_elements_stored_by(il_expr_node* e) {
  if (!e || e->kind != enk_operation || e->operation.op != eok_assign) return nullptr;
  return list_elements_taken_by(first_operand(e)->next);
}

// The temporary a store binds to a reference member.
il_expr_node* temporary_bound_by_member(il_expr_node* e) {
  if (!e || e->kind != enk_operation || e->operation.op != eok_assign) return nullptr;
  il_expr_node* member = first_operand(e);
  return is_reference_type(skip_typerefs(member->type)) ? temporary_referred_to(member->next) : nullptr;
}

// The statements that initialize a declared object: the element array of
// a std::initializer_list in it, and a temporary bound to a reference
// member of it (or of its elements), live as long as the object. Answers
// whether there were such temporaries.
bool lower_expressions_keeping_lists(il_statement* list) {
  bool members_bound = false;
  for (il_statement* t = list; t; t = t->next) {
    il_expr_node* bound = t->kind == stmk_expr ? list_elements_stored_by(t->expression) : nullptr;
    il_expr_node* by_member = t->kind == stmk_expr && !bound ? temporary_bound_by_member(t->expression) : nullptr;
    if (!bound && !by_member) {
      lower_statement(t);
      continue;
    }
    const size_t live = W->frames.back()->live.size();
    lower_expression_keeping(t, t->expression, bound ? bound : by_member);
    std::vector<live_object>& objects = W->frames.back()->live;
    if (by_member && objects.size() > live) {
      for (size_t k = live; k < objects.size(); ++k) objects[k].bound_by_member = true;
      members_bound = true;
    }
  }
  return members_bound;
}

// The statement moved to a node of its own (the original becomes the
// block around it).
il_statement* detached_copy(const il_statement* s) {
  il_statement* copy = make_statement(s->kind);
  *copy = *s;
  copy->next = nullptr;
  return copy;
}

// The statement initializes a class object by the value of `value`: the
// object is initialized before the temporaries of the value are destroyed,
// so that a class object a call returns is made in it (not copied out of
// a variable of the expression). Answers the temporaries that live as long
// as the object.
std::vector<kept_temporary> lower_class_initializer(il_statement* s, il_expr_node* value) {
  std::vector<kept_temporary> kept;
  il_expr_node* before = nullptr;
  il_expr_node* after = nullptr;
  lower_initializer_apart(value, &kept, &before, &after);
  if (before || after) {
    il_statement* init = detached_copy(s);
    replace_statement(s, append_statements(before ? make_expr_statement(before) : nullptr,
                                           append_statements(init, after ? make_expr_statement(after) : nullptr)));
  }
  return kept;
}

// The initialization of a static class object by an expression left to
// the routine that runs it (others were lowered when tried as data).
void lower_static_class_initializer(il_statement* s, il_dynamic_init* d, il_variable* v) {
  if (!static_class_value_made_in_object(d, v)) return;
  if (!lower_class_initializer(s, static_cast<il_expr_node*>(d->value)).empty())
    not_lowered("temporaries bound to members of static objects initialized in this form");
}

void lower_init_statement(il_statement* s) {
  il_dynamic_init* d = s->init;
  il_variable* v = d ? d->variable : nullptr;
  if (!d || !v) return;
  if (v->sclass == sc_static || v->sclass == sc_extern || v->sclass == sc_unspecified) {
    if (!W->guarded_statics.insert(v).second) {
      lower_static_class_initializer(s, d, v);
      return;
    }
    il_statement* list = lower_local_static_initialization(d, v);
    if (!list) {
      lower_static_class_initializer(s, d, v);
      return;
    }
    replace_statement(s, list);
    lower_expressions_of(list);
    return;
  }
  if (kept_as_c(d) && d->init_kind != dik_nonconstant_aggregate && !aggregate_leaves_out_constructed_parts(d, v->type) &&
      !(d->init_kind == dik_constant && class_value_needs_stores(v->type))) {
    if (d->init_kind == dik_constant && d->value)
      d->value = lower_member_pointer_initializer(v->type, static_cast<il_constant*>(d->value));
    if (d->init_kind != dik_expression || !d->value) return;
    auto* value = static_cast<il_expr_node*>(d->value);
    if (is_class_type(skip_typerefs(v->type))) {
      for (const kept_temporary& k : lower_class_initializer(s, value)) add_kept_temporary(s, k);
      return;
    }
    // A temporary bound to the reference lives as long as the reference.
    // So do the temporaries its reference members bind, and the element
    // arrays of the std::initializer_lists in it.
    lower_expression_keeping(s, value, is_reference_type(v->type) ? temporary_referred_to(value) : nullptr);
    return;
  }
  const init_target target = target_for_variable(v);
  std::vector<kept_temporary> temporaries;
  if (il_expr_node* whole = lower_aggregate_in_full_expression(d, target, &temporaries)) {
    // One full expression: the elements' temporaries live to its end. The
    // temporaries bound to reference members are destroyed before the
    // object, the element arrays of lists after it.
    replace_statement(s, make_expr_statement(whole));
    v->init_kind = 0;
    v->init_value = nullptr;
    for (const kept_temporary& k : temporaries)
      if (k.array) add_kept_temporary(s, k);
    if (d->routine) add_live_object(s, d, target);
    for (const kept_temporary& k : temporaries)
      if (!k.array) add_kept_temporary(s, k);
    return;
  }
  const bool allowed = allow_aggregate_element_cleanups(true);
  il_statement* list = lower_initialization(d, target, cdv_complete);
  allow_aggregate_element_cleanups(allowed);
  if (list && list->kind == stmk_init && list->init->init_kind != dik_expression && !d->routine &&
      !list->next) {
    // Still an initialization the translator reads.
    return;
  }
  replace_statement(s, list);
  frame* f = W->frames.back();
  const size_t first_kept = f->live.size();
  eh_cleanup* before = W->cleanup;
  const bool members_bound = lower_expressions_keeping_lists(list);
  v->init_kind = 0;
  v->init_value = nullptr;
  if (!members_bound) {
    if (d->routine) add_live_object(s, d, target);
    return;
  }
  // The temporaries bound to reference members are destroyed before the
  // object (g++'s order); from here on an exception destroys them, then
  // the object, then the element arrays of lists.
  std::vector<live_object> kept(f->live.begin() + static_cast<std::ptrdiff_t>(first_kept), f->live.end());
  f->live.resize(first_kept);
  W->cleanup = before;
  for (const live_object& k : kept)
    if (!k.bound_by_member) add_live_object(s, k.init, k.target);
  if (d->routine) add_live_object(s, d, target);
  for (const live_object& k : kept)
    if (k.bound_by_member) add_live_object(s, k.init, k.target);
}

void lower_block_in_frame(il_statement* block, il_handler* handler = nullptr) {
  frame f;
  f.block = block;
  f.handler = handler;
  f.cleanup_on_entry = W->cleanup;
  W->frames.push_back(&f);
  lower_statement_list_in_frame(block);
  W->frames.pop_back();
  W->cleanup = f.cleanup_on_entry;
}

void lower_statement_list_in_frame(il_statement* block) {
  frame* f = W->frames.back();
  int i = 0;
  il_statement* last = nullptr;
  for (il_statement* t = block->block_part.first; t; t = t->next, ++i) {
    f->index = i;
    lower_statement(t);
    last = t;
  }
  // Leaving the block at its end: the objects are destroyed outside their
  // cleanups. A destructor that may throw runs where an exception destroys
  // the objects constructed before its object.
  const bool any_may_throw = std::any_of(f->live.begin(), f->live.end(), may_throw_destroying);
  unwind_point at{W->cleanup, 0};
  il_statement* list = destructions_of(*f, -1, any_may_throw ? &at : nullptr);
  if (!(at == unwind_point{f->cleanup_on_entry, 0})) {
    il_statement* marker = make_cleanup_marker(f->cleanup_on_entry);
    list = any_may_throw ? append_statements(list, marker) : append_statements(marker, list);
  }
  if (list) {
    if (last) last->next = list;
    else block->block_part.first = list;
  }
}

void lower_statement_parts(il_statement* s);

// The labels inside a statement put in a new block (at that index): the
// block joins their paths.
void enclose_labels(il_statement* inner, il_statement* block, int index) {
  std::unordered_map<il_label*, label_path> local;
  std::swap(local, W->labels);
  label_path path;
  collect_labels(inner, &path);
  std::swap(local, W->labels);
  for (auto& [label, suffix] : local) {
    label_path& full = W->labels[label];
    if (full.size() < suffix.size()) continue;
    full.insert(full.end() - static_cast<std::ptrdiff_t>(suffix.size()), {block, index});
  }
}

// A reference declared by a condition that binds a temporary.
bool binds_temporary(const il_dynamic_init* d, const il_variable* v) {
  if (!is_reference_type(skip_typerefs(v->type)) || d->init_kind != dik_expression || !d->value) return false;
  return temporary_referred_to(static_cast<il_expr_node*>(d->value)) != nullptr;
}

// One iteration of a loop whose condition declares an object with a
// destructor: { T v = init; f = value; if (f) body }, the block of the
// condition's scope; f is the condition's value.
il_statement* declaring_iteration(il_statement* s, il_scope* scope, il_statement* body, il_variable** flag) {
  il_condition_supplement* c = s->expression->condition;
  il_variable* f = make_temporary(rvalue_type(c->expression->type));
  il_statement* init = make_statement(stmk_init);
  init->init = c->dynamic_init;
  init->position = s->position;
  init->next = make_assignment_statement(make_variable_lvalue_node(f), c->expression);
  init->next->next = make_if_statement(make_variable_rvalue_node(f), body);
  il_statement* iteration = make_block(init);
  iteration->block_part.block->scope = scope;
  if (body) enclose_labels(body, iteration, 2);
  *flag = f;
  return iteration;
}

// A statement whose condition declares a variable becomes a block of the
// condition's scope around it: the variable is declared there.
void lower_statement(il_statement* s) {
  const bool declaring = (s->kind == stmk_if || s->kind == stmk_while || s->kind == stmk_end_test_while ||
                          s->kind == stmk_switch || s->kind == stmk_for) &&
                         s->expression && s->expression->kind == enk_condition && s->expression->condition;
  il_scope* scope = declaring ? s->expression->condition->scope : nullptr;
  il_condition_supplement* c = scope ? s->expression->condition : nullptr;
  il_variable* v = c && c->dynamic_init ? c->dynamic_init->variable : nullptr;
  // An object destroyed as the statement (or iteration) ends, or a
  // reference whose temporary lives as long.
  const bool ends_with_statement = v && (c->dynamic_init->routine || type_needs_destruction(v->type) ||
                                         binds_temporary(c->dynamic_init, v));
  if (ends_with_statement && (s->kind == stmk_if || s->kind == stmk_switch)) {
    // Destroyed when the statement is left: { T v = init; if (v) ... }.
    il_statement* init = make_statement(stmk_init);
    init->init = c->dynamic_init;
    init->position = s->position;
    il_statement* inner = detached_copy(s);
    inner->expression = c->expression;
    init->next = inner;
    replace_statement(s, init);
    s->block_part.block->scope = scope;
    enclose_labels(inner, s, 1);
    lower_statement_parts(s);
    return;
  }
  if (ends_with_statement && s->kind == stmk_while) {
    // Made and destroyed in each iteration:
    //   do { { T v = init; f = value; if (f) body } } while (f);
    // a continue reaches the end of the body (inside the block), a break
    // the statement after the loop (outside it).
    il_variable* f = nullptr;
    il_statement* iteration = declaring_iteration(s, scope, s->body_only, &f);
    il_statement* next = s->next;
    const uint32_t position = s->position;
    set_statement_kind_part(stmk_end_test_while, s);
    s->next = next;
    s->position = position;
    s->attributes = nullptr;
    s->body_only = iteration;
    s->expression = make_variable_rvalue_node(f);
    lower_statement_parts(s);
    return;
  }
  if (ends_with_statement && s->kind == stmk_for) {
    // Made and destroyed in each iteration, before the increment:
    //   init; do { { T v = init; f = value; if (f) body } if (f) increment; } while (f);
    // a continue reaches the end of the body (inside the block, so the
    // object is destroyed before the increment), a break the statement
    // after the loop.
    auto* loop = static_cast<il_for_loop*>(s->loop_part.supplement);
    il_variable* f = nullptr;
    il_statement* iteration = declaring_iteration(s, scope, s->loop_part.body, &f);
    if (loop && loop->increment)
      iteration->next = make_if_statement(make_variable_rvalue_node(f), make_expr_statement(loop->increment));
    il_statement* repeat = make_statement(stmk_end_test_while);
    repeat->position = s->position;
    repeat->body_only = make_block(iteration);
    repeat->expression = make_variable_rvalue_node(f);
    replace_statement(s, append_statements(loop ? loop->init : nullptr, repeat));
    lower_statement_parts(s);
    return;
  }
  lower_statement_parts(s);
  if (!scope) return;
  replace_statement(s, detached_copy(s));
  s->block_part.block->scope = scope;
}

// The last statements of statement expressions whose value is a class
// object made there (a temporary of the statement), and the variable made
// for it.
struct statement_expression_result {
  il_expr_node* object;
  il_variable* variable = nullptr;
};
std::unordered_map<const il_statement*, statement_expression_result> statement_expression_results;

void lower_statement_parts(il_statement* s) {
  check_nesting_depth("statement");
  switch (s->kind) {
    case stmk_expr:
    case stmk_assigned_goto:
      if (is_cleanup_marker(s->expression)) {
        // What an exception destroys from here on (a constructor's bases
        // and members, made before its statements are lowered).
        W->cleanup = cleanup_of_marker(s->expression);
        return;
      }
      if (auto result = statement_expression_results.find(s); result != statement_expression_results.end()) {
        // The value of a statement expression: its object outlives the
        // statement (it is the result, destroyed where it is used).
        lower_full_expression_keeping(s->expression, result->second.object, nullptr, &result->second.variable);
        return;
      }
      if (s->expression) {
        // Temporaries bound to a constructor's members live to its end.
        std::vector<kept_temporary> kept;
        lower_full_expression_keeping(s->expression, nullptr, &kept);
        keep_member_temporaries(s, kept);
      }
      return;
    case stmk_if:
    case stmk_while:
    case stmk_end_test_while:
    case stmk_switch:
      if (s->expression) lower_full_expression(s->expression);
      for_each_substatement(s, lower_sub);
      return;
    case stmk_for: {
      auto* loop = static_cast<il_for_loop*>(s->loop_part.supplement);
      if (loop && loop->init) lower_statement(loop->init);
      if (s->expression) lower_full_expression(s->expression);
      if (loop && loop->increment) lower_full_expression(loop->increment);
      lower_sub(s->loop_part.body);
      return;
    }
    case stmk_goto:
      lower_goto(s);
      return;
    case stmk_return:
      lower_return(s);
      return;
    case stmk_block:
      if (is_frame_block(s)) {
        lower_block_in_frame(s);
      } else {
        for (il_statement* t = s->block_part.first; t; t = t->next) lower_statement(t);
      }
      return;
    case stmk_init:
      lower_init_statement(s);
      return;
    case stmk_range_based_for:
      not_lowered("range-based for statements");
    case stmk_for_each:
      not_lowered("for each statements");
    case stmk_try_block: {
      // Inside the try statement the cleanups outside it run after its own.
      eh_cleanup* outside = W->cleanup;
      W->cleanup = nullptr;
      ++W->tries;
      lower_try_handlers(s);
      lower_sub(s->try_supp->body);
      {
        // A destructor's bases and members are destroyed before the
        // handlers of its function try block are entered: a return there
        // leaves without the epilogue.
        il_label* exit_label = W->exit_label;
        if (s->try_supp->byte & try_function_body) W->exit_label = nullptr;
        for (il_handler* h = s->try_supp->handlers; h; h = h->next)
          if (is_frame_block(h->body)) lower_block_in_frame(h->body, h);
        W->exit_label = exit_label;
      }
      --W->tries;
      W->cleanup = outside;
      return;
    }
    case stmk_microsoft_try:
      not_lowered("try blocks");
    case stmk_set_vla_size:
      // A bound is a full expression of its own (member calls, a lambda's
      // closure), evaluated once where the declaration is reached.
      if (s->vla_dimension && s->vla_dimension->bound) lower_full_expression(s->vla_dimension->bound);
      return;
    default:
      return;
  }
}

// The virtual pointers of the object: from the VTT in a constructor or
// destructor of a class with virtual bases (their tables depend on the
// complete class), else the class's own table.
il_statement* store_pointers(il_routine* routine, il_variable* self) {
  if (!self) return nullptr;
  il_type* cls = pointed_to_type(self->type);
  if (il_variable* vtt = construction_vtt_parameter(routine)) return store_virtual_pointers_from_vtt(self, cls, vtt);
  return store_virtual_pointer(self, cls);
}

// Statements that only the complete object's constructor or destructor
// runs: those of the virtual bases.
il_statement* if_in_charge(il_routine* routine, il_statement* list) {
  if (!list) return nullptr;
  il_variable* in_charge = construction_in_charge_parameter(routine);
  if (!in_charge) not_lowered("virtual base classes");
  il_expr_node* test = make_variable_rvalue_node(in_charge);
  test->next = make_int_constant_node(0, ik_int);
  return make_if_statement(make_operation_node(eok_ne, lowered_int_type(), test), make_block(list));
}

// The virtual bases' constructions (taken from *virtual_bases) ahead of
// the list.
il_statement* if_in_charge_prefix(il_routine* routine, il_statement** virtual_bases, il_statement* list) {
  il_statement* guarded = if_in_charge(routine, *virtual_bases);
  *virtual_bases = nullptr;
  return guarded ? append_statements(guarded, list) : list;
}

// The destruction of a base or member a constructor constructs, when it
// has a destructor.
il_dynamic_init* destruction_of_constructed(const il_constructor_init* ci, il_type* own_class) {
  il_type* type = nullptr;
  if (ci->init_kind == 3) type = own_class;  // delegated: the whole object
  else if ((ci->init_kind == 0 || ci->init_kind == 1) && ci->base_class) type = ci->base_class->base;
  // Members of anonymous unions and structs are not destroyed.
  else if (ci->init_kind == 2 && ci->field && !is_reference_type(ci->field->type) &&
           !enclosing_unnamed_member(ci->field))
    type = ci->field->type;
  il_type* cls = type ? skip_typerefs(array_innermost_element_type(type)) : nullptr;
  if (!cls || !is_class_type(cls) || !class_needs_destruction(cls)) return nullptr;
  fe_symbol* dtor = class_destructor(cls);
  if (!dtor) return nullptr;
  il_dynamic_init* d = make_dynamic_init(dik_none);
  d->routine = symbol_routine(dtor);
  return d;
}

il_statement* delegate_with_virtual_bases(il_routine* routine, il_variable* self, il_variable* vtt,
                                          il_dynamic_init* d) {
  il_variable* in_charge = construction_in_charge_parameter(routine);
  auto* target = d->init_kind == dik_constructor ? static_cast<il_routine*>(d->value) : nullptr;
  if (!in_charge || !self || !target) not_lowered("delegating constructors of classes with virtual bases of this form");
  il_routine* body = get_ctor_dtor_variant(target, cdv_unified);
  il_expr_node* args = cast_to(make_variable_rvalue_node(self), this_pointer_type(body->type));
  args->next = make_variable_rvalue_node(vtt);
  args->next->next = make_variable_rvalue_node(in_charge);
  args->next->next->next = d->ctor_args;
  return make_call_statement(body, args);
}

// The bases and members a constructor constructs before its body, in
// order.
il_statement* constructor_prologue(il_routine* routine, il_scope* scope) {
  il_statement* list = nullptr;
  il_statement* virtual_bases = nullptr;
  il_variable* self = scope->this_parameter;
  il_variable* vtt = construction_vtt_parameter(routine);
  il_type* cls = self ? pointed_to_type(self->type) : nullptr;
  // The object's virtual pointer points at the class's table once the
  // bases are constructed, before the members are.
  il_statement* vptr_store = store_pointers(routine, self);
  for (il_constructor_init* ci = scope->constructor_inits; ci; ci = ci->next) {
    if (vptr_store && ci->init_kind != 1 && ci->init_kind != 0) {
      list = append_statements(if_in_charge_prefix(routine, &virtual_bases, list), vptr_store);
      vptr_store = nullptr;
    }
    if (ci->expression) lower_full_expression(ci->expression);
    if (!ci->dynamic_init) continue;
    if (ci->init_kind == 3 && vtt) {
      // The body of a class with virtual bases delegates to the other
      // constructor's body, in charge of the virtual bases as it is.
      list = append_statements(list, delegate_with_virtual_bases(routine, self, vtt, ci->dynamic_init));
      if (il_dynamic_init* destruction = exceptions_enabled() ? destruction_of_constructed(ci, cls) : nullptr) {
        il_routine* body = get_ctor_dtor_variant(destruction->routine, cdv_unified);
        il_expr_node* args = cast_to(make_variable_rvalue_node(self), this_pointer_type(body->type));
        args->next = make_variable_rvalue_node(vtt);
        args->next->next = make_variable_rvalue_node(construction_in_charge_parameter(routine));
        W->cleanup = make_eh_cleanup(W->cleanup, make_call_statement(body, args));
        list = append_statements(list, make_cleanup_marker(W->cleanup));
      }
      continue;
    }
    if (ci->init_kind == 2 && ci->dynamic_init->init_kind == dik_none && is_array_type(ci->field->type) &&
        type_needs_construction(ci->field->type))
      not_lowered("arrays of class objects as members");
    // Temporaries bound to the member live until the constructor ends.
    const std::vector<il_expr_node*> kept =
        ci->init_kind == 2 ? keep_member_temporaries_to_constructor_end(ci->dynamic_init) : std::vector<il_expr_node*>{};
    il_dynamic_init* destruction = exceptions_enabled() ? destruction_of_constructed(ci, cls) : nullptr;
    // The elements of a member array already built are destroyed when
    // the construction of another throws.
    if (destruction && ci->init_kind == 2 && is_array_type(ci->field->type) && !ci->dynamic_init->routine)
      ci->dynamic_init->routine = destruction->routine;
    init_target target = target_through_pointer(self);
    int variant = cdv_complete;
    il_statement** into = &list;
    switch (ci->init_kind) {
      case 0:
        if (!vtt) not_lowered("virtual base classes");
        into = &virtual_bases;
        [[fallthrough]];
      case 1:
        target.path.push_back({ci->base_class, nullptr});
        target.vtt = sub_vtt_argument(vtt, cls, ci->base_class);
        variant = cdv_base;
        break;
      case 2: {
        // A member of an anonymous union or struct is reached through the
        // unnamed members that hold it, up to the constructor's own class:
        // the anonymous class's own constructor starts at the anonymous
        // object, not at the class around it.
        std::vector<il_field*> holders;
        il_type* own = skip_typerefs(cls);
        for (il_field* h = enclosing_unnamed_member(ci->field); h && holders.size() < 10000; h = enclosing_unnamed_member(h)) {
          if (own && skip_typerefs(h->type) == own) break;
          holders.push_back(h);
        }
        for (auto h = holders.rbegin(); h != holders.rend(); ++h) target.path.push_back({nullptr, *h});
        target.path.push_back({nullptr, ci->field});
        break;
      }
      default:
        break;
    }
    if (ci->expression) *into = append_statements(*into, make_expr_statement(ci->expression));
    il_statement* initialization = aggregate_as_full_expression(ci->dynamic_init, target, variant);
    if (!initialization) {
      const bool allowed = allow_aggregate_element_cleanups(true);
      initialization = lower_initialization(ci->dynamic_init, target, variant);
      allow_aggregate_element_cleanups(allowed);
    }
    *into = append_statements(*into, initialization);
    for (il_expr_node* t : kept) {
      if (!exceptions_enabled() || !t->dynamic_init->routine) continue;
      W->cleanup = make_eh_cleanup(W->cleanup, nullptr);
      W->member_temporaries[t] = {W->member_temporaries.size(), W->cleanup};
      *into = append_statements(*into, make_cleanup_marker(W->cleanup));
    }
    if (destruction) {
      // Once constructed, an exception out of the rest of the constructor
      // destroys it (a virtual base only in the complete object's; the
      // whole object after a delegation).
      il_statement* destroy = destroy_target(destruction, target, variant);
      if (ci->init_kind == 0) destroy = if_in_charge(routine, destroy);
      W->cleanup = make_eh_cleanup(W->cleanup, make_block(destroy));
      *into = append_statements(*into, make_cleanup_marker(W->cleanup));
    }
  }
  return append_statements(if_in_charge_prefix(routine, &virtual_bases, list), vptr_store);
}

// Where a destructor destroys a base or member, and with which variant.
init_target epilogue_target(il_routine* routine, il_variable* self, const il_constructor_init* ci, int* variant) {
  il_variable* vtt = construction_vtt_parameter(routine);
  init_target target = target_through_pointer(self);
  *variant = cdv_complete;
  if (ci->init_kind == 0 && !vtt) not_lowered("virtual base classes");
  if (ci->init_kind == 0 || ci->init_kind == 1) {
    target.path.push_back({ci->base_class, nullptr});
    target.vtt = sub_vtt_argument(vtt, self ? pointed_to_type(self->type) : nullptr, ci->base_class);
    *variant = cdv_base;
  } else {
    target.path.push_back({nullptr, ci->field});
  }
  return target;
}

il_statement* epilogue_destruction(il_routine* routine, il_variable* self, il_constructor_init* ci) {
  int variant = cdv_complete;
  const init_target target = epilogue_target(routine, self, ci, &variant);
  il_statement* destroy = destroy_target(ci->dynamic_init, target, variant);
  return ci->init_kind == 0 ? if_in_charge(routine, destroy) : destroy;
}

// What a destructor destroys after its body: members, then bases (the
// list is in that order), the virtual bases by the complete object's
// destructor alone.
// The bases and members a destructor destroys, in order: the members and
// direct bases, then (in charge only) the virtual bases, from *direct on.
std::vector<il_constructor_init*> destructor_steps(il_scope* scope, size_t* direct) {
  std::vector<il_constructor_init*> steps;
  std::vector<il_constructor_init*> virtual_bases;
  for (il_constructor_init* ci = scope->constructor_inits; ci; ci = ci->next) {
    if (!ci->dynamic_init || !ci->dynamic_init->routine) continue;
    // A base of a base is destroyed by that base's destructor.
    if (ci->init_kind == 1 && ci->base_class && !(ci->base_class->base_flags & bcf_direct)) continue;
    (ci->init_kind == 0 ? virtual_bases : steps).push_back(ci);
  }
  *direct = steps.size();
  steps.insert(steps.end(), virtual_bases.begin(), virtual_bases.end());
  return steps;
}

// rest[i]: what an exception destroys once steps[i - 1] is done (the steps
// from i on, each once); rest[0] destroys them all.
std::vector<eh_cleanup*> destruction_cleanups(il_routine* routine, il_variable* self,
                                              const std::vector<il_constructor_init*>& steps) {
  std::vector<eh_cleanup*> rest(steps.size() + 1, nullptr);
  for (size_t i = steps.size(); i-- > 0;)
    rest[i] = make_eh_cleanup(rest[i + 1], make_block(epilogue_destruction(routine, self, steps[i])));
  return rest;
}

// What an exception out of a destructor's body destroys: its bases and
// members (null when it has none, or the body cannot let one out).
// function_try: the body is a function try block, whose handlers an
// exception reaches even when the destructor lets none out.
eh_cleanup* destructor_body_cleanup(il_routine* routine, il_scope* scope, bool function_try) {
  if ((!function_try && !destructor_may_throw(routine)) || !scope->this_parameter) return nullptr;
  size_t direct = 0;
  const std::vector<il_constructor_init*> steps = destructor_steps(scope, &direct);
  return steps.empty() ? nullptr : destruction_cleanups(routine, scope->this_parameter, steps)[0];
}

il_statement* destructor_epilogue(il_routine* routine, il_scope* scope) {
  il_variable* self = scope->this_parameter;
  size_t direct = 0;
  const std::vector<il_constructor_init*> steps = destructor_steps(scope, &direct);
  auto may_throw = [](const il_constructor_init* ci) { return destructor_may_throw(ci->dynamic_init->routine); };
  if (std::none_of(steps.begin(), steps.end(), may_throw)) {
    il_statement* list = nullptr;
    il_statement* in_charge = nullptr;
    for (size_t i = 0; i < steps.size(); ++i) {
      int variant = cdv_complete;
      const init_target target = epilogue_target(routine, self, steps[i], &variant);
      il_statement*& into = i < direct ? list : in_charge;
      into = append_statements(into, destroy_target(steps[i]->dynamic_init, target, variant));
    }
    return append_statements(list, if_in_charge(routine, in_charge));
  }
  // A destructor that throws ends its base's or member's life: the
  // exception destroys the rest, each of them once.
  const std::vector<eh_cleanup*> rest = destruction_cleanups(routine, self, steps);
  il_statement* list = nullptr;
  eh_cleanup* at = nullptr;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (may_throw(steps[i]) && at != rest[i + 1]) {
      at = rest[i + 1];
      list = append_statements(list, make_cleanup_marker(at));
    }
    list = append_statements(list, epilogue_destruction(routine, self, steps[i]));
  }
  return at ? append_statements(list, make_cleanup_marker(nullptr)) : list;
}

}  // namespace

namespace {

// The construction of the returned object a return statement makes.
il_dynamic_init* return_construction(il_statement* s) {
  if (s->return_init) return s->return_init;
  il_expr_node* e = s->expression;
  e = without_parens(e);
  return e && e->kind == enk_temp_init ? e->dynamic_init : nullptr;
}

// The local a return statement's copy or move constructor call copies (or
// its value copies bitwise).
il_variable* local_copied_by(const il_dynamic_init* init, il_expr_node* value, const il_type* cls) {
  il_expr_node* arg = value;
  if (init) {
    if (init->init_kind == dik_constructor && init->value && init->ctor_args && !init->ctor_args->next)
      arg = init->ctor_args;
    else if (init->init_kind == dik_bitwise_copy || init->init_kind == dik_expression)
      arg = static_cast<il_expr_node*>(init->value);
    else
      return nullptr;
  }
  if (!arg) return nullptr;
  while (arg->kind == enk_operation &&
         (arg->operation.op == eok_reference || arg->operation.op == eok_lvadj || arg->operation.op == eok_parens ||
          arg->operation.op == eok_address_of || arg->operation.op == eok_cast))
    arg = first_operand(arg);
  if (arg->kind != enk_variable || !arg->variable) return nullptr;
  il_variable* v = arg->variable;
  const fe_symbol* symbol = v->header.symbol;
  if (!(v->header.flags2 & ehf2_is_local) || v->sclass != sc_auto || v->param_type || !symbol ||
      (symbol->flags5 & sf5_handler_param))
    return nullptr;
  if (skip_typerefs(v->type) != cls || (get_type_qualifiers(v->type, 0) & tq_volatile)) return nullptr;
  return v;
}

// The local every return statement of the body returns (by its copy or
// move constructor), when there is one: it can be made in the caller's
// result object. (Every statement is visited: try blocks, handlers,
// statement expressions.)
struct named_result_scan {
  const il_type* cls;
  il_variable* found = nullptr;
  bool other = false;
};

void note_return(il_statement* s, traversal_control* block) {
  if (s->kind != stmk_return) return;
  auto* scan = reinterpret_cast<named_result_scan*>(block->hook_data[0]);
  il_dynamic_init* init = return_construction(s);
  il_variable* v = local_copied_by(init, init ? nullptr : s->expression, scan->cls);
  if (!v || (scan->found && v != scan->found)) scan->other = true;
  scan->found = v;
}

il_variable* named_result_of(il_statement* body, const il_type* cls) {
  named_result_scan scan{cls};
  traversal_control block;
  clear_traversal_control(&block);
  block.statement_pre_hook = note_return;
  block.hook_data[0] = reinterpret_cast<uintptr_t>(&scan);
  traverse_statement(body, &block);
  return scan.other ? nullptr : scan.found;
}

}  // namespace

bool is_returned_object(const il_variable* v) { return returned_objects.count(v) != 0; }

void reset_returned_objects() { returned_objects.clear(); }

void lower_routine_statements(il_routine* routine, il_scope* scope) {
  il_statement* body = scope->body;
  if (!body) return;
  routine_walk walk;
  walk.routine = routine;
  walk.scope = scope;
  routine_walk* saved = W;
  W = &walk;
  label_path path;
  collect_labels(body, &path);
  const bool ctor = routine->special_kind == sfk_constructor;
  const bool dtor = routine->special_kind == sfk_destructor;
  // A function try block holds the constructor's initializations too.
  il_statement* function_try = body->block_part.first;
  if (!function_try || function_try->kind != stmk_try_block || !function_try->try_supp ||
      !(function_try->try_supp->byte & try_function_body) || !function_try->try_supp->body)
    function_try = nullptr;
  if (ctor) {
    il_statement* into = function_try ? function_try->try_supp->body : body;
    if (il_statement* prologue = constructor_prologue(routine, scope)) {
      // Ahead of the body's own statements (lowered with them).
      last_of(prologue)->next = into->block_part.first;
      into->block_part.first = prologue;
    }
    // Their cleanups become current as the statements that construct them
    // are lowered; the handlers of a function try block run after they
    // are destroyed.
    W->cleanup = nullptr;
  }
  if (dtor && scope->this_parameter) {
    // In its body the object is of the destructor's class again: its
    // virtual calls reach this class's functions.
    if (il_statement* store = store_pointers(routine, scope->this_parameter)) {
      store->next = body->block_part.first;
      body->block_part.first = store;
    }
  }
  {
    // A local returned by every return statement is made in the result
    // object (of a class returned in memory whose copy is not bitwise, or
    // that has no destructor: an object that points into itself keeps
    // pointing at the returned object).
    const il_type* type = skip_typerefs(routine->type);
    il_type* cls = type && type->kind == tk_routine ? skip_typerefs(type->routine.return_type) : nullptr;
    if (cls && is_class_type(cls) && (!class_copy_is_trivial(cls) || !type_needs_destruction(cls)) && !ctor &&
        !dtor) {
      walk.named_result = named_result_of(body, cls);
      // Only one of the body's own block (as g++ does: not one declared
      // in a loop or a nested block).
      il_scope* outer = is_frame_block(body) ? body->block_part.block->scope : scope;
      if (walk.named_result && walk.named_result->header.parent_scope != outer && walk.named_result->header.parent_scope != scope)
        walk.named_result = nullptr;
      if (walk.named_result) returned_objects.insert(walk.named_result);
    }
  }
  if (dtor && scope->constructor_inits) {
    walk.exit_label = make_label();
    walk.exit_label->header.enclosing_routine = routine;
    // An exception out of the body destroys the bases and members (before
    // the handlers of a function try block are entered).
    if (eh_cleanup* members = destructor_body_cleanup(routine, scope, function_try != nullptr)) {
      il_statement* into = function_try ? function_try->try_supp->body : body;
      il_statement* marker = make_cleanup_marker(members);
      marker->next = into->block_part.first;
      into->block_part.first = marker;
    }
  }
  if (is_frame_block(body)) {
    lower_block_in_frame(body);
  } else {
    frame f;
    f.block = body;
    W->frames.push_back(&f);
    lower_statement_list_in_frame(body);
    W->frames.pop_back();
  }
  if (walk.exit_label) {
    il_statement* label = make_statement(stmk_label);
    label->label_part.label = walk.exit_label;
    walk.exit_label->statement = label;
    label->position = body->position;
    // The epilogue destroys them itself.
    il_statement* tail = append_statements(label, make_cleanup_marker(nullptr));
    tail = append_statements(tail, destructor_epilogue(routine, scope));
    tail = append_statements(tail, make_statement(stmk_return));
    body->block_part.first = append_statements(body->block_part.first, tail);
  }
  // The lists have been carried out.
  scope->constructor_inits = nullptr;
  W = saved;
}

eh_cleanup* statement_eh_cleanup() { return W ? W->cleanup : nullptr; }

void lower_statement_expression_block(il_statement* block) {
  if (!W) {
    not_lowered("statement expressions outside routines");
  }
  // The value is its last statement's: the objects of the block are
  // destroyed after that statement, so the value is kept in a variable
  // and read once they are.
  il_statement* last = nullptr;
  if (block->kind == stmk_block)
    for (il_statement* t = block->block_part.first; t; t = t->next)
      if (t->kind != stmk_decl) last = t;
  il_expr_node* value = last && last->kind == stmk_expr ? last->expression : nullptr;
  if (value && is_void_type(value->type)) value = nullptr;
  // A class value that is not copied bitwise, or that is destroyed: a
  // temporary made by the last statement is the result itself (not
  // destroyed there, read after the block's objects are destroyed); an
  // object the block names would need its copy constructor.
  if (value && is_class_type(value->type) &&
      (!class_copy_is_trivial(skip_typerefs(value->type)) || type_needs_destruction(value->type))) {
    il_expr_node* object = value;
    object = without_parens(object);
    if ((object->kind != enk_temp_init || !object->dynamic_init) && !expr_is_glvalue(object) &&
        !type_needs_destruction(value->type)) {
      // A call's value (a conditional of them, ...) of a class with a copy
      // constructor: the result variable is initialized by it as a
      // declared object would be (made in place, not copied).
      il_variable* result = make_temporary(rvalue_type(value->type));
      il_dynamic_init* d = make_dynamic_init(dik_expression);
      d->variable = result;
      d->value = value;
      il_statement* init = make_statement(stmk_init);
      init->init = d;
      init->position = last->position;
      replace_statement(last, init);
      lower_statement(block);
      block->block_part.first =
          append_statements(block->block_part.first, make_expr_statement(make_variable_rvalue_node(result)));
      return;
    }
    if (object->kind == enk_operation && (object->operation.op == eok_question || object->operation.op == eok_comma) &&
        !expr_is_glvalue(object)) {
      // A conditional (or comma) of class values with a destructor: its
      // value is made a temporary of the statement, the chosen arm's
      // object built in it, so that it is the result as a temporary the
      // statement makes is.
      if (fe_symbol* dtor = class_destructor(skip_typerefs(value->type))) {
        il_expr_node* operation = make_expr_node(object->kind);
        replace_expr_node(operation, object);
        operation->next = nullptr;
        il_dynamic_init* d = make_dynamic_init(dik_expression);
        d->value = operation;
        d->routine = symbol_routine(dtor);
        il_expr_node* temporary = make_expr_node(enk_temp_init);
        temporary->type = rvalue_type(value->type);
        temporary->dynamic_init = d;
        replace_expr_node(object, temporary);
      }
    }
    if (object->kind != enk_temp_init || !object->dynamic_init)
      not_lowered("statement expressions whose value is a class object with a copy constructor or a destructor, copied from an object or a call");
    statement_expression_results[last] = {object};
    lower_statement(block);
    il_variable* result = statement_expression_results[last].variable;
    statement_expression_results.erase(last);
    if (!result) not_lowered("statement expressions whose value is a class object with a copy constructor or a destructor");
    block->block_part.first =
        append_statements(block->block_part.first, make_expr_statement(make_variable_rvalue_node(result)));
    return;
  }
  il_variable* kept = nullptr;
  if (value && (!is_class_type(value->type) || class_copy_is_trivial(skip_typerefs(value->type)))) {
    kept = make_temporary(rvalue_type(value->type));
    last->expression = make_assignment_statement(make_variable_lvalue_node(kept), value)->expression;
  }
  lower_statement(block);
  if (kept) {
    block->block_part.first =
        append_statements(block->block_part.first, make_expr_statement(make_variable_rvalue_node(kept)));
    return;
  }
}
