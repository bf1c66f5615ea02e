// The end-of-unit marking of file-scope structures: of the types the IL
// marking found needed, those that a needed object reaches, or whose name
// was used, are kept with their members; the others are not.
#include "cfe/class/file_scope_types.h"
#include "cfe/decl_fixture.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/needed_marking.h"

namespace {

class FileScopeTypes : public DeclFixture {
 protected:
  static void mark_needed(il_entity_header& h) { h.flags1 |= ehf1_needed; }
};

TEST_F(FileScopeTypes, NeededObjectsKeepTheStructuresTheyReach) {
  ASSERT_EQ(parse("struct inner { int x; };\n"
                  "struct outer { struct inner in; struct inner *p; };\n"
                  "struct unused { int z; };\n"
                  "struct named { int w; };\n"
                  "struct outer object;\n"),
            "");
  il_type* inner = tag_type("inner");
  il_type* outer = tag_type("outer");
  il_type* unused = tag_type("unused");
  il_type* named = tag_type("named");
  ASSERT_TRUE(inner && outer && unused && named);
  for (il_type* t : {inner, outer, unused, named}) mark_needed(t->header);
  mark_needed(variable("object")->header);
  named->header.symbol->flags1 |= sf1_referenced;
  complete_file_scope_types();
  EXPECT_TRUE(class_members_needed(outer));
  EXPECT_TRUE(class_members_needed(inner));
  EXPECT_TRUE(class_members_needed(named));
  EXPECT_FALSE(class_members_needed(unused));
}

}  // namespace
