// The web front end: starts the page's model, asks for the player type or offers the autosave
// and the high scores, passes the terminal client's keys (or clicks and taps on the map) to the
// model and draws what it answers, and offers the recordings. Every rule of the game is the
// model's (frontend/page over frontend/model and frontend/records, as WebAssembly).
import { ask, choose, confirm, dialogKeys, page } from "./dialogs.js";
import { helpLines } from "./help.js";
import { keyAction, stepToward } from "./keys.js";
import { Model } from "./model.js";
import { playBack } from "./replay.js";
import { historyLines, kGoalMark, Screen, shortFormula, ZoneView } from "./views.js";

const kPlayerTypeKey = "drova.playerType"; // the choice kept for the next visit
// Where a recording given to the page is put to be verified.
const kGivenRecording = "/drova/data/tmp/given.drovarec";

const screen = new Screen({
    status: document.getElementById("status"),
    map: document.getElementById("map"),
    creatures: document.getElementById("creatures"),
    here: document.getElementById("here"),
    events: document.getElementById("events"),
});
const message = document.getElementById("message");
const bars = { game: document.getElementById("keys"), replay: document.getElementById("replay-keys") };

let model = null;
let zone = null; // the model's view, as last drawn
let busy = false; // a dialog or a command is under way
let lastSaveName = "";
const keyHints = message.textContent; // the bottom line while there is nothing to say
// Milliseconds per command, from the key to the drawn screen (and the model's part of it), and
// whether it ended a turn;
// milliseconds the browser's storage took to take in data/Games after each; and
// milliseconds the autosave took after the screen was drawn.
const timings = [];
const storing = [];
const saving = [];

function say(line) {
    message.textContent = line.text;
    message.className = "line " + (line.style || "");
}

function draw() {
    zone = new ZoneView(model.view());
    screen.draw(zone);
}

// What is still to be written (the autosave, the browser's storage), for tests that wait.
let pending = Promise.resolve();
function alsoPending(work) {
    pending = Promise.all([pending, work]);
    return work;
}

// Writes data/Games back to the browser's storage, timing it.
function persist() {
    const started = performance.now();
    return alsoPending(model.persist().then(() => storing.push(performance.now() - started)));
}

// "Delver  LP 30  Att 1D6+1D4  Dmg 1D4+1D6  Dodge 1D6+1D4  Heal 1D3  Sight 3", then the type's
// description: the values of the player a game of the type starts with.
function typeChoice({ name, player }) {
    if (!player) return name;
    const values = [
        `LP ${player.lifePoints}`,
        `Att ${shortFormula(player.attack)}`,
        `Dmg ${shortFormula(player.damage)}`,
        `Dodge ${shortFormula(player.dodging)}`,
        `Heal ${shortFormula(player.regeneration)}`,
        `Sight ${player.vision}`,
    ];
    return [name, values.join("  "), player.description];
}

async function choosePlayerType(title) {
    const types = model.types().map((type) => type.name);
    const index = await choose(title, model.types().map(typeChoice));
    if (index === null) return null;
    model.setPlayerType(types[index]);
    localStorage.setItem(kPlayerTypeKey, types[index]);
    return types[index];
}

function answered(answer) {
    if (answer.line.text) say(answer.line);
    draw();
    persist();
    return answer.ok;
}

function newGame() {
    return answered(model.newGame());
}

// The start: continue the autosave, load a save, or a new game as the kept or a chosen type.
async function begin() {
    let type = localStorage.getItem(kPlayerTypeKey);
    if (!(type && model.menu().playerTypes.includes(type) && model.setPlayerType(type))) type = null;
    for (;;) {
        const menu = model.menu();
        const items = [];
        const actions = [];
        const offer = (item, action) => items.push(item) && actions.push(action);
        if (menu.autosaveTurn !== null) {
            const practice = menu.autosavePractice ? ", practice" : "";
            offer(`Continue the autosaved game (turn ${menu.autosaveTurn}${practice})`, "continue");
        }
        if (menu.saves.length > 0) offer("Load a save", "load");
        if (type) offer(`New game as ${type}`, "new");
        offer(type ? "Choose another player type" : "Choose your player type", "type");
        if (menu.hasScores) offer("High scores", "scores");
        offer("Recordings", "recordings");
        const action = items.length === 2 && !type ? "type" : actions[await choose("Drova", items)];
        if (action === "continue") {
            if (answered(model.load(""))) return;
            return newGame();
        }
        if (action === "load" && (await loadGame(false))) return;
        if (action === "new") return newGame();
        if (action === "scores") await showScores();
        if (action === "recordings") await recordings();
        if (action === "type") {
            type = (await choosePlayerType(type ? "Player type" : "Welcome! Choose your player type")) || type;
            if (type) return newGame();
        }
    }
}

