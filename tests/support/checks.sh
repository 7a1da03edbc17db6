# The runner of the shell test scripts (sourced): check NAME COMMAND... runs the command with its
# output in $results/NAME.log and counts it in passed or failed; a failure shows an excerpt of
# the log, made by check_excerpt (default: its first 60 lines).
passed=0
failed=0
check_excerpt=${check_excerpt:-"head -n 60"}

check() {
    local name=$1
    shift
    if "$@" >"$results/$name.log" 2>&1; then
        passed=$((passed + 1))
        echo "ok     $name"
    else
        failed=$((failed + 1))
        echo "FAILED $name"
        $check_excerpt "$results/$name.log" | sed 's/^/    /'
    fi
}
