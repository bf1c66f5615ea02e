// Rendering of the entity, type and position inserts of message texts.
#include "cfe/diag/diag_inserts.h"

#include <cstdio>
#include <cstring>

#include "cfe/diag/diag_catalogue.h"
#include "cfe/driver/host_envir.h"
#include "cfe/names/identifiers.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/diag/line_map.h"
#include "cfe/names/symbols.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/il/il_text.h"
#include "cfe/il/il_types.h"
#include "cfe/names/scope_stack.h"
#include "cfe/types/type_text.h"
#include "cfe/types/types.h"

// Turns the symbols, types and source positions attached to a message into text appended to its
// segments. One shared display block holds the spelling settings; a rendering copies it and puts
// its own segment in user_data, so what the type and name printers emit lands in that segment.
// Type and entity inserts put the text between double quotes and mark where the quoted part starts
// and ends. Entity inserts first settle a kind word and a type, then choose between bare name and
// declaration, and finally add the extras the segment's modifiers request, using the position
// renderer for the place of declaration.
int template_typedefs_in_diagnostics;

namespace {

// The display block of inserts, prepared for each message.
il_display_control insert_display;

}  // namespace

// Takes a snapshot of the dialect settings, so a setting changed later shows in inserts after the
// next call, not before.
void prepare_insert_display() {
  clear_il_display_control(&insert_display);
  // The callback casts user_data to a segment, so a block must have its segment stored there, as
  // segment_block does, before a printer uses it.
  insert_display.output_text = [](const char* text, il_display_control* block) {
    segment_append(static_cast<message_segment*>(block->user_data), text);
  };
  insert_display.kr_spelling = fe_settings.language_dialect == dialect_knr_c;
  // In C, a std_version of 199901 or later is enough; in C++ the C99 extensions must be switched
  // on as well.
  insert_display.c99_bool_spelling = fe_settings.std_version >= 199901 &&
                                     (!type_modes.cplusplus || fe_settings.c99_extensions_in_cpp);
  // The sense is inverted: a nonzero option keeps the typedefs of instances, zero expands them.
  insert_display.expand_instance_typedefs = !template_typedefs_in_diagnostics;
}

