"""The web front end in headless Chromium: chooses a player type, plays 100 turns by key
presses (resting once), checks the page against the zone document every few turns and the end
screen of every game that ends, opens the message history, reloads the page at a turn that is
no multiple of 50 and goes on at the same turn and life, saves, reloads, loads the save, has a
recording dropped on it verified and played back turn by turn to its end, checks the layout at
a phone's width and a desktop's (screenshots kept), and keeps a screenshot. Then a game of 600
turns in a small crowded world of the test's own: the time of a turn from the key to the drawn
screen with at least 40 creatures in sight, and the storage cost of saving after every turn. Keeps
what the page played as a batch script for run.sh, which replays it with drova --batch. Last
it stops the server: the page comes back from its service worker's cache, loads the save and
plays.

Usage: /usr/bin/python3 browser_test.py SITE-FOLDER SCREENSHOT.png
Needs Debian's chromium, chromium-driver and python3-selenium.
"""

import os
import re
import statistics
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

TURNS = 100
CHECK_EVERY = 10
SEED = 17
SAVE_NAME = "browser-test"
MOST_BYTES = 2 * 1024 * 1024
# A turn at turn 600 with many creatures in sight, key to drawn screen: the goal for the median
# and the 95th percentile. A failure only far beyond it: CI runs this beside the soak and the
# fuzzing, which slow the browser down; the figures and whether the goal was met are printed.
LONG_GAME_SEED = 31
LONG_GAME_TURNS = 600
TIMED_TURNS = 40
GOAL_MEDIAN_MS = 16
GOAL_P95_MS = 33
MOST_MEDIAN_MS = 4 * GOAL_MEDIAN_MS
MOST_P95_MS = 4 * GOAL_P95_MS
# The bundled world spreads its creatures thin (about 30 in sight at most on level 0). The long
# game is played in the smallest world (GridSize=0: 20 x 20 cells on five levels, creatures
# coming up onto levels 2 and 3), whose player steps down to level 1 CROWD_GATHERS turns before
# turn 600: the creatures of level 2 that see it gather, 45 to 65 in sight for the timed turns.
# Its player types are given life enough to stand there. These files are the test's own,
# written into the page's memory: a reload gives the bundled ones back.
CROWD_GATHERS = 20
LEAST_IN_SIGHT = 40
CROWDED_WORLD = [("/drova/data/cfg/setup.cfg", r"^GridSize=\d+", "GridSize=0"),
                 ("/drova/data/cfg/player.cfg", r"\(LifePoints 20\)\)", "(LifePoints 20000))")]
LAYOUTS = [(360, 740), (1280, 800)]
# The walk: steps by every key set, both levels, and waits (most turns end with one, which keeps
# the run short); a fight when somebody is here.
WALK = ["8", "w", "l", ".", Keys.ARROW_DOWN, "5", ">", "w", "4", "j", ".", "y", "w",
        Keys.ARROW_RIGHT, "b", "w", "<", ".", "u", "n", "w", "2", "h", "5", Keys.ARROW_UP, "w",
        "R"]
END_TITLES = ("Game over", "Home again")

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what)


def start_server(site):
    server = subprocess.Popen(
        ["/usr/bin/python3", os.path.join(os.path.dirname(__file__), "serve.py"), site, "0"],
        stdout=subprocess.PIPE, text=True)
    return server, server.stdout.readline().strip()


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--window-size=1280,900", f"--user-data-dir={profile}"]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def wait_for(driver, condition, what, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = driver.execute_script(condition)
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


def dialog_title(driver):
    return driver.execute_script(
        "const o = document.getElementById('overlay');"
        "return o.hidden ? null : (o.querySelector('h2') || {}).textContent;")


def press(driver, key):
    driver.switch_to.active_element.send_keys(key)


def choose(driver, text):
    """Presses the number of the dialog choice that starts with text."""
    buttons = driver.find_elements(By.CSS_SELECTOR, "#dialog button.choice")
    for index, button in enumerate(buttons):
        if button.text.split(") ", 1)[1].startswith(text):
            press(driver, str(index + 1))
            return
    raise AssertionError(f"no choice {text!r} in {[b.text for b in buttons]}")


ZONE_TEXT = ("return window.drova.model.module.FS.readFile('/drova/data/tmp/zi.xml',"
             " {encoding: 'utf8'});")


