/*
 * Writes the intermediate language as readable text: types, constants, initializations,
 * expressions, statements, scopes, routines and source files, with summary listings of templates
 * and classes. Text builders return strings and recurse into one another; line writers print to
 * the stream they are given and call the builders for the parts of a line. Types and object
 * lifetimes get a number at first mention, stored in the entry itself. Outside a forced dump a
 * numbered type counts as written, so types must be dumped before the lines that mention them. A
 * shared set of seen entries keeps scopes, routines and statements from being written in full
 * twice.
 */
#include "cfe/il/il_dump.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cfe/decl/entity_flags.h"
#include "cfe/diag/line_map.h"
#include "cfe/driver/fe_init.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_roots.h"
#include "cfe/il/il_types.h"
#include "cfe/il/needed_marking.h"
#include "cfe/il/packed_elements.h"
#include "cfe/translate/translate.h"
#include "cfe/types/target_int.h"
#include "cfe/types/types.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"

// Options read throughout the dump. Some functions here change them for a while or for good, so
// the text of one entry can depend on what was called before.
il_dump_options il_dump_opts;
// While set, nameless entities are shown by a running number instead of their address, which keeps
// addresses out of those names.
bool il_dump_naming_active;

namespace {

// --- Name tables ------------------------------------------------------------------------------

const char* sc_names[7];
const char* dik_names[8];
const char* ik_names[12];
const char* vk_names[13];
const char* vregk_names[13];
const char* onk_names[46];
const char* leck_names[13];
const char* iek_names[iek_count];
const char* eok_names[expr_operator_kind_count];
const char* enk_names[29];
const char* tk_names[21];
const char* sck_names[17];
const char* as_names[4];
const char* stmk_names[24];
const char* abk_names[9];
const char* olk_names[6];
const char* ck_names[15];
const char* fk_names[3];
const char* sfk_names[6];
bool names_filled;

// Looks up a name with a bounds check. Tables are zero-initialized statics, so an empty slot and
// an index out of range both give "(null)", and a damaged kind value can still be printed.
const char* name_or_null(const char* const* table, int size, int index) {
  if (index < 0 || index >= size || !table[index]) return "(null)";
  return table[index];
}
template <size_t N>
const char* name_in(const char* (&table)[N], int index) {
  // The size comes from the array type of the argument, so a table has to be passed as an array
  // and not as a pointer to its first element.
  return name_or_null(table, static_cast<int>(N), index);
}

// Text without a prefix ("ik_int" gives "int").
const char* without_prefix(const char* name) {
  // Cuts at the first underscore only: "ik_unsigned_char" gives "unsigned_char". A name without an
  // underscore comes back whole, so "(null)" passes through unchanged.
  const char* underscore = std::strchr(name, '_');
  return underscore ? underscore + 1 : name;
}

// --- Output helpers ----------------------------------------------------------------------------

std::string format(const char* f, ...) __attribute__((format(printf, 1, 2)));
// Formats into a stack buffer and falls back to a heap string when the result does not fit. Up to
// 511 characters take the short way; from 512 on, the text is formatted a second time into a
// string of the exact length. A formatting error gives an empty string.
std::string format(const char* f, ...) {
  char buf[512];
  va_list args;
  va_start(args, f);
  int n = std::vsnprintf(buf, sizeof buf, f, args);
  va_end(args);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, n);
  std::string big(static_cast<size_t>(n) + 1, '\0');
  // The first pass used up the argument list, so it has to be started again before the second one.
  va_start(args, f);
  std::vsnprintf(&big[0], big.size(), f, args);
  va_end(args);
  // Drops the extra character that gave the terminating null its room.
  big.resize(n);
  return big;
}

// Keeps only the low 32 bits of a pointer, to keep columns short. The result is a label for
// matching lines, not an address to go back to, and on a 64-bit host two entries could show the
// same value.
unsigned addr(const void* p) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(p)); }
// A negative field width would mean left alignment to printf, so it is raised to 0. A padded space
// is still one character wide at 0, hence indents 0 and 1 look alike.
int width(int indent) { return indent < 0 ? 0 : indent; }

// Addresses of entries already written. Scopes, routines, statements and types share this one set,
// so clearing it affects all of them.
std::unordered_set<const void*> seen;
// Numbers given to nameless entities, by address. They outlive a clearing of the seen set, so an
// entity keeps its made-up name between dumps.
std::unordered_map<const void*, int> made_up_names;
int made_up_counter;
// Last type number handed out. Numbers start at 1 because 0 in a type means that it has none yet.
uint32_t type_counter;
uint16_t lifetime_counter;

// Marks an entry seen; answers whether it was already.
bool already_seen(const void* entry) { return !seen.insert(entry).second; }

// Returns the entity's own name, or builds one: "TMP.1" for the first nameless entity while
// made-up naming is on, otherwise "0v" and its address. Built names live in four buffers used in
// turn, so such a pointer holds through the next three calls and must be copied to last longer.
const char* dump_name(const void* entity, const il_entity_header* h) {
  static std::string buffers[4];
  static int next_buffer;
  std::string& buf = buffers[next_buffer++ & 3];
  if (!entity) return "(NULL-V)";
  if (h && h->name) return h->name;
  if (il_dump_naming_active) {
    // Inserts a placeholder and learns in the same step whether the entity is new; only then is
    // the counter advanced, so a known entity keeps its number.
    auto [it, added] = made_up_names.emplace(entity, 0);
    if (added) it->second = ++made_up_counter;
    buf = format("TMP%c%1d", '.', it->second);
  } else {
    buf = format("0v%x", addr(entity));
  }
  return buf.c_str();
}

const char* name_of_entity(const void* entity, il_entry_kind kind) {
  if (!entity) return "(NULL-V)";
  // The kind must match the entity, since it decides where the header is looked for. The constness
  // is cast away only to fit the lookup's signature.
  return dump_name(entity, entity_header_of(kind, const_cast<void*>(entity)));
}

const char* plain_name(const il_entity_header* h, const char* fallback) {
  return h && h->name ? h->name : fallback;
}

// Numbers a lifetime the first time it is mentioned, so references and the lifetime's own line
// agree in whichever order they come. A null lifetime shows as -1.
int lifetime_number(il_object_lifetime* l) {
  if (!l) return -1;
  if (!l->dump_number) l->dump_number = ++lifetime_counter;
  return l->dump_number;
}

bool is_class_kind(const il_type* t) {
  return t && (t->kind == tk_class || t->kind == tk_struct || t->kind == tk_union);
}

// Answers the class only when the entity is marked as a class member and its parent scope is a
// class scope; in other cases the result is null, which callers take as "not nested".
il_type* enclosing_class(const il_entity_header* h) {
  if (!entity_is_class_member(h) || !h->parent_scope ||
      h->parent_scope->kind != sck_class_struct_union)
    return nullptr;
  return static_cast<il_type*>(h->parent_scope->associated_entity);
}

// "N::" for class members and "N:-" for namespace members, outermost first.
std::string enclosing_names(const il_entity_header* h, int depth = 0) {
  // The depth limit ends the recursion even if parent scopes form a loop. Reaching it just leaves
  // off the outer names.
  if (!h || depth > 1000) return std::string();
  il_scope* s = h->parent_scope;
  if (!s) return std::string();
  if (s->kind == sck_class_struct_union && s->associated_entity) {
    auto* cls = static_cast<il_type*>(s->associated_entity);
    // Recursing before adding the own name puts the outermost name first: a member of B inside A
    // gets "A::B::".
    return enclosing_names(&cls->header, depth + 1) + dump_name(cls, &cls->header) + "::";
  }
  if (s->kind == sck_namespace && s->associated_entity) {
    auto* ns = static_cast<il_namespace*>(s->associated_entity);
    return enclosing_names(&ns->header, depth + 1) + dump_name(ns, &ns->header) + ":-";
  }
  return std::string();
}

// Joins the enclosing names and the entity's own one. An entity without a header gets no prefix.
std::string qualified_dump_name(const void* entity, il_entry_kind kind) {
  il_entity_header* h = entity_header_of(kind, const_cast<void*>(entity));
  return enclosing_names(h) + name_of_entity(entity, kind);
}

// The order of the tests fixes the order of the letters, so const volatile is written "VC"
// whichever way the source spelled it.
std::string qualifier_letters(uint8_t q) {
  std::string s;
  if (q & tq_volatile) s += "V";
  if (q & tq_const) s += "C";
  if (q & tq_near) s += "N";
  if (q & tq_far) s += "F";
  if (q & tq_unaligned) s += "U";
  if (q & tq_restrict) s += "R";
  return s;
}

// --- Short type text ------------------------------------------------------------------------

struct type_text_builder {
  // The text grows only through the add method, which keeps it at least three characters below the
  // limit until it is cut. That reserve is what the closing dots use.
  std::string text;
  // Also changes how classes read: without a number, a named local class is shown by its bare
  // name, and an unnamed class behind a typedef takes the typedef's name.
  bool with_number;
  bool class_key = true;
  // Once set, further additions are ignored and the type walk stops early, so nothing can follow
  // the dots.
  bool truncated = false;

  // Adds a piece if it fits, otherwise as much of it as fits and then "...". With a limit of 20
  // and 15 characters present, a piece of 4 adds its first 2 characters and the dots, which gives
  // exactly 20.
  void add(const std::string& s) {
    if (truncated) return;
    if (text.size() + s.size() > short_type_text_limit - 3) {
      text.append(s, 0, short_type_text_limit - 3 - text.size());
      text += "...";
      truncated = true;
      return;
    }
    text += s;
  }

  void build(const il_type* t, int depth) {
    if (truncated) return;
    // Bounds the recursion for very deep or circular types, separately from the limit on the text
    // length.
    if (depth > 200) {
      add("...");
      return;
    }
    if (!t) {
      add("??NULL??");
      return;
    }
    // Each type the walk reaches gets a number, even though this text does not show it. Building a
    // type's text therefore marks it as written for the unforced type dump.
    type_dump_number(const_cast<il_type*>(t));
    switch (t->kind) {
      case tk_error: add("??ERR??"); break;
      case tk_void: add("void"); break;
      case tk_unknown: add("??UNK??"); break;
      case tk_integer: add(without_prefix(name_in(ik_names, t->integer.int_kind))); break;
      case tk_float: add(without_prefix(name_in(fk_names, t->floating.fkind))); break;
      case tk_pointer: {
        build(t->pointer.pointee, depth + 1);
        // The pointee may be a typedef of a function type, so type references are stepped over
        // before looking for a calling convention.
        const il_type* pointee = skip_typerefs(t->pointer.pointee);
        const il_routine_type_supplement* s =
            pointee && pointee->kind == tk_routine ? pointee->routine.routine_supplement : nullptr;
        if (t->pointer.pointer_flags & pf_reference)
          add("&");
        else if (s && s->calling_convention)
          add(format("(*%d)", s->calling_convention));
        else
          add("*");
        break;
      }
      case tk_routine: {
        build(t->routine.return_type, depth + 1);
        const il_routine_type_supplement* s = t->routine.routine_supplement;
        if (s && s->calling_convention) std::fprintf(il_dump_stream(), " %d", s->calling_convention);
        if (s && (s->routine_type_flags & rtf_prototyped)) {
          add("(");
          bool first = true;
          for (const il_param_type* p = s->first_param; p; p = p->next) {
            if (!first) add(",");
            first = false;
            // A parameter's qualifiers come first as letters with a slash, so a const parameter
            // starts with "C/" and its type text follows. A null type skips the query and is shown
            // by the nested call.
            uint8_t q = p->type ? get_type_qualifiers(p->type, 0) : 0;
            if (q) add(qualifier_letters(q) + "/");
            build(p->type, depth + 1);
          }
          // The comma depends on whether a parameter came first: "(...)" for an empty list,
          // "(int,...)" after an int.
          if (s->routine_type_flags & rtf_has_ellipsis) add(first ? "..." : ",...");
          add(")");
        } else {
          add("()");
        }
        break;
      }
      case tk_array:
        build(t->array.element_type, depth + 1);
        add("[");
        // Only the sort of bound is marked here, never the element count; the full type line is
        // the place that gives the number.
        if (t->array.array_flags & af_variable_length)
          add("V:");
        else if (t->array.bound_flags & (abf_constant_bound | abf_expression_bound))
          add("v:");
        add("]");
        break;
      case tk_class:
      case tk_struct:
      case tk_union: {
        const char* name = t->header.name;
        // Three spellings of a class: the bare name for a named local class when no number was
        // asked for, key and name such as "struct-S", or the name alone when the key is switched
        // off.
        if (!with_number && (t->header.flags2 & ehf2_is_local) && name) {
          add(name);
        } else if (class_key) {
          add(format("%s-%s", without_prefix(name_in(tk_names, t->kind)),
                     name ? name : "<noname>"));
        } else {
          add(name ? name : "<no-name>");
        }
        break;
      }
      case tk_typeref: {
        uint8_t q = t->typeref.qualifiers;
        if (q & tq_const) add("const ");
        if (q & tq_volatile) add("volatile ");
        const il_type* base = t->typeref.referenced_type;
        // Looks through the whole chain of references, since the unnamed class may lie behind
        // several typedefs.
        const il_type* underlying = skip_typerefs(base);
        if (!with_number && t->header.name && is_class_kind(underlying) &&
            !underlying->header.name) {
          add(format("%s-%s", underlying->kind == tk_union   ? "UNION"
                              : underlying->kind == tk_class ? "CLASS"
                                                             : "STRUCT",
                     t->header.name));
        } else {
          build(base, depth + 1);
        }
        break;
      }
      case tk_ptr_to_member:
        build(t->ptr_to_member.member_class, depth + 1);
        add("::");
        build(t->ptr_to_member.member_type, depth + 1);
        add("*");
        break;
      case tk_template_param: add(t->header.name ? t->header.name : "<no-name>"); break;
      case tk_vector: add(std::string("V") + without_prefix(name_in(vk_names, t->vector.vkind))); break;
      case tk_vecreg:
        add(std::string("VR") + without_prefix(name_in(vregk_names, t->vector.vkind)));
        break;
      default: add(name_in(tk_names, t->kind)); break;
    }
  }
};

