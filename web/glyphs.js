// The map's glyphs and colours, as docs/playing.md gives them: one glyph per cell of the zone
// rectangle, +Y up the screen. The colours are CSS classes of style.css.

const kMostCountShown = 9;
const kGlyphAbove = "'";
const kGlyphBelow = ",";

// Kind of cell -> CSS class.
export const kGlyphClass = {
    empty: "g-empty", // "."
    player: "g-player", // "@"
    playerInCompany: "g-player-company", // "@" reversed: creatures share the player's cell
    creatureHere: "g-creature-here", // their count, red: some on the player's level
    creatureElsewhere: "g-creature-elsewhere", // magenta: all on other levels
    specialHere: "g-special-here", // "*" a special place on the player's level
    specialAbove: "g-special-above", // "'" one on a level above (smaller Z), a mark high in the cell
    specialBelow: "g-special-below", // "," one below (larger Z), a mark low in the cell
};

// Log entry kinds by their action, as the events are coloured.
export function logClass(action) {
    const kinds = {
        KILL: "log-kill",
        ATTACK: "log-attack",
        COMBAT: "log-combat",
        "MOVE TO": "log-move",
        MOVEMENT: "log-move",
        NOTHING: "log-idle",
    };
    return kinds[action] || "log-other";
}

function specialGlyph(cell, playerZ) {
    let above = false;
    let below = false;
    for (const place of cell.specials) {
        if (place.z === playerZ) {
            return { glyph: "*", kind: "specialHere" };
        }
        if (place.z < playerZ) above = true;
        else below = true;
    }
    if (above) return { glyph: kGlyphAbove, kind: "specialAbove" };
    return below ? { glyph: kGlyphBelow, kind: "specialBelow" } : { glyph: ".", kind: "empty" };
}

function cellGlyph(zone, cell, player) {
    let count = 0;
    let onPlayerLevel = false;
    for (const id of cell.ids) {
        if (id === player.id) continue;
        const creature = zone.creature(id);
        ++count;
        onPlayerLevel = onPlayerLevel || (creature !== null && creature.z === player.z);
    }
    if (cell.x === player.x && cell.y === player.y) {
        return { glyph: "@", kind: count > 0 ? "playerInCompany" : "player" };
    }
    if (count > 0) {
        return {
            glyph: count > kMostCountShown ? "+" : String(count),
            kind: onPlayerLevel ? "creatureHere" : "creatureElsewhere",
        };
    }
    return specialGlyph(cell, player.z);
}

// The map as rows from the top (largest Y), each a list of {x, y, glyph, kind}; zone is a
// ZoneView of views.js.
export function buildMap(zone) {
    const player = zone.player();
    if (!zone.hasGame || !player || zone.rect.w < 0 || zone.rect.h < 0) {
        return [];
    }
    const rows = [];
    for (let y = zone.rect.y + zone.rect.h; y >= zone.rect.y; --y) {
        const row = [];
        for (let x = zone.rect.x; x <= zone.rect.x + zone.rect.w; ++x) {
            const cell = zone.cell(x, y);
            const glyph = cell ? cellGlyph(zone, cell, player) : { glyph: " ", kind: "empty" };
            row.push({ x, y, ...glyph });
        }
        rows.push(row);
    }
    return rows;
}