namespace {

// The diagnostic client's display block: text goes to the segment.
il_display_control segment_block(message_segment* seg) {
  // A null callback means the block has not been prepared yet, so an insert rendered before the
  // first reset still works.
  if (!insert_display.output_text) prepare_insert_display();
  // The copy is by value, so storing this segment does not disturb the shared block or a copy made
  // for another segment.
  il_display_control b = insert_display;
  b.user_data = seg;
  return b;
}

// Governs two things: members of class template instances are named through their class, and the
// parameter bindings are added after the name.
bool distinct_signatures() { return fe_switch(opt_distinct_template_signatures) != 0; }

// The IL entity a symbol stands for and its entry kind.
void* symbol_entity(const fe_symbol* s, il_entry_kind* kind) {
  *kind = iek_none;
  // Kinds outside this list, such as keywords, macros and templates, give a null entity, and the
  // name then comes from the symbol's identifier.
  switch (s->kind) {
    case sk_constant: *kind = iek_constant; return s->data;
    case sk_type:
    case sk_class_or_struct:
    case sk_union:
    case sk_enum: *kind = iek_type; return s->data;
    case sk_variable:
    case sk_static_data_member: *kind = iek_variable; return s->data;
    case sk_field: *kind = iek_field; return s->data;
    case sk_member_function:
    case sk_routine: *kind = iek_routine; return s->data;
    case sk_label: *kind = iek_label; return s->data;
    case sk_namespace: *kind = iek_namespace; return s->data;
    default: return nullptr;
  }
}

// The header of an entity, when the entity has one.
il_entity_header* header_of(void* entity, il_entry_kind kind) {
  // This test must come first, because the cases below form the address of a member inside the
  // record.
  if (!entity) return nullptr;
  // The void pointer carries no type, so kind must be the one symbol_entity returned with this
  // entity; a mismatched pair would read the wrong record.
  switch (kind) {
    case iek_constant: return &static_cast<il_constant*>(entity)->header;
    case iek_type: return &static_cast<il_type*>(entity)->header;
    case iek_variable: return &static_cast<il_variable*>(entity)->header;
    case iek_field: return &static_cast<il_field*>(entity)->header;
    case iek_routine: return &static_cast<il_routine*>(entity)->header;
    case iek_label: return &static_cast<il_label*>(entity)->header;
    case iek_namespace: return &static_cast<il_namespace*>(entity)->header;
    default: return nullptr;
  }
}

bool is_class_template_instance(const fe_symbol* t) {
  if (t->kind != sk_class_or_struct && t->kind != sk_union) return false;
  // The data pointer is read as a class type after the kind test above has ruled out other
  // symbols.
  const il_type* c = static_cast<const il_type*>(t->data);
  return c && (c->class_part.class_flags[ccf_class] & ccf_class_template_instance);
}

// The template parameter names and argument values of a class instance,
// or of the instance a member is in, each enclosing instance's after:
// " [with U=char *, T=int]".
void display_template_bindings(const fe_symbol* s, il_display_control* out) {
  // Stays null for a symbol that is neither a class nor a member, and then nothing is written.
  const il_type* cls = nullptr;
  if (s->kind == sk_class_or_struct || s->kind == sk_union) cls = static_cast<const il_type*>(s->data);
  else if (symbol_is_member(s)) cls = skip_typerefs(static_cast<const il_type*>(s->parent));
  // Chooses between the opening text and a comma, and at the end tells whether a closing bracket
  // is due. It spans the whole walk, so bindings of several enclosing instances share one pair of
  // brackets.
  bool first = true;
  // The depth bound ends the walk even if the chain of parents leads back to itself.
  for (int depth = 0; cls && is_class_type(cls) && depth < 1000; ++depth) {
    const il_class_type_supplement* cs = cls->class_part.class_supplement;
    if ((cls->class_part.class_flags[ccf_class] & ccf_class_template_instance) && cs && cs->template_ref &&
        cs->template_ref->param_lists && cs->template_args) {
      il_template_arg* a = cs->template_args;
      // Parameters and arguments advance together and stop at the shorter list. Parameters T and U
      // with arguments int and char * give " [with T=int, U=char *]".
      for (const il_template_param* p = cs->template_ref->param_lists->params; p && a; p = p->next, a = a->next) {
        put_text(out, first ? " [with " : ", ");
        first = false;
        put_text(out, p->header.name ? p->header.name : "<unnamed>");
        put_text(out, "=");
        display_template_arg(a, out);
      }
    }
    // The walk moves outward while the parent scope is a class; a namespace or a missing parent
    // ends it.
    const il_scope* parent = cls->header.parent_scope;
    cls = parent && parent->kind == sck_class_struct_union ? static_cast<const il_type*>(parent->associated_entity)
                                                           : nullptr;
  }
  if (!first) put_text(out, "]");
}

// The name of a symbol: the entity's own name, qualified, when the
// entity's header names this symbol; otherwise the identifier's text.
void display_symbol_name_to(il_display_control* out, const fe_symbol* s) {
  il_entry_kind kind;
  void* entity = symbol_entity(s, &kind);
  il_entity_header* h = header_of(entity, kind);
  // The entity's own name is used only if its header points back to this very symbol. A different
  // symbol for the same entity is shown under its own identifier.
  if (h && h->symbol == s && h->name) {
    display_entity_name(entity, kind, out);
    return;
  }
  put_name_text(out, s->identifier ? s->identifier->name : "<unnamed>");
}

void display_qualified_entity_name(const fe_symbol* s, il_display_control* out) {
  // A class's own name shows its arguments and enclosing classes already.
  if (distinct_signatures() && symbol_is_member(s) && s->kind != sk_class_or_struct && s->kind != sk_union) {
    const il_type* cls = skip_typerefs(static_cast<const il_type*>(s->parent));
    // The class must have a symbol, since the qualifier is printed through it; without one the
    // ordinary name is used.
    if (cls && is_class_type(cls) && (cls->class_part.class_flags[ccf_class] & ccf_class_template_instance) && cls->header.symbol) {
      display_symbol_name_to(out, cls->header.symbol);
      put_text(out, "::");
      // Just the identifier follows, because the class and "::" are already written and the
      // entity's qualified name would repeat them.
      put_name_text(out, s->identifier ? s->identifier->name : "<unnamed>");
      return;
    }
  }
  display_symbol_name_to(out, s);
}

// Both signs are needed: a generated routine that has a recorded position is described by that
// position instead.
bool declared_implicitly(const fe_symbol* t) {
  if (t->kind != sk_member_function && t->kind != sk_routine) return false;
  const auto* r = static_cast<const il_routine*>(t->data);
  return r && (r->routine_flags[2] & rf2_compiler_generated) && t->position.seq == 0;
}

// The kind word of an entity insert and the type its full form shows.
const char* entity_kind_word(const fe_symbol* t, const il_type** type) {
  *type = nullptr;
  switch (t->kind) {
    case sk_keyword: return "keyword";
    case sk_macro: return "macro";
    case sk_constant: {
      const auto* c = static_cast<const il_constant*>(t->data);
      if (c) *type = c->type;
      // The constant's own kind decides the word, so a template parameter reads "nontype" and a
      // constant without a record reads "constant".
      return c && c->kind == ck_template_param ? "nontype" : "constant";
    }
    case sk_type:
      return t->data && static_cast<const il_type*>(t->data)->kind == tk_template_param
                 ? "template parameter"
                 : "type";
    case sk_class_or_struct:
      // Tested before the interface kind, so an instance of a class template is called "class
      // template" whatever its class kind.
      if (type_modes.cplusplus && is_class_template_instance(t)) return "class template";
      if (type_modes.cplusplus && t->data && cli_class_kind(static_cast<const il_type*>(t->data)) == 3)
        return "__interface";
      return type_modes.cplusplus ? "class" : "struct";
    case sk_union:
      if (type_modes.cplusplus && is_class_template_instance(t)) return "class template";
      return "union";
    case sk_enum: return "enum";
    case sk_variable: {
      const auto* v = static_cast<const il_variable*>(t->data);
      if (v) *type = v->type;
      // The handler flag is looked at before param_type, so it wins when both are set.
      if (t->flags5 & sf5_handler_param) return "handler parameter";
      return v && v->param_type ? "parameter" : "variable";
    }
    case sk_field:
      if (t->data) *type = static_cast<const il_field*>(t->data)->type;
      return type_modes.cplusplus ? "member" : "field";
    case sk_static_data_member:
      if (t->data) *type = static_cast<const il_variable*>(t->data)->type;
      return "member";
    case sk_member_function:
    case sk_routine:
      if (t->data) *type = static_cast<const il_routine*>(t->data)->type;
      return "function";
    case sk_label: return "label";
    case sk_extern_variable: return "variable";
    case sk_extern_routine: return "function";
    case sk_overloaded_function: return "overloaded function";
    case sk_parameter: return "parameter";
    case sk_class_template: return "class template";
    case sk_function_template: return "function template";
    case sk_variable_template: return "variable template";
    case sk_namespace: return "namespace";
    case sk_property_set: {
      const auto* p = static_cast<const symbol_property_record*>(t->data);
      // A second binding in the member set is what makes the property count as overloaded; a
      // missing record or set reads as a single one.
      bool several = p && p->member_set && p->member_set->next_binding;
      return several ? "overloaded property" : "property";
    }
    // A null word leaves just the quoted name. The type was cleared on entry, so no declaration is
    // shown either.
    default: return nullptr;
  }
}

// Kinds whose full form reads as a declaration, so the word is dropped.
bool full_form_drops_word(symbol_kind k) {
  switch (k) {
    case sk_variable:
    case sk_static_data_member:
    case sk_member_function:
    case sk_routine:
    case sk_extern_variable:
    case sk_extern_routine:
    case sk_parameter:
    case sk_function_template:
      return true;
    case sk_field:
      // In C++ the word "member" is dropped in the full form, while in C the word "field" stays.
      return type_modes.cplusplus;
    default:
      return false;
  }
}

}  // namespace