def zone_document(driver):
    return ElementTree.fromstring(driver.execute_script(ZONE_TEXT))


def settle(driver):
    """Waits until the page has written the autosave and stored data/Games."""
    driver.execute_async_script("window.drova.settled().then(() => arguments[0]());")


def page_matches_zone(driver):
    root = zone_document(driver)
    infos = root.findall("INFO")
    player = next(i for i in infos if i.findtext("Type") == "2")
    x, y, z = (player.findtext(k) for k in ("X", "Y", "Z"))
    cell = driver.find_element(By.CSS_SELECTOR, f"#map .cell[data-x='{x}'][data-y='{y}']")
    check(cell.text == "@", f"the player's cell {x},{y} shows {cell.text!r}, not @")
    others = [i.findtext("ID") for i in infos if i is not player]
    rows = [r.get_attribute("data-id")
            for r in driver.find_elements(By.CSS_SELECTOR, "#creatures tr")]
    check(rows == others, f"the creature list {rows} is not the document's {others}")
    # The goal's mark after the ID: only on creatures that fight back (they see and have an
    # attack); before the first kill that counts, on every one of them.
    marked = {r.get_attribute("data-id") for r in driver.find_elements(By.CSS_SELECTOR, "#creatures tr")
              if r.find_element(By.CSS_SELECTOR, "td").text.endswith("\u2022")}
    fighters = {i.findtext("ID") for i in infos if i is not player
                and int(i.findtext("Vision")) >= 2 and i.findtext("Attack").strip()
                and int(i.findtext("CurLifePoints")) > 0}
    check(marked <= fighters, f"marked {marked - fighters}, which do not fight back")
    if "  Kills 0 " in driver.find_element(By.ID, "status").text:
        check(marked == fighters, f"the list marks {marked}, not {fighters}")
    ap = root.findtext("AP").split(" Action")[0].replace(" ", "")
    # The action points left and the kills of the status line are the model's (a game continued
    # within a turn has spent some before its save; only kills that count towards the goal are
    # shown), so the document gives the line up to them, and the credit.
    status = (f"Level {z} at {x},{y}  LP {player.findtext('CurLifePoints')}/"
              f"{player.findtext('LifePoints')}  AP ")
    shown = driver.find_element(By.ID, "status").text
    # A practice game (loaded from another save than its own) says so first.
    shown = shown.removeprefix("Practice game  ")
    check(shown.startswith(status), f"the status line {shown!r} is not {status!r}...")
    credit = ap.split("/")[1]
    check(re.search(rf"  AP -?\d+/{credit}  Kills ", shown) is not None,
          f"the status line {shown!r} lacks the credit {credit}")
    check(re.search(r"  Kinds \d/5", shown) is not None, f"the status line {shown!r} lacks Kinds")


def dialog_text(driver):
    return driver.find_element(By.ID, "dialog").text


def check_end_screen(driver):
    """The end of a game names the score and shows the high scores, with this game in them."""
    text = dialog_text(driver)
    for part in ("Score ", "High scores", "This report is kept in data/Games/"):
        check(part in text, f"the end screen lacks {part!r}: {text[:300]!r}")
    check(re.search(r"data/Games/(Death|Home)-\d{8}-\d{6}\.txt", text) is not None,
          f"the end screen's report is not named for how the game ended: {text[:300]!r}")
    check(re.search(r"^> +\d+ ", text, re.M) is not None, "the high scores do not mark this game")


def history_opens(driver):
    """H shows every entry seen, by turn, newest first."""
    if dialog_title(driver) in END_TITLES:
        press(driver, Keys.ESCAPE)  # a finished game's history can be read too
    press(driver, "H")
    title = dialog_title(driver)
    check(title is not None and title.startswith("Everything you saw"), f"H opened {title!r}")
    rows = driver.execute_script(
        "return Array.from(document.querySelectorAll('#dialog > div:not(.hint)'), d => d.textContent);")
    turns = [int(m.group(1)) for m in (re.match(r"T(\d+) ", r) for r in rows) if m]
    check(len(turns) > 0 and turns == sorted(turns, reverse=True),
          f"the history rows are not by turn, newest first: {rows[:5]}")
    press(driver, Keys.ESCAPE)


HISTORY_ROWS = ("return Array.from(document.querySelectorAll('#dialog > div:not(.hint)'),"
                " d => [d.textContent, d.className]);")


