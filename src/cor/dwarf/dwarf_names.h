// The DWARF names of tags, attributes and forms (assembly comments).
#pragma once

const char *Dw_Tag_Name(int tag);
const char *Dw_Attr_Name(int attr);
const char *Dw_Form_Name(int form);