void display_type_insert(message_segment* seg, const il_type* type) {
  if (!type) return;
  segment_append(seg, "\"");
  // The start mark follows the opening quote and the end mark precedes the closing one, so the
  // marked part excludes the quote characters.
  segment_mark_quote_start(seg);
  il_display_control b = segment_block(seg);
  display_type(type, &b);
  segment_mark_quote_end(seg);
  segment_append(seg, "\"");
}

void display_entity_insert(message_segment* seg, const fe_symbol* symbol,
                           const source_position* message_position) {
  if (!symbol) return;
  // The target supplies the kind and type, while the name, position and scope number may still
  // come from the symbol that was passed in. When there is no target, the symbol stands for
  // itself.
  const fe_symbol* target = symbol_target(const_cast<fe_symbol*>(symbol));
  if (!target) target = symbol;
  il_display_control out = segment_block(seg);
  // Keywords return early, so the modifiers handled further down, such as the place of
  // declaration, do not apply to them.
  if (target->kind == sk_keyword) {
    if (!seg->mod_omit_kind) segment_append(seg, "keyword ");
    segment_append(seg, "\"");
    segment_mark_quote_start(seg);
    segment_append(seg, symbol->identifier ? symbol->identifier->name : "");
    segment_mark_quote_end(seg);
    segment_append(seg, "\"");
    return;
  }
  const il_type* type = nullptr;
  const char* word = entity_kind_word(target, &type);
  // The full form needs a type; an entity without one falls back to word and name even when the
  // modifier is set.
  bool full = (seg->mod_full || seg->mod_template) && type;
  // A variable x of type int reads variable "x" in the short form and "int x" in the full form,
  // where the word would be redundant.
  if (word && !seg->mod_omit_kind && !(full && full_form_drops_word(target->kind))) {
    segment_append(seg, word);
    segment_append(seg, " ");
  }
  segment_append(seg, "\"");
  segment_mark_quote_start(seg);
  // Constructors, destructors and conversion functions read as names only.
  int special = special_kind_of_routine_symbol(target);
  bool routine = target->kind == sk_member_function || target->kind == sk_routine;
  // The routine's own record is consulted in addition to the symbol's special kind, so a
  // conversion function is recognised by either.
  bool own_conversion = routine && target->data &&
                        static_cast<const il_routine*>(target->data)->special_kind == sfk_conversion;
  bool declaration_allowed = special != sfk_constructor && special != sfk_destructor && special != 7 &&
                             !own_conversion;
  bool show_declaration = type && declaration_allowed &&
                          (full || (seg->mod_params && target->kind == sk_function_template));
  // A member or projected member keeps the name of the symbol passed in, so it is shown through
  // the class it was found in; other symbols are named by their target.
  const fe_symbol* named = symbol_is_member(symbol) || (symbol->flags2 & sf2_member_projection) ? symbol : target;
  // The prefix goes before the name and the matching suffix after it, because a declarator can
  // surround its name, as in "int a[3]".
  if (show_declaration) display_type_prefix(type, false, true, 0, 0, &out);
  display_qualified_entity_name(named, &out);
  // A routine shows its parameters even in the short form, as in function "f(int)". A constructor
  // takes the same path in the full form, since its declaration is not allowed.
  if (type && !seg->mod_omit_kind && (full || is_routine_type(type))) {
    if (show_declaration)
      display_type_suffix(&out, type, false, 0);
    else if (is_routine_type(type))
      display_routine_params(&out, skip_typerefs(type));
  }
  // Written before the end mark, so the bindings belong to the quoted part.
  if (distinct_signatures()) display_template_bindings(named, &out);
  segment_mark_quote_end(seg);
  segment_append(seg, "\"");
  if (seg->mod_args) {
    // The index is checked against 1 to 3 before it selects a context scope; a slot outside that
    // range has no template arguments to show.
    const scope_stack_entry* context = seg->index >= 1 && seg->index <= 3 ? diag_inserts.context_scopes[seg->index] : nullptr;
    il_template_arg* args = context ? context->instantiation_args : nullptr;
    if (args) {
      // The presence of a second argument selects the plural wording.
      segment_append(seg, args->next ? " based on template arguments <" : " based on template argument <");
      il_template_arg* a = args;
      for (bool first = true; a; a = a->next, first = false) {
        if (!first) segment_append(seg, ", ");
        display_template_arg(a, &out);
      }
      segment_append(seg, ">");
    }
  }
  if (seg->mod_declared) {
    // The implicit test looks at the target, but the position shown otherwise is that of the
    // symbol passed in.
    if (declared_implicitly(target))
      segment_append(seg, " (declared implicitly)");
    else
      display_position_insert(seg, &symbol->position, message_position, " (declared ", ")",
                              "(at end of source)");
  }
  // The unit is named only while a unit other than the main one is current, and not for a symbol
  // whose scope number is -1.
  if (seg->mod_tu && symbol->scope_number != -1 && !tu_is_main_unit && tu_source_name) {
    segment_append(seg, " (from translation unit \"");
    segment_append(seg, printable_host_string(tu_source_name));
    segment_append(seg, "\")");
  }
}