def history_rows(driver):
    press(driver, "H")
    rows = driver.execute_script(HISTORY_ROWS)
    press(driver, Keys.ESCAPE)
    return rows


def idle_entries_toggle(driver):
    """I shows the bots' idle entries in every log and hides them again; the help names the key.
    Run with a crowd in sight, so that there are idle entries to show."""
    if dialog_title(driver) in END_TITLES:
        press(driver, Keys.ESCAPE)
    hidden = history_rows(driver)
    events_title = "return document.querySelector('#events .panel-title').textContent;"
    for key_press, title_end, said in ((1, "I: hide idling)", "The log shows the creatures that idle."),
                                       (2, "I: show idling)", "Idling is hidden.")):
        press(driver, "I")
        title = driver.execute_script(events_title)
        check(title.endswith(title_end), f"after {key_press} I, the events are titled {title!r}")
        message = driver.find_element(By.ID, "message").text
        check(message == said, f"after {key_press} I, the bottom line says {message!r}")
        if key_press == 1:
            shown = history_rows(driver)
            idle = [r for r in shown if "log-idle" in r[1]]
            check(len(shown) > len(hidden) and len(idle) > len([r for r in hidden if "log-idle" in r[1]]),
                  f"I added no idle entries to the history ({len(hidden)} rows, {len(shown)} with idling)")
    check(history_rows(driver) == hidden, "after a second I, the history is not as it was before the first")
    press(driver, "?")
    check("  I        the log shows or hides" in dialog_text(driver), "the help does not name I")
    press(driver, Keys.ESCAPE)


def look_at_player(driver):
    """x looks at every visible creature; the player's look shows its last kill, not a level."""
    if dialog_title(driver) in END_TITLES:
        press(driver, Keys.ESCAPE)
    press(driver, "x")
    count = driver.execute_script("return window.drova.zone.creatures.length;")
    for _ in range(count):
        text = dialog_text(driver)
        if re.search(r"^Kind +you$", text, re.M):
            break
        press(driver, Keys.ARROW_DOWN)
    check(re.search(r"^Kind +you$", text, re.M) is not None, "the look never shows the player")
    check(re.search(r"^Last kill +(none yet|before this session|\d+ experience)$", text, re.M) is not None,
          f"the player's look lacks its last kill: {text[:400]!r}")
    check(re.search(r"^Level +\d", text, re.M) is None, f"the player's look shows a level: {text[:400]!r}")
    press(driver, Keys.ESCAPE)


SITUATION = """
const o = document.getElementById('overlay'), z = window.drova.zone;
return [o.hidden ? null : o.querySelector('h2').textContent, z.opponents.length,
        z.actionPoints, z.turn];"""


def play_one_command(driver, step, title, opponents, points):
    """One key press (or a fight and the choice of whom); handles the death screen."""
    if title in END_TITLES:
        check_end_screen(driver)
        press(driver, "N")
        return
    if opponents and points >= 4 and step % 3 != 2:
        press(driver, "f")
        if dialog_title(driver) == "Fight whom?":
            choices = [b.text for b in driver.find_elements(By.CSS_SELECTOR, "#dialog button.choice")]
            check(all(re.search(r"  Att \S+  Dmg \S+(  Worth \d+)?$", c) for c in choices),
                  f"the fight chooser lacks Att and Dmg: {choices}")
            press(driver, Keys.ENTER)
    else:
        press(driver, WALK[step % len(WALK)])


def play_turns(driver, turns):
    played = 0
    step = 0
    title, opponents, points, before = driver.execute_script(SITUATION)
    while played < turns:
        play_one_command(driver, step, title, opponents, points)
        step += 1
        title, opponents, points, after = driver.execute_script(SITUATION)
        if after > before:
            played += after - before
            if played % CHECK_EVERY == 0 and not title:
                page_matches_zone(driver)
        before = after
    return step


def state(driver):
    return driver.execute_script(
        "const z = window.drova.zone, p = z.player();"
        "return [z.turn, p.x, p.y, p.z, p.curLifePoints];")


def game_over(driver):
    return driver.execute_script("return window.drova.zone.over;")


