#!/usr/bin/env python3
"""Searches for an input script that clears a level without cheats, the way a player would.

Runs the game headless with a fixed seed, reads in the trace when and by what he dies, tries a jump,
a double jump or a throw shortly before, keeps the change that lets him live longest, and repeats.
Input stays human-like: taps only, at least 0.25 s apart (at most four a second), jumps on the left
half of the screen, throws on the right half, no revive.

  tools/balance/find_clear.py --scene 2 --seed 1 --out tests/app/data/clear_scene2.txt
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

GAP = 0.25          # seconds between two actions: four a second at most
JUMP = "tap 0.25 0.50"
THROW = "tap 0.80 0.60"
REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def write_script(actions, path, header=""):
    with open(path, "w") as f:
        if header:
            for line in header.splitlines():
                f.write(f"# {line}\n")
        for t, kind in sorted(actions):
            f.write(f"{t:.2f} {JUMP if kind == 'J' else THROW}\n")


def run(game, scene, seed, seconds, actions, work):
    script = os.path.join(work, "in.txt")
    trace = os.path.join(work, "trace.jsonl")
    data = os.path.join(work, "data")
    subprocess.run(["rm", "-rf", data], check=True)
    write_script(actions, script)
    subprocess.run([game, "--headless", "--scene", str(scene), "--seed", str(seed), "--seconds", str(seconds),
                    "--input", script, "--trace", trace, "--data-dir", data],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    events = []
    with open(trace) as f:
        for line in f:
            try:
                events.append(json.loads(line))
            except json.JSONDecodeError:
                pass
    return events


def outcome(events):
    """(cleared, time of the first death or of the clear, the killer, the events up to then)."""
    for i, e in enumerate(events):
        if e["ev"] == "death":
            return False, e["t"], e.get("killer", "?"), events[:i + 1]
        if e["ev"] == "clear":
            return True, e["t"], None, events[:i + 1]
    return False, events[-1]["t"] if events else 0.0, "time", events


def human_like(actions):
    times = sorted(t for t, _ in actions)
    return all(b - a >= GAP - 1e-6 for a, b in zip(times, times[1:]))


def place(actions, new):
    """Adds the new actions, dropping the throws they crowd out; None when a jump would have to go."""
    kept = []
    for t, kind in actions:
        if any(abs(t - nt) < GAP - 1e-6 for nt, _ in new):
            if kind == "J":
                return None
            continue
        kept.append((t, kind))
    result = sorted(kept + new)
    return result if human_like(result) else None


def candidates(actions, death):
    offsets = [x / 20 for x in range(1, 31)]  # 0.05 .. 1.50 s before the death
    for d in offsets:
        t = round(death - d, 2)
        if t <= 0:
            continue
        yield f"jump {t:.2f}", place(actions, [(t, "J")])
        yield f"double jump {t:.2f}", place(actions, [(t, "J"), (round(t + 0.3, 2), "J")])
        yield f"throw {t:.2f}", place(actions, [(t, "T")])
    for d in (1.0, 1.5, 2.0, 2.5, 3.0):
        t = round(death - d, 2)
        if t > 0:
            yield f"early jump {t:.2f}", place(actions, [(t, "J")])


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--scene", type=int, required=True)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--seconds", type=float, default=100)
    ap.add_argument("--throw-every", type=float, default=0.5, help="steady throws to start from (0: none)")
    ap.add_argument("--start", type=float, default=4.0, help="first throw")
    ap.add_argument("--rounds", type=int, default=60)
    ap.add_argument("--game", default=os.path.join(REPO, "build/release/zadoziz"))
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    actions = []
    if args.throw_every > 0:
        t = args.start
        while t < args.seconds:
            actions.append((round(t, 2), "T"))
            t += args.throw_every
    with tempfile.TemporaryDirectory() as work:
        for rnd in range(args.rounds):
            cleared, when, killer, events = outcome(run(args.game, args.scene, args.seed, args.seconds, actions, work))
            if cleared:
                header = (f"Scene {args.scene}, seed {args.seed}: cleared at {when:.2f} s without cheats.\n"
                          f"Found by tools/balance/find_clear.py; taps at least {GAP} s apart, jumps left, throws right.")
                write_script(actions, args.out, header)
                print(f"cleared at {when:.2f} s after {rnd} changes -> {args.out}")
                return 0
            print(f"round {rnd}: dies at {when:.2f} s by {killer}", flush=True)
            best = None
            for label, cand in candidates(actions, when):
                if cand is None:
                    continue
                c, w, k, _ = outcome(run(args.game, args.scene, args.seed, args.seconds, cand, work))
                score = (1 if c else 0, w)
                if best is None or score > best[0]:
                    best = (score, label, cand, k)
            if best is None or (best[0][0] == 0 and best[0][1] <= when + 1e-6):
                recent = [e for e in events if e["t"] > when - 4]
                print(f"stuck at {when:.2f} s by {killer}; last events:")
                for e in recent:
                    print("  ", json.dumps(e))
                write_script(actions, args.out + ".stuck", f"stuck at {when:.2f} s by {killer}")
                return 1
            print(f"  {best[1]} -> {'clear' if best[0][0] else f'dies at {best[0][1]:.2f} by {best[3]}'}")
            actions = best[2]
    print("out of rounds")
    write_script(actions, args.out + ".stuck", "out of rounds")
    return 1


if __name__ == "__main__":
    sys.exit(main())
