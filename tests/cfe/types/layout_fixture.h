// Classes built the way the class code builds them, for the layout tests:
// fields with bit widths and attributes, packing values and alignments.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il_fixture.h"
#include "cfe/types/class_layout.h"
#include "cfe/types/type_sizes.h"
#include "com/driver/controls.h"

struct field_spec {
  il_type* type;
  const char* name = nullptr;  // null: unnamed
  int width = -1;              // a bit field when 0 or more
  uint32_t aligned = 0;
  bool packed = false;
};

class LayoutFixture : public IlFixture {
 protected:
  void SetUp() override {
    IlFixture::SetUp();
    finish_target_configuration();
    // The defaults option processing starts with.
    fe_settings.named_flags[nf_reuse_tail_padding] = 1;
    fe_settings.named_flags[nf_packing_applies_to_base_classes] = 1;
    layout_config = layout_settings{false, false, true, true, false, 30200};
  }
  void TearDown() override {
    reporting_threshold = ds_warning;
    display_error_number = 0;
    if (remarks_shown_) ctrl_table[CTRL_diag].cur.num = saved_diag_control_;
    fe_settings.named_flags[nf_reuse_tail_padding] = 1;
    fe_settings.named_flags[nf_packing_applies_to_base_classes] = 1;
    IlFixture::TearDown();
  }
  // The messages printed since the last call.
  std::string messages() {
    std::fflush(quiet);
    long end = std::ftell(quiet);
    std::string text(static_cast<size_t>(end - read_), '\0');
    std::fseek(quiet, read_, SEEK_SET);
    size_t n = std::fread(text.data(), 1, text.size(), quiet);
    text.resize(n);
    read_ = end;
    std::fseek(quiet, end, SEEK_SET);
    return text;
  }
  long read_ = 0;
  void show_remarks() {
    reporting_threshold = ds_remark;
    display_error_number = 1;
    saved_diag_control_ = ctrl_table[CTRL_diag].cur.num;
    ctrl_table[CTRL_diag].cur.num = 2;
    remarks_shown_ = true;
  }
  long saved_diag_control_ = 0;
  bool remarks_shown_ = false;

  // GNU C, the mode the cross gcc compiles in.
  static void gnu_c() {
    fe_settings.gnu_c_mode = 1;
    load_type_modes();
  }
  static void cplusplus() {
    fe_settings.language_dialect = dialect_cpp;
    load_type_modes();
  }

  static il_type* t_int() { return get_integer_type(ik_int); }
  static il_type* t_char() { return get_integer_type(ik_char); }
  static il_type* array_of(il_type* e, uint64_t n, uint8_t array_flags = 0) {
    il_type* a = make_type(tk_array);
    a->array.element_type = e;
    a->array.element_count = n;
    a->array.array_flags = array_flags;
    set_type_size_and_alignment(a);
    return a;
  }
  static il_attribute* aligned_attribute(uint64_t value, uint8_t syntax) {
    il_attribute* a = make_attribute();
    a->attribute_kind = attr_kind_aligned;
    a->byte = syntax;
    il_attribute_arg* arg = make_attribute_arg();
    arg->arg_kind = 3;
    il_constant* c = alloc_constant_in_file_scope(ck_integer);
    set_integer_constant_value(c, target_integer_from_unsigned(value), ik_unsigned_int);
    arg->value = c;
    a->arguments = arg;
    return a;
  }

  // A class made and filled as the class code does; laid out unless asked.
  static il_type* make_class(type_kind kind, const std::vector<field_spec>& fields,
                             uint32_t pack = 0, bool packed = false, uint32_t aligned = 0,
                             const char* name = nullptr) {
    il_type* t = make_type(kind);
    if (name) t->header.name = copy_string_to_il(name, true);
    add_fields(t, fields);
    set_class_attributes(t, pack, packed, aligned);
    return t;
  }
  static void add_fields(il_type* t, const std::vector<field_spec>& fields) {
    il_field** link = &t->class_part.first_field;
    while (*link) link = &(*link)->next;
    for (const field_spec& s : fields) {
      il_field* f = make_field();
      f->type = s.type;
      if (s.name) f->header.name = copy_string_to_il(s.name, true);
      if (s.width >= 0) {
        f->field_flags[1] |= ff1_bit_field;
        f->bit_field_width = static_cast<uint32_t>(s.width);
        f->declared_width = static_cast<uint32_t>(s.width);
      }
      f->alignment_attribute = s.aligned;
      if (s.packed) f->field_flags[1] |= ff1_packed;
      *link = f;
      link = &f->next;
    }
  }
  // The packing value the class records when its definition begins:
  // packed classes record 1 and keep the #pragma pack value in a pack
  // record; an aligned attribute is an own alignment of the class.
  static void set_class_attributes(il_type* t, uint32_t pack, bool packed, uint32_t aligned) {
    if (packed) {
      t->class_part.class_flags[ccf_class] |= ccf_class_packed;
      t->class_part.pack_value = 1;
      if (pack) {
        il_attribute* record = aligned_attribute(pack, 2);
        record->attribute_kind = attr_kind_pack_record;
        record->next = t->header.attributes;
        t->header.attributes = record;
      }
    } else {
      t->class_part.pack_value = pack;
    }
    if (aligned) {
      t->type_flags |= tf_own_alignment;
      t->alignment = aligned;
      il_attribute* a = aligned_attribute(aligned, 2);
      a->next = t->header.attributes;
      t->header.attributes = a;
    }
  }
  static il_field* field(il_type* t, int index) {
    il_field* f = t->class_part.first_field;
    while (index-- > 0 && f) f = f->next;
    return f;
  }
  // Bit position of a field: byte offset times 8 plus the bit.
  static uint64_t bit_position(const il_field* f) { return f->byte_offset * 8 + f->bit_offset; }
};
