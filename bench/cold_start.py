#!/usr/bin/env python3
"""Windowed cold start: runs the real program N times under its own Xvfb display (software GL,
Mesa llvmpipe) and prints the median of each launch phase up to the first frame on screen, as
`flail --boot-stats` reports them, plus the time from spawning the process to our first static
initialiser (exec, the dynamic loader and its libraries), which the program cannot see itself.

    bench/cold_start.py [--flail build/release/flail] [--runs 9] [--compare OTHER]

Every run is a first launch on a fresh data folder (Welcome, whose first frame is the one timed,
then the guided level 0, reported apart). --compare runs a second binary alternately with the
first, so both see the same machine load (it must know --boot-stats). Needs Xvfb."""
import argparse, os, re, shutil, statistics, subprocess, sys, tempfile, time

PHASE = re.compile(r"\s*(.+?) ([0-9.]+) ms$")


def one_run(flail, display):
    data = tempfile.mkdtemp(prefix="flail-cold-")
    try:
        env = dict(os.environ, DISPLAY=display)
        spawned = time.clock_gettime(time.CLOCK_MONOTONIC) * 1000.0
        out = subprocess.run([flail, "--frames", "2", "--boot-stats", "--data-dir", data], env=env,
                             capture_output=True, text=True, timeout=60).stdout
    finally:
        shutil.rmtree(data, ignore_errors=True)
    phases, origin, rest = {}, None, 0.0
    for line in out.splitlines():
        if not line.startswith("boot: "):
            continue
        if "rest of the first frame" in line:
            rest = float(re.search(r"([0-9.]+) ms$", line).group(1))
            continue
        body, _, tail = line[len("boot: "):].partition(" total ")
        for part in body.rstrip(",").split(","):
            m = PHASE.match(part)
            if m:
                phases[m.group(1)] = float(m.group(2))
        o = re.search(r"origin ([0-9.]+) ms", tail)
        origin = float(o.group(1)) if o else None
    if not phases or origin is None:
        raise RuntimeError("no boot line from " + flail + ":\n" + out)
    # steady_clock is CLOCK_MONOTONIC on Linux, the clock taken before the spawn.
    phases = {"exec and libraries": origin - spawned, **phases}
    phases["total"] = sum(phases.values())
    phases["(then: next scene)"] = rest
    return phases


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--flail", default="build/release/flail")
    ap.add_argument("--compare")
    ap.add_argument("--runs", type=int, default=9)
    ap.add_argument("--display", default=":93")
    a = ap.parse_args()
    xvfb = subprocess.Popen(["Xvfb", a.display, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(0.5)
        bins = [a.flail] + ([a.compare] if a.compare else [])
        runs = {b: [] for b in bins}
        for i in range(a.runs + 1):  # the first round warms the page cache and is dropped
            for b in bins:
                r = one_run(b, a.display)
                if i:
                    runs[b].append(r)
        names = list(runs[bins[0]][0].keys())
        print("windowed cold start to the first frame on screen, median of %d runs, ms" % a.runs)
        print("%-22s%14s" % ("phase", "this") + ("%14s" % "compare" if a.compare else "") +
              "   range (this)")
        for n in names:
            row = "%-22s" % n
            for b in bins:
                vals = [r.get(n, 0.0) for r in runs[b]]
                row += "%14.1f" % statistics.median(vals)
            v0 = [r.get(n, 0.0) for r in runs[bins[0]]]
            print(row + "   %.1f-%.1f" % (min(v0), max(v0)))
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