def reload_goes_on(driver):
    """A reload at a turn that is no multiple of 50, after a step that ended no turn, goes on
    at the same turn, cell and life (a load gives the action points of a new turn)."""
    if game_over(driver):
        press(driver, Keys.ESCAPE)
        press(driver, "N")
    while driver.execute_script("return window.drova.zone.turn % 50 === 0;"):
        press(driver, "w")
    press(driver, "w")
    press(driver, "8")  # a step that leaves action points: only the save on leaving keeps it
    settle(driver)
    before = state(driver)
    driver.refresh()
    wait_for(driver, "return window.drova && document.querySelector('#dialog h2')", "the start menu")
    choose(driver, "Continue the autosaved game")
    wait_for(driver, "return window.drova.ready", "the continued game")
    after = state(driver)
    check(before[0] % 50 != 0, f"the reload came at turn {before[0]}, a multiple of 50")
    check(after == before, f"after the reload the game is at {after}, before it was {before}")
    if after == before:
        print(f"a reload at turn {before[0]}: the game goes on at the same turn, cell and life")


def save_and_reload(driver):
    if game_over(driver):
        press(driver, Keys.ESCAPE)
        press(driver, "N")
    press(driver, "S")
    field = driver.find_element(By.CSS_SELECTOR, "#dialog input")
    field.send_keys(SAVE_NAME, Keys.ENTER)
    message = driver.find_element(By.ID, "message").text
    check(message == f"Saved as {SAVE_NAME}.", f"saving said {message!r}")
    saved = state(driver)
    settle(driver)
    driver.refresh()
    wait_for(driver, "return window.drova && document.querySelector('#dialog h2')", "the start menu")
    check(dialog_title(driver) == "Drova", f"the page starts with {dialog_title(driver)!r}")
    choose(driver, "Load a save")
    choose(driver, SAVE_NAME)
    wait_for(driver, "return window.drova.ready", "the loaded game")
    check(state(driver) == saved, f"the loaded game is at {state(driver)}, saved was {saved}")
    page_matches_zone(driver)


def masked(zone_text):
    return re.sub(r"<Date>[^<]*</Date>", "<Date></Date>", zone_text).strip()


def keep_played(driver, results):
    """What the page played, as a batch script with its seed, and its zone document now: run.sh
    replays the script with drova --batch, which must end with the same document."""
    settle(driver)
    played, zone = driver.execute_script(
        "return [window.drova.model.played(), " + ZONE_TEXT[len("return "):-1] + "];")
    script = "\n".join([f"# seed {SEED}"] + played + [":zone"]) + "\n"
    for name, text in [("replay-script.txt", script), ("replay-page-zone.xml", zone)]:
        with open(os.path.join(results, name), "w", encoding="utf-8") as out:
            out.write(text)
    print(f"the page played {len(played)} lines (kept for drova --batch)")


DROP = """
const [name, done] = arguments;
const model = window.drova.model, file = model.recordings().current;
const dropped = new DataTransfer();
dropped.items.add(new File([model.readFile(file)], name));
document.dispatchEvent(new DragEvent("drop", {dataTransfer: dropped, bubbles: true}));
setTimeout(done, 100);"""


def dropped_recording_verifies(driver):
    """The running game's recording dropped on the page is replayed and verified: every save
    and checkpoint matches (the running game's recording has no end line yet)."""
    driver.execute_async_script(DROP, "mine.drovarec")
    wait_for(driver, "return document.querySelector('#dialog h2') &&"
             " document.querySelector('#dialog h2').textContent.startsWith('Verify')", "the verdict")
    text = dialog_text(driver)
    check(re.search(r"mine\.drovarec: .*\d+ (checkpoints and saves match|checkpoint or save matches)", text) is not None
          and "differs" not in text, f"the dropped recording does not verify: {text[:300]!r}")
    press(driver, Keys.ESCAPE)


REPLAY = """
const r = window.drova.replay;
if (!r) return null;
const p = r.creatures.find((c) => c.type === 2);
return {turn: r.turn, matched: r.replay.matched, finished: r.replay.finished,
        problem: r.replay.problem, cell: p ? [p.x, p.y, p.z, p.curLifePoints, p.lifePoints] : null,
        others: r.creatures.filter((c) => c.type !== 2).map((c) => String(c.id)),
        message: document.getElementById('message').textContent,
        status: document.getElementById('status').textContent};"""


