// The unit's line program: its header with the directory and file tables
// and the rows that map the code labels "..Ll.i" to source lines, encoded
// here or handed to the integrated assembler as ".lndeltas" rows.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "com/ir/src_pos.h"
#include "com/ir/symtab.h"
#include "cor/dwarf/dwarf_records.h"
#include "cor/dwarf/dwarf_scopes.h"
#include "cor/dwarf/dwarf_state.h"
#include "cor/output/asm_output.h"

// Turns source positions into code labels and rows, and rows into DWARF line-number operations.
// EmitSourceLineEntry makes the rows; with Dw.writer_lines set, line_row encodes each at once, so
// the header must already be out, else they wait in L until Finish_Line_Program writes the header
// and replays them. L also mirrors the line and file registers of the reader's state machine, from
// which the next step is taken. Dw_Swap_Line_State puts a fresh L in place for a linkonce unit
// while the label counter runs on, so labels stay distinct.
int32_t Dw_Line_Label_Counter;

namespace {

struct Row {
  int32_t label;
  int32_t line;
  ST *previous;  // the routine a new sequence follows, or null
  int file;
};

struct Line_State {
  int32_t line = 1;
  // 0 means that no file has been set, so the first row counts as a change of file.
  int file = 0;
  bool first_row = false;
  bool sequence_open = false;  // writer-encoded: rows since the last end of sequence
  std::vector<Row> rows;
  // Assembler-encoded mode: the unit's file numbers by source number, in
  // order of first use.
  std::map<int, int> unit_file;
  std::vector<int> files_in_order;
};
Line_State L;
Line_State main_lines;  // the main unit's while a linkonce unit is open

void set_address(const char *prefix, int32_t number) {
  DbgData(0, ".byte", "DW_LNS_extended_op");
  // The length counts the opcode byte and a four-byte address.
  DbgULEB(5, nullptr);
  DbgData(2, ".byte", "DW_LNE_set_address");
  DbgWordSymbol(prefix, nullptr, number, nullptr);
}

void end_sequence() {
  DbgData(0, ".byte", "DW_LNS_extended_op");
  DbgULEB(1, nullptr);
  DbgData(1, ".byte", "DW_LNE_end_sequence");
}

void set_file(int file) {
  DbgData(4, ".byte", "DW_LNS_set_file");
  DbgULEB((uint32_t)file, nullptr);
}

void advance_and_copy(int32_t d) {
  DbgData(3, ".byte", "DW_LNS_advance_line");
  DbgSLEB(d, nullptr);
  DbgData(1, ".byte", "DW_LNS_copy");
}

void restart(const Row &r) {
  // The sequence may have ended already (a linkonce unit came between).
  if (!Dw.writer_lines || L.sequence_open) {
    set_address("..Ly.e", r.previous->serial);
    end_sequence();
  }
  set_file(L.file);
  set_address("..Ll.i", r.label);
  advance_and_copy(r.line - 1);
}

void line_row(const Row &r) {
  const bool restart_due = !Dw.no_seq_restarts && r.previous;
  if (r.file != L.file || L.file == 0) {
    L.file = r.file;
    // With a restart due, the file is left to restart, since the end of the sequence would discard
    // a setting made here.
    if (!restart_due) set_file(r.file);
  }
  const int32_t d = r.line - L.line;
  if (Dw.writer_lines) {
    L.sequence_open = true;
    if (restart_due) {
      restart(r);
    } else {
      set_address("..Ll.i", r.label);
      // The one-byte opcode is 10 plus the step's distance from line_base, and the bound 244 keeps
      // it at 254 or less. With a line_base of -4, a step of 2 lines would give 16.
      if (d - Dw.line_base >= 0 && d - Dw.line_base <= 244) DbgData(d - Dw.line_base + 10, ".byte", "special opcode");
      else advance_and_copy(d);
    }
  } else if (L.first_row) {
    set_address("..Ll.i", r.label);
    advance_and_copy(d);
    L.first_row = false;
  } else if (restart_due) {
    restart(r);
  } else {
    DbgLineDelta(d, r.label);
  }
  L.line = r.line;
}

// The unit's file table: (directory number, file name) per entry, and the
// directories.
void file_tables(std::vector<std::string> *dirs, std::vector<std::pair<int, std::string>> *files) {
  std::vector<int> sources;
  // In this mode the header comes before the rows, so the files in use are not yet known and the
  // whole source list goes in. Its order matches the source numbers that UnitFileNumber returns.
  if (Dw.writer_lines) {
    int count = 0;
    File_Name_Array(&count);
    for (int i = 1; i <= count; ++i) sources.push_back(i);
  } else {
    sources = L.files_in_order;
  }
  for (int s : sources) {
    const char *path = File_Name_Of(s);
    std::string p = path ? path : "?";
    const size_t slash = p.rfind('/');
    int dir = 0;
    std::string name = p;
    if (slash != std::string::npos) {
      const std::string d = p.substr(0, slash);
      name = p.substr(slash + 1);
      // A directory is listed once and numbered from 1; 0 stays for a name without a slash.
      // inc/a.h and inc/b.h share one entry.
      size_t i = 0;
      while (i < dirs->size() && (*dirs)[i] != d) ++i;
      if (i == dirs->size()) dirs->push_back(d);
      dir = (int)i + 1;
    }
    files->push_back({dir, name});
  }
}

}  // namespace

