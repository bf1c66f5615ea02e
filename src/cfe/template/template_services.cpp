// The template services that name lookup and template-id scanning call,
// over the class template records; those of templates not built yet stop
// the run with a clear message.
#include "cfe/template/template_services.h"

#include <vector>

#include "cfe/class/nested_instance_classes.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/diag/line_map.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/names/lookup_options.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/names/symbols.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/template_args.h"
#include "cfe/template/function_templates.h"
#include "cfe/template/template_types.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

// Each call allocates a new sk_type symbol and leaves the template's own symbol as it was. Scope
// number and parent are copied over, so the name appears to belong where the template does.
fe_symbol* error_type_name_for_template(fe_symbol* template_symbol, const source_position* pos) {
  fe_symbol* s = alloc_symbol(sk_type, template_symbol->identifier, *pos);
  s->scope_number = template_symbol->scope_number;
  s->parent = template_symbol->parent;
  s->data = get_error_type();
  return s;
}

// Tries in order: arguments already holding the error type, an alias template, then a class
// instance. The unnamed parameters have no effect here. Null means that the symbol has no class
// template record or, with no_creation set, that no type or instance was obtained.
fe_symbol* find_or_create_class_specialization(fe_symbol* template_symbol, il_template_arg* args, bool, fe_symbol*,
                                               bool, bool no_creation) {
  class_template_record* r = class_template_of(template_symbol);
  if (!r) return nullptr;
  // A copy, so every path below reports and creates symbols at the position held on entry, even if
  // the current token moves on meanwhile.
  source_position pos = current_token.position;
  // Arguments that do not fit (reported) still name a type: the error
  // type, so that the declaration goes on without further messages.
  auto error_type_name = [&]() -> fe_symbol* {
    // A caller that forbids creation gets null here and cannot tell arguments that failed from an
    // instance that does not exist yet.
    return no_creation ? nullptr : error_type_name_for_template(template_symbol, &pos);
  };
  // An argument a failed substitution made ("is_convertible<typename
  // iterator_traits<int>::iterator_category, ...>" read for a candidate)
  // makes no instance: the name is the error type, and the candidate fails.
  for (il_template_arg* a = args; a; a = a->next)
    if (a->arg_kind == tak_type && a->value && is_error_type(static_cast<il_type*>(a->value))) return error_type_name();
  // Aliases must leave before the instance lookup below. On success this branch does not consult
  // no_creation: a new type symbol is made on each call, and callers should compare the type in
  // its data, not the symbol's address.
  if (r->alias_type) {
    // An alias template names its type: a type name of its own.
    il_type* type = alias_template_type(r, args, &pos);
    if (!type) return error_type_name();
    fe_symbol* s = alloc_symbol(sk_type, template_symbol->identifier, pos);
    s->scope_number = template_symbol->scope_number;
    s->parent = template_symbol->parent;
    s->data = type;
    // Naming the type does not make the instances it names: a use that
    // needs one complete makes it ("rebind<Node<C>>" in Node<C>'s base).
    return s;
  }
  class_instance* inst = class_instance_for_args(r, args, &pos, !no_creation);
  if (!inst) return error_type_name();
  // Naming an instance does not make it ("P<const int&>*", "typedef
  // Arr<void> A"): a use that needs the class complete, or asks whether it
  // is, makes it there.
  return inst->cls->header.symbol;
}

// Takes the same two routes as complete_class_for_use but does not test tf_incomplete first, so
// the caller has to know that the class still needs completing.
void instantiate_class_template(il_type* cls) {
  if (class_instance* inst = class_instance_of(cls)) instantiate_class_instance(inst, &current_token.position);
  else make_nested_instance_class(cls);
}

fe_symbol* primary_template_symbol(fe_symbol* template_symbol) {
  if (!template_symbol) return nullptr;
  // The kind is tested before the cast because data is read as a class type only for these
  // symbols. A class that is no instance comes back as itself, and so does a symbol of another
  // kind, such as sk_type.
  if (template_symbol->kind == sk_class_or_struct || template_symbol->kind == sk_union) {
    class_instance* inst = class_instance_of(static_cast<il_type*>(template_symbol->data));
    return inst ? inst->tmpl->symbol : template_symbol;
  }
  return template_symbol;
}

