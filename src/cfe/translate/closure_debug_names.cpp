#include "cfe/translate/closure_debug_names.h"

#include "cfe/class/lambda_closures.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_text.h"
#include "cfe/il/il_types.h"
#include "cfe/lower/lower_code.h"
#include "cfe/types/type_text.h"
#include "cfe/types/types.h"

namespace {

// Closures nest as lambdas do: deeper ones are named from here on alone.
constexpr int max_closure_nesting = 256;

struct text_sink {
  il_display_control block;
  std::string out;
  text_sink() {
    display_into_string(&block, &out);
    block.qualifiers_after = true;
  }
};

// A parameter's type without its own qualifiers, which are no part of the
// routine's type ("int f(const int)" takes an int).
const il_type* unqualified(const il_type* t) {
  while (t && t->kind == tk_typeref && !t->header.name && !t->typeref.alias_template_name &&
         t->typeref.referenced_type)
    t = t->typeref.referenced_type;
  return t;
}

// Spelt as the debug information spells types in names: qualifiers after
// a fundamental type, no blank before a pointer's or reference's mark
// ("char const* const").
std::string debug_spelling(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' && i + 1 < text.size() && (text[i + 1] == '*' || text[i + 1] == '&')) continue;
    out += text[i];
    // A pointer to a function's declarator: "int (* (*)(int))(char)".
    if (text[i] == '*' && i + 1 < text.size() && text[i + 1] == '(') out += ' ';
  }
  return out;
}

std::string type_text(const il_type* t) {
  text_sink s;
  display_type(t, &s.block);
  return debug_spelling(s.out);
}

// "(" the routine type's parameter types ")", as written: without the
// object's address the lowering gives a member function first.
std::string routine_parameters_text(const il_type* routine_type) {
  const il_type* rt = skip_typerefs(routine_type);
  const il_routine_type_supplement* sup = rt && rt->kind == tk_routine ? rt->routine.routine_supplement : nullptr;
  const il_param_type* first = sup ? sup->first_param : nullptr;
  if (first && routine_type_has_this(rt)) first = first->next;
  std::string s = "(";
  for (const il_param_type* p = first; p; p = p->next) {
    if (p != first) s += ", ";
    s += type_text(unqualified(p->type));
  }
  if (sup && (sup->routine_type_flags & rtf_has_ellipsis)) s += first ? "..." : ", ...";
  return s + ")";
}

// "(" the parameter types ")"; a generic lambda's from its template's
// signature, each "auto" numbered.
std::string parameters_text(const il_type* cls) {
  std::string s = "(";
  if (const generic_lambda_signature* sig = generic_closure_signature(cls)) {
    int autos = 0;
    for (std::size_t i = 0; i < sig->params.size(); ++i) {
      if (i) s += ", ";
      std::string t = type_text(sig->params[i]);
      if (sig->deduced[i]) {
        const std::size_t at = t.find("auto");
        if (at != std::string::npos) t.insert(at + 4, ":" + std::to_string(++autos));
      }
      s += t;
      if (static_cast<int>(i) == sig->pack) s += " ...";
    }
    return s + ")";
  }
  const il_routine* op = closure_call_operator(cls);
  return op ? routine_parameters_text(op->type) : "()";
}

// The function a local class is declared in.
const il_routine* enclosing_function(const il_type* cls) {
  if (cls->header.enclosing_routine) return cls->header.enclosing_routine;
  for (const il_scope* s = cls->header.parent_scope; s; s = s->parent)
    if (s->kind == sck_function) return static_cast<const il_routine*>(s->associated_entity);
  return nullptr;
}

// The class a member function belongs to, or null.
const il_type* class_of(const il_routine* r) {
  const il_scope* s = r->header.parent_scope;
  return s && s->kind == sck_class_struct_union ? static_cast<const il_type*>(s->associated_entity) : nullptr;
}

std::string closure_name(const il_type* cls, int depth) {
  std::string prefix;
  if (const il_routine* f = (cls->type_flags_3 & ctf3_local_class) ? enclosing_function(cls) : nullptr) {
    const il_type* owner = class_of(f);
    if (owner && is_closure_class(owner) && depth < max_closure_nesting) {
      prefix = closure_name(owner, depth + 1);
    } else {
      text_sink s;
      display_entity_name(const_cast<il_routine*>(f), iek_routine, &s.block);
      display_template_arg_list(f->template_args, &s.block);
      s.out += routine_parameters_text(f->type);
      const il_type* ft = skip_typerefs(f->type);
      const il_routine_type_supplement* sup = ft && ft->kind == tk_routine ? ft->routine.routine_supplement : nullptr;
      if (sup && sup->this_class && (sup->member_qualifiers & tq_const)) s.out += " const";
      prefix = debug_spelling(s.out);
    }
    prefix += "::";
  } else {
    // A namespace-scope variable's or a member's initializer: the scope
    // the closure is declared in.
    text_sink s;
    display_scope_qualifier(cls->header.parent_scope, &s.block);
    prefix = s.out;
  }
  return prefix + "<lambda" + parameters_text(cls) + ">";
}

}  // namespace

std::string closure_debug_name(const il_type* cls) { return closure_name(cls, 0); }
