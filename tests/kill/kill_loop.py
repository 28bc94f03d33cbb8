#!/usr/bin/env python3
"""The kill test: plays the game from generated scripts (taps, throws, purchases, coin collection,
knock-outs, claims, panels), kills it with SIGKILL at random moments (at start-up, in play, and
right at a purchase, a claim or a panel's animation), starts it again on the same data, and
checks the store after every kill:

- it opens: SQLite's check finds no damage and the table is the game's;
- no entry is torn: every row holds a value of the type it says;
- nothing is lost beyond the last frame: the file holds exactly what the game had when it last
  began a write (KeyValueStore::digest(), from the --commit-trace lines) whose end it reported,
  or what the write under way when the kill came would leave;
- coins never fall except by a purchase: a fall is at most the price of what became owned;
- counters never go back (launches, knock-outs, rounds, achievements, ads watched, owned items).

  tests/kill/kill_loop.py --exe build/release/app/bonkadoo --kills 1000 [--seed N] [--report FILE]
"""
import argparse
import json
import os
import random
import re
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TAG_INT, TAG_FLOAT, TAG_STRING = 0, 1, 2
INT_MIN, INT_MAX = -2**31, 2**31 - 1

# Counters that only ever rise (a claimed achievement holds its target plus ten, still higher).
MONOTONE = re.compile(r"^(CountOpen|UserKills|Rate|Play_App_Times|LevelStart|LevelComplete|TryUser|"
                      r"TutorialStart_\d|Achievment_\w+|NumberAds(Weapon|BG|Charac)\d+|ChildWPs\d+|ParentWPs\d+|"
                      r"TypeWeapon\d+|TypeBG\d+|CharLook_\d+)$")
OWNED = re.compile(r"^(TypeWeapon|TypeBG|CharLook_)(\d+)$")


