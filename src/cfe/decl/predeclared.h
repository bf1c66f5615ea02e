// The entities every unit may use without declaring them: the global
// allocation operators of C++, size_t, _alloca and bool in the Microsoft
// modes, and the services that declare a built-in routine or typedef.
#pragma once

struct fe_symbol;
struct identifier_entry;
struct pending_pragma;
struct il_routine;
struct il_type;
struct name_locator;

// Per-unit step after the predeclared namespaces.
void enter_predeclared_entities();

// The global allocation routine of a kind (1 new, 2 delete, 3 new[],
// 4 delete[]), null when not declared.
il_routine* global_allocation_routine(int kind);
// The run-time type-information classes the unit predeclared (0 is
// type_info), null outside C++.
constexpr int rtti_class_count = 11;
il_type* rtti_class_type(int index);
// A unit restoring a header file's state takes the class the saved run
// defined for its own (type_info's the typeid constants' too).
void set_rtti_class_type(int index, il_type* cls);
// The predeclared class a tag declaration of this name declares in the
// scope (type_info in std, the support classes in __cxxabiv1), or null.
il_type* predeclared_class_for_tag(const identifier_entry* id, int scope_index);
// The size_t typedef the unit predeclared, or null.
fe_symbol* predeclared_size_t();

// A routine declared as if the program had declared it, marked predeclared.
il_routine* declare_builtin_routine(name_locator* name, il_type* routine_type);
il_routine* declare_builtin_routine_named(const char* name, il_type* routine_type);

// While alive, built-in declarations are made as at the start of the unit
// whatever the parser is in the middle of (a name declared on its first
// use): in the file scope and its memory, outside any function body and
// linkage specification, leaving the pragmas that wait for the next
// declaration to the source's own.
struct unit_start_declarations {
  unit_start_declarations();
  ~unit_start_declarations();
  unit_start_declarations(const unit_start_declarations&) = delete;
  unit_start_declarations& operator=(const unit_start_declarations&) = delete;

 private:
  int region_ = 0;
  int declaration_depth_, function_depth_, lookup_depth_, namespace_depth_, linkage_is_c_;
  pending_pragma* pragmas_;
};

void declare_allocation_operator(int kind);
fe_symbol* declare_size_t();
il_routine* declare_alloca();
fe_symbol* declare_bool_typedef();
