#!/usr/bin/env bash
# Fails unless every test of a ctest run ran to its end. A test that needs FUSE and cannot mount, or one that
# needs an X server where none can be started, reports itself skipped, which ctest counts as a pass; and a
# test that was never registered does not show at all. So: no test may be skipped, some test must have run
# on a FUSE mount, and every test labelled xserver must have run.
# Usage: check-tests-ran.sh BUILD_DIR JUNIT_XML (the file that ctest --output-junit wrote).
set -euo pipefail
build=$1
junit=$2
fail() {
    echo "test check ($build): $*" >&2
    exit 1
}
[ -f "$junit" ] || fail "ctest wrote no $junit"

# Each test that did not run to its end, with why: the message of a skip, else what the test printed.
notRun=$(awk '
    function attr(key) {
        if (!match($0, key "=\"[^\"]*\"")) return ""
        return substr($0, RSTART + length(key) + 2, RLENGTH - length(key) - 3)
    }
    /<testcase / {
        status = attr("status")
        bad = status != "run" && status != "fail"
        if (bad) print "  " attr("name") " (" status ")"
        said = ""; reason = ""; skipLine = 0
        next
    }
    /<\/testcase>/ {
        if (bad) printf "%s", (reason != "" ? reason : said)
        bad = 0
        next
    }
    bad {
        line = $0
        sub(/^[ \t]*<system-out>/, "", line)
        sub(/<\/system-out>$/, "", line)
        if (skipLine) { reason = reason "      " line "\n"; skipLine = 0 }
        if (line ~ /: Skipped$/) skipLine = 1
        else if (line != "" && line !~ /^[ \t]*[[<]/ && line !~ /^(Running main\(\)|Note: Google Test filter)/)
            said = said "      " line "\n"
    }' "$junit")
[ -z "$notRun" ] || fail "these tests did not run to their end; install what they need (scripts/install-deps.sh):
$notRun"

# The tests on FUSE mounts say so when their mount is up.
onFuse=$(grep -c '^on a FUSE mount: ' "$junit" || true)
[ "$onFuse" -gt 0 ] || fail "no test ran on a FUSE mount: the tests that need one are not registered"

mapfile -t xserver < <(cd "$build" && ctest -N -L '^xserver$' | sed -n 's/^ *Test *#[0-9]*: //p')
[ ${#xserver[@]} -gt 0 ] || fail "no test on an X server is registered"
for name in "${xserver[@]}"; do
    grep -qF "<testcase name=\"$name\"" "$junit" || fail "the test on an X server $name did not run"
done
echo "test check ($build): every test ran to its end, $onFuse times on a FUSE mount and ${#xserver[@]} on an X server"
