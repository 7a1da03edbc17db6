"""The web front end in headless Chromium: chooses a player type, plays 100 turns by key
presses (resting once), checks the page against the zone document every few turns and the end
screen of every game that ends, opens the message history, saves, reloads the page, continues
the save, and keeps a screenshot. Prints the time per command and the page weight. Then it
stops the server: the page comes back from its service worker's cache, loads the save and plays.

With the node build of the core, the commands the page played are replayed by the node runner
(play.mjs) with the same seed, and its zone document must be the page's.

Usage: /usr/bin/python3 browser_test.py SITE-FOLDER SCREENSHOT.png [NODE-MODULE]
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
GOAL_TURN_MS = 50
# A failure only far beyond the goal: CI runs this beside the soak and the fuzzing, which slow
# the browser down; the figure and whether the goal was met are printed either way.
MOST_TURN_MS = 250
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


def zone_document(driver):
    text = driver.execute_script("return window.drova.core.readText('data/tmp/zi.xml');")
    return ElementTree.fromstring(text)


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
    ap = root.findtext("AP").split(" Action")[0].replace(" ", "")
    status = (f"Level {z} at {x},{y}  LP {player.findtext('CurLifePoints')}/"
              f"{player.findtext('LifePoints')}  AP {ap}  Exp lv {player.findtext('Level')}  "
              f"Kills {player.findtext('NrKill')}")
    shown = driver.find_element(By.ID, "status").text
    check(shown.startswith(status), f"the status line {shown!r} is not {status!r}...")
    places = driver.execute_script("return window.drova.session.progress.placesVisited();")
    check(f"  Places {places}/3" in shown, f"the status line {shown!r} lacks Places {places}/3")


def dialog_text(driver):
    return driver.find_element(By.ID, "dialog").text


def check_end_screen(driver):
    """The end of a game names the score and shows the high scores, with this game in them."""
    text = dialog_text(driver)
    for part in ("Score ", "High scores", "This report is kept in data/Games/Death-"):
        check(part in text, f"the end screen lacks {part!r}: {text[:300]!r}")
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


SITUATION = """
const o = document.getElementById('overlay'), s = window.drova.session, z = s.zone;
return [o.hidden ? null : o.querySelector('h2').textContent, z.opponents().length,
        z.actionPoints, s.turn];"""


def play_one_command(driver, step, title, opponents, points):
    """One key press (or a fight and the choice of whom); handles the death screen."""
    if title in END_TITLES:
        check_end_screen(driver)
        press(driver, "N")
        return
    if opponents and points >= 4 and step % 3 != 2:
        press(driver, "f")
        if dialog_title(driver) == "Fight whom?":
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
        "const s = window.drova.session, p = s.zone.player();"
        "return [s.turn, p.x, p.y, p.z, p.curLifePoints];")


def save_and_reload(driver):
    if driver.execute_script("return window.drova.session.gameOver();"):
        press(driver, "N")
    press(driver, "S")
    field = driver.find_element(By.CSS_SELECTOR, "#dialog input")
    field.send_keys(SAVE_NAME, Keys.ENTER)
    message = driver.find_element(By.ID, "message").text
    check(message == f"Saved as {SAVE_NAME}.", f"saving said {message!r}")
    saved = state(driver)
    driver.execute_async_script("window.drova.core.persist().then(arguments[0]);")
    driver.refresh()
    wait_for(driver, "return window.drova && document.querySelector('#dialog h2')", "the start menu")
    check(dialog_title(driver) == "Drova", f"the page starts with {dialog_title(driver)!r}")
    choose(driver, "Load a save")
    choose(driver, SAVE_NAME)
    wait_for(driver, "return window.drova.ready", "the loaded game")
    check(state(driver) == saved, f"the loaded game is at {state(driver)}, saved was {saved}")
    page_matches_zone(driver)


def world_population(driver):
    """The bots of the whole world: the entries of the Bots record of a save."""
    return driver.execute_script(
        "const core = window.drova.core; core.saveGame(core.path('data/tmp/count.sav'));"
        "return (core.readText('data/tmp/count.sav').match(/\\n\\t\\(\\(IDStr/g) || []).length;")


def masked(zone_text):
    return re.sub(r"<Date>[^<]*</Date>", "<Date></Date>", zone_text).strip()


def same_game_under_node(driver, player_type, node_module, results):
    """The page's commands replayed by the node runner with the seed give the page's zone."""
    played, zone = driver.execute_script(
        "return [window.drova.session.played, window.drova.core.readText('data/tmp/zi.xml')];")
    script = "\n".join([f"# seed {SEED}", f":player {player_type}"] + played + [":zone"]) + "\n"
    # Kept for run.sh, which replays the script with drova --batch on Linux.
    for name, text in [("replay-script.txt", script), ("replay-page-zone.xml", zone)]:
        with open(os.path.join(results, name), "w", encoding="utf-8") as out:
            out.write(text)
    runner = os.path.join(os.path.dirname(os.path.abspath(__file__)), "play.mjs")
    result = subprocess.run(["node", runner, node_module, "--seed", str(SEED)], input=script,
                            capture_output=True, text=True, check=False)
    with open(os.path.join(results, "replay-runner.out"), "w", encoding="utf-8") as out:
        out.write(result.stdout + result.stderr)
    match = re.search(r"^<\?xml.*?^</ZoneInfo>", result.stdout, re.M | re.S)
    check(result.returncode == 0 and match is not None,
          f"the node runner failed: {result.stderr or result.stdout[-500:]}")
    if match:
        same = masked(match.group(0)) == masked(zone)
        check(same, f"the node runner's game after {len(played)} commands differs from the "
              f"page's (replay-* in {results})")
        if same:
            print(f"the page's {len(played)} commands replayed under node: the same zone document")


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


def run(site, screenshot, node_module):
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
        player_type = types[1].split(") ", 1)[1]
        press(driver, "2")
        wait_for(driver, "return window.drova.ready", "the new game")
        page_matches_zone(driver)
        started = time.time()
        commands = play_turns(driver, TURNS)
        print(f"{TURNS} turns in {commands} key presses, {time.time() - started:.1f} s")
        history_opens(driver)
        timings = driver.execute_script("return window.drova.timings;")
        if node_module:
            same_game_under_node(driver, player_type, node_module, os.path.dirname(screenshot))
        population = world_population(driver)
        weight = page_weight(driver)
        save_and_reload(driver)
        play_turns(driver, 5)
        page_matches_zone(driver)
        driver.save_screenshot(screenshot)
        creatures = driver.execute_script("return window.drova.session.zone.creatures.length;")
        turns = [t["ms"] for t in timings if t["turn"]]
        median = statistics.median(turns)
        print(f"a turn, key to drawn screen: median {median:.1f} ms, 95th percentile "
              f"{statistics.quantiles(turns, n=20)[-1]:.1f} ms, slowest {max(turns):.1f} ms "
              f"({len(turns)} turns; at turn {TURNS} {population} bots in the world, at the end "
              f"{creatures} creatures in sight); any command: "
              f"median {statistics.median(t['ms'] for t in timings):.1f} ms; the core's part of "
              f"a turn (ProcessTurn and GenZoneInfo): median "
              f"{statistics.median(t['coreMs'] for t in timings if t['turn']):.1f} ms")
        print(f"page weight over the wire: {weight} bytes")
        check(weight <= MOST_BYTES, f"the page weighs {weight} bytes, more than {MOST_BYTES}")
        print(f"goal of {GOAL_TURN_MS} ms a turn: {'met' if median < GOAL_TURN_MS else 'missed'}")
        check(median < MOST_TURN_MS, f"a turn takes {median:.1f} ms (median)")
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
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    module = os.path.abspath(sys.argv[3]) if len(sys.argv) == 4 else None
    sys.exit(run(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), module))
