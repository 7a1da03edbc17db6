// The "Seed" setting of data/cfg/setup.cfg, which the exports do not write: the page sets it
// from its address (?seed=N; 0 removes it) and keeps every other line of the file.
const kSettingsFile = "data/cfg/setup.cfg";

function seedLineIndex(lines) {
    let inSettings = false;
    for (let i = 0; i < lines.length; ++i) {
        const line = lines[i].trim();
        if (line.startsWith("[")) {
            inSettings = /^\[\s*settings\s*\]$/i.test(line);
        } else if (inSettings && /^seed\s*=/i.test(line)) {
            return i;
        }
    }
    return -1;
}

function readSeed(text) {
    const lines = text.split(/\r?\n/);
    const index = seedLineIndex(lines);
    const match = index >= 0 ? /=\s*(\d+)\s*$/.exec(lines[index]) : null;
    return match && Number(match[1]) >= 1 ? Number(match[1]) : null;
}

// Sets the seed when value is a whole number (0 removes it); gives the seed now in effect.
export function setSeedLine(core, value) {
    let text = core.readText(kSettingsFile) || "[Settings]\n";
    if (value !== null && /^\d{1,10}$/.test(value) && Number(value) <= 2147483647) {
        const lines = text.split("\n");
        const index = seedLineIndex(lines);
        if (Number(value) === 0) {
            if (index >= 0) lines.splice(index, 1);
        } else if (index >= 0) {
            lines[index] = "Seed=" + Number(value);
        } else {
            const section = lines.findIndex((l) => /^\s*\[\s*settings\s*\]\s*$/i.test(l));
            if (section >= 0) lines.splice(section + 1, 0, "Seed=" + Number(value));
            else lines.push("[Settings]", "Seed=" + Number(value));
        }
        text = lines.join("\n");
        core.writeText(kSettingsFile, text);
    }
    return readSeed(text);
}
