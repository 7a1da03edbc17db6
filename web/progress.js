// The goal, the score and the end of a game, as the terminal client follows them
// (frontend/progress.cpp, with the same numbers): the deepest level reached, the special places
// visited, the blow that ended the game, and the note kept beside a save (NAME.sav.progress, in
// the same format) so that a loaded game keeps its goal.

// The goal: visit this many special places of the deep (a cell and level each), kill this many
// creatures, and climb back to level 0 alive.
export const kGoalPlaces = 3;
export const kGoalKills = 3;
export const kHomeLevel = 0;

// The score: kPlacePoints for every place visited, kDepthPoints for every level of the deepest
// one reached, kKillPoints for every kill; the goal adds kGoalPoints and a bonus of kQuickBonus
// less one point for every turn taken (never below 0).
export const kPlacePoints = 100;
export const kDepthPoints = 50;
export const kKillPoints = 10;
export const kGoalPoints = 1000;
export const kQuickBonus = 500;

const kDismantled = " dismantled ";
const kNoteExtension = ".progress";

const entryKey = (e) => `${e.ownerId}|${e.date}|${e.description}`;

// The label of the killer when the entry is a KILL entry saying the player was dismantled.
export function killerOf(entry, player) {
    const tail = `${kDismantled}${player.name} (${player.id})`;
    const text = entry.description;
    if (entry.action !== "KILL" || text.length <= tail.length || !text.endsWith(tail)) return null;
    return text.slice(0, text.length - tail.length);
}

export class Progress {
    constructor() {
        this.oldKills = new Set(); // KILL entries naming the player when the game began
        this.places = new Set(); // "x,y,z"
        this.killer = "";
        this.lifeGone = false;
        this.returned = false;
        this.deepest = 0;
    }

    // A game starts or is loaded: a kill of the player the view already holds is history.
    static begin(zone) {
        const progress = new Progress();
        const player = zone.player();
        if (!player) return progress;
        for (const entry of zone.events) {
            if (killerOf(entry, player) !== null) progress.oldKills.add(entryKey(entry));
        }
        progress.observe(zone);
        return progress;
    }

    // The view after a command: a new level, a place visited, the player dismantled or home.
    observe(zone) {
        const player = zone.player();
        if (!player || this.ending() !== "") return;
        for (const entry of zone.events) {
            const by = killerOf(entry, player);
            if (by !== null && !this.oldKills.has(entryKey(entry))) {
                this.killer = by;
                return;
            }
        }
        if (player.curLifePoints <= 0) {
            this.lifeGone = true;
            return;
        }
        this.deepest = Math.max(this.deepest, player.z);
        if (zone.placeHere()) this.places.add(`${player.x},${player.y},${player.z}`);
        this.returned =
            player.z === kHomeLevel && this.places.size >= kGoalPlaces && player.kills >= kGoalKills;
    }

    dead() {
        return this.killer !== "" || this.lifeGone;
    }
    // "died", "returned" or "" while the game goes on.
    ending() {
        return this.dead() ? "died" : this.returned ? "returned" : "";
    }
    placesVisited() {
        return this.places.size;
    }
    score(kills, turns) {
        let score = kPlacePoints * this.places.size + kDepthPoints * this.deepest + kKillPoints * kills;
        if (this.returned) score += kGoalPoints + Math.max(0, kQuickBonus - turns);
        return score;
    }

    static noteFile(saveFile) {
        return saveFile + kNoteExtension;
    }
    // "deepest 3", then one "place X Y Z" line per place visited.
    noteText() {
        const places = [...this.places].map((p) => `place ${p.replace(/,/g, " ")}\n`);
        return `deepest ${this.deepest}\n` + places.join("");
    }
    // Reads a note back into this progress; false (and nothing changed) when it does not read.
    readNote(text) {
        const lines = (text || "").split("\n").filter((line, i, all) => line !== "" || i < all.length - 1);
        const first = /^deepest (\d+)$/.exec(lines[0] || "");
        if (!first) return false;
        const read = [];
        for (const line of lines.slice(1)) {
            const place = /^place (-?\d+) (-?\d+) (-?\d+)$/.exec(line);
            if (!place) return false;
            read.push(`${place[1]},${place[2]},${place[3]}`);
        }
        this.deepest = Math.max(this.deepest, Number(first[1]));
        read.forEach((p) => this.places.add(p));
        return true;
    }
}
