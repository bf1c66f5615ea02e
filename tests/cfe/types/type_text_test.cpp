#include "cfe/types/type_text.h"

#include <string>

#include "cfe/il/il_shared_types.h"
#include "cfe/types/types.h"
#include "cfe/il_fixture.h"

namespace {

class TypeText : public IlFixture {
 protected:
  static std::string text(const il_type* t) {
    std::string s;
    type_text_sink sink{[](const char* p, void* c) { static_cast<std::string*>(c)->append(p); },
                        &s};
    display_type(t, sink);
    return s;
  }
  static il_type* named(il_type* t, type_kind k, const char* name) {
    il_type* n = k == tk_typeref ? make_type(tk_typeref) : t;
    if (k == tk_typeref) n->typeref.referenced_type = t;
    n->header.name = copy_string_to_il(name, true);
    return n;
  }
};

TEST_F(TypeText, DeclaratorForms) {
  il_type* i = get_integer_type(ik_int);
  il_type* c = get_integer_type(ik_char);
  il_type* arr = make_type(tk_array);
  arr->array.element_type = i;
  arr->array.element_count = 10;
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
      {make_routine_type(i, get_float_type(fk_double)), "int (double)"},
      {make_pointer_type(make_routine_type(i, i)), "int (*)(int)"},
      {make_pointer_type(arr), "int (*)[10]"},
      {arr, "int [10]"},
      {make_routine_type(get_void_type()), "void (void)"},
      {make_routine_type(i, i, nullptr, nullptr, nullptr, nullptr, false, true), "int (int, ...)"},
      {get_complex_type(fk_double), "double _Complex"},
      {get_vector_type(vk_float), "vector float"},
      {get_nullptr_type(), "std::nullptr_t"},
      {get_error_type(), "<error-type>"},
      {named(i, tk_typeref, "size_type"), "size_type"},
      {make_qualified_type(named(i, tk_typeref, "T"), tq_const), "const T"},
      {named(make_type(tk_struct), tk_struct, "S"), "struct S"},
      {make_type(tk_union), "union <unnamed>"},
  };
  for (const Case& k : cases) EXPECT_EQ(text(k.type), k.expected);
  type_modes.cplusplus = true;
  EXPECT_EQ(text(named(make_type(tk_class), tk_class, "K")), "K");
  EXPECT_EQ(text(make_routine_type(get_void_type())), "void ()");
  EXPECT_EQ(text(get_bool_type()), "bool");
  EXPECT_EQ(text(make_tracking_reference_type(i)), "int %");
}

}  // namespace
