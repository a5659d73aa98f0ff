#!/bin/sh
# Runs one test program in folders of its own: a fresh temporary folder,
# home, settings and data folder under the temporary folder the run was
# given, so that no test meets another's files or the user's own.
#   test_in_own_folders.sh NAME PROGRAM [ARGUMENTS...]
# The folders are <test>/t (temporary), h (home), c (settings) and d (data),
# short names, so that a test's paths are hardly longer than its run's. The
# temporary folder is removed when the program left it empty; otherwise it
# stays, named by the test, where the run's leftover check (tools/nv.sh)
# finds it. The home, settings and data folders are the test's own and go
# with it.
set -u
name=$1
shift
base=${TMPDIR:-/tmp}
own="$base/$name"
rm -rf "$own"
mkdir -p "$own" || exit 1
# Open to pass through, as the system's temporary folder is: a test run as
# root starts the program as another user from a folder in it.
chmod 711 "$own"
mkdir -m 1777 "$own/t"
mkdir -m 700 "$own/h" "$own/c" "$own/d"
TMPDIR="$own/t" HOME="$own/h" XDG_CONFIG_HOME="$own/c" XDG_DATA_HOME="$own/d" "$@"
status=$?
rm -rf "$own/h" "$own/c" "$own/d"
rmdir "$own/t" 2>/dev/null && rmdir "$own"
exit $status
