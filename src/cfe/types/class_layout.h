// Class layout: byte and bit offsets of the fields of a complete class,
// structure or union, the offsets of its base-class subobjects and of its
// virtual-table pointer, and its size and alignment. Default rules (C and
// C++ with empty-base optimisation and tail-padding reuse), the Microsoft
// bit-field allocation (target setting or #pragma ms_struct) and the GNU
// modes (empty structs, packed and aligned attributes, packed bit fields).
#pragma once

#include <cstdint>

#include "cfe/il/il_types.h"

struct il_field;

// Forgets what the previous unit's classes answered.
void init_class_layout_for_tu();

// The class code's base records, named.
inline il_base_class*& primary_base_of(il_class_type_supplement* s) { return s->base_refs[0]; }
inline il_base_class*& vptr_base_of(il_class_type_supplement* s) { return s->base_refs[1]; }

// Flags of il_field::field_flags[1] that the class code sets and the
// layout reads and writes.
enum : uint8_t {
  ff1_packed = 0x01,            // the packed attribute
  ff1_laid_out = 0x02,          // written by the layout
  ff1_bit_field = 0x04,
  ff1_anonymous_holder = 0x40,  // holds an anonymous union; left out of subobject checks
};

// il_class_type_supplement::layout_flags.
enum : uint32_t {
  clf_pod_for_layout = 0x01,           // class code: tail padding is never reused
  clf_contains_empty_subobjects = 0x02,
  clf_microsoft_bit_fields = 0x04,     // from #pragma ms_struct
  clf_reversed_bit_fields = 0x08,      // from #pragma reverse_bitfields
  clf_template_pattern = 0x10,         // class code: never laid out
  clf_size_unknown = 0x20,             // class code: sizeof is not known to the folders
  clf_laid_out = 0x40,
  // Whether a laid-out class has virtual bases, answered once: its list of
  // base subobjects may be long, and every class derived from it asks.
  clf_virtual_bases_known = 0x80,
  clf_has_virtual_bases = 0x100,
};

// il_base_class::base_flags beyond the class code's.
enum : uint8_t {
  bcf_placed = 0x40,
  bcf_offset_known = 0x80,
};

// il_class_part::class_flags[ccf_class] beyond the predicates'.
enum : uint8_t { ccf_class_packed = 0x04 };

// Attribute kinds the layout reads.
enum : uint8_t {
  attr_kind_aligned = 2,
  attr_kind_packed = 40,
  attr_kind_pack_record = 79,
};

// Lays out a complete class, structure or union (from the class code when
// a definition is complete, and after a class template is instantiated).
void layout_class(il_type* t);

// The alignment with which a field (or a bit field's declared type) is
// placed; exact: asked by the alignment-of operator in GNU modes.
uint32_t field_alignment(const il_field* f, const il_type* cls, bool exact);

// Lowers *alignment to the class's recorded #pragma pack value.
void cap_by_class_pack(const il_type* cls, uint32_t* alignment);

// Whether a class is empty for layout purposes (computed by the layout).
bool class_is_empty(const il_type* cls);

// The bytes at the start of a class object that are its own when it is a
// base subobject: short of its virtual bases and of the tail padding a
// derived class may fill (its whole size for a class laid out as a POD).
uint64_t class_owned_size(const il_type* cls);

// Layout settings read from the named front-end flags and modes; loaded
// when a unit starts and at each layout.
struct layout_settings {
  bool gnu_abi_layout;         // "emulate_gnu_abi_bugs"
  bool gnu_layout_bug_emulation;  // "emulate_unsafe_gnu_abi_bugs"
  bool reuse_tail_padding;     // "reuse_tail_padding"
  bool packing_affects_bases;  // "packing_applies_to_base_classes"
  bool tail_padding_warnings;  // "warn_about_tail_padding_use"
  long gnu_abi_version;        // 30200 unless set
};
extern layout_settings layout_config;
void load_layout_settings();
