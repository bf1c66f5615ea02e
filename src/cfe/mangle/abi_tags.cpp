#include "cfe/mangle/abi_tags.h"

#include <algorithm>
#include <unordered_set>

#include "cfe/decl/attribute_handlers.h"
#include "cfe/decl/attributes.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_types.h"
#include "cfe/lower/lower_code.h"
#include "cfe/types/types.h"

namespace {

void add_tags(const abi_tag_list& tags, abi_tag_list* out) { out->insert(out->end(), tags.begin(), tags.end()); }

// Types met while one name's tags are gathered: a class template instance
// over itself through a pointer is walked once.
void walk_type(const il_type* t, abi_tag_list* out, std::unordered_set<const il_type*>* seen);

void walk_class(const il_type* t, abi_tag_list* out, std::unordered_set<const il_type*>* seen) {
  add_tags(declared_abi_tags(t->header.attributes), out);
  add_scope_abi_tags(t->header.parent_scope, out);
  if (!is_class_type(t) || !t->class_part.class_supplement) return;
  for (const il_template_arg* a = t->class_part.class_supplement->template_args; a; a = a->next)
      if (a->arg_kind == tak_type && a->value) walk_type(static_cast<const il_type*>(a->value), out, seen);
}

void walk_type(const il_type* t, abi_tag_list* out, std::unordered_set<const il_type*>* seen) {
  check_nesting_depth("type");
  t = t ? skip_typerefs(t) : nullptr;
  if (!t || !seen->insert(t).second) return;
  switch (t->kind) {
    case tk_pointer: walk_type(t->pointer.pointee, out, seen); return;
    case tk_array: walk_type(t->array.element_type, out, seen); return;
    case tk_ptr_to_member:
      walk_type(t->ptr_to_member.member_class, out, seen);
      walk_type(t->ptr_to_member.member_type, out, seen);
      return;
    case tk_routine: {
      walk_type(t->routine.return_type, out, seen);
      const il_routine_type_supplement* sup = t->routine.routine_supplement;
      for (const il_param_type* p = sup ? sup->first_param : nullptr; p; p = p->next) walk_type(p->type, out, seen);
      return;
    }
    default:
      if (is_class_type(t) || is_enum_type(t)) walk_class(t, out, seen);
      return;
  }
}

void sort_tags(abi_tag_list* tags) { std::sort(tags->begin(), tags->end()); }

// The declared tags and those of `implied` that `carried` lacks, once each.
abi_tag_list with_implied(abi_tag_list declared, abi_tag_list implied, const abi_tag_list& carried) {
  sort_tags(&implied);
  implied.erase(std::unique(implied.begin(), implied.end()), implied.end());
  for (const std::string& tag : implied)
    if (std::find(carried.begin(), carried.end(), tag) == carried.end()) declared.push_back(tag);
  sort_tags(&declared);
  return declared;
}

}  // namespace

abi_tag_list declared_abi_tags(const il_attribute* list) {
  const il_attribute* last = nullptr;
  for (const il_attribute* a = list; a; a = a->next)
    if (a->attribute_kind == ak_abi_tag) last = a;
  abi_tag_list tags;
  if (!last) return tags;
  auto* a = const_cast<il_attribute*>(last);
  for (int i = 0; const char* tag = attribute_string_argument(a, i); ++i) tags.emplace_back(tag);
  // As g++ writes them: sorted, a tag given twice written twice.
  sort_tags(&tags);
  return tags;
}

std::string abi_tags_text(const abi_tag_list& tags) {
  std::string text;
  for (const std::string& tag : tags) {
    text += "B";
    text += std::to_string(tag.size());
    text += tag;
  }
  return text;
}

void add_type_abi_tags(const il_type* type, abi_tag_list* out) {
  std::unordered_set<const il_type*> seen;
  walk_type(type, out, &seen);
}

void add_scope_abi_tags(const il_scope* s, abi_tag_list* out) {
  for (; s; s = s->parent) {
    check_nesting_depth("scope");
    if (s->kind == sck_class_struct_union && s->associated_entity) {
      add_type_abi_tags(static_cast<const il_type*>(s->associated_entity), out);
      // The class's own walk went through the scopes around it.
      return;
    }
    if ((s->kind == sck_namespace || s->kind == sck_namespace_extension || s->kind == sck_namespace_reactivation) &&
        s->associated_entity)
      add_tags(declared_abi_tags(static_cast<const il_namespace*>(s->associated_entity)->header.attributes), out);
  }
}

abi_tag_list routine_abi_tags(const il_routine* r) {
  abi_tag_list declared = declared_abi_tags(r->header.attributes);
  const il_type* type = r->type ? skip_typerefs(r->type) : nullptr;
  if (!type || type->kind != tk_routine) return declared;
  abi_tag_list implied;
  add_type_abi_tags(type->routine.return_type, &implied);
  if (implied.empty()) return declared;
  // What the name carries: the routine's own tags, those of its scopes and
  // of its parameter types.
  abi_tag_list carried = declared;
  add_scope_abi_tags(r->header.parent_scope, &carried);
  const il_routine_type_supplement* sup = type->routine.routine_supplement;
  const il_param_type* p = sup ? sup->first_param : nullptr;
  if (p && routine_type_has_this(type)) p = p->next;
  for (; p; p = p->next) add_type_abi_tags(p->type, &carried);
  return with_implied(std::move(declared), std::move(implied), carried);
}

abi_tag_list variable_abi_tags(const il_variable* v) {
  abi_tag_list declared = declared_abi_tags(v->header.attributes);
  abi_tag_list implied;
  add_type_abi_tags(v->type, &implied);
  if (implied.empty()) return declared;
  abi_tag_list carried = declared;
  add_scope_abi_tags(v->header.parent_scope, &carried);
  for (const il_template_arg* a = v->template_args; a; a = a->next)
    if (a->arg_kind == tak_type && a->value) add_type_abi_tags(static_cast<const il_type*>(a->value), &carried);
  return with_implied(std::move(declared), std::move(implied), carried);
}
