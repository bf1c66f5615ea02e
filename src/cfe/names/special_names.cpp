/*
 * Turns the spellings of operator, literal operator, destructor and finalizer names into one name
 * held in the locator of the current token. scan_operator_function_name tries a conversion
 * function where a type may follow, then scan_literal_operator_name, then the operator table.
 * scan_destructor_name resolves the class name after the ~ or ! and checks it against the object
 * type and the qualifier. All of them work on the shared current_token, so whatever is needed from
 * a token must be read before the next advance. A name that fails gets an error locator in its
 * place, which lets the caller go on.
 */
#include "cfe/names/special_names.h"

#include <cstring>

#include "cfe/class/base_lookup.h"
#include "cfe/decl/decl_services.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/expr/expr_services.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/keywords.h"
#include "cfe/lex/literals.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/placeholders.h"
#include "cfe/names/qualified_names.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/names/token_lookup.h"
#include "cfe/types/types.h"

namespace {

// A reference into current_token, not a copy: after next_token it shows the new token's locator,
// and writes through it change the current token.
name_locator& cur() { return current_token.locator; }

bool finalizer_mode() { return fe_settings.cppcli_enabled || fe_settings.cppcx_enabled; }

// A class tag, or a typedef of a class or template parameter: its type.
il_type* class_like_type(const fe_symbol* s) {
  if (!s) return nullptr;
  if (s->kind == sk_class_or_struct || s->kind == sk_union) return static_cast<il_type*>(s->data);
  if (s->kind == sk_type) {
    il_type* t = static_cast<il_type*>(s->data);
    il_type* bare = skip_typerefs(t);
    // The test looks through typedefs, but the type is returned as written, so callers strip it
    // again before comparing.
    if (bare && (is_class_type(bare) || bare->kind == tk_template_param)) return t;
  }
  return nullptr;
}


}  // namespace

// Only peeks past the ::, so the current token is the same afterwards whatever the answer.
bool is_global_new_or_delete() {
  if (current_token.kind != tok_colon_colon) return false;
  std::uint32_t serial;
  token_kind k = peek_token_kind(&serial, nullptr);
  return k == tok_new || k == tok_delete;
}

// The arguments are not interchangeable: a placeholder class is accepted only as cls, a template
// parameter only as type. Otherwise both must be the same type object once typedefs are stripped;
// a null on either side is no match.
bool destructor_type_matches(il_type* cls, il_type* type) {
  il_type* c = skip_typerefs(cls);
  il_type* t = skip_typerefs(type);
  if (!c || !t) return false;
  symbol_class_supplement* cs = class_symbol_supplement(c);
  if (cs && (cs->lookup_flags & csf_placeholder_class)) return true;
  if (t->kind == tk_template_param) return true;
  return c == t;
}

// Answers false only when the symbol is known to be a different class. With no symbol, or one that
// names no class, it answers true and the name stands.
bool template_id_names_class(il_type* cls) {
  fe_symbol* s = cur().symbol;
  if (!s) return true;
  il_type* t = class_like_type(s);
  if (!t || !is_class_type(skip_typerefs(t))) return true;
  return destructor_type_matches(cls, t);
}

