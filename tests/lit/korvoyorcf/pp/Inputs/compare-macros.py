# Compares "mNAME = value;" lines of two preprocessed files: prints the
# count of equal rows, then our rows that differ (wchar_t's are expected),
# and fails on a row missing from ours.
import re, sys
SPELL = {"long long int": "long long", "long long unsigned int": "unsigned long long",
         "long int": "long", "long unsigned int": "unsigned long",
         "short int": "short", "short unsigned int": "unsigned short"}
def rows(path):
    out = {}
    for line in open(path):
        m = re.match(r"\s*(m\w+)\s*=\s*(.*?)\s*;\s*$", line)
        if m:
            out[m.group(1)] = SPELL.get(re.sub(r"\s+", " ", m.group(2)), re.sub(r"\s+", " ", m.group(2)))
    return out
ours, gxx = rows(sys.argv[1]), rows(sys.argv[2])
same = [k for k in gxx if ours.get(k) == gxx[k]]
print("compared %d" % len(same))
missing = [k for k in gxx if k not in ours or ours[k] == k[1:] or ours[k] == "__" + k[1:] + "__"]
for k in missing:
    print("missing %s" % k)
for k in gxx:
    if k in ours and ours[k] != gxx[k] and k not in missing:
        print("%s = %s;" % (k, ours[k]))
sys.exit(1 if missing else 0)
