// The high-score list, data/Games/scores, in the terminal client's format (frontend/scores.cpp):
// a comment line, then one game a line, the best first, with tab-separated fields score, player
// type, ending ("died" or "returned"), deepest level, places, kills, turns, date and killer.
// In the browser the file lives in data/Games, so IndexedDB keeps it with the saves.

export const kScoresFile = "data/Games/scores";
export const kMaxScores = 20;
const kHeader =
    "# Drova high scores: score, player type, ending, deepest level, places, kills, turns, date, killer";
const kNumbers = ["score", "deepest", "places", "kills", "turns"];

const better = (a, b) => (a.score !== b.score ? b.score - a.score : a.turns - b.turns);
const clean = (text) => String(text).replace(/[\t\r\n]/g, " ");

// The entries of a file's text, best first; lines that do not read are left out.
export function readScores(text) {
    const entries = [];
    for (const line of (text || "").split("\n")) {
        const f = line.split("\t");
        if (line === "" || line[0] === "#" || f.length !== 9) continue;
        const entry = { score: f[0], playerType: f[1], ending: f[2], deepest: f[3], places: f[4],
            kills: f[5], turns: f[6], date: f[7], killer: f[8] };
        if (kNumbers.every((k) => /^\d+$/.test(entry[k]))) {
            kNumbers.forEach((k) => (entry[k] = Number(entry[k])));
            entries.push(entry);
        }
    }
    return entries.sort(better);
}

// The file's text for the entries: the best first, at most kMaxScores.
export function writeScores(entries) {
    const rows = [...entries].sort(better).slice(0, kMaxScores).map((e) =>
        [e.score, clean(e.playerType), clean(e.ending), e.deepest, e.places, e.kills, e.turns,
            clean(e.date), clean(e.killer)].join("\t"));
    return [kHeader, ...rows].join("\n") + "\n";
}

// Puts the entry into the list of the core's file; its place (0 for the best), or -1 when it
// did not make the list.
export function recordScore(core, entry) {
    const entries = readScores(core.readText(kScoresFile));
    let index = entries.findIndex((e) => better(entry, e) < 0);
    if (index < 0) index = entries.length;
    if (index >= kMaxScores) return -1;
    entries.splice(index, 0, entry);
    core.writeText(kScoresFile, writeScores(entries));
    return index;
}

// The lines of the list as the screen shows them, the given place marked.
export function scoreTable(entries, marked = -1) {
    if (entries.length === 0) return ["No game has ended yet: the list is empty."];
    const right = (value, width) => String(value).padStart(width);
    const lines = ["     Score  Player type   Depth Places Kills Turns  Ending"];
    entries.forEach((e, i) => {
        const ending = e.ending === "returned" ? "came home " + e.date : "killed by " + (e.killer || "?");
        lines.push((i === marked ? "> " : "  ") + right(i + 1, 2) + " " + right(e.score, 5) + "  " +
            e.playerType.slice(0, 12).padEnd(14) + right(e.deepest, 5) + right(e.places, 7) +
            right(e.kills, 6) + right(e.turns, 6) + "  " + ending);
    });
    return lines;
}
