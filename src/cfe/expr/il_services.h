// The IL services the expression handlers build with (operator codes and
// node makers); one place to include them from.
#pragma once

#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