// In assembler mode numbers follow first use: sources 7, 3, 7 give 1, 2, 1. A file first numbered
// after WriteLineHeader would have no entry in the table.
int32_t UnitFileNumber(int source_file) {
  if (Dw.writer_lines) return source_file;
  auto it = L.unit_file.find(source_file);
  if (it != L.unit_file.end()) return it->second;
  L.files_in_order.push_back(source_file);
  const int n = (int)L.files_in_order.size();
  L.unit_file.emplace(source_file, n);
  return n;
}

// Leaves 0 and 0 when the position gives no file. Success also enters the file in the unit's
// table, through UnitFileNumber.
void Dw_File_Line(int32_t position, int *file, int *line) {
  *file = 0;
  *line = 0;
  if (position <= 0) return;
  const char *name = nullptr;
  int number = 0, file_line = 0;
  if (Decode_Src_Pos(position, &name, &number, &file_line) < 0 || number <= 0) return;
  *file = UnitFileNumber(number);
  *line = file_line;
}

void DbgDeclPosition(int32_t position) {
  int file, line;
  Dw_File_Line(position, &file, &line);
  DbgULEB((uint32_t)file, "DW_AT_decl_file");
  DbgULEB((uint32_t)line, "DW_AT_decl_line");
}

void WriteLineHeader() {
  std::vector<std::string> dirs;
  std::vector<std::pair<int, std::string>> files;
  file_tables(&dirs, &files);
  DebugSectionSwitch(".debug_line", "");
  DbgLabel(Dw_Unit, "..dline.b", 0);
  DbgBlockLength4(Dw_Unit, "..dline.p", "..dline.e");
  DbgLabel(Dw_Unit, "..dline.p", 0);
  DbgData(2, ".uahalf", "DWARF version");
  // The main unit's header labels carry no number, a linkonce unit's its own.
  const int32_t prol = Dw_Unit == 1 ? 0 : Dw_Unit;
  DbgBlockLength4(prol, "..dprol.b", "..dprol.e");
  DbgLabel(prol, "..dprol.b", 0);
  DbgData(4, ".byte", "DWARF2_TARGET_MIN_INSTR_SIZE");
  DbgData(1, ".byte", "default_is_stmt");
  DbgData(Dw.line_base, ".byte", "dw2_line_base");
  DbgData(Dw.line_range, ".byte", "dw2_line_range");
  DbgData(10, ".byte", "dw2_opcode_base");
  // One operand count for each standard opcode below the opcode base of 10.
  static const int lengths[9] = {0, 1, 1, 1, 1, 0, 0, 0, 1};
  for (int l : lengths) DbgData(l, ".byte", nullptr);
  for (const std::string &d : dirs) DbgString(d.c_str());
  DbgULEB(0, "include directories");
  for (const auto &f : files) {
    DbgString(f.second.c_str());
    DbgULEB((uint32_t)f.first, nullptr);
    // Modification time and file length, where 0 means not known.
    DbgULEB(0, nullptr);
    DbgULEB(0, nullptr);
  }
  DbgULEB(0, "file names");
  DbgLabel(prol, "..dprol.e", 0);
  // The assembler encodes the rows itself and must use the same parameters as the header.
  if (!Dw.writer_lines) {
    DbgDirectiveInt(".lnbase", Dw.line_base, "line_base");
    DbgDirectiveInt(".lnrange", Dw.line_range, "line_range");
    DbgDirectiveInt(".lnopbase", 10, "opcode_base");
    DbgDirectiveInt(".lnmil", 4, "min_instruction_length");
  }
  FlushDebugOutput();
  L.line = 1;
  L.file = 0;
}

