// Mangled names: "_Z" + the entity's (nested) name + for routines the
// parameter types, with the substitutions of earlier components ("S_",
// "S0_", ...). A construct whose name scheme is not built stops the run
// with a clear message rather than give a name the linker would pair
// wrongly.
#include "cfe/mangle/mangling.h"
#include "cfe/mangle/abi_tags.h"
#include "cfe/class/inheriting_ctors.h"
#include "cfe/class/lambda_closures.h"

#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/names/identifiers.h"
#include "cfe/template/deferred_expressions.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/dependent_names.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cfe/driver/nesting.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_roots.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/diag/line_map.h"
#include "cfe/il/il_types.h"
#include "cfe/lower/lower_code.h"
#include "cfe/names/scope_stack.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

std::string sequence_id_text(size_t n) {
  std::string digits;
  do {
    const size_t d = n % 36;
    digits.insert(digits.begin(), static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10));
    n /= 36;
  } while (n);
  return digits;
}

namespace {

// The candidates met so far, each its key (its mangling without
// substitutions). A nested prefix's keys are shared with the prefix cache:
// a name nested N deep has N keys of up to N components each, and copying
// them for every name made deep nests cost cubic time.
struct substitution_list {
  std::vector<std::shared_ptr<const std::string>> keys;
  void push_back(std::string key) { keys.push_back(std::make_shared<const std::string>(std::move(key))); }
  void push_back(std::shared_ptr<const std::string> key) { keys.push_back(std::move(key)); }
  size_t size() const { return keys.size(); }
  const std::string& operator[](size_t i) const { return *keys[i]; }
};

struct mangle_state {
  std::string out;
  substitution_list substitutions;
  bool record = true;  // false while a component's own key is made
  // Not 0 while a generic lambda's parameter written with "auto" is
  // mangled: the template parameter its placeholder stands for.
  int lambda_auto = 0;
};

// A stop while an entity is named points at the entity's declaration.
struct naming_here {
  source_position saved = error_position;
  explicit naming_here(const source_position& p) {
    if (p.seq) error_position = p;
  }
  ~naming_here() { error_position = saved; }
};

[[noreturn]] void cannot_mangle(const char* what) {
  std::string text = "mangled names of ";
  text += what;
  subsystem_not_available(text.c_str());
}

void source_name(std::string& out, const char* name) {
  out += std::to_string(std::strlen(name));
  out += name;
}

std::string substitution_text(size_t index) {
  if (index == 0) return "S_";
  return "S" + sequence_id_text(index - 1) + "_";
}

bool use_substitution(mangle_state& st, const std::string& key) {
  for (size_t i = 0; i < st.substitutions.size(); ++i)
    if (st.substitutions[i] == key) {
      st.out += substitution_text(i);
      return true;
    }
  return false;
}

// Emits a substitutable component: its earlier occurrence, or the
// component itself, which then becomes a candidate. The key is the
// component's mangling without substitutions.
template <class Emit>
void substitutable(mangle_state& st, Emit emit) {
  if (!st.record) {
    emit(st);
    return;
  }
  mangle_state key;
  key.record = false;
  key.lambda_auto = st.lambda_auto;
  emit(key);
  if (use_substitution(st, key.out)) return;
  emit(st);
  st.substitutions.push_back(key.out);
}

// "T_", "T0_", ...: the template parameter at the position (1-based), a
// substitution candidate.
std::string template_param_text(int index) {
  return index == 1 ? std::string("T_") : "T" + std::to_string(index - 2) + "_";
}

void template_param_ref(mangle_state& st, int index) {
  substitutable(st, [&](mangle_state& s) { s.out += template_param_text(index); });
}

// A template template parameter as the template of "C<...>" is a candidate
// of its own kind: a use as a template argument finds it, but it does not
// find one made by such a use (as g++ mangles them).
const char template_head_mark = '\x01';
// Joins a member function's class and type in the key of the member's type.
const char member_type_mark = '\x02';

void template_param_head(mangle_state& st, int index) {
  std::string text = template_param_text(index);
  if (!st.record) {
    st.out += text;
    return;
  }
  if (use_substitution(st, template_head_mark + text)) return;
  st.out += text;
  st.substitutions.push_back(template_head_mark + text);
}

void template_param_argument(mangle_state& st, int index) {
  std::string text = template_param_text(index);
  // The earlier candidate of either kind.
  for (size_t i = 0; st.record && i < st.substitutions.size(); ++i)
    if (st.substitutions[i] == text || st.substitutions[i] == template_head_mark + text) {
      st.out += substitution_text(i);
      return;
    }
  template_param_ref(st, index);
}

// --- Scopes and names ---------------------------------------------------------------------------

// One component of a nested name: a namespace or a class.
struct name_component {
  const char* name;  // null: the unnamed namespace
  bool is_std;
  const il_template_arg* args = nullptr;  // a class template instance's
  std::string unnamed_type;  // a closure class's "Ul" <types> "E" [n] "_"
  const il_type* closure = nullptr;  // that closure class
  std::string tags;  // a class's ABI tags, after its name
};

void template_arguments(mangle_state& st, const il_template_arg* args);
void mangle_type(mangle_state& st, const il_type* t, uint8_t extra_qualifiers = 0);
void member_function_type(mangle_state& st, const il_type* f, const il_type* member_class);
void decltype_expression(mangle_state& st, const decltype_operand_node* n);
void entity_name(mangle_state& st, const il_routine* routine, const il_entity_header* object, bool internal);
void bare_function_type(mangle_state& st, const il_type* routine_type);
void entity_argument(mangle_state& st, const il_constant* c, bool in_expression = false);
struct operator_name {
  const char* text;   // after "operator"
  const char* code;   // binary (or only) form
  const char* unary;  // unary form, when the operator has one
};
const operator_name* operator_of(const char* name);

// A generic lambda's call operator template's parameter types: each
// "auto" the next template parameter ("T_", "T0_", ...), a parameter pack
// "Dp" and its element's type.
void generic_lambda_parameters(mangle_state& st, const generic_lambda_signature& sig) {
  const int outer = st.lambda_auto;
  int autos = 0;
  for (std::size_t i = 0; i < sig.params.size(); ++i) {
    st.lambda_auto = sig.deduced[i] ? ++autos : 0;
    if (static_cast<int>(i) == sig.pack) {
      substitutable(st, [&](mangle_state& s) {
        s.out += "Dp";
        mangle_type(s, sig.params[i], 0x80);
      });
    } else {
      mangle_type(st, sig.params[i], 0x80);
    }
  }
  st.lambda_auto = outer;
}

// "I" <what each "auto" stood for> "E": the template arguments of a
// generic lambda's call operator instance (a pack's in "J" ... "E").
void generic_template_arguments(mangle_state& st, const generic_lambda_signature& sig,
                                const std::vector<il_type*>& deduced) {
  const std::size_t elements = deduced.size() + 1 - sig.params.size();
  st.out += "I";
  for (std::size_t i = 0, k = 0; i < sig.params.size(); ++i) {
    const bool pack = static_cast<int>(i) == sig.pack;
    const std::size_t count = pack ? elements : 1;
    if (pack) st.out += "J";
    for (std::size_t e = 0; e < count; ++e, ++k)
      if (sig.deduced[i] && k < deduced.size() && deduced[k]) mangle_type(st, deduced[k]);
    if (pack) st.out += "E";
  }
  st.out += "E";
}

// The result of a generic lambda's static invoker template (and of the
// function its conversion template points to): the written one, else that
// of calling the call operator template's instance for the invoker's
// template parameters on a null closure with the parameters forwarded,
// "decltype(((const C* const)0)->operator()<T...>(static_cast<P&&>(p)...))".
// Whether a written result type holds "auto" or "decltype(auto)", to be
// deduced from the body ("auto&", "const auto*").
bool result_deduced(const il_type* t) {
  for (int depth = 0; t && depth < 64; ++depth) {
    t = skip_typerefs(t);
    if (!t) return false;
    if (is_auto_placeholder_type(t)) return true;
    if (t->kind != tk_pointer) return false;
    t = t->pointer.pointee;
  }
  return false;
}

void generic_invoker_result(mangle_state& st, const il_type* cls, const generic_lambda_signature& sig) {
  if (sig.written_return && !result_deduced(sig.written_return)) {
    mangle_type(st, sig.written_return);
    return;
  }
  substitutable(st, [&](mangle_state& s) {
    s.out += "DTcldtdeL";
    substitutable(s, [&](mangle_state& cp) {
      cp.out += "K";
      substitutable(cp, [&](mangle_state& p) {
        p.out += "P";
        substitutable(p, [&](mangle_state& c) {
          c.out += "K";
          mangle_type(c, cls);
        });
      });
    });
    s.out += "0Eoncl";
    // The call operator template's arguments: its own parameters.
    s.out += "I";
    for (std::size_t i = 0, autos = 0; i < sig.params.size(); ++i) {
      if (!sig.deduced[i]) continue;
      const int index = static_cast<int>(++autos);
      if (static_cast<int>(i) == sig.pack) {
        s.out += "J";
        substitutable(s, [&](mangle_state& m) {
          m.out += "Dp";
          template_param_ref(m, index);
        });
        s.out += "E";
      } else {
        template_param_argument(s, index);
      }
    }
    s.out += "E";
    // Each parameter forwarded: cast to its own type when a reference,
    // else to an rvalue reference to it.
    const int outer = s.lambda_auto;
    for (std::size_t i = 0, autos = 0; i < sig.params.size(); ++i) {
      s.lambda_auto = sig.deduced[i] ? static_cast<int>(++autos) : 0;
      if (static_cast<int>(i) == sig.pack) s.out += "sp";
      s.out += "sc";
      if (is_reference_type(skip_typerefs(sig.params[i])))
        mangle_type(s, sig.params[i]);
      else
        substitutable(s, [&](mangle_state& m) {
          m.out += "O";
          mangle_type(m, sig.params[i]);
        });
      // (A const parameter's "fp" carries no "K" in the reference
      // compiler's names.)
      s.out += i == 0 ? std::string("fp_") : "fp" + std::to_string(i - 1) + "_";
    }
    s.lambda_auto = outer;
    s.out += "EE";
  });
}

// A closure class's name: its call operator's parameter types ("v" for
// none; a generic lambda's template's) and its number among the closures
// of its context (g++ numbers them all, whatever their parameters).
// Written into st, the parameter types take part in substitutions as
// those of any name do.
void write_closure_type_name(mangle_state& st, const il_type* cls) {
  st.out += "Ul";
  il_routine* op = closure_call_operator(cls);
  il_type* rt = op ? skip_typerefs(op->type) : nullptr;
  // As a function's parameters: without the object's address the
  // lowering gives a member function first (typeid of a closure is named
  // after that), top-level qualifiers dropped.
  if (const generic_lambda_signature* sig = generic_closure_signature(cls)) generic_lambda_parameters(st, *sig);
  else if (rt && rt->kind == tk_routine) bare_function_type(st, rt);
  else st.out += "v";
  st.out += "E";
  int n = closure_number(cls);
  if (n > 0) st.out += std::to_string(n - 1);
  st.out += "_";
}

std::string closure_type_name(const il_type* cls) {
  mangle_state plain;
  plain.record = false;
  write_closure_type_name(plain, cls);
  return plain.out;
}

// The template arguments of a class template instance (null for other
// classes).
const il_template_arg* instance_args(const il_type* cls) {
  if (!cls || cls->kind == tk_integer || !cls->class_part.class_supplement) return nullptr;
  return cls->class_part.class_supplement->template_args;
}

// "__anon_union_<n>": the anonymous unions of the unit whose members are
// named, numbered in the order they are first named (a class of an earlier
// unit at the same address keeps a number no other class takes).
std::unordered_map<const il_type*, std::string> anonymous_union_names;

const char* anonymous_union_name(const il_type* cls) {
  auto found = anonymous_union_names.find(cls);
  if (found == anonymous_union_names.end())
    found = anonymous_union_names.emplace(cls, "__anon_union_" + std::to_string(anonymous_union_names.size())).first;
  return copy_string_to_il(found->second.c_str(), true);
}

bool block_scope(const il_scope* s);
il_scope* declaring_scope(const il_type* t);

bool class_or_enum(const il_type* t) {
  return t->kind == tk_class || t->kind == tk_struct || t->kind == tk_union ||
         (t->kind == tk_integer && (t->integer.enum_flags & ief_is_enum));
}

// Calls fn for each type of a scope's list (a function scope's also for
// those kept with the file's entities).
template <class Fn>
void for_each_scope_type(const il_scope* s, Fn fn) {
  for (const il_type* t = s->types; t; t = t->next) fn(t);
  if (s->kind == sck_function)
    for (const il_orphaned_entity* o = s->orphaned_entities; o; o = o->next)
      if (o->entity_kind == iek_type) fn(static_cast<const il_type*>(o->entity));
}

// The scope whose unnamed types are numbered together: a class's, or the
// outermost of a function's blocks; none for a namespace.
const il_scope* numbering_scope(const il_type* t) {
  const il_scope* s = declaring_scope(t);
  if (s && s->kind == sck_class_struct_union) return s;
  while (s && block_scope(s) && s->kind != sck_function) s = s->parent;
  return s && s->kind == sck_function ? s : nullptr;
}

// Whether the type is a class member (its unnamed types are numbered in
// the class).
bool in_class_scope(const il_type* t) {
  const il_scope* s = numbering_scope(t);
  return s && s->kind == sck_class_struct_union;
}

// The unit's typedef names for linkage (an unnamed class or enumeration
// declared by a typedef takes the first typedef's name) and the other
// unnamed classes and enumerations of each class and function in
// declaration order. The lowering moves member and local types to the
// file's list, so the whole scope tree is read once.
struct unnamed_type_index {
  const il_scope* file = nullptr;
  std::unordered_map<const il_type*, const char*> typedef_names;
  std::unordered_map<const il_scope*, std::vector<const il_type*>> numbered;
};
unnamed_type_index unnamed_types;

// "__C<n>" for a class, "__E<n>" for an enumeration, one count for both:
// the unnamed types of a namespace, which are the unit's own.
std::unordered_map<const il_type*, std::string> generated_type_names;
const std::string& number_generated_type(const il_type* t);

void build_unnamed_type_index() {
  unnamed_types = unnamed_type_index{};
  unnamed_types.file = file_scope_il_scope;
  std::vector<const il_type*> all;
  std::unordered_set<const il_type*> seen_types;
  std::unordered_set<const il_scope*> seen_scopes;
  std::vector<const il_scope*> work{file_scope_il_scope};
  while (!work.empty()) {
    const il_scope* s = work.back();
    work.pop_back();
    if (!s || !seen_scopes.insert(s).second) continue;
    for_each_scope_type(s, [&](const il_type* t) {
      if (!seen_types.insert(t).second) return;
      all.push_back(t);
      if (class_or_enum(t) && t->kind != tk_integer && t->class_part.class_supplement) work.push_back(t->class_part.class_supplement->member_scope);
    });
    for (const il_scope* n = s->nested_scopes; n; n = n->next) work.push_back(n);
    for (const il_namespace* ns = s->namespaces; ns; ns = ns->next)
      if (!ns->is_alias) work.push_back(ns->namespace_scope);
    for (const il_routine* r = s->routines; r; r = r->next)
      if (r->region) work.push_back(scope_of_region(r->region));
  }
  for (const il_type* t : all)
    if (t->kind == tk_typeref && t->header.name && (t->typeref.last_typeref_flags & tlf_named_typedef))
      unnamed_types.typedef_names.emplace(t->typeref.referenced_type, t->header.name);
  for (const il_type* t : all)
    if (class_or_enum(t) && !t->header.name && !is_closure_class(t) && !unnamed_types.typedef_names.count(t))
      if (const il_scope* s = numbering_scope(t)) unnamed_types.numbered[s].push_back(t);
  for (auto& entry : unnamed_types.numbered)
    std::stable_sort(entry.second.begin(), entry.second.end(), [](const il_type* a, const il_type* b) {
      return compare_positions(a->header.position, b->header.position) < 0;
    });
  // The unnamed types of namespaces are numbered in the order the unit
  // declares them, those of the global namespace first, whichever of them
  // a name needs first.
  std::vector<const il_type*> generated;
  for (const il_type* t : all)
    if (class_or_enum(t) && !t->header.name && !is_closure_class(t) && !unnamed_types.typedef_names.count(t) &&
        !numbering_scope(t) && !generated_type_names.count(t))
      generated.push_back(t);
  auto nested = [](const il_type* t) { return declaring_scope(t) != file_scope_il_scope; };
  std::stable_sort(generated.begin(), generated.end(), [&](const il_type* a, const il_type* b) {
    if (nested(a) != nested(b)) return !nested(a);
    return compare_positions(a->header.position, b->header.position) < 0;
  });
  for (const il_type* t : generated) number_generated_type(t);
}

// Whether the index knows the type (made afresh for a new unit, and once
// more for a type made since).
bool indexed(const il_type* t) {
  auto known = [t] {
    if (unnamed_types.typedef_names.count(t)) return true;
    const il_scope* s = numbering_scope(t);
    auto found = s ? unnamed_types.numbered.find(s) : unnamed_types.numbered.end();
    return found != unnamed_types.numbered.end() &&
           std::find(found->second.begin(), found->second.end(), t) != found->second.end();
  };
  if (unnamed_types.file == file_scope_il_scope && known()) return true;
  build_unnamed_type_index();
  return known();
}

const std::string& number_generated_type(const il_type* t) {
  auto found = generated_type_names.find(t);
  if (found == generated_type_names.end()) {
    const std::string text = (t->kind == tk_integer ? "__E" : "__C") + std::to_string(generated_type_names.size() + 1);
    found = generated_type_names.emplace(t, text).first;
  }
  return found->second;
}

const char* generated_type_name(const il_type* t) { return copy_string_to_il(number_generated_type(t).c_str(), true); }

}  // namespace

