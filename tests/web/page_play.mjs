// The page's model under node: plays a list of the page's actions through the model as the page
// does (web/model.js over build/web/node/DrovaModel.node.js, with the page's core module), and
// writes what the model played as a batch script and the files of data/Games, so that
// drova --batch can play the same and its files be compared with the page's.
//
// Usage: node page_play.mjs WEB-BUILD ACTIONS OUT-FOLDER [--seed N]
// An action a line: ":player TYPE", ":new", ":save NAME", ":load [NAME]" (none: the
// autosave), ":leave" (the page is left), "REST", "FIGHT" (the first target, else a wait), or
// a command as the page passes it ("8", "-5", "WAIT"). A game that is over is ended at once and
// a new one begun, as the page's end screen does when N is pressed.
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

import { Model } from "../../web/model.js";

const [build, actionsFile, out, ...rest] = process.argv.slice(2);
const seedAt = rest.indexOf("--seed");
const seed = seedAt >= 0 ? rest[seedAt + 1] : "";
const require = createRequire(import.meta.url);
const wasm = new WebAssembly.Module(readFileSync(path.join(build, "site/DrovaCore.wasm")));
const model = await Model.load(
    require(path.resolve(build, "node/DrovaModel.node.js")),
    require(path.resolve(build, "site/DrovaCore.js")),
    wasm,
    { print: () => {}, printErr: () => {} },
);

const started = model.start(seed);
if (!started.ok) throw new Error(started.error);

function act(line) {
    const [word, ...words] = line.split(" ");
    const argument = words.join(" ");
    switch (word) {
        case ":player":
            return { ok: model.setPlayerType(argument), over: false };
        case ":new":
            return model.newGame();
        case ":save":
            return model.save(argument);
        case ":load":
            return model.load(argument);
        case ":leave":
            model.leaving();
            return { ok: true, over: false };
        case "REST":
            return model.rest();
        case "FIGHT": {
            const fight = model.fight();
            return model.command(fight.ok ? "FIGHT " + fight.targets[0].id : "WAIT");
        }
        default:
            return model.command(line);
    }
}

let ended = 0;
for (const line of readFileSync(actionsFile, "utf8").split("\n")) {
    if (line.trim() === "" || line.startsWith("#")) continue;
    const answer = act(line.trim());
    model.autosave(); // as the page does once it has drawn the turn
    if (answer.ok === false) throw new Error(`${line}: ${JSON.stringify(answer)}`);
    if (answer.over && !model.view().over) throw new Error(`${line}: over, but the view goes on`);
    if (answer.over) {
        model.end();
        model.newGame();
        ++ended;
    }
}

mkdirSync(path.join(out, "Games"), { recursive: true });
writeFileSync(path.join(out, "played.txt"), model.played().join("\n") + "\n");
const FS = model.module.FS;
for (const name of FS.readdir("/drova/data/Games")) {
    if (name === "." || name === "..") continue;
    writeFileSync(path.join(out, "Games", name), FS.readFile("/drova/data/Games/" + name));
}
const view = model.view();
console.log(`${model.played().length} lines played, ${ended} games ended, at ${view.status.join("  ")}`);
