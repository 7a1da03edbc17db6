// The web front end: starts the core, asks for the player type or offers the autosave and the
// high scores, plays the game with the terminal client's keys (or clicks and taps on the map), and
// shows the end of a game.
import { Core } from "./core.js";
import { ask, choose, confirm, dialogKeys, page } from "./dialogs.js";
import { recordEnding } from "./ending.js";
import { turnSummary } from "./history.js";
import { keyAction, stepToward } from "./keys.js";
import { kGoalKills, kGoalPlaces } from "./progress.js";
import { kScoresFile, readScores, scoreTable } from "./scores.js";
import { kAttackActionPoints, kAutosaveTurns, Session } from "./session.js";
import { creatureLabel, drawGame, historyLines, infoLines, lowOnLife } from "./views.js";
import { helpLines } from "./help.js";
import { setSeedLine } from "./settings.js";

const kPlayerTypeKey = "drova.playerType"; // the choice kept for the next visit
const kSaveName = /^[A-Za-z0-9_-]{1,40}$/;
// Resting (R) stops after this many turns at the latest.
const kMaxRestTurns = 100;

const screen = {
    status: document.getElementById("status"),
    map: document.getElementById("map"),
    creatures: document.getElementById("creatures"),
    here: document.getElementById("here"),
    events: document.getElementById("events"),
    message: document.getElementById("message"),
};

let core = null;
let session = null;
let seed = null;
let busy = false; // a dialog or a command is under way
let lastSaveName = "";
let ending = null; // the end screen's lines once the game is over
const keyHints = screen.message.textContent; // the bottom line while there is nothing to say
// Milliseconds per command, from the key to the drawn screen, and whether it ended a turn.
const timings = [];

function say(text, className = "") {
    screen.message.textContent = text;
    screen.message.className = "line " + className;
}

function draw() {
    drawGame(session, seed, screen);
}

async function choosePlayerType(title) {
    const types = core.playerTypes();
    const index = await choose(title, types);
    if (index === null) return null;
    core.setSetting(core.getSetting()[0], types[index]);
    localStorage.setItem(kPlayerTypeKey, types[index]);
    return types[index];
}

const kGoalMessage = `A new game begins: ${kGoalPlaces} places of the deep, ${kGoalKills} kills, then home. ? for the keys.`;

async function newGame(message = kGoalMessage) {
    session.newGame();
    ending = null;
    say(message, "good");
    draw();
}

// The start: continue the autosave, load a save, or a new game as the kept or a chosen type.
async function begin() {
    let type = localStorage.getItem(kPlayerTypeKey);
    if (type && core.playerTypes().includes(type)) {
        core.setSetting(core.getSetting()[0], type);
    } else {
        type = null;
    }
    for (;;) {
        const items = [];
        const actions = [];
        if (session.hasAutosave()) {
            items.push(`Continue the autosaved game (turn ${session.turnNote("data/Games/AutoSaveLast.sav")})`);
            actions.push("continue");
        }
        if (session.saves().length > 0) {
            items.push("Load a save");
            actions.push("load");
        }
        if (type) {
            items.push(`New game as ${type}`);
            actions.push("new");
        }
        items.push(type ? "Choose another player type" : "Choose your player type");
        actions.push("type");
        if (core.exists(kScoresFile)) {
            items.push("High scores");
            actions.push("scores");
        }
        const action = items.length === 1 ? "type" : actions[await choose("Drova", items)];
        if (action === "continue" && session.load("")) {
            say("Welcome back: the autosaved game goes on.", "good");
            draw();
            return;
        }
        if (action === "continue") return newGame("The autosave does not load; a new game begins.");
        if (action === "load" && (await loadGame(false))) return;
        if (action === "new") return newGame();
        if (action === "scores") await showScores();
        if (action === "type") {
            type = (await choosePlayerType(type ? "Player type" : "Welcome! Choose your player type")) || type;
            if (type) return newGame();
        }
    }
}

async function step(command) {
    if (session.stepLeavesWorld(command)) {
        say(command === "+5" ? "This is the top level: there is no way up." : "The world ends here.", "warning");
        return;
    }
    const before = session.zone;
    const started = performance.now();
    const outcome = session.command(command);
    draw();
    timings.push({ ms: performance.now() - started, coreMs: outcome.coreMs, turn: outcome.turnRan });
    sayOutcome(command, outcome, before);
    if (session.gameOver()) await endScreen();
}

