#include "cfe/il/il_entries.h"

#include <cstring>

#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_types.h"
#include "cfe/il_fixture.h"

namespace {

using IlEntries = IlFixture;

TEST_F(IlEntries, KindTableHasEveryKindNameAndSizeWithSentinel) {
  EXPECT_EQ(iek_count, 84);
  EXPECT_STREQ(il_entry_kind_names[iek_none], "iek_none");
  EXPECT_STREQ(il_entry_kind_names[iek_macro], "iek_macro");
  EXPECT_STREQ(il_entry_kind_names[iek_routine_extra_info], "iek_routine_extra_info");
  EXPECT_EQ(int(iek_line_map_entry), 70);
  EXPECT_EQ(il_entry_size_table[iek_count], 9999u);
  for (il_entry_kind k : {iek_id_name, iek_string_text, iek_other_text})
    EXPECT_EQ(il_entry_size_table[k], 1u);
  EXPECT_EQ(il_entry_size_table[iek_type], sizeof(il_type));
  EXPECT_EQ(il_entry_size_table[iek_constant], sizeof(il_constant));
  for (int k = 1; k < iek_count; ++k) EXPECT_GT(il_entry_size_table[k], 0u) << k;
}

TEST_F(IlEntries, PrimaryUnitFileScopeEntryHasListLinkAndNoCorrespondence) {
  char* a = static_cast<char*>(alloc_il_entry(24));
  char* b = static_cast<char*>(alloc_il_entry(24));
  EXPECT_EQ(il_entry_flags(a), ilf_in_file_scope_region);
  EXPECT_EQ(il_next_of_kind(a), nullptr);
  // Entries are 8-aligned and the next entry starts behind a two-word prefix.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 8, 0u);
  EXPECT_EQ(b - a, 24 + 2 * 8);
  EXPECT_TRUE(in_region(a, 1));
  for (int i = 0; i < 24; ++i) EXPECT_EQ(a[i], 0);
}

// Two units: the primary one and a secondary one with its own region.
class TwoUnits : public IlFixture {
 protected:
  void SetUp() override {
    IlFixture::SetUp();
    primary.file_scope_region = 1;
    primary.next = &secondary;
    primary.slots[TU_SLOT_IL_KIND_LISTS] = primary_lists;
    primary_tu = &primary;
    init_mem_manage_for_tu();  // the secondary unit's file-scope region
    secondary.file_scope_region = file_scope_region;
    current_tu = &secondary;
    current_region = file_scope_region;
    init_il_for_unit();
  }
  void make_primary_current() {
    current_tu = &primary;
    file_scope_region = current_region = 1;
    in_primary_tu = 1;
    set_il_prefix_size();
  }
  translation_unit primary{}, secondary{};
  il_kind_list primary_lists[iek_count] = {};
};

TEST_F(TwoUnits, SecondaryUnitEntriesCarryTheCorrespondenceWord) {
  EXPECT_EQ(in_primary_tu, 0);
  char* a = static_cast<char*>(alloc_il_entry(16));
  char* b = static_cast<char*>(alloc_il_entry(16));
  EXPECT_EQ(il_entry_flags(a), ilf_in_file_scope_region | ilf_secondary_tu_entry);
  EXPECT_EQ(il_corresponding_entry(a), nullptr);
  EXPECT_EQ(il_next_of_kind(a), nullptr);
  EXPECT_EQ(b - a, 16 + 3 * 8);
  EXPECT_TRUE(in_region(a, secondary.file_scope_region));

  // A shared entry goes to region 1 without a correspondence word and
  // leaves the secondary unit's prefix sizes alone.
  size_t before = file_prefix_size;
  char* s = static_cast<char*>(alloc_shared_il_entry(16));
  EXPECT_TRUE(in_region(s, 1));
  EXPECT_EQ(il_entry_flags(s), ilf_in_file_scope_region);
  EXPECT_EQ(file_prefix_size, before);
  EXPECT_EQ(in_primary_tu, 0);
  EXPECT_EQ(tu_of_entry(a), &secondary);
  EXPECT_EQ(tu_of_entry(s), &primary);

  // An entry made for a unit from the primary one gets the secondary layout.
  make_primary_current();
  char* t = static_cast<char*>(alloc_il_entry_in_tu(16, &secondary));
  EXPECT_TRUE(in_region(t, secondary.file_scope_region));
  EXPECT_TRUE(il_is_secondary_tu_entry(t));
  EXPECT_EQ(in_primary_tu, 1);
  EXPECT_EQ(file_prefix_size, 16u);
  EXPECT_EQ(tu_of_entry(t), &secondary);  // the unit after the primary one
}

TEST_F(TwoUnits, EachUnitKeepsItsOwnKindLists) {
  void* a = alloc_il_entry(8);
  append_to_kind_list(nullptr, a, iek_scope);
  EXPECT_EQ(il_kind_lists[iek_scope].head, a);
  void* b = alloc_il_entry(8);
  append_to_kind_list(&primary, b, iek_scope);  // the primary unit's saved table
  EXPECT_EQ(primary_lists[iek_scope].head, b);
  EXPECT_EQ(il_kind_lists[iek_scope].tail, a);
}

TEST_F(IlEntries, LocalEntriesInFileScopeRegionAreFileScopeEntries) {
  void* e = alloc_local_il_entry(8);
  EXPECT_TRUE(il_in_file_scope_region(e));
  int r = new_region();
  current_region = r;
  void* l = alloc_local_il_entry(8);
  EXPECT_EQ(il_entry_flags(l), 0);
  EXPECT_TRUE(in_region(l, r));
}

TEST_F(IlEntries, LoweredFlagFollowsTheModuleSetting) {
  mark_new_entries_lowered = 1;
  void* e = alloc_il_entry(8);
  EXPECT_TRUE(il_entry_flags(e) & ilf_lowered);
  mark_new_entries_lowered = 0;
  EXPECT_FALSE(il_entry_flags(alloc_il_entry(8)) & ilf_lowered);
}

// A record made beside a block-scope entry must live as long as that entry,
// not as long as whatever region happens to be current.
TEST_F(IlEntries, RecordBesideLocalEntryGoesToTheEntrysRegion) {
  int routine_region = new_region();
  current_region = routine_region;
  void* local = alloc_local_il_entry(32);
  int other = new_region();
  current_region = other;
  void* beside = alloc_il_entry_like(local, 16);
  EXPECT_TRUE(in_region(beside, routine_region));
  EXPECT_FALSE(in_region(beside, other));
  EXPECT_FALSE(il_in_file_scope_region(beside));
  free_region(other);  // the routine's entry keeps a valid record
  EXPECT_TRUE(in_region(beside, routine_region));

  // Beside a file-scope entry of the primary unit: a shared entry.
  void* f = alloc_il_entry(8);
  void* g = alloc_il_entry_like(f, 8);
  EXPECT_TRUE(in_region(g, 1));
  EXPECT_TRUE(il_in_file_scope_region(g));
  // Without an entry: the file scope.
  EXPECT_TRUE(il_in_file_scope_region(alloc_il_entry_like(nullptr, 8)));
}

TEST_F(IlEntries, KindListsAppendOnceAndLinkThroughThePrefix) {
  void* a = alloc_il_entry(8);
  void* b = alloc_il_entry(8);
  void* c = alloc_il_entry(8);
  il_kind_list& list = il_kind_lists_of(nullptr)[iek_type];
  EXPECT_EQ(append_to_kind_list(nullptr, a, iek_type), nullptr);
  EXPECT_EQ(append_to_kind_list(nullptr, b, iek_type), a);
  EXPECT_EQ(append_to_kind_list(nullptr, b, iek_type), b);  // already the tail
  EXPECT_EQ(list.head, a);
  EXPECT_EQ(list.tail, b);
  EXPECT_EQ(il_next_of_kind(b), nullptr);
  append_to_kind_list(nullptr, c, iek_type);
  EXPECT_EQ(il_next_of_kind(a), b);
  EXPECT_EQ(il_next_of_kind(b), c);
  EXPECT_EQ(list.tail, c);
}

TEST_F(IlEntries, ListFileScopeEntryChoosesByKind) {
  il_kind_list* lists = il_kind_lists_of(nullptr);
  il_type* cls = make_type(tk_struct);
  list_file_scope_entry(iek_type, cls, nullptr);
  EXPECT_EQ(lists[iek_type].head, nullptr);

  il_scope* ns = make_scope(sck_namespace, 3, nullptr);
  il_constant* named = alloc_constant(ck_float);
  named->header.parent_scope = ns;
  list_file_scope_entry(iek_constant, named, nullptr);
  named->header.name = copy_string_to_il("k", true);
  list_file_scope_entry(iek_constant, named, nullptr);
  EXPECT_EQ(lists[iek_constant].head, nullptr);

  // An integer that is not an enumerator is always listed.
  il_constant* i = alloc_constant(ck_integer);
  list_file_scope_entry(iek_constant, i, nullptr);
  EXPECT_EQ(lists[iek_constant].head, i);

  il_type* ptr = make_type(tk_pointer);
  list_file_scope_entry(iek_type, ptr, nullptr);
  EXPECT_EQ(lists[iek_type].head, ptr);

  // An entry already linked is left alone.
  il_type* other = make_type(tk_pointer);
  list_file_scope_entry(iek_type, other, nullptr);
  void* tail = lists[iek_type].tail;
  list_file_scope_entry(iek_type, ptr, nullptr);
  EXPECT_EQ(lists[iek_type].tail, tail);
}

TEST_F(IlEntries, EntityHeaderOnlyForNamedKinds) {
  il_type* t = make_type(tk_void);
  EXPECT_EQ(entity_header_of(iek_type, t), &t->header);
  EXPECT_EQ(entity_header_of(iek_scope, t), nullptr);
  // New entities start referenced with the null position.
  EXPECT_TRUE(t->header.flags1 & ehf1_referenced);
  EXPECT_EQ(t->header.position.seq, 0u);
}

TEST_F(IlEntries, CopiedStringsInsideAndOutsideTheIl) {
  char* in = copy_string_to_il("abc", true);
  EXPECT_STREQ(in, "abc");
  EXPECT_TRUE(il_in_file_scope_region(in));
  char* out = copy_counted_string_to_il(2, false, "xyz");
  EXPECT_STREQ(out, "xy");
  EXPECT_TRUE(in_region(out, 0));
}

}  // namespace