// --- Dynamic initializations ---------------------------------------------------------------

std::string args_text(const il_expr_node* first) {
  std::string s;
  // Each argument is built through the public entry point, so the options apply to it afresh
  // instead of following the form of the expression around it.
  for (const il_expr_node* e = first; e; e = e->next) {
    if (e != first) s += ",";
    s += dump_expression_text(e);
  }
  return s;
}

// --- Expressions --------------------------------------------------------------------------

int option_word() {
  // Packs two options into one number: 0 for plain text, 1 for verbose, 2 for expression trees, 3
  // for both. Later tests compare this number directly, so the two weights must stay as they are.
  return (il_dump_opts.verbose ? 1 : 0) | (il_dump_opts.expression_trees ? 2 : 0);
}

// Expression text appends to one buffer: a deep tree costs its size, not its square.
void append_node_text(std::string& s, const il_expr_node* e, bool tree_form, int depth);

// Writes an operation from the text pattern of its operator. A pattern starting with "E" names the
// operator and is written like a call; in others each underscore stands for the next operand. With
// a pattern "_+_" and operands a and b the result is a+b, put in parentheses when the rules below
// ask for them.
void append_operation_text(std::string& s, const il_expr_node* e, int depth) {
  int op = e->operation.op;
  const char* text = name_in(eok_names, op);
  const il_expr_node* first = e->operation.operands;
  int count = 0;
  for (const il_expr_node* o = first; o; o = o->next) ++count;
  int word = option_word();
  // Compact text drops a cast and shows only what is cast. This returns before any parenthesis is
  // opened, so nothing is left unbalanced.
  if (il_dump_opts.compact_expressions && op == eok_cast && first) {
    append_node_text(s, first, false, depth + 1);
    return;
  }
  // Any option forces parentheses. In plain text, a node with one operand is bare unless it is an
  // indirection or a cast, and one with several operands is enclosed unless it is a member access
  // or a call.
  bool parens = word >= 1 ||
                (word == 0 && (op == eok_indirect || op == eok_cast ||
                               (count > 1 && op != eok_dot_field && op != eok_call)));
  if (parens) {
    s += "(";
    // The type number appears only when expression trees are asked for, that is for option words 2
    // and 3.
    if (word >= 2) s += format("TY%1d ", type_dump_number(e->type));
  }
  // Member access through an indirection is shortened to the arrow form: the pointer is written
  // without its indirection, then the field. This needs the case without parentheses, so it occurs
  // only in plain text.
  if (!parens && op == eok_dot_field && first && is_operation(first, eok_indirect)) {
    append_node_text(s, first->operation.operands, false, depth + 1);
    s += "->";
    if (first->next) append_node_text(s, first->next, false, depth + 1);
    return;
  }
  if (text[0] == 'E') {
    auto each_operand = [&](const il_expr_node* from) {
      for (const il_expr_node* o = from; o; o = o->next) {
        if (o != from) s += " ,";
        append_node_text(s, o, false, depth + 1);
      }
    };
    if (op == eok_cast) {
      s += format("(%s) ", type_dump_text(e->type).c_str());
      if (first) append_node_text(s, first, false, depth + 1);
    } else if (op == eok_lvalue_cast) {
      s += format("L.(%s) ", type_dump_text(e->type).c_str());
      if (first) append_node_text(s, first, false, depth + 1);
    } else if (op >= eok_base_class_cast && op <= eok_pm_derived_class_cast) {
      s += format("%s((%s) ", text, type_dump_text(e->type).c_str());
      each_operand(first);
      s += ")";
    } else if (op == eok_call) {
      // The callee is the first operand and stands before the parenthesis; the argument list
      // therefore starts at the second.
      if (first) append_node_text(s, first, false, depth + 1);
      s += format("%s%s(", (e->operation.operation_flags & 0x40) ? "I" : "",
                  (e->operation.operation_flags & 0x80) ? "NI" : "");
      each_operand(first ? first->next : nullptr);
      s += ")";
    } else {
      s += format("%s(", text);
      each_operand(first);
      s += ")";
    }
  } else {
    const il_expr_node* next = first;
    // Too few operands leave an error text where the operand belongs, and surplus ones are listed
    // after the pattern. A mismatch between the operator table and a node thus shows up in the
    // dump instead of stopping it.
    for (const char* c = text; *c; ++c) {
      if (*c != '_') {
        s += *c;
      } else if (next) {
        append_node_text(s, next, false, depth + 1);
        next = next->next;
      } else {
        s += "ERROR:Bad eok_names string";
      }
    }
    if (next) {
      s += "ERROR:Unconsumed-operands(";
      for (const il_expr_node* o = next; o; o = o->next) {
        if (o != next) s += ",";
        append_node_text(s, o, false, depth + 1);
      }
      s += ")";
    }
  }
  if (parens) s += ")";
}

const char* leck_name(int kind) { return name_in(leck_names, kind); }

void append_node_text(std::string& s, const il_expr_node* e, bool tree_form, int depth) {
  check_nesting_depth("expression");
  if (!e) {
    s += "ERROR(NULL)";
    return;
  }
  // Decides whether the node is wrapped as "<type ...>". Expression trees without verbose do it
  // for all nodes; otherwise only operations written by name get it. Compact text switches it off
  // altogether.
  bool typed = !il_dump_opts.compact_expressions &&
               (option_word() == 2 ||
                (e->kind == enk_operation && name_in(eok_names, e->operation.op)[0] == 'E'));
  if (typed) s += format("<%s ", type_dump_text(e->type).c_str());
  switch (e->kind) {
    case enk_operation: append_operation_text(s, e, depth); break;
    case enk_constant: s += dump_constant_text(e->constant); break;
    case enk_variable:
      s += e->variable ? qualified_dump_name(e->variable, iek_variable) : "(NULL-V)";
      // Tree form adds the address, so a leaf can be matched with the variable's own line.
      if (tree_form) s += format(" 0x%x", addr(e->variable));
      break;
    case enk_field:
      s += e->field && e->field->header.name ? std::string(e->field->header.name)
                                             : format("NO_NAME_OF(0x%x)", addr(e->field));
      break;
    case enk_temp_init:
      s += format("ENK_TEMP_INIT(%s:",
                  e->dynamic_init && (e->dynamic_init->init_flags[0] & 0x01) ? "S" : "");
      s += dump_dynamic_init_text(e->dynamic_init) + ")";
      break;
    case enk_new_delete: {
      const il_new_delete_supplement* n = e->new_delete;
      const char* what = "NEW";
      // The supplement may be missing, so each part falls back separately: type number -1, routine
      // "NULL", no arguments and an empty initialization. Placement arguments change the word to
      // "PLNEW".
      if (n && n->placement_args) what = "PLNEW";
      s += format("%s(TY%1d,%s)", what, n ? type_dump_number(n->type) : -1,
                  n && n->routine ? name_of_entity(n->routine, iek_routine) : "NULL");
      s += "(" + args_text(n ? n->placement_args : nullptr) + ")";
      s += "D:" + dump_dynamic_init_text(n ? n->dynamic_inits[0] : nullptr);
      break;
    }
    case enk_throw: {
      const il_throw_supplement* t = e->throw_supp;
      // A throw without an operand has nothing to show but the rethrow itself; the type and
      // initialization are read only when there is an expression.
      if (!t || !t->expression) {
        s += "RETHROW";
      } else {
        s += format("THROW(%s[TY%1d], ", type_dump_text(t->type).c_str(), type_dump_number(t->type));
        s += dump_dynamic_init_text(t->dynamic_init) + ",";
        append_node_text(s, t->expression, false, depth + 1);
        s += "):";
      }
      break;
    }
    case enk_object_lifetime:
      s += format("OBLT-%1d(", lifetime_number(e->object_lifetime.lifetime));
      append_node_text(s, e->object_lifetime.expression, false, depth + 1);
      s += ")";
      break;
    case enk_typeid:
      s += format("ENK_TYPEID(%s,", type_dump_text(e->typeid_part.type).c_str());
      if (e->typeid_part.expression) append_node_text(s, e->typeid_part.expression, false, depth + 1);
      s += ")";
      break;
    case enk_runtime_sizeof:
      s += "RUNTIME_SIZEOF(";
      // The operand is an untyped pointer: a nonzero kind means that it is a type, zero that it is
      // an expression. Reading it the wrong way would follow unrelated memory.
      if (e->size_query.operand_kind)
        s += format("%s)", type_dump_text(static_cast<const il_type*>(e->size_query.operand)).c_str());
      else {
        append_node_text(s, static_cast<const il_expr_node*>(e->size_query.operand), false, depth + 1);
        s += ")";
      }
      break;
    case enk_statement: {
      // Statements inside an expression use the short form, without sequence numbers and lines.
      // The old setting is saved instead of assumed, because statement expressions can nest and
      // the outer one must get its own setting back.
      bool saved = il_dump_opts.short_statements;
      il_dump_opts.short_statements = true;
      std::string body;
      {
        // Statement text goes through a temporary stream.
        char* buffer = nullptr;
        size_t size = 0;
        // The statement writer needs a stream, so it writes to one in memory. It marks statements
        // as seen like any other dump, so one written here is not expanded again later.
        std::FILE* mem = open_memstream(&buffer, &size);
        if (mem) {
          dump_statement(mem, e->statement, 0);
          // The buffer and its size are settled only by closing the stream, so the copy has to
          // come after it. The buffer is then the caller's to free.
          std::fclose(mem);
          body.assign(buffer, size);
          std::free(buffer);
        }
      }
      il_dump_opts.short_statements = saved;
      s += "({" + body + "})";
      break;
    }
    case enk_lowered_eh_construct: {
      int kind = e->eh_sub_kind;
      // The first operand has no type of its own; the sub-kind below decides whether it is read as
      // a routine, an expression, an initialization or just an address. Only kind 11 reads the
      // second operand.
      void* a = e->lowered_eh.operands[0];
      s += format("LEC-%s(", leck_name(kind));
      switch (kind) {
        case 0:
        case 6: s += format("HNDLR%x", addr(a)) + ")"; break;
        case 1: case 8: case 9: s += ")"; break;
        case 4: s += std::string(a ? "<entity>" : "<NULL>") + ")"; break;
        case 5: s += std::string(a ? name_of_entity(a, iek_routine) : "<NULL>") + ")"; break;
        case 7: s += format("TSP%x", addr(a)) + ")"; break;
        case 11:
          append_node_text(s, static_cast<il_expr_node*>(a), false, depth + 1);
          s += ",";
          append_node_text(s, static_cast<il_expr_node*>(e->lowered_eh.operands[1]), false, depth + 1);
          s += ")";
          break;
        case 2: case 3: case 10:
          s += (a ? dump_dynamic_init_text(static_cast<il_dynamic_init*>(a)) : "DIP0") + ")";
          break;
        default: s += format("BAD leck %1d", kind) + ")"; break;
      }
      break;
    }
    case enk_result_of_overriding_function:
      s += format("RESULT_OF_OVERRIDING_FUNCTION: %s", name_of_entity(e->routine, iek_routine));
      break;
    case enk_routine:
      if (!il_dump_opts.compact_expressions) s += "r";
      s += name_of_entity(e->routine, iek_routine);
      if (tree_form) s += format(" 0x%x", addr(e->routine));
      break;
    default:
      s += format("BAD ENK %1d %s", e->kind, name_in(enk_names, e->kind));
      break;
  }
  if (typed) s += ">";
}