bool type_name_is_generated(const il_type* t) {
  if (!t || !class_or_enum(t) || t->header.name || is_closure_class(t) || numbering_scope(t)) return false;
  return !indexed(t) || !unnamed_types.typedef_names.count(t);
}

namespace {

// The name of an unnamed class or enumeration other than a closure: its
// typedef name for linkage as a source name; in a class or a function
// "Ut" [n] "_", n its place among the unnamed types there less 2 (none
// for the first); in a namespace its generated name.
struct unnamed_type_name {
  const char* source = nullptr;  // the name written as a source name
  std::string unnamed;           // or the "Ut" form
};

unnamed_type_name name_of_unnamed_type(const il_type* t) {
  unnamed_type_name out;
  const il_scope* s = numbering_scope(t);
  if (!s && generated_type_names.count(t)) {
    out.source = generated_type_name(t);
    return out;
  }
  if (!indexed(t)) {
    // A namespace's unnamed type without a typedef name.
    if (!s) out.source = generated_type_name(t);
    if (!s) return out;
    cannot_mangle("unnamed classes and enumerations");
  }
  auto name = unnamed_types.typedef_names.find(t);
  if (name != unnamed_types.typedef_names.end()) {
    out.source = name->second;
    return out;
  }
  const std::vector<const il_type*>& types = unnamed_types.numbered[s];
  const long n = std::find(types.begin(), types.end(), t) - types.begin();
  out.unnamed = n == 0 ? std::string("Ut_") : "Ut" + std::to_string(n - 1) + "_";
  return out;
}

// A class or enumeration declared in a block, or a member of one, has a
// local name: "Z" <the function's encoding> "E" <its name relative to the
// local type> [<discriminator>].
struct local_root {
  const il_routine* function = nullptr;  // null: not a local name
  const il_type* type = nullptr;          // the type declared in the block
  // A closure of a parameter's default: the parameter counted from the
  // last (0), written "d" [<number - 1>] "_" after the function.
  int default_from_end = -1;
};

// A closure of a member function's default argument is named in the
// parameter's scope of the function: the root of its local name.
bool default_argument_root(const il_type* cls, local_root* local) {
  int from_end = -1;
  const il_routine* f = cls ? closure_default_function(cls, &from_end) : nullptr;
  if (!f) return false;
  if (!local) cannot_mangle("local entities");
  local->function = f;
  local->type = cls;
  local->default_from_end = from_end;
  return true;
}

bool block_scope(const il_scope* s) {
  return s->kind == sck_block || s->kind == sck_function || s->kind == sck_condition;
}

il_scope* enclosing_naming_scope(il_scope* s) {
  // Blocks and routine scopes are not part of a namespace member's name
  // (an extern declaration in a block names the namespace's entity).
  while (s && (block_scope(s) || s->kind == sck_func_prototype)) s = s->parent;
  return s;
}

const il_routine* function_of_block(il_scope* s) {
  while (s && s->kind != sck_function) s = s->parent;
  return s ? static_cast<const il_routine*>(s->associated_entity) : nullptr;
}

bool is_internal(storage_class sc, const il_scope* scope);

// The closure prefix of a namespace-scope variable's initializer: its
// name and "M", a prefix of its own that substitutions may name.
name_component variable_context(const il_variable* v) {
  // A static variable's name carries the internal-linkage mark.
  std::string text = is_internal(v->sclass, v->header.parent_scope) ? "L" : "";
  source_name(text, v->header.name);
  return name_component{nullptr, false, nullptr, text + "M", nullptr};
}

bool member_prefix(const name_component& c) {
  return !c.name && !c.closure && !c.unnamed_type.empty() && c.unnamed_type.back() == 'M';
}

// The closure prefix of a default member initializer: the member's name
// and "M" (within its class's nested name).
name_component field_context(const il_field* f) {
  std::string text;
  source_name(text, f->header.name);
  return name_component{nullptr, false, nullptr, text + "M", nullptr};
}

// The member-name prefix a closure's context adds, if any.
bool closure_context(const il_type* cls, name_component* out) {
  if (const il_variable* v = closure_context_variable(cls)) {
    *out = variable_context(v);
    return true;
  }
  const il_field* f = closure_context_field(cls);
  if (!f) return false;
  if (!f->header.name) cannot_mangle("closures in initializers of unnamed members");
  *out = field_context(f);
  return true;
}

// A named class's or enumeration's own ABI tags, as its name carries them.
std::string class_tags_text(const il_type* t) { return t ? abi_tags_text(declared_abi_tags(t->header.attributes)) : std::string(); }

// The namespaces (and classes) that enclose an entity, outermost first,
// up to the function of a local name (`self`: the entity when it is a
// class or enumeration, which may itself be the local type).
std::vector<name_component> name_prefix(il_scope* scope, local_root* local = nullptr, const il_type* self = nullptr) {
  std::vector<name_component> out;
  const il_type* innermost_class = self;
  for (il_scope *s = scope, *next = nullptr; s && s->kind != sck_file; s = next) {
    next = s->parent;
    if (s->kind == sck_func_prototype) continue;
    if (block_scope(s)) {
      if (!innermost_class) continue;
      if (!local) cannot_mangle("local entities");
      local->function = function_of_block(s);
      local->type = innermost_class;
      if (!local->function) cannot_mangle("local entities");
      break;
    }
    switch (s->kind) {
      case sck_namespace:
      case sck_namespace_extension:
      case sck_namespace_reactivation: {
        auto* ns = static_cast<il_namespace*>(s->associated_entity);
        if (!ns) cannot_mangle("entities of this scope");
        out.push_back(name_component{ns->header.name, false, nullptr, {}, nullptr});
        break;
      }
      case sck_class_struct_union: {
        auto* cls = static_cast<il_type*>(s->associated_entity);
        if (cls && !cls->header.name && is_closure_class(cls)) {
          out.push_back(name_component{nullptr, false, nullptr, closure_type_name(cls), cls});
          if (default_argument_root(cls, local)) {
            innermost_class = cls;
            next = nullptr;
            break;
          }
          if (name_component c; closure_context(cls, &c)) out.push_back(std::move(c));
          // A member's closure is named in its class, wherever it was read.
          if (closure_context_class(cls) && cls->header.parent_scope) next = cls->header.parent_scope;
          innermost_class = cls;
          break;
        }
        const char* name = cls ? cls->header.name : nullptr;
        std::string unnamed;
        // An anonymous union's members are local to the unit: a name of
        // the unit's own numbering tells them apart. One in a class is
        // numbered among the class's unnamed types ("Ut0_"), as g++ names
        // the closures of its members' initializers.
        if (cls && !name && (cls->type_flags_3 & ctf3_anonymous) && !in_class_scope(cls))
          name = anonymous_union_name(cls);
        if (cls && !name) {
          unnamed_type_name n = name_of_unnamed_type(cls);
          name = n.source;
          unnamed = std::move(n.unnamed);
        }
        if (!name && unnamed.empty()) cannot_mangle("members of unnamed classes");
        out.push_back(name_component{name, false, instance_args(cls), std::move(unnamed), nullptr, class_tags_text(cls)});
        innermost_class = cls;
        break;
      }
      default:
        cannot_mangle("local entities");
    }
  }
  // Gathered innermost first (inserting at the front cost quadratic time
  // in the depth).
  std::reverse(out.begin(), out.end());
  // Only the std namespace of the global namespace is abbreviated.
  if (!out.empty() && out.front().name && std::strcmp(out.front().name, "std") == 0) out.front().is_std = true;
  return out;
}

bool named_class_or_enum(const il_type* t) { return t->header.name && class_or_enum(t); }

// The class and enumeration types of one function's blocks (those kept
// with the file's entities are on the function scope's orphan list).
void collect_local_types(const il_scope* s, std::vector<const il_type*>& out) {
  check_nesting_depth("block");
  for (const il_type* t = s->types; t; t = t->next)
    if (named_class_or_enum(t)) out.push_back(t);
  if (s->kind == sck_function)
    for (const il_orphaned_entity* o = s->orphaned_entities; o; o = o->next)
      if (o->entity_kind == iek_type && named_class_or_enum(static_cast<const il_type*>(o->entity)))
        out.push_back(static_cast<const il_type*>(o->entity));
  for (const il_scope* n = s->nested_scopes; n; n = n->next)
    if (block_scope(n)) collect_local_types(n, out);
}

// The scope that declares a type; a type declared in a block but kept
// with the file's entities names its block through its routine.
il_scope* declaring_scope(const il_type* t) {
  const il_entity_header& h = t->header;
  if (h.parent_scope || !(h.flags2 & ehf2_in_orphaned_list) || !h.enclosing_routine) return h.parent_scope;
  il_scope* function = h.enclosing_routine->region ? scope_of_region(h.enclosing_routine->region) : nullptr;
  il_scope* block = function ? orphan_scope_of(function, &h) : nullptr;
  return block ? block : function;
}

// "_0", "_1", ... "__10_": the second and later local types of one name in
// one function, in the order of their declarations.
std::string discriminator(const local_root& local) {
  // Closures are numbered in their own name.
  if (!local.type->header.name) return std::string();
  il_scope* body = local.function->region ? scope_of_region(local.function->region) : nullptr;
  if (!body) return std::string();
  std::vector<const il_type*> types;
  collect_local_types(body, types);
  std::sort(types.begin(), types.end());
  types.erase(std::unique(types.begin(), types.end()), types.end());
  int earlier = 0;
  for (const il_type* t : types)
    if (t != local.type && std::strcmp(t->header.name, local.type->header.name) == 0 &&
        compare_positions(t->header.position, local.type->header.position) < 0)
      ++earlier;
  if (earlier == 0) return std::string();
  const int n = earlier - 1;
  return n < 10 ? "_" + std::to_string(n) : "__" + std::to_string(n) + "_";
}

// `variant_code` names a constructor or destructor variant ("C2", "D0",
// ...); null names the complete-object one.
void routine_encoding(mangle_state& st, const il_routine* r, const char* variant_code = nullptr);

// A constructor's or destructor's default argument is every variant's:
// its closures are named in the unified one ("C4", "D4"), as g++ names them.
const char* default_argument_variant(const local_root& local) {
  if (local.default_from_end < 0) return nullptr;
  if (local.function->special_kind == sfk_constructor) return "C4";
  if (local.function->special_kind == sfk_destructor) return "D4";
  return nullptr;
}

// "Z" <encoding> "E": the head of a local name.
void local_head(mangle_state& st, const local_root& local) {
  st.out += "Z";
  // main is not mangled: its locals are named after its bare name.
  if (local.function->routine_flags[12] & rf12_is_main)
    source_name(st.out, local.function->header.name);
  else
    routine_encoding(st, local.function, default_argument_variant(local));
  st.out += "E";
  if (local.default_from_end >= 0) {
    st.out += "d";
    if (local.default_from_end > 0) st.out += std::to_string(local.default_from_end - 1);
    st.out += "_";
  }
}

// The unsubstituted "I" ... "E" of each argument list met while one name is
// made: the keys of a nested name's prefixes spell the arguments of every
// enclosing instance again and again (each key holds its inner ones), and
// spelling them afresh made a deeply nested library instance's name cost
// hundreds of thousands of steps.
std::unordered_map<const il_template_arg*, std::string> plain_argument_texts;
int names_being_made;

const std::string& plain_template_arguments(const il_template_arg* args) {
  if (names_being_made > 0) {
    auto found = plain_argument_texts.find(args);
    if (found != plain_argument_texts.end()) return found->second;
  }
  mangle_state plain;
  plain.record = false;
  template_arguments(plain, args);
  if (names_being_made > 0) return plain_argument_texts.emplace(args, std::move(plain.out)).first->second;
  static std::string uncached;
  uncached = std::move(plain.out);
  return uncached;
}

void component_name(std::string& out, const name_component& c, bool with_args = true) {
  if (!c.unnamed_type.empty())
    out += c.unnamed_type;
  else if (c.name) {
    source_name(out, c.name);
    out += c.tags;
  } else
    source_name(out, "_GLOBAL__N_1");
  if (c.args && with_args) out += plain_template_arguments(c.args);
}

// The unsubstituted "Z" <encoding> "E" of each function met while one name
// is made: a name nested in local scopes of local scopes (lambdas in
// lambdas) needs each enclosing head once, not once per level below it.
std::unordered_map<const il_routine*, std::string> plain_local_heads;

const std::string& plain_local_head(const local_root& local) {
  if (local.default_from_end >= 0) {
    // Rare: made afresh each time (the cache holds the function's own head).
    static std::string head;
    mangle_state plain;
    plain.record = false;
    local_head(plain, local);
    head = std::move(plain.out);
    return head;
  }
  auto found = plain_local_heads.find(local.function);
  if (found != plain_local_heads.end()) return found->second;
  mangle_state plain;
  plain.record = false;
  local_head(plain, local);
  return plain_local_heads.emplace(local.function, std::move(plain.out)).first->second;
}

// Every name starts afresh (routines of a finished unit are gone).
void begin_naming() {
  if (names_being_made++ == 0) plain_argument_texts.clear();
}
void end_naming() {
  if (--names_being_made == 0) plain_argument_texts.clear();
}

struct fresh_name {
  fresh_name() {
    plain_local_heads.clear();
    begin_naming();
  }
  ~fresh_name() { end_naming(); }
  fresh_name(const fresh_name&) = delete;
  fresh_name& operator=(const fresh_name&) = delete;
};

// What a local name adds around its nested name, without substitutions.
struct local_text {
  std::string head;           // "Z" <encoding> "E"
  std::string discriminator;  // "_0", ...
};

// The key of a prefix path of n components: the mangling of that nested
// name on its own, as a class type of that name would have it.
std::string prefix_key(const std::vector<name_component>& prefix, size_t n, const local_text* local = nullptr) {
  std::string key;
  if (local) {
    key = local->head;
    if (n > 1) key += "N";
    for (size_t i = 0; i < n; ++i) component_name(key, prefix[i]);
    if (n > 1) key += "E";
    return key + local->discriminator;
  }
  if (n == 1 && !prefix[0].is_std) {
    component_name(key, prefix[0]);
    return key;
  }
  if (n == 2 && prefix[0].is_std) {
    // A member of std is named "St" <name>, not nested.
    key = "St";
    component_name(key, prefix[1]);
    return key;
  }
  key = "N";
  for (size_t i = 0; i < n; ++i) {
    if (i == 0 && prefix[i].is_std)
      key += "St";
    else
      component_name(key, prefix[i]);
  }
  return key + "E";
}

// The keys of prefixes outside functions, one node per path of component
// texts: a node's key is made once, from its parent's, and shared by every
// name below it. Made afresh for each name and each prefix length, the
// keys of a class nested N deep cost N^2 steps a name, N^3 in all.
struct prefix_node {
  size_t depth = 0;
  bool from_std = false;
  bool wrapped = false;  // the key is "N" <components> "E"
  std::shared_ptr<const std::string> key;  // null for the empty path
  std::unordered_map<std::string, prefix_node*> children;
};
std::deque<prefix_node> prefix_nodes;  // the front one: the empty path

prefix_node& prefix_root() {
  if (prefix_nodes.empty()) prefix_nodes.emplace_back();
  return prefix_nodes.front();
}

// `parent` and then c (`bare`: without its template arguments).
prefix_node& prefix_child(prefix_node& parent, const name_component& c, bool bare) {
  std::string text;
  const bool std_head = parent.depth == 0 && c.is_std;
  if (std_head)
    text = "St";
  else
    component_name(text, c, !bare);
  auto found = parent.children.find(text);
  if (found != parent.children.end()) return *found->second;
  prefix_node& node = prefix_nodes.emplace_back();
  node.depth = parent.depth + 1;
  node.from_std = parent.depth == 0 ? std_head : parent.from_std;
  // As prefix_key spells them: the parent's components, then this one.
  std::string key;
  node.wrapped = !(node.depth == 1 && !node.from_std) && !(node.depth == 2 && node.from_std);
  if (node.wrapped) key = "N";
  if (parent.key) {
    const std::string& above = *parent.key;
    if (parent.wrapped)
      key.append(above, 1, above.size() - 2);
    else
      key += above;
  }
  key += text;
  if (node.wrapped) key += "E";
  node.key = std::make_shared<const std::string>(std::move(key));
  parent.children.emplace(std::move(text), &node);
  return node;
}

// The same for prefixes inside a function, one tree per function text and
// discriminator: "Z" <encoding> "E", then the components (within "N" ...
// "E" when more than one), then the discriminator.
struct local_prefix_node {
  size_t depth = 0;
  std::string components;  // the path's component texts
  std::shared_ptr<const std::string> key;  // null for the empty path
  std::unordered_map<std::string, local_prefix_node*> children;
};
std::deque<local_prefix_node> local_prefix_nodes;
std::unordered_map<std::string, local_prefix_node*> local_prefix_roots;

local_prefix_node& local_prefix_root(const local_text& local) {
  std::string id = local.head;
  id += '\0';
  id += local.discriminator;
  auto found = local_prefix_roots.find(id);
  if (found != local_prefix_roots.end()) return *found->second;
  local_prefix_node& root = local_prefix_nodes.emplace_back();
  local_prefix_roots.emplace(std::move(id), &root);
  return root;
}

local_prefix_node& local_prefix_child(local_prefix_node& parent, const local_text& local, const name_component& c,
                                      bool bare) {
  std::string text;
  component_name(text, c, !bare);
  auto found = parent.children.find(text);
  if (found != parent.children.end()) return *found->second;
  local_prefix_node& node = local_prefix_nodes.emplace_back();
  node.depth = parent.depth + 1;
  node.components = parent.components + text;
  // As prefix_key spells them.
  std::string key = local.head;
  if (node.depth > 1) key += "N";
  key += node.components;
  if (node.depth > 1) key += "E";
  key += local.discriminator;
  node.key = std::make_shared<const std::string>(std::move(key));
  parent.children.emplace(std::move(text), &node);
  return node;
}

// The ABI's abbreviations of the std namespace's first component: "Sa"
// and "Sb" stand for the templates std::allocator and std::basic_string
// (an instance of them is a candidate, the abbreviation is not); "Ss",
// "Si", "So" and "Sd" for the whole char instances of the string and
// stream templates (no candidate at all).
struct std_abbreviation {
  const char* code = nullptr;
  bool whole = false;  // stands for the instance with its arguments
};

std_abbreviation std_template_abbreviation(const char* name) {
  if (std::strcmp(name, "allocator") == 0) return {"Sa", false};
  if (std::strcmp(name, "basic_string") == 0) return {"Sb", false};
  return {};
}

std_abbreviation std_abbreviation_of(const std::vector<name_component>& prefix) {
  if (prefix.size() < 2 || !prefix[0].is_std || !prefix[1].name || !prefix[1].args) return {};
  const char* name = prefix[1].name;
  static const struct {
    const char* name;
    const char* args;
    const char* code;
  } whole_instances[] = {
      {"basic_string", "IcSt11char_traitsIcESaIcEE", "Ss"},
      {"basic_istream", "IcSt11char_traitsIcEE", "Si"},
      {"basic_ostream", "IcSt11char_traitsIcEE", "So"},
      {"basic_iostream", "IcSt11char_traitsIcEE", "Sd"},
  };
  for (const auto& w : whole_instances) {
    if (std::strcmp(name, w.name) != 0) continue;
    if (plain_template_arguments(prefix[1].args) == w.args) return {w.code, true};
  }
  return std_template_abbreviation(name);
}

// Writes the prefix components (with substitutions) that precede a name.
void emit_prefix(mangle_state& st, const std::vector<name_component>& prefix, const local_text* local = nullptr) {
  size_t start = 0;
  const std_abbreviation abbreviation = std_abbreviation_of(prefix);
  // path[n]: the cached node of the first n components (keys are only
  // needed while candidates are recorded).
  std::vector<prefix_node*> path;
  std::vector<local_prefix_node*> local_path;
  if (st.record && !local) {
    path.push_back(&prefix_root());
    for (const name_component& c : prefix) path.push_back(&prefix_child(*path.back(), c, false));
  } else if (st.record) {
    local_path.push_back(&local_prefix_root(*local));
    for (const name_component& c : prefix) local_path.push_back(&local_prefix_child(*local_path.back(), *local, c, false));
  }
  const auto key_of = [&](size_t n) { return local ? local_path[n]->key : path[n]->key; };
  const auto bare_key_of = [&](size_t n) {
    if (!local) return prefix_child(*path[n - 1], prefix[n - 1], true).key;
    return local_prefix_child(*local_path[n - 1], *local, prefix[n - 1], true).key;
  };
  if (st.record) {
    for (size_t n = prefix.size(); n > 0; --n) {
      if (n == 1 && prefix[0].is_std) break;
      if (n == 2 && abbreviation.whole) break;
      if (use_substitution(st, *key_of(n))) {
        start = n;
        break;
      }
      if (prefix[n - 1].args) {
        // The template of an instance may have been named before.
        if (use_substitution(st, *bare_key_of(n))) {
          template_arguments(st, prefix[n - 1].args);
          st.substitutions.push_back(key_of(n));
          start = n;
          break;
        }
      }
    }
  }
  for (size_t i = start; i < prefix.size(); ++i) {
    if (i == 0 && abbreviation.code) {
      st.out += abbreviation.code;
      ++i;
      if (!abbreviation.whole) {
        template_arguments(st, prefix[1].args);
        if (st.record) st.substitutions.push_back(key_of(2));
      }
      continue;
    }
    if (i == 0 && prefix[i].is_std) {
      st.out += "St";
      continue;
    }
    if (prefix[i].args) {
      // A template instance: the template's name is a candidate before
      // its arguments.
      if (!st.record) {
        component_name(st.out, prefix[i], false);
      } else if (std::shared_ptr<const std::string> template_key = bare_key_of(i + 1);
                 !use_substitution(st, *template_key)) {
        component_name(st.out, prefix[i], false);
        st.substitutions.push_back(std::move(template_key));
      }
      template_arguments(st, prefix[i].args);
    } else if (prefix[i].closure && st.record) {
      write_closure_type_name(st, prefix[i].closure);
    } else {
      component_name(st.out, prefix[i]);
    }
    // A closure's member prefix ("1xM") is no candidate of its own (as
    // g++ counts them).
    if (st.record && !member_prefix(prefix[i])) st.substitutions.push_back(key_of(i + 1));
  }
}

// Writes <name>: a nested name "N ... E", "St" + name, or a plain
// source name. `local` adds the internal-linkage mark "L".
void emit_name(mangle_state& st, const std::vector<name_component>& prefix, const char* name, bool internal,
               const char* cv = "", const local_root& local = local_root{},
               const std::function<void(mangle_state&)>* write_name = nullptr) {
  local_text text;
  if (local.function) {
    text.head = plain_local_head(local);
    text.discriminator = discriminator(local);
    local_head(st, local);
  }
  const bool std_only = prefix.size() == 1 && prefix[0].is_std && !*cv;
  const bool nested = !prefix.empty() && !std_only;
  if (nested) {
    st.out += "N";
    st.out += cv;
    emit_prefix(st, prefix, local.function ? &text : nullptr);
  } else if (std_only) {
    st.out += "St";
  }
  if (internal) st.out += "L";
  if (write_name)
    (*write_name)(st);
  else
    st.out += name;
  if (nested) st.out += "E";
  st.out += text.discriminator;
}

// The components of a class template instance's name: its scope's, then
// its own. One named over a function template's parameters ("const
// N::Vec<U>&") has no scope of its own yet: its template's namespace.
std::vector<name_component> instance_components(const il_type* t) {
  il_scope* scope = declaring_scope(t);
  if (!scope)
    if (const class_instance* inst = class_instance_of(t); inst && inst->tmpl && inst->tmpl->home_namespace)
      scope = inst->tmpl->home_namespace->namespace_scope;
  local_root local;
  std::vector<name_component> whole = name_prefix(scope, &local, t);
  if (local.function) cannot_mangle("local class template instances");
  whole.push_back(name_component{t->header.name, false, instance_args(t), {}, nullptr, class_tags_text(t)});
  return whole;
}

void class_or_enum_name(mangle_state& st, const il_type* t) {
  if (!t->header.name && is_closure_class(t)) {
    substitutable(st, [&](mangle_state& s) {
      local_root local;
      std::vector<name_component> prefix;
      if (!default_argument_root(t, &local)) {
        prefix = name_prefix(declaring_scope(t), &local, t);
        if (name_component c; closure_context(t, &c)) prefix.push_back(std::move(c));
      }
      const std::function<void(mangle_state&)> write = [t](mangle_state& m) { write_closure_type_name(m, t); };
      emit_name(s, prefix, closure_type_name(t).c_str(), false, "", local, s.record ? &write : nullptr);
    });
    return;
  }
  if (!t->header.name) {
    const unnamed_type_name n = name_of_unnamed_type(t);
    substitutable(st, [&](mangle_state& s) {
      local_root local;
      std::vector<name_component> prefix = name_prefix(declaring_scope(t), &local, t);
      std::string name = n.unnamed;
      if (n.source) source_name(name, n.source);
      emit_name(s, prefix, name.c_str(), false, "", local);
    });
    return;
  }
  if (const class_instance* inst = class_instance_of(t); inst && inst->tmpl->param_position > 0) {
    // "C<T>" over a template template parameter: the parameter, then the
    // arguments; each a substitution candidate.
    substitutable(st, [&](mangle_state& s) {
      template_param_head(s, inst->tmpl->param_position);
      template_arguments(s, inst->args);
    });
    return;
  }
  if (instance_args(t)) {
    std::vector<name_component> whole = instance_components(t);
    // Named before: its substitution alone, not nested again.
    if (st.record && use_substitution(st, prefix_key(whole, whole.size()))) return;
    const bool nested = whole.size() > 1 && !(whole.size() == 2 && whole[0].is_std);
    if (nested) st.out += "N";
    emit_prefix(st, whole);
    if (nested) st.out += "E";
    return;
  }
  substitutable(st, [&](mangle_state& s) {
    local_root local;
    std::vector<name_component> prefix = name_prefix(declaring_scope(t), &local, t);
    std::string name;
    source_name(name, t->header.name);
    name += class_tags_text(t);
    emit_name(s, prefix, name.c_str(), false, "", local);
  });
}

const char* integer_code(const il_type* t) {
  const il_integer_part& p = t->integer;
  if (p.char_flags & icf_bool) return "b";
  if (p.char_flags & icf_wchar_t) return "w";
  if (p.char_flags & icf_char16_t) return "Ds";
  if (p.char_flags & icf_char32_t) return "Di";
  switch (p.int_kind) {
    case ik_char: return "c";
    case ik_signed_char: return "a";
    case ik_unsigned_char: return "h";
    case ik_short: return "s";
    case ik_unsigned_short: return "t";
    case ik_int: return "i";
    case ik_unsigned_int: return "j";
    case ik_long: return "l";
    case ik_unsigned_long: return "m";
    case ik_long_long: return "x";
    case ik_unsigned_long_long: return "y";
    default: cannot_mangle("this integer type");
  }
}

const char* vector_code(const il_type* t) {
  switch (t->vector.vkind) {
    case vk_signed_char: return "Dv16_a";
    case vk_unsigned_char: return "Dv16_h";
    case vk_signed_short: return "Dv8_s";
    case vk_unsigned_short: return "Dv8_t";
    case vk_signed_long: return "Dv4_i";
    case vk_unsigned_long: return "Dv4_j";
    case vk_float: return "Dv4_f";
    // A boolean element carries the vendor qualifier "__bool"; a pixel is
    // a vendor type of its own.
    case vk_boolean_char: return "Dv16_U6__boolc";
    case vk_boolean_short: return "Dv8_U6__bools";
    case vk_boolean_long: return "Dv4_U6__booli";
    case vk_pixel: return "Dv8_u7__pixel";
    default: cannot_mangle("vector types of this element kind");
  }
}

void bare_function_type(mangle_state& st, const il_type* routine_type) {
  const il_routine_type_supplement* sup = routine_type->routine.routine_supplement;
  const il_param_type* p = sup ? sup->first_param : nullptr;
  // A member function's type mangled after the lowering gave it its
  // object's address as first parameter: as written.
  if (p && routine_type_has_this(routine_type)) p = p->next;
  if (!p && !(sup && (sup->routine_type_flags & rtf_has_ellipsis))) st.out += "v";
  for (; p; p = p->next) {
    if (p->param_flags[0] & ptf0_is_pack) {
      // A function parameter pack of a template's own signature.
      substitutable(st, [&](mangle_state& s) {
        s.out += "Dp";
        mangle_type(s, p->type, 0x80);  // 0x80: drop top-level qualifiers
      });
      continue;
    }
    mangle_type(st, p->type, 0x80);
  }
  if (sup && (sup->routine_type_flags & rtf_has_ellipsis)) st.out += "z";
}

std::string cv_text(uint8_t q) {
  std::string s;
  if (q & tq_restrict) s += "r";
  if (q & tq_volatile) s += "V";
  if (q & tq_const) s += "K";
  return s;
}

// A member function's qualifiers in its nested name: cv, then the
// ref-qualifier ("f() &" R, "f() &&" O).
std::string member_qualifier_text(const il_routine_type_supplement* sup) {
  const std::uint8_t rq = sup->byte & 0xC0;
  return cv_text(sup->member_qualifiers) + (rq == 0x40 ? "R" : rq == 0x80 ? "O" : "");
}

// The inside of a dependent name's "N" ... "E": its qualifier written in
// place as the prefix (a class template instance in a namespace, or an
// enclosing dependent name, adds no nesting of its own), then the member.
// Each prefix is a candidate under the key of the same type on its own.
void dependent_name_body(mangle_state& st, const dependent_name* n) {
  const il_type* scope = skip_typerefs(n->scope);
  if (!scope || (scope->kind != tk_template_param && !instance_args(scope)))
    cannot_mangle("dependent names qualified by this kind of type");
  if (const dependent_name* inner = scope->kind == tk_template_param ? dependent_name_of(scope) : nullptr) {
    mangle_state key;
    key.record = false;
    key.out = "N";
    dependent_name_body(key, inner);
    key.out += "E";
    if (!st.record || !use_substitution(st, key.out)) {
      dependent_name_body(st, inner);
      if (st.record) st.substitutions.push_back(key.out);
    }
  } else if (scope->kind == tk_template_param) {
    mangle_type(st, n->scope);
  } else {
    std::vector<name_component> whole = instance_components(scope);
    if (!st.record || !use_substitution(st, prefix_key(whole, whole.size()))) emit_prefix(st, whole);
  }
  source_name(st.out, n->name->name);
  if (n->args) template_arguments(st, n->args);
}

void unqualified_type(mangle_state& st, const il_type* t) {
  switch (t->kind) {
    case tk_void: st.out += "v"; return;
    case tk_integer:
      if (t->integer.enum_flags & ief_is_enum) {
        class_or_enum_name(st, t);
        return;
      }
      st.out += integer_code(t);
      return;
    case tk_float:
      st.out += t->floating.fkind == fk_float ? "f" : t->floating.fkind == fk_double ? "d" : "e";
      return;
    case tk_complex:
    case tk_imaginary:
      // "C" complex pair, "G" imaginary, of the floating type.
      substitutable(st, [&](mangle_state& s) {
        s.out += t->kind == tk_complex ? "C" : "G";
        s.out += t->floating.fkind == fk_float ? "f" : t->floating.fkind == fk_double ? "d" : "e";
      });
      return;
    case tk_nullptr: st.out += "Dn"; return;
    case tk_vector:
      // A candidate as a whole (the boolean element's qualified type is
      // none, as g++ names them).
      substitutable(st, [&](mangle_state& s) { s.out += vector_code(t); });
      return;
    case tk_struct:
      // A complex type lowered to its structure keeps its name.
      if (t->type_flags_3 & ctf3_lowered_complex) {
        const il_type* part = skip_typerefs(t->class_part.first_field->type)->array.element_type;
        substitutable(st, [&](mangle_state& s) {
          s.out += "C";
          mangle_type(s, part);
        });
        return;
      }
      class_or_enum_name(st, t);
      return;
    case tk_class:
    case tk_union: class_or_enum_name(st, t); return;
    case tk_pointer:
      substitutable(st, [&](mangle_state& s) {
        const uint8_t f = t->pointer.pointer_flags;
        if (f & (pf_handle | pf_interior_ptr | pf_pin_ptr)) cannot_mangle("handle types");
        s.out += (f & pf_reference) ? ((f & pf_rvalue) ? "O" : "R") : "P";
        mangle_type(s, t->pointer.pointee);
      });
      return;
    case tk_routine:
      substitutable(st, [&](mangle_state& s) {
        const il_routine_type_supplement* sup = t->routine.routine_supplement;
        if (sup && sup->this_class) {
          // Alone (a template argument deduced from a pointer to member).
          member_function_type(s, t, nullptr);
          return;
        }
        s.out += "F";
        mangle_type(s, t->routine.return_type);
        bare_function_type(s, t);
        s.out += "E";
      });
      return;
    case tk_array:
      substitutable(st, [&](mangle_state& s) {
        s.out += "A";
        if (t->array.bound_flags & abf_expression_bound) cannot_mangle("variable-length array types");
        const il_constant* bound = (t->array.bound_flags & abf_constant_bound) ? t->array.bound_constant_ref : nullptr;
        if (bound && is_deferred_bound(bound)) {
          // Computed from a template's parameters: the expression.
          const decltype_operand_node* n = deferred_bound_operand(bound);
          if (!n) cannot_mangle("array bounds of this form");
          decltype_expression(s, n);
        } else if (bound && bound->kind == ck_template_param && bound->template_param.form == 0 &&
                   bound->template_param.word16 == 1 && bound->template_param.value16 >= 1) {
          // A non-type parameter of the template.
          const int index = bound->template_param.value16;
          s.out += index == 1 ? std::string("T_") : "T" + std::to_string(index - 2) + "_";
        } else if (bound) {
          cannot_mangle("array bounds of this form");
        } else if (!(t->type_flags & tf_incomplete) || t->array.element_count) {
          s.out += std::to_string(t->array.element_count);
        }
        s.out += "_";
        mangle_type(s, t->array.element_type);
      });
      return;
    case tk_template_param:
      if (is_deferred_decltype(t)) {
        bool member_form = false;
        const decltype_operand_node* n = deferred_decltype_operand(t, &member_form);
        if (!n) cannot_mangle("decltype operands of this form");
        substitutable(st, [&](mangle_state& s) {
          s.out += member_form ? "Dt" : "DT";
          decltype_expression(s, n);
          s.out += "E";
        });
        return;
      }
      if (const dependent_name* n = dependent_name_of(t)) {
        // "typename C<T>::name": "N", the class as a prefix, the member, "E".
        substitutable(st, [&](mangle_state& s) {
          s.out += "N";
          dependent_name_body(s, n);
          s.out += "E";
        });
        return;
      }
      if (is_auto_placeholder_type(t) && st.lambda_auto) {
        template_param_ref(st, st.lambda_auto);
        return;
      }
      if (is_auto_placeholder_type(t)) {
        // A template's return type its body gives: "auto", "decltype(auto)".
        st.out += t->template_param.param_supplement->depth == 1 ? "Dc" : "Da";
        return;
      }
      {
        const il_template_param_type_supplement* p = t->template_param.param_supplement;
        if (!p || p->index < 1 || p->depth != 1) cannot_mangle("this template parameter");
        template_param_ref(st, p->index);
      }
      return;
    case tk_ptr_to_member:
      substitutable(st, [&](mangle_state& s) {
        s.out += "M";
        mangle_type(s, t->ptr_to_member.member_class);
        const il_type* f = skip_typerefs(t->ptr_to_member.member_type);
        const il_routine_type_supplement* sup = f && f->kind == tk_routine ? f->routine.routine_supplement : nullptr;
        if (!sup || !sup->this_class) {
          mangle_type(s, t->ptr_to_member.member_type);
          return;
        }
        member_function_type(s, f, t->ptr_to_member.member_class);
      });
      return;
    default:
      cannot_mangle("this kind of type");
  }
}

// An expression of a decltype operand: operator codes in prefix order.
// The node's i-th type argument: "Dp" and the pattern for a pack
// expansion (a substitution candidate like "T...").
void pack_or_type(mangle_state& st, const decltype_operand_node* n, std::size_t i) {
  if (const decltype_operand_node* v = i < n->value_args.size() ? n->value_args[i] : nullptr) {
    // A value: a literal as it is, any other expression in "X" ... "E".
    const bool literal = std::strcmp(v->code, "L") == 0;
    if (!literal) st.out += "X";
    decltype_expression(st, v);
    if (!literal) st.out += "E";
    return;
  }
  if (i < n->expansions.size() && n->expansions[i]) {
    substitutable(st, [&](mangle_state& s) {
      s.out += "Dp";
      mangle_type(s, n->name_args[i]);
    });
  } else {
    mangle_type(st, n->name_args[i]);
  }
}

void decltype_expression(mangle_state& st, const decltype_operand_node* n) {
  const std::string code = n->code;
  auto operands = [&](std::size_t from) {
    for (std::size_t i = from; i < n->operands.size(); ++i) decltype_expression(st, n->operands[i]);
  };
  // A name, with its template arguments when written.
  auto name_with_args = [&]() {
    if (std::strcmp(n->name, "operator") == 0 && n->type) {
      // A conversion function: "oncv" and its type.
      st.out += "oncv";
      mangle_type(st, n->type);
    } else if (const operator_name* op = std::strncmp(n->name, "operator", 8) == 0 ? operator_of(n->name) : nullptr) {
      // An operator function: "on" and the operator's code, the binary
      // form where it has two (g++ does not tell them apart here).
      st.out += "on";
      st.out += op->code;
    } else {
      source_name(st.out, n->name);
    }
    if (n->name_args.empty()) return;
    st.out += "I";
    for (std::size_t i = 0; i < n->name_args.size(); ++i) pack_or_type(st, n, i);
    st.out += "E";
  };
  if (code == "L" && n->floating) {
    // Fixed-length lowercase hex of the target's bytes, high-order first.
    st.out += "L";
    mangle_type(st, n->type, 0x80);
    const int digits = skip_typerefs(n->type)->size == 4 ? 8 : 16;
    static const char hex[] = "0123456789abcdef";
    for (int i = digits - 1; i >= 0; --i) st.out += hex[(n->value >> (4 * i)) & 0xf];
    st.out += "E";
  } else if (code == "L" && skip_typerefs(n->type)->kind == tk_nullptr) {
    st.out += "LDnE";  // the null pointer: no value
  } else if (code == "Ls") {
    // A string literal: its type alone.
    st.out += "L";
    mangle_type(st, n->type);
    st.out += "E";
  } else if (code == "L") {
    st.out += "L";
    mangle_type(st, n->type, 0x80);
    st.out += (n->negative ? "n" : "") + std::to_string(n->value) + "E";
  } else if (code == "sZ") {
    // sizeof...(pack): the parameter itself (no substitution candidate).
    st.out += "sZ";
    if (!n->operands.empty()) return decltype_expression(st, n->operands[0]);  // a function parameter pack
    st.out += n->param == 0 ? std::string("T_") : "T" + std::to_string(n->param - 1) + "_";
  } else if (code == "sP") {
    // sizeof... of an alias template's pack given as written: its elements.
    st.out += "sP";
    for (std::size_t i = 0; i < n->name_args.size(); ++i) pack_or_type(st, n, i);
    st.out += "E";
  } else if (code == "fp") {
    // Named inside a parameter list still open: "fL<level-1>p".
    st.out += n->level == 0 ? std::string("fp") : "fL" + std::to_string(n->level - 1) + "p";
    st.out += n->param == 0 ? std::string("_") : std::to_string(n->param - 1) + "_";
  } else if (code == "P") {
    st.out += n->param == 0 ? std::string("T_") : "T" + std::to_string(n->param - 1) + "_";
  } else if (code == "E") {
    entity_argument(st, n->entity, true);
  } else if (code == "V") {
    st.out += "L_Z";
    if (n->resolved) {
      entity_name(st, n->resolved, nullptr, false);
    } else if (n->variable) {
      const il_entity_header* object = &n->variable->header;
      entity_name(st, nullptr, object,
                  !entity_is_class_member(object) && is_internal(n->variable->sclass, object->parent_scope));
    } else {
      entity_name(st, nullptr, &n->field->header, false);
    }
    st.out += "E";
  } else if (code == "N" && n->resolved) {
    // A call resolved where the template was declared: the function's
    // external name.
    st.out += "L_Z";
    if (routine_needs_mangled_name(n->resolved)) {
      routine_encoding(st, n->resolved);
    } else {
      source_name(st.out, n->resolved->header.name);
    }
    st.out += "E";
  } else if (code == "N") {
    name_with_args();
  } else if (code == "nw" || code == "na") {
    // Placement arguments, "_", the type, the initializer, "E".
    st.out += code;
    for (std::size_t i = 0; i + 1 < n->operands.size(); ++i) decltype_expression(st, n->operands[i]);
    st.out += "_";
    mangle_type(st, n->type);
    // An initializer ends with its own "E".
    if (*n->operands.back()->code) decltype_expression(st, n->operands.back());
    else st.out += "E";
  } else if (code[0] == 'u') {
    // A vendor's operator: its operand as a template argument, "E".
    st.out += code;
    if (n->type) {
      mangle_type(st, n->type);
    } else {
      const bool literal = std::strcmp(n->operands[0]->code, "L") == 0;
      if (!literal) st.out += "X";
      operands(0);
      if (!literal) st.out += "E";
    }
    st.out += "E";
  } else if (code == "cl" || code == "il" || code == "pi") {
    st.out += code;
    operands(0);
    st.out += "E";
  } else if ((code == "dt" || code == "pt") && !n->name) {
    // A destructor named by its type: "co" and the type, as g++ writes it;
    // a qualified member: its "sr" name, the last operand.
    st.out += code;
    operands(0);
    if (n->type) {
      // The type there is no candidate of its own (g++ names the next use
      // of it in full).
      const std::size_t candidates = st.substitutions.size();
      st.out += "co";
      mangle_type(st, n->type);
      st.substitutions.keys.resize(candidates);
    }
  } else if ((code == "dt" || code == "pt") && n->resolved) {
    // A member function called through an object over no parameter: its
    // external name.
    st.out += code;
    operands(0);
    st.out += "L_Z";
    routine_encoding(st, n->resolved);
    st.out += "E";
  } else if (code == "dt" || code == "pt") {
    st.out += code;
    operands(0);
    name_with_args();
  } else if (code == "cv" || code == "tl") {
    st.out += code;
    mangle_type(st, n->type);
    if (code == "cv" && n->operands.size() == 1) {
      operands(0);
    } else {
      if (code == "cv") st.out += "_";
      operands(0);
      st.out += "E";
    }
  } else if (code == "sc" || code == "cc" || code == "rc" || code == "dc") {
    st.out += code;
    mangle_type(st, n->type);
    operands(0);
  } else if (code == "st" || code == "at" || code == "ti") {
    st.out += code;
    mangle_type(st, n->type);
  } else if (code == "sr") {
    st.out += "sr";
    mangle_type(st, n->type);
    name_with_args();
  } else {
    st.out += code;
    operands(0);
  }
}


// A member function's type: its cv-qualifiers before it, its ref-qualifier
// at its end. Alone (a template argument) it is a plain function type the
// caller makes the candidate. Inside a pointer to member (member_class
// set) it is the member's type: one candidate, qualifiers included, its
// key tied to the class, so that neither the same function type outside a
// pointer to member nor one of another class's members names it, and the
// unqualified function type is no candidate of its own.
void member_function_type(mangle_state& st, const il_type* f, const il_type* member_class) {
  const il_routine_type_supplement* sup = f->routine.routine_supplement;
  auto function = [&](mangle_state& m) {
    m.out += cv_text(sup->member_qualifiers & (tq_const | tq_volatile));
    m.out += "F";
    mangle_type(m, f->routine.return_type);
    bare_function_type(m, f);
    if (sup->byte & 0x40) m.out += "R";
    if (sup->byte & 0x80) m.out += "O";
    m.out += "E";
  };
  if (!member_class || !st.record) {
    function(st);
    return;
  }
  mangle_state key;
  key.record = false;
  key.lambda_auto = st.lambda_auto;
  mangle_type(key, member_class);
  key.out += member_type_mark;
  function(key);
  if (use_substitution(st, key.out)) return;
  function(st);
  st.substitutions.push_back(key.out);
}

void mangle_type(mangle_state& st, const il_type* t, uint8_t extra_qualifiers) {
  check_nesting_depth("type");
  const bool drop_top = extra_qualifiers & 0x80;
  uint8_t q = static_cast<uint8_t>((get_type_qualifiers(t, 1) | extra_qualifiers) & (tq_const | tq_volatile | tq_restrict));
  const il_type* base = skip_typerefs(t);
  if (!base) cannot_mangle("a missing type");
  // A use of an alias template kept over parameters its type drops is
  // spelled as the type it stands for.
  if (is_class_type(base))
    if (const class_instance* inst = class_instance_of(base); inst && inst->alias_expansion)
      return mangle_type(st, inst->alias_expansion, static_cast<uint8_t>((extra_qualifiers & 0x80) | q));
  if (base->kind == tk_array) {
    // Qualifiers of an array are its elements'.
    if (q) {
      const uint8_t eq = q;
      substitutable(st, [&](mangle_state& s) {
        s.out += "A";
        if (!(base->type_flags & tf_incomplete) || base->array.element_count)
          s.out += std::to_string(base->array.element_count);
        s.out += "_";
        mangle_type(s, base->array.element_type, eq);
      });
      return;
    }
  }
  if (drop_top) q = 0;
  if (!q) {
    unqualified_type(st, base);
    return;
  }
  substitutable(st, [&](mangle_state& s) {
    s.out += cv_text(q);
    unqualified_type(s, base);
  });
}

// --- Entities -----------------------------------------------------------------------------------

const operator_name operator_names[] = {
    {"new", "nw", nullptr},  {"delete", "dl", nullptr}, {"new[]", "na", nullptr}, {"delete[]", "da", nullptr},
    {"+", "pl", "ps"},       {"-", "mi", "ng"},         {"*", "ml", "de"},        {"/", "dv", nullptr},
    {"%", "rm", nullptr},    {"^", "eo", nullptr},      {"&", "an", "ad"},        {"|", "or", nullptr},
    {"~", "co", nullptr},    {"!", "nt", nullptr},      {"=", "aS", nullptr},     {"<", "lt", nullptr},
    {">", "gt", nullptr},    {"+=", "pL", nullptr},     {"-=", "mI", nullptr},    {"*=", "mL", nullptr},
    {"/=", "dV", nullptr},   {"%=", "rM", nullptr},     {"^=", "eO", nullptr},    {"&=", "aN", nullptr},
    {"|=", "oR", nullptr},   {"<<", "ls", nullptr},     {">>", "rs", nullptr},    {">>=", "rS", nullptr},
    {"<<=", "lS", nullptr},  {"==", "eq", nullptr},     {"!=", "ne", nullptr},    {"<=", "le", nullptr},
    {">=", "ge", nullptr},   {"&&", "aa", nullptr},     {"||", "oo", nullptr},    {"++", "pp", nullptr},
    {"--", "mm", nullptr},   {",", "cm", nullptr},      {"->*", "pm", nullptr},   {"->", "pt", nullptr},
    {"()", "cl", nullptr},   {"[]", "ix", nullptr},
};

// The operator of an operator function's name ("operator+", "operatornew"
// as the front end spells them), or null for any other name.
// The suffix of a literal operator's name ("operator \"\" _km"), or null.
const char* literal_operator_suffix(const char* name) {
  if (std::strncmp(name, "operator", 8) != 0) return nullptr;
  const char* rest = name + 8;
  while (*rest == ' ') ++rest;
  if (std::strncmp(rest, "\"\"", 2) != 0) return nullptr;
  rest += 2;
  while (*rest == ' ') ++rest;
  return rest;
}

const operator_name* operator_of(const char* name) {
  if (std::strncmp(name, "operator", 8) != 0) return nullptr;
  if (literal_operator_suffix(name)) return nullptr;
  std::string text;
  for (const char* rest = name + 8; *rest; ++rest)
    if (*rest != ' ') text += *rest;
  for (const operator_name& op : operator_names)
    if (text == op.text) return &op;
  const char c = name[8];
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') return nullptr;
  cannot_mangle("conversion functions and literal operators");
}

int parameter_count(const il_type* routine_type) {
  int n = 0;
  const il_routine_type_supplement* sup = routine_type->routine.routine_supplement;
  for (const il_param_type* p = sup ? sup->first_param : nullptr; p; p = p->next) ++n;
  return n;
}

bool is_internal(storage_class sc, const il_scope* scope) {
  // Members of the unnamed namespace are unique by their prefix already.
  for (const il_scope* s = scope; s; s = s->parent)
    if ((s->kind == sck_namespace || s->kind == sck_namespace_extension) && s->associated_entity &&
        !static_cast<const il_namespace*>(s->associated_entity)->header.name)
      return false;
  return sc == sc_static;
}

bool at_global_scope(const il_entity_header& h) {
  il_scope* s = enclosing_naming_scope(h.parent_scope);
  return !s || s->kind == sck_file;
}

}  // namespace

