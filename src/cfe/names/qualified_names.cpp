/*
 * Reads a possibly qualified C++ name and folds it into one identifier token whose locator carries
 * the qualifier, the flags and the scan result. scan_qualified_name takes the components in turn:
 * each is looked up in the qualifier before it, has its template arguments read, and is then
 * classified as the qualifier of the next; scan_state carries this between the steps. The scan
 * works on the global current token, moving it forward as it goes. Qualifiers are written to a
 * chain of shared records, and name references point to those records, so both can be compared by
 * address.
 */
#include "cfe/template/class_templates.h"
#include "cfe/names/qualified_names.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

#include "cfe/class/base_lookup.h"
#include "cfe/class/nested_instance_classes.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/expr/expr_services.h"
#include "cfe/decl/decl_services.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/ident_chars.h"
#include "cfe/lex/line_reader.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/lookup_results.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/names/placeholders.h"
#include "cfe/template/dependent_names.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/special_names.h"
#include "cfe/names/symbols.h"
#include "cfe/names/template_ids.h"
#include "cfe/names/using_directives.h"
#include "cfe/template/template_services.h"
#include "cfe/types/types.h"

namespace {

// The qualifier records of the unit, shared among equal ones.
qualifier_record* qualifier_records;

// The records of each owner list by what they hold: a unit of many
// template instances writes thousands of distinct qualifiers.
struct qualifier_key {
  qualifier_record** owner;
  void* entity;
  // Comparing the address is enough, because equal prefixes were already reduced to one record:
  // for A::B:: the key of B holds the record of A.
  qualifier_record* previous;
  std::string_view text;
  bool is_class;
  bool operator==(const qualifier_key&) const = default;
};
// The text is hashed by content, matching the key's comparison, and the other fields are mixed in
// one after another, so the position of a pointer in the key matters as well as its value.
struct qualifier_key_hash {
  size_t operator()(const qualifier_key& k) const {
    size_t h = std::hash<std::string_view>()(k.text);
    for (uintptr_t w : {reinterpret_cast<uintptr_t>(k.owner), reinterpret_cast<uintptr_t>(k.entity),
                        reinterpret_cast<uintptr_t>(k.previous), uintptr_t(k.is_class)})
      h = (h ^ w) * 0x9E3779B97F4A7C15ull + (h >> 29);
    return h;
  }
};
std::unordered_map<qualifier_key, qualifier_record*, qualifier_key_hash> qualifier_index;

bool cpp() { return lookup_in_cplusplus(); }
bool gnu_cpp() { return fe_settings.gnu_cpp_mode != 0; }
bool cfront() { return fe_settings.cfront_2_1_mode || fe_settings.cfront_3_0_mode; }
bool microsoft_bugs() { return fe_switch(opt_microsoft_bugs) != 0; }
// This is the live token's locator: next_token replaces its contents, so whatever is needed
// afterwards must be copied out first.
name_locator& cur() { return current_token.locator; }

}  // namespace

void reset_qualifier_records() {
  // List and index go together: an entry left in the index would hand out a record of the previous
  // unit.
  qualifier_records = nullptr;
  qualifier_index.clear();
}

const char* qualifier_record_text(const void* record) {
  return record ? static_cast<const qualifier_record*>(record)->text : nullptr;
}

// Returns the existing record or adds one at the head of the owner's list. For A::B::x the record
// of A has no previous and that of B points to it; a later A::B::y gets the same two back. The
// text must not be null, and the result is shared, so callers must not change it.
qualifier_record* record_qualifier(qualifier_record** owner, void* entity, qualifier_record* previous,
                                   const char* text, bool is_class) {
  auto found = qualifier_index.find({owner, entity, previous, text, is_class});
  if (found != qualifier_index.end()) return found->second;
  int saved;
  switch_to_file_scope_region(&saved);
  auto* r = static_cast<qualifier_record*>(alloc_in_region(sizeof(qualifier_record), current_region));
  size_t n = std::strlen(text);
  r->text = static_cast<char*>(alloc_in_region(n + 1, current_region));
  std::memcpy(r->text, text, n + 1);
  restore_region(saved);
  r->entity = entity;
  r->previous = previous;
  r->is_class = is_class;
  r->next = *owner;
  *owner = r;
  // The key views the record's own copy of the text, because the caller's buffer need not live as
  // long as the index.
  qualifier_index.emplace(qualifier_key{owner, entity, previous, r->text, is_class}, r);
  return r;
}

// --- Small tests ---------------------------------------------------------------------------

bool is_template_symbol(const fe_symbol* s) {
  s = symbol_target(const_cast<fe_symbol*>(s));
  if (!s) return false;
  if (s->kind == sk_class_template || s->kind == sk_function_template || s->kind == sk_variable_template) return true;
  // One function template among the overloads is enough to make the whole set count as a template.
  if (s->kind == sk_overloaded_function) {
    for (const fe_symbol* m = static_cast<const fe_symbol*>(s->data); m; m = m->next_binding)
      if (symbol_target(const_cast<fe_symbol*>(m))->kind == sk_function_template) return true;
    return false;
  }
  // The injected name of a class template instance may also be followed by template arguments.
  return is_injected_class_name(s) && (s->flags2 & sf2_injected_instance);
}

