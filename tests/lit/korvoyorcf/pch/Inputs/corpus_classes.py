# Pulls the classes of e2e C++ programs into one header: each program's
# text before its main goes into a namespace of its own (its #include
# lines first, outside), and its main becomes that namespace's run(),
# which one main calls in turn.
#   corpus_classes.py CORPUS OUT_DIR PROGRAM...
# writes OUT_DIR/corpus_classes.h and OUT_DIR/corpus_main.cpp.
import os
import re
import sys

corpus, out = sys.argv[1:3]
includes, header, runs = [], [], []
for n, name in enumerate(sys.argv[3:]):
    text = open(os.path.join(corpus, name + ".cpp")).read()
    main = re.search(r"^int main\(\) \{", text, re.M)
    before, after = text[:main.start()], text[main.end():]
    kept = []
    for line in before.splitlines():
        if line.startswith("#include"):
            if line not in includes:
                includes.append(line)
        else:
            kept.append(line)
    header.append("// %s\nnamespace p%d {\n%s\n}\n" % (name, n, "\n".join(kept)))
    runs.append("namespace p%d {\nint run() {%s}\n" % (n, after))
with open(os.path.join(out, "corpus_classes.h"), "w") as f:
    f.write("#ifndef CORPUS_CLASSES_H\n#define CORPUS_CLASSES_H\n%s\n%s#endif\n" % ("\n".join(includes), "".join(header)))
with open(os.path.join(out, "corpus_main.cpp"), "w") as f:
    f.write('#include "corpus_classes.h"\n' + "".join(runs))
    f.write("int main() {\n  int status = 0;\n")
    for n in range(len(runs)):
        f.write("  status |= p%d::run();\n" % n)
    f.write("  return status;\n}\n")