bool routine_needs_mangled_name(const il_routine* r) {
  if (!r->header.name) return false;
  // The implicit members of an anonymous union are trivial: never called
  // and never defined, so they need no linker name.
  const il_scope* scope = r->header.parent_scope;
  if ((r->routine_flags[2] & rf2_compiler_generated) && !r->region && scope &&
      scope->kind == sck_class_struct_union) {
    const auto* cls = static_cast<const il_type*>(scope->associated_entity);
    if (cls && !cls->header.name && (cls->type_flags_3 & ctf3_anonymous)) return false;
  }
  if (r->routine_flags[10] & rf10_extern_c) return false;
  if (std::strcmp(r->header.name, "main") == 0 && at_global_scope(r->header)) return false;
  return true;
}

bool variable_needs_mangled_name(const il_variable* v) {
  if (!v->header.name) return false;
  if (v->header.flags2 & ehf2_is_local) return false;
  if (v->template_args) return true;
  // One of the global namespace keeps its own name unless ABI tags (its
  // own or its type's) set it apart.
  if (at_global_scope(v->header))
    return v->sclass == sc_static || (!(v->variable_flags[4] & vf4_extern_c) && !variable_abi_tags(v).empty());
  return true;
}

namespace {

// "I" arguments "E" of a template instance.
// A class template given for a template template parameter: its name,
// which later uses may substitute.
void template_name_argument(mangle_state& st, const il_template* tpl) {
  if (int i = template_param_of(tpl); i >= 0) {
    template_param_argument(st, i + 1);
    return;
  }
  const fe_symbol* sym = tpl ? tpl->header.symbol : nullptr;
  if (!sym || !tpl->header.name) cannot_mangle("template template arguments of this form");
  // A member template is named in its class ("N5Outer5InnerE"), an
  // instance's with the instance's arguments.
  il_scope* scope = tpl->header.parent_scope;
  if (symbol_is_member(sym)) {
    const il_type* cls = static_cast<const il_type*>(sym->parent);
    const il_class_type_supplement* sup = cls && is_class_type(cls) ? cls->class_part.class_supplement : nullptr;
    if (!sup || !sup->member_scope) cannot_mangle("member templates of this class as template template arguments");
    scope = sup->member_scope;
  }
  std::vector<name_component> prefix = name_prefix(scope);
  if (prefix.size() == 1 && prefix[0].is_std)
    if (const std_abbreviation a = std_template_abbreviation(tpl->header.name); a.code) {
      st.out += a.code;
      return;
    }
  const auto emit = [&](mangle_state& s) {
    std::string name;
    source_name(name, tpl->header.name);
    emit_name(s, prefix, name.c_str(), false);
  };
  if (!symbol_is_member(sym) || !st.record) {
    substitutable(st, emit);
    return;
  }
  // A member template's name ("N1P1QE") is a candidate of its own kind:
  // g++ does not pair it with the same template as an instance's template
  // prefix, in either order (a namespace's template it does).
  mangle_state key;
  key.record = false;
  emit(key);
  const std::string own = std::string(1, template_head_mark) + "template argument " + key.out;
  if (use_substitution(st, own)) return;
  emit(st);
  st.substitutions.push_back(own);
}

// An argument that designates an entity: "XadL_Z" name "EE" for its address
// or a pointer to the member, "L_Z" name "E" when a reference binds to it.
// A function's name is its encoding (the name alone with C linkage), a
// variable's or data member's its (nested) name.
void entity_argument(mangle_state& st, const il_constant* c, bool in_expression) {
  const il_type* t = c->type ? skip_typerefs(c->type) : nullptr;
  const bool reference = t && t->kind == tk_pointer && (t->pointer.pointer_flags & pf_reference);
  const il_routine* routine = nullptr;
  const il_entity_header* object = nullptr;  // a variable or data member
  bool internal = false;                     // a static variable's mark "L"
  if (c->kind == ck_ptr_to_member) {
    if (!c->ptr_to_member.member) {
      // The null member pointer.
      st.out += "L";
      mangle_type(st, c->type);
      st.out += "0E";
      return;
    }
    if (c->ptr_to_member_flags & 2)
      routine = static_cast<const il_routine*>(c->ptr_to_member.member);
    else
      object = &static_cast<const il_field*>(c->ptr_to_member.member)->header;
  } else if (c->address.offset == 0 && c->address.base_kind == abk_routine) {
    routine = static_cast<const il_routine*>(c->address.base);
  } else if (c->address.offset == 0 && c->address.base_kind == abk_variable) {
    const auto* v = static_cast<const il_variable*>(c->address.base);
    object = &v->header;
    internal = !entity_is_class_member(object) && is_internal(v->sclass, v->header.parent_scope);
  }
  const char* name = routine ? routine->header.name : object ? object->name : nullptr;
  if (!name) cannot_mangle("template arguments of this form");
  // In an expression the address is an operator on the name, no argument
  // (a reference's entity too, as g++ spells it).
  st.out += in_expression ? "adL_Z" : reference ? "L_Z" : "XadL_Z";
  entity_name(st, routine, object, internal);
  st.out += reference || in_expression ? "E" : "EE";
}

// An entity's name after "L_Z": a routine's encoding (its name alone when
// it needs no mangled name), else an object's nested name.
void entity_name(mangle_state& st, const il_routine* routine, const il_entity_header* object, bool internal) {
  if (routine && routine_needs_mangled_name(routine)) {
    routine_encoding(st, routine);
    return;
  }
  std::string text;
  source_name(text, routine ? routine->header.name : object->name);
  emit_name(st, object ? name_prefix(object->parent_scope) : std::vector<name_component>{}, text.c_str(), internal);
}

void template_arguments(mangle_state& st, const il_template_arg* args) {
  st.out += "I";
  bool in_pack = false;
  for (const il_template_arg* a = args; a; a = a->next) {
    // A pack's elements: "J" ... "E".
    if (in_pack && !(a->flags & taf_in_pack)) {
      st.out += "E";
      in_pack = false;
    }
    if (a->arg_kind == tak_skipped) {
      if (in_pack) st.out += "E";
      st.out += "J";
      in_pack = true;
      continue;
    }
    if (a->arg_kind == tak_type && (a->flags & taf_pack_expansion)) {
      // "T..." is a type of its own, a substitution candidate.
      substitutable(st, [&](mangle_state& s) {
        s.out += "Dp";
        mangle_type(s, static_cast<const il_type*>(a->value));
      });
    } else if (a->arg_kind == tak_type) {
      mangle_type(st, static_cast<const il_type*>(a->value));
    } else if (a->arg_kind == tak_nontype) {
      const auto* c = static_cast<const il_constant*>(a->value);
      if (c && c->kind == ck_template_param && c->template_param.form == 0 && c->template_param.word16 == 1 &&
          c->template_param.value16 >= 1) {
        // A non-type parameter of the enclosing template, as an expression
        // ("sp": a pack's expansion).
        const int index = c->template_param.value16;
        st.out += (a->flags & taf_pack_expansion) ? "Xsp" : "X";
        st.out += index == 1 ? std::string("T_E") : "T" + std::to_string(index - 2) + "_E";
        continue;
      }
      if (c && is_deferred_bound(c)) {
        // Computed from the template's parameters: the expression.
        const decltype_operand_node* n = deferred_bound_operand(c);
        if (!n) cannot_mangle("template arguments of this form");
        st.out += "X";
        decltype_expression(st, n);
        st.out += "E";
        continue;
      }
      if (c && (c->kind == ck_address || c->kind == ck_ptr_to_member)) {
        entity_argument(st, c);
        continue;
      }
      if (!c || c->kind != ck_integer) cannot_mangle("template arguments that are not integers or types");
      if (c->type && skip_typerefs(c->type)->kind == tk_nullptr) {
        // The null pointer has no value to write.
        st.out += "LDnE";
        continue;
      }
      st.out += "L";
      mangle_type(st, c->type, 0x80);
      const bool negative = is_signed_integer_type(c->type) && target_integer_as_signed(c->integer_value) < 0;
      if (negative) st.out += "n" + std::to_string(-static_cast<uint64_t>(c->integer_value.bits));
      else st.out += std::to_string(c->integer_value.bits);
      st.out += "E";
    } else if (a->flags & taf_pack_expansion) {
      // "C...": a pack of templates expanded, a candidate like "T...".
      substitutable(st, [&](mangle_state& s) {
        s.out += "Dp";
        template_name_argument(s, static_cast<const il_template*>(a->value));
      });
    } else {
      template_name_argument(st, static_cast<const il_template*>(a->value));
    }
  }
  if (in_pack) st.out += "E";
  st.out += "E";
}

// A function template instance: the template's name with the arguments,
// then the result and parameter types of the template's own signature (a
// constructor template's instance has no result). An instance is never
// marked internal ("L"), not even one of a static template or one over
// a type of the unit's own (a closure of a function): its arguments tell
// it apart, and the reference compiler names them so.
void instance_encoding(mangle_state& st, const il_routine* r, const char* variant_code) {
  const il_type* signature = skip_typerefs(instance_template_signature(r));
  if (!signature || signature->kind != tk_routine || !r->header.name || r->special_kind == sfk_destructor)
    cannot_mangle("this template instance");
  const bool conversion = r->special_kind == sfk_conversion;
  const operator_name* op = conversion ? nullptr : operator_of(r->header.name);
  const bool member = entity_is_class_member(&r->header);
  const bool constructor = r->special_kind == sfk_constructor;
  std::vector<name_component> prefix = name_prefix(r->header.parent_scope);
  if (member && prefix.empty()) cannot_mangle("members of this class");
  const char* constructor_code = variant_code ? variant_code : "C1";
  std::string name;
  if (constructor) name = constructor_code;
  std::vector<name_component> whole = prefix;
  whole.push_back(name_component{constructor ? constructor_code : r->header.name, false, nullptr, {}, nullptr});
  if (op) {
    // An operator's code, its unary form by the template's own operands.
    const il_routine_type_supplement* own = signature->routine.routine_supplement;
    const int operands = parameter_count(signature) + (member && own && own->this_class ? 1 : 0);
    name += op->unary && operands == 1 ? op->unary : op->code;
  } else if (const char* suffix = constructor ? nullptr : literal_operator_suffix(r->header.name)) {
    name += "li";
    source_name(name, suffix);
  } else if (!constructor) {
    source_name(name, r->header.name);
  }
  // No ABI tags: the result type is spelled in the name, and g++ 12 leaves
  // out a function template's own tags.
  const bool std_only = prefix.size() == 1 && prefix[0].is_std;
  if (!prefix.empty() && !std_only) {
    st.out += "N";
    const il_routine_type_supplement* sup = skip_typerefs(r->type)->routine.routine_supplement;
    if (member && sup && sup->this_class) st.out += member_qualifier_text(sup);
    emit_prefix(st, prefix);
    if (conversion) {
      // "cv" and the result type over the template's parameters.
      const std::size_t start = st.out.size();
      st.out += "cv";
      mangle_type(st, signature->routine.return_type);
      st.substitutions.push_back(prefix_key(prefix, prefix.size()) + st.out.substr(start));
    } else {
      st.out += name;
      st.substitutions.push_back(prefix_key(whole, whole.size()));
    }
    template_arguments(st, r->template_args);
    st.out += "E";
  } else if (conversion) {
    cannot_mangle("conversion function templates of this class");
  } else {
    st.out += std_only ? "St" + name : name;
    st.substitutions.push_back(std_only ? "St" + name : name);
    template_arguments(st, r->template_args);
  }
  if (!constructor && !conversion) mangle_type(st, signature->routine.return_type);
  bare_function_type(st, signature);
}

}  // namespace

