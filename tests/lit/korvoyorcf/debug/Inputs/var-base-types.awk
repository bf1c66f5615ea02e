# Prints "VAR : NAME/SIZE/ENCODING" for every variable DIE whose DW_AT_type
# is a base type.
/^ *<[0-9]+><[0-9a-f]+>:/ { off = $0; sub(/^ *<[0-9]+></, "", off); sub(/>.*/, "", off); tag = $0; sub(/.*\(/, "", tag); sub(/\).*/, "", tag); kind[off] = tag; next }
/DW_AT_name/ { n = $0; sub(/.*: /, "", n); name[off] = n; next }
/DW_AT_byte_size/ { size[off] = $NF; next }
/DW_AT_encoding/ { e = $0; sub(/.*: /, "", e); sub(/[ \t].*/, "", e); enc[off] = e; next }
/DW_AT_type/ && tag == "DW_TAG_variable" { t = $0; sub(/.*<0x/, "", t); sub(/>.*/, "", t); ref[off] = t; next }
END { for (o in ref) if (kind[ref[o]] == "DW_TAG_base_type") print name[o] " : " name[ref[o]] "/" size[ref[o]] "/" enc[ref[o]] }