void EmitSourceLineEntry(int32_t position, int kind) {
  if (!Dwarf_Active() || !Dr.current) return;
  const char *name = nullptr;
  int number = 0, line = 0;
  if (Decode_Src_Pos(position, &name, &number, &line) < 0 || number <= 0) return;
  const int file = UnitFileNumber(number);
  if (kind == 4) Dr.instruction_rows = true;
  // Kind 3 is dropped unless instruction_rows is set, as a kind 4 entry does. The file has its
  // number by then, even if the row is dropped.
  if (kind == 3 && !Dr.instruction_rows) return;
  if (!L.first_row && L.rows.empty() && Dw_Line_Label_Counter == 0) {
    L.first_row = true;
    DbgLineStartLabel();
  }
  const int32_t n = ++Dw_Line_Label_Counter;
  print_asm("%s%d:\n", "..Ll.i", n);
  if (Dbg_Out.comments)
    print_asm("%s ** '%s(%d)': %s **\n", " #", name ? name : "?", line, Source_Line_Text(number, line));
  // The restart is taken now, because a row kept for later must remember which routine came before
  // it.
  Row r{n, line, Dw_Take_Restart(), file};
  if (Dw.writer_lines) {
    DebugSectionSwitch(".debug_line", "");
    line_row(r);
    FlushDebugOutput();
  } else {
    L.rows.push_back(r);
  }
}

void Finish_Line_Program() {
  if (Dw.writer_lines) {
    DebugSectionSwitch(".debug_line", "");
    if (Dr.last_routine) {
      set_address("..Ly.e", Dr.last_routine->serial);
      end_sequence();
    }
    DbgLabel(Dw_Unit, "..dline.e", 0);
    FlushDebugOutput();
    return;
  }
  WriteLineHeader();
  DebugSectionSwitch(".debug_line", "");
  // The first replayed row has to set an absolute address, since plain later rows only give steps
  // from the one before.
  L.first_row = !L.rows.empty();
  for (size_t i = 0; i < L.rows.size(); ++i) {
    line_row(L.rows[i]);
    // Short pieces: each flush is one piece of text.
    if (i % 64 == 63) {
      FlushDebugOutput();
      DebugSectionSwitch(".debug_line", "");
    }
  }
  // Without rows no sequence was opened, so there is none to end.
  if (!L.rows.empty() && Dr.last_routine) {
    set_address("..Ly.e", Dr.last_routine->serial);
    end_sequence();
  }
  DbgLabel(Dw_Unit, "..dline.e", 0);
  FlushDebugOutput();
  L.rows.clear();
}

void Dw_End_Line_Sequence() {
  if (!Dw.writer_lines || !L.sequence_open) return;
  DebugSectionSwitch(".debug_line", "");
  if (Dr.last_routine) set_address("..Ly.e", Dr.last_routine->serial);
  end_sequence();
  FlushDebugOutput();
  // This tells restart not to end the same sequence a second time when the next row comes.
  L.sequence_open = false;
}

// There is one saved state, so calls must alternate: true on opening a linkonce unit, false on
// closing it. A second true in a row would overwrite the main unit's rows.
void Dw_Swap_Line_State(bool linkonce) {
  if (linkonce) {
    main_lines = std::move(L);
    L = Line_State{};
  } else {
    L = std::move(main_lines);
    main_lines = Line_State{};
  }
}

void Reset_Line_State() {
  main_lines = Line_State{};
  L = Line_State{};
  Dw_Line_Label_Counter = 0;
}
