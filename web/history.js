// The message history and the turn summary, as the terminal client keeps them
// (frontend/history.cpp): every event log entry the player saw, by the turn it was first seen,
// and one line on what a turn did to the player and around it.

// The history keeps this many entries, the oldest going first, so a long game stays small.
export const kHistoryLimit = 5000;

// The words the library's ATTACK and KILL entries put between the two labels.
const kHit = " Damaged ";
const kMiss = " has attacked ";
const kMissEnd = " without any success";
const kKill = " dismantled ";

const keyOf = (e) => JSON.stringify([e.ownerId, e.date, e.action, e.description]);

// The entries of after that before did not hold, oldest first.
export function newEntries(before, after) {
    const known = new Map();
    for (const entry of before ? before.events : []) known.set(keyOf(entry), (known.get(keyOf(entry)) || 0) + 1);
    const found = [];
    for (const entry of after.eventsNewestFirst().reverse()) {
        const count = known.get(keyOf(entry)) || 0;
        if (count > 0) known.set(keyOf(entry), count - 1);
        else found.push(entry);
    }
    return found;
}

export class MessageHistory {
    constructor() {
        this.lines = []; // {turn, entry}, oldest first
        this.latest = []; // the entries the last add found, oldest first
    }
    // A game begins: what is in sight now is what was seen on this turn.
    begin(zone, turn) {
        this.lines = [];
        this.append(zone.eventsNewestFirst().reverse(), turn);
        this.latest = [];
    }
    add(before, after, turn) {
        this.latest = newEntries(before, after);
        this.append(this.latest, turn);
    }
    append(entries, turn) {
        for (const entry of entries) this.lines.push({ turn, entry });
        if (this.lines.length > kHistoryLimit) this.lines.splice(0, this.lines.length - kHistoryLimit);
    }
}

// "Stonejaw (12)" gives "Stonejaw".
function nameOf(label) {
    const open = label.lastIndexOf(" (");
    return (open < 0 ? label : label.slice(0, open)).replace(/^ +/, "");
}

// The two labels of "A (1) <middle> B (2)[end]", or null.
function splitAt(text, middle, end) {
    const at = text.indexOf(middle);
    if (at < 0) return null;
    let second = text.slice(at + middle.length);
    if (end) {
        const tail = second.lastIndexOf(end);
        if (tail < 0) return null;
        second = second.slice(0, tail);
    }
    return [text.slice(0, at), second.replace(/^ +/, "")];
}

// "Stonejaw", "Stonejaw and Leechkin", "Stonejaw twice".
function names(list) {
    const counts = new Map();
    for (const name of list) counts.set(name, (counts.get(name) || 0) + 1);
    const order = [...counts.keys()];
    return order
        .map((name, i) => {
            const count = counts.get(name);
            const joint = i === 0 ? "" : i + 1 === order.length ? " and " : ", ";
            return joint + name + (count === 1 ? "" : count === 2 ? " twice" : ` ${count} times`);
        })
        .join("");
}

// "Stonejaw hits you: 25 → 20; you hit Leechkin"; "" when nothing touched the player.
export function turnSummary(before, after, news) {
    const was = before ? before.player() : null;
    const is = after.player();
    if (!is) return "";
    const me = `${is.name} (${is.id})`;
    const seen = { hitMe: [], missedMe: [], iHit: [], iMissed: [], iKilled: [], killedMe: [] };
    const sort = (pair, toMe, byMe) => {
        if (!pair) return false;
        if (pair[1] === me) seen[toMe].push(nameOf(pair[0]));
        else if (pair[0] === me) seen[byMe].push(nameOf(pair[1]));
        return true;
    };
    for (const entry of news) {
        if (entry.action === "ATTACK") {
            sort(splitAt(entry.description, kHit, ""), "hitMe", "iHit") ||
                sort(splitAt(entry.description, kMiss, kMissEnd), "missedMe", "iMissed");
        } else if (entry.action === "KILL") {
            sort(splitAt(entry.description, kKill, ""), "killedMe", "iKilled");
        }
    }
    const parts = [];
    const points = was && was.curLifePoints !== is.curLifePoints ? `: ${was.curLifePoints} → ${is.curLifePoints}` : "";
    const verb = (list, one, many) => (list.length === 1 ? one : many);
    if (seen.killedMe.length) parts.push(`${names(seen.killedMe)} ${verb(seen.killedMe, "kills", "kill")} you`);
    else if (seen.hitMe.length) parts.push(`${names(seen.hitMe)} ${verb(seen.hitMe, "hits", "hit")} you${points}`);
    else if (points) parts.push((is.curLifePoints > was.curLifePoints ? "you heal" : "you lose life") + points);
    if (seen.missedMe.length) parts.push(`${names(seen.missedMe)} ${verb(seen.missedMe, "misses", "miss")} you`);
    if (seen.iHit.length) parts.push("you hit " + names(seen.iHit));
    if (seen.iMissed.length) parts.push("you miss " + names(seen.iMissed));
    if (seen.iKilled.length) parts.push("you kill " + names(seen.iKilled));
    const text = parts.join("; ");
    return text ? text[0].toUpperCase() + text.slice(1) : "";
}
