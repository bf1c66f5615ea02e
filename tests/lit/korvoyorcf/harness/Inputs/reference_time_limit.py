"""A reference run stopped at its time limit is no answer: reference()
reports it as not ended and keeps nothing, where a finished run is kept."""
import os
import sys
import tempfile

sys.path.insert(0, sys.argv[1])
import run_corpus as rc

with tempfile.TemporaryDirectory() as work:
    env = dict(os.environ, KORVO_BIN=work, KORVO_RUN_TIMEOUT="2")
    cache = os.path.join(work, "e2e", "ref-cache")
    for name, text in (("loops.c", "int main(void) { for (volatile int i = 0;; i++) ; }\n"),
                       ("ends.c", "#include <stdio.h>\nint main(void) { puts(\"done\"); return 3; }\n")):
        path = os.path.join(work, name)
        with open(path, "w") as f:
            f.write(text)
        for attempt in (1, 2):
            status, out, err = rc.reference(path, [], env)
            # Entries' lock files stay; only a result counts as kept.
            kept = len([f for f in os.listdir(cache) if not f.endswith(".lock")]) if os.path.isdir(cache) else 0
            print("%s %d: status %s out %r kept %d %s" % (name, attempt, status, out, kept, err))