// The autosave of a turn, once the turn is drawn (a key that comes first has the model write
// it before anything else), then stored in the browser.
function autosaveSoon() {
    alsoPending(
        new Promise((resolve) =>
            setTimeout(() => {
                const started = performance.now();
                const answer = model.autosave();
                saving.push(performance.now() - started);
                if (answer.line.text) say(answer.line);
                persist().then(resolve);
            }, 0),
        ),
    );
}

// One command to the model, timed from the key to the drawn screen.
async function step(command) {
    const started = performance.now();
    const turnBefore = zone.turn;
    const answer = model.command(command);
    const modelMs = performance.now() - started;
    say(answer.line.text ? answer.line : { text: keyHints, style: "dim" });
    draw();
    timings.push({ ms: performance.now() - started, modelMs, turn: zone.turn > turnBefore });
    autosaveSoon();
    if (answer.over) await endScreen();
}

async function rest() {
    const answer = model.rest();
    if (answer.line.text) say(answer.line);
    draw();
    persist();
    if (answer.over) await endScreen();
}

async function fight() {
    const answer = model.fight();
    if (!answer.ok) return say(answer.line);
    let target = answer.targets[0];
    if (answer.targets.length > 1) {
        const index = await choose(
            "Fight whom?",
            answer.targets.map(
                (t) =>
                    `${t.label}${t.counts ? ` ${kGoalMark}` : ""}  Att ${shortFormula(t.attack)}  Dmg ${shortFormula(t.damage)}` +
                    (t.worth > 0 ? `  Worth ${t.worth}` : ""),
            ),
            answer.first,
        );
        if (index === null) return;
        target = answer.targets[index];
    }
    await step("FIGHT " + target.id);
}

async function look() {
    const creatures = zone.creatures;
    let index = 0;
    for (;;) {
        const lines = model.look(creatures[index].id).map(([name, value]) => name.padEnd(15) + value);
        const key = await page(`Look: ${index + 1} of ${creatures.length}`, lines, {
            ArrowDown: "next",
            Tab: "next",
            ArrowUp: "previous",
        });
        if (key === null) return;
        index = (index + (key === "ArrowUp" ? creatures.length - 1 : 1)) % creatures.length;
    }
}

async function showLog() {
    await page("Your log, newest first", historyLines(model.history(true), true));
}

async function showMessages() {
    await page("Everything you saw, newest first (T: the turn)", historyLines(model.history(false), false));
}

// The bots' idle entries shown or hidden again: the model keeps the choice for every log.
function toggleIdle() {
    say(model.toggleIdle().line);
    draw();
}

async function showScores() {
    await page("High scores", model.scores());
}

async function saveGame() {
    const name = await ask("Save as:", lastSaveName);
    if (name === null) return;
    if (model.saveExists(name) && !(await confirm(`Replace the save ${name}?`))) {
        return say({ text: "Not saved.", style: "dim" });
    }
    const answer = model.save(name);
    say(answer.line);
    persist();
    if (answer.line.style === "good") lastSaveName = name;
}

// Chooses a save and loads it; asks first over a running game when askFirst.
async function loadGame(askFirst = true) {
    const saves = model.menu().saves;
    if (saves.length === 0) {
        say({ text: "There is no save yet (S saves).", style: "warning" });
        return false;
    }
    const labels = saves.map((s) => `${s.name}  (${s.about})  ${new Date(s.time * 1000).toLocaleString()}`);
    const index = await choose("Load which save?", labels);
    if (index === null) return false;
    const running = askFirst && zone && zone.hasGame && !zone.over;
    if (running && !(await confirm("Load? The running game is lost unless you saved it."))) return false;
    const loaded = answered(model.load(saves[index].name));
    if (loaded) lastSaveName = saves[index].name;
    return loaded;
}

async function askNewGame() {
    if (!zone.over && !(await confirm("Start a new game? The running game is lost unless you saved it."))) {
        return say({ text: "The game goes on.", style: "dim" });
    }
    newGame();
}

// The end screen's lines from the model's end of the game.
function endLines(end) {
    const lines = end.report.map((line, i) => (i === 0 ? [line, end.home ? "good" : "warning"] : line));
    if (end.reportFile) lines.push("", [`This report is kept in data/Games/${end.reportFile}`, "dim"]);
    else lines.push("", [end.reportError, "warning"]);
    if (end.record) lines.push([`The game's last autosave is kept as data/Games/${end.record}`, "dim"]);
    lines.push("", [end.place >= 0 ? `High scores: your game is number ${end.place + 1}` : "High scores", "good"]);
    end.scores.forEach((row) => lines.push(row));
    return lines;
}

async function endScreen() {
    const end = model.end();
    persist();
    for (;;) {
        const key = await page(end.home ? "Home again" : "Game over", endLines(end), {
            N: "new game",
            L: "load a save",
        });
        if (key === "N") return newGame();
        if (key === "L" && (await loadGame(false))) return;
        if (key === null) return;
    }
}

