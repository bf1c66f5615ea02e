import os
import lit.formats

config.name = "korvo"
config.test_format = lit.formats.ShTest(execute_external=True)
config.suffixes = [".test", ".c", ".cpp", ".s"]
config.excludes = ["Inputs", "lit.cfg.py", "lit.site.cfg.py.in"]
config.test_source_root = os.path.dirname(__file__)
config.test_exec_root = os.path.join(config.korvo_bin_dir, "tests", "lit")

config.substitutions.append(("%korvoyorcf", os.path.join(config.korvo_bin_dir, "korvoyorcf")))
# korvoyorcf with the leak checker: its own link in a plain build, the
# sanitized korvoyorcf itself in the sanitizer build.
leakcheck = os.path.join(config.korvo_bin_dir, "tests", "korvoyorcf_leakcheck")
if not os.path.exists(leakcheck):
    leakcheck = os.path.join(config.korvo_bin_dir, "korvoyorcf")
config.substitutions.insert(0, ("%leakcheck_korvoyorcf", leakcheck))
# The build with the sanitizers (tests/sanitize.sh).
if config.korvo_sanitized:
    config.available_features.add("sanitized")
config.substitutions.append(("%daroduvuza", os.path.join(config.korvo_bin_dir, "daroduvuza")))
# Makes an object linkable by GNU ld (tests/e2e/fixrelocs.cpp).
config.substitutions.append(("%fixrelocs", os.path.join(config.korvo_bin_dir, "fixrelocs")))
config.substitutions.append(("FileCheck", config.filecheck))
# "not" and "count" live next to FileCheck.
config.environment["PATH"] = os.pathsep.join(
    [os.path.dirname(config.filecheck), config.environment.get("PATH", os.environ.get("PATH", ""))])

# The tests run with a small, fixed environment so that host settings
# (locale, temporary directory, message language) do not leak in.
for var in ["LANG", "LC_ALL", "TMP", "TMPDIR", "WENDO_BASE", "VEXA_LANG"]:
    config.environment.pop(var, None)
config.environment["HOME"] = os.environ.get("HOME", "/tmp")

import shutil
for tool in ["powerpc64-linux-gnu-as", "powerpc64-linux-gnu-objdump",
             "powerpc64-linux-gnu-readelf", "powerpc64-linux-gnu-gcc", "powerpc-linux-gnu-gcc",
             "powerpc-linux-gnu-g++", "powerpc64-linux-gnu-nm", "powerpc-linux-gnu-nm",
             "qemu-ppc64", "qemu-ppc", "csmith", "gdb-multiarch"]:
    if shutil.which(tool):
        config.available_features.add(tool)
