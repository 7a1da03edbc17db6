// Plays a command script on the WebAssembly core under node through the twelve exports alone,
// and prints one line per command and digests that other builds' runs compare with.
//
// Usage: node play.mjs MODULE [--seed N] [--checkpoint TURNS] [SCRIPT]   (no SCRIPT: stdin)
//   MODULE: the node build of the core (build/web/node/DrovaCore.node.js)
//
// The script holds one command per line, as the batch mode of drova reads them: blank lines and
// lines starting with "#" are skipped; a line is a game command passed to ProcessTurn as it is
// ("8", "-5", "WAIT", "FIGHT 12"), or a meta command: ":new", ":save [PATH]", ":load [PATH]"
// (no PATH: the autosave; paths are relative to the game directory of the virtual file
// system; the turn count is kept beside a save in PATH.turn), ":zone" (prints the zone document, dates masked), ":seed N" (for the next :new or
// :load; 0 removes it), ":player TYPE". The first game is the one Setup builds.
//
// Output: "LINE COMMAND -> ANSWER | turn T | zone Z" for each command, Z the digest of the zone
// document written after it; with --checkpoint N also "checkpoint turn T save S" after every
// N-th turn; at the end "digest S", the digest of the running game's save text. A digest is
// FNV-1a 64 in sixteen hexadecimal digits, of the text with what stands between <Date> and
// </Date> left out and CR LF read as LF. Exit status 1 when a meta command fails, 2 on wrong
// arguments.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

import { Core, kAutosaveFile, kZoneInfoFile } from "../../web/core.js";
import { setSeedLine } from "../../web/settings.js";
import { turnRan } from "../../web/turns.js";

const kDigestFile = "data/tmp/digest.sav";

export function maskDates(text) {
    return text.replace(/<Date>[^<]*<\/Date>/g, "<Date></Date>").replace(/\r\n/g, "\n");
}

export function digest(text) {
    let state = 0xcbf29ce484222325n;
    for (const byte of Buffer.from(maskDates(text), "utf8")) {
        state = ((state ^ BigInt(byte)) * 0x100000001b3n) & 0xffffffffffffffffn;
    }
    return state.toString(16).padStart(16, "0");
}

// What turnRan needs, read from the zone document's text.
function turnView(xml) {
    const ap = /<AP>(-?\d+) \/ (-?\d+)/.exec(xml);
    const info = [...xml.matchAll(/<INFO>([\s\S]*?)<\/INFO>/g)].find((m) =>
        m[1].includes("<Type>2</Type>"),
    );
    const value = (name) => Number(new RegExp(`<${name}>(-?\\d+)</${name}>`).exec(info[1])[1]);
    return {
        actionPoints: ap ? Number(ap[1]) : 0,
        actionCredit: ap ? Number(ap[2]) : 0,
        player: info ? { x: value("X"), y: value("Y"), z: value("Z") } : null,
    };
}

class Runner {
    constructor(core, checkpoint) {
        this.core = core;
        this.checkpoint = checkpoint;
        this.turn = 0;
        this.zone = this.writeZone();
        this.pendingSeed = null;
    }

    writeZone() {
        this.core.genZoneInfo();
        return this.core.readText(kZoneInfoFile) || "";
    }

    saveDigest() {
        if (this.core.saveGame(this.core.path(kDigestFile)) !== 0) return "none";
        return digest(this.core.readText(kDigestFile));
    }

    file(argument) {
        return argument === "" ? "" : this.core.path(argument);
    }

    // The note of the turn count beside a save, as the front ends keep it.
    turnNote(argument) {
        return (argument === "" ? kAutosaveFile : argument) + ".turn";
    }