// Starts a fresh buffer for one expression. Recursive calls append to the same buffer instead of
// coming through here.
std::string node_text(const il_expr_node* e, bool tree_form, int depth) {
  std::string s;
  append_node_text(s, e, tree_form, depth);
  return s;
}

// --- Statements --------------------------------------------------------------------------

void dump_scope_only(std::FILE* out, il_scope* scope, int indent);

// Writes one line for a variable: its flags and type, its name with enclosing names, then its
// initializer. The type text numbers the type, so a caller who wants the type's own line must have
// dumped it before.
void dump_variable_line(std::FILE* out, il_variable* v, int indent) {
  const il_entity_header* h = &v->header;
  std::fprintf(out, "%*c0x%06x VARIABLE %s%s%s%s%s%s %s SEQ%1d.%1d ", width(indent), ' ', addr(v),
               name_in(sc_names, v->sclass), (v->variable_flags[1] & vf1_address_taken) ? " &t" : "",
               (v->variable_flags[1] & vf1_need_flag) ? " need " : "", (v->word9 & 0x20) ? " EH" : "",
               (v->variable_flags[1] & vf1_ip_flag) ? " IP" : "",
               (h->flags1 & ehf1_referenced) ? "" : " !R", type_dump_text(v->type).c_str(),
               h->position.seq, h->position.column);
  std::fprintf(out, "%s", (enclosing_names(h) + dump_name(v, h)).c_str());
  std::fprintf(out, "/%s ", h->external_name ? h->external_name : "");
  if (v->variable_flags[2] & 0x20) std::fputs("INST ", out);
  if (v->variable_flags[3] & 0x20) std::fputs("IPI ", out);
  if (v->variable_flags[4] & 0x10) std::fputs("IRAA ", out);
  if (v->variable_flags[0] & 0x01) std::fputs("W ", out);
  if (v->variable_flags[0] & 0x02) std::fputs("WR ", out);
  // The needed mark is written in both states, "ND" or "NND", unlike most of the flags before it,
  // which are silent when clear.
  std::fputs((h->flags1 & ehf1_needed) ? "ND " : "NND ", out);
  // The initializer pointer is untyped and this kind says what it is: 1 a constant, 2 a dynamic
  // initialization. For kinds 3 and 4 only a tag is written and the pointer is not followed.
  switch (v->init_kind) {
    case 0: break;
    case 1: {
      auto* c = static_cast<il_constant*>(v->init_value);
      std::fprintf(out, " S= %s %s", c ? type_dump_text(c->type).c_str() : "TY-1",
                   dump_constant_text(c).c_str());
      break;
    }
    case 2:
      std::fprintf(out, " D= %s",
                   dump_dynamic_init_text(static_cast<il_dynamic_init*>(v->init_value)).c_str());
      break;
    case 3: std::fputs(" Z= ", out); break;
    case 4: std::fputs(" FL= ", out); break;
    default: std::fputs(" ?= ", out); break;
  }
  std::fputc('\n', out);
}

// Goes through the list twice. Types without a number are written first, since the variable lines
// would number them and so keep their own lines from being written.
void dump_variable_list(std::FILE* out, il_variable* list, int indent) {
  for (il_variable* v = list; v; v = v->next)
    if (v->type && !v->type->dump_number) dump_type_and_dependencies(out, v->type, indent, false);
  for (il_variable* v = list; v; v = v->next) dump_variable_line(out, v, indent);
}

std::string owner_text(const void* owner, il_entry_kind kind) {
  // Only the address and kind are sure to be there; a type adds its number, and variables, fields
  // and routines add their name. Other kinds stay with the address.
  std::string s = format(" %s:%x", name_in(iek_names, kind), addr(owner));
  if (!owner) return s;
  if (kind == iek_type)
    s += format(":TY%1d", type_dump_number(static_cast<il_type*>(const_cast<void*>(owner))));
  else if (kind == iek_variable || kind == iek_field || kind == iek_routine)
    s += format(":%s", plain_name(entity_header_of(kind, const_cast<void*>(owner)), "<NULL>"));
  return s;
}

// Writes lifetimes as a tree: siblings are followed by the loop and children by recursion with two
// more columns. The links are also printed as numbers, so a sibling may be given its number before
// its own line appears.
void dump_lifetime_tree(std::FILE* out, il_object_lifetime* l, int indent) {
  for (; l; l = l->next_sibling) {
    check_nesting_depth("object lifetime");
    std::fprintf(out, "%*cOBLT-%1d 0x%x %s%s", width(indent), ' ', lifetime_number(l), addr(l),
                 name_in(olk_names, l->lifetime_kind),
                 (l->flags & 0x01) ? " HBALCL" : "");
    if (l->parent) std::fprintf(out, " PARENT:OBLT-%1d", lifetime_number(l->parent));
    if (l->dynamic_init_ref) std::fprintf(out, " PDSL:%x", addr(l->dynamic_init_ref));
    if (l->next_sibling) std::fprintf(out, " NEXT:OBLT-%1d", lifetime_number(l->next_sibling));
    if (l->children) std::fprintf(out, " CHILD:OBLT-%1d", lifetime_number(l->children));
    if (l->owner) std::fputs(owner_text(l->owner, l->owner_kind).c_str(), out);
    std::fputc('\n', out);
    // These initializations are chained by their own link within the lifetime, which is separate
    // from the general next link.
    for (il_dynamic_init* d = l->dynamic_inits; d; d = d->next_in_lifetime) {
      std::fprintf(out, "%*c  oblt-dip %x %s", width(indent), ' ', addr(d),
                   dump_dynamic_init_text(d).c_str());
      if (d->routine) std::fprintf(out, " ~%s()", plain_name(&d->routine->header, "<NULL>"));
      if (d->lifetime) std::fprintf(out, " OBLT-%1d", lifetime_number(d->lifetime));
      if (d->next_in_lifetime) std::fprintf(out, " next=%x", addr(d->next_in_lifetime));
      std::fputc('\n', out);
    }
    if (l->children) dump_lifetime_tree(out, l->children, indent + 2);
  }
}

// Lists the real template arguments and passes over the entries that only open a pack. The index
// column is fixed at -1.
void template_arg_lines(std::FILE* out, il_template_arg* list, int indent) {
  il_template_arg* cursor = nullptr;
  for (il_template_arg* a = template_arg_iter_begin(&cursor, list); a;
       a = template_arg_iter_next(&cursor)) {
    static const char* const kinds[] = {"tak_type", "tak_nontype", "tak_template"};
    std::fprintf(out, "  %*cTEMPLATE_ARG%d %x %s ", width(indent), ' ', -1, addr(a),
                 a->arg_kind < 3 ? kinds[a->arg_kind] : "(null)");
    // A type argument shows its type and a non-type argument the type of its constant. The
    // constant's own text is written only when it carries no type.
    il_type* type = nullptr;
    if (a->arg_kind == tak_type) type = static_cast<il_type*>(a->value);
    if (a->arg_kind == tak_nontype && a->value) type = static_cast<il_constant*>(a->value)->type;
    if (type)
      std::fprintf(out, " TY%1d ", type_dump_number(type));
    else if (a->arg_kind == tak_nontype && a->value)
      std::fputs(dump_constant_text(static_cast<il_constant*>(a->value)).c_str(), out);
    std::fputc('\n', out);
  }
}

// Finishes the line begun for a class with its flags, then writes lines for fields, bases,
// template arguments and members. Without a supplement it stops after the fields, as everything
// later is read from there.
void dump_class_parts(std::FILE* out, il_type* t, int indent) {
  const uint8_t* f = t->class_part.class_flags;
  std::fprintf(out, "%s %s - ", (f[2] & 0x20) ? ":U" : "", without_prefix(name_in(tk_names, t->kind)));
  std::fprintf(out, "%s%s%s%s%s%s%s @(%1d.%1d) %s", (f[1] & 0x10) ? " ANY_CONST_MEMBER" : "",
               (f[1] & 0x80) ? " ANY_VIRTUAL_BASE_CLASSES" : "", (f[2] & 0x01) ? " ABSTRACT" : "",
               (f[2] & 0x02) ? " ANY_VIRTUAL_FUNCTIONS" : "",
               (f[2] & 0x04) ? " ANY_PURE_VIRTUAL_FUNCTIONS" : "",
               (f[2] & 0x08) ? " ANY_VIRTUAL_FUNCTIONS_INCLUDING_IN_BASE_CLASSES" : "",
               (f[3] & 0x10) ? " WAS_A_CLASS" : "", t->header.position.seq,
               t->header.position.column, (f[5] & 0x01) ? "dND" : "dNND");
  if (f[5] & 0x08) std::fputs(" packed-via-pragma", out);
  if (f[5] & 0x04) std::fputs(" packed", out);
  if (f[5] & 0x10) std::fputs(" unpacked", out);
  if (f[2] & 0x80) std::fputs(" tmpl", out);
  std::fputc('\n', out);
  for (il_field* field = t->class_part.first_field; field; field = field->next) {
    // Gives the place as byte offset and bit offset: byte 4, bit 3 is written "@   4/3 ".
    std::fprintf(out, "%*c    0x%x @%4s/%-2d", width(indent), ' ', addr(field),
                 format("%" PRIu64, field->byte_offset).c_str(), field->bit_offset);
    if (field->alignment_attribute) std::fprintf(out, "A%d", field->alignment_attribute);
    std::fprintf(out, " %s %s ", type_dump_text(field->type).c_str(),
                 (field->header.flags1 & ehf1_needed) ? "ND" : "NND");
    if (field->header.name)
      std::fputs(field->header.name, out);
    else
      std::fprintf(out, "NO_NAME_OF(0x%x)", addr(field));
    // The flag lets a bit-field of width 0 be shown as one too. A signed field of 3 bits ends in
    // ":s3", an unsigned one in ":u3".
    if (field->bit_field_width || (field->field_flags[1] & 0x01))
      std::fprintf(out, ":%c%1d", (field->flag_byte & ffb_signed_bit_field) ? 's' : 'u',
                   field->bit_field_width);
    std::fputc('\n', out);
  }
  il_class_type_supplement* s = t->class_part.class_supplement;
  if (!s) return;
  // Several columns are constants that only keep the layout: HVFN, VFIO, swvbc and TASO say
  // nothing about the class.
  std::fprintf(out,
               "%*c  un=%s HVFN=%1d VFIO=%s VFIBC=%x %s/%s auk=%1d,%x swvbc=<%s,%1d> TASO=TY%1d",
               width(indent), ' ', s->text ? s->text : "<NULL>", 0, "0", addr(s->base_ref), "", "",
               s->class_kind_byte, addr(s->field_ref), "0", 0, -1);
  if (s->base_refs[1]) std::fprintf(out, " PBC=0x%x", addr(s->base_refs[1]));
  if (s->member_scope) std::fprintf(out, " scope==%x", addr(s->member_scope));
  std::fputc('\n', out);
  for (il_base_class* b = s->base_classes; b; b = b->next) {
    std::fprintf(out, "%*c  %x BASE: TY%1d(%s) o=%s ", width(indent), ' ', addr(b),
                 type_dump_number(b->base), b->base ? plain_name(&b->base->header, "") : "",
                 format("%" PRIu64, b->base_offset).c_str());
    // The dump keeps its columns: the direct-base index and the virtual
    // base's offset index are always 0 here.
    if (b->base_flags & bcf_direct) std::fputs(" dir(0)", out);
    if (b->base_flags & bcf_virtual) std::fputs(" virt", out);
    if (b->base_flags & bcf_ambiguous) std::fputs(" amb", out);
    if (b->base_flags & bcf_shares_vfi) std::fputs(" svfi", out);
    if (b->base_flags & bcf_dependent) std::fputs(" dep", out);
    if (b->base_flags & bcf_virtual) std::fputs(" vboi(0)", out);
    // The first step of the first derivation (the entry itself) of a
    // virtual base reached through another base.
    if ((b->base_flags & bcf_virtual) && b->derivation_flags && !(b->derivation_flags & 0x01))
      std::fprintf(out, " AVSID(%x)", addr(b));
    std::fputc('\n', out);
    // One line for each virtual function overridden through this base, with the overridden routine
    // first and its replacement after the arrow, each with its virtual index or -1 when the
    // routine is missing.
    for (il_overriding_virtual_function* o = base_overridings(b); o; o = o->next)
      std::fprintf(out, "%*c    -OVF %x %s(%1d)==>%s(%1d) %x\n", width(indent), ' ', addr(o),
                   o->overridden ? plain_name(&o->overridden->header, "") : "",
                   o->overridden ? o->overridden->virtual_index : -1,
                   o->overriding ? plain_name(&o->overriding->header, "") : "",
                   o->overriding ? o->overriding->virtual_index : -1, addr(b));
  }
  template_arg_lines(out, s->template_args, indent);
  for (il_type* nested = s->nested_types; nested; nested = nested->next)
    std::fprintf(out, "%*c  NESTED_TYPE %x %s \n", width(indent), ' ', addr(nested),
                 plain_name(&nested->header, "(NULL)"));
  for (il_variable* v = s->static_data_members; v; v = v->next)
    std::fprintf(out, "%*c  STATIC_VAR %x %s\n", width(indent), ' ', addr(v),
                 qualified_dump_name(v, iek_variable).c_str());
  for (il_routine* r = s->member_functions; r; r = r->next) {
    std::fprintf(out, "%*c  MEMBER_FUNCTION %x ", width(indent), ' ', addr(r));
    if (r->header.name)
      std::fputs(r->header.name, out);
    else
      std::fprintf(out, "NO_NAME_OF(0x%x)", addr(r));
    if (r->routine_flags[0] & rf0_virtual) std::fprintf(out, " virtual(%1d)", r->virtual_index);
    std::fputc('\n', out);
  }
  // The member scope comes last and alone, one column deeper, so members were already listed in
  // short form when their full entries follow.
  if (s->member_scope) dump_scope_only(out, s->member_scope, indent + 1);
}

