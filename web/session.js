// The game as the page plays it: the calls in the order the core needs them, the zone read
// after each, the turn count, the goal and the history, their notes beside every save, and the
// autosave.
import { kAutosaveFile, kZoneInfoFile } from "./core.js";
import { MessageHistory } from "./history.js";
import { Progress } from "./progress.js";
import { turnRan } from "./turns.js";
import { parseZone } from "./zone.js";

export const kAutosaveTurns = 50;
export const kAttackActionPoints = 4;
const kTurnNoteWord = "turn ";

// What turnRan needs of a zone.
function turnView(zone) {
    return { actionPoints: zone.actionPoints, actionCredit: zone.actionCredit, player: zone.player() };
}

export class Session {
    constructor(core) {
        this.core = core;
        this.turn = 0;
        this.zone = null;
        this.progress = new Progress();
        this.history = new MessageHistory();
        // Whether the autosave holds this game (it wrote or loaded it), to retire it at the end.
        this.autosaveIsThisGame = false;
        // The games, saves and commands of this visit as a script of the batch mode's language
        // (":new", ":save FILE", ":load FILE", commands): it replays the visit elsewhere.
        this.played = [];
    }

    refresh() {
        return this.read(this.core.genZoneInfo());
    }

    // The zone document that GenZoneInfo answered written with 0.
    read(written) {
        if (written !== 0) {
            throw new Error("the zone document could not be written");
        }
        this.zone = parseZone(this.core.readText(kZoneInfoFile) || "");
        return this.zone;
    }

    newGame() {
        this.played.push(":new");
        this.core.newGame();
        this.turn = 0;
        this.autosaveIsThisGame = false;
        this.refresh();
        this.beginGame();
        return this.zone;
    }

    // A game begins from the view just read: new or loaded.
    beginGame() {
        this.progress = Progress.begin(this.zone);
        this.history.begin(this.zone, this.turn);
    }

    // The path of a save: "" is the autosave.
    saveFile(name) {
        return name === "" ? kAutosaveFile : "data/Games/" + name + ".sav";
    }

    save(name) {
        const file = this.saveFile(name);
        this.played.push(":save " + file); // saving trims the log entries the view shows
        if (this.core.saveGame(this.core.path(file)) !== 0) return false;
        this.core.writeText(file + ".turn", kTurnNoteWord + this.turn + "\n");
        this.core.writeText(Progress.noteFile(file), this.progress.noteText());
        this.autosaveIsThisGame = this.autosaveIsThisGame || name === "";
        this.core.persist();
        return true;
    }

    load(name) {
        const file = this.saveFile(name);
        if (this.core.loadGame(this.core.path(file)) !== 0) return false;
        this.played.push(":load " + file);
        this.turn = this.turnNote(file);
        this.autosaveIsThisGame = name === "";
        this.refresh();
        this.beginGame();
        this.progress.readNote(this.core.readText(Progress.noteFile(file)));
        return true;
    }

    turnNote(file) {
        const note = this.core.readText(file + ".turn") || "";
        const match = /^turn (\d+)/.exec(note);
        return match ? parseInt(match[1], 10) : 0;
    }

    // The saves made under a name, newest first: [{name, time}].
    saves() {
        return this.core
            .listFolder("data/Games")
            .filter((f) => f.name.endsWith(".sav") && f.name !== "AutoSaveLast.sav")
            .map((f) => ({ name: f.name.slice(0, -4), time: f.time }));
    }

    hasAutosave() {
        return this.core.exists(kAutosaveFile);
    }

    // Died (dismantled once, whatever stood the player up again) or came home: the game is over
    // and takes no more commands.
    gameOver() {
        return this.progress.ending() !== "";
    }

    // The autosave of a game that ended, kept beside its report (REPORT.record, with its
    // notes) so that it is never offered to go on: the record's path, or null.
    retireAutosave(report) {
        if (!this.autosaveIsThisGame || !this.hasAutosave()) return null;
        const record = report.replace(/\.txt$/, "") + ".record";
        if (!this.core.rename(kAutosaveFile, record)) return null;
        for (const note of [".turn", ".progress"]) {
            if (this.core.exists(kAutosaveFile + note)) this.core.rename(kAutosaveFile + note, record + note);
        }
        this.autosaveIsThisGame = false;
        return record;
    }

    // Plays one command: {result, turnRan, autosaved}.
    command(text) {
        const before = this.zone;
        const started = performance.now();
        this.played.push(text);
        const result = this.core.processTurn(text);
        const written = this.core.genZoneInfo();
        const coreMs = performance.now() - started;
        const after = this.read(written);
        const ran = result >= 0 && turnRan(result, turnView(before), turnView(after), text);
        if (ran) ++this.turn;
        this.progress.observe(after);
        this.history.add(before, after, this.turn);
        const autosaved = ran && this.turn % kAutosaveTurns === 0 && !this.gameOver() && this.save("");
        return { result, turnRan: ran, autosaved, coreMs };
    }

    // A step the view shows to leave the world at its sides, or a step up from level 0.
    stepLeavesWorld(command) {
        const player = this.zone && this.zone.player();
        if (!player) return false;
        if (command[0] === "+" || command[0] === "-") return command[0] === "+" && player.z === 0;
        const index = "123456789".indexOf(command[0]);
        if (index < 0) return false;
        const dx = (index % 3) - 1;
        const dy = Math.floor(index / 3) - 1;
        const rect = this.zone.rect;
        const inside = (value, first, extent) => {
            const cutAtHighEdge = extent < 2 * this.zone.vision;
            return value >= 0 && (!cutAtHighEdge || value <= first + extent);
        };
        const xMoves = dx !== 0 && inside(player.x + dx, rect.x, rect.w);
        const yMoves = dy !== 0 && inside(player.y + dy, rect.y, rect.h);
        return !xMoves && !yMoves;
    }
}