def replay_shown(driver):
    """The screen shows the replayed game: its player's cell on the map, its creatures in the
    list, its life on the status line, its turn on the bottom line."""
    r = driver.execute_script(REPLAY)
    x, y, z, life, most = r["cell"]
    cell = driver.find_element(By.CSS_SELECTOR, f"#map .cell[data-x='{x}'][data-y='{y}']")
    check(cell.text == "@", f"the replay's player cell {x},{y} shows {cell.text!r}")
    rows = [row.get_attribute("data-id")
            for row in driver.find_elements(By.CSS_SELECTOR, "#creatures tr")]
    check(rows == r["others"], f"the replay's creature list {rows} is not its view's {r['others']}")
    check(r["status"].startswith(f"Level {z} at {x},{y}  LP {life}/{most}  AP "),
          f"the replay's status line {r['status']!r} is not its player's")
    check(f"  Kills " in r["status"] and "  Kinds " in r["status"],
          f"the replay's status line lacks kills and places: {r['status']!r}")
    check(r["message"].startswith(f"Replay of mine.drovarec: turn {r['turn']}, "),
          f"the replay's bottom line is {r['message']!r}")
    return r


def replay_steps_through(driver, results):
    """The running game's recording dropped on the page, played back: a turn per key, playing
    and pausing, then to the end, which is the running game as it stands, and tells how it ended
    and the verdict; Esc goes back to the running game."""
    live = state(driver)
    driver.execute_async_script(DROP, "mine.drovarec")
    wait_for(driver, "return document.querySelector('#dialog h2') &&"
             " document.querySelector('#dialog h2').textContent.startsWith('Verify')", "the verdict")
    press(driver, "p")
    wait_for(driver, "return window.drova.replay", "the playback")
    first = replay_shown(driver)
    check(first["turn"] == 0 and not first["finished"], f"the playback starts at {first}")
    turns = [first["turn"]]
    for _ in range(3):
        press(driver, ".")
        turns.append(replay_shown(driver)["turn"])
    check(turns == [0, 1, 2, 3], f"one turn per key: {turns}")
    press(driver, " ")
    wait_for(driver, "return window.drova.replay.turn >= 6", "the playback playing")
    press(driver, " ")
    paused = replay_shown(driver)
    driver.save_screenshot(os.path.join(results, "replay.png"))
    time.sleep(0.6)
    check(driver.execute_script(REPLAY)["turn"] == paused["turn"] and "paused" in paused["message"],
          "the playback goes on when paused")
    press(driver, Keys.END)
    wait_for(driver, "return document.querySelector('#dialog h2') && document.querySelector("
             "'#dialog h2').textContent === 'How the recorded game ended'", "the end", 300)
    ending = dialog_text(driver)
    press(driver, Keys.ESCAPE)
    last = replay_shown(driver)
    check(last["finished"] and last["problem"] == "", f"the playback ended with {last}")
    check("The verification of the whole file:" in ending and "match" in ending,
          f"the ending lacks the verdict: {ending[:400]!r}")
    check([last["turn"]] + last["cell"][:4] == live,
          f"the playback ends at {last['turn']} {last['cell']}, the running game is at {live}")
    print(f"the playback of the running game's recording: {last['turn']} turns, "
          f"{last['matched']} saves and checkpoints matched, it ends where the game stands")
    press(driver, Keys.ESCAPE)
    check(driver.execute_script("return window.drova.replay === undefined"), "the playback stays")
    check(state(driver) == live, f"after the playback the game is at {state(driver)}, not {live}")
    page_matches_zone(driver)


LAYOUT = """
const box = (id) => document.getElementById(id);
const status = box('status'), list = box('creatures');
const right = status.getBoundingClientRect().right;
const parts = Array.from(status.querySelectorAll('.part'));
return {width: document.documentElement.clientWidth,
        pageWidth: document.documentElement.scrollWidth,
        partsCut: parts.filter((p) => p.getBoundingClientRect().right > right + 0.5)
                       .map((p) => p.textContent),
        parts: parts.length,
        statusOverflow: status.scrollWidth - status.clientWidth,
        listOverflow: list.scrollWidth - list.clientWidth,
        rows: list.querySelectorAll('tr').length};"""


