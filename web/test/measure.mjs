// The phone's two timed figures, one run each: the first game frame of a fresh load on a throttled
// link and CPU, and the game's milliseconds per frame in a three-opponent level at 4x CPU. Shared
// by the phone test (a few runs, printed) and bench/web_phone.mjs (more runs, with the frame split
// into its phases). Timing on a shared machine moves with its load, so every figure is reported
// with the load average it was taken under and, over several runs, as a median.
import { loadavg } from "node:os";
import { PHONE, follow, waitForLine } from "./chromium.mjs";

/// DevTools' "fast 4G" profile: 9 Mbit/s down, 165 ms of latency.
export const FAST_4G = { offline: false, latency: 60 * 2.75, downloadThroughput: 9e6 / 8 * 0.9, uploadThroughput: 1.5e6 / 8 * 0.9 };

export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const n = sorted.length;
  return n === 0 ? NaN : n % 2 ? sorted[n >> 1] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
};
/// "load 12.3 / 11.0 / 9.8 on 15 cores": the 1, 5 and 15 minute load averages.
export const loadLine = (cores) => `load ${loadavg().map((l) => l.toFixed(1)).join(" / ")} on ${cores} cores`;

/// A new phone context and page: `cpu` times slower, `network` emulated, `prepare(page, context)`
/// before anything loads.
export async function phone(browser, { cpu = 1, network = null, prepare = null } = {}) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const log = follow(page);
  const cdp = await context.newCDPSession(page);
  if (cpu !== 1) await cdp.send("Emulation.setCPUThrottlingRate", { rate: cpu });
  if (network) {
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", network);
  }
  if (prepare) await prepare(page, context);
  return { context, page, log, cdp };
}

/// Loads `url` on fast 4G at 4x CPU in a fresh context: when the first game frame ended (s after
/// the page was asked for), the bytes over the wire, the loading figure's every change ([ms,
/// text]), whether the loading screen went, the page's own load marks and the console errors.
/// `prepare(page, context)` runs before the page is asked for, `after(page)` once it ran (its
/// result is `extra`).
export async function loadOnce(browser, url, { prepare = null, after = null } = {}) {
  const { context, page, log } = await phone(browser, {
    cpu: 4, network: FAST_4G,
    prepare: async (p, c) => {
      if (prepare) await prepare(p, c);
      await p.addInitScript(() => {
      window.flailStatus = [];
      document.addEventListener("DOMContentLoaded", () => {
        const status = document.getElementById("status");
        const note = () => window.flailStatus.push([performance.now(), status.textContent,
          !document.getElementById("loading").hidden]);
        note();
        new MutationObserver(note).observe(status, { childList: true, characterData: true, subtree: true });
      });
      });
    },
  });
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.flailFirstFrameAt > 0, null, { timeout: 120000 });
    // The bytes that came over the wire before the first frame: the page's and every file's.
    const [at, statuses, hidden, marks, bytes] = await page.evaluate(() =>
      [Module.flailFirstFrameAt, window.flailStatus, document.getElementById("loading").hidden,
        window.flailLoadMarks || {},
        performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"))
          .filter((e) => e.responseEnd <= Module.flailFirstFrameAt).reduce((sum, e) => sum + e.transferSize, 0)]);
    const extra = after ? await after(page) : undefined;
    return { firstFrameS: at / 1000, bytes, statuses, hidden, marks, errors: log.errors.slice(), lines: log.lines, extra };
  } finally {
    await context.close();
  }
}

/// Plays level 14 (three opponents) as a demo at 4x CPU and times `seconds` of the fight after the
/// countdown: the median and mean game milliseconds a frame, frames a second, fixed steps a frame
/// and the median of the frames that ran one step, and with `phases` the median of each phase
/// (the page's ?stats figures). `prepare` as for `phone`; `during(page, "start" | "end")` runs at
/// the window's two ends (what it returns at the end is `extra`).
export async function framesOnce(browser, base, { seconds = 6, phases = false, prepare = null, during = null } = {}) {
  const { context, page, log } = await phone(browser, { cpu: 4, prepare });
  try {
    await page.goto(base + "?scene=OneLevel_gaint&level=14&demo" + (phases ? "&stats" : ""));
    const lineUp = await waitForLine(page, log, /^line-up: /, 60000);
    await page.waitForTimeout(6000); // the countdown, and the fight under way
    if (during) await during(page, "start");
    const [f0, ms0] = await page.evaluate(() => [Module.flailFrames, Module.flailFrameMs]);
    const t0 = Date.now();
    await page.waitForTimeout(seconds * 1000);
    const [f1, ms1, times, steps, split] = await page.evaluate(() =>
      [Module.flailFrames, Module.flailFrameMs, Module.flailFrameTimes.slice(), Module.flailFrameSteps.slice(),
        Module.flailPhaseTimes ? Module.flailPhaseTimes.slice() : null]);
    const wall = (Date.now() - t0) / 1000;
    const extra = during ? await during(page, "end") : undefined;
    const frames = f1 - f0;
    const kept = Math.min(frames, times.length);
    const recent = times.slice(-kept), recentSteps = steps.slice(-kept);
    const result = {
      lineUp, frames, median: median(recent), mean: (ms1 - ms0) / frames, fps: frames / wall,
      // A slow display rate runs more fixed steps a frame: the frames of one step compare
      // across loads (at 60 frames a second five frames in six run one).
      oneStep: median(recent.filter((_, i) => recentSteps[i] === 1)),
      oneStepShare: recentSteps.filter((n) => n === 1).length / kept,
      stepsPerFrame: recentSteps.reduce((a, b) => a + b, 0) / kept,
      errors: log.errors.slice(), extra,
    };
    if (split) {
      const last = split.slice(-kept);
      result.phases = {};
      for (const [i, name] of ["poll", "pointer", "game", "render", "end"].entries())
        result.phases[name] = median(last.map((row) => row[i]));
      // The game phase (starts, fixed steps, update) over the steps it ran: comparable across
      // display rates, as a frame's drawing is.
      const steps = recentSteps.reduce((a, b) => a + b, 0);
      result.gamePerStep = steps ? last.reduce((sum, row) => sum + row[2], 0) / steps : NaN;
    }
    return result;
  } finally {
    await context.close();
  }
}
