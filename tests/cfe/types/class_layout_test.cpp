// Class layout under the modes and settings the gcc oracle does not reach:
// the default (non-GNU) rules, Microsoft bit fields, C++ bases, padding
// remarks and the size and alignment errors.
#include "cfe/types/class_layout.h"

#include "cfe/pp/pragmas.h"
#include "cfe/types/layout_fixture.h"

namespace {

// Tests in this fixture build a class type by hand, run layout_class on it and read offsets, size
// and alignment back from the same nodes. Modes and per-class flags must be set before that call,
// since the results are checked right after it.
class ClassLayout : public LayoutFixture {
 protected:
  // A test may turn on Microsoft layout, so the flag is cleared here to keep it from reaching the
  // next test.
  void TearDown() override {
    ms_struct_layout = false;
    LayoutFixture::TearDown();
  }
  // Appends the base at the end of the derived class's list, so bases stand in the order of the
  // calls. The node is handed back because its base_offset is filled in by the later layout_class
  // call. Polymorphic flags and the primary base are not touched; a test that needs them sets them
  // itself.
  static il_base_class* add_base(il_type* derived, il_type* base, uint8_t flags) {
    il_base_class* b = make_base_class();
    b->base = base;
    b->base_type = base;
    b->base_flags = flags;
    // Walking the address of the link, not the node, lets the first base and later ones be stored
    // by the same assignment.
    il_base_class** link = &derived->class_part.class_supplement->base_classes;
    while (*link) link = &(*link)->next;
    *link = b;
    return b;
  }
};

// One class and its expected layout. Unnamed and zero-width bit fields also have an entry in
// positions, because the index there is the field's index in the class.
struct offset_case {
  const char* what;
  std::vector<field_spec> fields;
  std::vector<uint64_t> positions;  // bit positions, in field order
  uint64_t size;
  uint32_t alignment;
};

TEST_F(ClassLayout, DefaultRulesPlaceFieldsAndBitFields) {
  il_type* i = t_int();
  il_type* c = t_char();
  // Worked sizes: char, int, char ends at byte 9 and is rounded to 12. Bit fields of 3 and 5 bits
  // leave 24 in the int unit, so one of 30 starts the next unit at bit 32. A zero-width int field
  // moves the following char to bit 32, yet alignment stays 1, so the size is 5 and not 8. For
  // long long, 60 + 10 exceeds 64, so the second field starts at bit 64.
  const offset_case cases[] = {
      {"char int char", {{c, "a"}, {i, "b"}, {c, "c"}}, {0, 32, 64}, 12, 4},
      {"bit fields share an int unit", {{i, "a", 3}, {i, "b", 5}, {i, "c", 30}}, {0, 3, 32}, 8, 4},
      {"a char bit field continues in the int unit",
       {{i, "a", 3}, {c, "b", 4}}, {0, 3}, 4, 4},
      {"an unnamed bit field leaves the alignment alone", {{i, nullptr, 3}}, {0}, 1, 1},
      {"a zero-width bit field aligns without raising the alignment",
       {{c, "a"}, {i, nullptr, 0}, {c, "b"}}, {0, 32, 32}, 5, 1},
      {"a zero-width bit field is aligned only when something follows",
       {{c, "a"}, {i, nullptr, 0}}, {0, 32}, 4, 1},
      {"bit fields of long long use an eight-byte unit",
       {{get_integer_type(ik_long_long), "a", 60}, {get_integer_type(ik_long_long), "b", 10}},
       {0, 64}, 16, 8},
  };
  for (const offset_case& k : cases) {
    il_type* t = make_class(tk_struct, k.fields);
    layout_class(t);
    EXPECT_EQ(t->size, k.size) << k.what;
    EXPECT_EQ(t->alignment, k.alignment) << k.what;
    for (size_t n = 0; n < k.positions.size(); ++n)
      EXPECT_EQ(bit_position(field(t, static_cast<int>(n))), k.positions[n]) << k.what << " #" << n;
    // A finished layout must also leave the type complete.
    EXPECT_FALSE(t->type_flags & tf_incomplete) << k.what;
  }
}

TEST_F(ClassLayout, BitFieldWiderThanItsTypeTakesTheLargestFittingContainer) {
  type_modes.cplusplus = true;
  il_type* t = make_class(tk_struct, {{t_char(), "c"}, {t_int(), "x", 32}});
  // The class is made with a width of 32, then the width is raised past the 32 bits of int before
  // layout.
  field(t, 1)->declared_width = 40;
  layout_class(t);
  EXPECT_EQ(field(t, 1)->byte_offset, 4u);  // a 4-byte long container, aligned
  EXPECT_EQ(t->size, 12u);                  // 40 bits consumed, rounded to 4
  EXPECT_EQ(t->alignment, 4u);
}

// With packing 1 the int follows the char directly: 1 + 4 = 5 bytes, without tail padding. In the
// GNU case the 9-bit field starts at bit 8 and ends at bit 17, which rounds up to 3 bytes.
TEST_F(ClassLayout, PackingCapsFieldsAndBitFields) {
  il_type* t = make_class(tk_struct, {{t_char(), "c"}, {t_int(), "i"}}, 1);
  layout_class(t);
  EXPECT_EQ(t->size, 5u);
  EXPECT_EQ(t->alignment, 1u);
  // The mode switch affects what follows, so the default-rule checks have to come before it.
  gnu_c();
  il_type* g = make_class(tk_struct, {{t_char(), "c"}, {t_int(), "x", 9}}, 1);
  layout_class(g);
  EXPECT_EQ(bit_position(field(g, 1)), 8u);
  EXPECT_EQ(g->alignment, 1u);
  EXPECT_EQ(g->size, 3u);
}

TEST_F(ClassLayout, MicrosoftBitFieldsCloseContainersOfAnotherSize) {
  ms_struct_layout = true;
  // The char field opens a one-byte container. The int field cannot join it despite the 4 free
  // bits, so it opens a four-byte container at offset 4, and the struct takes 8 bytes.
  il_type* t = make_class(tk_struct, {{t_char(), "a", 4}, {t_int(), "b", 4}});
  layout_class(t);
  EXPECT_EQ(field(t, 1)->byte_offset, 4u);
  EXPECT_EQ(t->size, 8u);
  // The layout records on the class itself that Microsoft rules were used.
  EXPECT_TRUE(t->class_part.class_supplement->layout_flags & clf_microsoft_bit_fields);
  ms_struct_layout = false;
  // Fields of the same size share the open container.
  il_type* s = make_class(tk_struct, {{t_int(), "a", 4}, {get_integer_type(ik_unsigned_int), "b", 4}});
  // The global setting is off again by now, so the request for Microsoft rules comes from the
  // class's own flag, which has to be set before layout.
  s->class_part.class_supplement->layout_flags |= clf_microsoft_bit_fields;
  layout_class(s);
  EXPECT_EQ(bit_position(field(s, 1)), 4u);
  EXPECT_EQ(s->size, 4u);
}

// The same empty struct has size 1 by default and 0 in GNU C. In Microsoft mode a struct holding
// just a zero-length array takes the size of an int.
TEST_F(ClassLayout, EmptyAndZeroSizedStructsByMode) {
  il_type* c = make_class(tk_struct, {});
  layout_class(c);
  EXPECT_EQ(c->size, 1u);
  EXPECT_TRUE(class_is_empty(c));
  gnu_c();
  il_type* g = make_class(tk_struct, {});
  layout_class(g);
  EXPECT_EQ(g->size, 0u);
  // GNU mode is switched off before Microsoft mode is switched on, and load_type_modes runs after
  // both settings are written and before the next layout.
  fe_settings.gnu_c_mode = 0;
  fe_settings.microsoft_mode = 1;
  load_type_modes();
  il_type* zero = array_of(t_char(), 0, af_written_as_zero);
  il_type* ms = make_class(tk_struct, {{zero, "a"}});
  layout_class(ms);
  EXPECT_EQ(ms->size, TARG_SIZEOF_INT);
  // A member of error type still leaves the struct with a size of 1, not the int size that the
  // zero-length array gave in this mode.
  il_type* bad = make_class(tk_struct, {{get_error_type(), "a"}});
  layout_class(bad);
  EXPECT_EQ(bad->size, 1u);
}

// The array has no elements but int alignment, so it moves from offset 1 to 4. The struct ends
// there, with a size of 4.
TEST_F(ClassLayout, FlexibleArrayMemberAddsOnlyAlignment) {
  il_type* t = make_class(tk_struct, {{t_char(), "c"}, {array_of(t_int(), 0), "a"}});
  layout_class(t);
  EXPECT_EQ(field(t, 1)->byte_offset, 4u);
  EXPECT_EQ(t->size, 4u);
}

TEST_F(ClassLayout, ClassAlignmentAttribute) {
  // An attribute of 16 raises the alignment above the int's 4, and the size is rounded up with it,
  // from 4 to 16.
  il_type* big = make_class(tk_struct, {{t_int(), "i"}}, 0, false, 16);
  layout_class(big);
  EXPECT_EQ(big->size, 16u);
  EXPECT_EQ(big->alignment, 16u);
  show_remarks();
  gnu_c();
  // Asking for 1 on a class whose int needs 4 is a reduction. Without packed it is ignored with
  // message 1174; the packed class below gets it.
  il_type* reduced = make_class(tk_struct, {{t_int(), "i"}}, 0, false, 1);
  layout_class(reduced);
  EXPECT_EQ(reduced->alignment, 4u);
  EXPECT_NE(messages().find("1174"), std::string::npos);
  il_type* packed = make_class(tk_struct, {{t_int(), "i"}}, 0, true, 1);
  layout_class(packed);
  EXPECT_EQ(packed->alignment, 1u);
  EXPECT_EQ(packed->size, 4u);
  il_type* standard = make_class(tk_struct, {{t_int(), "i"}}, 0, false, 1);
  standard->header.attributes->byte = 1;  // [[...]] syntax
  layout_class(standard);
  EXPECT_EQ(standard->alignment, 4u);
  EXPECT_NE(messages().find("2036"), std::string::npos);
}

TEST_F(ClassLayout, FieldAlignmentAttributeReductionNeedsPacked) {
  gnu_c();
  show_remarks();
  // The -1 marks an ordinary field, not a bit field, and the 2 is the requested alignment. As a
  // reduction without packed it has no effect, so the int stays at offset 4; with packed, below,
  // it lands at 2.
  il_type* t = make_class(tk_struct, {{t_char(), "c"}, {t_int(), "i", -1, 2}});
  layout_class(t);
  EXPECT_EQ(field(t, 1)->byte_offset, 4u);
  EXPECT_NE(messages().find("1174"), std::string::npos);
  EXPECT_EQ(field(t, 1)->alignment_attribute, 4u);  // rewritten to the natural one
  il_type* p = make_class(tk_struct, {{t_char(), "c"}, {t_int(), "i", -1, 2, true}});
  layout_class(p);
  EXPECT_EQ(field(p, 1)->byte_offset, 2u);
}

// The int at offset 4 leaves a gap of 3 after the first char. The last char ends at 9, and
// rounding to 12 adds 3 more at the tail, so both inner and tail padding are reported. The second
// struct checks the singular wording.
TEST_F(ClassLayout, PaddingRemarksNameTheCountAndPosition) {
  show_remarks();
  il_type* t = make_class(tk_struct, {{t_char(), "a"}, {t_int(), "b"}, {t_char(), "c"}});
  layout_class(t);
  std::string out = messages();
  EXPECT_NE(out.find("inserted 3 bytes of padding at offset 1"), std::string::npos) << out;
  EXPECT_NE(out.find("inserted 3 bytes of padding at offset 9"), std::string::npos) << out;
  il_type* one = make_class(tk_struct, {{t_char(), "a"}, {get_integer_type(ik_short), "b"}});
  layout_class(one);
  EXPECT_NE(messages().find("inserted 1 byte of padding at offset 1"), std::string::npos);
}

TEST_F(ClassLayout, TooLargeIsReportedOnce) {
  il_type* huge = array_of(t_char(), 0xC0000000u);
  // Two of these members already exceed 32 bits of size, so the third goes further past the limit
  // and must not repeat the message.
  il_type* t = make_class(tk_struct, {{huge, "a"}, {huge, "b"}, {huge, "c"}});
  layout_class(t);
  std::string out = messages();
  const char* text = "struct or union is too large";
  EXPECT_NE(out.find(text), std::string::npos) << out;
  // The first and last occurrence being the same position proves that the text appears once.
  EXPECT_EQ(out.find(text), out.rfind(text));
  type_modes.cplusplus = true;
  il_type* u = make_class(tk_class, {{huge, "a"}, {huge, "b"}});
  layout_class(u);
  EXPECT_NE(messages().find("class is too large"), std::string::npos);
}

TEST_F(ClassLayout, UnionTakesTheLargestMember) {
  il_type* u = make_class(tk_union, {{t_char(), "c"}, {get_float_type(fk_double), "d"},
                                     {t_int(), "b", 3}});
  layout_class(u);
  EXPECT_EQ(u->size, 8u);
  EXPECT_EQ(u->alignment, 8u);
  // The bit field starts at bit 0 like the other members.
  for (int n = 0; n < 3; ++n) EXPECT_EQ(bit_position(field(u, n)), 0u);
}

TEST_F(ClassLayout, EmptyBasesShareOffsetsUnlessTheTypeRepeats) {
  cplusplus();
  il_type* a = make_class(tk_class, {}, 0, false, 0, "A");
  layout_class(a);
  EXPECT_EQ(a->size, 1u);
  il_type* b = make_class(tk_class, {}, 0, false, 0, "B");
  add_base(b, a, bcf_direct);
  layout_class(b);
  EXPECT_TRUE(class_is_empty(b));
  // class C : A, B {} -- B's own A may not share A's address.
  il_type* c = make_class(tk_class, {}, 0, false, 0, "C");
  il_base_class* ra = add_base(c, a, bcf_direct);
  il_base_class* rb = add_base(c, b, bcf_direct);
  layout_class(c);
  EXPECT_EQ(ra->base_offset, 0u);
  // B at offset 0 would bring its inner A onto the direct A, so B moves to 1 and the class grows
  // to 2 bytes.
  EXPECT_EQ(rb->base_offset, 1u);
  EXPECT_EQ(c->size, 2u);
  // An empty base takes no room before the fields.
  il_type* d = make_class(tk_class, {{t_int(), "i"}}, 0, false, 0, "D");
  il_base_class* rd = add_base(d, a, bcf_direct);
  layout_class(d);
  EXPECT_EQ(rd->base_offset, 0u);
  // The int is not of type A, so it may share offset 0 with the empty base, and the size remains
  // that of the int.
  EXPECT_EQ(field(d, 0)->byte_offset, 0u);
  EXPECT_EQ(d->size, 4u);
}

TEST_F(ClassLayout, VirtualTablePointerAndBases) {
  cplusplus();
  il_type* p = make_class(tk_class, {{t_int(), "i"}}, 0, false, 0, "P");
  // No virtual function is declared here, so the flag is set by hand, before layout. It reserves a
  // four-byte pointer at offset 0 and pushes the int to 4.
  p->class_part.class_flags[ccf_class] |= 0x08;  // polymorphic
  layout_class(p);
  EXPECT_EQ(p->class_part.class_supplement->vptr_offset, 0u);
  EXPECT_EQ(field(p, 0)->byte_offset, 4u);
  EXPECT_EQ(p->size, 8u);
  // A class derived from it shares the pointer through its primary base.
  il_type* q = make_class(tk_class, {{t_char(), "c"}}, 0, false, 0, "Q");
  q->class_part.class_flags[ccf_class] |= 0x08;
  il_base_class* rp = add_base(q, p, bcf_direct);
  // The primary base is also chosen by hand. Q then adds no pointer of its own: P fills bytes 0 to
  // 7, the char sits at 8, and 9 rounds up to 12.
  primary_base_of(q->class_part.class_supplement) = rp;
  layout_class(q);
  EXPECT_EQ(rp->base_offset, 0u);
  EXPECT_EQ(field(q, 0)->byte_offset, 8u);
  EXPECT_EQ(q->size, 12u);
  // Tail padding of a non-POD base is reused; of a POD base it is not.
  il_type* base = make_class(tk_class, {{t_int(), "i"}, {t_char(), "c"}}, 0, false, 0, "N");
  layout_class(base);
  il_type* derived = make_class(tk_class, {{t_char(), "d"}}, 0, false, 0, "M");
  add_base(derived, base, bcf_direct);
  layout_class(derived);
  // The base has size 8, but its data ends at 5, and the derived char goes right there. The POD
  // base below keeps all 8 bytes to itself.
  EXPECT_EQ(field(derived, 0)->byte_offset, 5u);
  EXPECT_EQ(derived->size, 8u);
  il_type* pod = make_class(tk_class, {{t_int(), "i"}, {t_char(), "c"}}, 0, false, 0, "O");
  pod->class_part.class_supplement->layout_flags |= clf_pod_for_layout;
  layout_class(pod);
  il_type* after_pod = make_class(tk_class, {{t_char(), "d"}}, 0, false, 0, "R");
  add_base(after_pod, pod, bcf_direct);
  layout_class(after_pod);
  EXPECT_EQ(field(after_pod, 0)->byte_offset, 8u);
}

TEST_F(ClassLayout, VirtualBaseGoesAfterTheNonVirtualPart) {
  cplusplus();
  il_type* v = make_class(tk_class, {{t_int(), "x"}}, 0, false, 0, "V");
  layout_class(v);
  il_type* d = make_class(tk_class, {{t_char(), "c"}}, 0, false, 0, "D");
  // The virtual base alone gives D a table pointer, without the polymorphic flag being set. The
  // pointer takes 0 to 3 and the char 4, so the non-virtual part is 5 bytes; V needs alignment 4
  // and goes to 8, ending at 12.
  il_base_class* rv = add_base(d, v, bcf_direct | bcf_virtual);
  layout_class(d);
  EXPECT_EQ(d->class_part.class_supplement->vptr_offset, 0u);
  EXPECT_EQ(field(d, 0)->byte_offset, 4u);
  EXPECT_EQ(d->class_part.class_supplement->size_without_virtual_bases, 5u);
  EXPECT_EQ(rv->base_offset, 8u);
  EXPECT_EQ(d->size, 12u);
}

// For a dependent class layout_class leaves the fields without the laid-out flag, yet the type
// must not be marked incomplete.
TEST_F(ClassLayout, DependentClassesAreNotLaidOut) {
  cplusplus();
  il_type* t = make_class(tk_class, {{t_int(), "i"}});
  t->class_part.class_flags[ccf_dependent] |= 0x80;
  layout_class(t);
  EXPECT_EQ(field(t, 0)->field_flags[1] & ff1_laid_out, 0);
  EXPECT_FALSE(t->type_flags & tf_incomplete);
}

}  // namespace
