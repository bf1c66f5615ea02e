/*
 * Builds line maps step by step, as a reader of source files would, and checks that sequence
 * numbers lead back to the right file and line. A test opens a file, advances line_sequence_number
 * by the lines read, opens an include at the next number and later resumes the includer. New
 * records start at line_sequence_number + 1, so lines must be counted before the next file is
 * opened. Finished maps are then queried in logical and physical mode, through the array as well
 * as the tree.
 */
#include "cfe/diag/line_map.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cfe/il/il_code.h"
#include "cfe/diag_fixture.h"

namespace {

// The record functions take plain char pointers. These point to string literals, so nothing may
// write through them.
char* name(const char* s) { return const_cast<char*>(s); }

class LineMap : public DiagTest {
 protected:
  il_source_file* open_primary(const char* file) {
    source_file_flags flags{};
    return new_source_file_record(nullptr, line_sequence_number + 1, 1, name(file), name(file),
                                  nullptr, flags);
  }
  // Reads n lines of the current file.
  void read_lines(unsigned n) { line_sequence_number += n; }
  il_source_file* include(il_source_file* parent, const char* file, bool system = false) {
    source_file_flags flags{};
    flags.included = true;
    flags.system_header = system;
    return new_source_file_record(parent, line_sequence_number + 1, 1, name(file), name(file),
                                  name(file), flags);
  }
  // The included file ends; the includer goes on at its next line.
  void pop_include(il_source_file* inc, il_source_file* includer, std::uint32_t includer_line) {
    end_line_map_entry(inc, line_sequence_number);
    add_line_map_entry_for(includer, includer_line, line_sequence_number + 1);
  }

  struct Where {
    std::string file;
    std::uint32_t line;
    int at_end;
  };
  static Where lookup(std::uint32_t seq, int mode) {
    std::uint32_t line = 0;
    int at_end = 0;
    il_source_file* f = line_map_lookup(seq, mode, &line, &at_end);
    return {f ? f->file_name : "<none>", line, at_end};
  }
  // Checks a lookup through the array search and through the tree walk.
  void expect_at(std::uint32_t seq, int mode, const char* file, std::uint32_t line, int at_end = 0) {
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 0)
        rebuild_line_map_array(0);
      else
        reset_line_map_cache();  // the tree walk
      // Without this the first lookup of a pass could be answered from the cache, and the path
      // under test would not run.
      clear_line_map_cache();
      Where w = lookup(seq, mode);
      EXPECT_EQ(w.file, file) << "seq " << seq << " pass " << pass;
      EXPECT_EQ(w.line, line) << "seq " << seq << " pass " << pass;
      EXPECT_EQ(w.at_end, at_end) << "seq " << seq << " pass " << pass;
      // A second lookup is answered from the cache.
      Where again = lookup(seq, mode);
      EXPECT_EQ(again.file, w.file);
      EXPECT_EQ(again.line, w.line);
    }
    // Puts back the array that the second pass dropped, so later lookups in the test start from
    // the same state.
    rebuild_line_map_array(0);
  }
  // Walks the list itself, so a test can tell a reused entry from an added one.
  static int entry_count() {
    int n = 0;
    for (line_map_entry* e = line_map_list; e; e = e->next) ++n;
    return n;
  }
};

TEST_F(LineMap, ComparePositionsBySequenceThenColumn) {
  EXPECT_EQ(compare_positions(at(3, 9), at(4, 1)), -1);
  EXPECT_EQ(compare_positions(at(4, 2), at(4, 1)), 1);
  EXPECT_EQ(compare_positions(at(4, 2), at(4, 2)), 0);
  // Read as signed, 0xFFFFFFFF would be -1 and sort before 1.
  EXPECT_EQ(compare_positions(at(0xFFFFFFFFu, 0), at(1, 0)), 1);  // unsigned
  source_range r;
  // A non-null value is stored first, so the check shows that init_source_range really clears it.
  r.pos[2] = at(7, 7);
  init_source_range(&r);
  EXPECT_EQ(compare_positions(r.pos[2], null_source_position), 0);
}

