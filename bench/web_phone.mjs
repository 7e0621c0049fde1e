// The browser build timed as a phone (844x390 at 3x, touch, 4x CPU; fast 4G for the load) in
// headless Chromium, several runs a figure, each printed with the machine's load average and the
// median at the end. Uses web/test's browser helpers (run `make web-test` once for its packages).
//   node bench/web_phone.mjs load [RUNS]        first game frame of a fresh load, and its steps
//   node bench/web_phone.mjs frames [RUNS]      game ms a frame in level 14, split by phase
//   node bench/web_phone.mjs game [RUNS]        the game alone, no drawing and no throttling: a
//                                               headless 20 s demo of level 14 (seed 7) run in the
//                                               page as fast as it goes, timed from the level's
//                                               load to the run's end (the compiler's share)
//   node bench/web_phone.mjs profile [FILE]     one frame window under the sampling profiler: the
//                                               functions' own time (a build with
//                                               --profiling-funcs names them), as text, and FILE
//                                               (.cpuprofile) for DevTools
//   FLAIL_WEB=DIR[,DIR...]                      other build folders (default build/web); with
//                                               several, load and frames take turns between them
//                                               run by run, so each sees the same load
import { writeFileSync } from "node:fs";
import { cpus } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { launchChromium } from "../web/test/chromium.mjs";
import { framesOnce, loadLine, loadOnce, median } from "../web/test/measure.mjs";
import { serve } from "../web/test/serve.mjs";

const ROOT = join(fileURLToPath(new URL(".", import.meta.url)), "..");
const WEBS = (process.env.FLAIL_WEB || join(ROOT, "build", "web")).split(",");
const [mode = "frames", arg] = process.argv.slice(2);
const CORES = cpus().length;