def layouts_fit(driver, results):
    """At a phone's width and at a desktop's, with the crowd of the long game in sight: nothing
    wider than the screen, every part of the status line in view, the creature list without a
    sideways scroll. Screenshots kept."""
    for width, height in LAYOUTS:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})
        time.sleep(0.3)
        fit = driver.execute_script(LAYOUT)
        size = f"{width} x {height}"
        check(fit["pageWidth"] <= fit["width"], f"at {size} the page is {fit['pageWidth']} px wide")
        check(fit["parts"] >= 6 and not fit["partsCut"] and fit["statusOverflow"] <= 0,
              f"at {size} the status line is cut: {fit}")
        check(fit["listOverflow"] <= 0, f"at {size} the creature list scrolls sideways: {fit}")
        shot = os.path.join(results, f"layout-{width}x{height}.png")
        driver.save_screenshot(shot)
        print(f"the layout at {size}: fits, {fit['rows']} creatures listed ({shot})")
    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


FAST_FORWARD = """
const [turns, done] = arguments;
const model = window.drova.model;
function more() {
    for (let i = 0; i < 20 && model.view().turn < turns; ++i) model.command("WAIT");
    if (model.view().turn < turns && !model.view().over) return setTimeout(more, 0);
    model.autosave();
    window.drova.draw();
    done(model.view().turn);
}
more();"""


def long_game_turns(driver, address):
    """A game of 600 turns (waited through by the model), then turns by key, each timed from
    the key to the drawn screen with the autosave of the turn before it written."""
    driver.get(f"{address}?seed={LONG_GAME_SEED}")
    wait_for(driver, "return window.drova && document.querySelector('#dialog h2')", "the start menu")
    for path, pattern, text in CROWDED_WORLD:
        driver.execute_script(
            "const [path, pattern, text] = arguments, fs = window.drova.model.module.FS;"
            "fs.writeFile(path, fs.readFile(path, {encoding: 'utf8'}).replace(new RegExp(pattern, 'm'), text));",
            path, pattern, text)
    # The model starts again on them: a game's world size is the one its first core read.
    driver.execute_script(f"window.drova.model.start('{LONG_GAME_SEED}');")
    choose(driver, "New game as")
    wait_for(driver, "return window.drova.ready", "the new game")
    started = time.time()
    driver.set_script_timeout(600)  # every command of them is autosaved, the save growing
    driver.execute_async_script(FAST_FORWARD, LONG_GAME_TURNS - CROWD_GATHERS)
    press(driver, ">")  # level 1 sees level 2, where the creatures come up, and they see it
    settle(driver)
    turn = driver.execute_async_script(FAST_FORWARD, LONG_GAME_TURNS)
    settle(driver)
    print(f"{turn} turns waited through in {time.time() - started:.1f} s")
    first = len(driver.execute_script("return window.drova.timings;"))
    in_sight = []
    for step in range(TIMED_TURNS):
        press(driver, "w" if step % 4 else "8")
        settle(driver)
        in_sight.append(driver.execute_script("return window.drova.zone.others().length;"))
    timings = driver.execute_script("return window.drova.timings;")[first:]
    turns = [t["ms"] for t in timings if t["turn"]]
    creatures = f"{min(in_sight)} to {max(in_sight)}"
    level = driver.execute_script("return window.drova.zone.player().z;")
    check(min(in_sight) >= LEAST_IN_SIGHT and not game_over(driver),
          f"the timed turns had {creatures} creatures in sight on level {level}"
          f"{' and the game ended' if game_over(driver) else ''}")
    saving = driver.execute_script("return window.drova.saving.slice(-10);")
    storing = driver.execute_script("return window.drova.storing.slice(-10);")
    size = driver.execute_script(
        "return window.drova.model.readFile('/drova/data/Games/AutoSaveLast.sav').length;")
    median = statistics.median(turns)
    p95 = statistics.quantiles(turns, n=20)[-1]
    model_median = statistics.median(t["modelMs"] for t in timings if t["turn"])
    print(f"a turn at turn {turn}, key to drawn screen, {creatures} creatures in sight on level "
          f"{level}: median "
          f"{median:.1f} ms, 95th percentile {p95:.1f} ms ({len(turns)} turns); goal "
          f"{GOAL_MEDIAN_MS}/{GOAL_P95_MS} ms: "
          f"{'met' if median <= GOAL_MEDIAN_MS and p95 <= GOAL_P95_MS else 'missed'}; the model's "
          f"part (its core included): median {model_median:.1f} ms")
    print(f"the autosave after each turn: a save of {size} bytes written in "
          f"{statistics.median(saving):.1f} ms, stored in the browser in "
          f"{statistics.median(storing):.1f} ms (medians, after the turn is drawn)")
    check(median <= MOST_MEDIAN_MS and p95 <= MOST_P95_MS,
          f"a turn at turn {turn} takes {median:.1f} ms (median), {p95:.1f} ms (95th percentile)")


