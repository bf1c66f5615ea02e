// The frame of every DIE: the unit header and the compile-unit DIE, the
// address-range and public-name tables, the abbreviation table with its
// declarations made on first use, the numbering of DIEs with the sibling
// chain, and the string table.
#include <cstring>
#include <map>
#include <vector>
#include <string>

#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/version.h"
#include "com/ir/debug/debug_info.h"
#include "com/ir/src_pos.h"
#include "com/ir/symtab.h"
#include "cor/dwarf/dwarf_hooks.h"
#include "cor/dwarf/dwarf_names.h"
#include "cor/dwarf/dwarf_records.h"
#include "cor/dwarf/dwarf_state.h"
#include "cor/output/asm_output.h"
#include "cor/output/code_sections.h"

// Writes the DWARF frame around the DIEs of a main unit and of the linkonce units opened inside
// it. OpenDebugUnit emits the unit header, the compile-unit DIE and the table headers; Begin_DIE
// and EndChildren then number and chain the DIEs below it, and CloseDebugUnit ends the chain and
// places the end labels that the headers already refer to. Abbreviations are declared as Begin_DIE
// first needs them, in one table shared by all units, while strings are collected and written when
// the main unit closes. The numbering in Dn and the current unit number are shared state, so a
// linkonce unit has to be closed before work on the main unit goes on.
Dw_Numbering Dn;
int32_t Dw_Unit = 1;

namespace {

// Maps the text of a DIE's shape (tag, children flag, attributes with resolved forms) to its
// abbreviation code. Codes start at 1 because a zero code marks the end of a sibling chain.
std::map<std::string, uint32_t> abbrev_codes;
uint32_t next_code = 1;
// Number of the unit opened last. It keeps growing while Dw_Unit falls back to 1 after a linkonce
// unit: the main unit is 1, the first linkonce unit 2, the next 3.
int32_t unit_counter;
// Per open unit (the main unit, and a linkonce unit inside it): the
// first-child flag at its opening.
std::vector<bool> saved_first_child;
int units_open;

// The main unit's state while a linkonce unit is open.
struct Main_Unit_State {
  ST *last_routine = nullptr;
};
Main_Unit_State main_state;
// Routine of the open linkonce unit, null while the main unit is current. There is a single slot
// here and in main_state, so linkonce units cannot nest.
ST *linkonce_key;
// The main unit has routines outside its text section.
bool main_code_scattered;

// Unit facts read once per run.
bool language_known;
int language;
std::string comp_dir, source_name;

// Turns the two placeholder forms into real DWARF forms by the current switches; other forms pass
// through. DW_FORM_ref4 counts from the start of the unit, so references that may leave the unit
// need DW_FORM_ref_addr.
int resolve(int form) {
  if (form == FORM_STRING) return Dw.strings_inline ? DW_FORM_string : DW_FORM_strp;
  if (form == FORM_TYPE_REF) return Dw.global_type_refs ? DW_FORM_ref_addr : DW_FORM_ref4;
  return form;
}

// Takes the form before resolve, since the two placeholders print texts of their own.
const char *form_comment(int form) {
  if (form == FORM_STRING) return "DW2_tc128";
  if (form == FORM_TYPE_REF) return "DW2_FORM_tc152";
  return Dw_Form_Name(form);
}

void read_unit_facts() {
  if (language_known) return;
  language_known = true;
  if (ctrl_list_contains(CTRL_c, "cp")) language = 4;
  else if (ctrl_list_contains(CTRL_c, "knr")) language = 2;
  else language = 1;
  comp_dir = current_directory_text();
  char *dir = path_to_forward_slashes(comp_dir.c_str());
  comp_dir = dir ? dir : "";
  // The converted path is a separate allocation owned by this function; it is copied into the
  // string before being freed, and a null result becomes an empty string.
  std::free(dir);
  const char *src = primary_source_name ? primary_source_name : "";
  char *name = path_to_forward_slashes(src);
  source_name = name ? name : "";
  std::free(name);
}

// The start of the unit's set in an address-range or public-name table:
// its length, version 2 and the unit's offset in .debug_info.
void table_header(const char *section, const char *begin, const char *end) {
  DebugSectionSwitch(section, "");
  DbgBlockLength4(Dw_Unit, begin, end);
  // The begin label follows the length field, so the length does not count its own four bytes.
  DbgLabel(Dw_Unit, begin, 0);
  DbgData(2, ".uahalf", "DWARF version");
  DbgWordSymbol("..dinfo.b", nullptr, Dw_Unit, "offset into .debug_info");
}

}  // namespace