namespace {

// <encoding> of a routine: its name and parameter types.
void routine_encoding(mangle_state& st, const il_routine* r, const char* variant_code) {
  check_nesting_depth("local class");
  if (r->routine_flags[6] & rf6_template_instance) {
    instance_encoding(st, r, variant_code);
    return;
  }
  if (r->template_args || r->template_ref) cannot_mangle("template instances");
  const il_type* type = skip_typerefs(r->type);
  if (!type || type->kind != tk_routine) cannot_mangle("a routine without routine type");
  const il_routine_type_supplement* sup = type->routine.routine_supplement;
  const bool member = entity_is_class_member(&r->header);
  std::string name;
  bool conversion = false;
  // A constructor or destructor is named for the complete object unless
  // another variant is asked for.
  if (variant_code && (r->special_kind == sfk_constructor || r->special_kind == sfk_destructor)) {
    name = variant_code;
  } else if (r->special_kind == sfk_constructor) {
    name = "C1";
  } else if (r->special_kind == sfk_destructor) {
    name = "D1";
  } else if (r->special_kind == sfk_conversion) {
    // "cv" and the conversion type, written after the class's name, whose
    // parts it may repeat ("operator T&" of W<const int>: cvRS0_).
    conversion = true;
  } else if (const char* suffix = literal_operator_suffix(r->header.name)) {
    name = "li";
    source_name(name, suffix);
  } else if (const operator_name* op = operator_of(r->header.name)) {
    const int operands = parameter_count(type) + (member && sup && sup->this_class ? 1 : 0);
    name = op->unary && operands == 1 ? op->unary : op->code;
  } else {
    source_name(name, r->header.name);
  }
  if (!conversion && r->special_kind != sfk_constructor && r->special_kind != sfk_destructor)
    name += abi_tags_text(routine_abi_tags(r));
  local_root local;
  std::vector<name_component> prefix = name_prefix(r->header.parent_scope, &local);
  if (member && prefix.empty()) cannot_mangle("members of this class");
  const std::string cv = member && sup && sup->this_class ? member_qualifier_text(sup) : std::string();
  // A conversion's type is written after its class's name, whose
  // parts it may refer to.
  const std::function<void(mangle_state&)> conversion_name = [&](mangle_state& s) {
    s.out += "cv";
    mangle_type(s, type->routine.return_type);
  };
  const il_type* cls = r->header.symbol && symbol_is_member(r->header.symbol) ? static_cast<const il_type*>(r->header.symbol->parent) : nullptr;
  const generic_lambda_signature* sig = cls ? generic_closure_signature(cls) : nullptr;
  const std::vector<il_type*>* deduced = sig ? generic_instance_arguments(r) : nullptr;
  if (deduced) {
    // A generic lambda's call operator is an instance of a member template:
    // its template arguments, the template's result type ("auto": "Da")
    // and its parameter types over the template parameters.
    const std::function<void(mangle_state&)> instance_name = [&](mangle_state& s) {
      s.out += name;
      if (s.record) s.substitutions.push_back(std::string(1, template_head_mark) + "closure template " + name);
      generic_template_arguments(s, *sig, *deduced);
    };
    emit_name(st, prefix, name.c_str(), false, cv.c_str(), local, &instance_name);
    if (sig->written_return) mangle_type(st, sig->written_return);
    else st.out += "Da";
    generic_lambda_parameters(st, *sig);
    return;
  }
  const il_routine* converted = sig ? generic_conversion_call_operator(r) : nullptr;
  if (const std::vector<il_type*>* args = converted ? generic_instance_arguments(converted) : nullptr) {
    // Its conversion to a function pointer and the static invoker "_FUN"
    // are instances of templates over the call operator's parameters too:
    // the conversion named by the pointer type over them, the invoker with
    // the result and parameter types of its template.
    const bool conversion = r->special_kind == sfk_conversion;
    const std::function<void(mangle_state&)> instance_name = [&](mangle_state& s) {
      if (conversion) {
        s.out += "cv";
        substitutable(s, [&](mangle_state& p) {
          p.out += "P";
          substitutable(p, [&](mangle_state& f) {
            f.out += "F";
            generic_invoker_result(f, cls, *sig);
            generic_lambda_parameters(f, *sig);
            f.out += "E";
          });
        });
      } else {
        s.out += name;
      }
      if (s.record) s.substitutions.push_back(std::string(1, template_head_mark) + "closure template " + name);
      generic_template_arguments(s, *sig, *args);
    };
    emit_name(st, prefix, name.c_str(), false, cv.c_str(), local, &instance_name);
    if (conversion) {
      st.out += "v";
    } else {
      generic_invoker_result(st, cls, *sig);
      generic_lambda_parameters(st, *sig);
    }
    return;
  }
  // An inherited constructor is named "CI1"/"CI2" and the base class it
  // comes from.
  const il_type* inherited = r->special_kind == sfk_constructor ? inherited_constructor_base(r) : nullptr;
  // One inherited from an instance of the base's constructor template is
  // named as that template's instance: its arguments after the base, and
  // the parameter types of the template's own signature.
  const il_routine* instance = inherited ? inherited_constructor_instance(r) : nullptr;
  const il_type* signature = instance ? skip_typerefs(instance_template_signature(instance)) : nullptr;
  if (instance && (!signature || signature->kind != tk_routine)) cannot_mangle("this inherited constructor");
  const std::function<void(mangle_state&)> inherited_name = [&](mangle_state& s) {
    const std::size_t start = s.out.size();
    s.out += "CI";
    s.out += name.substr(1);
    mangle_type(s, inherited);
    if (!instance) return;
    s.substitutions.push_back(prefix_key(prefix, prefix.size()) + s.out.substr(start));
    template_arguments(s, instance->template_args);
  };
  emit_name(st, prefix, name.c_str(), !member && is_internal(r->sclass, r->header.parent_scope), cv.c_str(), local,
            conversion ? &conversion_name : inherited ? &inherited_name : nullptr);
  bare_function_type(st, signature ? signature : type);
}

}  // namespace

