// Attributes: the three notations (C++11 "[[...]]" and alignas, GNU
// "__attribute__((...))", Microsoft "__declspec(...)") read into lists of
// IL attribute records, checked against the table of known attributes,
// and attached to the entities they belong to, where each kind's handler
// records its effect.
//
// The record is the IL's il_attribute: attribute_kind is the row of the
// kind table (0 ignored, 1 an empty entry), byte the syntax, word the
// context number given by the caller, flags the attribute flags below,
// names[0] the name and names[1] the namespace of "[[ns::name]]", word2
// the entity the attribute was applied to.
#pragma once

#include <cstdint>

#include "cfe/il/il_code.h"

struct decl_parse_state;
struct il_type;

// Syntax of an attribute (the byte field).
enum : std::uint8_t {
  as_standard = 1,  // [[...]]
  as_gnu = 2,       // __attribute__
  as_declspec = 3,  // __declspec
  as_alignas = 4,   // alignas / _Alignas
};
// Attribute flags.
enum : std::uint8_t {
  atf_handled = 0x01,
  atf_type_attribute = 0x02,
  atf_pack_expansion = 0x08,
  atf_alignas_pack = 0x10,  // "alignas(pack...)": the largest of its operands, none for an empty pack
  atf_dependent = 0x20,     // alignas over parameters in a template's own declaration: its instances apply it
};
// Argument kinds (il_attribute_arg::arg_kind).
enum : std::uint8_t {
  aak_end = 0,
  aak_token = 1,
  aak_name = 2,
  aak_constant = 3,
  aak_type = 4,
};

// Entity kinds that attributes attach to (the applicability letters).
enum attribute_target : int {
  atk_none = 0,
  atk_type = 6,       // a type (also class and enum heads in contexts 2, 3)
  atk_variable = 7,
  atk_field = 8,
  atk_routine = 11,
  atk_label = 12,
  atk_namespace = 30,
  atk_parameter = 3,
  atk_using_directive = 31,
  atk_statement = 23,
  atk_base_class = 39,
};

// Attribute kinds that other modules test.
enum : std::uint8_t {
  ak_ignored = 0,
  ak_empty = 1,
  ak_align = 2,
  ak_deprecated = 5,
  ak_noreturn = 8,
  ak_section = 13,
  ak_alias = 14,
  ak_cleanup = 18,
  ak_common = 20,
  ak_format = 27,
  ak_ifunc = 31,
  ak_init_priority = 32,
  ak_mode = 35,
  ak_nocommon = 38,
  ak_packed = 40,
  ak_transparent_union = 46,
  ak_unused = 47,
  ak_used = 48,
  ak_warn_unused_result = 49,
  ak_weak = 51,
  ak_weakref = 52,
  ak_dllexport = 55,
  ak_dllimport = 56,
  ak_property = 66,
  ak_novtable = 64,
  ak_selectany = 69,
  ak_uuid = 71,
  ak_thread = 70,
  ak_pack_record = 79,
  ak_vector_size = 90,
  ak_abi_tag = 91,
  ak_last = 91,
};

// Scanning. Each returns one list in source order.
il_attribute* scan_attributes(int context);
il_attribute* scan_gnu_attribute_list(int context);
// "[[...]]" and alignas specifiers only (a GNU one ends the list).
il_attribute* scan_standard_attribute_list(int context);
// The specifiers' attribute step: options are those of the specifier scan
// (GNU and C++11 attributes dropped unless allowed).
il_attribute* scan_specifier_attributes(std::uint32_t scan_options);
void skip_attributes();
bool token_starts_attribute();
// A list scanned earlier, handed to the next scan_attributes call.
void hand_over_attributes(il_attribute* list);
// Whether a handed-over list waits for the next scan_attributes call.
bool attributes_handed_over();
// Attribute specifiers and entries read or skipped so far in the run.
std::uint64_t attributes_read_count();
// The specifiers alone ("__attribute__((...))", "[[...]]", "__declspec(...)").
std::uint64_t attribute_specifiers_read_count();
// The entries of one kind of the table read so far.
std::uint64_t attributes_of_kind_read_count(int kind);
// Of those, the entries read in a template's own declaration (its
// instances read them again from its tokens).
std::uint64_t template_attributes_of_kind_read_count(int kind);
// The entries whose names the table does not know, dropped.
std::uint64_t unknown_attributes_read_count();

// Lists.
il_attribute** attribute_list_tail(il_attribute** list);
// Puts more at the end of the list that end points into (a link at or
// before its end); returns the link after more, for the next append.
il_attribute** append_after(il_attribute** end, il_attribute* more);
void append_attributes(il_attribute** list, il_attribute* more);
// A fresh entry like a (arguments shared, no next), and a fresh list of
// the entries, of one kind only unless kind is negative.
il_attribute* copy_attribute(const il_attribute* a);
il_attribute* copy_attributes(const il_attribute* list, int kind);
// The entries copied so far (copies are no reads: the counts of reads
// leave them out).
std::uint64_t attribute_copies_count();
// The k-th of them (null past the last).
const il_attribute* attribute_copy_at(std::uint64_t k);
void mark_attributes_handled(il_attribute* list);
il_attribute* find_attribute_of_kind(il_attribute* list, int kind);
bool is_type_attribute(const il_attribute* a);
// Sets the kind to 0 after message 1990 at the severity.
void ignore_attribute(int severity, il_attribute* a);

// Attaching: appends the list to the entity's list and applies each
// attribute whose applicability code accepts the entity; answers the
// entity (a handler may replace a type).
void* attach_attributes(void* entity, il_attribute* list, attribute_target target);
// The attributes of a type: a function type or an attribute layer takes
// the list itself, any other type gets a new attribute layer.
il_type* apply_type_attributes(il_type* type, il_attribute* list);
il_type* make_attribute_layer(il_type* type, il_attribute* list);

// An integer argument in [low, high]; false (attribute dropped) otherwise.
bool attribute_integer_argument(il_attribute* a, std::int64_t low, std::int64_t high, std::int64_t* value);
// The same of the given argument of the attribute.
bool attribute_integer_operand(il_attribute* a, il_attribute_arg* arg, std::int64_t low, std::int64_t high,
                               std::int64_t* value);

// Texts that become assembly output (section, alias, ifunc, weakref and
// tls_model arguments) must not carry a quote, a newline or a control
// character; false after error 1113.
bool attribute_text_is_safe(il_attribute* a, const char* text);

// Whether the preprocessor's attribute query knows the name.
bool gnu_attribute_known(const char* name);

void init_attributes_for_tu();
