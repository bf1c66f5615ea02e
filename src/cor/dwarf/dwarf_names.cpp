// The DWARF names of tags, attributes and forms, for the comments of the
// annotated assembly.
#include "cor/dwarf/dwarf_names.h"

#include <cstdio>

// Turns numeric DWARF codes into readable text through three independent switches, one each for
// tags, attributes and forms. Each function looks only at its argument and shares no state with
// the others, so calls may come in any order. The result is a string literal: it lives for the
// whole run, must not be freed or written to, and is never null, because an unlisted code yields a
// generic word.
const char *Dw_Tag_Name(int tag) {
  switch (tag) {
    case 0x01: return "DW_TAG_array_type";
    case 0x02: return "DW_TAG_class_type";
    case 0x04: return "DW_TAG_enumeration_type";
    case 0x05: return "DW_TAG_formal_parameter";
    case 0x08: return "DW_TAG_imported_declaration";
    case 0x0a: return "DW_TAG_label";
    case 0x0b: return "DW_TAG_lexical_block";
    case 0x0d: return "DW_TAG_member";
    case 0x0f: return "DW_TAG_pointer_type";
    case 0x10: return "DW_TAG_reference_type";
    // Sits beside the other reference type rather than in numeric order; the order of cases has no
    // effect on the result.
    case 0x42: return "DW_TAG_rvalue_reference_type";
    case 0x11: return "DW_TAG_compile_unit";
    case 0x13: return "DW_TAG_structure_type";
    case 0x15: return "DW_TAG_subroutine_type";
    case 0x16: return "DW_TAG_typedef";
    case 0x17: return "DW_TAG_union_type";
    case 0x18: return "DW_TAG_unspecified_parameters";
    case 0x1c: return "DW_TAG_inheritance";
    case 0x1d: return "DW_TAG_inlined_subroutine";
    case 0x1f: return "DW_TAG_ptr_to_member_type";
    case 0x21: return "DW_TAG_subrange_type";
    case 0x24: return "DW_TAG_base_type";
    case 0x26: return "DW_TAG_const_type";
    case 0x28: return "DW_TAG_enumerator";
    case 0x2e: return "DW_TAG_subprogram";
    // This name and the next end in "param" where the DWARF standard writes "parameter", so a text
    // search must use the short form.
    case 0x2f: return "DW_TAG_template_type_param";
    case 0x30: return "DW_TAG_template_value_param";
    case 0x34: return "DW_TAG_variable";
    case 0x35: return "DW_TAG_volatile_type";
    case 0x39: return "DW_TAG_namespace";
    case 0x3a: return "DW_TAG_imported_module";
    case 0x3b: return "DW_TAG_unspecified_type";
    default: return "dwarf_tag";
  }
}

// Attributes are numbered separately from tags and forms, so the caller must pick the matching
// function: 0x0b is DW_AT_byte_size here, DW_TAG_lexical_block as a tag and DW_FORM_data1 as a
// form.
const char *Dw_Attr_Name(int attr) {
  switch (attr) {
    case 0x01: return "DW_AT_sibling";
    case 0x02: return "DW_AT_location";
    case 0x03: return "DW_AT_name";
    case 0x09: return "DW_AT_ordering";
    case 0x0b: return "DW_AT_byte_size";
    case 0x0c: return "DW_AT_bit_offset";
    case 0x0d: return "DW_AT_bit_size";
    case 0x10: return "DW_AT_stmt_list";
    case 0x11: return "DW_AT_low_pc";
    case 0x12: return "DW_AT_high_pc";
    case 0x13: return "DW_AT_language";
    case 0x18: return "DW_AT_import";
    case 0x1b: return "DW_AT_comp_dir";
    case 0x1c: return "DW_AT_const_value";
    case 0x1d: return "DW_AT_containing_type";
    case 0x20: return "DW_AT_inline";
    case 0x22: return "DW_AT_lower_bound";
    case 0x25: return "DW_AT_producer";
    case 0x2f: return "DW_AT_upper_bound";
    case 0x31: return "DW_AT_abstract_origin";
    case 0x32: return "DW_AT_accessibility";
    case 0x34: return "DW_AT_artificial";
    case 0x38: return "DW_AT_data_member_location";
    case 0x3a: return "DW_AT_decl_file";
    case 0x3b: return "DW_AT_decl_line";
    case 0x3c: return "DW_AT_declaration";
    case 0x3e: return "DW_AT_encoding";
    case 0x3f: return "DW_AT_external";
    case 0x40: return "DW_AT_frame_base";
    case 0x47: return "DW_AT_specification";
    case 0x49: return "DW_AT_type";
    case 0x4c: return "DW_AT_virtuality";
    case 0x4d: return "DW_AT_vtable_elem_location";
    case 0x54: return "DW_AT_extension";
    case 0x55: return "DW_AT_ranges";
    case 0x58: return "DW_AT_call_file";
    case 0x59: return "DW_AT_call_line";
    case 0x6d: return "DW_AT_enum_class";
    // From 0x2000 up, attribute codes belong to the range DWARF leaves to vendors.
    case 0x2007: return "DW_AT_MIPS_linkage_name";
    // Yields the number itself as text, which keeps this code distinguishable from the unlisted
    // ones that share the default.
    case 0x2107: return "(0x2107)";
    default: return "dwarf_attr";
  }
}

// The cases here are decimal, unlike the hexadecimal ones above: 16 is 0x10 and 19 is 0x13.
const char *Dw_Form_Name(int form) {
  switch (form) {
    case 1: return "DW_FORM_addr";
    case 4: return "DW_FORM_block4";
    case 5: return "DW_FORM_data2";
    case 6: return "DW_FORM_data4";
    case 8: return "DW_FORM_string";
    case 10: return "DW_FORM_block1";
    case 11: return "DW_FORM_data1";
    case 12: return "DW_FORM_flag";
    case 13: return "DW_FORM_sdata";
    case 14: return "DW_FORM_strp";
    case 15: return "DW_FORM_udata";
    case 16: return "DW_FORM_ref_addr";
    case 19: return "DW_FORM_ref4";
    // Codes without a case end here and the number is lost: 7 gives "dwarf_form", just as 99 does.
    default: return "dwarf_form";
  }
}