bool Dw_Cplusplus() {
  read_unit_facts();
  return language == 4;
}

// Returns the code for a DIE shape, declaring it in .debug_abbrev when it is new. With strings out
// of line, the compile-unit key starts "17+,3:14,27:14": tag 17 with children, then each attribute
// and its form.
uint32_t Abbrev_Code(const Dw_Variant &v) {
  std::string key = std::to_string(v.tag) + (v.children ? "+" : "-");
  // Linkonce units without -tc152: DIEs written while a routine is current
  // have abbreviations of their own.
  if (Dw.linkonce_units && !Dw.user_global_type_refs && Dr.current && v.tag != DW_TAG_compile_unit) key += "r";
  // The resolved form goes into the key, because a switch that changes between two DIEs changes
  // the bytes written and so needs another declaration.
  for (const Dw_Attr &a : v.attrs) key += "," + std::to_string(a.attr) + ":" + std::to_string(resolve(a.form));
  auto found = abbrev_codes.find(key);
  if (found != abbrev_codes.end()) return found->second;
  const uint32_t code = next_code++;
  abbrev_codes.emplace(key, code);
  // Records of a DIE may already be waiting in the buffer. They are set aside so that the flush
  // below writes just the declaration, and are put back afterwards.
  std::vector<DebugRecord> held = Dbg_Take_Buffer();
  DebugSectionSwitch(".debug_abbrev", "");
  // Compile-unit keys never get the "r" suffix, so later units find the first declaration and this
  // label is placed once, under the number that the unit headers use.
  if (v.tag == DW_TAG_compile_unit) DbgLabel(Dw_Unit, "..dabbr.b", 0);
  DbgULEB(code, nullptr);
  DbgULEB((uint32_t)v.tag, Dw_Tag_Name(v.tag));
  DbgULEB(v.children ? 1 : 0, v.children ? "DW_children_yes" : "DW_children_no");
  for (const Dw_Attr &a : v.attrs) {
    DbgULEB((uint32_t)a.attr, Dw_Attr_Name(a.attr));
    DbgULEB((uint32_t)resolve(a.form), form_comment(a.form));
  }
  // A pair of zeros ends the attribute list of a declaration.
  DbgULEB(0, "DW_AT_padding");
  DbgULEB(0, "DW_FORM_none");
  FlushDebugOutput();
  Dbg_Put_Back_Buffer(std::move(held));
  return code;
}

// Map and counter go together: keeping either one would give codes that the new table does not
// declare.
void Reset_Abbrevs() {
  abbrev_codes.clear();
  next_code = 1;
}

// Labels a DIE and reserves the number of its next sibling. With the counter at 0, the compile
// unit takes 1 and reserves 2; its first child takes 3 and reserves 4; the next child takes the
// reserved 4 and reserves 5. The stack then holds 2 and 5, one pending number per open level.
int32_t Begin_DIE(const Dw_Variant &v, const char *comment) {
  const uint32_t code = Abbrev_Code(v);
  int32_t number;
  if (v.tag == DW_TAG_compile_unit || Dn.first_child || Dn.siblings.empty()) {
    number = ++Dn.counter;
    Dn.first_child = false;
  } else {
    number = Dn.siblings.back();
    Dn.siblings.pop_back();
  }
  Dn.siblings.push_back(++Dn.counter);
  DbgLabel(number, "..Ld.i", 0);
  DbgULEB(code, comment ? comment : Dw_Tag_Name(v.tag));
  // The sibling reference is written straight after the code, so a variant that has DW_AT_sibling
  // must list it first. Its label is placed later, by the next sibling or by EndChildren.
  if (!v.attrs.empty() && v.attrs[0].attr == DW_AT_sibling)
    DbgInfoOffset("DW_AT_sibling", Dw_Unit, Dn.siblings.back(), "..dinfo.b", "..Ld.i");
  return number;
}

