// The keys of the terminal client: keypad digits, vi-keys and arrows for steps, < > for levels.

// Step commands are keypad digits: 8 is +Y (up the screen), 6 is +X.
const kStepKeys = {
    8: "8",
    2: "2",
    4: "4",
    6: "6",
    7: "7",
    9: "9",
    1: "1",
    3: "3",
    k: "8",
    j: "2",
    h: "4",
    l: "6",
    y: "7",
    u: "9",
    b: "1",
    n: "3",
    ArrowUp: "8",
    ArrowDown: "2",
    ArrowLeft: "4",
    ArrowRight: "6",
    Home: "7",
    PageUp: "9",
    End: "1",
    PageDown: "3",
    "<": "+5",
    ">": "-5",
};

// The keypad with NumLock off reports its keys by code, not by digit.
const kKeypadCodes = {
    Numpad8: "8",
    Numpad2: "2",
    Numpad4: "4",
    Numpad6: "6",
    Numpad7: "7",
    Numpad9: "9",
    Numpad1: "1",
    Numpad3: "3",
};

const kActionKeys = {
    f: "fight",
    w: "wait",
    ".": "wait",
    5: "wait",
    Clear: "wait",
    R: "rest",
    x: "look",
    m: "log",
    H: "messages",
    I: "idle",
    S: "save",
    L: "load",
    N: "new",
    F: "recordings",
    "?": "help",
};

// What a key press asks for: {step: command}, {action: name} or null.
export function keyAction(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return null;
    if (event.code === "Numpad5") return { action: "wait" };
    if (kKeypadCodes[event.code]) return { step: kKeypadCodes[event.code] };
    if (kStepKeys[event.key]) return { step: kStepKeys[event.key] };
    if (kActionKeys[event.key]) return { action: kActionKeys[event.key] };
    return null;
}

// The step toward a clicked cell: one cell in the direction of (dx, dy), null for the own cell.
export function stepToward(dx, dy) {
    const sx = Math.sign(dx);
    const sy = Math.sign(dy);
    if (sx === 0 && sy === 0) return null;
    return String(5 + sx + 3 * sy);
}
