// State shared by the modules of the DWARF writer: the settings read once
// by the set-up, the debug level, the unit state and the DIE numbering.
// Only the writer's own modules include this header; the rest of the back
// end reaches the writer through dwarf_hooks.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CGINS;
struct FLD;
struct PARAM;
struct ST;
struct Scope_Import;
struct TY;

// Settings derived by SetupDwarfHooks.
struct Dwarf_Settings {
  bool hooks_off = false;         // -tc150
  bool strings_inline = false;    // -tc128: DW_FORM_string instead of DW_FORM_strp
  bool global_type_refs = false;  // -tc152 (or -tc191): DW_FORM_ref_addr type references
  bool user_global_type_refs = false;  // -tc152 itself
  bool linkonce_units = false;    // -tc191
  bool types_at_once = false;     // -tc157
  bool no_pubnames = false;       // -tc160
  bool writer_lines = false;      // control dbgcompresslines 0 or -tc167
  bool no_aranges = false;        // -tc190
  bool no_loclists = false;       // -tc78
  bool no_base_entries = false;   // -tc100
  bool flat_scopes = false;       // -tc195
  bool no_seq_restarts = false;   // -tc254
  bool loc_diagnostics = false;   // -tc243
  bool no_tmpl_param_dies = false;  // -tc155
  bool no_position_scope = false;   // -tc178
  bool extern_locations = false;    // -tc171
  bool plain_char_signed = true;  // control char
  int line_base = -5, line_range = 14;
};
extern Dwarf_Settings Dw;

// The debug level: 6 while control g is not 0.  Hooks do work while any of
// bits 0-2 is set; the unit-level hooks test bit 1.
bool Dwarf_Active();
bool Dwarf_Unit_Level();

// Forms and names.
enum : int {
  DW_FORM_addr = 1, DW_FORM_block4 = 4, DW_FORM_data2 = 5, DW_FORM_data4 = 6, DW_FORM_string = 8,
  DW_FORM_block1 = 10, DW_FORM_data1 = 11, DW_FORM_flag = 12, DW_FORM_sdata = 13, DW_FORM_strp = 14,
  DW_FORM_udata = 15, DW_FORM_ref_addr = 16, DW_FORM_ref4 = 19,
};
// A form that depends on a setting.
enum : int { FORM_STRING = -1, FORM_TYPE_REF = -2 };

enum : int {
  DW_TAG_array_type = 0x01, DW_TAG_class_type = 0x02, DW_TAG_enumeration_type = 0x04,
  DW_TAG_formal_parameter = 0x05, DW_TAG_imported_declaration = 0x08, DW_TAG_label = 0x0a,
  DW_TAG_lexical_block = 0x0b, DW_TAG_member = 0x0d, DW_TAG_pointer_type = 0x0f,
  DW_TAG_reference_type = 0x10, DW_TAG_compile_unit = 0x11, DW_TAG_structure_type = 0x13,
  DW_TAG_subroutine_type = 0x15, DW_TAG_typedef = 0x16, DW_TAG_union_type = 0x17,
  DW_TAG_unspecified_parameters = 0x18, DW_TAG_inheritance = 0x1c, DW_TAG_inlined_subroutine = 0x1d,
  DW_TAG_ptr_to_member_type = 0x1f, DW_TAG_subrange_type = 0x21, DW_TAG_base_type = 0x24,
  DW_TAG_const_type = 0x26, DW_TAG_enumerator = 0x28, DW_TAG_subprogram = 0x2e,
  DW_TAG_template_type_param = 0x2f, DW_TAG_template_value_param = 0x30, DW_TAG_variable = 0x34,
  DW_TAG_volatile_type = 0x35, DW_TAG_namespace = 0x39, DW_TAG_unspecified_type = 0x3b, DW_TAG_imported_module = 0x3a,
  DW_TAG_rvalue_reference_type = 0x42,
  DW_TAG_GNU_template_template_param = 0x4106, DW_TAG_GNU_template_parameter_pack = 0x4107,
};

enum : int {
  DW_AT_sibling = 0x01, DW_AT_location = 0x02, DW_AT_name = 0x03, DW_AT_ordering = 0x09,
  DW_AT_byte_size = 0x0b, DW_AT_bit_offset = 0x0c, DW_AT_bit_size = 0x0d, DW_AT_stmt_list = 0x10,
  DW_AT_low_pc = 0x11, DW_AT_high_pc = 0x12, DW_AT_language = 0x13, DW_AT_comp_dir = 0x1b,
  DW_AT_const_value = 0x1c, DW_AT_inline = 0x20, DW_AT_lower_bound = 0x22, DW_AT_producer = 0x25,
  DW_AT_upper_bound = 0x2f, DW_AT_abstract_origin = 0x31, DW_AT_accessibility = 0x32,
  DW_AT_artificial = 0x34, DW_AT_containing_type = 0x1d, DW_AT_data_member_location = 0x38,
  DW_AT_decl_file = 0x3a, DW_AT_decl_line = 0x3b, DW_AT_declaration = 0x3c, DW_AT_encoding = 0x3e,
  DW_AT_external = 0x3f, DW_AT_frame_base = 0x40, DW_AT_specification = 0x47, DW_AT_type = 0x49,
  DW_AT_virtuality = 0x4c, DW_AT_vtable_elem_location = 0x4d, DW_AT_ranges = 0x55,
  DW_AT_call_file = 0x58, DW_AT_call_line = 0x59, DW_AT_extension = 0x54, DW_AT_import = 0x18,
  DW_AT_enum_class = 0x6d, DW_AT_MIPS_linkage_name = 0x2007, DW_AT_GNU_vector = 0x2107,
  DW_AT_GNU_template_name = 0x2110,
};

