// The parser's top-level loop over a translation unit's declarations.
#pragma once

// Parses the declarations of the current unit until the end of its source.
void tu_declaration_loop();