// Leaves Dn alone: the DIE gets no label to refer to, and a pending sibling number passes over it
// to the next numbered DIE.
void Begin_Plain_DIE(const Dw_Variant &v, const char *comment) {
  DbgULEB(Abbrev_Code(v), comment ? comment : Dw_Tag_Name(v.tag));
}

void EndChildren() {
  DebugSectionSwitch(".debug_info", "");
  // A flag still set means no numbered child was written, so no number was reserved at this level;
  // popping here would take the parent's. Otherwise the last child's reserved label lands on the
  // terminating zero byte.
  if (Dn.first_child) {
    Dn.first_child = false;
  } else if (!Dn.siblings.empty()) {
    DbgLabel(Dn.siblings.back(), "..Ld.i", 0);
    Dn.siblings.pop_back();
  }
  DbgData(0, ".byte", "end of children chain");
  FlushDebugOutput();
}

void DbgStrAttribute(const char *text) {
  if (Dw.strings_inline) {
    DbgString(text ? text : "");
    return;
  }
  // Only a reference is written here; the text itself follows under the same number when
  // CloseDebugUnit writes .debug_str.
  DbgWordLabelNum(Intern_Debug_Name(text ? text : ""), "..Ls.i");
}

void Dw_Info_Ref(const char *prefix, int32_t number, int32_t second) {
  // The same switch picks the form in resolve, so it must not change between declaring the
  // abbreviation and writing the reference.
  DbgRef(nullptr, second, 0, prefix, number, Dw.global_type_refs);
}

void OpenDebugUnit(ST *routine) {
  read_unit_facts();
  Dw_Unit = ++unit_counter;
  Dbg_Ref_Unit = Dw_Unit;
  ++units_open;
  // The unit's code starts here.
  DebugSectionSwitch(".text", "");
  DbgLabel(Dw_Unit, "..dtext.b", 0);
  FlushDebugOutput();

  DebugSectionSwitch(".debug_info", "");
  DbgLabel(Dw_Unit, "..dinfo.b", 0);
  DbgBlockLength4(Dw_Unit, "..dinfo.p", "..dinfo.e");
  DbgLabel(Dw_Unit, "..dinfo.p", 0);
  DbgData(2, ".uahalf", "DWARF version");
  // The number is 1 in every unit, since linkonce units share the main unit's abbreviation table.
  DbgWordSymbol("..dabbr.b", nullptr, 1, "abbreviation offset");
  DbgData(4, ".byte", "address size");
  FlushDebugOutput();

  if (Dw.writer_lines) WriteLineHeader();

  // The order of these attributes is the order of the writes below; a change to one needs the same
  // change to the other.
  static const Dw_Variant cu{DW_TAG_compile_unit,
                             true,
                             {{DW_AT_name, FORM_STRING},
                              {DW_AT_comp_dir, FORM_STRING},
                              {DW_AT_producer, FORM_STRING},
                              {DW_AT_language, DW_FORM_data1},
                              {DW_AT_stmt_list, DW_FORM_data4},
                              {DW_AT_low_pc, DW_FORM_addr},
                              {DW_AT_high_pc, DW_FORM_addr}}};
  DebugSectionSwitch(".debug_info", "");
  Begin_DIE(cu, nullptr);
  DbgStrAttribute(source_name.c_str());
  DbgStrAttribute(comp_dir.c_str());
  const char *producer = version_banner(0);
  DbgStrAttribute(producer ? producer : "");
  DbgData(language, ".byte", "DW_AT_language");
  DbgWordSymbol("..dline.b", nullptr, Dw_Unit, "DW_AT_stmt_list");
  if (routine) {
    // A linkonce unit spans its routine: from its code symbol to a label
    // placed where the unit closes, after the routine's code.
    DbgWordSymbol(".", routine->name, 0, "DW_AT_low_pc");
    // Code end labels draw on the DIE counter, which leaves a gap in the DIE numbers. The number
    // waits in Dn.code_labels until the unit closes.
    const int32_t end = ++Dn.counter;
    Dn.code_labels.push_back(end);
    DbgWordSymbol("..Lp.h", nullptr, end, "DW_AT_high_pc");
  } else {
    DbgWordSymbol("..dtext.b", nullptr, Dw_Unit, "DW_AT_low_pc");
    DbgWordSymbol("..dtext.e", nullptr, Dw_Unit, "DW_AT_high_pc");
  }
  FlushDebugOutput();

  if (!Dw.no_aranges) {
    table_header(".debug_aranges", "..drange.b", "..drange.e");
    DbgData(4, ".byte", "DWARF2_TARGET_ADDRESS_SIZE");
    DbgData(0, ".byte", "segment size");
    // The header so far takes 4 + 2 + 4 + 1 + 1 = 12 bytes; four more make 16, so the address and
    // length pairs start on a multiple of their 8-byte size.
    DbgData(0, ".uaword", "padding");
    FlushDebugOutput();
  }
  if (!Dw.no_pubnames) {
    table_header(".debug_pubnames", "..dname.b", "..dname.e");
    DbgInfoOffset("size of .debug_info", Dw_Unit, Dw_Unit, "..dinfo.b", "..dinfo.e");
    FlushDebugOutput();
  }
  saved_first_child.push_back(Dn.first_child);
  Dn.first_child = true;
}

