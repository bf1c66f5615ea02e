// Operand-layer routines the expression parser calls that are not built
// yet; each ends the run as not available until its body lands.
#pragma once

struct expr_list_element;
struct operand;

// Folds a chain of list elements into one operand by the comma rule,
// freeing the elements.
void reduce_expr_list_by_comma(expr_list_element* chain, operand* result);