// What the command did, on the bottom line: the turn and what it did to the player.
function sayOutcome(command, outcome, before) {
    const summary = turnSummary(before, session.zone, session.history.latest);
    const player = session.zone.player();
    const style = player && lowOnLife(player) ? "warning" : summary ? "" : "dim";
    if (outcome.turnRan) {
        const due = session.turn % kAutosaveTurns === 0 && !session.gameOver();
        if (due && !outcome.autosaved) {
            say(`Turn ${session.turn}: the autosave failed.`, "warning");
            return;
        }
        say(`Turn ${session.turn}` + (summary ? ": " + summary : "") + (outcome.autosaved ? ". Autosaved." : "."), style);
    } else if (summary) {
        say(summary + ".", style);
    } else {
        const was = before.player();
        const is = session.zone.player();
        const stayed = was && is && was.x === is.x && was.y === is.y && was.z === is.z;
        if (stayed && !command.startsWith("FIGHT")) {
            if (session.zone.actionPoints === before.actionPoints) {
                say("Too few action points left for a step: wait (w) for the next turn.", "warning");
            } else {
                say(command === "-5" ? "There is no way further down here." : "The world ends here.", "warning");
            }
        }
    }
}

// Waits turn after turn until the player is whole, is hurt, or a creature not seen before comes
// in sight (kMaxRestTurns at most).
async function rest() {
    const player = session.zone.player();
    if (!player) return;
    if (player.curLifePoints >= player.lifePoints) return say("You are whole: there is nothing to rest for.", "dim");
    const seen = new Set(session.zone.others().map((c) => c.id));
    const from = player.curLifePoints;
    let reason = "you are whole";
    let rested = 0;
    while (rested < kMaxRestTurns) {
        const lifeBefore = session.zone.player().curLifePoints;
        const outcome = session.command("WAIT"); // drawn once at the end, so not timed as a key
        rested += outcome.turnRan ? 1 : 0;
        const now = session.zone.player();
        if (session.gameOver() || !now) {
            draw();
            return endScreen();
        }
        const comer = session.zone.others().find((c) => !seen.has(c.id));
        if (now.curLifePoints < lifeBefore) {
            reason = "something hurts you";
            break;
        }
        if (comer) {
            reason = creatureLabel(comer) + " comes in sight";
            break;
        }
        if (now.curLifePoints >= now.lifePoints) break;
        if (rested === kMaxRestTurns) reason = `you stop after ${kMaxRestTurns} turns`;
    }
    draw();
    say(`Rested ${rested} ${rested === 1 ? "turn" : "turns"}, LP ${from} → ${session.zone.player().curLifePoints}: ${reason}.`,
        reason === "you are whole" ? "good" : "warning");
}

async function fight() {
    const zone = session.zone;
    const targets = zone.opponents();
    if (targets.length === 0) return say("There is nobody here to fight.", "warning");
    if (zone.actionPoints < kAttackActionPoints) {
        return say(`An attack needs ${kAttackActionPoints} action points; you have ${zone.actionPoints}. Wait (w) for the next turn.`, "warning");
    }
    let target = targets[0];
    if (targets.length > 1) {
        const labels = targets.map((id) => {
            const c = zone.creature(id);
            return c ? `${creatureLabel(c)}  ${c.curLifePoints}/${c.lifePoints}` : String(id);
        });
        const index = await choose("Fight whom?", labels);
        if (index === null) return;
        target = targets[index];
    }
    await step("FIGHT " + target);
}

async function look() {
    const creatures = session.zone.creatures;
    let index = 0;
    for (;;) {
        const lines = infoLines(creatures[index]).map(([name, value]) => name.padEnd(15) + value);
        const key = await page(`Look: ${index + 1} of ${creatures.length}`, lines,
            { ArrowDown: "next", Tab: "next", ArrowUp: "previous" });
        if (key === null) return;
        index = (index + (key === "ArrowUp" ? creatures.length - 1 : 1)) % creatures.length;
    }
}

async function showLog() {
    await page("Your log, newest first", historyLines(session.history, session.zone, true));
}

async function showMessages() {
    await page("Everything you saw, newest first (T: the turn)", historyLines(session.history, session.zone, false));
}

async function showScores() {
    await page("High scores", scoreTable(readScores(core.readText(kScoresFile))));
}

