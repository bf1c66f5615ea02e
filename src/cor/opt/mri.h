// Motion of region invariants: computations and loads that do not change
// inside a loop region move backward into its pre-header, a block made in
// front of the loop's header when the header has no block of its own
// there; a computation climbs out of every enclosing region in which it
// stays invariant, a load only out of the innermost one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BB;
struct INS;
struct Scope_Rec;

// Whether the instruction stays where it is: stores, calls, copies,
// barriers and what has side effects.
bool Never_Moves(const INS *I);

// first: the motion at the end of the flow-free analysis; without move
// nothing moves and only pre-headers are made on request. The pre-headers
// it made stay known until End_MRI, which answers the blocks that
// received instructions.
void Do_MRI(bool first, bool move = true);
// The pre-header of region r, made when it has none yet; null when none
// can be made (a second way into the loop, a loop at the entry).
BB *Region_Pre_Header(int32_t r);
// The named object a symbol literal stands for ("((arr)+4)" and
// "v+8@tprel" stand for arr and v).
std::string Symbol_Object(const char *sym);
// Whether the load reads a named object at a fixed place (not a weak
// symbol), so that running it where it did not run cannot fault.
// Whether the opcode is a plain integer or floating load (no vector,
// reserved or update forms).
bool Is_Plain_Load(int opcode);
bool Load_Cannot_Fault(const INS *load);
// Appends the instruction to region r's pre-header once per result TN;
// false when r has no pre-header.
bool Append_To_Pre_Header(int32_t r, INS *I, int32_t line, Scope_Rec *scope);
// The block the stores that leave region r through its exit target x go
// to: x itself when only r's blocks lead there, else a new block on those
// edges; null when an edge cannot be moved.
BB *Exit_Landing_Block(int32_t r, BB *x);
// The landing block made for region r's exit target x, else null.
BB *Made_Landing_Block(int32_t r, const BB *x);
// The blocks made inside region r (pre-headers and landing blocks of the
// regions in it), which the region's flowgraph does not show; false when
// such a block of an inner region leads out of r.
bool Made_Blocks_Inside(int32_t r, std::vector<BB *> &inside);
// The pre-header of region r when one was made or found, else null.
BB *Made_Pre_Header(int32_t r);
void Note_Changed_Block(BB *b);
std::vector<BB *> End_MRI();