    // A meta command: null when it went well, else the reason.
    meta(name, argument, print) {
        const core = this.core;
        switch (name) {
            case ":new":
                core.newGame();
                this.turn = 0;
                return null;
            case ":save":
                if (core.saveGame(this.file(argument)) !== 0) return "the game could not be saved";
                core.writeText(this.turnNote(argument), `turn ${this.turn}\n`);
                return null;
            case ":load": {
                if (core.loadGame(this.file(argument)) !== 0) return `${argument || "the autosave"} does not load`;
                const note = /^turn (\d+)/.exec(core.readText(this.turnNote(argument)) || "");
                this.turn = note ? Number(note[1]) : 0;
                return null;
            }
            case ":zone":
                print(maskDates(this.zone).trimEnd());
                return null;
            case ":seed":
                if (!/^\d+$/.test(argument)) return "a seed is a whole number (0 removes it)";
                setSeedLine(core, argument);
                return null;
            case ":player": {
                const types = core.playerTypes();
                if (!types.includes(argument)) return `no player type "${argument}" (the types are: ${types.join(", ")})`;
                return core.setSetting(core.getSetting()[0], argument) === 0 ? null : "the settings file could not be written";
            }
            default:
                return `unknown meta command ${name} (known: :new :save :load :zone :seed :player)`;
        }
    }

    command(text) {
        const before = turnView(this.zone);
        const result = this.core.processTurn(text);
        this.zone = this.writeZone();
        const ran = result >= 0 && turnRan(result, before, turnView(this.zone), text);
        if (ran) ++this.turn;
        return { result, ran };
    }

    run(script, print) {
        const lines = script.split("\n");
        for (let number = 1; number <= lines.length; ++number) {
            const line = lines[number - 1].trim();
            if (line === "" || line.startsWith("#")) continue;
            const echo = `${number} ${line} -> `;
            let answer = "ok";
            let ran = false;
            if (line.startsWith(":")) {
                const [name] = line.split(/\s+/, 1);
                const failure = this.meta(name, line.slice(name.length).trim(), print);
                if (failure !== null) {
                    print(`${echo}failed: ${failure}`);
                    return 1;
                }
                // As the batch mode: a new or loaded game is shown at once; a save (which trims
                // the log entries the view shows) and the settings show with the next command.
                if (name === ":new" || name === ":load") this.zone = this.writeZone();
            } else {
                ({ result: answer, ran } = this.command(line));
            }
            print(`${echo}${answer} | turn ${this.turn} | zone ${digest(this.zone)}`);
            if (ran && this.checkpoint > 0 && this.turn % this.checkpoint === 0) {
                print(`checkpoint turn ${this.turn} save ${this.saveDigest()}`);
            }
        }
        print(`digest ${this.saveDigest()}`);
        return 0;
    }
}

function parseArguments(args) {
    const options = { module: args[0], seed: null, checkpoint: 0, script: null };
    for (let i = 1; i < args.length; ++i) {
        if (args[i] === "--seed" && i + 1 < args.length) options.seed = args[++i];
        else if (args[i] === "--checkpoint" && /^\d+$/.test(args[i + 1] || "")) options.checkpoint = Number(args[++i]);
        else if (!args[i].startsWith("--") && options.script === null) options.script = args[i];
        else return null;
    }
    return options.module ? options : null;
}

async function main() {
    const options = parseArguments(process.argv.slice(2));
    if (!options) {
        console.error("usage: node play.mjs MODULE [--seed N] [--checkpoint TURNS] [SCRIPT]");
        return 2;
    }
    const factory = createRequire(import.meta.url)(path.resolve(options.module));
    // The core's own messages (its runtime's) go to stderr, away from the transcript.
    const core = await Core.load(factory, { print: (t) => console.error(t), printErr: (t) => console.error(t) });
    if (options.seed !== null) setSeedLine(core, options.seed);
    core.setup();
    const script = readFileSync(options.script ?? 0, "utf8");
    const out = [];
    const status = new Runner(core, options.checkpoint).run(script, (line) => out.push(line));
    process.stdout.write(out.join("\n") + "\n");
    return status;
}

process.exitCode = await main();
