// The game screen drawn from the model's view: status line, map, visible creatures, the line
// of the player's cell and the newest events, each redrawn only where it changed; and the
// texts of the look page.
import { buildMap, kGlyphClass, logClass } from "./glyphs.js";

function element(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
}
export { element as elementOf };

// The model's view with the lookups the drawing needs, each made once.
export class ZoneView {
    constructor(view) {
        Object.assign(this, view);
        this.byId = new Map(view.creatures.map((c) => [c.id, c]));
        this.byCell = new Map(view.cells.map((c) => [`${c.x},${c.y}`, c]));
    }
    player() {
        return this.creatures.find((c) => c.type === 2) || null;
    }
    creature(id) {
        return this.byId.get(id) || null;
    }
    cell(x, y) {
        return this.byCell.get(`${x},${y}`) || null;
    }
    others() {
        return this.creatures.filter((c) => c.type !== 2);
    }
}

// "2 D6 + 3" -> "2D6+3"; nothing -> "-".
export function shortFormula(formula) {
    let compact = formula.replace(/ /g, "");
    if (compact.startsWith("+")) compact = compact.slice(1);
    return compact === "" ? "-" : compact;
}

// The mark of a creature whose kill would count for the goal, as the terminal shows it.
export const kGoalMark = "\u2022";

// A crowd in the player's cell is named up to this many; the creature list has them all.
const kMostNamedHere = 6;

// The lines below the map: the place of the player's cell, and who shares the cell with it.
function hereLines(zone) {
    const lines = [];
    const place = zone.placeHere;
    if (place) {
        lines.push([`You are at ${place.name}` + (place.description ? `: ${place.description}` : "."), "here-place"]);
    }
    if (zone.opponents.length > 0) {
        const names = zone.opponents.slice(0, kMostNamedHere).map((id) => {
            const c = zone.creature(id);
            return c ? c.label : String(id);
        });
        const more = zone.opponents.length - names.length;
        if (more > 0) names.push(`and ${more} more`);
        lines.push([`Here with you: ${names.join(", ")}  (f: fight)`, "here-fight"]);
    }
    return lines.length > 0 ? lines : [["Nobody else is in your cell.", "dim"]];
}

// Each part of the screen keeps what it drew last, and draws again only what differs.
export class Screen {
    constructor(elements) {
        this.elements = elements;
        this.drawn = { status: null, mapShape: null, creatures: null, here: null, events: null };
        this.cells = []; // the map's spans, row by row
    }

    draw(zone) {
        this.status(zone);
        this.map(zone);
        this.creatures(zone);
        this.here(zone);
        this.events(zone);
    }

    status(zone) {
        const key = zone.status.join("  ") + (zone.lowLife ? "!" : "");
        if (key === this.drawn.status) return;
        this.drawn.status = key;
        const container = this.elements.status;
        container.replaceChildren();
        zone.status.forEach((part, i) => {
            if (i > 0) container.append("  ");
            container.append(element("span", zone.lowLife && part.startsWith("LP ") ? "part low-life" : "part", part));
        });
    }

    map(zone) {
        const rows = buildMap(zone);
        const player = zone.player();
        const shape = `${player ? player.z : ""}|${zone.rect.x},${zone.rect.y},${zone.rect.w},${zone.rect.h}`;
        if (shape !== this.drawn.mapShape) {
            this.drawn.mapShape = shape;
            this.buildMapRows(rows, player);
            return;
        }
        rows.forEach((row, r) =>
            row.forEach((cell, c) => {
                const span = this.cells[r][c];
                const className = "cell " + kGlyphClass[cell.kind];
                if (span.textContent !== cell.glyph) span.textContent = cell.glyph;
                if (span.className !== className) span.className = className;
            }),
        );
    }

    buildMapRows(rows, player) {
        const container = this.elements.map;
        container.replaceChildren(element("div", "map-title", player ? `Level ${player.z}` : ""));
        this.cells = rows.map((row) => {
            const line = element("div", "map-row");
            const spans = row.map((cell) => {
                const span = element("span", "cell " + kGlyphClass[cell.kind], cell.glyph);
                span.dataset.x = cell.x;
                span.dataset.y = cell.y;
                return span;
            });
            line.append(...spans);
            container.append(line);
            return spans;
        });
    }

    creatures(zone) {
        const player = zone.player();
        const others = zone.others();
        // The model's mark after the ID of each creature whose kill would count.
        const counting = new Set(zone.counting);
        const rows = others.map((c) => {
            const here = player && c.x === player.x && c.y === player.y && c.z === player.z;
            const values = [
                counting.has(c.id) ? `${c.id} ${kGoalMark}` : c.id,
                c.shownName ?? c.name,
                `L${c.z}`,
                `${c.x},${c.y}`,
                `${c.curLifePoints}/${c.lifePoints}`,
                `Att ${shortFormula(c.attack)}`,
                `Dmg ${shortFormula(c.damage)}`,
            ];
            return { id: c.id, here, values: values.map(String) };
        });
        const key = JSON.stringify(rows);
        if (key === this.drawn.creatures) return;
        this.drawn.creatures = key;
        const container = this.elements.creatures;
        const legend = others.some((c) => counting.has(c.id)) ? `  ${kGoalMark} a kill counts` : "";
        container.replaceChildren(element("div", "panel-title", `Visible creatures (${others.length})${legend}`));
        const table = element("table", "creatures");
        for (const row of rows) {
            const tr = element("tr", row.here ? "here" : "");
            tr.dataset.id = row.id;
            tr.append(...row.values.map((value) => element("td", "", value)));
            table.append(tr);
        }
        container.append(table);
        if (others.length === 0) container.append(element("div", "dim", "Nobody in sight."));
    }

    here(zone) {
        const lines = hereLines(zone);
        const key = JSON.stringify(lines);
        if (key === this.drawn.here) return;
        this.drawn.here = key;
        this.elements.here.replaceChildren(...lines.map(([text, kind]) => element("div", kind, text)));
    }

    // The newest entries of the history, each with the turn it happened in.
    events(zone) {
        const key = zone.eventsTitle + JSON.stringify(zone.events);
        if (key === this.drawn.events) return;
        this.drawn.events = key;
        const container = this.elements.events;
        container.replaceChildren(element("div", "panel-title", zone.eventsTitle));
        for (const [text, action] of zone.events) container.append(element("div", "event " + logClass(action), text));
        if (zone.events.length === 0) container.append(element("div", "dim", "Nothing has happened in sight yet."));
    }
}

// History rows as page lines, or the line that says there are none.
export function historyLines(rows, ownOnly) {
    if (rows.length > 0) return rows.map(([text, action]) => [text, logClass(action)]);
    return [[ownOnly ? "Nothing has happened to you yet." : "Nothing has happened in sight yet.", "dim"]];
}
