/*
 * Checks the text that display_type produces for types, in C, GNU C and C++ spelling. A helper
 * collects the output pieces into a string, after an optional callback has adjusted the display
 * options. Options in the control block last for one call, whereas the language modes in
 * type_modes stay in force for the calls that follow, so a test that needs both sets the mode
 * after the cases that depend on the default.
 */
#include "cfe/types/type_text.h"

#include <string>

#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_text.h"
#include "cfe/il_fixture.h"
#include "cfe/types/types.h"

namespace {

class TypeText : public IlFixture {
 protected:
  // Returns the complete text of t. The callback set runs last, after the defaults and the output
  // hook are in place, so whatever it changes wins. A null t is allowed and is one of the tested
  // cases.
  static std::string text(const il_type* t, void (*set)(il_display_control*) = nullptr) {
    std::string s;
    il_display_control b;
    clear_il_display_control(&b);
    // The lambda must stay without captures to convert to a plain function pointer, so it finds
    // the string through user_data. Text may arrive in several pieces, hence append.
    b.output_text = [](const char* p, il_display_control* c) {
      static_cast<std::string*>(c->user_data)->append(p);
    };
    b.user_data = &s;
    if (set) set(&b);
    display_type(t, &b);
    return s;
  }
  // For tk_typeref a new typeref around t gets the name and t is untouched. For other kinds t
  // itself is renamed, so pass a freshly made type there, not a shared one such as the type for
  // int.
  static il_type* named(il_type* t, type_kind k, const char* name) {
    il_type* n = k == tk_typeref ? make_type(tk_typeref) : t;
    if (k == tk_typeref) n->typeref.referenced_type = t;
    n->header.name = copy_string_to_il(name, true);
    return n;
  }
  // Sets the flag on the given type itself and returns the same pointer, so that calls can be
  // nested in the table.
  static il_type* prototyped(il_type* routine_type) {
    routine_type->routine.routine_supplement->routine_type_flags |= rtf_prototyped;
    return routine_type;
  }
};

TEST_F(TypeText, DeclaratorForms) {
  il_type* i = get_integer_type(ik_int);
  il_type* c = get_integer_type(ik_char);
  il_type* arr = make_type(tk_array);
  arr->array.element_type = i;
  arr->array.element_count = 10;
  // No element count or bound is set here, which is what prints as empty brackets.
  il_type* unknown_bound = make_type(tk_array);
  unknown_bound->array.element_type = i;
  il_type* stdcall = prototyped(make_routine_type(i, i));
  // The value 3 is what the table below expects to be spelled __stdcall, placed between return
  // type and parameters.
  stdcall->routine.routine_supplement->calling_convention = 3;
  // An enum has no kind of its own: it is a tk_integer type with ief_is_enum set.
  il_type* e = make_type(tk_integer);
  e->integer.enum_flags |= ief_is_enum;
  e->header.name = copy_string_to_il("E", true);
  // Declarators are written from the inside out, so a pointer to an array or routine needs
  // parentheses: int (*)[10], against int [10] for the array alone. Qualifiers on a base type come
  // before it, but those on a pointer follow the star. An empty parameter list prints as (void)
  // when prototyped, while a routine that is not prototyped prints () even if it has parameters.
  struct Case {
    il_type* type;
    const char* expected;
  } cases[] = {
      {i, "int"},
      {get_integer_type(ik_unsigned_long_long), "unsigned long long"},
      {get_signed_integer_type(ik_int), "signed int"},
      {make_qualified_type(i, tq_const | tq_volatile), "const volatile int"},
      {make_pointer_type(i), "int *"},
      {make_qualified_type(make_pointer_type(i), tq_const), "int *const"},
      {make_reference_type(make_pointer_type(make_qualified_type(c, tq_const))),
       "const char *&"},
      {make_rvalue_reference_type(i), "int &&"},
      {prototyped(make_routine_type(i, get_float_type(fk_double))), "int (double)"},
      {make_routine_type(i, get_float_type(fk_double)), "int ()"},  // not prototyped
      {make_pointer_type(prototyped(make_routine_type(i, i))), "int (*)(int)"},
      {make_pointer_type(arr), "int (*)[10]"},
      {arr, "int [10]"},
      {unknown_bound, "int []"},
      {prototyped(make_routine_type(get_void_type())), "void (void)"},
      {prototyped(make_routine_type(i, i, nullptr, nullptr, nullptr, nullptr, false, true)),
       "int (int, ...)"},
      {stdcall, "int __stdcall (int)"},
      {get_complex_type(fk_double), "double _Complex"},
      {get_vector_type(vk_float), "vector float"},
      {get_nullptr_type(), "std::nullptr_t"},
      {get_error_type(), "<error-type>"},
      {nullptr, "<null-type>"},
      {named(i, tk_typeref, "size_type"), "size_type"},
      {make_qualified_type(named(i, tk_typeref, "T"), tq_const), "const T"},
      {make_pointer_type(make_qualified_type(named(i, tk_typeref, "T"), tq_const)), "const T *"},
      {named(make_type(tk_struct), tk_struct, "S"), "struct S"},
      {make_type(tk_union), "union <unnamed>"},
      {e, "enum E"},
      {make_qualified_type(i, tq_restrict), "restrict int"},
  };
  for (const Case& k : cases) EXPECT_EQ(text(k.type), k.expected);
}

TEST_F(TypeText, SpellingOptions) {
  il_type* u = get_integer_type(ik_unsigned_int);
  // Each lambda changes a control block that text has just cleared, so no option leaks into the
  // next check.
  EXPECT_EQ(text(u, [](il_display_control* b) { b->source_form = true; }), "unsigned");
  EXPECT_EQ(text(get_integer_type(ik_signed_char),
                 [](il_display_control* b) { b->kr_spelling = true; }),
            "char");
  // Under this option the const qualifier is dropped from the output, just as signed is dropped
  // from signed char above.
  EXPECT_EQ(text(make_qualified_type(u, tq_const),
                 [](il_display_control* b) { b->kr_spelling = true; }),
            "unsigned int");
  EXPECT_EQ(text(get_bool_type(), [](il_display_control* b) { b->c99_bool_spelling = true; }),
            "_Bool");
  // The default output would be the name L; expanding shows the type it refers to.
  il_type* typedef_type = named(get_integer_type(ik_long), tk_typeref, "L");
  EXPECT_EQ(text(typedef_type, [](il_display_control* b) { b->expand_typedefs = true; }), "long");
  // Set last, since it changes how complex and restrict are spelled for the rest of the test.
  type_modes.gnu_c_mode = true;
  EXPECT_EQ(text(get_complex_type(fk_float)), "float __complex__");
  EXPECT_EQ(text(make_qualified_type(get_integer_type(ik_int), tq_restrict)), "__restrict__ int");
}

TEST_F(TypeText, CplusplusForms) {
  type_modes.cplusplus = true;
  il_type* i = get_integer_type(ik_int);
  il_type* k = named(make_type(tk_class), tk_class, "K");
  // C++ drops the keyword before a named class, but the unnamed union at the end keeps it, having
  // nothing else to identify it.
  EXPECT_EQ(text(k), "K");
  EXPECT_EQ(text(make_routine_type(get_void_type())), "void ()");
  EXPECT_EQ(text(get_bool_type()), "bool");
  EXPECT_EQ(text(make_tracking_reference_type(i)), "int %");
  EXPECT_EQ(text(make_ptr_to_member_type(i, k)), "int K::*");
  il_type* member = make_routine_type(get_void_type());
  // These fields make the routine a const member function; the qualifier is printed after the
  // parameter list, and the class is not printed.
  member->routine.routine_supplement->this_class = k;
  member->routine.routine_supplement->member_qualifiers = tq_const;
  EXPECT_EQ(text(member), "void () const");
  EXPECT_EQ(text(make_type(tk_union)), "union <unnamed>");
}

}  // namespace