// Writes the full description of one type between double brackets. It does not check whether the
// type was written before; that is the task of the function that also handles dependencies.
void dump_type_line(std::FILE* out, il_type* t, int indent) {
  const il_entity_header* h = &t->header;
  il_type* cls = enclosing_class(h);
  // Size and alignment are joined by a "B": an 8-byte type aligned to 8 reads "  8B8". An "l"
  // before the type number marks a local type.
  std::fprintf(out, "[[%*c0x%06x %sTY%-3d %3sB%1d %s ", width(indent), ' ', addr(t),
               ((h->flags2 & ehf2_is_local) || (h->flags2 & 0x10)) ? "l" : "", type_dump_number(t),
               format("%" PRIu64, t->size).c_str(), t->alignment, cls ? "NESTED" : "");
  if (cls) std::fprintf(out, "(TY%1d) ", type_dump_number(cls));
  // The plain name is followed by the qualified one, which prefers the external name when there is
  // one.
  if (h->name) {
    std::fprintf(out, "%s/", h->name);
    print_qualified_name(out, t, iek_type);
  }
  if (h->external_name) std::fprintf(out, "/%s", h->external_name);
  if (t->type_flags_2 & 0x01) std::fputs(" may_alias", out);
  std::fputs((h->flags1 & ehf1_needed) ? " ND" : " NND", out);
  std::fputs((h->flags1 & ehf1_referenced) ? " RF" : " NRF", out);
  switch (t->kind) {
    case tk_void: std::fputs(" VOID", out); break;
    case tk_float: std::fprintf(out, " %s", name_in(fk_names, t->floating.fkind)); break;
    case tk_integer:
      std::fprintf(out, " %s", name_in(ik_names, t->integer.int_kind));
      if (t->integer.enum_flags & ief_is_enum) {
        std::fputs(" enum_list -\n", out);
        // The link has two meanings. A scoped enumeration points at a scope that holds its
        // enumerators, which may be null, while an unscoped one points straight at the first
        // constant.
        il_constant* list = (t->integer.enum_flags & ief_scoped_enum)
                                ? (t->integer.enum_link
                                       ? static_cast<il_scope*>(t->integer.enum_link)->constants
                                       : nullptr)
                                : static_cast<il_constant*>(t->integer.enum_link);
        for (il_constant* e = list; e; e = e->next)
          std::fprintf(out, "\t%8s\t%s\n", integer_constant_target_text(e),
                       plain_name(&e->header, "(NULL)"));
      }
      break;
    case tk_pointer: {
      std::fprintf(out, " %s ", type_dump_text(t->pointer.pointee).c_str());
      const il_type* pointee = skip_typerefs(t->pointer.pointee);
      const il_routine_type_supplement* s =
          pointee && pointee->kind == tk_routine ? pointee->routine.routine_supplement : nullptr;
      if (t->pointer.pointer_flags & pf_reference)
        std::fputs("&", out);
      else if (s && s->calling_convention)
        std::fprintf(out, "(%d*)", s->calling_convention);
      else
        std::fputs("*", out);
      break;
    }
    case tk_routine: {
      std::fprintf(out, " %s", type_dump_text(t->routine.return_type).c_str());
      il_routine_type_supplement* s = t->routine.routine_supplement;
      bool prototyped = s && (s->routine_type_flags & rtf_prototyped);
      // "(-" marks a function type without a prototype, so it can be told from a prototype with no
      // parameters, which reads "()".
      if (prototyped && s->calling_convention)
        std::fprintf(out, " %d(", s->calling_convention);
      else
        std::fputs(prototyped ? " (" : " (-", out);
      int n = 0;
      // Position of the parameter marked "T=": normally the first, but the second when flag 0x20
      // is set, so an extra parameter then stands ahead of it. With no class for it the value is
      // -1, which matches no position.
      int this_index = s && s->this_class ? ((s->routine_type_flags & 0x20) ? 1 : 0) : -1;
      for (il_param_type* p = s ? s->first_param : nullptr; p; p = p->next, ++n) {
        const char* separator = n ? "," : "";
        // A parameter without a type still counts in the numbering, so the marked position does
        // not shift.
        if (!p->type) {
          std::fprintf(out, "%s<NULL>", separator);
        } else {
          std::fprintf(out, "%s%s[%x]%s", separator, n == this_index ? "T=" : "", addr(p),
                       type_dump_text(p->type).c_str());
        }
        // The flag and the expression are separate: a default that is flagged but has no
        // expression shows as "=<NULL>" instead of vanishing.
        if (p->param_flags[0] & ptf_has_default_arg)
          std::fprintf(out, "=%s",
                       p->default_arg ? dump_expression_text(p->default_arg).c_str() : "<NULL>");
      }
      if (s && (s->routine_type_flags & rtf_has_ellipsis)) std::fprintf(out, "%s...", n ? "," : "");
      std::fputs(")", out);
      if (s && (s->routine_type_flags & 0x20)) std::fputs(" VRBCCTOR", out);
      break;
    }
    case tk_array:
      std::fprintf(out, " %s [", type_dump_text(t->array.element_type).c_str());
      if (t->array.array_flags & af_variable_length)
        std::fprintf(out, "V:%s", t->array.bound_expression
                                       ? dump_expression_text(t->array.bound_expression).c_str()
                                       : "");
      else
        std::fputs(format("%" PRIu64, t->array.element_count).c_str(), out);
      std::fputs("]", out);
      break;
    case tk_class:
    case tk_struct:
    case tk_union:
      dump_class_parts(out, t, indent);
      break;
    case tk_typeref: {
      // Qualifiers held in the flags word stand before the slash and those of the reference itself
      // after it, so the two sources can be told apart.
      std::fprintf(out, " %s/", qualifier_letters(t->typeref.typeref_flags & tq_all).c_str());
      std::fprintf(out, "%s=> %s ", qualifier_letters(t->typeref.qualifiers).c_str(),
                   type_dump_text(t->typeref.referenced_type).c_str());
      if (il_type* origin = t->typeref.origin_type) {
        std::fprintf(out, " O=>%s", type_dump_text(origin).c_str());
        if (origin->kind == tk_ptr_to_member)
          std::fprintf(out, " TY%1d::TY%1d*", type_dump_number(origin->ptr_to_member.member_class),
                       type_dump_number(origin->ptr_to_member.member_type));
      }
      // The replacement type is read only while this flag is set; the dependency walk makes the
      // same test.
      if (t->typeref.typedef_flags & 0x20) {
        std::fputs(" ^", out);
        if (t->typeref.replacement_type)
          std::fprintf(out, "TY%d", type_dump_number(t->typeref.replacement_type));
      }
      break;
    }
    case tk_template_param: {
      int k = t->template_param.param_kind;
      std::fprintf(out, " tmpl_param:%c", k == 0 ? 'P' : k == 1 ? 'M' : 'U');
      break;
    }
    case tk_vector: std::fprintf(out, " V%s", name_in(vk_names, t->vector.vkind)); break;
    case tk_vecreg: std::fprintf(out, " VR%s", name_in(vregk_names, t->vector.vkind)); break;
    default: std::fprintf(out, " %s", type_dump_text(t).c_str()); break;
  }
  std::fputs("]]\n", out);
}

void dump_scope_only(std::FILE* out, il_scope* scope, int indent) {
  // The scope alone, not its following siblings.
  il_scope* saved_next = scope->next;
  // Cuts the scope off from its siblings for the call, because the scope writer follows that link.
  // The list is changed during the dump and must be joined again afterwards.
  scope->next = nullptr;
  dump_scope(out, scope, indent);
  scope->next = saved_next;
}

il_scope* body_scope_of(const il_routine* r) {
  // Region 0 means that the routine has no body, and it is never looked up.
  return r->region ? scope_of_region(r->region) : nullptr;
}

}  // namespace

// --- Name tables ---------------------------------------------------------------------------------

void check_il_enum_names(const char** table, int size, const char* label) {
  const char* last = nullptr;
  int last_slot = -1;
  for (int slot = 0; slot < size; ++slot) {
    if (table[slot]) {
      last = table[slot];
      last_slot = slot;
      continue;
    }
    std::fprintf(il_dump_stream(), "MYDUMP_WARNING: %s_name[%1d] not filled. last_name=%s. %d\n",
                 label, slot, last ? last : "???", last_slot);
    static std::vector<std::string> made;
    made.push_back(format("%s%1d", label, slot));
    table[slot] = made.back().c_str();
  }
}

