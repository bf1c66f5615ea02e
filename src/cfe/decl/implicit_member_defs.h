// The definitions of implicitly declared special members, made when a
// member is first used: the checks of what the member must initialize.
#pragma once

struct il_routine;

// Called for each use of an implicitly declared or defaulted constructor
// or destructor.
void define_implicit_member(il_routine* routine);
