# Prints "NAME : BASE" for every enumeration DIE, BASE being the name of the
# base type DW_AT_type refers to.
/^ *<[0-9]+><[0-9a-f]+>:/ { match($0, /<[0-9]+><[0-9a-f]+>/); off = substr($0, RSTART, RLENGTH); sub(/^<[0-9]+></, "", off); sub(/>$/, "", off); tag = $0; sub(/.*\(/, "", tag); sub(/\).*/, "", tag); next }
/DW_AT_name/ { n = $0; sub(/.*: /, "", n); name[off] = n; if (tag == "DW_TAG_enumeration_type") enums[off] = n; next }
/DW_AT_type/ && tag == "DW_TAG_enumeration_type" { t = $0; sub(/.*<0x/, "", t); sub(/>.*/, "", t); ref[off] = t; next }
END { for (o in enums) print enums[o] " : " name[ref[o]] }