void fill_il_enum_names() {
  if (names_filled) return;
  // Set before the work, so later calls return at once. The entry points call this freely because
  // repeated calls cost one test.
  names_filled = true;
  // Here and in the lists below the position of a name is its value, so an enumerator inserted in
  // the middle needs its name at the same place.
  const char* sc[] = {"sc_extern", "sc_static",   "sc_auto", "sc_unspecified",
                      "sc_typedef", "sc_register", "sc_asm"};
  std::copy(std::begin(sc), std::end(sc), sc_names);
  dik_names[0] = "dik_none";
  dik_names[2] = "dik_constant";
  dik_names[3] = "dik_expression";
  dik_names[5] = "dik_constructor";
  dik_names[6] = "dik_nonconstant_aggregate";
  const char* ik[] = {"ik_char",       "ik_signed_char", "ik_unsigned_char",     "ik_short",
                      "ik_unsigned_short", "ik_int",      "ik_unsigned_int",      "ik_long",
                      "ik_unsigned_long",  "ik_long_long", "ik_unsigned_long_long", "ik_vectorfloat"};
  std::copy(std::begin(ik), std::end(ik), ik_names);
  const char* vk[] = {"vk_signed_char",   "vk_unsigned_char", "vk_boolean_char", "vk_signed_short",
                      "vk_unsigned_short", "vk_boolean_short", "vk_signed_long",  "vk_unsigned_long",
                      "vk_boolean_long",  "vk_float",         "vk_pixel",        "vk_unknown",
                      "vk_last"};
  std::copy(std::begin(vk), std::end(vk), vk_names);
  const char* vregk[] = {"vregk_signed_char",   "vregk_unsigned_char", "vregk_boolean_char",
                         "vregk_signed_short",  "vregk_unsigned_short", "vregk_boolean_short",
                         "vregk_signed_long",   "vregk_unsigned_long", "vregk_boolean_long",
                         "vregk_float",         "vregk_pixel",         "vregk_unknown",
                         "vregk_last"};
  std::copy(std::begin(vregk), std::end(vregk), vregk_names);
  const char* onk[] = {
      "onk_none",          "onk_new",            "onk_delete",          "onk_array_new",
      "onk_array_delete",  "onk_plus",           "onk_minus",           "onk_star",
      "onk_divide",        "onk_remainder",      "onk_excl_or",         "onk_ampersand",
      "onk_or",            "onk_compl",          "onk_not",             "onk_assign",
      "onk_lt",            "onk_gt",             "onk_plus_assign",     "onk_minus_assign",
      "onk_times_assign",  "onk_divide_assign",  "onk_remainder_assign", "onk_excl_or_assign",
      "onk_and_assign",    "onk_or_assign",      "onk_shift_left",      "onk_shift_right",
      "onk_shift_right_assign", "onk_shift_left_assign", "onk_eq",      "onk_ne",
      "onk_le",            "onk_ge",             "onk_and_and",         "onk_or_or",
      "onk_plus_plus",     "onk_minus_minus",    "onk_comma",           "onk_arrow_star",
      "onk_arrow",         "onk_function_call",  "onk_subscript",       "onk_question",
      "onk_gnu_min",       "onk_gnu_max"};
  std::copy(std::begin(onk), std::end(onk), onk_names);
  const char* leck[] = {"COA", "TOA", "CS", "UCS", "FPL", "FEP", "CEP",
                        "TEP", "EC",  "ES", "IC",  "ITY", "leck-last"};
  std::copy(std::begin(leck), std::end(leck), leck_names);
  // These tables are copied from ones kept elsewhere. Most of the bounds name the last valid kind
  // and are inclusive, while those for operators and scopes stop before their end value.
  for (int k = 0; k <= iek_macro; ++k) iek_names[k] = il_entry_kind_names[k];
  for (int k = 0; k < expr_operator_kind_count; ++k) eok_names[k] = operator_kind_texts[k];
  for (int k = 0; k <= enk_last; ++k) enk_names[k] = expr_node_kind_names[k];
  for (int k = 0; k <= tk_last; ++k) tk_names[k] = type_kind_names[k];
  for (int k = 0; k < sck_last; ++k) sck_names[k] = scope_kind_names[k];
  const char* as[] = {"as_public", "as_protected", "as_private", "as_inaccessible"};
  std::copy(std::begin(as), std::end(as), as_names);
  for (int k = 0; k <= stmk_last; ++k) stmk_names[k] = statement_kind_names[k];
  abk_names[0] = "abk_routine";
  abk_names[1] = "abk_variable";
  abk_names[2] = "abk_constant";
  abk_names[4] = "abk_uuidof";
  abk_names[8] = "abk_label";
  const char* olk[] = {"OLK_GLOBAL_STATIC",     "OLK_BLOCK",          "OLK_BLOCK_AFTER_LABEL",
                       "OLK_FUNCTION_STATIC", "OLK_EXPR_TEMPORARY", "OLK_TRY_BLOCK"};
  std::copy(std::begin(olk), std::end(olk), olk_names);
  ck_names[0] = "ck_error";
  ck_names[1] = "ck_integer";
  ck_names[2] = "ck_string";
  ck_names[3] = "ck_float";
  ck_names[6] = "ck_address";
  ck_names[7] = "ck_ptr_to_member";
  ck_names[9] = "ck_dynamic_init";
  ck_names[10] = "ck_aggregate";
  ck_names[11] = "ck_init_repeat";
  ck_names[12] = "ck_template_param";
  ck_names[13] = "ck_designator";
  ck_names[14] = "ck_vector";
  fk_names[0] = "fk_float";
  fk_names[1] = "fk_double";
  fk_names[2] = "fk_long_double";
  sfk_names[0] = "sfk_none";
  sfk_names[1] = "sfk_constructor";
  sfk_names[2] = "sfk_destructor";
  sfk_names[3] = "sfk_conversion";
  sfk_names[5] = "sfk_operator";
  // Run after all the filling above, as a slot set later would be reported as missing.
  check_il_enum_names(enk_names, 29, "ENK");
  check_il_enum_names(leck_names, 13, "LECK");
  check_il_enum_names(stmk_names, 24, "STMK");
  check_il_enum_names(tk_names, 21, "TK");
  check_il_enum_names(eok_names, expr_operator_kind_count, "EOK");
  check_il_enum_names(onk_names, 46, "ONK");
  check_il_enum_names(sck_names, 17, "SCK");
  check_il_enum_names(vk_names, 13, "VK");
  check_il_enum_names(vregk_names, 13, "VRK");
}

// --- The stream ------------------------------------------------------------------------------------

std::FILE* il_dump_stream() {
  // Prefers the trace file. If that choice turns out to be the stream that receives preprocessed
  // source, standard error is used, so a dump cannot mix with that text.
  std::FILE* out = trace_file ? trace_file : stdout;
  // Never into the preprocessed output.
  if (out == preprocessing_output && out) return stderr;
  return out;
}

// Lets entries be written in full again. Type numbers are stored in the types and survive this, so
// an unforced type dump still passes over numbered types.
void clear_dump_seen_set() { seen.clear(); }

// Gives a type its number on the first request and the same one from then on; a null type gives
// -1. The number doubles as the mark that the type was written, so merely asking for it has an
// effect on later dumps.
int type_dump_number(il_type* t) {
  if (!t) return -1;
  if (!t->dump_number) t->dump_number = ++type_counter;
  return static_cast<int>(t->dump_number);
}

std::string type_dump_text(const il_type* type, bool with_number) {
  fill_il_enum_names();
  // Each call starts a new builder, so the length limit applies to one type text and not to the
  // line it is put in.
  type_text_builder b;
  b.with_number = with_number;
  if (!type) return "TY-1";
  // The number goes through the same length check as the rest, so it counts toward the limit. The
  // first type numbered is shown with the prefix "TY1:".
  if (with_number) b.add(format("TY%1d:", type_dump_number(const_cast<il_type*>(type))));
  b.build(type, 0);
  return b.text;
}

// --- Source files -------------------------------------------------------------------------------

namespace {
// Writes a file and then the files below it, two columns deeper for each level. Siblings are
// handled by the loop, so the recursion is as deep as the nesting and not as long as the list.
void dump_source_file(std::FILE* out, il_source_file* f, int level) {
  for (; f; f = f->next_sibling) {
    check_nesting_depth("source file");
    std::fprintf(out, "%*cSRC_FILE %x '%s:%s:%s' %1d:%1d..%1d (%x..%x) %s\n", 2 * level, ' ',
                 addr(f), f->file_name ? f->file_name : "<NULL>",
                 f->full_name ? f->full_name : "<NULL>",
                 f->written_name ? f->written_name : "<NULL>", f->first_line, f->first_seq,
                 f->last_seq, addr(f->first_child), addr(f->last_child),
                 (f->file_flags & sff_angle_brackets) ? "<>" : "\"\"");
    if (f->first_child) dump_source_file(out, f->first_child, level + 1);
  }
}
}  // namespace

void dump_source_files(std::FILE* out) { dump_source_file(out, source_file_list, 0); }

// --- Scopes ------------------------------------------------------------------------------------------

void dump_scope(std::FILE* out, il_scope* scope, int indent) {
  // Goes through a scope and its following siblings. Within one scope, types come before
  // variables, variables before routines, and the body before nested scopes, so later lines can
  // refer to numbers that were already explained.
  for (il_scope* s = scope; s; s = s->next) {
    check_nesting_depth("scope");
    // A scope that was already written ends the whole call, including the siblings after it.
    if (already_seen(s)) return;
    std::fprintf(out, "%*c0x%06x SCOPE", width(indent), ' ', addr(s));
    std::fprintf(out, "%1d %s", s->number, name_in(sck_names, s->kind));
    if (s->kind == sck_func_prototype && s->associated_entity)
      std::fprintf(out, " assoc_type=TY%1d", type_dump_number(static_cast<il_type*>(s->associated_entity)));
    // Local statics have a lifetime of their own, apart from the one of the scope, and it is read
    // only for function scopes.
    if (s->kind == sck_function && s->local_static_lifetime)
      std::fprintf(out, " LSV-OBLT-%1d", lifetime_number(s->local_static_lifetime));
    if (s->lifetime) std::fprintf(out, " OBLT-%1d", lifetime_number(s->lifetime));
    std::fputc('\n', out);
    for (il_vla_dimension* v = s->vla_dimensions; v; v = v->next)
      std::fprintf(out, "%*c VLA_DIM %x TY=%x %s\n", width(indent), ' ', addr(v), addr(v->array_type),
                   (v->flags & 0x01) ? "IN_PROTOTYPE_SCOPE" : "");
    for (il_pragma* p = s->pragmas; p; p = p->next) {
      std::fprintf(out, "%*c0x%06x PRAGMA PK%d(%x) ", width(indent), ' ', addr(p), p->pragma_kind,
                   static_cast<unsigned>(p->kind_words[0]));
      std::fprintf(out, "\"%s\" ", p->text ? p->text : "(null)");
      if (p->pragma_kind == 11 || p->pragma_kind == 36 || p->pragma_kind == 38)
        std::fputs(dump_constant_text(reinterpret_cast<il_constant*>(p->kind_words[0])).c_str(), out);
      std::fputc('\n', out);
    }
    int inner = indent + 2;
    // Parameters belong to function scopes only, so the field is not read for other kinds.
    if (s->kind == sck_function) dump_variable_list(out, s->parameters, inner);
    for (il_constant* c = s->constants; c; c = c->next)
      std::fprintf(out, "%*c0x%06x CONSTANT %s\n", width(inner), ' ', addr(c), dump_constant_text(c).c_str());
    // The scope's own types are written even when a mention numbered them.
    for (il_type* t = s->types; t; t = t->next)
      if (!already_seen(t)) dump_type_and_dependencies(out, t, inner, true);
    dump_variable_list(out, s->variables, inner);
    if (s->automatic_variables) {
      std::fprintf(out, "%*c    NONSTATIC_VARIABLES:\n", width(inner), ' ');
      dump_variable_list(out, s->automatic_variables, inner);
    }
    for (il_asm_entry* a = s->asm_entries; a; a = a->next) {
      std::fprintf(out, "%*c ASM_ENTRY %x ", width(inner), ' ', addr(a));
      const char* text = a->text && a->text->kind == ck_string ? a->text->string.text : nullptr;
      std::fprintf(out, "\"%s\"", text ? text : "");
      std::fprintf(out, " SEQ%1d \n", a->header.position.seq);
    }
    for (il_dynamic_init* d = s->dynamic_inits; d; d = d->next)
      std::fprintf(out, "%*c DYNAMIC_INIT %s\n", width(inner), ' ', dump_dynamic_init_text(d).c_str());
    for (il_local_static_variable_init* l = s->local_static_inits; l; l = l->next) {
      std::fprintf(out, "%*c LSV_INIT  %s", width(inner), ' ',
                   l->variable ? dump_name(l->variable, &l->variable->header) : "(NULL-V)");
      if (l->lifetime) std::fprintf(out, " OBLT-%1d", lifetime_number(l->lifetime));
      // Kind 1 holds a constant, the others a dynamic initialization; the value pointer is cast
      // accordingly.
      if (l->kind == 1)
        std::fprintf(out, " %c=%s", 'S', dump_constant_text(static_cast<il_constant*>(l->value)).c_str());
      else
        std::fprintf(out, " %c=%s", 'D',
                     dump_dynamic_init_text(static_cast<il_dynamic_init*>(l->value)).c_str());
      std::fputc('\n', out);
    }
    for (il_label* l = s->labels; l; l = l->next) {
      std::fprintf(out, "%*c0x%06x LABEL ", width(inner), ' ', addr(l));
      if (l->header.name)
        std::fputs(l->header.name, out);
      else
        std::fprintf(out, "NO_NAME_OF(0x%x)", addr(l));
      std::fprintf(out, " IN_%1d_TRYs\n", l->try_depth);
    }
    // Leaves out routines that are neither referenced nor have a body, which keeps plain
    // declarations nobody uses out of the dump.
    for (il_routine* r = s->routines; r; r = r->next)
      if ((r->header.flags1 & ehf1_referenced) || body_scope_of(r)) dump_routine(out, r, inner);
    // The body is written before the nested scopes, so a block's scope appears inside its
    // statement. It is then marked as seen and is not repeated from the nested list.
    if (s->kind == sck_function && s->body) dump_statement(out, s->body, inner);
    if (s->nested_scopes) dump_scope(out, s->nested_scopes, inner);
  }
}