const servers = await Promise.all(WEBS.map((dir) => serve(dir, 0)));
const base = servers[0].url;
const browser = await launchChromium();
const label = (k) => (WEBS.length > 1 ? `[${WEBS[k]}] ` : "");
/// Own time per function in a CPU profile: each sample's time goes to the function it landed in.
function ownTime(profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const own = new Map();
  let total = 0;
  for (let i = 0; i < profile.samples.length; i++) {
    const dt = profile.timeDeltas[i + 1] ?? 0;
    const f = byId.get(profile.samples[i]).callFrame;
    const name = f.functionName || `(${f.url.split("/").pop() || "anonymous"})`;
    own.set(name, (own.get(name) || 0) + dt);
    total += dt;
  }
  return { own, total, idle: (own.get("(idle)") || 0) + (own.get("(program)") || 0) };
}
function ownTimes(profile, count) {
  const { own, total, idle } = ownTime(profile);
  const busy = total - idle;
  console.log(`  ${fixed(busy / 1000, 0)} ms busy of ${fixed(total / 1000, 0)} ms sampled`);
  for (const [name, us] of [...own].filter(([n]) => n !== "(idle)" && n !== "(program)")
    .sort((a, b) => b[1] - a[1]).slice(0, count))
    console.log(`  ${fixed(100 * us / busy, 1).padStart(5)} %  ${fixed(us / 1000, 1).padStart(7)} ms  ${name}`);
}
const fixed = (x, n = 2) => (Number.isFinite(x) ? x.toFixed(n) : "-");
try {
  if (mode === "load") {
    const runs = Number(arg || 5), firsts = WEBS.map(() => []);
    for (let i = 0; i < runs * WEBS.length; i++) {
      const k = i % WEBS.length;
      const load = loadLine(CORES);
      const r = await loadOnce(browser, servers[k].url + "?boot-stats");
      firsts[k].push(r.firstFrameS);
      const m = r.marks;
      const steps = Object.entries(m).sort((a, b) => a[1] - b[1]).map(([k, v]) => `${k} ${fixed(v / 1000)}`);
      const boot = r.lines.find((l) => /^boot: /.test(l)) || "";
      console.log(`${label(k)}run ${Math.floor(i / WEBS.length) + 1}: first frame ${fixed(r.firstFrameS)} s, ${r.bytes} bytes (${load})`);
      if (steps.length) console.log("  page: " + steps.join(", "));
      if (boot) console.log("  " + boot);
      if (r.errors.length) console.log("  errors: " + r.errors.join(" | "));
    }
    for (const [k, f] of firsts.entries())
      console.log(`${label(k)}first game frame: median ${fixed(median(f))} s of ${runs} runs ` +
        `(${f.map((s) => fixed(s)).join(", ")}); ${loadLine(CORES)}`);
  } else if (mode === "frames") {
    const runs = Number(arg || 5);
    const all = WEBS.map(() => ({ medians: [], oneSteps: [], perStep: [], phases: {} }));
    for (let i = 0; i < runs * WEBS.length; i++) {
      const k = i % WEBS.length, { medians, oneSteps, perStep, phases } = all[k];
      const load = loadLine(CORES);
      const r = await framesOnce(browser, servers[k].url, { phases: true });
      medians.push(r.median);
      oneSteps.push(r.oneStep);
      perStep.push(r.gamePerStep);
      for (const [name, v] of Object.entries(r.phases || {})) (phases[name] ||= []).push(v);
      const split = Object.entries(r.phases || {}).map(([k, v]) => `${k} ${fixed(v)}`).join(", ");
      console.log(`${label(k)}run ${Math.floor(i / WEBS.length) + 1}: median ${fixed(r.median)} ms, mean ${fixed(r.mean)} ms, ` +
        `${fixed(r.fps, 1)} frames/s, ${fixed(r.stepsPerFrame)} steps a frame, one-step frames ` +
        `${fixed(r.oneStep)} ms (${fixed(100 * r.oneStepShare, 0)} %), game ${fixed(r.gamePerStep)} ms a step; ` +
        `phases' medians: ${split} (${load})`);
    }
    for (const [k, { medians, oneSteps, perStep, phases }] of all.entries()) {
      const split = Object.entries(phases).map(([name, v]) => `${name} ${fixed(median(v))}`).join(", ");
      console.log(`${label(k)}frame cost: median of medians ${fixed(median(medians))} ms over ${runs} runs ` +
      `(${medians.map((x) => fixed(x)).join(", ")}); one-step frames ${fixed(median(oneSteps))} ms ` +
      `(${oneSteps.map((x) => fixed(x)).join(", ")}); game ${fixed(median(perStep))} ms a fixed step ` +
      `(${perStep.map((x) => fixed(x)).join(", ")}); phases ${split}; ${loadLine(CORES)}`);
    }
  } else if (mode === "profile") {
    let cdp;
    const r = await framesOnce(browser, base, {
      prepare: async (page, context) => { cdp = await context.newCDPSession(page); },
      during: async (page, when) => {
        if (when === "start") {
          await cdp.send("Profiler.enable");
          await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
          await cdp.send("Profiler.start");
          return undefined;
        }
        return (await cdp.send("Profiler.stop")).profile;
      },
    });
    const profile = r.extra;
    if (arg) writeFileSync(arg, JSON.stringify(profile));
    const { own, total, idle } = ownTime(profile);
    console.log(`profile: ${fixed(total / 1000, 0)} ms sampled, ${fixed(r.median)} ms median frame, ` +
      `${fixed(r.fps, 1)} frames/s; idle and browser ${fixed(100 * idle / total, 1)} %; ${loadLine(CORES)}`);
    ownTimes(profile, 45);
  } else if (mode === "game") {
    const runs = Number(arg || 5), times = WEBS.map(() => []);
    for (let i = 0; i < runs * WEBS.length; i++) {
      const k = i % WEBS.length;
      const load = loadLine(CORES);
      const context = await browser.newContext();
      const page = await context.newPage();
      // The moments the level finished loading and the run stopped, from the game's own lines.
      await page.addInitScript(() => {
        const marks = window.flailRunMarks = {};
        const log = console.log.bind(console);
        console.log = (...a) => {
          const line = String(a[0]);
          if (/scene 'OneLevel_gaint' loaded/.test(line)) marks.loaded = performance.now();
          if (/stopped after/.test(line)) marks.stopped = performance.now();
          log(...a);
        };
      });
      await page.goto(servers[k].url + "?headless&demo&scene=OneLevel_gaint&level=14&seed=7&seconds=20");
      await page.waitForFunction(() => window.flailRunMarks.stopped, null, { timeout: 120000, polling: 100 });
      const { loaded, stopped } = await page.evaluate(() => window.flailRunMarks);
      times[k].push(stopped - loaded);
      console.log(`${label(k)}run ${Math.floor(i / WEBS.length) + 1}: ${fixed(stopped - loaded, 0)} ms for 20 s of play (${load})`);
      await context.close();
    }
    for (const [k, t] of times.entries())
      console.log(`${label(k)}20 s of level 14, headless: median ${fixed(median(t), 0)} ms of ${runs} runs ` +
        `(${t.map((x) => fixed(x, 0)).join(", ")}); ${loadLine(CORES)}`);
  } else if (mode === "profile-load") {
    let cdp;
    const r = await loadOnce(browser, base, {
      prepare: async (page, context) => {
        cdp = await context.newCDPSession(page);
        await cdp.send("Profiler.enable");
        await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
        await cdp.send("Profiler.start");
      },
      after: async () => (await cdp.send("Profiler.stop")).profile,
    });
    if (arg) writeFileSync(arg, JSON.stringify(r.extra));
    console.log(`profiled load: first frame ${fixed(r.firstFrameS)} s; ${loadLine(CORES)}`);
    ownTimes(r.extra, 45);
  } else {
    throw new Error(`unknown mode '${mode}': load, frames, game, profile or profile-load`);
  }
} finally {
  await browser.close();
  for (const { server } of servers) server.close();
}
