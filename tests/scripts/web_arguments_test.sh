#!/usr/bin/env bash
# scripts/web refuses a loose port or an extra argument with one usage line
# and status 2, before it builds anything.
set -u
web=$1
failures=0
check() {  # what, then the arguments
  local what=$1
  shift
  local err status
  err=$("$web" "$@" 2>&1 >/dev/null)
  status=$?
  if [ $status -ne 2 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] || [[ $err != *"usage: scripts/web"* ]]; then
    echo "FAILED: $what: status $status, said: $err"
    failures=$((failures + 1))
  fi
}
check "a blank port" --serve ' '
check "an empty port" --serve ''
check "a hexadecimal port" --serve 0x50
check "port 0" --serve 0
check "a leading zero" --serve 080
check "past 65535" --serve 65536
check "a negative port" --serve -1
check "an exponent" --serve 1e3
check "a port and more" --serve 8080 extra
check "the tests and more" --test extra
check "an unknown option" --serv
check "a stray argument" extra
[ $failures -eq 0 ] && echo "all refused"
exit $failures
