// The builtins a GNU-mode unit starts with: which exist for which GNU
// version and language, and the types they are declared with.
#include <string>

#include "cfe/decl_fixture.h"
#include "cfe/il/il_text.h"
#include "cfe/types/type_text.h"

namespace {

void append(const char* text, il_display_control* block) {
  static_cast<std::string*>(block->user_data)->append(text);
}

std::string type_text(const il_type* type) {
  std::string text;
  il_display_control block;
  clear_il_display_control(&block);
  block.output_text = append;
  block.user_data = &text;
  block.c99_bool_spelling = true;
  display_type(type, &block);
  return text;
}

class TargetBuiltins : public DeclFixture {
 protected:
  void gnu_c(long std_version, long gnu_version) {
    use_language(dialect_c, std_version, true, gnu_version);
  }
};

TEST_F(TargetBuiltins, AtomicFamilyFollowsTheGnuVersion) {
  struct row {
    long gnu_version;
    bool atomics;
    bool cpu_builtins;
  };
  for (const row& r : {row{40600, false, false}, row{40700, true, false}, row{40800, true, true}}) {
    SCOPED_TRACE(r.gnu_version);
    gnu_c(199901, r.gnu_version);
    EXPECT_EQ(routine("__atomic_load_4") != nullptr, r.atomics);
    EXPECT_EQ(routine("__builtin_assume_aligned") != nullptr, r.atomics);
    EXPECT_EQ(routine("__builtin_cpu_supports") != nullptr, r.cpu_builtins);
    EXPECT_NE(routine("__sync_fetch_and_add_4"), nullptr);
    EXPECT_NE(routine("__sync_synchronize"), nullptr);
  }
}

TEST_F(TargetBuiltins, DeclaredTypesAndNumbers) {
  gnu_c(199901, 40800);
  struct row {
    const char* name;
    const char* type;
    int number;
  };
  const row rows[] = {
      {"__builtin_abort", "void (void)", 14},
      {"__builtin_memcpy", "void *(void *, const void *, unsigned int)", 309},
      {"__builtin_fprintf", "int (struct _IO_FILE *, const char *, ...)", 0},
      {"__builtin_vprintf", "int (const char *, __builtin_va_list)", 0},
      {"__sync_bool_compare_and_swap_1", "_Bool (volatile void *, unsigned char, unsigned char)", 0},
      {"__atomic_compare_exchange_4",
       "_Bool (volatile void *, const volatile void *, int, _Bool, int, int)", 0},
      {"__builtin_va_start", "void (...)", 625},
      {"__builtin_unreachable", "void (void)", 646},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    il_routine* routine = DeclFixture::routine(r.name);
    ASSERT_NE(routine, nullptr);
    EXPECT_EQ(type_text(routine->type), r.type);
    if (r.number) {
      EXPECT_EQ(routine->special_value.builtin_number, r.number);
    }
  }
  // The va_list of the "v" forms is a typedef every unit has.
  EXPECT_NE(typedef_type("__builtin_va_list"), nullptr);
  EXPECT_EQ(builtin_va_list_type(), typedef_type("__builtin_va_list"));
}

TEST_F(TargetBuiltins, ModeDependentForms) {
  // C90 has no bool: the compare-and-swap answers unsigned char.
  gnu_c(199000, 30400);
  il_routine* cas = routine("__sync_bool_compare_and_swap_4");
  ASSERT_NE(cas, nullptr);
  EXPECT_EQ(type_text(skip_typerefs(cas->type)->routine.return_type), "unsigned char");
  EXPECT_NE(routine("__builtin_choose_expr"), nullptr);
  // Before GNU 4 the stdio forms take a plain pointer.
  EXPECT_EQ(type_text(routine("__builtin_fputs")->type), "int (const char *, void *)");
  EXPECT_EQ(tag_type("_IO_FILE"), nullptr);
  // Outside the GNU modes nothing is declared.
  use_c(199901);
  EXPECT_EQ(routine("__builtin_abort"), nullptr);
  EXPECT_EQ(typedef_type("__builtin_va_list"), nullptr);
}

TEST_F(TargetBuiltins, LibraryDeclarationsMatchTheBuiltins) {
  // A second declaration of a builtin (as the C library's headers make
  // them) is a compatible redeclaration, and the FILE tag is shared.
  gnu_c(199901, 40800);
  EXPECT_EQ(parse("typedef struct _IO_FILE FILE;\n"
                  "extern void *__builtin_memset(void *, int, unsigned int);\n"
                  "extern int __builtin_fputs(const char *, FILE *);\n"),
            "");
  EXPECT_EQ(typedef_type("FILE")->typeref.referenced_type, tag_type("_IO_FILE"));
}

}  // namespace
