# Sourced by the test scripts: each phase's title as it starts, and the seconds and processor
# seconds it took as it ends, so that a slow CI run says where its time went and whether a
# phase kept the processors busy (processor seconds near seconds times processors) or waited.
#
#   phase TITLE    ends the phase under way ("== ITS TITLE: N s, M processor-s"), starts
#                  TITLE ("== TITLE")

# The user and system time of this shell's finished children, in clock ticks.
_phase_ticks() {
    local stat
    read -r -a stat </proc/$$/stat
    _phase_now=$((stat[15] + stat[16]))
}
_phase_tick=$(getconf CLK_TCK)
_phase_started=$SECONDS
_phase_ticks
_phase_started_ticks=$_phase_now

phase() {
    _phase_ticks
    if [ -n "${_phase_title:-}" ]; then
        echo "== $_phase_title: $((SECONDS - _phase_started)) s, $(((_phase_now - _phase_started_ticks) / _phase_tick)) processor-s"
    fi
    echo "== $*"
    _phase_title=$*
    _phase_started=$SECONDS
    _phase_started_ticks=$_phase_now
}