def plays_offline(driver, server):
    """With the server stopped, the page comes back from the service worker's cache and plays."""
    wait_for(driver, "return navigator.serviceWorker && navigator.serviceWorker.controller",
             "the service worker", 60)
    cached = driver.execute_async_script(
        "const done = arguments[0];"
        "caches.keys().then(async (names) => { let files = 0;"
        "  for (const name of names) files += (await (await caches.open(name)).keys()).length;"
        "  done(files); });")
    server.terminate()
    server.wait()
    driver.refresh()
    wait_for(driver, "return window.drova && document.querySelector('#dialog h2')",
             "the start menu without the server")
    check(dialog_title(driver) == "Drova", f"offline the page starts with {dialog_title(driver)!r}")
    choose(driver, "Load a save")
    choose(driver, SAVE_NAME)
    wait_for(driver, "return window.drova.ready", "the loaded game without the server")
    turn = state(driver)[0]
    play_turns(driver, 3)
    check(state(driver)[0] >= turn + 3, f"offline the game went from turn {turn} to "
          f"{state(driver)[0]}")
    page_matches_zone(driver)
    print(f"the page without the server: {cached} files from the cache, 3 turns played")


def page_weight(driver):
    """Bytes over the wire: the page and everything it fetched."""
    return driver.execute_script(
        "const all = performance.getEntriesByType('navigation')"
        "  .concat(performance.getEntriesByType('resource'));"
        "return all.reduce((sum, e) => sum + (e.transferSize || e.encodedBodySize), 0);")


def run(site, screenshot):
    server, address = start_server(site)
    profile = tempfile.mkdtemp(prefix="drova-chromium-")
    driver = start_browser(profile)
    try:
        driver.get(f"{address}?seed={SEED}")
        title = wait_for(driver, "return document.querySelector('#dialog h2') &&"
                         " document.querySelector('#dialog h2').textContent", "the player types")
        check(title == "Welcome! Choose your player type", f"the first dialog is {title!r}")
        types = [b.text for b in driver.find_elements(By.CSS_SELECTOR, "#dialog button.choice")]
        check(len(types) >= 2, f"player types offered: {types}")
        check(all(re.search(r"\nLP \d+  Att \S+  Dmg \S+  Dodge \S+  Heal \S+  Sight \d+\n.", t)
                  for t in types), f"the player types lack their values: {types}")
        driver.save_screenshot(os.path.join(os.path.dirname(screenshot), "player-types.png"))
        press(driver, "2")
        wait_for(driver, "return window.drova.ready", "the new game")
        page_matches_zone(driver)
        started = time.time()
        commands = play_turns(driver, TURNS)
        print(f"{TURNS} turns in {commands} key presses, {time.time() - started:.1f} s")
        history_opens(driver)
        look_at_player(driver)
        keep_played(driver, os.path.dirname(screenshot))
        timings = driver.execute_script("return window.drova.timings;")
        turns = [t["ms"] for t in timings if t["turn"]]
        print(f"a turn in the first {TURNS}, key to drawn screen: median "
              f"{statistics.median(turns):.1f} ms")
        weight = page_weight(driver)
        reload_goes_on(driver)
        save_and_reload(driver)
        play_turns(driver, 5)
        page_matches_zone(driver)
        dropped_recording_verifies(driver)
        replay_steps_through(driver, os.path.dirname(screenshot))
        driver.save_screenshot(screenshot)
        print(f"page weight over the wire: {weight} bytes")
        check(weight <= MOST_BYTES, f"the page weighs {weight} bytes, more than {MOST_BYTES}")
        long_game_turns(driver, address)
        idle_entries_toggle(driver)  # the crowd in sight surely idles
        layouts_fit(driver, os.path.dirname(screenshot))
        errors = [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]
        check(not errors, f"the browser console has errors: {errors}")
        plays_offline(driver, server)
    finally:
        driver.quit()
        server.terminate()
        server.wait()
        subprocess.run(["rm", "-rf", profile], check=False)
    print(f"screenshot: {screenshot}")
    print("browser test:", "FAILED" if failures else "passed")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(run(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])))