// Writes the line of a routine on each call, but its template arguments, lifetimes and body only
// the first time.
void dump_routine(std::FILE* out, il_routine* r, int indent) {
  fill_il_enum_names();
  check_nesting_depth("routine");
  // Has to come before the line below, whose type text would number the type and so suppress its
  // own line.
  if (r->type && !r->type->dump_number) dump_type_and_dependencies(out, r->type, indent, false);
  il_scope* body = body_scope_of(r);
  // An empty line sets off routines that have a body; the others stay packed together.
  if (body) std::fputc('\n', out);
  const il_entity_header* h = &r->header;
  std::fprintf(out, "%*c0x%06x ROUTINE %s ", width(indent), ' ', addr(r), name_in(sc_names, r->sclass));
  std::fputs((enclosing_names(h) + dump_name(r, h)).c_str(), out);
  std::fprintf(out, "/%s %s SEQ%1d.%1d%s %s %s", h->external_name ? h->external_name : "",
               type_dump_text(r->type).c_str(), h->position.seq, h->position.column,
               (h->flags1 & ehf1_referenced) ? " R" : " !R",
               (r->routine_flags[6] & 0x01) ? "INST" : "!INST",
               name_in(as_names, entity_access(h)));
  const uint8_t* f = r->routine_flags;
  // The routine's type may be a typedef, and the calling convention is stored with the function
  // type beneath it.
  const il_type* rt = skip_typerefs(r->type);
  const il_routine_type_supplement* s =
      rt && rt->kind == tk_routine ? rt->routine.routine_supplement : nullptr;
  if (f[10] & rf10_extern_c) std::fputs(" ext\"C\"", out);
  if (f[0] & rf0_address_taken) std::fputs(" &t", out);
  if (s && s->calling_convention) std::fprintf(out, " cconv:%d", s->calling_convention);
  if (f[10] & 0x40) std::fputs(" EMPTY_CTOR", out);
  if (f[11] & 0x02) std::fputs(" NO_USER_CODE", out);
  // The stronger property wins: a pure virtual routine is not also marked as virtual here. Its
  // virtual index is still written further on, as that depends on the virtual flag alone.
  if (f[0] & rf0_pure_virtual)
    std::fputs(" pure_virtual", out);
  else if (f[0] & rf0_virtual)
    std::fputs(" virtual", out);
  if (f[11] & 0x80) std::fputs(" SIB", out);
  if (f[1] & rf1_inline) std::fputs(" inline", out);
  if (f[5] & 0x01) std::fputs(" must_inline", out);
  if (r->maybe_function) std::fprintf(out, " maybe_function=%x", r->maybe_function);
  if (f[2] & rf2_called) std::fputs(" called", out);
  if (f[2] & rf2_compiler_generated) std::fputs(" compiler_generated", out);
  if (f[0] & rf0_virtual) std::fprintf(out, " VFN:%1d", r->virtual_index);
  if (f[13] & 0x04) std::fputs(" COMDAT", out);
  if (r->special_kind != sfk_none) std::fprintf(out, " %s", name_in(sfk_names, r->special_kind));
  // The operator number shares storage with other values, so it is read only for operators; 0
  // means that there is none to name.
  if (r->special_kind == sfk_operator && r->special_value.operator_kind)
    std::fprintf(out, " %s", name_in(onk_names, r->special_value.operator_kind));
  if (f[10] & 0x08) std::fputs(" WBI", out);
  std::fputs((h->flags1 & ehf1_needed) ? " ND" : " NND", out);
  if (r->region) std::fprintf(out, " scope%1d", r->region);
  if (r->extra_info) std::fprintf(out, " DM%x", addr(r->extra_info));
  std::fputc('\n', out);
  // The line above is written even for a repeated routine, as a reference to the full entry.
  if (already_seen(r)) return;
  template_arg_lines(out, r->template_args, indent);
  if (!body) return;
  // Lifetimes come before the scope, so their numbers are explained by the time statements mention
  // them.
  dump_lifetime_tree(out, body->lifetime, indent + 2);
  dump_scope(out, body, indent + 2);
}

// --- Types -------------------------------------------------------------------------------------------

void dump_type_and_dependencies(std::FILE* out, il_type* t, int indent, bool force) {
  if (!t) return;
  // A number normally means that the type was written or is being written. Forcing is for types
  // that may have been numbered only by a mention.
  if (t->dump_number && !force) return;
  check_nesting_depth("type");
  // The number is given before the dependencies are followed, which is what ends a cycle. For a
  // struct S with a member of type S*, S gets 1 and the pointer 2; the pointer leads back to S,
  // which is numbered, so the pointer's line comes out first and then that of S.
  type_dump_number(t);
  // Dependencies are never forced, whatever the caller asked for. Otherwise a circular type would
  // recurse without end.
  auto dep = [&](il_type* d) { dump_type_and_dependencies(out, d, indent, false); };
  if (il_type* cls = enclosing_class(&t->header)) dep(cls);
  switch (t->kind) {
    case tk_pointer: dep(t->pointer.pointee); break;
    case tk_array: dep(t->array.element_type); break;
    case tk_routine: {
      dep(t->routine.return_type);
      il_routine_type_supplement* s = t->routine.routine_supplement;
      for (il_param_type* p = s ? s->first_param : nullptr; p; p = p->next) dep(p->type);
      break;
    }
    case tk_typeref:
      dep(t->typeref.referenced_type);
      dep(t->typeref.origin_type);
      // Tests the same flag as the type line, so a replacement type mentioned there was reached
      // here first.
      if (t->typeref.typedef_flags & 0x20) dep(t->typeref.replacement_type);
      break;
    case tk_ptr_to_member:
      dep(t->ptr_to_member.member_type);
      dep(t->ptr_to_member.member_class);
      break;
    case tk_class:
    case tk_struct:
    case tk_union: {
      // Fields, bases, type arguments, nested types and the constants of the member scope are all
      // followed. Member functions are not; their types are handled when the routines are dumped.
      for (il_field* f = t->class_part.first_field; f; f = f->next) dep(f->type);
      if (il_class_type_supplement* s = t->class_part.class_supplement) {
        dep(s->owned_type_2);
        for (il_base_class* b = s->base_classes; b; b = b->next) dep(b->base);
        il_template_arg* cursor = nullptr;
        for (il_template_arg* a = template_arg_iter_begin(&cursor, s->template_args); a;
             a = template_arg_iter_next(&cursor))
          if (a->arg_kind == tak_type) dep(static_cast<il_type*>(a->value));
        for (il_type* nested = s->nested_types; nested; nested = nested->next) dep(nested);
        if (s->member_scope)
          for (il_constant* c = s->member_scope->constants; c; c = c->next) dep(c->type);
      }
      break;
    }
    default:
      break;
  }
  // An indent below -9 asks for numbering alone: the walk goes on as usual and passes the same
  // indent down, but no lines are written.
  if (indent < -9) return;
  dump_type_line(out, t, indent);
}

// --- Constants and initializations ------------------------------------------------------------

std::string dump_constant_text(const il_constant* c) {
  fill_il_enum_names();
  if (!c) return "ERROR(NULL)";
  check_nesting_depth("constant");
  std::string s;
  // Verbose text puts the constant kind, two flags and the address before the value, so equal
  // values held in different entries can be told apart.
  if (il_dump_opts.verbose)
    s += format("%s%s%s@%x ", name_in(ck_names, c->kind), (c->flags1 & cf1_type_converted) ? " IC" : "",
                (c->flags1 & cf1_bit_pattern) ? " NA" : "", addr(c));
  switch (c->kind) {
    case ck_integer: s += integer_constant_target_text(c); break;
    case ck_string: {
      s += "\"";
      uint64_t length = c->string.length;
      const auto* bytes = reinterpret_cast<const unsigned char*>(c->string.text);
      // Goes by the stored length instead of stopping at a null, so embedded nulls appear as
      // "\000". A missing text gives empty quotes.
      for (uint64_t n = 0; bytes && n < length; ++n) {
        unsigned char ch = bytes[n];
        // Drops only a null in the last position. For the three bytes of "a", newline and null the
        // result is "a\012".
        if (n + 1 == length && ch == 0) break;
        if (ch == '\\')
          s += "\\\\";
        else if (ch >= 0x20 && ch < 0x7F)
          s += static_cast<char>(ch);
        else
          s += format("\\%03o", ch);
      }
      s += "\"";
      break;
    }
    case ck_float: {
      const il_type* t = skip_typerefs(c->type);
      // A constant without a floating type is treated as a double, so a value with a wrong or
      // missing type can still be printed.
      int fk = t && t->kind == tk_float ? t->floating.fkind : fk_double;
      if (il_dump_opts.verbose) {
        s += name_in(fk_names, fk);
        // Shows the raw bytes in the order in which the host stores them. This tells apart values
        // that print alike, but the order depends on the machine.
        unsigned char bytes[8];
        std::memcpy(bytes, &c->float_value.value, 8);
        for (unsigned char byte : bytes) s += format("%02x:", byte);
      }
      if (fk == fk_long_double)
        s += format("%s%LE", "", static_cast<long double>(c->float_value.value));
      else
        s += format("%g", c->float_value.value);
      break;
    }
    case ck_address: {
      s += "&";
      void* base = c->address.base;
      // The base kind says what the untyped base pointer refers to. A constant as base is written
      // in full within angle brackets, and the other kinds by name, type or address.
      switch (c->address.base_kind) {
        case abk_routine:
          s += base && static_cast<il_routine*>(base)->header.name
                   ? std::string(static_cast<il_routine*>(base)->header.name)
                   : format("NO_NAME_OF(0x%x)", addr(base));
          break;
        case abk_variable: s += base ? qualified_dump_name(base, iek_variable) : "(NULL-V)"; break;
        case abk_constant:
        case abk_nonstring_constant:
          s += "<" + dump_constant_text(static_cast<il_constant*>(base)) + ">";
          break;
        case abk_uuidof:
          s += "__uuidof(" + (base ? type_dump_text(static_cast<il_type*>(base)) : "0") + ")";
          break;
        case abk_label:
          s += format("(LABEL 0x%x - ", addr(base)) +
               plain_name(base ? &static_cast<il_label*>(base)->header : nullptr, "") + ")";
          break;
        default: break;
      }
      // Read as signed so that an offset before the base shows as one: 8 gives "+8 ", minus 8
      // gives "-8 ", and 0 is left out.
      int64_t offset = static_cast<int64_t>(c->address.offset);
      if (offset > 0) s += format("+%" PRId64 " ", offset);
      if (offset < 0) s += format("-%" PRId64 " ", -offset);
      break;
    }
    case ck_ptr_to_member: {
      void* member = c->ptr_to_member.member;
      if (!member) {
        s += format("(%s:NULL-PTR-TO_MEM) ", type_dump_text(c->type).c_str());
      } else {
        // This flag tells whether the member is a routine or a field. It must be tested first,
        // since the header is reached through the member's real type.
        bool routine = c->ptr_to_member_flags & 0x02;
        il_entity_header* h = routine ? &static_cast<il_routine*>(member)->header
                                      : &static_cast<il_field*>(member)->header;
        il_type* cls = enclosing_class(h);
        s += format("(%s:%s::*%s%s:%x.%c) ", type_dump_text(c->type).c_str(),
                    cls ? plain_name(&cls->header, "<noname>") : "", "", plain_name(h, ""),
                    static_cast<unsigned>(c->ptr_to_member.offset), routine ? 'r' : 'f');
      }
      break;
    }
    case ck_dynamic_init: s += dump_dynamic_init_text(c->dynamic_init); break;
    case ck_aggregate:
      s += "{";
      // Read in place: a dump never expands a packed run.
      for_each_aggregate_element(c, [&s, first = true](const il_constant* e) mutable {
        if (!first) s += ",";
        first = false;
        s += dump_constant_text(e);
      });
      s += format("%s}", "");
      break;
    case ck_init_repeat:
      // A repeated value is written once with its count: three zeros read "3*<0>". Long runs stay
      // short this way.
      s += format("%s*<", format("%" PRIu64, c->init_repeat.count).c_str());
      s += dump_constant_text(c->init_repeat.repeated) + ">";
      break;
    case ck_designator:
      s += "DESGINATOR(";
      // A designator names a field or, when no field is set, an array index.
      if (c->designator.designated_field)
        s += format("%x/%s)", addr(c->designator.designated_field),
                    plain_name(&c->designator.designated_field->header, ""));
      else
        s += format("%" PRId64 ")", static_cast<int64_t>(c->designator.index));
      break;
    case ck_vector: {
      s += format("%s(", type_dump_text(c->type).c_str());
      const il_type* t = skip_typerefs(c->type);
      // The element type is not stored with the 16 bytes, so it comes from the constant's type.
      // Without a vector type the value is -1, which fits none of the ranges below and gives the
      // error text.
      int vk = t && t->kind == tk_vector ? t->vector.vkind : -1;
      const uint8_t* v = c->vector_bytes;
      // The range tests rely on signed, unsigned and boolean kinds of one width being neighbours
      // in the enumeration.
      if (vk >= vk_signed_char && vk <= vk_boolean_char) {
        for (int n = 0; n < 16; ++n)
          s += format("%s%d", n ? "," : "", vk == vk_signed_char ? int(int8_t(v[n])) : int(v[n]));
      } else if (vk >= vk_signed_short && vk <= vk_boolean_short) {
        for (int n = 0; n < 8; ++n) {
          // Elements are stored with the high byte first and put together by shifts, so the result
          // does not depend on the host. The bytes FF FE make 65534, which is shown as -2 for the
          // signed kind.
          int h = v[2 * n] << 8 | v[2 * n + 1];
          s += format("%s%d", n ? "," : "", vk == vk_signed_short ? int(int16_t(h)) : h);
        }
      } else if (vk >= vk_signed_long && vk <= vk_boolean_long) {
        for (int n = 0; n < 4; ++n) {
          uint32_t w = uint32_t(v[4 * n]) << 24 | uint32_t(v[4 * n + 1]) << 16 |
                       uint32_t(v[4 * n + 2]) << 8 | v[4 * n + 3];
          s += format("%s%d", n ? "," : "", int32_t(w));
        }
      } else if (vk == vk_float) {
        for (int n = 0; n < 4; ++n) {
          uint32_t w = uint32_t(v[4 * n]) << 24 | uint32_t(v[4 * n + 1]) << 16 |
                       uint32_t(v[4 * n + 2]) << 8 | v[4 * n + 3];
          float fv;
          // The bits are copied, not converted: the bytes 3F 80 00 00 make the word 0x3F800000,
          // which is the float 1.
          std::memcpy(&fv, &w, 4);
          s += format("%s%g", n ? "," : "", fv);
        }
      } else {
        s += "BAD VECTOR KIND";
      }
      s += ")";
      break;
    }
    default:
      s += format("BAD CONSTANT KIND %1d %s", c->kind, name_in(ck_names, c->kind));
      break;
  }
  return s;
}

