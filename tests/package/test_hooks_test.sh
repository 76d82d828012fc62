#!/usr/bin/env bash
# What keeps the tests' hooks and switches out of a program that is played
# or packed, on a build made with the test hooks or without:
# - With them, scripts/package.sh, run on this build, refuses to pack it and
#   leaves no package: its check names the program and its sound module and
#   each test switch the sources read and each hook they declare. Without
#   them, the check finds nothing in the program.
# - A build with no options at all, as a player's or a package's, has none
#   of them. A configure of the sources without options compiles nothing
#   with ZEM_TEST_HOOKS; and, where this build has the hooks and so cannot
#   show it, the check finds nothing in the objects of the few sources that
#   name a switch, compiled as that configure compiles them: a switch read
#   outside the option shows there, at the cost of a few files rather than
#   a second build.
# usage: test_hooks_test.sh BUILD_DIR with|without
set -uo pipefail
BUILD=$(readlink -f "$1")
SOURCE=$(readlink -f "$(dirname "$0")/../..")
failures=0
fail() { echo "FAIL: $*"; failures=1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The switches the sources read and the hooks they declare.
names=$(grep -rhoE 'getenv\("ZEM_TEST_[A-Z0-9_]+' "$SOURCE/app" "$SOURCE/platform" | cut -d'"' -f2
        sed -n 's/^ZEM_TEST_HOOK .*(\*\([A-Za-z0-9_]*\)).*/\1/p' "$SOURCE"/app/*.h "$SOURCE"/platform/*.h)
[[ -n $names ]] || { echo "FAIL: no test switches or hooks found in the sources"; exit 1; }

if [[ $2 == without ]]; then
  out=$(bash "$SOURCE/scripts/no-test-hooks.sh" "$BUILD" 2>&1)
  code=$?
  echo "$out"
  [[ $code == 0 && -z $out ]] || fail "a build without the test hooks is refused"
else
  rm -f "$BUILD"/zem_*.deb
  SECONDS=0
  out=$(bash "$SOURCE/scripts/package.sh" "$BUILD" 2>&1)
  code=$?
  echo "$out"
  echo "package.sh refused this build in ${SECONDS} s"
  [[ $code == 1 ]] || fail "package.sh ended with $code, not 1"
  grep -q "^package.sh: no package is made of a program built for the tests" <<<"$out" ||
    fail "package.sh does not say why it makes no package"
  if compgen -G "$BUILD/zem_*.deb" >/dev/null; then
    fail "package.sh made a package: $(ls "$BUILD"/zem_*.deb)"
    rm -rf "$BUILD"/zem_*.deb "$BUILD/_CPack_Packages"
  fi
  for file in zem zem_sound.so; do
    grep -q "^no-test-hooks.sh: $BUILD/$file is built for the tests: " <<<"$out" ||
      fail "$file is not refused"
  done
  for name in $names; do
    grep -qw -- "$name" <<<"$out" || fail "$name is not named"
  done
fi

# A configure with no options, of the same sources.
SECONDS=0
if ! cmake -S "$SOURCE" -B "$WORK/plain" >"$WORK/configure.log" 2>&1; then
  cat "$WORK/configure.log"
  echo "FAIL: the sources do not configure without options"
  exit 1
fi
echo "configured without options in ${SECONDS} s"
# Its compile commands, a line each: the folder, the command, the file.
commands=$(perl -0777 -ne '
  while (/"directory": "((?:[^"\\]|\\.)*)",\s*"command": "((?:[^"\\]|\\.)*)",\s*"file": "((?:[^"\\]|\\.)*)"/g) {
    my @entry = ($1, $2, $3);
    s/\\(.)/$1/g for @entry;
    print join("\t", @entry), "\n";
  }' "$WORK/plain/compile_commands.json")
[[ -n $commands ]] || { echo "FAIL: no compile commands in $WORK/plain"; exit 1; }
on=$(grep -oE -- '-DZEM_TEST_HOOKS[^ ]*' <<<"$commands" | sort -u | xargs)
[[ -z $on ]] || fail "a configure without options compiles with the test hooks ($on)"

if [[ $2 == with ]]; then
  # The program's and the sound module's sources (not the tests', the
  # benchmarks' or the tools') that name a switch or what only the option
  # builds: the hooks' call sites, which compile to nothing without it, are
  # left out.
  only="ZEM_TEST_|GameStandIn|TemplateGames"
  SECONDS=0
  objects=()
  compiled=()
  while IFS=$'\t' read -r dir command file; do
    case ${file#"$SOURCE"/} in /* | tests/* | bench/* | tools/*) continue ;; esac
    grep -qE "$only" "$file" || continue
    objects+=("$dir/$(sed -E 's/.* -o ([^ ]+) .*/\1/' <<<"$command")")
    compiled+=("$file")
    printf '%s\0' "cd '$dir' && $command"
  done <<<"$commands" >"$WORK/compiles"
  # Every source that reads a switch is among them.
  for file in $(grep -rlE 'getenv\("ZEM_TEST_' "$SOURCE/app" "$SOURCE/platform"); do
    [[ " ${compiled[*]} " == *" $file "* ]] ||
      fail "$file reads a test switch, and is not compiled as a build without options would"
  done
  if ! xargs -0 -P 2 -n 1 sh -c <"$WORK/compiles" >"$WORK/compile.log" 2>&1; then
    cat "$WORK/compile.log"
    echo "FAIL: the sources that name a switch do not compile without options"
    exit 1
  fi
  echo "compiled ${#objects[@]} files as a build without options would in ${SECONDS} s"
  out=$(bash "$SOURCE/scripts/no-test-hooks.sh" "${objects[@]}" 2>&1)
  code=$?
  echo "$out"
  [[ $code == 0 && -z $out ]] || fail "a build without options would hold what the tests use"
fi

(( failures )) && exit 1
echo "test hooks test passed: $(xargs <<<"$names")"
