// Modal dialogs over the game screen: a choice from a list, a text question, a yes/no
// question and a page of text. Each gives a promise of the answer; Escape cancels.
import { elementOf as element } from "./views.js";

const overlay = document.getElementById("overlay");
const dialog = document.getElementById("dialog");
let keyHandler = null;
// A long page scrolls by line or by page (the keys a page does not take for itself).
const kLineHeight = 20;
const kScrollKeys = {
    ArrowDown: () => kLineHeight,
    ArrowUp: () => -kLineHeight,
    j: () => kLineHeight,
    k: () => -kLineHeight,
    PageDown: (height) => height * 0.9,
    PageUp: (height) => -height * 0.9,
    Home: () => -1e9,
    End: () => 1e9,
};

// The open dialog's key handler, or null: main.js hands it every key while one is open.
export function dialogKeys() {
    return keyHandler;
}

// Every key goes to handler (a screen of its own, such as a playback) until the release it
// gives is called; a dialog opened meanwhile takes the keys while it is open.
export function holdKeys(handler) {
    keyHandler = handler;
    return () => {
        keyHandler = null;
    };
}

function open(title, build, onKey) {
    const underneath = keyHandler; // the keys go back to it when the dialog closes
    return new Promise((resolve) => {
        const close = (answer) => {
            keyHandler = underneath;
            overlay.hidden = true;
            dialog.replaceChildren();
            resolve(answer);
        };
        dialog.replaceChildren(element("h2", "", title));
        build(close);
        keyHandler = (event) => onKey(event, close);
        overlay.hidden = false;
    });
}

// The index of the item chosen (click, Enter on the selected one, or its number), null on Esc;
// the item initial is selected first.
// Each item is a text, or a text and the lines of a note under it.
export function choose(title, items, initial = 0) {
    let selected = initial >= 0 && initial < items.length ? initial : 0;
    const buttons = [];
    const mark = () => buttons.forEach((b, i) => b.classList.toggle("selected", i === selected));
    return open(
        title,
        (close) => {
            items.forEach((item, index) => {
                // An item is its text, or its text and lines that tell more about it.
                const [text, ...notes] = Array.isArray(item) ? item : [item];
                const button = element("button", "choice", `${index + 1}) ${text}`);
                for (const note of notes) if (note) button.append(element("span", "note", note));
                button.addEventListener("click", () => close(index));
                buttons.push(button);
                dialog.append(button);
            });
            dialog.append(element("div", "hint", "Up/Down and Enter, a number, or Esc"));
            mark();
        },
        (event, close) => {
            if (event.key === "Escape") close(null);
            else if (event.key === "Enter") close(selected);
            else if (event.key === "ArrowDown" || event.key === "Tab" || event.key === "j") {
                selected = (selected + 1) % items.length;
                mark();
            } else if (event.key === "ArrowUp" || event.key === "k") {
                selected = (selected + items.length - 1) % items.length;
                mark();
            } else if (/^[1-9]$/.test(event.key) && Number(event.key) <= items.length) {
                close(Number(event.key) - 1);
            }
        },
    );
}

// The text typed (Enter), null on Esc.
export function ask(title, initial = "") {
    let input = null;
    const answer = open(
        title,
        (close) => {
            input = element("input");
            input.value = initial;
            input.addEventListener("keydown", (event) => {
                event.stopPropagation();
                if (event.key === "Enter") close(input.value.trim());
                else if (event.key === "Escape") close(null);
            });
            dialog.append(input, element("div", "hint", "Enter to go ahead, Esc to cancel"));
        },
        () => {},
    );
    input.focus();
    return answer;
}

// True only for "y".
export function confirm(question) {
    return open(
        question,
        (close) => {
            const yes = element("button", "choice", "y) yes");
            const no = element("button", "choice", "n) no");
            yes.addEventListener("click", () => close(true));
            no.addEventListener("click", () => close(false));
            dialog.append(yes, no);
        },
        (event, close) => close(event.key === "y"),
    );
}

// A page of lines ([text, className] or text); any listed key gives that key, Esc gives null.
export function page(title, lines, keys = {}) {
    return open(
        title,
        (close) => {
            for (const line of lines) {
                const [text, className] = Array.isArray(line) ? line : [line, ""];
                dialog.append(element("div", className, text === "" ? " " : text));
            }
            // Each key of the page is also a button, for screens without a keyboard.
            const hint = element("div", "hint");
            for (const [key, what] of Object.entries(keys)) {
                const button = element("button", "choice", `${key.replace("Arrow", "")}: ${what}`);
                button.addEventListener("click", () => close(key));
                hint.append(button);
            }
            const back = element("button", "choice", "Esc: back");
            back.addEventListener("click", () => close(null));
            hint.append(back);
            dialog.append(hint);
        },
        (event, close) => {
            if (keys[event.key]) close(event.key);
            else if (event.key === "Escape" || (event.key === "Enter" && !keys.Enter)) close(null);
            else if (kScrollKeys[event.key]) dialog.scrollBy(0, kScrollKeys[event.key](dialog.clientHeight));
        },
    );
}
