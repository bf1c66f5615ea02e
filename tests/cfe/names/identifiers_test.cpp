/*
 * Checks that a spelling maps to one lasting entry and that the entry carries what later name
 * lookup needs. Names go through a hash into a bucket chain, where a repeated lookup must return
 * the same pointer and bring the entry to the front. The tests therefore compare entries by
 * address, and by text only where the stored copy matters. A symbol attached to an entry comes
 * back with the next lookup of that spelling. Error, unnamed and pair entries follow their own
 * identity rules, so equal text does not make them equal.
 */
#include "cfe/names/identifiers.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "cfe/names/symbols.h"
#include "cfe/il_fixture.h"

namespace {

class Identifiers : public IlFixture {
 protected:
  void SetUp() override {
    IlFixture::SetUp();
    init_symbol_table_run();
    init_symbol_table_module(false);
  }
  static identifier_entry* id(const char* s) { return intern_identifier(s, std::strlen(s)); }
};

TEST_F(Identifiers, InterningGivesOneEntryPerSpelling) {
  identifier_entry* a = id("alpha");
  EXPECT_EQ(id("alpha"), a);
  EXPECT_NE(id("alphb"), a);
  EXPECT_STREQ(a->name, "alpha");
  EXPECT_EQ(a->length, 5u);
  EXPECT_EQ(a->bucket, identifier_hash("alpha", 5) % identifier_bucket_count);
  // Names are compared by length and bytes, not by NUL termination.
  EXPECT_NE(intern_identifier("ab", 1), intern_identifier("ab", 2));
  // Starting from true proves that the call writes false for a new name; the repeated call must
  // then turn it back to true.
  bool existed = true;
  intern_identifier("fresh", 5, &existed);
  EXPECT_FALSE(existed);
  intern_identifier("fresh", 5, &existed);
  EXPECT_TRUE(existed);
  // The copy of the name is shared IL memory.
  EXPECT_TRUE(il_in_file_scope_region(a->name));
}

TEST_F(Identifiers, EveryByteOfTheNameCountsInTheHash) {
  // Generated names that differ in one place only spread over the buckets.
  std::set<uint32_t> buckets;
  char name[] = "identifier_000000_t";
  for (int i = 0; i < 1000; ++i) {
    // The prefix "identifier_" takes 11 characters, so six digits, "_t" and the NUL fill exactly
    // the 9 bytes left in the 20-byte array. For i = 42 the name is "identifier_000042_t", and its
    // length stays 19.
    std::snprintf(name + 11, 9, "%06d_t", i);
    buckets.insert(identifier_hash(name, 19) % identifier_bucket_count);
  }
  EXPECT_GT(buckets.size(), 900u);
  for (size_t at = 0; at < 19; ++at) {
    char other[] = "identifier_000000_t";
    // A fresh copy on each pass keeps the difference to one bit of one byte, so a hash that
    // skipped that position would give equal values.
    other[at] ^= 1;
    EXPECT_NE(identifier_hash(other, 19), identifier_hash("identifier_000000_t", 19)) << at;
  }
}

TEST_F(Identifiers, NamesOfOneBucketStayApartAndMoveToFront) {
  // Two names that share a bucket, found by trying.
  std::map<uint32_t, std::string> seen;
  std::string x, y;
  // The number of buckets is finite and the names all differ, so two of them must share a bucket
  // at some point and the loop ends.
  for (int i = 0; x.empty(); ++i) {
    std::string n = "n" + std::to_string(i);
    uint32_t b = identifier_hash(n.data(), n.size()) % identifier_bucket_count;
    // When the bucket is already taken, emplace keeps the earlier name, so x becomes the older of
    // the pair and y the newer.
    auto [it, fresh] = seen.emplace(b, n);
    if (!fresh) {
      x = it->second;
      y = n;
    }
  }
  identifier_entry* ex = id(x.c_str());
  identifier_entry* ey = id(y.c_str());
  EXPECT_NE(ex, ey);
  EXPECT_EQ(ex->bucket, ey->bucket);
  // Move to front: looking up the older one again brings it first.
  EXPECT_EQ(id(x.c_str()), ex);
  EXPECT_EQ(ex->next, ey);
}

TEST_F(Identifiers, NewNameHasNoBindingAndKeywordHasItsSymbol) {
  identifier_entry* out = nullptr;
  EXPECT_EQ(find_or_enter_identifier("nothing", 7, &out), nullptr);
  ASSERT_NE(out, nullptr);
  fe_symbol* s = alloc_symbol(sk_keyword, out, null_source_position);
  // The binding is set by hand, without entering the symbol in a scope: the lookup returns
  // whatever the entry's binding holds.
  out->binding = s;
  EXPECT_EQ(find_or_enter_identifier("nothing", 7, nullptr), s);
}

TEST_F(Identifiers, SpecialEntriesAreDistinctByIdentity) {
  identifier_entry* err = error_identifier();
  EXPECT_STREQ(err->name, "<error>");
  EXPECT_EQ(error_identifier(), err);
  EXPECT_NE(id("<error>"), err);  // not in the hash table
  identifier_entry* u1 = unnamed_identifier(unnamed_namespace);
  identifier_entry* u2 = unnamed_identifier(unnamed_field);
  EXPECT_NE(u1, u2);
  EXPECT_STREQ(u1->name, "<unnamed>");
  EXPECT_TRUE(is_shared_unnamed_identifier(u1));
  identifier_entry* fresh = new_unnamed_identifier();
  EXPECT_FALSE(is_shared_unnamed_identifier(fresh));
  EXPECT_NE(new_unnamed_identifier(), fresh);
}

TEST_F(Identifiers, PairIdentifiersAreMadeOnce) {
  identifier_entry* a = id("get");
  identifier_entry* b = id("Prop");
  identifier_entry* p = pair_identifier(a, b);
  EXPECT_EQ(pair_identifier(a, b), p);
  EXPECT_NE(pair_identifier(b, a), p);
  EXPECT_STREQ(p->name, "get");
  // The sum is not reduced by the bucket count, so this value must not be used as an index into
  // the table.
  EXPECT_EQ(p->bucket, a->bucket + b->bucket);
}

TEST_F(Identifiers, ManyNamesStayDistinct) {
  std::vector<identifier_entry*> entries;
  for (int i = 0; i < 5000; ++i) {
    std::string n = "name_" + std::to_string(i);
    entries.push_back(intern_identifier(n.data(), n.size()));
  }
  // The second pass starts after all 5000 names are in, so a name lost while chains grew or were
  // reordered would come back as a new entry.
  for (int i = 0; i < 5000; ++i) {
    std::string n = "name_" + std::to_string(i);
    ASSERT_EQ(intern_identifier(n.data(), n.size()), entries[i]);
  }
}

}  // namespace
