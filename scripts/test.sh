#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-ci/ and runs every test. What a
# test left running fails the run, named: what zem_reaper ended after a
# real-window test, and, killed here, any process of this build's programs
# still running at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
cmake -S . -B build-ci -DZEM_SANITIZE=ON >/dev/null
cmake --build build-ci -j "$(nproc)"
cd build-ci
status=0

# What zem_reaper ended after a real-window test of the last CTest run,
# passed or not: that test left it running, a fault to find.
reaped() {
  awk '/^[0-9]+\/[0-9]+ Test: / {test = $3} /^zem_reaper: left running/ {print test ": " $0; found = 1}
       END {exit !found}' Testing/Temporary/LastTest.log >&2 && status=1
  return 0
}

# Each ELF file's build ID, where it has one; nothing for another file.
build_id() { { readelf -n "$@" 2>/dev/null || true; } | sed -n 's/^ *Build ID: //p'; }
# The parent of process $1; 0 once it has gone.
parent() { awk '/^PPid:/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }

# The processes of this build's programs still running: each named, killed,
# and the run fails. A program is known by the build ID the linker gave it,
# so a copy a test made of one in its scratch folder counts too, and still
# does once deleted (/proc/PID/exe reads the file all the same). Neither
# test.sh's own line of parents nor a process below a CTest still running
# (another run's test, not this one's) is one.
left_running() {
  local programs ids pid exe id up chain=" "
  mapfile -t programs < <(find . -type f -perm -u+x)
  ids=" $(build_id "${programs[@]}" | xargs) "
  for ((up = $$; up > 1; up = $(parent "$up"))); do chain+="$up "; done
  for exe in /proc/[0-9]*/exe; do
    pid=${exe#/proc/}
    pid=${pid%/exe}
    [[ "$chain" == *" $pid "* ]] && continue
    id=$(build_id "$exe")
    [[ -n "$id" && "$ids" == *" $id "* ]] || continue
    for ((up = $(parent "$pid"); up > 1; up = $(parent "$up"))); do
      [[ "$(readlink "/proc/$up/exe")" == */ctest ]] && continue 2
    done
    echo "test.sh: left running after the tests: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline")" >&2
    kill -9 "$pid" 2>/dev/null
    status=1
  done
}

# Every test but the real-window ones runs once: they are deterministic, so a
# test that fails once has a fault to find.
ctest -j "$(nproc)" --output-on-failure -LE window || status=1
# The real-window tests (label "window") run the real program on a virtual X
# server with real timing, after the rest so that the machine is quieter. One
# that fails is tried once more, and the log says so; failing twice fails.
if ! ctest -j 2 --output-on-failure -L window; then
  reaped
  echo "test.sh: a real-window test failed once; trying it again:" >&2
  ctest --output-on-failure --rerun-failed || status=1
fi
reaped
left_running
exit "$status"
