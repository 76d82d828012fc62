#!/usr/bin/env bash
# The guard's tests as an ordinary user runs them inside a user namespace of
# his own (unshare --user --map-root-user): there he is root, but of a
# namespace that maps no other user, so "/" and every file of the real root
# show as user 65534, and no file can be given to another user. Each test
# passes or skips with its reason. Run as root, the tests first become an
# ordinary user (65534), as such a player would be. Where this machine
# allows no user namespace (or has no setpriv to leave root with), the test
# is skipped (77).
# usage: in_user_namespace.sh PLATFORM_TESTS UNIT_TESTS
set -euo pipefail
AS_PLAYER=()
if [[ $(id -u) == 0 ]]; then
  command -v setpriv >/dev/null || { echo "no setpriv to leave root with"; exit 77; }
  AS_PLAYER=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
if ! "${AS_PLAYER[@]}" unshare --user --map-root-user true 2>/dev/null; then
  echo "this machine allows no user namespace to an ordinary user"
  exit 77
fi
for program in "$1" "$2"; do
  if ! "${AS_PLAYER[@]}" test -x "$program"; then
    echo "an ordinary user cannot reach $program"
    exit 77
  fi
done
status=0
for run in "$1" "$2 --gtest_filter=SettingsFileTest.*"; do
  # shellcheck disable=SC2086 # the program and its filter
  (cd /tmp && exec "${AS_PLAYER[@]}" unshare --user --map-root-user $run) || status=1
done
exit "$status"
