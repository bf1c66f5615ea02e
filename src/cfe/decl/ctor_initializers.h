// Constructor initializers and destructor lists: the complete list of what a
// constructor initializes before its body (virtual bases, direct bases,
// data members that need something, each with its initialization, in
// initialization order) built from the written mem-initializers after ":"
// and the implicit rules, delegating constructors; and the list of bases
// and members a destructor destroys.
#pragma once

struct il_constructor_init;
struct il_routine;
struct source_position;
struct il_type;
struct il_variable;

// Reads ":" and the mem-initializers when written is set and ":" is the
// current token (the body's "{" stays); with written clear the list of an
// implicitly defined constructor. Answers the first entry.
il_constructor_init* scan_ctor_initializers(il_routine* constructor, bool written,
                                            const source_position* definition = nullptr);

// The list of an implicitly defined copy constructor (move: move
// constructor) copying from the parameter variable: every base and
// non-static data member from the source's, by its copy (move)
// constructor, or bitwise where that copy is trivial.
il_constructor_init* build_copy_ctor_initializers(il_routine* constructor, il_variable* source, bool move,
                                                 const source_position* definition = nullptr);

// The list of an inheriting constructor: the base constructed from the
// parameters (forwarded: rvalue references and class objects by value as
// xvalues), everything else as by the implicit default constructor.
il_constructor_init* build_inheriting_ctor_initializers(il_routine* constructor, il_type* base,
                                                        il_variable* first_parameter);

// The bases and members the destructor destroys after its body, in
// destruction order (members last-declared first, then the bases).
il_constructor_init* build_destructor_list(il_routine* destructor);
