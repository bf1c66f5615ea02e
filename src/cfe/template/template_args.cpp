#include "cfe/template/template_args.h"

#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/template/class_templates.h"
#include "cfe/types/types.h"

namespace {

il_template_arg* nth_argument(il_template_arg* args, int position) {
  il_template_arg* cursor = nullptr;
  int n = 0;
  for (il_template_arg* a = template_arg_iter_begin(&cursor, args); a; a = template_arg_iter_next(&cursor))
    if (n++ == position) return a;
  return nullptr;
}

}  // namespace

il_constant* template_arg_for_param(const il_constant* c, il_template_arg* args) {
  il_template_arg* a = nth_argument(args, c->template_param.value16);
  return a && a->arg_kind == tak_nontype ? static_cast<il_constant*>(a->value) : nullptr;
}

il_type* substitute_template_type(il_type* type, il_template_arg* args) {
  if (!type) return type;
  if (type->kind == tk_template_param) {
    il_template_param_type_supplement* s = type->template_param.param_supplement;
    il_template_arg* a = s && s->index >= 0 ? nth_argument(args, s->index) : nullptr;
    return a && a->arg_kind == tak_type ? static_cast<il_type*>(a->value) : type;
  }
  if (type->kind == tk_typeref && !type->header.name) {
    il_type* inner = substitute_template_type(type->typeref.referenced_type, args);
    if (inner == type->typeref.referenced_type) return type;
    return make_qualified_type(inner, type->typeref.qualifiers);
  }
  if (type->kind == tk_pointer && !(type->pointer.pointer_flags & pf_reference)) {
    il_type* inner = substitute_template_type(type->pointer.pointee, args);
    return inner == type->pointer.pointee ? type : make_pointer_type(inner);
  }
  return type;
}

void complete_class_for_use(il_type* type) {
  if (!type || !(type->type_flags & tf_incomplete)) return;
  if (class_instance* inst = class_instance_of(type)) instantiate_class_instance(inst, nullptr);
}