// A DIE variant: its tag, whether it has children, and its attributes.
struct Dw_Attr {
  int attr;
  int form;
};
struct Dw_Variant {
  int tag;
  bool children;
  std::vector<Dw_Attr> attrs;
};
// The abbreviation code of a variant, declared on first use.
uint32_t Abbrev_Code(const Dw_Variant &v);
// Forgets the codes (a new translation unit).
void Reset_Abbrevs();

// DIE numbering.
struct Dw_Numbering {
  int32_t counter = 0;              // the last DIE number given (run-wide)
  std::vector<int32_t> siblings;    // reserved numbers of the next siblings
  bool first_child = false;         // a DIE's children are about to follow
  std::vector<int32_t> code_labels; // pending "..Lp.h" numbers (-1: none)
};
extern Dw_Numbering Dn;
// Writes a DIE's header (the caller has switched to .debug_info and
// written any type label): the "..Ld.i" label and the abbreviation code;
// with DW_AT_sibling first in the variant, the sibling reference.  Answers
// the DIE's number.
int32_t Begin_DIE(const Dw_Variant &v, const char *comment);
// Writes a DIE without a "..Ld.i" label: just its code.
void Begin_Plain_DIE(const Dw_Variant &v, const char *comment);
// The end of a DIE's children.
void EndChildren();

// String attribute values (DW_FORM_strp or inline).
void DbgStrAttribute(const char *text);
// A type reference (DW_FORM_ref4 or DW_FORM_ref_addr) to a TY's DIE.
void EmitTypeRef(TY *ty);
// A reference to "..Lv.i"-style labels in the type-reference form.
void Dw_Info_Ref(const char *prefix, int32_t number, int32_t second);
// The decl_file and decl_line values of a source position.
void DbgDeclPosition(int32_t position);
// The unit file number and the line of a source position (0, 0 without).
void Dw_File_Line(int32_t position, int *file, int *line);
// The current unit number used in references.
extern int32_t Dw_Unit;
// Whether compiling C++.
bool Dw_Cplusplus();

// Routine state.
struct Dw_Routine {
  ST *entry_st = nullptr;   // the routine of BeginPUDebug
  ST *current = nullptr;    // the described routine being written
  ST *last_routine = nullptr;  // the unit's last routine
  bool instruction_rows = false;
  bool loclists = false;
  int namespaces_open = 0;  // namespace DIEs around the current routine's
};
extern Dw_Routine Dr;
bool Dw_Described(const ST *st);

// Queue mode of the type writer: 0 inside a routine, 1 and 2 while the
// file's queues are drained, 5 inside a namespace DIE.
extern int Dw_Queue_Mode;

// Unit frame (dwarf_units.cpp).
// Opens the main unit (no routine) or the linkonce unit of a routine.
void OpenDebugUnit(ST *routine);
void CloseDebugUnit(bool end_of_file);
// Linkonce units (-tc191): a routine placed in a section of its own gets a
// unit of its own, in the ".gnu.linkonce.w" sections named after it; the
// main unit's sections and line program come back when it closes.
void Dw_Open_Linkonce_Unit(ST *routine);
void Dw_Close_Linkonce_Unit();
bool Dw_In_Linkonce_Unit();
// A routine of the main unit lives in a section of its own.
void Dw_Note_Scattered_Code();
void Dw_Public_Name(int32_t die, const char *name);
void Dw_Address_Range(int32_t st_number);
void Reset_Units();

// Line program (dwarf_lines.cpp).
void EmitSourceLineEntry(int32_t position, int kind);
void WriteLineHeader();
void Finish_Line_Program();
void Reset_Line_State();
// Ends the line sequence of the current unit at its last routine's end
// (writer-encoded mode), when one is open.
void Dw_End_Line_Sequence();
// Makes the linkonce unit's line state current (a fresh one) or the main
// unit's again.
void Dw_Swap_Line_State(bool linkonce);
int32_t UnitFileNumber(int source_file);

// Types (dwarf_types.cpp).
TY *EmitTypeDIE(TY *ty);
void EmitQueuedTypeDIEs();
void Reset_Type_Queues();
// The type with const added, for a DIE of the debugger's own (made once a
// unit).
TY *Dw_Const_Variant(TY *ty);
// A type's name; qualified: as template instances spell their arguments
// (names in full, a typedef by the type it names).
std::string TypeNameText(TY *ty, bool qualified);
bool Dw_Type_Needed(const TY *ty);
void QueueOutermostTypeDIE(TY *ty);
// The parameter DIEs of a routine type (no names, no "..Ld.i" labels):
// the artificial "this", each parameter's type, the "..." marker.
void Dw_Formal_Type_DIEs(TY *fty);