// Differs from primary_template_symbol in two ways: it goes through type_of_type_symbol, so it is
// not limited to class and union symbols, and it gives null, not the symbol itself, when the type
// is no instance.
fe_symbol* primary_template_of_class_symbol(fe_symbol* type_symbol) {
  il_type* cls = type_symbol ? type_of_type_symbol(type_symbol) : nullptr;
  class_instance* inst = cls ? class_instance_of(cls) : nullptr;
  return inst ? inst->tmpl->symbol : nullptr;
}

// Collects the instance each listed template yields for the target type, then picks the most
// specialized. Null means the locator has no target type or no template yielded an instance.
fe_symbol* select_conversion_template(symbol_list_node* list, name_locator* locator, bool, int) {
  il_type* target = locator_special_type(locator);
  if (!target) return nullptr;
  std::vector<fe_symbol*> found;
  for (symbol_list_node* n = list; n; n = n->next) {
    fe_symbol* f = conversion_template_instance(n->symbol, target, &locator->position);
    if (!f) continue;
    // The definition of an instance read from its template's tokens names
    // that instance, whatever else the name would find.
    if (f == pending_instance_definition()) return f;
    found.push_back(f);
  }
  if (found.empty()) return nullptr;
  // A positive comparison means the first operand is more specialized. This pass keeps the current
  // best on a tie, so its result is only a candidate until the next loop has checked it.
  fe_symbol* best = found[0];
  for (std::size_t i = 1; i < found.size(); ++i)
    if (compare_function_template_instances(found[i], best) > 0) best = found[i];
  // The ordering can leave two templates unranked, so the winner must beat every other one
  // strictly. With A and B comparing as 0, the first pass keeps A, and this loop then stops the
  // run instead of choosing by list order.
  for (fe_symbol* f : found)
    if (f != best && compare_function_template_instances(best, f) <= 0)
      subsystem_not_available("naming one of several equally specialized conversion function templates");
  return best;
}

// Binds the arguments given so far by position and substitutes them into the default. For "class
// T, class U = T*" with the argument int, types[0] is int and the result is int*. Null means a
// missing record or parameter; a failed substitution gives the error type instead.
il_type* instantiate_type_param_default(fe_symbol* template_symbol, void* param, il_template_arg* args_so_far) {
  class_template_record* r = class_template_of(template_symbol);
  auto* p = static_cast<il_template_param*>(param);
  if (!r || !p) return nullptr;
  const template_header* h = r->header;
  // One slot more than there are parameters keeps the vectors non-empty, so data() points at a
  // real element even for a count of 0. Slots without an argument stay null.
  std::vector<il_type*> types(static_cast<std::size_t>(h->count) + 1, nullptr);
  std::vector<il_constant*> values(static_cast<std::size_t>(h->count) + 1, nullptr);
  std::vector<il_template*> templates(static_cast<std::size_t>(h->count) + 1, nullptr);
  template_bindings b{h, types.data(), values.data(), nullptr, templates.data()};
  il_template_arg* cursor = nullptr;
  int i = 0;
  for (il_template_arg* a = template_arg_iter_begin(&cursor, args_so_far); a && i < h->count;
       a = template_arg_iter_next(&cursor), ++i) {
    if (a->arg_kind == tak_type) types[i] = static_cast<il_type*>(a->value);
    else if (a->arg_kind == tak_nontype) values[i] = static_cast<il_constant*>(a->value);
    else if (a->arg_kind == tak_template) templates[i] = static_cast<il_template*>(a->value);
  }
  il_type* t = substitute_bound_params(static_cast<il_type*>(p->default_value), &b);
  if (!t) return get_error_type();
  complete_named_instances(t);
  return t;
}

