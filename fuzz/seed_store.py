#!/usr/bin/env python3
"""Writes the store target's seeds (corpus/store/): store files as the game writes them, one with
rows the game could not have written, and one whose last commits are still in its log (as a
killed run leaves it), that one as the file, "\\n--wal--\\n" and the log."""
import os
import shutil
import sqlite3
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "store")
SCHEMA = ("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
          "PRAGMA user_version = 1;")
ROWS = [("CoinGold", 0, 250), ("TypeWeapon011", 1, 1.0), ("onTimeNowLostGame", 2, "24-12-2025 15:50:37"),
        ("Energy", 1, 0.4), ("DDMMYYS", 2, ""), ("UserKills", 0, 2147483647)]


def store(path, rows, wal=False, keep_open=False):
    db = sqlite3.connect(path, isolation_level=None)
    db.executescript(SCHEMA)
    if wal:
        db.execute("PRAGMA journal_mode = WAL")
        db.execute("PRAGMA wal_autocheckpoint = 0")
    db.execute("BEGIN")
    db.executemany("INSERT OR REPLACE INTO kv VALUES(?, ?, ?)", rows)
    db.execute("COMMIT")
    if keep_open:
        return db
    db.close()
    return None


def main():
    os.makedirs(OUT, exist_ok=True)
    tmp = tempfile.mkdtemp()
    try:
        store(os.path.join(tmp, "fresh.db"), [])
        store(os.path.join(tmp, "progress.db"), ROWS)
        store(os.path.join(tmp, "odd_rows.db"),
              ROWS[:2] + [("IntAsText", 0, "twelve"), ("BadTag", 9, 1), ("TooBig", 0, 5000000000),
                          ("Blob", 2, b"\xff\xfe\x00")])
        for name in ("fresh.db", "progress.db", "odd_rows.db"):
            shutil.copy(os.path.join(tmp, name), os.path.join(OUT, name))
        wal = os.path.join(tmp, "killed.db")
        db = store(wal, ROWS, wal=True, keep_open=True)
        db.execute("INSERT OR REPLACE INTO kv VALUES('CoinGold', 0, 251)")
        with open(wal, "rb") as f, open(wal + "-wal", "rb") as g, open(os.path.join(OUT, "killed_with_log"), "wb") as o:
            o.write(f.read() + b"\n--wal--\n" + g.read())
        db.close()
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