// The offset is counted from the start of the current unit, so the DIE must be a numbered one of
// that unit.
void Dw_Public_Name(int32_t die, const char *name) {
  if (Dw.no_pubnames) return;
  DebugSectionSwitch(".debug_pubnames", "");
  DbgInfoOffset("DIE offset", Dw_Unit, die, "..dinfo.b", "..Ld.i");
  DbgString(name ? name : "");
  FlushDebugOutput();
}

void Dw_Address_Range(int32_t st_number) {
  if (Dw.no_aranges) return;
  DebugSectionSwitch(".debug_aranges", "");
  DbgWordLabelNum(st_number, "..Ly.b");
  DbgCodeLength(st_number);
  FlushDebugOutput();
}

// Closes the main unit when end_of_file is true, otherwise the linkonce unit opened last. Does
// nothing when no unit is open.
void CloseDebugUnit(bool end_of_file) {
  if (units_open == 0) return;
  if (end_of_file) {
    // This work has to precede EndChildren, whose zero byte ends the compile unit's children; a
    // DIE written later would fall outside them.
    Dw_Queue_Mode = 1;
    Emit_Global_Vars_Debug(nullptr);
    Dw_Using_Target_DIEs();
    EmitQueuedTypeDIEs();
    Dw_Queue_Referenced_Classes();
    Dw_Namespace_Import_DIEs();
    Dw_Queue_Mode = 0;
  }
  if (end_of_file && main_code_scattered) {
    // The unit's code is not one range: an empty one (its end at its
    // start) has the debuggers take the ranges of its routines.
    print_asm("\t%s\t%s%d,%s%d\n", ".set", "..dtext.e", 1, "..dtext.b", 1);
    main_code_scattered = false;
  } else {
    DebugSectionSwitch(".text", "");
    // The main unit is always number 1, whatever unit_counter has reached: after two linkonce
    // units the counter is 3, yet the label needed is 1.
    DbgLabel(end_of_file ? 1 : unit_counter, "..dtext.e", 0);
    FlushDebugOutput();
  }

  EndChildren();
  Dn.first_child = saved_first_child.empty() ? false : (bool)saved_first_child.back();
  if (!saved_first_child.empty()) saved_first_child.pop_back();
  if (!Dn.code_labels.empty()) {
    const int32_t n = Dn.code_labels.back();
    Dn.code_labels.pop_back();
    if (n != -1) print_asm("%s%d:\n", "..Lp.h", n);
  }
  DebugSectionSwitch(".debug_info", "");
  // What remains for this unit is the number the compile-unit DIE reserved for its own sibling; it
  // is placed at the end of the unit.
  if (!Dn.siblings.empty()) {
    DbgLabel(Dn.siblings.back(), "..Ld.i", 0);
    Dn.siblings.pop_back();
  }
  DbgLabel(end_of_file ? 1 : unit_counter, "..dinfo.e", 0);
  FlushDebugOutput();

  if (!Dw.no_aranges) {
    DebugSectionSwitch(".debug_aranges", "");
    // A zero address with a zero length ends the range set; the name table below ends with a
    // single zero offset.
    DbgData(0, ".uaword", nullptr);
    DbgData(0, ".uaword", nullptr);
    DbgLabel(Dw_Unit, "..drange.e", 0);
    FlushDebugOutput();
  }
  if (!Dw.no_pubnames) {
    DebugSectionSwitch(".debug_pubnames", "");
    DbgData(0, ".uaword", nullptr);
    DbgLabel(Dw_Unit, "..dname.e", 0);
    FlushDebugOutput();
  }
  if (end_of_file) {
    // The abbreviation and string tables serve all units, so they are finished only with the main
    // unit.
    DebugSectionSwitch(".debug_abbrev", "");
    DbgData(0, ".byte", nullptr);
    DbgLabel(1, "..dabbr.e", 0);
    FlushDebugOutput();
    if (!Dw.strings_inline) {
      DebugSectionSwitch(".debug_str", "");
      DbgLabel(unit_counter, "..dstr.b", 0);
      For_Each_Debug_Name([](const char *text, int number) {
        DbgLabel(number, "..Ls.i", 0);
        DbgString(text ? text : "");
      });
      DbgLabel(unit_counter, "..dstr.e", 0);
      FlushDebugOutput();
    }
    unit_counter = 1;
  }
  Finish_Line_Program();
  Loc_End_Unit_Lists(Dw_Unit, end_of_file ? 1 : unit_counter);
  if (end_of_file) Dbg_Write_Held_Tables();
  --units_open;
}