TEST_F(LineMap, LookupsAcrossIncludedFiles) {
  il_source_file* a = open_primary("a.c");
  read_lines(5);  // a.c 1-5, line 5 includes b.h
  il_source_file* b = include(a, "b.h");
  read_lines(3);  // b.h 1-3 at 6-8
  pop_include(b, a, 6);
  read_lines(4);  // a.c 6-9 at 9-12
  end_line_map_entry(a, line_sequence_number);

  for (int mode : {lml_logical, lml_physical}) {
    expect_at(3, mode, "a.c", 3);
    expect_at(6, mode, "b.h", 1);
    expect_at(8, mode, "b.h", 3);
    expect_at(9, mode, "a.c", 6);
    expect_at(12, mode, "a.c", 9);
    expect_at(13, mode, "a.c", 9, 1);  // one past the end of the file
  }
  EXPECT_EQ(lookup(0, lml_logical).file, "<none>");
  // Number 7 lies in b.h, yet the record returned is that of a.c, the file that includes it.
  EXPECT_EQ(file_record_for_sequence(7), a);
  EXPECT_EQ(file_record_for_sequence(0), nullptr);

  const char* file = nullptr;
  const char* full = nullptr;
  // Starts at 99 to show that the call stores a line number even for sequence number 0.
  std::uint32_t line = 99;
  int at_end = 0;
  position_file_and_line(0, &file, &full, &line, &at_end);
  EXPECT_STREQ(file, "");
  EXPECT_STREQ(full, "");
  EXPECT_EQ(line, 0u);
  position_file_and_line(7, &file, &full, &line, &at_end);
  EXPECT_STREQ(file, "b.h");
  EXPECT_EQ(line, 2u);
}

TEST_F(LineMap, EndOfFileInsideAnIncludeReportsTheLastLine) {
  il_source_file* a = open_primary("a.c");
  read_lines(5);
  il_source_file* b = include(a, "b.h");
  read_lines(3);
  pop_include(b, a, 6);
  end_line_map_entry(a, line_sequence_number);  // a.c ends right after the include
  for (int mode : {lml_logical, lml_physical}) expect_at(9, mode, "a.c", 5, 1);
}

TEST_F(LineMap, PopWithoutReadingALineReusesTheEntry) {
  il_source_file* a = open_primary("a.c");
  read_lines(2);
  il_source_file* b = include(a, "b.h");
  read_lines(2);
  // This pop opens an entry for a.c at number 5. The next include starts at 5 as well, so it takes
  // over that entry and the count stays the same.
  pop_include(b, a, 3);
  int before = entry_count();
  il_source_file* c = include(a, "c.h");  // at once, before a.c reads a line
  EXPECT_EQ(entry_count(), before);
  read_lines(1);
  pop_include(c, a, 3);
  read_lines(1);
  end_line_map_entry(a, line_sequence_number);
  expect_at(5, lml_logical, "c.h", 1);
  expect_at(6, lml_logical, "a.c", 3);
}

TEST_F(LineMap, LineDirectiveRenumbersTheLogicalLine) {
  il_source_file* a = open_primary("a.c");
  read_lines(4);  // line 4 is: #line 100 "x.c"
  source_file_flags flags{};
  il_source_file* x = new_source_file_record(a, 5, 100, name("x.c"), nullptr, nullptr, flags);
  read_lines(2);  // x.c 100-101 at 5-6
  il_source_file* b = include(x, "b.h");
  read_lines(2);  // b.h at 7-8
  pop_include(b, x, 102);
  read_lines(2);  // x.c 102-103 at 9-10
  end_line_map_entry(x, line_sequence_number);
  end_line_map_entry(a, line_sequence_number);

  expect_at(5, lml_logical, "x.c", 100);
  expect_at(9, lml_logical, "x.c", 102);
  expect_at(3, lml_logical, "a.c", 3);
  // The physical line is that of the real file; the include is skipped.
  expect_at(5, lml_physical, "a.c", 5);
  expect_at(7, lml_physical, "b.h", 1);
  expect_at(9, lml_physical, "a.c", 7);
  expect_at(10, lml_physical, "a.c", 8);
}