// False means no token was consumed and the caller may try other operator names. True means the
// name was handled, even if wrongly written: the current token is then an identifier holding
// either the literal operator or an error locator.
bool scan_literal_operator_name(bool class_member) {
  if (!fe_switch(opt_user_defined_literals)) return false;
  token_kind k = current_token.kind;
  if (k != tok_string_literal && k != tok_user_defined_literal) return false;
  source_position at = current_token.position;
  // Refers to the current token's constant, so it is tested before next_token below replaces it. A
  // length of 1 is the empty string, as the terminator is counted.
  const il_constant& c = current_token.constant;
  // u8"" has the plain character kind; only its encoding tells it apart.
  bool empty_plain = c.kind == ck_string && c.string.length == 1 && string_char_kind(&c) == 0 &&
                     (literal_word(&current_token.constant) & lk_encoding_mask) == lk_plain;
  bool failed = false;
  // A wrong literal does not end the scan: the suffix is still consumed so that the whole name is
  // passed over, and failed keeps later checks from reporting it twice.
  if (!empty_plain) {
    error_at(2644, &at);
    failed = true;
  }
  if (k == tok_user_defined_literal) {
    // One token (operator ""_x): the literal itself becomes the name token,
    // made from its suffix.
    const char* suffix = current_token.literal_suffix;
    if (!suffix) {
      failed = true;
    } else if (!failed) {
      make_literal_operator_locator(suffix, std::strlen(suffix), &cur(), at);
    }
  } else {
    next_token();
    name_locator& L = cur();
    // The suffix must be a bare identifier; one already qualified or turned into another special
    // name is refused.
    bool plain = current_token.kind == tok_identifier &&
                 !(L.qual_flags & (lqf_qualified | lqf_operator | lqf_conversion | lqf_destructor |
                                   lqf_finalizer | lqf_literal_operator));
    if (!plain) {
      if (!failed) error_at(2644, &current_token.position);
      if (current_token.kind != tok_identifier) rescan_current_token();
      failed = true;
    } else if (!failed) {
      make_literal_operator_locator(L.identifier->name, L.identifier->length, &L, at);
    }
  }
  if (!failed && class_member) {
    error_at(2647, &at);
    failed = true;
  }
  set_current_token_kind(tok_identifier);
  if (failed) {
    error_position = at;
    make_error_locator(&cur());
  } else {
    cur().qual_flags |= lqf_literal_operator;
  }
  return true;
}

// Returns true only when a conversion function was scanned; operators, literal operators and
// errors all return false. The name is left on its last token, with the position of the operator
// keyword.
bool scan_operator_function_name(il_type* object_type, il_type** qualifier_slot, bool class_member) {
  source_position p = current_token.position;
  std::uint32_t serial;
  token_kind after = peek_token_kind(&serial, nullptr);
  // A conversion type can only follow when the next token is no operator.
  bool maybe_type = operator_kind_of_token[after] == 0 && after != tok_lparen && after != tok_lbracket &&
                    after != tok_string_literal && after != tok_user_defined_literal;
  // For "operator int" the next token has operator kind 0, so a conversion type is tried; for
  // "operator()" it is skipped. If the attempt returns false, the code below takes the current
  // token as the one after the keyword, just as after next_token in the other branch.
  if (maybe_type) {
    if (scan_conversion_function_name(object_type, class_member, qualifier_slot)) return true;
  } else {
    next_token();
  }
  if (scan_literal_operator_name(class_member)) {
    cur().position = p;
    return false;
  }
  token_kind k = current_token.kind;
  int op = operator_kind_of_token[k];
  if (k == tok_new || k == tok_delete) {
    token_kind second = tok_error;
    // For "operator new[]" the two tokens after new are peeked first, then two advances leave the
    // ] current, to become the name token. A plain new keeps its kind from the table.
    if (peek_two_token_kinds(&second, tok_lbracket) == tok_lbracket && second == tok_rbracket) {
      if (!fe_switch(opt_array_new_and_delete)) error_at(830, &current_token.position);
      next_token();
      next_token();
      op = k == tok_new ? 3 : 4;
    }
  } else if (k == tok_lparen || k == tok_lbracket) {
    token_kind close = k == tok_lparen ? tok_rparen : tok_rbracket;
    std::uint32_t s2;
    if (peek_token_kind(&s2, nullptr) == close) {
      next_token();
      op = k == tok_lparen ? 41 : 42;
    } else {
      // An opening bracket not closed at once names no operator; 0 sends it to the error below.
      op = 0;
    }
  }
  if (op == 0 || op == 43) {
    error_at(298, &current_token.position);
    std::uint32_t s3;
    // A bad token directly before a ( is not rescanned: it becomes the error identifier itself,
    // and the ( that may open a parameter list is read next.
    bool keep = k == tok_lparen || peek_token_kind(&s3, nullptr) != tok_lparen;
    if (keep) rescan_current_token();
    set_current_token_kind(tok_identifier);
    error_position = p;
    make_error_locator(&cur());
  } else {
    make_operator_name_locator(p, &cur(), op);
    set_current_token_kind(tok_identifier);
  }
  current_token.position = p;
  cur().position = p;
  error_position = p;
  return false;
}