// The number of a new location-expression block ("..Lx.b"/"..Lx.e").
int32_t Dw_Next_Block();

// Namespaces and class members (dwarf_symbols.cpp).  The DIEs of a
// namespace and its enclosing ones, outermost first, as the parents of the
// next DIE: the first opening of each is named, later ones extend it.
// Answers how many were opened; closing ends their children.
int Dw_Open_Namespaces(TY *ns);
void Dw_Close_Namespaces(int count);
// The namespace a TY is declared in, when its DIE goes inside one.
TY *Dw_Namespace_Of(const TY *ty);
// The line a routine is described at: its definition's.
int32_t Dw_Routine_Line(const ST *routine);
// "ns::inner::name": a name in namespace ns (none: the name alone).
std::string Dw_Qualified_Name(TY *ns, const char *name);
// The DIEs of a class's member functions and static data members, labelled
// for the definitions' DW_AT_specification.
void Dw_Member_Function_DIE(FLD *f);
// The unit's namespace aliases (DW_TAG_imported_declaration, named) and
// using-directives (DW_TAG_imported_module), in the scope that declares
// each.
void Dw_Namespace_Import_DIEs();
// One declared in a routine, in the scope DIE being written: a
// using-directive, a namespace alias or a using-declaration.
void Dw_Scope_Import_DIE(const Scope_Import &i);
// Before the unit closes: a declaration DIE for each variable or routine a
// using-declaration named that got no labelled DIE of its own.
void Dw_Using_Target_DIEs();
// The label a using-declaration's DW_AT_import names, before the DIE of a
// variable or routine that one names (the information section current).
void Dw_Using_Target_Label(const ST *st);
void Dw_Static_Member_DIE(FLD *f);
// Before the unit closes: the classes of referenced member declarations
// not yet written are queued.
void Dw_Queue_Referenced_Classes();
// The template parameter DIEs of a routine that is a template instance, as
// its first children.
void Dw_Template_Param_DIEs(ST *routine);
// The template parameter DIEs of template arguments, and the name of an
// instance with its arguments ("Box<int>").
void Dw_Template_Arg_DIEs(const PARAM *args);
std::string Dw_Template_Name(const char *name, const PARAM *args);

// Scopes (dwarf_scopes.cpp).
void Reset_Scope_State();

// Locations (dwarf_locations.cpp).
// A formal holding the address of the object it names
// (C_OBJECT_AT_ADDRESS) is described by that object: its home is read
// once more, a register that holds it is the object's address.
void EmitLocationExpr(ST *st);
// The location block of a value held in a register (a register row), or
// with `object_at_address` of the object that register points to (`offset`
// bytes into it).
void EmitRegisterLocationExpr(int reg, bool object_at_address = false, int32_t offset = 0);
// The location block of the member `offset` bytes into the object that
// st's value points to; false (nothing written) when st has no home.
bool EmitPointeeMemberExpr(const ST *st, int32_t offset);
bool HasReliableLocation(const ST *st);
// The DWARF number of a register row, and of the routine's frame register.
int Register_To_Dwarf(int reg);
int Frame_Register_Dwarf();

// Location lists (dwarf_loclists.cpp): the tracker is set up for each
// routine (on when Dr.loclists), follows each written instruction and
// closes its entries at the routine's end; the lists are written after the
// routine's DIEs.
void Loc_Begin_Routine();
void Loc_Instruction(const CGINS *cg);
// After the scope change of the instruction: it is written inside every
// entry open now.
void Loc_Instruction_Placed(const CGINS *cg);
// A scope starts: the waiting entries of its variables begin; a scope
// ends: the open ones end there and wait for it to start again.
void Loc_Scope_Started(int32_t scope);
void Loc_Scope_Ended(int32_t scope);
// Whether the scope of that number is the routine's outermost, the
// current one or open around it.
bool Dw_Scope_Active(int32_t scope);
void Loc_End_Routine();
void WriteLocationLists();
// The unit's lists begin at "..dloc.b" before its first list; the end label
// "..dloc.e" closes them when the unit closes (when it had any).
void Loc_End_Unit_Lists(int32_t unit, int32_t label_number);
bool Loc_Lists_On();
// Whether the tracker follows the variable, and its list (a variable
// index for LocListRef) when it has entries, else -1.
bool Loc_Tracked(const ST *st);
int HasLocationList(const ST *st);
// The reference to a list; with `object_at_address` the list describes the
// object the variable's value points to.
void LocListRef(int var, bool object_at_address = false);
// The reference to a list of its own that describes the member `offset`
// bytes into the object the variable's value points to.
void LocListMemberRef(int var, int32_t offset);
// The arrival register of a formal that stayed there (its list dropped).
int Loc_Arrival_Register(const ST *st);
// The tracker's state, and with `counters` the label numbering (a new run).
void Reset_Location_Lists(bool counters);
