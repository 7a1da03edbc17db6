// The screen of the game drawn from the zone: status line, map, visible creatures, the
// creatures of the player's cell, the newest events; and the texts of the look and log views.
import { buildMap, kGlyphClass, logClass } from "./glyphs.js";
import { kGoalPlaces } from "./progress.js";

// Low on life: a third of the life points or less, shown in the warning colour.
const kLowLifeDivisor = 3;

const kNewestEvents = 8;

function element(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
}

// "2 D6 + 3" -> "2D6+3"; nothing -> "-".
export function shortFormula(formula) {
    let compact = formula.replace(/ /g, "");
    if (compact.startsWith("+")) compact = compact.slice(1);
    return compact === "" ? "-" : compact;
}

export function creatureLabel(creature) {
    return `${creature.name} (${creature.id})`;
}

export function lowOnLife(player) {
    return player.lifePoints > 0 && player.curLifePoints * kLowLifeDivisor <= player.lifePoints;
}

// The parts of the status line, as the terminal client shows them.
export function statusParts(zone, turn, seed, progress) {
    const p = zone.player();
    if (!zone.hasGame || !p) return ["No game is running"];
    const parts = [`Level ${p.z} at ${p.x},${p.y}`, `LP ${p.curLifePoints}/${p.lifePoints}`,
        `AP ${zone.actionPoints}/${zone.actionCredit}`, `Exp lv ${p.level}`, `Kills ${p.kills}`,
        `Turn ${turn}`];
    if (progress) parts.push(`Places ${progress.placesVisited()}/${kGoalPlaces}`);
    if (seed) parts.push(`Seed ${seed}`);
    return parts;
}

function drawStatus(zone, turn, seed, progress, container) {
    const player = zone.player();
    const low = player && lowOnLife(player);
    container.replaceChildren();
    statusParts(zone, turn, seed, progress).forEach((part, i) => {
        if (i > 0) container.append("  ");
        container.append(low && part.startsWith("LP ") ? element("span", "low-life", part) : part);
    });
}

function drawMap(zone, container) {
    const player = zone.player();
    container.replaceChildren();
    const title = element("div", "map-title", player ? `Level ${player.z}` : "");
    container.append(title);
    for (const row of buildMap(zone)) {
        const line = element("div", "map-row");
        for (const cell of row) {
            const span = element("span", "cell " + kGlyphClass[cell.kind], cell.glyph);
            span.dataset.x = cell.x;
            span.dataset.y = cell.y;
            line.append(span);
        }
        container.append(line);
    }
}

function drawCreatures(zone, container) {
    const player = zone.player();
    const others = zone.others();
    container.replaceChildren(element("div", "panel-title", `Visible creatures (${others.length})`));
    const table = element("table", "creatures");
    for (const c of others) {
        const row = element("tr");
        row.dataset.id = c.id;
        if (player && c.x === player.x && c.y === player.y && c.z === player.z) row.className = "here";
        for (const value of [c.id, c.name, `L${c.z}`, `${c.x},${c.y}`,
            `${c.curLifePoints}/${c.lifePoints}`, `Att ${shortFormula(c.attack)}`,
            `Dmg ${shortFormula(c.damage)}`]) {
            row.append(element("td", "", String(value)));
        }
        table.append(row);
    }
    container.append(table);
    if (others.length === 0) container.append(element("div", "dim", "Nobody in sight."));
}

export function hereText(zone) {
    const opponents = zone.opponents();
    if (opponents.length > 0) {
        const names = opponents.map((id) => {
            const c = zone.creature(id);
            return c ? creatureLabel(c) : String(id);
        });
        return `Here with you: ${names.join(", ")}  (f: fight)`;
    }
    const place = zone.placeHere();
    if (place) return `You are at ${place.name}` + (place.description ? `: ${place.description}` : ".");
    return "Nobody else is in your cell.";
}

// "20:33:12 ATTACK Name (id): description", the owner left out when the text names it.
export function logRow(entry, zone) {
    const time = entry.date.length > 9 ? entry.date.slice(9) : entry.date;
    const owner = zone ? zone.creature(entry.ownerId) : null;
    const named = entry.description.includes(`(${entry.ownerId})`);
    const who = owner && !named ? creatureLabel(owner) + ": " : "";
    return `${time} ${entry.action} ${who}${entry.description}`;
}

// "T12 ATTACK Hero (1) Damaged Orc (12)": a log row with the turn in place of the time.
export function historyRow(line, zone) {
    const row = logRow(line.entry, zone);
    const blank = row.indexOf(" ");
    return `T${line.turn}` + (blank < 0 ? " " + row : row.slice(blank));
}

// The newest entries of the history, each with the turn it was first seen on.
function drawEvents(zone, history, container) {
    container.replaceChildren(element("div", "panel-title", "Newest events (T: the turn; H: all of them)"));
    const lines = history.lines.slice(-kNewestEvents).reverse();
    for (const line of lines) {
        container.append(element("div", "event " + logClass(line.entry.action), historyRow(line, zone)));
    }
    if (lines.length === 0) container.append(element("div", "dim", "Nothing has happened in sight yet."));
}

// The history newest first as page lines, only the player's own entries when ownOnly.
export function historyLines(history, zone, ownOnly) {
    const player = zone.player();
    const lines = history.lines
        .filter((l) => !ownOnly || (player && l.entry.ownerId === player.id))
        .reverse()
        .map((l) => [historyRow(l, zone), logClass(l.entry.action)]);
    if (lines.length > 0) return lines;
    return [[ownOnly ? "Nothing has happened to you yet." : "Nothing has happened in sight yet.", "dim"]];
}

export function drawGame(session, seed, screen) {
    const zone = session.zone;
    drawStatus(zone, session.turn, seed, session.progress, screen.status);
    drawMap(zone, screen.map);
    drawCreatures(zone, screen.creatures);
    screen.here.textContent = hereText(zone);
    screen.here.className =
        "line " + (zone.opponents().length ? "here-fight" : zone.placeHere() ? "here-place" : "dim");
    drawEvents(zone, session.history, screen.events);
}

// Every value of a creature, as [name, value] pairs.
export function infoLines(c) {
    return [
        ["Name", creatureLabel(c)],
        ["Kind", c.type === 2 ? "you" : c.type === 1 ? "creature" : "thing"],
        ["Description", c.description || "-"],
        ["Position", `level ${c.z}, cell ${c.x},${c.y}`],
        ["Life points", `${c.curLifePoints} of ${c.lifePoints}`],
        ["Vision", String(c.vision)],
        ["Attack", shortFormula(c.attack)],
        ["Damage", shortFormula(c.damage)],
        ["Dodging", shortFormula(c.dodging)],
        ["Regeneration", shortFormula(c.regeneration)],
        ["Armour", shortFormula(c.armor)],
        ["Level", String(c.level)],
        ["Experience", `${c.xp} (practice ${c.pxp}, improvement ${c.ip})`],
        ["Kills", String(c.kills)],
    ];
}

export function elementOf(tag, className, text) {
    return element(tag, className, text);
}