TEST_F(LineMap, PrimaryRecordOfPreprocessedInput) {
  il_source_file* top = open_primary("a.i");
  read_lines(1);  // line 1: # 1 "a.c"
  source_file_flags flags{};
  il_source_file* l1 = new_source_file_record(top, 2, 1, name("a.c"), nullptr, nullptr, flags);
  read_lines(3);
  il_source_file* l2 = new_source_file_record(top, 5, 7, name("b.h"), nullptr, nullptr, flags);
  read_lines(2);
  il_source_file* l3 = new_source_file_record(top, 7, 10, name("a.c"), nullptr, nullptr, flags);
  read_lines(2);
  end_line_map_entry(l3, line_sequence_number);
  end_line_map_entry(top, line_sequence_number);
  (void)l2;
  // The first marker after the opening line names the real source, so its record and not that of
  // a.i is the primary one.
  EXPECT_EQ(primary_source_file_record(), l1);
  EXPECT_EQ(position_outside_primary_file(3), 0);
  EXPECT_EQ(position_outside_primary_file(5), 1);  // "b.h"
  // Number 8 belongs to the third marker's record. It is a different record from l1 but has the
  // same file name and counts as inside.
  EXPECT_EQ(position_outside_primary_file(8), 0);  // "a.c" again
  EXPECT_EQ(position_outside_primary_file(0), 0);
}

TEST_F(LineMap, PrimaryRecordIsTheFileItselfOtherwiseAndIncludesAreOutside) {
  il_source_file* a = open_primary("a.c");
  read_lines(2);
  il_source_file* s = include(a, "sys.h", true);
  read_lines(2);
  pop_include(s, a, 3);
  read_lines(2);
  end_line_map_entry(a, line_sequence_number);
  EXPECT_EQ(primary_source_file_record(), a);
  EXPECT_EQ(position_outside_primary_file(4), 1);
  EXPECT_EQ(position_outside_primary_file(6), 0);
  EXPECT_EQ(position_in_system_header(4), 1);
  EXPECT_EQ(position_in_system_header(6), 0);
  EXPECT_EQ(s->file_flags & sff_top_level, 0);
  EXPECT_NE(a->file_flags & sff_top_level, 0);
}

TEST_F(LineMap, PseudoRecordTakesOneLine) {
  il_source_file* a = open_primary("a.c");
  read_lines(3);
  source_position pos{};
  il_source_file* m = start_source_file_record(&pos, false, false, name("meta.dll"), name("meta.dll"), nullptr, 3);
  EXPECT_EQ(pos.seq, 4u);
  EXPECT_EQ(pos.column, 0);
  EXPECT_EQ(line_sequence_number, 4u);
  EXPECT_NE(m->file_flags_2 & sff2_pseudo, 0);
  EXPECT_NE(m->file_flags & sff_included, 0);
  read_lines(2);  // a.c 4-5 at 5-6
  end_line_map_entry(a, line_sequence_number);
  // A pseudo record has no lines of its own, so its line is 0.
  expect_at(4, lml_logical, "meta.dll", 0);
  expect_at(5, lml_logical, "a.c", 4);
}

TEST_F(LineMap, ManyEntriesGrowTheArray) {
  il_source_file* a = open_primary("a.c");
  for (int i = 0; i < 1500; ++i) {
    read_lines(1);
    il_source_file* b = include(a, "b.h");
    read_lines(1);
    pop_include(b, a, static_cast<std::uint32_t>(i + 2));
  }
  read_lines(1);
  end_line_map_entry(a, line_sequence_number);
  expect_at(1, lml_logical, "a.c", 1);
  expect_at(2000, lml_logical, "b.h", 1);  // every even number is in b.h
  expect_at(2001, lml_logical, "a.c", 1001);
  expect_at(3001, lml_logical, "a.c", 1501);
}

TEST_F(LineMap, PositionListAppendsAtTheTail) {
  set_current_region(file_scope_region);
  // The head is passed by address, so the first append can set it; the second leaves it alone and
  // links behind it.
  position_list_node* head = nullptr;
  append_position_list_node(&head, at(1, 1));
  append_position_list_node(&head, at(2, 2));
  ASSERT_NE(head, nullptr);
  ASSERT_NE(head->next, nullptr);
  EXPECT_EQ(head->position.seq, 1u);
  EXPECT_EQ(head->next->position.seq, 2u);
  EXPECT_EQ(head->next->flag, 1);
}

}  // namespace