// Restricts typedefs only; a symbol of another kind passes. A typedef of an enumeration passes if
// it is a class member or if microsoft_version is above 1399: at namespace scope, 1310 refuses it
// and 1400 takes it.
bool ms_qualifier_acceptable(const fe_symbol* s) {
  s = symbol_target(const_cast<fe_symbol*>(s));
  if (!s) return false;
  if (s->kind != sk_type) return true;
  il_type* t = skip_typerefs(static_cast<il_type*>(s->data));
  if (!t) return false;
  if (is_class_type(t) || t->kind == tk_template_param) return true;
  return is_enum_type(t) && (symbol_is_member(s) || fe_settings.microsoft_version > 1399);
}

// True only in GNU mode with a version below 40101, inside a template, for the class whose scope
// is innermost, and only if that class comes from a template.
bool is_current_instantiation(il_type* cls, bool) {
  if (!gnu_cpp() || fe_settings.gnu_version >= 40101) return false;
  cls = skip_typerefs(cls);
  if (!cls || !is_class_type(cls) || template_scope_depth < 0) return false;
  il_type* open = skip_typerefs(innermost_class_scope_type());
  return open == cls && cls->class_part.class_supplement &&
         cls->class_part.class_supplement->template_ref;
}

// A quick look at the raw characters that saves peeking a token. True means the name surely ends
// here; false only means that the caller has to peek properly.
bool name_cannot_continue() {
  // The cursor stands right behind the current token only while no pushed-back or replayed tokens
  // are waiting.
  if (pushed_back_tokens || replay_stack || !scan_cursor) return false;
  const char* p = scan_cursor;
  while (*p == ' ' || *p == '\t') ++p;
  unsigned char c = static_cast<unsigned char>(*p);
  // A line end or a possible comment hides what comes next, so the answer is left to the scanner.
  if (c < 0x20 || c == '/' || c == 0x7f) return false;
  if (c >= '0' && c <= '9') return true;
  if (is_identifier_byte(c) || c >= 0x80 || c == '\\') return false;
  switch (c) {
    case ':':
      // In "a ? b : c" the single colon ends b, while in "A::b" the second colon means that A may
      // go on.
      return p[1] != ':';
    case '<':
    case '#':
      return false;
    case '.':
      return !(cfront() || microsoft_bugs());
    default:
      return true;
  }
}

// The global test comes first, so "::A::x" with both forms forbidden gets error 282 alone. The
// operator test is separate and can add error 504 to either; a destructor name does not trigger
// it.
bool check_name_restrictions(source_position position, uint32_t F) {
  const name_locator& L = cur();
  bool issued = false;
  if (L.qual_flags & lqf_qualified) {
    if ((L.qual_flags & lqf_global) && (F & qnf_no_global)) {
      error_at(282, &position);
      issued = true;
    } else if (F & qnf_no_qualified) {
      error_at(284, &position);
      issued = true;
    }
  } else if ((L.qual_flags & lqf_global) && (F & qnf_no_global)) {
    error_at(282, &position);
    issued = true;
  }
  if ((L.qual_flags & (lqf_operator | lqf_conversion)) && (F & qnf_no_operator)) {
    error_at(504, &position);
    issued = true;
  }
  return issued;
}

// Looks the name up where the context symbol was declared: its class, its namespace, or the global
// namespace if it has no parent and carries the number of the outermost scope. Ordinary lookup is
// the last resort, unless the caller rules it out.
fe_symbol* lookup_in_context_of(uint32_t w, name_locator* L, fe_symbol* context, bool global,
                                bool no_ordinary) {
  fe_symbol* r = nullptr;
  if (global) {
    r = lookup_in_global_namespace(L, w);
  } else if (context && symbol_is_member(context)) {
    r = lookup_in_scope_of(L, static_cast<il_type*>(context->parent), w);
  } else if (context && context->parent) {
    r = lookup_in_namespace_qualified(static_cast<il_namespace*>(context->parent), L, w);
  } else if (context && context->scope_number == (scope_stack_depth >= 0 ? scope_stack[0].number : 0)) {
    r = lookup_in_global_namespace(L, w);
  } else if (!no_ordinary) {
    r = lookup_identifier(L, w);
  }
  // A class template counts as not found here.
  if (r && r->kind == sk_class_template) return nullptr;
  return r;
}

// Chooses between two finds for a name after "." or "->": r from the object's class and c from the
// surrounding context, as lookup_first_component passes them. If one is missing the other is the
// answer.
fe_symbol* resolve_member_access_lookup(fe_symbol* r, fe_symbol* c, bool template_args,
                                        bool caller_flag, il_type* object_type) {
  if (!c) return r;
  if (!r) return c;
  fe_symbol* rt = symbol_target(r);
  fe_symbol* ct = symbol_target(c);
  auto template_like = [](const fe_symbol* t) {
    return t->kind == sk_class_template || t->kind == sk_function_template;
  };
  if (template_args && !template_like(rt)) {
    // When the class's own name turned up its constructor, template arguments cannot belong to
    // that, so the name from the context is meant.
    if (special_kind_of_routine_symbol(rt) == sfk_constructor) return c;
    if (!is_placeholder_symbol(rt)) return r;
    if (ct->kind == sk_class_template) return c;
    if (!(is_template_symbol(ct))) return r;
    if (!gnu_cpp() && !fe_settings.microsoft_mode) return r;
    if (template_scope_depth < 0) return c;
    return c;
  }
  if (template_like(rt) && ct->kind != sk_class_template &&
      !(is_injected_class_name(ct) && (ct->flags2 & sf2_injected_instance)))
    return r;
  // Both lookups reached the same entity; answering c lets the caller keep the locator it already
  // has.
  if (rt == ct) return c;
  il_type* r_type = type_of_type_symbol(rt);
  il_type* c_type = type_of_type_symbol(ct);
  if (is_injected_class_name(rt) && is_tag_symbol(ct) && skip_typerefs(r_type) == skip_typerefs(c_type))
    return c;
  if (is_placeholder_symbol(rt)) return c;
  if (is_type_symbol(rt) && is_type_symbol(ct)) {
    // Two type names: these modes take the class's one without comparing them, the others accept c
    // only if both name the same type.
    if (fe_settings.microsoft_mode || (gnu_cpp() && fe_settings.gnu_version >= 30300)) return r;
    if (skip_typerefs(r_type) == skip_typerefs(c_type)) return c;
  }
  (void)object_type;
  // Two different entities remain, which is message 914. With template arguments the member wins,
  // with a warning outside strict mode; with neither flag the context's name wins and the severity
  // is the strict error one.
  bool prefer_r = template_args || caller_flag;
  fe_symbol* first = prefer_r ? r : c;
  fe_symbol* second = prefer_r ? c : r;
  int severity = prefer_r ? (fe_settings.strict_mode ? strict_error_severity : ds_warning)
                          : strict_error_severity;
  diag_at_inserts(severity, 914, &error_position, "nn", first, second);
  return first;
}

