// The playback of a recording given to the page: the recorded game drawn as it was, a turn at a
// time, playing at a chosen speed or paused, or straight to its end, which tells how the game
// ended. The model replays it (every save and checkpoint compared as it goes); the running game
// waits under it and is drawn again when the playback is left.
import { holdKeys, page } from "./dialogs.js";
import { ZoneView } from "./views.js";

const kSpeeds = [1, 2, 4, 8, 16, 32]; // turns per second
const kFirstSpeed = 2;
const kTurnsPerDraw = 25; // on the way to the end, the screen is drawn every so many turns
const kHints = "space: play/pause  .: next turn  End: to the end  + -: speed  Esc: back";

function statusText(name, answer, playing, speed) {
    const { replay } = answer;
    const head = `Replay of ${name}: turn ${answer.turn}, ${replay.matched} ${replay.matched === 1 ? "save or checkpoint matches" : "saves and checkpoints match"}`;
    if (replay.problem) return `${head}; STOPPED: ${replay.problem}  Esc: back`;
    if (replay.finished) return `${head}; the end: ${replay.ending[0]}  Esc: back to your game`;
    return `${head}; ${playing ? `playing, ${kSpeeds[speed]} turns/s` : "paused"}  ${kHints}`;
}

// The lines of the page that ends the playback: how the game ended, then the verdict of the
// verification made when the recording was given.
function endingLines(answer, verdict) {
    const { ending, problem } = answer.replay;
    const lines = ending.map((line, i) => (i === 0 ? [line, problem ? "warning" : "good"] : line));
    return [...lines, "", ["The verification of the whole file:", "dim"], ...verdict];
}

// Plays the recording at path back on screen until Esc; gives the reason when it cannot be
// played at all, else null. verdict: the lines its verification gave.
export function playBack({ model, screen, message, bars }, path, name, verdict) {
    let answer = model.replayOpen(path);
    if (!answer.ok) return Promise.resolve(answer.error);
    let playing = false;
    let toTheEnd = false;
    let speed = kFirstSpeed;
    let timer = null;
    let endShown = false;
    window.drova.replay = answer;

    const draw = () => {
        screen.draw(new ZoneView(answer));
        message.textContent = statusText(name, answer, playing || toTheEnd, speed);
        message.className = "line " + (answer.replay.problem ? "warning" : "good");
        window.drova.replay = answer;
    };
    const stop = () => {
        playing = false;
        toTheEnd = false;
        clearTimeout(timer);
        timer = null;
    };
    const showEnd = async () => {
        endShown = true;
        await page("How the recorded game ended", endingLines(answer, verdict));
    };
    const advance = (turns) => {
        answer = model.replayNext(turns);
        if (answer.replay.finished) stop();
        draw();
        if (answer.replay.finished && !endShown) showEnd();
    };
    const tick = () => {
        advance(toTheEnd ? kTurnsPerDraw : 1);
        if (playing || toTheEnd) timer = setTimeout(tick, toTheEnd ? 0 : 1000 / kSpeeds[speed]);
    };
    const start = (fast) => {
        stop();
        if (answer.replay.finished) return draw();
        playing = !fast;
        toTheEnd = fast;
        tick();
    };

    bars.game.hidden = true;
    bars.replay.hidden = false;
    draw();
    return new Promise((resolve) => {
        const release = holdKeys((event) => {
            const key = event.key;
            if (key === "Escape" || key === "q") {
                stop();
                release();
                model.replayClose();
                delete window.drova.replay;
                bars.game.hidden = false;
                bars.replay.hidden = true;
                resolve(null);
            } else if (key === " " || key === "p") {
                if (playing) stop();
                else start(false);
                draw();
            } else if (key === "." || key === "n" || key === "ArrowRight") {
                stop();
                advance(1);
            } else if (key === "End" || key === "e") {
                start(true);
            } else if ((key === "+" || key === "ArrowUp") && speed + 1 < kSpeeds.length) {
                speed += 1;
                draw();
            } else if ((key === "-" || key === "ArrowDown") && speed > 0) {
                speed -= 1;
                draw();
            }
        });
    });
}