void scan_destructor_name(il_type* object_type, fe_symbol* context, fe_symbol* qualifier,
                          bool implicit_destructor) {
  // Taken before the advance, since the ! is gone after it. It also selects the finalizer form of
  // each diagnostic below.
  bool fin = finalizer_mode() && current_token.kind == tok_exclaim;
  next_token();
  // "Q::~Q" with Q the qualifying class's own name needs no lookup (a
  // class template's member definition read for an instance finds the
  // template there, not the instance).
  il_type* named = qualifier && (qualifier->kind == sk_type || is_tag_symbol(qualifier))
                       ? skip_typerefs(static_cast<il_type*>(qualifier->data))
                       : nullptr;
  bool own_class_name = false;
  if (named && current_token.kind == tok_identifier && named->header.symbol &&
      current_token.locator.identifier == named->header.symbol->identifier) {
    std::uint32_t serial;
    token_kind after = peek_token_kind(&serial, nullptr);
    // A following < or :: means the identifier is only the start of a longer name, which needs the
    // full scan.
    own_class_name = after != tok_less && after != tok_colon_colon;
  }
  if (!own_class_name && (!scan_qualified_name(qnf_no_qualified | qnf_no_operator, object_type) ||
                          current_token.kind != tok_identifier)) {
    // A decltype is let through only after an object expression, as in p->~decltype(x)(), with
    // neither a qualifier nor a finalizer.
    if (!(current_token.kind == tok_decltype_construct && object_type && !qualifier && !fin)) {
      error_at(40, &current_token.position);
      rescan_current_token();
      set_current_token_kind(tok_identifier);
      error_position = current_token.position;
      make_error_locator(&cur());
      return;
    }
  }
  bool decltype_construct = current_token.kind == tok_decltype_construct;
  il_type* cls = object_type;
  if (!cls && implicit_destructor && !fin) {
    il_type* this_class = innermost_class_scope_type();
    symbol_class_supplement* cs = class_symbol_supplement(this_class);
    // With no destructor declared yet in the innermost class, its pending implicit one is preset
    // as the symbol, and that class serves as the object type.
    if (cs && !cs->destructor && cs->pending_implicit_destructor) {
      cur().symbol = cs->pending_implicit_destructor;
      cls = this_class;
    }
  }
  il_type* qt = nullptr;
  if (qualifier && (qualifier->kind == sk_type || is_tag_symbol(qualifier)))
    qt = skip_typerefs(static_cast<il_type*>(qualifier->data));
  if (!cls && fe_switch(opt_microsoft_bugs)) cls = qt;
  il_type* c = skip_typerefs(cls);
  il_type* destructor_type = nullptr;
  // Without a class type there is nothing to check the name against, and it is made a destructor
  // name as scanned.
  if (c && is_class_type(c)) {
    bool qualifier_ok = true;
    // The qualifier may be the class itself, a base of it, or a dependent type that cannot be
    // judged yet.
    if (qt && !destructor_type_matches(c, qt) && !is_dependent_type_for_lookup(qt) &&
        !find_base_class(c, qt)) {
      error_at_type_type(fin ? 2194 : 903, &cur().position, qt, c);
      qualifier_ok = false;
    }
    bool own_name = !decltype_construct && cur().identifier && c->header.symbol &&
                    cur().identifier == c->header.symbol->identifier;
    symbol_class_supplement* ccs = class_symbol_supplement(c);
    bool placeholder = ccs && (ccs->lookup_flags & csf_placeholder_class);
    // The class's own name, as in s.~S() for an S, needs no lookup. A template-id that resolved to
    // another class does, and so does any name for a placeholder class.
    bool accept_as_written =
        qualifier_ok && own_name && !placeholder &&
        !((cur().name_flags & lnf_template_id) && !template_id_names_class(c));
    fe_symbol* found = nullptr;
    if (qualifier_ok && !accept_as_written) {
      clear_locator_cache(&cur());
      if (decltype_construct) {
        il_type* d = locator_special_type(&cur());
        if (destructor_type_matches(c, d)) {
          if (is_dependent_type_for_lookup(c) || is_dependent_type_for_lookup(d))
            found = dependent_class_for_type(d)->header.symbol;
          else
            found = skip_typerefs(d)->header.symbol;
          destructor_type = d;
        }
        set_current_token_kind(tok_identifier);
      } else {
        // Lookups run on copies, so one that finds nothing suitable leaves the current locator as
        // it was for the next attempt.
        name_locator copy = cur();
        fe_symbol* s = lookup_identifier(&copy, lkf_class_only);
        il_type* t1 = class_like_type(s);
        if (t1 && destructor_type_matches(c, t1)) {
          found = s;
          cur() = copy;
        }
        if (!found) {
          // The second attempt looks in the qualifier's context, else the given context, else the
          // object's class.
          name_locator copy2 = cur();
          copy2.symbol = nullptr;
          fe_symbol* s2 = qualifier || context
                              ? lookup_in_context_of(lkf_class_only, &copy2, qualifier ? qualifier : context,
                                                     context != nullptr, true)
                              : lookup_in_scope_of(&copy2, c, lkf_class_only);
          il_type* t2 = class_like_type(s2);
          if (t2 && destructor_type_matches(c, t2)) {
            found = s2;
            cur() = copy2;
          }
        }
      }
      // Microsoft mode also takes a variable or member whose type matches, with a warning: for S
      // s, p->~s() destroys an S.
      if (!found && fe_settings.microsoft_mode && !decltype_construct) {
        name_locator copy3 = cur();
        fe_symbol* v = lookup_identifier(&copy3, 0);
        if (v && (v->kind == sk_variable || v->kind == sk_field || v->kind == sk_static_data_member)) {
          il_type* vt = v->kind == sk_field ? static_cast<il_field*>(v->data)->type
                                            : static_cast<il_variable*>(v->data)->type;
          if (destructor_type_matches(c, vt)) {
            warning_at_entity(v, fin ? 2195 : 1567, &cur().position);
            found = skip_typerefs(vt)->header.symbol;
          }
        }
      }
      if (!found) {
        error_at_type(fin ? 2196 : 824, &cur().position, c);
        error_position = cur().position;
        make_error_locator(&cur());
        return;
      }
      if (cur().state_flags & nls_anachronism)
        diag_at_entity(anachronism_severity, 408, &cur().position, found);
      // The locator is rebuilt from the symbol, so the position where the name was written is put
      // back afterwards.
      source_position keep = cur().position;
      init_locator_from_symbol(&cur(), found);
      cur().position = keep;
      if (!destructor_type) destructor_type = skip_typerefs_keep_named(type_of_type_symbol(found));
    } else if (!qualifier_ok) {
      make_error_locator(&cur());
      return;
    }
  }
  if (cur().state_flags & nls_in_error) return;
  // Saved because the locator is remade on the next line; the implicit destructor's symbol is
  // restored once that is done.
  fe_symbol* declared = implicit_destructor ? cur().symbol : nullptr;
  make_destructor_name_locator(&cur(), fin);
  // Zero when the name was accepted as written or no class was known; otherwise the type found by
  // decltype or lookup.
  cur().special_type = reinterpret_cast<uintptr_t>(destructor_type);
  if (declared) cur().symbol = declared;
}