// Puts the cleanup and the initial value of one initialization on a single line: address and kind,
// destructor and variable, lifetime, flag letters, the next link, and last the value.
std::string dump_dynamic_init_text(const il_dynamic_init* d) {
  fill_il_enum_names();
  if (!d) return "NULL-DIP";
  std::string s;
  const char* name = name_in(dik_names, d->init_kind);
  // Compares the text, not the pointer, because the lookup answers unknown kinds and empty slots
  // with the same words.
  if (std::strcmp(name, "(null)") == 0)
    s += format("DIP%x ??", addr(d));
  else
    s += format("DIP%x %s", addr(d), name);
  if (d->routine)
    s += format(" ~%s(%s)", plain_name(&d->routine->header, "<NULL>"),
                d->variable ? dump_name(d->variable, &d->variable->header) : "");
  if (d->lifetime) s += format(" OBLT%1d", lifetime_number(d->lifetime));
  s += " ";
  if (d->init_flags[0] & 0x04) s += "C";
  if (d->init_flags[1] & 0x01) s += "O";
  if (d->init_flags[1] & 0x04) s += "R";
  // Only the address of the next entry is given. Following it here would write the rest of the
  // chain inside each entry.
  if (d->next) s += format(" ->%x :", addr(d->next));
  // The kind decides what the value pointer is: a constant, an expression or, for a constructor,
  // the routine itself, with the arguments in a list of their own. Other kinds add nothing.
  switch (d->init_kind) {
    case dik_constant:
    case dik_nonconstant_aggregate:
      s += dump_constant_text(static_cast<const il_constant*>(d->value));
      break;
    case dik_expression:
    case dik_expression_4:
    case dik_bitwise_copy:
      if (d->value) s += dump_expression_text(static_cast<const il_expr_node*>(d->value));
      break;
    case dik_constructor: {
      auto* ctor = static_cast<const il_routine*>(d->value);
      s += format("%s%s(", ctor ? plain_name(&ctor->header, "") : "", "");
      s += args_text(d->ctor_args) + ")";
      break;
    }
    default:
      break;
  }
  return s;
}

// --- Expressions --------------------------------------------------------------------------------

std::string dump_expression_text(const il_expr_node* e) {
  fill_il_enum_names();
  if (!e) return "ERROR(NULL)";
  // With both options on, the expression becomes an indented tree on new lines, and so this
  // function can return text with line breaks. Other settings give a single expression text.
  if (option_word() == 3) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* mem = open_memstream(&buffer, &size);
    std::string tree;
    if (mem) {
      dump_expression_tree(mem, e, 0);
      // Closing the stream completes the buffer. If the stream could not be opened, the tree stays
      // empty and only the heading is returned.
      std::fclose(mem);
      tree.assign(buffer, size);
      std::free(buffer);
    }
    return "expression\n" + tree;
  }
  return node_text(e, false, 0);
}

void dump_expression_tree(std::FILE* out, const il_expr_node* e, int depth) {
  // Runs at most once, since the step clears the pointer; a null expression writes nothing.
  // Siblings are not followed here, because the loop over the operands takes care of them.
  for (; e; e = nullptr) {
    check_nesting_depth("expression");
    std::fprintf(out, "%x:%*c %s : ", addr(e), width(2 * depth), ' ', type_dump_text(e->type).c_str());
    if (e->kind == enk_operation) {
      std::fprintf(out, "%s\n", name_in(eok_names, e->operation.op));
      // Only operations branch into lines of their own. Other nodes take one entry, and what lies
      // inside them is written as running text.
      for (const il_expr_node* o = e->operation.operands; o; o = o->next)
        dump_expression_tree(out, o, depth + 1);
    } else {
      // Asks for the tree form, which adds the addresses of variables and routines to the leaves.
      std::fprintf(out, "%s\n", node_text(e, true, depth).c_str());
    }
  }
}

// --- Statements --------------------------------------------------------------------------------

void dump_statement(std::FILE* out, il_statement* s, int indent) {
  fill_il_enum_names();
  // A null statement writes nothing, not even a line end, so callers can pass optional parts such
  // as a missing loop body without a test.
  if (s) {
    check_nesting_depth("statement");
    const char* mark = (s->statement_flags & 0x02) ? "e" : "";
    // The short form is the one used within expressions: kind and address, without sequence number
    // or line.
    if (il_dump_opts.short_statements) {
      std::fprintf(out, "%*c0x%06x STMT%s-%s ", width(indent), ' ', addr(s), mark,
                   without_prefix(name_in(stmk_names, s->kind)));
    } else {
      uint32_t line = 1;
      // Without the lookup the line shows as 1, the starting value, so the output does not depend
      // on the line map.
      if (!il_dump_opts.no_line_lookup) {
        int at_end = 0;
        line_map_lookup(s->position, 0, &line, &at_end);
      }
      std::fprintf(out, "%*c0x%06x STMT%s SEQ%1d.%1d L%1d: %s%s ", width(indent), ' ', addr(s), mark,
                   s->position, 0, line, (s->statement_flags & 0x04) ? "IG " : "",
                   name_in(stmk_names, s->kind));
    }
    // Written before the test for repetition, so a repeated statement still shows its own
    // expression, as for the condition of an if.
    if (s->expression) std::fputs(dump_expression_text(s->expression).c_str(), out);
    // A statement met again gets its head line and no more. This also stops the recursion should a
    // statement be reached from within itself.
    if (already_seen(s)) {
      std::fputc('\n', out);
      return;
    }
    int inner = indent + 2;
    switch (s->kind) {
      case stmk_expr:
      case stmk_return:
      case stmk_empty:
        std::fputc('\n', out);
        break;
      case stmk_if:
        std::fputs("  THEN - \n", out);
        dump_statement(out, s->if_part.then_statement, inner);
        // The first branch follows on the heading of the if, while the else heading needs a line
        // of its own and is left out when there is no such branch.
        if (s->if_part.else_statement) {
          std::fprintf(out, "%*c  ELSE - \n", width(indent), ' ');
          dump_statement(out, s->if_part.else_statement, inner);
        }
        break;
      case stmk_while:
      case stmk_end_test_while:
        std::fputs("  LOOP - \n", out);
        dump_statement(out, s->body_only, inner);
        break;
      case stmk_goto:
      case stmk_label: {
        // Jumps and labels use the same part of the statement, so the address printed here links a
        // goto with its target.
        il_label* l = s->label_part.label;
        std::fprintf(out, "  LABEL 0x%x - %s", addr(l), l ? dump_name(l, &l->header) : "(NULL-V)");
        if (s->label_part.lifetime) std::fprintf(out, " OBLT-%1d", lifetime_number(s->label_part.lifetime));
        std::fputc('\n', out);
        break;
      }
      case stmk_block: {
        // The block record may be missing. Address, number, lifetime and scope are each guarded,
        // and the child statements are still written from the statement itself.
        il_block* b = s->block_part.block;
        std::fprintf(out, "  EXTRA_INFO - assoc_scope0x%x FINAL_SEQ%1d", addr(b ? b->scope : nullptr),
                     b ? static_cast<int>(b->word) : 0);
        if (b && b->lifetime) std::fprintf(out, " OBLT-%1d", lifetime_number(b->lifetime));
        std::fputc('\n', out);
        // The scope goes ahead of the statements so that variables and types are listed before
        // their use. It is dumped alone, as its siblings belong to other blocks.
        if (b && b->scope) dump_scope_only(out, b->scope, inner);
        for (il_statement* child = s->block_part.first; child; child = child->next)
          dump_statement(out, child, inner);
        break;
      }
      case stmk_for: {
        // The loop record is optional. The headings are written in any case, so a loop without an
        // initial statement or increment keeps the same shape.
        auto* f = static_cast<il_for_loop*>(s->loop_part.supplement);
        std::fputc('\n', out);
        std::fprintf(out, "%*c  INIT - \n", width(indent), ' ');
        if (f && f->init) dump_statement(out, f->init, inner);
        std::fprintf(out, "%*c  LOOP - %s\n", width(indent), ' ', "");
        dump_statement(out, s->loop_part.body, inner);
        std::fprintf(out, "%*c  INCR - ", width(indent), ' ');
        if (f && f->increment)
          std::fputs(dump_expression_text(f->increment).c_str(), out);
        else
          std::fputs(" no-incr", out);
        std::fputc('\n', out);
        break;
      }
      case stmk_switch_case: {
        il_switch_case_entry* c = s->case_part.entry;
        // The entry's address and both its links are printed. They match the addresses on the line
        // of the switch, so source order and sorted order can be followed by hand.
        std::fprintf(out, " 0x%x %s ", addr(c), "");
        if (c && c->case_value) std::fputs(dump_constant_text(c->case_value).c_str(), out);
        // An upper end is present only for a case range; the two ends are joined by two dots, so 1
        // to 5 reads "1..5".
        if (c && c->range_end) std::fprintf(out, "..%s", dump_constant_text(c->range_end).c_str());
        std::fprintf(out, " next=%x next_sorted=%x\n", addr(c ? c->next : nullptr),
                     addr(c ? c->next_sorted : nullptr));
        break;
      }
      case stmk_switch: {
        // Uses the same part of the statement as the for loop, with a different record behind the
        // pointer; the statement kind alone tells which one it is.
        auto* w = static_cast<il_switch_supplement*>(s->loop_part.supplement);
        if (w && w->cases) std::fprintf(out, " cases=0x%x", addr(w->cases));
        if (w && w->sorted) std::fprintf(out, " sorted=0x%x", addr(w->sorted));
        if (w && w->default_case) std::fprintf(out, " default=0x%x", addr(w->default_case));
        if (s->loop_part.body) std::fputs(" BODY_STMT -", out);
        std::fputc('\n', out);
        dump_statement(out, s->loop_part.body, indent + 4);
        break;
      }
      case stmk_init:
        if (s->init) std::fprintf(out, "  VALUE %s", dump_dynamic_init_text(s->init).c_str());
        std::fputc('\n', out);
        break;
      case stmk_asm:
      case stmk_asm_func_body: {
        // Guards both the entry and its text, and takes the text only from a string constant.
        il_asm_entry* a = s->asm_entry;
        const char* text = a && a->text && a->text->kind == ck_string ? a->text->string.text : "";
        std::fprintf(out, " %x \"%s\" SEQ%1d %x\n", addr(a), text ? text : "",
                     a ? a->header.position.seq : 0, addr(a ? a->operands : nullptr));
        break;
      }
      case stmk_try_block: {
        il_try_supplement* t = s->try_supp;
        std::fprintf(out, "  TRY_BLOCK TSP%x OBLT-%1d\n", addr(t),
                     t ? lifetime_number(t->lifetime) : -1);
        if (t) dump_statement(out, t->body, inner);
        // Handlers follow the body in list order, each with its variable, the caught object and
        // its type, the initialization and the handler's own body.
        for (il_handler* h = t ? t->handlers : nullptr; h; h = h->next) {
          std::fprintf(out, "%*c  %x HANDLER(%s) %s", width(indent), ' ', addr(h),
                       h->variable ? dump_name(h->variable, &h->variable->header) : "",
                       h->caught_object ? dump_name(h->caught_object, &h->caught_object->header) : "");
          if (h->caught_object) std::fprintf(out, "TY%d ", type_dump_number(h->caught_object->type));
          std::fprintf(out, "%s\n", dump_dynamic_init_text(h->dynamic_init).c_str());
          dump_statement(out, h->body, inner);
        }
        break;
      }
      case stmk_microsoft_try: {
        il_microsoft_try_supplement* m = s->ms_try;
        std::fputs("  __TRY - \n", out);
        if (m) dump_statement(out, m->try_body, inner);
        // The filter tells the two forms apart: with one the handler is an __except block, without
        // one a __finally block.
        if (m && m->filter)
          std::fprintf(out, "%*c  __EXCEPT ( %s)\n", width(indent), ' ',
                       dump_expression_text(m->filter).c_str());
        else
          std::fprintf(out, "%*c  __FINALLY\n", width(indent), ' ');
        if (m) dump_statement(out, m->handler, inner);
        break;
      }
      case stmk_decl:
        // Lists what is declared by address and name only. The entries themselves are written with
        // their scope.
        for (il_entity_list_entry* e = s->decls; e; e = e->next) {
          std::fputs(owner_text(e->entity, static_cast<il_entry_kind>(e->entity_kind)).c_str(), out);
          std::fputs(", ", out);
        }
        std::fputc('\n', out);
        break;
      case stmk_set_vla_size: {
        il_vla_dimension* v = s->vla_dimension;
        std::fprintf(out, "VLA0x%x TY%d %s\n", addr(v), v ? type_dump_number(v->array_type) : -1,
                     v && v->bound ? dump_expression_text(v->bound).c_str() : "");
        break;
      }
      case stmk_vla_decl:
        // The flag says whether the declared entity is a type or a variable, and so how the
        // pointer is read.
        if (s->vla_decl.is_type)
          std::fprintf(out, "TY%d\n", type_dump_number(static_cast<il_type*>(s->vla_decl.entity)));
        else
          std::fprintf(out, "%s\n", s->vla_decl.entity ? name_of_entity(s->vla_decl.entity, iek_variable)
                                                       : "(NULL-V)");
        break;
      default:
        std::fprintf(out, "  CAN NOT DUMP STMK%1d %s\n", s->kind, name_in(stmk_names, s->kind));
        break;
    }
  }
}

