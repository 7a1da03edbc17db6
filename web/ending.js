// The end of a game, died or home, as the terminal client records it (frontend/client_end.cpp,
// frontend/death_report.cpp): the report, written to data/Games/Death-YYYYMMDD-HHMMSS.txt, the
// game's autosave retired beside it, and the game put into the high scores.
import { kGoalPlaces } from "./progress.js";
import { kScoresFile, readScores, recordScore, scoreTable } from "./scores.js";
import { creatureLabel, logRow } from "./views.js";

// How many of the player's last log entries the report lists.
const kDeathReportEntries = 10;

// The report of a game that ended: who died where, after how many turns and by whom (or the
// way home), level, kills, depth, places, score and the last log entries.
function reportLines(session) {
    const zone = session.zone;
    const p = zone.player();
    const progress = session.progress;
    const home = progress.ending() === "returned";
    const turns = `${session.turn} ${session.turn === 1 ? "turn" : "turns"}`;
    const lines = [home ? "You came home: the goal is reached." : "You have died.", ""];
    if (p && home) lines.push(`${creatureLabel(p)} climbed back to level 0 after ${turns}.`);
    else if (p) {
        lines.push(`${creatureLabel(p)} fell on level ${p.z} at ${p.x},${p.y} after ${turns}` +
            (progress.killer ? `, dismantled by ${progress.killer}.` : "."));
    }
    if (p) {
        lines.push(`Experience level ${p.level}, ${p.kills} ${p.kills === 1 ? "kill" : "kills"}.`);
        lines.push(`Deepest level ${progress.deepest}, ${progress.placesVisited()} of ${kGoalPlaces} ` +
            `special places visited. Score ${progress.score(p.kills, session.turn)}.`);
    }
    const log = zone.playerLog();
    lines.push("", log.length ? "Your last log entries, newest first:" : "Your log is empty.");
    log.slice(0, kDeathReportEntries).forEach((e) => lines.push("  " + logRow(e, zone)));
    return lines;
}

function localStamp(now) {
    const two = (n) => String(n).padStart(2, "0");
    return {
        file: `${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}-` +
            `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}`,
        date: `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`,
    };
}

// Once, when the game ends: the report written to a file, the autosave retired beside it, the
// game put into the high scores; gives the end screen's lines.
export function recordEnding(session, core) {
    const report = reportLines(session);
    const stamp = localStamp(new Date());
    const file = `data/Games/Death-${stamp.file}.txt`;
    core.writeText(file, report.join("\n") + "\n");
    const record = session.retireAutosave(file);
    const p = session.zone.player();
    const progress = session.progress;
    const place = recordScore(core, {
        score: progress.score(p ? p.kills : 0, session.turn), playerType: p ? p.name : "",
        ending: progress.ending(), deepest: progress.deepest, places: progress.placesVisited(),
        kills: p ? p.kills : 0, turns: session.turn, date: stamp.date, killer: progress.killer,
    });
    core.persist();
    const home = progress.ending() === "returned";
    const lines = report.map((line, i) => (i === 0 ? [line, home ? "good" : "warning"] : line));
    lines.push("", [`This report is kept in ${file}`, "dim"]);
    if (record) lines.push([`The game's last autosave is kept as ${record}`, "dim"]);
    lines.push("", [place >= 0 ? `High scores: your game is number ${place + 1}` : "High scores", "good"]);
    scoreTable(readScores(core.readText(kScoresFile)), place).forEach((row) => lines.push(row));
    return { title: home ? "Home again" : "Game over", lines };
}