// --- Name references ---------------------------------------------------------------------

void make_name_reference(const name_locator* L, name_reference* ref) {
  *ref = name_reference{};
  ref->qualifier = static_cast<qualifier_record*>(L->qualifier_record);
  if (L->qual_flags & lqf_global) ref->flags |= 0x01;
  if (L->name_flags & lnf_class_qualified) ref->flags |= 0x02;
  if (L->name_flags & lnf_super_qualifier) ref->flags |= 0x04;
  ref->template_context = template_scope_depth >= 0;
  if (L->qual_flags & lqf_destructor) ref->destructor_type = locator_special_type(L);
  // Only the number of arguments is kept: f<int, char> gives 2, a name without a template-id gives
  // 0.
  int count = 0;
  if (L->name_flags & lnf_template_id)
    for (const il_template_arg* a = static_cast<const il_template_arg*>(L->template_args); a; a = a->next)
      ++count;
  ref->template_arg_count = count;
  ref->identifier = L->identifier;
}

// The reference passed in may be a local of the caller, as in current_name_reference: what goes
// into the list is a copy. Qualifiers are compared by address, which works because
// record_qualifier shares equal ones.
name_reference* intern_name_reference(const name_reference* ref, name_reference** owner) {
  for (name_reference* r = *owner; r; r = r->next)
    if (r->qualifier == ref->qualifier && r->flags == ref->flags &&
        r->template_context == ref->template_context && r->destructor_type == ref->destructor_type &&
        r->template_arg_count == ref->template_arg_count && r->identifier == ref->identifier)
      return r;
  auto* r = static_cast<name_reference*>(alloc_in_region(sizeof(name_reference), 0));
  *r = *ref;
  // Set after the copy, which would otherwise overwrite the link with the caller's value.
  r->next = *owner;
  *owner = r;
  return r;
}

name_reference* current_name_reference(name_reference** owner) {
  name_reference ref;
  make_name_reference(&cur(), &ref);
  return intern_name_reference(&ref, owner);
}

// --- The scan -------------------------------------------------------------------------------

namespace {

enum class qualifier_kind { none, global, cls, ns, enumeration, dependent, super, accessor };

struct scan_state {
  uint32_t F;
  il_type* object_type;
  bool quiet;
  bool error = false;
  // A "template" keyword was seen, so the name is treated as a template name even where lookup
  // finds nothing.
  bool template_flag = false;
  bool period_separator = false;
  bool destructor_context = false;
  bool leading_global = false;
  qualifier_kind qkind = qualifier_kind::none;
  // Untyped; qkind tells how to read it. It is a namespace for ns and a type for cls, enumeration,
  // dependent and super, so the two must be set together.
  void* qualifier = nullptr;
  fe_symbol* qualifier_symbol = nullptr;
  fe_symbol* accessor_owner = nullptr;
  qualifier_record* record = nullptr;
  bool any_component = false;
  bool keep_symbol = false;

