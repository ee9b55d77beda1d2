#!/usr/bin/env python3
"""Kill campaign: the app plays on one save folder and is killed with SIGKILL at random moments,
then restarted on the same save, many times. After every kill the store is checked:

- it opens and passes SQLite's integrity check, and nothing was moved aside;
- every key holds the type the game stores in it, and values the game can reach;
- money is finite and not negative;
- no house is counted twice: the houses on plots and slots are never more than were bought;
- block keys and progress come from the same save: no plot is priced above what the stored
  unlock level gives (a plot revealed, and priced, raises the level);
- the progress is never older than the one the run started from (counters never fall).

Usage: tools/kill-campaign.py --app build/release/src/app/tidetown --kills 1000 [--seed N]
           [--replay BOT.replay --scene scene.json --size 720x1280]
Without --replay the app plays random moves on the test map; with it, the bot's recorded game
(tests: TIDETOWN_BOT_REPLAY=FILE tests --gtest_filter=Soak.WritesTheBotsGameAsAReplay): the first
run from its start (the first-start tutorial), every later one from a random point of it.
Exits 1 on the first broken store, naming the kill and what was wrong; the folder is kept.
"""

import argparse
import math
import os
import random
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time

FLOAT, BOOL, INT, INT_ARRAY, INT_LIST = 1, 2, 3, 4, 5
COUNTERS = ["WorldUnlockLv", "CurrentAreaIndex", "IncomeLV", "NumLV", "SpeedLV",
            "CreatHouseNum", "NewHouseLV", "MergeNum"]
MAX_LEVEL = 6
# Arrays that hold no house levels: the money's exact words, the amount earned while away and
# the clock of the last save.
NOT_LEVELS = {"MoneyExact", "AwayMoney", "SaveClock"}

# The test map at the default window size (540 x 960), origin bottom-left.
HOUSE_BUTTON = (439, 105)
SLOTS = [(64, 292), (165, 292), (270, 292), (375, 292)]
BOARD = ((40, 500), (380, 860))