// A default kept as tokens is evaluated anew for the arguments before it; otherwise the constant
// stored in the parameter is returned as it is.
il_constant* instantiate_nontype_param_default(fe_symbol* template_symbol, void* param,
                                              il_template_arg* args_so_far) {
  class_template_record* r = class_template_of(template_symbol);
  auto* p = static_cast<il_template_param*>(param);
  if (!r || !p) return nullptr;
  const template_header* h = r->header;
  int index = 0;
  // The position is found by pointer identity. A parameter that is not in the list leaves index at
  // the list's length, which is why the bound is tested before h->params[index] is read.
  for (il_template_param* q = h->entry->param_lists ? h->entry->param_lists->params : nullptr; q && q != p;
       q = q->next)
    ++index;
  if (index >= h->count || !h->params[index].default_tokens) return static_cast<il_constant*>(p->default_value);
  std::vector<il_type*> types(static_cast<std::size_t>(h->count) + 1, nullptr);
  std::vector<il_constant*> values(static_cast<std::size_t>(h->count) + 1, nullptr);
  il_template_arg* cursor = nullptr;
  int i = 0;
  // Stops at index, not at the count: for "class T, int N = sizeof(T)" index is 1, so only T is
  // bound when N's default is read.
  for (il_template_arg* a = template_arg_iter_begin(&cursor, args_so_far); a && i < index;
       a = template_arg_iter_next(&cursor), ++i) {
    if (a->arg_kind == tak_type) types[i] = static_cast<il_type*>(a->value);
    else if (a->arg_kind == tak_nontype) values[i] = static_cast<il_constant*>(a->value);
  }
  il_constant* c = deferred_default_value(h, template_home{r->member_class, r->home_namespace}, index, types.data(),
                                          values.data());
  return c ? c : static_cast<il_constant*>(p->default_value);
}

// Null also covers a declared type that uses no template parameters, where there is nothing to
// substitute. For "class T, T F" with index 1 and the argument int, types[0] becomes int and the
// result is int.
il_type* nontype_param_type_for_args(const template_header* h, int index, il_template_arg* args_so_far) {
  if (!h || index < 0 || index >= h->count || h->params[index].kind != tpk_nontype || !h->params[index].type ||
      !type_uses_template_params(h->params[index].type))
    return nullptr;
  std::vector<il_type*> types(static_cast<std::size_t>(h->count) + 1, nullptr);
  std::vector<il_constant*> values(static_cast<std::size_t>(h->count) + 1, nullptr);
  std::vector<il_template*> templates(static_cast<std::size_t>(h->count) + 1, nullptr);
  il_template_arg* a = args_so_far;
  for (int i = 0; i < index; ++i, a = a->next) {
    // A pack takes a run of arguments: their positions are not the
    // parameters' any more.
    if (!a || h->params[i].pack || (a->flags & (taf_in_pack | taf_pack_expansion))) return nullptr;
    if (a->arg_kind == tak_type) types[i] = static_cast<il_type*>(a->value);
    else if (a->arg_kind == tak_nontype) values[i] = static_cast<il_constant*>(a->value);
    else if (a->arg_kind == tak_template) templates[i] = static_cast<il_template*>(a->value);
    else return nullptr;
    // A null value would leave the slot looking unbound, so the type is given up here.
    if (!a->value) return nullptr;
  }
  template_bindings b{h, types.data(), values.data(), nullptr, templates.data()};
  il_type* t = substitute_bound_params(h->params[index].type, &b);
  // An argument may itself name template parameters, as inside another template. The substituted
  // type is then still dependent and is not handed out.
  return t && !is_error_type(t) && !type_uses_template_params(t) ? t : nullptr;
}

il_type* nontype_param_type_for_args(fe_symbol* template_symbol, void* param, il_template_arg* args_so_far) {
  class_template_record* r = class_template_of(template_symbol);
  auto* p = static_cast<il_template_param*>(param);
  if (!r || !p || !r->header || !r->header->entry || !r->header->entry->param_lists) return nullptr;
  int index = 0;
  il_template_param* q = r->header->entry->param_lists->params;
  for (; q && q != p; q = q->next) ++index;
  // A null q means that param is not in this template's list; index would then be the list's
  // length and not a position.
  return q ? nontype_param_type_for_args(r->header, index, args_so_far) : nullptr;
}

bool compare_template_param_lists(il_template* a, il_template* b, int options) {
  class_template_record* ra = a ? class_template_of(static_cast<fe_symbol*>(a->header.symbol)) : nullptr;
  class_template_record* rb = b ? class_template_of(static_cast<fe_symbol*>(b->header.symbol)) : nullptr;
  // Only bit 4 of options is looked at. A template without a class template record matches
  // nothing, and the order of a and b matters because the pack rule applies to a's list.
  return ra && rb && template_param_lists_match(ra->header, rb->header, (options & 4) != 0);
}

bool instantiation_depth_allowed(long depth, const source_position* pos, const fe_symbol* template_symbol) {
  long limit = fe_settings.pending_instantiation_limit;
  // A limit of zero or less switches the check off. The limit itself is already refused: with a
  // limit of 3, depths 0 to 2 pass and 3 does not.
  if (limit <= 0 || depth < limit) return true;
  diag_at_entity(ds_catastrophe, 458, pos, template_symbol);
  return false;
}