  // Quiet mode holds back the message but still marks the scan as failed. The mark is not cleared
  // again, so later components are read without being classified or recorded.
  void fail(int message, const source_position* at) {
    if (!quiet && message) error_at(message, at);
    error = true;
  }
  bool separator_follows() {
    std::uint32_t serial;
    token_kind k = peek_token_kind(&serial, nullptr);
    return k == tok_colon_colon || (period_separator && k == tok_dot);
  }
};

bool is_class_qualifier_symbol(const fe_symbol* t) {
  if (t->kind == sk_class_or_struct || t->kind == sk_union) return true;
  if (t->kind == sk_type) {
    il_type* ty = skip_typerefs(static_cast<il_type*>(t->data));
    return ty && is_class_type(ty);
  }
  return false;
}

// After a component's lookup: anachronism, result checks, "template".
void after_component_lookup(scan_state& st, fe_symbol* r) {
  if (cur().state_flags & nls_anachronism)
    diag_at_entity(anachronism_severity, 408, &cur().position, r);
  // Only members and ambiguous finds are checked here; the check may put the locator in error,
  // which the next test picks up.
  if (r && lookup_in_cplusplus() &&
      (symbol_is_member(symbol_target(r)) || lookup_result_is_ambiguous(cur().symbol)))
    check_lookup_result(&cur());
  if (cur().state_flags & nls_in_error) st.error = true;
  if (st.template_flag && r && !is_template_symbol(r) && !st.quiet)
    diag_at(strict_discretionary_severity, 948, &cur().position);
}

// Template arguments of a component (steps 6 and 7.8).
fe_symbol* component_template_id(scan_state& st, fe_symbol* r) {
  std::uint32_t serial;
  token_kind next = peek_token_kind(&serial, nullptr);
  fe_symbol* t = symbol_target(r);
  bool takes_args =
      t && (t->kind == sk_class_or_struct || t->kind == sk_union || t->kind == sk_class_template ||
            t->kind == sk_function_template || t->kind == sk_variable_template || t->kind == sk_overloaded_function ||
            t->kind == sk_type ||
            t->kind == sk_undefined);
  // A class template or the injected name of an instance goes to the argument scan even without
  // "<", so that the scan can settle what the bare name means. Other symbols need a "<", and an
  // unknown name needs the "template" keyword as well.
  bool go = (t && (t->kind == sk_class_template || (is_injected_class_name(t) && (t->flags2 & sf2_injected_instance)))) ||
            (next == tok_less && takes_args) || (st.template_flag && next == tok_less);
  if (!go) return r;
  bool error = false;
  fe_symbol* result = scan_template_args_for_name(r, next, st.F, &error);
  if (error) st.error = true;
  st.keep_symbol = true;
  return result;
}

// Classifies the component as a qualifier (step 7.1); false after an error.
// An enumeration qualifies with the enum_qualifiers setting (in old
// Microsoft modes a scoped one only).
bool enumeration_qualifies(scan_state& st, il_type* ty) {
  if (!ty || !lookup_modes.enum_qualifiers || !is_enum_type(ty)) return false;
  bool old_ms = fe_settings.microsoft_mode && fe_settings.microsoft_version < 1400 && fe_settings.std_version < 201103L;
  if (old_ms && !is_scoped_enum_type(ty)) return false;
  st.qkind = qualifier_kind::enumeration;
  st.qualifier = skip_typerefs(ty);
  return true;
}

// A type other than a class before "::" (a typedef's, a decltype's): an
// enumeration, or a type that depends on template parameters.
bool classify_type_qualifier(scan_state& st, il_type* ty, const source_position& at) {
  if (enumeration_qualifies(st, skip_typerefs(ty))) return true;
  if (is_dependent_type_for_lookup(ty)) {
    st.qkind = qualifier_kind::dependent;
    st.qualifier = ty;
    return true;
  }
  // The caller gets the type in the message, while a quiet scan only sees the error mark.
  if (!st.quiet) error_at_type(2675, &at, ty);
  st.error = true;
  st.qkind = qualifier_kind::none;
  return false;
}

// Typedefs and namespace aliases are stripped, so the next lookup runs in the real class or
// namespace. Something that cannot qualify gives error 277, or 478 if a destructor name is being
// read.
bool classify_qualifier(scan_state& st, fe_symbol* r) {
  fe_symbol* t = symbol_target(r);
  const source_position at = cur().position;
  st.qualifier_symbol = r;
  if (t && is_class_qualifier_symbol(t)) {
    st.qkind = qualifier_kind::cls;
    st.qualifier = skip_typerefs(static_cast<il_type*>(t->data));
    return true;
  }
  if (t && t->kind == sk_namespace) {
    st.qkind = qualifier_kind::ns;
    st.qualifier = skip_namespace_aliases(static_cast<il_namespace*>(t->data));
    return true;
  }
  if (t && t->kind == sk_enum && enumeration_qualifies(st, static_cast<il_type*>(t->data))) return true;
  if (t && t->kind == sk_type) return classify_type_qualifier(st, static_cast<il_type*>(t->data), at);
  st.fail(st.destructor_context ? 478 : 277, &at);
  st.qkind = qualifier_kind::none;
  return false;
}

// Lookup options of a component (steps 5 and 7.7).
uint32_t component_options(const scan_state& st, token_kind next) {
  // For B in "A::B::" the word is lkf_qualifier. For B in "A::B<" with no special flags it is
  // lkf_template_args_follow | lkf_past_namespace, the second bit coming from the last branch.
  bool args = next == tok_less || st.template_flag;
  uint32_t w = args ? lkf_template_args_follow : lkf_qualifier;
  if (args && st.template_flag) w |= lkf_past_namespace;
  if (st.F & qnf_keep_injected) {
    w |= lkf_keep_injected_name;
    if (args && (gnu_cpp() || (scope_stack_depth >= 0 &&
                               scope_flag(scope_stack[scope_stack_depth], sfl_gnu_template_context))))
      w |= lkf_past_namespace;
  } else if (st.F & qnf_cli_builtin_qualifier) {
    w |= lkf_special_qualifier;
  } else if (args) {
    w |= lkf_past_namespace;
  }
  if (st.F & qnf_lookup_bit26) w |= lkf_no_enclosing_class_fix;
  return w;
}

fe_symbol* lookup_first_component(scan_state& st, uint32_t w, bool destructor_lookahead) {
  fe_symbol* r = lookup_identifier(&cur(), w);
  il_type* o = skip_typerefs(st.object_type);
  if (o && is_class_type(o) && !is_incomplete_type(o)) {
    // The class lookup works on a copy because a lookup leaves its findings in the locator. The
    // copy replaces the current locator only if the member is chosen, so symbol and locator stay a
    // pair.
    name_locator copy = cur();
    copy.symbol = nullptr;
    fe_symbol* m = lookup_in_scope_of(&copy, o, w | lkf_base_lookup_flag | lkf_keep_injected_name_2);
    // The object's own class name before "::" names the class (p->B::g()),
    // not its constructor; an instance of a template has the name as a member.
    fe_symbol* own = o->header.symbol;
    if ((w & lkf_qualifier) && own && own->identifier == copy.identifier &&
        (own->kind == sk_class_or_struct || own->kind == sk_union)) {
      auto* cs = static_cast<symbol_class_supplement*>(own->supplement);
      if (!(cs && cs->injected_name)) m = copy.symbol = own;
    }
    bool args = w & lkf_template_args_follow;
    fe_symbol* chosen = resolve_member_access_lookup(m, r, args, false, o);
    if (chosen == m && m) cur() = copy;
    r = chosen;
  }
  // A second try without options. Outside a destructor name, a find is kept only if
  // ms_qualifier_acceptable refuses it; the loop in scan_qualified_name then stops before the "::"
  // instead of reporting a bad qualifier.
  if (!r && (destructor_lookahead || (microsoft_bugs() && fe_settings.microsoft_version < 1300 && !st.quiet))) {
    clear_locator_cache(&cur());
    r = lookup_identifier(&cur(), 0);
    if (r && !destructor_lookahead && ms_qualifier_acceptable(r)) r = nullptr;
  }
  // Before "::~" only a type makes sense, so a variable or function of that name is passed over
  // and the lookup repeated; if that finds no type either, the name counts as not found.
  if (r && destructor_lookahead && !is_type_symbol(symbol_target(r))) {
    clear_locator_cache(&cur());
    r = lookup_identifier(&cur(), 0);
    if (r && !is_type_symbol(symbol_target(r))) r = nullptr;
    st.destructor_context = true;
  }
  return r;
}

fe_symbol* lookup_component_in_qualifier(scan_state& st, uint32_t w, bool destructor_lookahead) {
  fe_symbol* r = nullptr;
  switch (st.qkind) {
    case qualifier_kind::ns:
      r = lookup_in_namespace_qualified(static_cast<il_namespace*>(st.qualifier), &cur(), w);
      break;
    case qualifier_kind::global:
      r = lookup_in_global_namespace(&cur(), w);
      break;
    case qualifier_kind::enumeration:
      r = find_name_in_class_list(&cur(), static_cast<il_type*>(st.qualifier));
      break;
    case qualifier_kind::super:
      r = lookup_dependent_member(&cur(), w);
      break;
    case qualifier_kind::cls:
    case qualifier_kind::dependent:
      r = lookup_in_scope_of(&cur(), static_cast<il_type*>(st.qualifier), w);
      break;
    default:
      break;
  }
  // The repeated call has the lookahead turned off, so the recursion ends after one step.
  if (destructor_lookahead && r && !is_type_symbol(symbol_target(r))) {
    clear_locator_cache(&cur());
    r = lookup_component_in_qualifier(st, 0, false);
    if (r && !is_type_symbol(symbol_target(r))) r = nullptr;
    st.destructor_context = true;
  }
  return r;
}

// Is "::" then "~" (or "!") ahead?
bool destructor_ahead() {
  token_kind second = tok_error;
  token_kind first = peek_two_token_kinds(&second, tok_colon_colon);
  return first == tok_colon_colon &&
         (second == tok_tilde || (second == tok_exclaim && (fe_settings.cppcli_enabled || fe_settings.cppcx_enabled)));
}

// "decltype(auto)" is a placeholder, never a qualifier.
bool decltype_auto_ahead() {
  token_kind second = tok_error;
  return peek_two_token_kinds(&second, tok_lparen) == tok_lparen && second == tok_auto;
}

void record_component(scan_state& st, const char* text) {
  // Enumerations and dependent types are recorded as classes, because their entity is a type; the
  // other kinds are recorded as not being classes.
  bool is_class = st.qkind == qualifier_kind::cls || st.qkind == qualifier_kind::enumeration ||
                  st.qkind == qualifier_kind::dependent;
  st.record = record_qualifier(&qualifier_records, st.qualifier, st.record, text, is_class);
}

}  // namespace

