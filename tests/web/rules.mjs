// The web front end's rules of play under node, without a browser: the score and the end of a
// game (web/progress.js), the turn summary (web/history.js) and the high-score file and progress
// note, each read back by its own reader (web/scores.js, web/progress.js). Exit status 1 on a
// failure. Usage: node rules.mjs
import { newEntries, turnSummary } from "../../web/history.js";
import { Progress } from "../../web/progress.js";
import { kMaxScores, kScoresFile, readScores, recordScore, writeScores } from "../../web/scores.js";
import { Zone } from "../../web/zone.js";

let failures = 0;
function check(ok, what) {
    if (!ok) {
        ++failures;
        console.log("FAILED:", what);
    }
}
const same = (a, b, what) =>
    check(JSON.stringify(a) === JSON.stringify(b), `${what}: ${JSON.stringify(a)}, not ${JSON.stringify(b)}`);

const kPlayer = { id: 7, name: "Delver", type: 2, x: 4, y: 5, z: 3, curLifePoints: 25, lifePoints: 30, kills: 0 };

// A view with the player as given and these log entries ([action, description]), the player's
// cell a special place on level 3 when place.
function view(player, entries = [], place = false) {
    const zone = new Zone();
    zone.hasGame = true;
    zone.creatures = [{ ...kPlayer, ...player }];
    const p = zone.creatures[0];
    zone.cells = [{ x: p.x, y: p.y, ids: [p.id], specials: place ? [{ z: 3, name: "Shrine", description: "" }] : [] }];
    const date = (i) => `12/25/26 00:00:${String(i).padStart(2, "0")}`;
    zone.events = entries.map(([action, description], i) => ({ ownerId: 9, date: date(i), action, description }));
    return zone;
}

// The score: 100 a place, 50 a level of the deepest, 10 a kill; home adds 1000 + max(0, 500 - turns).
for (const [places, deepest, kills, home, turns, expected] of [
    [0, 0, 0, false, 10, 0], [2, 4, 2, false, 100, 420], [3, 5, 3, true, 120, 1960], [3, 5, 3, true, 800, 1580],
]) {
    const progress = new Progress();
    for (let i = 0; i < places; ++i) progress.places.add(`${i},0,3`);
    progress.deepest = deepest;
    progress.returned = home;
    same(progress.score(kills, turns), expected,
        `score of ${places} places, depth ${deepest}, ${kills} kills, home ${home}`);
}

// Death is final: a KILL of the player ends the game though regeneration stands it up again; one
// the view held when the game began is history.
const oldKill = ["KILL", "Stonejaw (12) dismantled Delver (7)"];
const dying = Progress.begin(view({}, [oldKill]));
check(!dying.dead(), "a kill already in the view when the game began ends it");
dying.observe(view({ curLifePoints: 1 }, [oldKill, ["KILL", "Leechkin (13) dismantled Delver (7)"]]));
same([dying.ending(), dying.killer], ["died", "Leechkin (13)"], "the end after a new kill");
dying.observe(view({ z: 0, kills: 5 }));
same(dying.ending(), "died", "a game that ended");

// The goal: three places of the deep, three kills, then level 0.
const trip = Progress.begin(view({ z: 0 }));
for (const x of [1, 2, 3]) trip.observe(view({ x, kills: x }, [], true));
same([trip.ending(), trip.deepest, trip.placesVisited()], ["", 3, 3], "in the deep with the places");
trip.observe(view({ z: 0, kills: 3 }));
same(trip.ending(), "returned", "home with the goal");

// The progress note beside a save, read back; a damaged one changes nothing.
const loaded = new Progress();
check(loaded.readNote(trip.noteText()), "the progress note does not read back");
same([loaded.deepest, [...loaded.places].sort()], [3, [...trip.places].sort()], "the progress note read back");
check(!new Progress().readNote("deepest x\n") && !loaded.readNote("deepest 1\nplace 1 2\n"), "a damaged note reads");

// The turn summary from the new entries of a turn.
const before = view({}, [["ATTACK", "Stonejaw (12) Damaged Delver (7)"]]);
const after = view({ curLifePoints: 20 }, [
    ["ATTACK", "Stonejaw (12) Damaged Delver (7)"],
    ["ATTACK", "Stonejaw (12) Damaged Delver (7)"],
    ["ATTACK", "Delver (7) has attacked  Leechkin (13) without any success"],
    ["ATTACK", "Leechkin (13) has attacked  Delver (7) without any success"],
    ["ATTACK", "Leechkin (13) Damaged Stonejaw (12)"],
]);
same(turnSummary(before, after, newEntries(before, after)),
    "Stonejaw hits you: 25 → 20; Leechkin misses you; you miss Leechkin", "the turn summary");
same(turnSummary(view({}), view({ curLifePoints: 27 }), []), "You heal: 25 → 27", "the summary of healing");

// The high-score file: written, read back best first, at most kMaxScores kept.
const files = new Map();
const core = { readText: (f) => files.get(f) ?? null, writeText: (f, t) => files.set(f, t) };
const game = (score, turns, killer = "Stonejaw (12)") => ({
    score, playerType: "Delver", ending: killer ? "died" : "returned",
    deepest: 3, places: 1, kills: 2, turns, date: "2026-12-25", killer,
});
same(recordScore(core, game(150, 40)), 0, "the first game's place");
same(recordScore(core, game(1960, 120, "")), 0, "a better game's place");
same(recordScore(core, game(150, 30)), 1, "an equal score in fewer turns");
same(readScores(core.readText(kScoresFile)), [game(1960, 120, ""), game(150, 30), game(150, 40)], "the list read back");
const many = Array.from({ length: kMaxScores + 5 }, (_, i) => game(1000 - i, 10, "A\ttab"));
const kept = readScores(writeScores(many));
same([kept.length, kept[0].killer], [kMaxScores, "A tab"], "a long list with a tab in a name");
files.set(kScoresFile, writeScores(many));
same(recordScore(core, game(1, 10)), -1, "a game below the list");
same(readScores("# comment\n12\tx\tdied\t1\t2\n-5\tx\tdied\t1\t1\t1\t1\td\tk\n"), [], "lines that do not read");

console.log(failures ? `rules: ${failures} failed` : "rules: passed");
process.exit(failures ? 1 : 0);
