// Fields of C structures: bit fields with their widths and messages, and
// anonymous members whose names reach the enclosing structure.
#include <regex>
#include <string>
#include <vector>

#include "cfe/decl_fixture.h"
#include "cfe/driver/fe_settings.h"

namespace {

std::vector<int> message_numbers(const std::string& out) {
  std::vector<int> numbers;
  static const std::regex number(R"((?:error|warning|remark) (\d+)(?:-D)?:)");
  for (std::sregex_iterator i(out.begin(), out.end(), number), end; i != end; ++i)
    numbers.push_back(std::stoi((*i)[1]));
  return numbers;
}

class DataMembers : public DeclFixture {};

TEST_F(DataMembers, BitFieldMessages) {
  struct row {
    const char* source;
    std::vector<int> messages;
  };
  const row rows[] = {
      {"struct B { unsigned a : 3, : 0, b : 5; };", {}},
      {"struct B { int a : 33; };", {106}},
      {"struct B { int a : -1; };", {106}},
      {"struct B { int a : 0; };", {108}},
      {"struct B { float f : 3; };", {107}},
      {"struct B { int one : 1; };", {}},  // plain bit fields are unsigned here
      {"enum E { e0, e1 = 7 }; struct B { enum E e : 2; };", {230}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.source);
    use_c(199901);
    EXPECT_EQ(message_numbers(parse(r.source)), r.messages);
  }
  // With plain bit fields signed, a one-bit int field holds only 0 and -1.
  use_c(199901);
  fe_settings.plain_bit_fields_unsigned = 0;
  EXPECT_EQ(message_numbers(parse("struct B { int one : 1; };")), std::vector<int>{109});
}

TEST_F(DataMembers, LayoutOfBitFieldsAndAnonymousMembers) {
  use_c(201112, true);
  ASSERT_EQ(parse("struct B { unsigned a : 3, : 0, b : 5; signed c : 2; int d : 4; };\n"
                  "struct A { union { int u1; float u2; }; struct { short s1, s2; }; int last; }\n"
                  "  an = { .u2 = 2.5f, .s2 = 3, 4 };\n"
                  "short *ps = &an.s2;\n"
                  "typedef char size_b[sizeof(struct B) == 8 ? 1 : -1];\n"
                  "typedef char size_a[sizeof(struct A) == 12 ? 1 : -1];\n"),
            "");
  il_type* b = tag_type("B");
  ASSERT_NE(b, nullptr);
  struct expected {
    std::uint64_t byte_offset;
    std::uint32_t bit_offset;
    std::uint32_t width;
  };
  std::vector<expected> fields;
  for (il_field* f = b->class_part.first_field; f; f = f->next)
    fields.push_back({f->byte_offset, f->bit_offset, f->bit_field_width});
  // a at bit 0; the unnamed zero-width field moves b to the next unit.
  ASSERT_EQ(fields.size(), 5u);
  EXPECT_EQ(fields[0].width, 3u);
  EXPECT_EQ(fields[2].byte_offset * 8 + fields[2].bit_offset, 32u);
  EXPECT_EQ(fields[3].width, 2u);
}

}  // namespace