bool Dw_In_Linkonce_Unit() { return linkonce_key != nullptr; }

void Dw_Note_Scattered_Code() { main_code_scattered = true; }

void Dw_Open_Linkonce_Unit(ST *routine) {
  // The main unit's rows so far end their sequence here: the unit's
  // line program goes on after the linkonce unit with a new one.
  if (Dw.writer_lines) Dw_End_Line_Sequence();
  // The main unit's state is put away before OpenDebugUnit runs, and the unit key and table
  // holding are set up first so that they are in force for its first records.
  main_state.last_routine = Dr.last_routine;
  Dr.last_routine = nullptr;
  Dw_Swap_Line_State(true);
  linkonce_key = routine;
  Dbg_Unit_Key = routine->name ? routine->name : "";
  Dbg_Unit_Code = routine_text_directive(routine);
  Dbg_Hold_Unit_Tables(true);
  OpenDebugUnit(routine);
}

// Undoes Dw_Open_Linkonce_Unit. The unit is closed while its key and line state are still in
// place, and only then does the main unit, number 1, become current again.
void Dw_Close_Linkonce_Unit() {
  if (!linkonce_key) return;
  CloseDebugUnit(false);
  Dbg_Hold_Unit_Tables(false);
  Dbg_Unit_Key.clear();
  Dbg_Unit_Code.clear();
  linkonce_key = nullptr;
  Dw_Swap_Line_State(false);
  Dr.last_routine = main_state.last_routine;
  Dw_Unit = 1;
  Dbg_Ref_Unit = 1;
}

void Reset_Units() {
  Reset_Abbrevs();
  Dn = Dw_Numbering{};
  Dw_Unit = 1;
  // The next OpenDebugUnit must give number 1, which the abbreviation offset and the closing
  // labels of the main unit rely on.
  unit_counter = 0;
  units_open = 0;
  saved_first_child.clear();
  main_state = Main_Unit_State{};
  linkonce_key = nullptr;
  main_code_scattered = false;
  language_known = false;
}