std::string mangled_name_of_routine(const il_routine* r) { return mangled_name_of_routine(r, nullptr); }

std::string mangled_name_of_routine(const il_routine* r, const char* variant_code) {
  fresh_name fresh;
  naming_here here(r->header.position);
  mangle_state st;
  st.out = "_Z";
  routine_encoding(st, r, variant_code);
  return st.out;
}

std::string mangled_name_of_variable(const il_variable* v) {
  fresh_name fresh;
  naming_here here(v->header.position);
  mangle_state st;
  st.out = "_Z";
  if (v->template_args) {
    // A variable template instance: its name with the arguments, never
    // marked internal.
    std::vector<name_component> whole = name_prefix(v->header.parent_scope);
    whole.push_back(name_component{v->header.name, false, v->template_args, {}, nullptr,
                                   abi_tags_text(variable_abi_tags(v))});
    const bool nested = whole.size() > 1 && !(whole.size() == 2 && whole[0].is_std);
    if (nested) st.out += "N";
    emit_prefix(st, whole);
    if (nested) st.out += "E";
    return st.out;
  }
  std::string name;
  source_name(name, v->header.name);
  name += abi_tags_text(variable_abi_tags(v));
  const bool member = entity_is_class_member(&v->header);
  emit_name(st, name_prefix(v->header.parent_scope), name.c_str(),
            !member && is_internal(v->sclass, v->header.parent_scope));
  return st.out;
}

