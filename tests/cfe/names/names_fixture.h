// A unit with its file scope open, in C or C++, and helpers that build
// declarations by hand: variables, typedefs, tags, functions, namespaces,
// classes with bases. Diagnostics go to a scratch file the tests read back.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "cfe/diag/diag_issue.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/il_fixture.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/names/using_directives.h"

class NamesFixture : public IlFixture {
 protected:
  // Sets the language and opens the file scope.
  void start(bool cplusplus) {
    fe_settings.language_dialect = cplusplus ? dialect_cpp : dialect_c;
    fe_settings.std_version = cplusplus ? 199711L : 199901L;
    type_modes.cplusplus = cplusplus;
    init_symbol_table_run();
    init_symbol_table_module(cplusplus);
    init_symbol_table_for_tu();
    captured = std::tmpfile();
    consumed = 0;
    diag_stream = captured;
    push_file_scope(false);
  }
  void TearDown() override {
    while (scope_stack_depth >= 0) pop_scope();
    diag_stream = stderr;
    if (captured) std::fclose(captured);
    IlFixture::TearDown();
  }
  // What was reported since the last call.
  std::string diagnostics() {
    std::fflush(captured);
    std::fseek(captured, consumed, SEEK_SET);
    std::string out;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, captured)) > 0) out.append(buf, n);
    consumed += static_cast<long>(out.size());
    return out;
  }

  static identifier_entry* id(const char* s) { return intern_identifier(s, std::strlen(s)); }
  static name_locator locator(const char* name) {
    name_locator l = empty_name_locator;
    l.identifier = id(name);
    l.position = source_position{1, 1};
    return l;
  }
  // Unqualified lookup of a name with an option word.
  static fe_symbol* find(const char* name, uint32_t w = 0) {
    name_locator l = locator(name);
    return lookup_identifier(&l, w);
  }

  // Declarations in the innermost scope.
  fe_symbol* var(const char* name) {
    fe_symbol* s = alloc_symbol(sk_variable, id(name), source_position{1, 1});
    il_variable* v = make_variable(sc_auto);
    v->type = get_integer_type(ik_int);
    s->data = v;
    v->header.symbol = s;
    enter_symbol(scope_stack_depth, s, false);
    return s;
  }
  fe_symbol* function(const char* name, int depth = -2) {
    fe_symbol* s = alloc_symbol(sk_routine, id(name), source_position{1, 1});
    il_routine* r = make_routine();
    s->data = r;
    r->header.symbol = s;
    enter_symbol(depth == -2 ? scope_stack_depth : depth, s, true);
    return s;
  }
  fe_symbol* typedef_of(const char* name, il_type* t) {
    fe_symbol* s = alloc_symbol(sk_type, id(name), source_position{1, 1});
    s->data = t;
    enter_symbol(scope_stack_depth, s, false);
    return s;
  }
  // A class, struct or union type with its tag symbol (not entered).
  il_type* class_type(const char* name, symbol_kind kind = sk_class_or_struct) {
    il_type* t = make_type(kind == sk_union ? tk_union : tk_struct);
    fe_symbol* s = alloc_symbol(kind, id(name), source_position{1, 1});
    s->data = t;
    t->header.symbol = s;
    t->header.name = s->identifier->name;
    t->type_flags &= static_cast<uint8_t>(~tf_incomplete);
    return t;
  }
  fe_symbol* tag(const char* name, symbol_kind kind = sk_class_or_struct) {
    il_type* t = class_type(name, kind);
    enter_symbol(scope_stack_depth, t->header.symbol, false);
    return t->header.symbol;
  }
  // A member of a closed class: in its member list and table, on the
  // member chain.
  fe_symbol* member(il_type* cls, const char* name, symbol_kind kind) {
    fe_symbol* s = alloc_symbol(kind, id(name), source_position{1, 1});
    if (kind == sk_member_function || kind == sk_routine) {
      il_routine* r = make_routine();
      s->data = r;
      r->header.symbol = s;
    } else if (kind == sk_field) {
      il_field* f = make_field();
      s->data = f;
      f->header.symbol = s;
    } else if (kind == sk_static_data_member || kind == sk_variable) {
      il_variable* v = make_variable(sc_static);
      s->data = v;
      v->header.symbol = s;
    } else if (kind == sk_type) {
      s->data = get_integer_type(ik_int);
    }
    set_member_parent_class(s, nullptr, cls);
    enter_symbol(-1, s, true);
    return s;
  }
  void add_base(il_type* derived, il_type* base, bool is_virtual = false) {
    il_base_class* b = make_base_class();
    b->base = base;
    b->base_type = base;
    b->base_flags = bcf_direct | (is_virtual ? bcf_virtual : 0);
    il_base_class** link = &derived->class_part.class_supplement->base_classes;
    while (*link) link = &(*link)->next;
    *link = b;
  }
  // A namespace declared in the innermost scope; its scope is opened and
  // closed once so that it is reopened as an extension later.
  il_namespace* namespace_named(const char* name, il_namespace* parent = nullptr) {
    fe_symbol* s = alloc_symbol(sk_namespace, id(name), source_position{1, 1});
    il_namespace* ns = make_namespace_entry(false);
    ns->header.symbol = s;
    ns->header.name = s->identifier->name;
    s->data = ns;
    static_cast<symbol_namespace_supplement*>(s->supplement)->entity = ns;
    ns->header.parent_scope = parent ? parent->namespace_scope : scope_stack[0].scope;
    set_parent_namespace(parent, &ns->header, s);
    enter_symbol(scope_stack_depth, s, false);
    push_namespace_scope(ns);
    pop_scope();
    return ns;
  }

  std::FILE* captured = nullptr;
  long consumed = 0;
};
