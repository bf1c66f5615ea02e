// GNU attributes in C declarations: what each leaves on the entity or type,
// and the messages of attributes that are unknown, misplaced or malformed.
#include <regex>
#include <string>
#include <vector>

#include "cfe/decl/attribute_handlers.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl_fixture.h"

namespace {

std::vector<int> message_numbers(const std::string& out) {
  std::vector<int> numbers;
  static const std::regex number(R"((?:error|warning|remark) (\d+)(?:-D)?:)");
  for (std::sregex_iterator i(out.begin(), out.end(), number), end; i != end; ++i)
    numbers.push_back(std::stoi((*i)[1]));
  return numbers;
}

class Attributes : public DeclFixture {
 protected:
  void SetUp() override {
    DeclFixture::SetUp();
    use_c(199901, true);
  }
};

TEST_F(Attributes, EffectsOnEntitiesAndTypes) {
  ASSERT_EQ(parse("int aligned __attribute__((aligned(16)));\n"
                  "int placed __attribute__((section(\".mydata\")));\n"
                  "void stop(void) __attribute__((noreturn));\n"
                  "int say(const char *, ...) __attribute__((format(printf, 1, 2)));\n"
                  "struct __attribute__((packed)) P { char c; int i; };\n"
                  "typedef char packed_size[sizeof(struct P) == 5 ? 1 : -1];\n"),
            "");
  EXPECT_EQ(variable_explicit_alignment(variable("aligned")), 16u);
  ASSERT_NE(variable("placed")->text, nullptr);
  EXPECT_STREQ(variable("placed")->text, ".mydata");
  il_type* stop = skip_typerefs(routine("stop")->type);
  EXPECT_TRUE(stop->routine.routine_supplement->routine_type_flags_2 & rtf2_noreturn);
  il_type* say = skip_typerefs(routine("say")->type);
  EXPECT_EQ(say->routine.routine_supplement->byte2 & rtfmt_kind_mask, rtfmt_printf);
}

TEST_F(Attributes, Messages) {
  struct row {
    const char* source;
    std::vector<int> messages;
  };
  const row rows[] = {
      // Unknown attributes are skipped with their arguments.
      {"int v __attribute__((visibility(\"hidden\")));", {1111}},
      // Only 16-byte vectors exist; a dropped vector_size never leaves the scalar.
      {"typedef int w __attribute__((vector_size(8)));", {1102}},
      // A text that would end up in the assembly output must be clean.
      {"int s __attribute__((section(\"a\\\"b\")));", {1113}},
      {"int t __attribute__((section(\"a\\nb\")));", {1113}},
      {"int a __attribute__((alias(\"x\\ty\")));", {1113}},
      // format needs an ellipsis.
      {"int f(int) __attribute__((format(printf, 1, 2)));", {1149}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.source);
    use_c(199901, true);
    EXPECT_EQ(message_numbers(parse(r.source)), r.messages);
  }
}

}  // namespace
