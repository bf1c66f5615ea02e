// Set-up of the declaration and class modules, run from the front end's
// start-up lists: once per run and at the start of each unit.
#pragma once

void init_declaration_modules();
void init_declarations_for_tu();