// Returns 1 with the current token an identifier whose locator is filled in, also after most
// errors, so the parser can go on. Returns 0 if no name starts here or if the tokens were turned
// into something else, such as a member pointer or a decltype construct. Outside C++ nothing is
// scanned.
int scan_qualified_name(uint32_t F, il_type* object_type) {
  if (!cpp()) return current_token.kind == tok_identifier;
  check_nesting_depth("qualified name");
  if (current_token.kind == tok_ptr_to_member || current_token.kind == tok_cli_typeid) return 0;
  // A name scanned before is left as it is, so calling again on the same token does no harm.
  if (current_token.kind == tok_identifier && (cur().state_flags & nls_scanned)) return 1;
  if (!object_type && scope_stack_depth >= 0 && scope_stack[scope_stack_depth].pending_object_type) {
    object_type = scope_stack[scope_stack_depth].pending_object_type;
    // Used up by one name: left in place, it would also steer the lookup of the next name in this
    // scope.
    scope_stack[scope_stack_depth].pending_object_type = nullptr;
  }
  scan_state st;
  st.F = F;
  st.object_type = object_type;
  st.quiet = F & qnf_quiet;
  st.template_flag = F & qnf_template_seen;
  // Saved because the scan moves on through the tokens: the finished name is given the position of
  // its first token, and the error position is put back.
  const source_position start = current_token.position;
  const source_position saved_error = error_position;
  uint8_t qual = 0, name_flags = 0;
  fe_symbol* r = nullptr;
  bool have_component = false;  // r is the symbol of a component that may be followed by "::"

  // Leading "::".
  if (current_token.kind == tok_colon_colon) {
    std::uint32_t serial;
    token_kind k = peek_token_kind(&serial, nullptr);
    // "::new", "::delete" and "::*" are not names; the test comes before any token is consumed, so
    // the caller still sees the "::".
    if (k == tok_new || k == tok_delete || k == tok_star) return 0;
    st.leading_global = true;
    // lqf_global_only survives for "::x" but is taken off again for "::N::x", where a further
    // component was read.
    qual |= lqf_global | lqf_global_only;
    st.qkind = qualifier_kind::global;
    if (st.template_flag) {
      st.fail(40, &current_token.position);
      st.template_flag = false;
    }
    next_token();
    if (current_token.kind == tok_template) {
      st.template_flag = true;
      next_token();
    }
  }

  bool done = false;
  if (current_token.kind == tok_operator) {
    il_type* slot = nullptr;
    scan_operator_function_name(object_type, &slot, false);
    done = true;
  } else if (current_token.kind == tok_decltype && !st.leading_global && !decltype_auto_ahead()) {
    il_type* t = scan_decltype_specifier();
    if (current_token.kind != tok_colon_colon) {
      // The construct stands for "decltype(...)": the token after it comes
      // again next. It takes the odd serial before that token's, which no
      // scanned token has, so a capture never takes it (a replay reads the
      // decltype again).
      push_back_current_token();
      current_token.kind = tok_decltype_construct;
      current_token.serial -= 1;
      current_token.capture_serial -= 1;
      current_token.owner = nullptr;
      current_token.text_start = current_token.text_end = nullptr;
      current_token.text_length = 0;
      current_token.literal_operator = nullptr;
      cur() = empty_name_locator;
      cur().position = start;
      cur().special_type = reinterpret_cast<uintptr_t>(t);
      current_token.position = start;
      error_position = saved_error;
      return 0;
    }
    il_type* bare = skip_typerefs(t);
    if (!bare || is_error_type(bare)) {
      st.error = true;
    } else if (is_class_type(bare)) {
      st.qkind = qualifier_kind::cls;
      st.qualifier = bare;
    } else {
      classify_type_qualifier(st, t, start);
    }
    // The decltype has already set the qualifier and the token is the "::", so one step is enough
    // and the loop starts directly at the next component.
    st.any_component = true;
    next_token();
  } else if (current_token.kind == tok_super) {
    std::uint32_t serial;
    if (peek_token_kind(&serial, nullptr) != tok_colon_colon) {
      st.fail(1163, &current_token.position);
      set_current_token_kind(tok_identifier);
      cur().identifier = intern_identifier("__super", 7);
      done = true;
    } else {
      source_position at = current_token.position;
      if (st.leading_global) st.fail(1161, &at);
      // Without an enclosing class there is nothing for "__super" to refer to. The scan goes on
      // with the error marked, so the rest of the name is still consumed.
      if (!innermost_class_scope_type()) st.fail(1162, &at);
      st.qkind = qualifier_kind::super;
      st.qualifier = innermost_class_scope_type();
      name_flags |= lnf_super_qualifier | lnf_super_seen;
      st.any_component = true;
      next_token();
      next_token();
    }
  } else if (current_token.kind == tok_identifier) {
    bool go_on = false;
    // Most work is avoided for a plain name: if the next character already rules out a qualifier,
    // no token is peeked and no lookup is made here.
    if (!name_cannot_continue()) {
      std::uint32_t serial;
      token_kind k = peek_token_kind(&serial, nullptr);
      if (k == tok_colon_colon || k == tok_less || st.template_flag || object_type) go_on = true;
      if (k == tok_dot && !(F & qnf_no_period_qualifier) &&
          (cfront() || (microsoft_bugs() && fe_settings.microsoft_version < 1501))) {
        go_on = true;
        st.period_separator = true;
      }
    }
    if (!go_on) {
      done = true;
    } else {
      std::uint32_t serial;
      token_kind next = peek_token_kind(&serial, nullptr);
      bool lookahead = (F & qnf_destructor_context) && destructor_ahead();
      // The options follow from the next token: A in "A::" is looked up as a qualifier, f in "f<"
      // as a template, and f in "p->f(" with no restriction, since any member may be meant.
      uint32_t w;
      if (st.template_flag)
        w = lkf_template_args_follow | lkf_past_namespace;
      else if (next == tok_less)
        w = lkf_template_args_follow;
      else if ((st.period_separator || object_type) && next != tok_colon_colon)
        w = 0;
      else
        w = lkf_qualifier;
      if (st.leading_global)
        r = lookup_in_global_namespace(&cur(), w);
      else
        r = lookup_first_component(st, w, lookahead);
      after_component_lookup(st, r);
      // In the modes that accept it, "A.b" with A a class reads the period as "::" and reports
      // error 525. If A is not a class the period is ordinary member access and no longer
      // separates components.
      if (st.period_separator) {
        if (r && is_class_qualifier_symbol(symbol_target(r))) {
          if (!st.quiet) error_at(525, &cur().position);
        } else {
          st.period_separator = false;
        }
      }
      r = component_template_id(st, r);
      have_component = true;
    }
  } else if ((F & qnf_builtin_destructor) && destructor_ahead()) {
    if (fe_settings.strict_mode) st.fail(40, &current_token.position);
    il_type* t = builtin_type_of_keyword_token();
    cur().special_type = reinterpret_cast<uintptr_t>(t);
    st.destructor_context = true;
  } else {
    done = !st.leading_global;
    if (st.leading_global) {
      // "::" followed by nothing that can be a name.
      st.fail(40, &current_token.position);
      rescan_current_token();
      set_current_token_kind(tok_identifier);
      make_error_locator(&cur());
      current_token.position = start;
      error_position = saved_error;
      return 1;
    }
    if (!done) return 0;
    return current_token.kind == tok_identifier ? 1 : 0;
  }

  // The qualifier loop.
  while (!done) {
    if (have_component) {
      if (!st.separator_follows()) break;
      if (microsoft_bugs() && fe_settings.microsoft_version < 1300 && !st.destructor_context &&
          !st.quiet && r && !ms_qualifier_acceptable(r))
        break;
      // Taken now because stepping over the separator replaces the locator.
      const char* text = cur().identifier ? cur().identifier->name : "";
      source_position at = cur().position;
      // Once something failed, later components are no longer classified, but the loop still steps
      // over them so that parsing resumes behind the whole name.
      if (!st.error && !classify_qualifier(st, r)) {
        (void)at;
      }
      if (!st.error) record_component(st, text);
      st.any_component = true;
      next_token();  // to the separator
      next_token();  // past it
    }
    have_component = false;
    // A member class of an instance, kept until used, is made once it
    // qualifies a name (the last one too: "int X<int>::In::h() {...}").
    if (!st.error && st.qkind == qualifier_kind::cls) make_nested_instance_class(static_cast<il_type*>(st.qualifier));
    if (current_token.kind == tok_template) {
      next_token();
      st.template_flag = true;
      bool in_template = template_scope_depth >= 0 || instantiation_scope_depth >= 0;
      if (current_token.kind == tok_star) {
        diag_at(strict_discretionary_severity, 1220, &current_token.position);
        st.template_flag = false;
      } else if (!(fe_settings.std_version >= 201103L) && fe_settings.strict_mode && !in_template) {
        diag_at(strict_discretionary_severity, 1153, &current_token.position);
        st.template_flag = false;
      } else if ((gnu_cpp() && fe_settings.gnu_version >= 30400) || fe_settings.microsoft_mode) {
        if (in_template && !(F & qnf_no_template_adjust)) {
          std::uint32_t serial;
          bool less_follows = current_token.kind == tok_identifier &&
                              peek_token_kind(&serial, nullptr) == tok_less;
          // In a template, "T::template f(" has no "<" after f, so these modes drop the keyword
          // unless the caller asks to keep it.
          if (!less_follows && !(F & qnf_keep_template_keyword)) st.template_flag = false;
        }
      }
    }
    if (current_token.kind == tok_operator) {
      il_type* slot = st.qkind == qualifier_kind::cls ? static_cast<il_type*>(st.qualifier) : nullptr;
      scan_operator_function_name(object_type, &slot, st.qkind == qualifier_kind::cls);
      break;
    }
    if (current_token.kind == tok_super) {
      // "__super" can only open a name. After a qualifier it is an error and goes on as an
      // ordinary identifier of that spelling.
      st.fail(1161, &current_token.position);
      set_current_token_kind(tok_identifier);
      cur().identifier = intern_identifier("__super", 7);
      break;
    }
    if (current_token.kind != tok_identifier) break;
    std::uint32_t serial;
    token_kind next = peek_token_kind(&serial, nullptr);
    bool sep = next == tok_colon_colon || (st.period_separator && next == tok_dot);
    // The final name is not looked up here; that is left to a later lookup, which can use the
    // options fit for its own purpose.
    if (!sep && next != tok_less && !st.template_flag) break;
    // Look the component up in the qualifier.
    if (st.error || st.qkind == qualifier_kind::none || st.qkind == qualifier_kind::accessor) {
      r = nullptr;
      // There is no scope to search, but the argument list must still be consumed, or the "::"
      // behind it would not be found.
      if (next == tok_less) {
        bool e = false;
        r = scan_template_id_in_name(nullptr, st.F | qnf_quiet_not_template, &e);
      }
      have_component = true;
      continue;
    }
    if (st.qkind == qualifier_kind::cls) {
      il_type* cls = static_cast<il_type*>(st.qualifier);
      // An instance, or a member class of one kept until it is used: a
      // lookup in it needs it complete, not its arguments ("A<B<T>>::type"
      // in B<T>'s own base, which would need B<T> being read).
      is_incomplete_type_for_use(cls);
      // An incomplete class may still be searched while its own scope is open or if it depends on
      // template arguments. Any other one is error 70.
      if (is_incomplete_type(cls) && !class_scope_is_open(cls) && !is_template_dependent_class(cls)) {
        // "A<T>::type::*": a pointer to a member of the class the name will
        // be, which deduction and substitution read as the dependent name.
        token_kind after = tok_error;
        const class_instance* inst = class_instance_of(cls);
        if (inst && inst->dependent && next == tok_colon_colon &&
            peek_two_token_kinds(&after, tok_colon_colon) == tok_colon_colon && after == tok_star) {
          st.qkind = qualifier_kind::dependent;
          st.qualifier = dependent_member_type(cls, cur().identifier, cur().position);
          st.any_component = true;
          next_token();  // to the separator
          next_token();  // past it, at "*"
          break;
        }
        stop_on_dependent_instance_member(cls);
        st.fail(70, &cur().position);
        have_component = true;
        r = nullptr;
        continue;
      }
    }
    bool lookahead = (F & qnf_destructor_context) && destructor_ahead();
    uint32_t w = component_options(st, next);
    r = lookup_component_in_qualifier(st, w, lookahead);
    after_component_lookup(st, r);
    r = component_template_id(st, r);
    have_component = true;
  }

  // After the loop. A "*" read before (by a tentative scan, which leaves
  // the member-pointer token in the cache) counts as one.
  // "T::*" with T a template parameter: a member pointer of a class to come.
  bool parameter_class = st.qkind == qualifier_kind::dependent && st.qualifier &&
                         is_template_param_type(static_cast<il_type*>(st.qualifier));
  if (st.any_component &&
      (st.qkind == qualifier_kind::cls || st.qkind == qualifier_kind::enumeration || parameter_class) &&
      (current_token.kind == tok_star || current_token.kind == tok_ptr_to_member)) {
    // "A::*" ends up as this one token, with the class kept as its qualifier; the result is 0
    // because it is not a name.
    set_current_token_kind(tok_ptr_to_member);
    cur() = empty_name_locator;
    // "C::value_type::*": the member's class is the dependent name, which
    // deduction and substitution read (not the member made up for lookup).
    cur().qualifier = parameter_class ? dependent_name_for_placeholder(static_cast<il_type*>(st.qualifier)) : st.qualifier;
    cur().name_flags |= lnf_class_qualified;
    current_token.position = start;
    error_position = saved_error;
    return 0;
  }
  // Inside class X, "X::f" is then treated as a plain "f". The qualifier record is kept, so the
  // written form is not lost.
  if (st.any_component && (F & qnf_drop_own_class) && st.qkind == qualifier_kind::cls &&
      skip_typerefs(static_cast<il_type*>(st.qualifier)) == skip_typerefs(innermost_class_scope_type())) {
    st.qkind = qualifier_kind::none;
    st.qualifier = nullptr;
    st.any_component = false;
  }
  bool destructor_token = current_token.kind == tok_tilde ||
                          (current_token.kind == tok_exclaim && (fe_settings.cppcli_enabled || fe_settings.cppcx_enabled));
  if (destructor_token && !st.error) {
    bool class_or_type = st.any_component && (st.qkind == qualifier_kind::cls ||
                                              st.qkind == qualifier_kind::dependent ||
                                              st.qkind == qualifier_kind::enumeration);
    // "~" is taken up after a class-like qualifier or if the caller allows it unqualified. After a
    // namespace without that permission it is left alone, and error 40 follows below.
    if ((F & qnf_unqualified_destructor) || class_or_type) {
      // "p->N::B::~B": the name after "~" is looked up in the qualifier
      // (a base of the object's class).
      il_type* o = class_or_type ? static_cast<il_type*>(st.qualifier) : object_type;
      scan_destructor_name(o, nullptr, st.qualifier_symbol, (F & qnf_cli_builtin_qualifier) != 0);
    }
  }
  if (current_token.kind != tok_identifier) {
    if (!st.error && !st.quiet) error_at(40, &current_token.position);
    st.error = true;
    // The token is made into an identifier with an error locator, so the caller can carry on as if
    // a name had been read.
    rescan_current_token();
    set_current_token_kind(tok_identifier);
    make_error_locator(&cur());
  }

  // Fill the locator.
  name_locator& L = cur();
  // A symbol found while reading components was looked up with a component's options and is
  // dropped. One marked as fixed stays, and so does the symbol in place once a template-id has
  // been read.
  if (!st.keep_symbol) L.symbol = L.symbol && (L.state_flags & nls_symbol_fixed) ? L.symbol : nullptr;
  L.qual_flags = static_cast<uint8_t>(L.qual_flags | qual);
  if (st.any_component) {
    L.qual_flags |= lqf_qualified;
    if (st.qkind != qualifier_kind::global) L.qual_flags &= static_cast<uint8_t>(~lqf_global_only);
  } else if (st.leading_global) {
    L.qual_flags |= lqf_qualified;
  }
  L.name_flags = static_cast<uint8_t>(L.name_flags | name_flags);
  // The qualifier pointer has no type of its own: lnf_class_qualified tells readers that it is a
  // type, and for a namespace the flag is not set here.
  switch (st.qkind) {
    case qualifier_kind::cls:
    case qualifier_kind::enumeration:
    case qualifier_kind::dependent:
    case qualifier_kind::super:
      if (st.any_component) {
        L.qualifier = st.qualifier;
        L.name_flags |= lnf_class_qualified;
      }
      break;
    case qualifier_kind::ns:
      L.qualifier = st.qualifier;
      // With this option "std::x" is read as "::x". Only an outermost namespace of that name
      // counts, so "N::std::x" keeps its qualifier.
      if (fe_switch(opt_ignore_std) && st.qualifier &&
          static_cast<il_namespace*>(st.qualifier)->header.symbol &&
          std::strcmp(static_cast<il_namespace*>(st.qualifier)->header.symbol->identifier->name, "std") == 0 &&
          !enclosing_namespace_of(static_cast<il_namespace*>(st.qualifier))) {
        L.qualifier = nullptr;
        L.qual_flags |= lqf_global_only;
      }
      break;
    default:
      break;
  }
  if (st.accessor_owner) {
    L.accessor_owner = st.accessor_owner;
    L.name_flags |= lnf_accessor;
  }
  L.qualifier_record = st.record;
  // This is the mark that the early return at the top of the function tests.
  L.state_flags |= nls_scanned;
  if (st.destructor_context) L.state_flags |= nls_destructor_context;
  if (st.error) L.state_flags |= nls_in_error;
  current_token.position = start;
  error_position = saved_error;
  // Has to come last, because the check reads the flags just stored in the locator. Its errors do
  // not change the result.
  if (F & (qnf_no_qualified | qnf_no_global | qnf_no_operator)) check_name_restrictions(start, F);
  return 1;
}
