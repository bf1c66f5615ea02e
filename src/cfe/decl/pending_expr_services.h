// Statement-side routines the expression parser calls (labels, compound
// statements of statement expressions): they live in the statement module.
#pragma once

#include "cfe/stmt/statements.h"