def replay(rng, moves):
    """Random play: buying houses, dragging them from slots onto the board, taps anywhere on
    the board (plots for sale, open ground), now and then a pile of money (space)."""
    lines = ["wait 1.2"]
    for _ in range(moves):
        pick = rng.random()
        if pick < 0.3:
            lines += ["down %d %d" % HOUSE_BUTTON, "up", "wait 0.1"]
        elif pick < 0.7:
            x0, y0 = rng.choice(SLOTS)
            x1, y1 = rng.randint(*BOARD[0]), rng.randint(*BOARD[1])
            lines.append("down %d %d" % (x0, y0))
            for step in range(1, 9):
                lines.append("move %d %d" % (x0 + (x1 - x0) * step // 8, y0 + (y1 - y0) * step // 8))
            lines += ["up", "wait 0.2"]
        elif pick < 0.95:
            lines += ["down %d %d" % (rng.randint(*BOARD[0]), rng.randint(*BOARD[1])), "up",
                      "wait 0.1"]
        else:
            lines += ["key space", "wait 0.1"]
    return "\n".join(lines) + "\n"


def bot_replay(rng, lines, first):
    """The bot's game from its start, or from a random move on (after a finger went up)."""
    if first:
        return "\n".join(lines) + "\n"
    cuts = [i + 1 for i, line in enumerate(lines) if line == "up"]
    start = rng.choice(cuts) if cuts else 0
    return "wait 1.2\n" + "\n".join(lines[start:]) + "\nwait 1\n"


def read_store(path):
    """The rows of the store, as {key: (type, value)}; raises with a reason when it is broken."""
    db = sqlite3.connect(path)
    try:
        check = db.execute("PRAGMA integrity_check").fetchall()
        if check != [("ok",)]:
            raise ValueError("integrity check: %r" % check)
        return {key: (kind, value) for key, kind, value in
                db.execute("SELECT key, type, value FROM save_keys")}
    finally:
        db.close()


def ints(blob):
    if not isinstance(blob, bytes) or len(blob) % 4:
        raise ValueError("an int list that is not whole 32-bit ints")
    return list(struct.unpack("<%di" % (len(blob) // 4), blob))


def unlock_price(level):
    """What the game asks for a plot revealed at this unlock level."""
    return min(150.0 * math.exp(0.1 * (level - 1)), 2147483647.0)


def as_float(bits):
    return struct.unpack("<f", struct.pack("<I", bits & 0xFFFFFFFF))[0]


def check_store(rows, floor):
    """Every invariant of one store; returns its counters for the next round."""
    def need(key, kind):
        if key not in rows:
            return None
        if rows[key][0] != kind:
            raise ValueError("%s has type %d, not %d" % (key, rows[key][0], kind))
        return rows[key][1]

    money_bits = need("Money", FLOAT)
    if money_bits is not None:
        money = as_float(money_bits)
        if not math.isfinite(money) or money < 0:
            raise ValueError("money is %r" % money)
    counters = {}
    for key in COUNTERS:
        value = need(key, INT)
        counters[key] = value if value is not None else 0
        if counters[key] < floor.get(key, 0):
            raise ValueError("%s fell from %d to %d: a save was lost" %
                             (key, floor[key], counters[key]))
    houses = 0
    for key, (kind, value) in rows.items():
        if key in NOT_LEVELS:
            continue
        if kind in (INT_ARRAY, INT_LIST):
            levels = ints(value)
            if any(lv < 0 or lv > MAX_LEVEL for lv in levels):
                raise ValueError("%s holds levels %r" % (key, levels))
            houses += sum(1 for lv in levels if lv > 0)
        elif key.endswith("State") and (kind != INT or value not in (0, 1, 2)):
            raise ValueError("%s is %r" % (key, (kind, value)))
        elif key.endswith("money") and kind == FLOAT:
            highest = unlock_price(counters["WorldUnlockLv"] - 1)
            if as_float(value) > highest + 1.0:
                raise ValueError("%s is priced %g, above the %g of unlock level %d: the block was "
                                 "saved without the progress it came with" %
                                 (key, as_float(value), highest, counters["WorldUnlockLv"]))
    # Merges only make fewer houses, so more than were bought means one stands in two places.
    if houses > counters["CreatHouseNum"]:
        raise ValueError("%d houses stored, %d bought" % (houses, counters["CreatHouseNum"]))
    return counters


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--app", required=True)
    parser.add_argument("--kills", type=int, default=20)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--scene", default="testmap.json")
    parser.add_argument("--content", default=None)
    parser.add_argument("--size", default=None, help="screen size, WxH")
    parser.add_argument("--replay", default=None, help="the bot's recorded game")
    parser.add_argument("--longest", type=float, default=1.0, help="longest run before a kill, s")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    recorded = None
    if args.replay:
        with open(args.replay) as source:
            recorded = [line.strip() for line in source if line.strip()]
    work = tempfile.mkdtemp(prefix="tidetown-kills-")
    save = os.path.join(work, "save")
    store = os.path.join(save, "progress.db")
    floor = {}
    started = time.time()
    for kill in range(1, args.kills + 1):
        script = os.path.join(work, "play.replay")
        with open(script, "w") as out:
            out.write(bot_replay(rng, recorded, kill == 1) if recorded else replay(rng, 20000))
        command = [args.app, "--headless", "--seconds", "100000", "--scene", args.scene,
                   "--save", save, "--replay", script]
        if args.content:
            command += ["--content", args.content]
        if args.size:
            command += ["--size", args.size]
        with open(os.path.join(work, "app.log"), "wb") as log:
            app = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT)
            time.sleep(rng.uniform(0.05, args.longest))
            early = app.poll()
            if early is None:
                app.send_signal(signal.SIGKILL)
            app.wait()
        if early is not None:
            print("kill %d: the app ended by itself with %d before the kill; see %s" %
                  (kill, early, work))
            return 1
        try:
            moved = [name for name in os.listdir(save) if ".corrupt" in name]
            if moved:
                raise ValueError("moved aside: %s" % ", ".join(moved))
            floor = check_store(read_store(store), floor)
        except (ValueError, sqlite3.Error, OSError) as error:
            print("kill %d: %s; the store is kept in %s" % (kill, error, save))
            return 1
    print("%d kills, every store whole (%.0f s; last progress %s)" %
          (args.kills, time.time() - started, floor))
    shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