std::string mangled_name_of_local_static(const il_variable* v, const char* routine_name, int index) {
  fresh_name fresh;
  std::string out = "_ZZ";
  if (routine_name && std::strncmp(routine_name, "_Z", 2) == 0) {
    out += routine_name + 2;
  } else {
    source_name(out, routine_name ? routine_name : "");
  }
  out += "E";
  source_name(out, v->header.name);
  // The second and later statics of one name are numbered from 0.
  if (index > 0) {
    const int n = index - 1;
    out += n < 10 ? "_" + std::to_string(n) : "__" + std::to_string(n) + "_";
  }
  return out;
}

std::string mangled_type_text(const il_type* type) {
  fresh_name fresh;
  mangle_state st;
  mangle_type(st, type);
  return st.out;
}

const char* mangle_routine_name(il_routine* r) {
  if (r->header.external_name) return r->header.external_name;
  if (!routine_needs_mangled_name(r)) return r->header.name;
  r->header.external_name = copy_string_to_il(mangled_name_of_routine(r).c_str(), true);
  return r->header.external_name;
}

const char* mangle_variable_name(il_variable* v) {
  if (v->header.external_name) return v->header.external_name;
  if (!variable_needs_mangled_name(v)) return v->header.name;
  v->header.external_name = copy_string_to_il(mangled_name_of_variable(v).c_str(), true);
  return v->header.external_name;
}

bool routine_named_only(const il_routine* r) {
  return (r->routine_flags[6] & rf6_named_only) && !r->region;
}

namespace {

void name_scope_entities(il_scope* scope, bool file_scope) {
  check_nesting_depth("namespace");
  for (il_routine* r = scope->routines; r; r = r->next)
    if (!routine_named_only(r)) mangle_routine_name(r);
  for (il_variable* v = scope->variables; v; v = v->next)
    if (!file_scope || v->sclass == sc_static) mangle_variable_name(v);
  for (il_namespace* ns = scope->namespaces; ns; ns = ns->next)
    if (!ns->is_alias && ns->namespace_scope) name_scope_entities(ns->namespace_scope, false);
}

}  // namespace

naming_batch::naming_batch() { begin_naming(); }
naming_batch::~naming_batch() { end_naming(); }

void assign_external_names(int) {
  naming_batch batch;
  if (file_scope_il_scope) name_scope_entities(file_scope_il_scope, true);
}