def fnv(h, data):
    for c in data:
        h = ((h ^ c) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return (h * 1099511628211) & 0xFFFFFFFFFFFFFFFF  # the NUL after each field


def digest(entries):
    """KeyValueStore::digest() of {key bytes: (type, value)}."""
    h = 1469598103934665603
    for key in sorted(entries):
        tag, value = entries[key]
        h = fnv(h, key)
        if tag == TAG_INT:
            h = fnv(fnv(h, b"i"), b"%d" % value)
        elif tag == TAG_FLOAT:
            bits = struct.unpack("<I", struct.pack("<f", value))[0]
            h = fnv(fnv(h, b"f"), b"%08x" % bits)
        else:
            h = fnv(fnv(h, b"s"), value)
    return h


def read_store(data_dir):
    """(entries, problems) of the store as the game would find it, read from a copy so that the
    reading (SQLite replays the log) leaves the game's files as the kill left them."""
    problems = []
    src = os.path.join(data_dir, "progress.db")
    if not os.path.exists(src):
        return {}, problems
    tmp = tempfile.mkdtemp()
    try:
        for suffix in ("", "-wal", "-shm"):
            if os.path.exists(src + suffix):
                shutil.copy(src + suffix, os.path.join(tmp, "progress.db" + suffix))
        db = sqlite3.connect(os.path.join(tmp, "progress.db"))
        db.text_factory = bytes
        try:
            verdict = db.execute("PRAGMA quick_check").fetchone()[0]
            if verdict != b"ok":
                problems.append("damaged: %r" % verdict[:200])
                return {}, problems
            if not db.execute("SELECT count(*) FROM sqlite_master").fetchone()[0]:
                return {}, problems  # killed before the first commit made the table
            cols = [r[1] for r in db.execute("PRAGMA table_info(kv)")]
            if cols != [b"key", b"type", b"value"]:
                problems.append("not the game's table: columns %r" % cols)
                return {}, problems
            entries = {}
            for key, tag, value in db.execute("SELECT key, type, value FROM kv"):
                ok = (tag == TAG_INT and isinstance(value, int) and INT_MIN <= value <= INT_MAX) or \
                     (tag == TAG_FLOAT and (value is None or isinstance(value, (int, float)))) or \
                     (tag == TAG_STRING and isinstance(value, bytes))
                if not ok:
                    problems.append("torn entry %r: type %r holds %r" % (key, tag, value))
                    continue
                if tag == TAG_FLOAT:
                    value = float("nan") if value is None else float(value)
                entries[key] = (tag, value)
            return entries, problems
        finally:
            db.close()
    except sqlite3.DatabaseError as e:
        problems.append("cannot be read: %s" % e)
        return {}, problems
    finally:
        shutil.rmtree(tmp)


def read_trace(path):
    """The digests the file may hold after the kill: that of the last write reported done and, when
    a write began after it, that one's."""
    begins, last_done = [], None
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                words = line.split()
                if len(words) == 4 and words[0] == "begin":
                    begins.append((int(words[1]), int(words[2]), int(words[3], 16)))
                elif len(words) == 2 and words[0] == "done" and begins:
                    last_done = begins[-1]
    allowed = set()
    if last_done:
        allowed.add(last_done[2])
    if begins and begins[-1] is not last_done:
        allowed.add(begins[-1][2])
    return begins, last_done, allowed


def prices():
    """Coins each owned flag costs: shop entry i is TypeWeapon0<i>, picker entry i of its list is
    CharLook_0<i> / TypeBG0<i> (every picker card hangs under the page it sits on)."""
    out = {}
    with open(os.path.join(ROOT, "assets/scene/weapon_shop.json")) as f:
        for i, w in enumerate(json.load(f).get("weapons", [])):
            if isinstance(w, dict) and isinstance(w.get("price"), int):
                out["TypeWeapon0%d" % i] = max(0, w["price"])
    with open(os.path.join(ROOT, "assets/scene/pickers.json")) as f:
        p = json.load(f)
    per = p.get("perPage", 3)
    for kind, prefix in (("characters", "CharLook_"), ("backgrounds", "TypeBG")):
        for i, c in enumerate(p.get(kind, [])):
            if isinstance(c, dict) and isinstance(c.get("price"), int):
                out["%s%d%d" % (prefix, i // per, i)] = max(0, c["price"])
    return out


class Play:
    """A generated play script; `marks` are the lines of its purchases, claims and panel openings,
    where some kills are aimed."""

    FIELD = (-17.0, 17.0, -6.0, 8.0)

    def __init__(self, rng, first):
        self.rng, self.lines, self.marks = rng, [], []
        self.add("set ConfirmYear int 1")
        if first:
            self.add("ads fill 0")
        self.add("wait %.2f" % rng.uniform(4.6, 5.5))
        for _ in range(rng.randint(25, 45)):
            rng.choice([self.taps, self.weapon, self.throw, self.hurt, self.shop, self.claims, self.panels])()
            self.add("wait %.2f" % rng.uniform(0.05, 1.2))
        self.add("wait 600")  # a run ends by its kill

    def add(self, line, mark=None):
        self.lines.append(line)
        if mark:
            self.marks.append((len(self.lines), mark))

    def point(self):
        x0, x1, y0, y1 = self.FIELD
        return "%.2f %.2f" % (self.rng.uniform(x0, x1), self.rng.uniform(y0, y1))

    def taps(self):
        for _ in range(self.rng.randint(1, 4)):
            self.add("tap " + self.point())

    def weapon(self):
        c = self.rng.randint(1, 8)
        self.add("select %d %d" % (c, self.rng.randint(1, 6)))
        self.add("down " + self.point())
        self.add("wait %.2f" % self.rng.uniform(0.05, 0.8))
        self.add("move " + self.point())
        self.add("up")

    def throw(self):
        part = self.rng.choice(["Head", "Body", "HandLeft", "FootRight"])
        self.add("down @%s" % part)
        for _ in range(self.rng.randint(1, 4)):
            self.add("move " + self.point())
            self.add("frames %d" % self.rng.randint(1, 6))
        self.add("up")

    def hurt(self):
        self.add("damage %.1f %d" % (self.rng.uniform(2, 30), self.rng.randint(1, 4)))
        self.add("wait %.2f" % self.rng.uniform(0.5, 4.5))  # drops fall and are collected

    def shop(self):
        self.add("press BtnShop optional", "panel")
        self.add("wait %.2f" % self.rng.uniform(0.1, 0.6))
        self.add("press BtnCategory_%d optional" % self.rng.randint(1, 8))
        self.add("press BtnWeapon_%d optional" % self.rng.randint(0, 38), "purchase")
        self.add("wait %.2f" % self.rng.uniform(0.1, 1.2))
        self.add("press BtnPopUpWeaponClose optional")
        self.add("wait 0.6")
        self.add("press BtnCloseTwo optional")

    def claims(self):
        self.add("damage 70")
        self.add("wait %.2f" % self.rng.uniform(2.6, 4.5))
        for name in ("BtnKOClaimFree", "BtnKOClaim", "BtnGitBoxClaimFree"):
            self.add("press %s optional" % name, "claim")
        self.add("wait %.2f" % self.rng.uniform(0.3, 1.0))
        self.add("press BtnGaChaBox_%d optional" % self.rng.randint(0, 2), "claim")
        self.add("wait %.2f" % self.rng.uniform(0.5, 3.2))
        for name in ("BtnGaChaClaimFree", "BtnGaChaTiepTuc", "BtnRateClose", "BtnKOClose"):
            self.add("press %s optional" % name)
        self.add("wait 1")

    def panels(self):
        self.add("press BtnProfile optional", "panel")
        self.add("wait %.2f" % self.rng.uniform(0.05, 0.8))
        which = self.rng.choice(["Chars", "BGs"])
        self.add("press BtnProfile%s optional" % which, "panel")
        self.add("wait %.2f" % self.rng.uniform(0.1, 0.8))
        if which == "Chars":
            self.add("press BtnChar%d optional" % self.rng.randint(0, 4), "purchase")
            self.add("press BtnCloseCharacters optional")
        else:
            self.add("press BtnBG%d optional" % self.rng.randint(0, 5), "purchase")
            self.add("press BtnCloseBackgrounds optional")
        self.add("wait 0.5")
        self.add("press BtnPopUpWeaponClose optional")
        self.add("press BtnCloseProfile optional")
        self.add("press BtnClaimCoin optional", "claim")
        self.add("wait %.2f" % self.rng.uniform(0.5, 1.5))
        self.add("press BtnGoldClaim optional", "claim")

    def text(self):
        return "\n".join(self.lines) + "\n"


def wait_for_line(trace, proc, line, limit):
    """Until the trace shows a write begun at script line `line` or later; False when the run ended
    or the time ran out first."""
    end = time.monotonic() + limit
    seen = 0
    while time.monotonic() < end and proc.poll() is None:
        try:
            with open(trace) as f:
                f.seek(seen)
                chunk = f.read()
        except FileNotFoundError:
            chunk = ""
        for l in chunk.splitlines():
            w = l.split()
            if len(w) == 4 and w[0] == "begin" and int(w[2]) >= line:
                return True
        seen += len(chunk)
        time.sleep(0.0005)
    return False


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--exe", required=True)
    ap.add_argument("--kills", type=int, default=20)
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--max-delay", type=float, default=6.0, help="latest random kill, seconds after start")
    ap.add_argument("--keep", help="keep the data, scripts and traces in this folder")
    ap.add_argument("--report", help="write the figures as JSON here")
    args = ap.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    work = args.keep or tempfile.mkdtemp(prefix="bk-kill-")
    os.makedirs(work, exist_ok=True)
    data = os.path.join(work, "data")
    price = prices()
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    figures = {"seed": seed, "kills": 0, "aimed": {"purchase": 0, "claim": 0, "panel": 0}, "startup": 0,
               "in_play": 0, "ended_early": 0, "writes_seen": 0, "kills_mid_write": 0, "purchases_kept": 0,
               "coins_max": 0, "problems": []}
    before, before_digest = {}, None
    started = time.monotonic()

    def fail(cycle, what):
        figures["problems"].append("kill %d: %s" % (cycle, what))
        print("kill %d (seed %d): %s" % (cycle, seed, what), file=sys.stderr)

    for cycle in range(args.kills):
        play = Play(rng, cycle == 0)
        script = os.path.join(work, "play_%d.txt" % cycle)
        trace = os.path.join(work, "trace_%d.log" % cycle)
        with open(script, "w") as f:
            f.write(play.text())
        with open(os.path.join(work, "out_%d.log" % cycle), "w") as out:
            proc = subprocess.Popen([args.exe, "--headless", "--data-dir", data, "--seed", str(rng.randrange(1 << 30)),
                                     "--commit-trace", trace, "--script", script],
                                    stdout=out, stderr=subprocess.STDOUT, env=env)
            how = rng.random()
            # The first kills of every loop go to a purchase, a claim and a panel's animation in
            # turn; later ones are spread over start-up, aimed moments and play.
            aim = ("purchase", "claim", "panel")[cycle] if cycle < 3 else None
            marks = [m for m in play.marks if aim is None or m[1] == aim]
            if aim is None and how < 0.15:
                time.sleep(rng.uniform(0, 0.4))  # start-up: the store opening, the loading scene
                figures["startup"] += 1
            elif marks and (aim or how < 0.55):
                line, mark = rng.choice(marks)
                if wait_for_line(trace, proc, line, 60):
                    time.sleep(rng.choice([0, 0, rng.uniform(0, 0.004), rng.uniform(0, 0.05)]))
                    figures["aimed"][mark] += 1
                else:
                    figures["in_play"] += 1
            else:
                time.sleep(rng.uniform(0.4, args.max_delay))
                figures["in_play"] += 1
            if proc.poll() is not None:
                figures["ended_early"] += 1
                # A run may reach its script's end before its kill, or stop at a throw whose part is
                # not in play just then (`down @Part` names a part that a knock-out put away); it
                # must not end any other way.
                if proc.returncode != 0:
                    out.flush()
                    with open(os.path.join(work, "out_%d.log" % cycle)) as log:
                        said = log.read()
                    if not (proc.returncode == 1 and "no active object named" in said):
                        tail = said[-300:].strip().replace("\n", " | ")
                        fail(cycle, "the game ended with status %d before its kill: %s" % (proc.returncode, tail))
            proc.send_signal(signal.SIGKILL)
            proc.wait()
        figures["kills"] += 1

        after, problems = read_store(data)
        for p in problems:
            fail(cycle, p)
        begins, last_done, allowed = read_trace(trace)
        figures["writes_seen"] += len(begins)
        if begins and begins[-1] is not last_done:
            figures["kills_mid_write"] += 1
        got = digest(after)
        if not begins:
            allowed = {before_digest if before_digest is not None else digest({})}
        if got not in allowed and not problems:
            fail(cycle, "the store holds none of the states the run last wrote (lost or torn frames); "
                        "trace %s" % trace)
        coins = after.get(b"CoinGold", (TAG_INT, 100))[1]
        coins_before = before.get(b"CoinGold", (TAG_INT, 100))[1]
        bought = 0
        for key, (tag, value) in after.items():
            k = key.decode("utf-8", "replace")
            old = before.get(key)
            if MONOTONE.match(k) and old and old[0] == tag and value < old[1]:
                fail(cycle, "%s went back from %r to %r" % (k, old[1], value))
            if OWNED.match(k) and value and not (old and old[1]):
                bought += price.get(k, 0)
                figures["purchases_kept"] += 1
        for key, (tag, value) in before.items():
            k = key.decode("utf-8", "replace")
            if MONOTONE.match(k) and key not in after:
                fail(cycle, "%s was lost (it held %r)" % (k, value))
        if coins_before - coins > bought:
            fail(cycle, "coins fell from %d to %d with %d spent on purchases" % (coins_before, coins, bought))
        figures["coins_max"] = max(figures["coins_max"], coins)
        before, before_digest = after, got
        if not args.keep:
            for p in (script, trace, os.path.join(work, "out_%d.log" % cycle)):
                if os.path.exists(p):  # a run killed before it opened its trace left none
                    os.remove(p)

    figures["seconds"] = round(time.monotonic() - started, 1)
    if args.report:
        with open(args.report, "w") as f:
            json.dump(figures, f, indent=1)
    print("%d kills (seed %d) in %.0f s: %d at start-up, %d in play, aimed at %d purchases, %d claims and "
          "%d panels; %d killed mid-write; %d owned items kept; %d problems" %
          (figures["kills"], seed, figures["seconds"], figures["startup"], figures["in_play"],
           figures["aimed"]["purchase"], figures["aimed"]["claim"], figures["aimed"]["panel"],
           figures["kills_mid_write"], figures["purchases_kept"], len(figures["problems"])))
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if figures["problems"] else 0


if __name__ == "__main__":
    sys.exit(main())