function download(file) {
    const url = URL.createObjectURL(new Blob([model.readFile(file.path)], { type: "text/plain" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = file.name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(url), 0);
}

// Verifies the bytes of a recording given to the page, and shows the verdict.
async function verifyGiven(bytes, name) {
    model.writeFile(kGivenRecording, bytes);
    const report = model.verify(kGivenRecording);
    const lines = report.lines.map((line) => line.split(kGivenRecording).join(name));
    const verdict = lines.map((line, i) => (i === 0 ? [line, report.status === 0 ? "good" : "warning"] : line));
    if ((await page(`Verify ${name}`, verdict, { p: "play it back" })) === "p") await replayGiven(name, verdict);
}

// The given recording played back on the screen; the running game is drawn again after it.
async function replayGiven(name, verdict) {
    const problem = await playBack({ model, screen, message, bars }, kGivenRecording, name, verdict);
    draw();
    say(
        problem
            ? { text: `${name} cannot be played back: ${problem}`, style: "warning" }
            : { text: keyHints, style: "dim" },
    );
}

function pickFile() {
    return new Promise((resolve) => {
        const input = document.createElement("input");
        input.type = "file";
        input.accept = ".drovarec";
        input.addEventListener("change", () => resolve(input.files[0] || null));
        input.click();
    });
}

// The recordings of the games played here, to download, and the verification of any.
async function recordings() {
    const files = model.recordings().files;
    const items = [
        "Verify a recording from a file (or drop one on the page)",
        ...files.map((f) => "Download " + f.name),
    ];
    const index = await choose("Recordings", items);
    if (index === null) return;
    if (index > 0) return download(files[index - 1]);
    const file = await pickFile();
    if (file) await verifyGiven(new Uint8Array(await file.arrayBuffer()), file.name);
}

async function onDrop(event) {
    event.preventDefault();
    const file = event.dataTransfer.files[0];
    if (!file || busy || !model) return;
    run(async () => verifyGiven(new Uint8Array(await file.arrayBuffer()), file.name));
}

async function help() {
    await page("Keys", helpLines);
}

const kActions = {
    fight,
    wait: () => step("WAIT"),
    rest,
    look,
    log: showLog,
    messages: showMessages,
    idle: toggleIdle,
    save: saveGame,
    load: loadGame,
    new: askNewGame,
    help,
    recordings,
};
// What a finished game still lets the player do.
const kAfterTheEnd = new Set(["look", "log", "messages", "idle", "load", "new", "help", "recordings"]);

async function run(task) {
    busy = true;
    try {
        await task();
    } catch (error) {
        say({ text: String(error.message || error), style: "warning" });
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
    if (busy || !zone) return;
    const what = keyAction(event);
    if (!what) {
        if (event.key.length === 1) say({ text: "That key does nothing here. Press ? for the keys.", style: "dim" });
        return;
    }
    event.preventDefault();
    if (zone.over && (what.step || !kAfterTheEnd.has(what.action))) {
        run(endScreen);
        return;
    }
    say({ text: keyHints, style: "dim" }); // the last answer goes with the next key
    run(what.step ? () => step(what.step) : kActions[what.action]);
}

function onMapClick(event) {
    const cell = event.target.closest(".cell");
    const player = zone && zone.player();
    if (!cell || !player || busy || dialogKeys()) return;
    if (zone.over) return run(endScreen);
    const command = stepToward(Number(cell.dataset.x) - player.x, Number(cell.dataset.y) - player.y);
    if (command) run(() => step(command));
}

// The page goes away (closed, reloaded, another tab): the game is saved as it stands.
function onLeaving() {
    if (model && zone && zone.hasGame && !zone.over) {
        model.leaving();
        persist();
    }
}

async function loadModel() {
    const wasm = await WebAssembly.compile(await (await fetch("DrovaCore.wasm")).arrayBuffer());
    return Model.load(globalThis.createDrovaModel, globalThis.createDrovaCore, wasm);
}

async function start() {
    model = await loadModel();
    const started = model.start(new URLSearchParams(location.search).get("seed"));
    if (!started.ok) throw new Error(started.error);
    document.addEventListener("keydown", onKey);
    screen.elements.map.addEventListener("click", onMapClick);
    bars.game.addEventListener("click", onKeyButton);
    bars.replay.addEventListener("click", onKeyButton);
    document.addEventListener("visibilitychange", () => document.visibilityState === "hidden" && onLeaving());
    window.addEventListener("pagehide", onLeaving);
    document.addEventListener("dragover", (event) => event.preventDefault());
    document.addEventListener("drop", onDrop);
    await run(begin);
    window.drova.ready = true;
}

// For tests and measurements: the model, the view drawn last, the time of each command, a
// promise of everything written, and a redraw after commands given to the model directly.
window.drova = {
    ready: false,
    timings,
    storing,
    saving,
    draw,
    settled: () => pending,
    get model() {
        return model;
    },
    get zone() {
        return zone;
    },
};
start().catch((error) => say({ text: "The game could not start: " + error.message, style: "warning" }));
