// Whether a command ended a turn, for the page and the node runner alike. The core answers the
// action points left, or 1 or 0 after a turn, so an answer of 1 is told apart by the points the
// zone document shows afterwards (refilled), or by the command and the player's move.
// before and after: {actionPoints, actionCredit, player: {x, y, z} or null}.
export function turnRan(result, before, after, command) {
    if (result === 0) return true;
    if (result !== 1) return false;
    if (after.actionPoints !== 1 || after.actionCredit !== 1) return after.actionPoints !== 1;
    const was = before.player;
    const is = after.player;
    const moved = was && is && (was.x !== is.x || was.y !== is.y || was.z !== is.z);
    return command === "" || /WAIT/i.test(command) || Boolean(moved);
}