// --- Templates, class layouts and pseudo-C ------------------------------------------------------

void dump_templates(std::FILE* out, il_scope* file) {
  // Writes nothing, not even the heading, when the file has no templates.
  if (!file || !file->templates) return;
  std::fputs("======= TEMPLATES ===========\n", out);
  // A separate first pass writes the types of type parameters. In the second pass they would break
  // into a half-written parameter list.
  for (il_template* t = file->templates; t; t = t->next) {
    il_template_param_list* l = t->param_lists;
    for (il_template_param* p = l ? l->params : nullptr; p; p = p->next)
      if (p->param_kind == 1) dump_type_and_dependencies(out, static_cast<il_type*>(p->entity), 0, false);
  }
  for (il_template* t = file->templates; t; t = t->next) {
    bool class_template = t->template_kind == 1;
    std::fprintf(out, "%x %s_TEMPLATE %s< ", addr(t), class_template ? "CLASS" : "FUNC",
                 plain_name(&t->header, "(NULL)"));
    il_template_param_list* l = t->param_lists;
    // The loop closes the bracket after the last parameter, so an empty list has to be closed
    // here.
    if (!l || !l->params) std::fputs(">", out);
    for (il_template_param* p = l ? l->params : nullptr; p; p = p->next) {
      const char* name = plain_name(&p->header, "");
      if (p->param_kind == 1)
        std::fprintf(out, "TY%1d %s", type_dump_number(static_cast<il_type*>(p->entity)), name);
      else
        std::fprintf(out, "CTY%1d %s",
                     p->entity ? type_dump_number(static_cast<il_constant*>(p->entity)->type) : -1, name);
      std::fputs(p->next ? "," : ">", out);
    }
    std::fputc('\n', out);
  }
}

// Writes a compact layout of each class and struct at file scope: size, alignment, bases, fields
// and members. Unions and classes without a supplement are passed over. The vfio and SWVBC columns
// are fixed texts that only keep the format.
void dump_class_layouts(std::FILE* out, il_scope* file) {
  for (il_type* t = file ? file->types : nullptr; t; t = t->next) {
    if ((t->kind != tk_class && t->kind != tk_struct) || !t->class_part.class_supplement) continue;
    const uint8_t* f = t->class_part.class_flags;
    std::fprintf(out, "CLASS: %4s/%1d %s %s%s%s%s vfio=%s -- ", format("%" PRIu64, t->size).c_str(),
                 t->alignment, t->header.name ? t->header.name : "<noname>",
                 (f[1] & 0x10) ? " HAS_CONST_MEMBER" : "", (f[1] & 0x80) ? " HAS_VIRTUAL_BASE_CLASSES" : "",
                 (f[2] & 0x01) ? " IS_ABSTRACT" : "",
                 (f[2] & 0x04)   ? " HAS_PURE_VIRTUAL_FUNCTIONS"
                 : (f[2] & 0x02) ? " HAS_VIRTUAL_FUNCTIONS"
                 : (f[2] & 0x08) ? " HAS_VIRTUAL_FUNCTIONS_IN_BASE_CLASSES"
                                 : "",
                 "0");
    std::fprintf(out, "SWVBC=%s/%d\n", "<none>", 0);
    il_class_type_supplement* s = t->class_part.class_supplement;
    for (il_base_class* b = s->base_classes; b; b = b->next)
      std::fprintf(out, "    BASE: %s %sDIRECT @%-3s%s %s%s\n",
                   b->base ? plain_name(&b->base->header, "<noname>") : "<noname>",
                   (b->base_flags & bcf_direct) ? "" : "IN", format("%" PRIu64, b->base_offset).c_str(),
                   (b->base_flags & bcf_virtual) ? " virtual(@0)" : "", "", "");
    for (il_field* field = t->class_part.first_field; field; field = field->next) {
      // Unnamed fields, such as padding bit-fields, are left out of this listing, though the full
      // type dump shows them.
      if (!field->header.name) continue;
      std::fprintf(out, "    FIELD: @%-3s", format("%" PRIu64, field->byte_offset).c_str());
      const il_type* ft = skip_typerefs(field->type);
      // A bit-field gives its bit offset, width and sign; other fields give the size of their type
      // in the same column.
      if (field->bit_field_width)
        std::fprintf(out, ":%s %4d%c", format("%u", field->bit_offset).c_str(), field->bit_field_width,
                     (field->flag_byte & ffb_signed_bit_field) ? 's' : 'u');
      else
        std::fprintf(out, "   %-5s", format("%" PRIu64, ft ? ft->size : 0).c_str());
      std::fprintf(out, " %s %s", type_dump_text(field->type).c_str(), field->header.name);
      std::fprintf(out, " %s\n", "");
    }
    for (il_variable* v = s->static_data_members; v; v = v->next)
      std::fprintf(out, "    STATIC_VAR: %s %s [%s]\n", type_dump_text(v->type).c_str(),
                   plain_name(&v->header, "(NULL)"), v->header.external_name ? v->header.external_name : "");
    for (il_routine* r = s->member_functions; r; r = r->next) {
      std::fprintf(out, "    MEMBER_FUNCTION: %s%s %s %s [%s]", (r->routine_flags[0] & rf0_virtual) ? "virtual " : "",
                   "", type_dump_text(r->type).c_str(), plain_name(&r->header, "(NULL)"),
                   r->header.external_name ? r->header.external_name : "");
      if (r->routine_flags[0] & rf0_virtual) std::fprintf(out, " VFN:%1d", r->virtual_index);
      std::fputc('\n', out);
    }
  }
}

void dump_pseudo_c_classes(std::FILE* out, il_scope* file) {
  il_dump_opts.no_line_lookup = true;
  // Structs already written by an earlier dump would otherwise be taken as done and left out here.
  clear_dump_seen_set();
  // Indexed by alignment, not by kind: 1, 2, 4 and 8 give a real type word, the other values a
  // placeholder.
  static const char* const words[] = {"ty0", "char", "short", "ty3", "int", "ty5", "ty6", "ty7", "double"};
  struct local {
    static void one_class(std::FILE* out, il_type* t) {
      // Only types of kind struct are written. Marking one before its bases are visited keeps a
      // base shared by several structs from being repeated.
      if (t->kind != tk_struct || already_seen(t)) return;
      il_class_type_supplement* s = t->class_part.class_supplement;
      // Bases are written first, so a struct's definition stands before any that derive from it,
      // even when the type list has them the other way round.
      for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next)
        if (b->base) one_class(out, b->base);
      std::fprintf(out, "@class %s ", t->header.name ? t->header.name : "<noname>");
      bool first = true;
      for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next) {
        // Indirect bases are in the same list but belong to the definition of another class, so
        // only direct ones are named.
        if (!(b->base_flags & bcf_direct)) continue;
        std::fprintf(out, "%c public %s %s", first ? ':' : ',', (b->base_flags & bcf_virtual) ? "virtual" : "",
                     b->base ? plain_name(&b->base->header, "<noname>") : "<noname>");
        first = false;
      }
      std::fputs("{\n", out);
      uint64_t end = 0;
      bool any = false;
      for (il_field* f = t->class_part.first_field; f; f = f->next) {
        // Leaves out a field that begins before the end of the last one written, such as a further
        // bit-field in the same storage. With an int at offset 0, a field at offset 2 is dropped
        // and one at 4 is kept.
        if (any && f->byte_offset < end) continue;
        const il_type* ft = skip_typerefs(f->type);
        uint32_t align = ft ? ft->alignment : 1;
        uint64_t size = ft ? ft->size : 0;
        std::fprintf(out, "@  %s %s", align <= 8 ? words[align] : "ty?", plain_name(&f->header, ""));
        // Makes up the size with an array: 12 bytes aligned to 4 become an int array of 3. An
        // alignment of 0 is tested first, which avoids the division.
        if (align && size != align) std::fprintf(out, "[%1d]", static_cast<int>(size / align));
        std::fputs(";\n", out);
        // A field of size 0 still takes one byte here, so another field at the same offset is left
        // out.
        end = f->byte_offset + (size ? size : 1);
        any = true;
      }
      for (il_routine* r = s ? s->member_functions : nullptr; r; r = r->next)
        std::fprintf(out, "@  %sint %s();\n", (r->routine_flags[0] & rf0_virtual) ? "virtual " : "",
                     plain_name(&r->header, ""));
      std::fputs("@};\n", out);
    }
  };
  for (il_type* t = file ? file->types : nullptr; t; t = t->next) local::one_class(out, t);
}

void print_qualified_name(std::FILE* out, const void* entity, il_entry_kind kind) {
  il_entity_header* h = entity_header_of(kind, const_cast<void*>(entity));
  std::string text;
  // Namespaces are added only for entities outside classes; a class member is written by its own
  // name alone.
  if (h && !entity_is_class_member(h)) {
    std::vector<const char*> names;
    // Walks outward while the parents are namespaces. The cap on the number of names ends the walk
    // even if the scopes should form a loop.
    for (il_scope* s = h->parent_scope; s && s->kind == sck_namespace && names.size() < 10000;) {
      auto* ns = static_cast<il_namespace*>(s->associated_entity);
      if (!ns) break;
      names.push_back(dump_name(ns, &ns->header));
      s = ns->header.parent_scope;
    }
    // The names were collected from the inside out, so they are joined in reverse: a function f in
    // B within A gives "A@B@f".
    for (auto it = names.rbegin(); it != names.rend(); ++it) text += std::string(*it) + "@";
  }
  // The external name wins over the source name, and "<NULL>" stands for an entity with no header
  // or with neither name.
  text += h && h->external_name ? h->external_name : h && h->name ? h->name : "<NULL>";
  // A longer text stops the program with an error instead of being cut, so 10239 characters are
  // the most that this function prints.
  if (text.size() > 10239) {
    SET_ERROR_SITE("il_dump", __LINE__);
    Blow_Up("print_qualified_name buf overflow");
  }
  std::fputs(text.c_str(), out);
}