async function saveGame() {
    const name = await ask("Save as:", lastSaveName);
    if (name === null) return;
    if (!kSaveName.test(name)) return say("A save name has letters, digits, - and _ only (at most 40).", "warning");
    if (core.exists(session.saveFile(name)) && !(await confirm(`Replace the save ${name}?`))) {
        return say("Not saved.", "dim");
    }
    if (!session.save(name)) return say("The game could not be saved.", "warning");
    lastSaveName = name;
    say(`Saved as ${name}.`, "good");
}

// Chooses a save and loads it; asks first over a running game when askFirst.
async function loadGame(askFirst = true) {
    const saves = session.saves();
    if (saves.length === 0) {
        say("There is no save yet (S saves).", "warning");
        return false;
    }
    const labels = saves.map((s) => `${s.name}  ${new Date(s.time).toLocaleString()}`);
    const index = await choose("Load which save?", labels);
    if (index === null) return false;
    const running = askFirst && session.zone && !session.gameOver();
    if (running && !(await confirm("Load? The running game is lost unless you saved it."))) return false;
    if (!session.load(saves[index].name)) {
        say(`The save ${saves[index].name} does not load; the game goes on.`, "warning");
        return false;
    }
    lastSaveName = saves[index].name;
    ending = null;
    say(`Loaded ${saves[index].name} (turn ${session.turn}).`, "good");
    draw();
    return true;
}

async function askNewGame() {
    if (!session.gameOver() && !(await confirm("Start a new game? The running game is lost unless you saved it."))) {
        return say("The game goes on.", "dim");
    }
    await newGame("A new game begins.");
}

async function endScreen() {
    if (!ending) ending = recordEnding(session, core);
    for (;;) {
        const key = await page(ending.title, ending.lines, { N: "new game", L: "load a save" });
        if (key === "N") return newGame("A new game begins.");
        if (key === "L" && (await loadGame(false))) return;
        if (key === null) return;
    }
}

async function help() {
    await page("Keys", helpLines);
}

const kActions = {
    fight, wait: () => step("WAIT"), rest, look, log: showLog, messages: showMessages,
    save: saveGame, load: loadGame, new: askNewGame, help,
};
// What a finished game still lets the player do.
const kAfterTheEnd = new Set(["look", "log", "messages", "load", "new", "help"]);

async function run(task) {
    busy = true;
    try {
        await task();
    } catch (error) {
        say(String(error.message || error), "warning");
    } finally {
        busy = false;
    }
}

// The buttons under the screen press their key, for screens without a keyboard.
function onKeyButton(event) {
    const button = event.target.closest("button[data-key]");
    if (button) onKey({ key: button.dataset.key, code: "", preventDefault() {} });
}

function onKey(event) {
    const handler = dialogKeys();
    if (handler) {
        event.preventDefault();
        handler(event);
        return;
    }
    if (busy || !session) return;
    const what = keyAction(event);
    if (!what) {
        if (event.key.length === 1) say("That key does nothing here. Press ? for the keys.", "dim");
        return;
    }
    event.preventDefault();
    if (session.gameOver() && (what.step || !kAfterTheEnd.has(what.action))) {
        run(endScreen);
        return;
    }
    say(keyHints, "dim"); // the last answer goes with the next key, as in the terminal client
    run(what.step ? () => step(what.step) : kActions[what.action]);
}

function onMapClick(event) {
    const cell = event.target.closest(".cell");
    const player = session && session.zone && session.zone.player();
    if (!cell || !player || busy || dialogKeys()) return;
    if (session.gameOver()) return run(endScreen);
    const command = stepToward(Number(cell.dataset.x) - player.x, Number(cell.dataset.y) - player.y);
    if (command) run(() => step(command));
}

// Writes the autosave when the page is hidden (closed, reloaded or left), as quitting does.
function onHidden() {
    if (document.visibilityState === "hidden" && session && session.zone && session.zone.hasGame &&
        !session.gameOver() && !busy) {
        session.save("");
    }
}

async function start() {
    core = await Core.load(globalThis.createDrovaCore);
    seed = setSeedLine(core, new URLSearchParams(location.search).get("seed"));
    core.setup();
    session = new Session(core);
    session.refresh();
    document.addEventListener("keydown", onKey);
    screen.map.addEventListener("click", onMapClick);
    document.getElementById("keys").addEventListener("click", onKeyButton);
    document.addEventListener("visibilitychange", onHidden);
    await run(begin);
    window.drova.ready = true;
}

// For tests and measurements: the core, the session and the time of each command.
window.drova = { ready: false, timings, get core() { return core; }, get session() { return session; } };
start().catch((error) => say("The game could not start: " + error.message, "warning"));
