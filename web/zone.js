// The zone document (data/tmp/zi.xml) read with the browser's XML parser into plain objects.

function text(element, name) {
    const child = element.getElementsByTagName(name)[0];
    return child ? child.textContent : "";
}

function number(element, name) {
    const value = parseInt(text(element, name), 10);
    return Number.isNaN(value) ? 0 : value;
}

function directChildren(element, name) {
    return Array.from(element.children).filter((child) => child.tagName === name);
}

// "n:3 Temple" -> [3, "Temple"]
function levelAndName(value) {
    const match = /^n:(-?\d+) (.*)$/s.exec(value);
    return match ? [parseInt(match[1], 10), match[2]] : [0, value];
}

function readCell(area) {
    const cell = { x: number(area, "x"), y: number(area, "y"), ids: [], specials: [] };
    let place = null;
    for (const child of area.children) {
        if (child.tagName === "id") {
            cell.ids.push(parseInt(child.textContent, 10));
        } else if (child.tagName === "Special") {
            const [z, name] = levelAndName(child.textContent);
            place = { z, name, description: "" };
            cell.specials.push(place);
        } else if (child.tagName === "SpecialDesc" && place) {
            place.description = child.textContent;
        }
    }
    return cell;
}

function readCreature(info) {
    const [, name] = levelAndName(text(info, "Name"));
    return {
        id: number(info, "ID"),
        name,
        type: number(info, "Type"),
        x: number(info, "X"),
        y: number(info, "Y"),
        z: number(info, "Z"),
        description: text(info, "Description"),
        vision: number(info, "Vision"),
        attack: text(info, "Attack"),
        damage: text(info, "Damage"),
        dodging: text(info, "Dodging"),
        regeneration: text(info, "Regenate"),
        armor: text(info, "Armor"),
        lifePoints: number(info, "LifePoints"),
        curLifePoints: number(info, "CurLifePoints"),
        level: number(info, "Level"),
        pxp: number(info, "pxp"),
        xp: number(info, "xp"),
        ip: number(info, "ip"),
        kills: number(info, "NrKill"),
    };
}

function readEvent(event) {
    return {
        ownerId: number(event, "ID"),
        date: text(event, "Date"),
        action: text(event, "Action"),
        description: text(event, "Description"),
    };
}

export const kPlayerType = 2;

// The zone of a document's text; throws on a document that is not well-formed.
export function parseZone(xml) {
    const document = new DOMParser().parseFromString(xml, "application/xml");
    const root = document.documentElement;
    if (root.getElementsByTagName("parsererror").length > 0 || root.tagName !== "ZoneInfo") {
        throw new Error("the zone document is not well-formed");
    }
    const zone = new Zone();
    zone.hasGame = root.children.length > 0;
    if (!zone.hasGame) {
        return zone;
    }
    zone.vision = number(root, "Vision");
    const rect = root.getElementsByTagName("GridRect")[0];
    zone.rect = { x: number(rect, "x"), y: number(rect, "y"), w: number(rect, "w"), h: number(rect, "h") };
    const ap = /(-?\d+)\s*\/\s*(-?\d+)/.exec(text(root, "AP"));
    zone.actionPoints = ap ? parseInt(ap[1], 10) : 0;
    zone.actionCredit = ap ? parseInt(ap[2], 10) : 0;
    zone.cells = directChildren(root, "Area").map(readCell);
    zone.creatures = directChildren(root, "INFO").map(readCreature);
    zone.events = Array.from(root.getElementsByTagName("Event")).map(readEvent);
    zone.fightTargets = Array.from(root.getElementsByTagName("TargetID")).map((t) =>
        parseInt(t.textContent, 10),
    );
    return zone;
}

export class Zone {
    constructor() {
        this.hasGame = false;
        this.vision = 0;
        this.rect = { x: 0, y: 0, w: -1, h: -1 };
        this.actionPoints = 0;
        this.actionCredit = 0;
        this.cells = [];
        this.creatures = []; // nearest first, the player last of its own cell
        this.events = []; // per creature in that order, each newest first
        this.fightTargets = []; // the player itself last
    }
    player() {
        return this.creatures.find((c) => c.type === kPlayerType) || null;
    }
    creature(id) {
        return this.creatures.find((c) => c.id === id) || null;
    }
    cell(x, y) {
        return this.cells.find((c) => c.x === x && c.y === y) || null;
    }
    others() {
        return this.creatures.filter((c) => c.type !== kPlayerType);
    }
    // The fight targets other than the player itself.
    opponents() {
        const player = this.player();
        return this.fightTargets.filter((id) => !player || id !== player.id);
    }
    // The special place of the player's own cell and level.
    placeHere() {
        const player = this.player();
        const cell = player && this.cell(player.x, player.y);
        return (cell && cell.specials.find((s) => s.z === player.z)) || null;
    }
    playerLog() {
        const player = this.player();
        return player ? this.events.filter((e) => e.ownerId === player.id) : [];
    }
    // Every entry, newest first; entries of one second keep the document order.
    eventsNewestFirst() {
        const key = (e) => {
            const m = /^(\d\d)\/(\d\d)\/(\d\d) (\d\d):(\d\d):(\d\d)$/.exec(e.date);
            return m ? m[3] + m[1] + m[2] + m[4] + m[5] + m[6] : "";
        };
        return this.events
            .map((e, index) => ({ e, index, k: key(e) }))
            .sort((a, b) => (a.k === b.k ? a.index - b.index : a.k < b.k ? 1 : -1))
            .map((item) => item.e);
    }
}