void display_position_insert(message_segment* seg, const source_position* position,
                             const source_position* message_position, const char* prefix,
                             const char* suffix, const char* at_end_text) {
  // A sequence number of 0 means no position, and then the prefix and suffix are left out too.
  if (!position || position->seq == 0) return;
  const char* file = nullptr;
  const char* full = nullptr;
  std::uint32_t line = 0;
  int at_end = 0;
  position_file_and_line(position->seq, &file, &full, &line, &at_end);
  // The end-of-source text stands in for the whole phrase, prefix and suffix included.
  if (at_end) {
    segment_append(seg, at_end_text);
    return;
  }
  // A file name of "-" is not shown, whatever file the message itself is in.
  bool show_file = std::strcmp(file, "-") != 0;
  // Without a position of its own the message gives nothing to compare with, so the file stays
  // shown.
  if (show_file && message_position && message_position->seq != 0) {
    const char* own = nullptr;
    const char* own_full = nullptr;
    std::uint32_t own_line = 0;
    int own_end = 0;
    position_file_and_line(message_position->seq, &own, &own_full, &own_line, &own_end);
    show_file = std::strcmp(own, file) != 0;
  }
  segment_append(seg, prefix);
  if (line != 0) {
    char num[16];
    std::snprintf(num, sizeof num, "%u", line);
    segment_append(seg, message_text(1473));  // "at line "
    segment_append(seg, num);
    if (show_file) {
      segment_append(seg, message_text(1474));  // " of "
      segment_append(seg, "\"");
      segment_append(seg, printable_host_string(file));
      segment_append(seg, "\"");
    }
  } else if (show_file) {
    segment_append(seg, message_text(2405));  // "in "
    segment_append(seg, "\"");
    segment_append(seg, printable_host_string(file));
    segment_append(seg, "\"");
  }
  segment_append(seg, suffix);
}
