// The browser build played as a phone: 844x390 CSS pixels at 3 device pixels each, touch, the
// CPU slowed 4x where speed is measured and a fast 4G link (DevTools' profile) for the load.
// Installable and offline, the back key, lasting storage, the download and its progress figure,
// the frame cost, touch targets on every screen and the fonts' coverage. Figures are printed
// (speed is not asserted: it depends on the machine; each timed figure comes from a few runs, with
// their median and the load average it was taken under); everything else is checked.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from "node:fs";
import { cpus, tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { PHONE, follow, launchChromium, launchProfile, waitForLine } from "./chromium.mjs";
import { FAST_4G, framesOnce, loadLine, loadOnce, median, phone as phoneContext } from "./measure.mjs";
import { fontCodePoints, gameTexts } from "./fonts.mjs";
import { serve } from "./serve.mjs";

const ROOT = join(fileURLToPath(new URL(".", import.meta.url)), "..", "..");
const WEB = join(ROOT, "build", "web");
const MAX_GZIPPED = 1.6e6;
const TIMED_RUNS = 3; // the timed figures' runs (printed with their median)
let server, base, browser;
const extra = {}; // paths the server answers with something else, changed by a test

before(async () => {
  ({ server, url: base } = await serve(WEB, 0, extra));
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  server?.close();
});

/// A phone page (see measure.mjs) that then opens `query` on the test server (null: stays blank).
async function phone(query, options = {}) {
  const opened = await phoneContext(browser, options);
  if (query !== null) await opened.page.goto(base + query);
  return opened;
}
/// A phone with a browser profile of its own on disk, as a real one is: installing and lasting
/// storage are not offered to an incognito profile, which the other tests use.
async function phoneWithProfile() {
  const dir = mkdtempSync(join(tmpdir(), "flail-phone-"));
  const context = await launchProfile(dir, PHONE);
  const page = context.pages()[0] || await context.newPage();
  const log = follow(page);
  const cdp = await context.newCDPSession(page);
  return { context, page, log, cdp, close: async () => { await context.close(); rmSync(dir, { recursive: true, force: true }); } };
}
const firstFrame = (page, ms = 60000) =>
  page.waitForFunction(() => window.Module && Module.flailFirstFrameAt > 0, null, { timeout: ms });
const scene = (page) => page.evaluate(() => JSON.parse(Module.ccall("flail_touch_targets", "string", [], [])).scene);
const showing = (page, name) => page.evaluate((n) => Module.ccall("flail_object_active", "number", ["string"], [n]), name);

test("the files are precompressed, and the download is at most 1.6 MB gzipped", async (t) => {
  const rows = [];
  let gz = 0, br = 0, raw = 0;
  for (const name of readdirSync(WEB).filter((n) => !/\.(gz|br)$/.test(n)).sort()) {
    const size = statSync(join(WEB, name)).size;
    const packed = (s) => { try { return statSync(join(WEB, name + s)).size; } catch { return null; } };
    const [g, b] = [packed(".gz"), packed(".br")];
    if (!name.endsWith(".png")) {
      assert.ok(g !== null && b !== null, `${name} has a .gz and a .br beside it`);
      assert.ok(b <= g && g < size * 1.01, `${name}: br ${b} <= gz ${g} <= raw ${size}`);
    }
    raw += size; gz += g ?? size; br += b ?? size;
    rows.push(`${name.padEnd(22)} ${String(size).padStart(9)} ${String(g ?? "-").padStart(9)} ${String(b ?? "-").padStart(9)}`);
  }
  rows.push(`${"total".padEnd(22)} ${String(raw).padStart(9)} ${String(gz).padStart(9)} ${String(br).padStart(9)}`);
  console.log("build/web (bytes: raw, gzip -9, brotli -q 11; PNGs as they are):\n  " + rows.join("\n  "));
  t.diagnostic(`total ${gz} bytes gzipped, ${br} with brotli`);
  assert.ok(gz <= MAX_GZIPPED, `${gz} bytes gzipped, more than ${MAX_GZIPPED}`);
  // The server sends the brotli copy to a browser that takes it, the plain file to one that does not.
  for (const [accept, encoding] of [["gzip, deflate, br", "br"], ["gzip", "gzip"], ["", undefined]]) {
    const reply = await fetch(base + "flail.wasm", { headers: { "accept-encoding": accept } });
    assert.equal(reply.headers.get("content-encoding") ?? undefined, encoding);
    assert.equal(reply.headers.get("content-type"), "application/wasm");
    await reply.arrayBuffer();
  }
});

test("loading on fast 4G: one figure over program and data, never 100 % before the game runs", async (t) => {
  // Timed on a shared machine: a few fresh loads, each checked, the median printed with the load.
  const firsts = [];
  for (let run = 1; run <= TIMED_RUNS; run++) {
    const load = loadLine(cpus().length);
    const { firstFrameS, bytes, statuses, hidden, marks, errors } = await loadOnce(browser, base);
    firsts.push(firstFrameS);
    const steps = Object.entries(marks).sort((a, b) => a[1] - b[1]).map(([k, v]) => `${k} ${(v / 1000).toFixed(2)}`);
    console.log(`load ${run}: first game frame ${firstFrameS.toFixed(2)} s after the page was asked for, ` +
      `${bytes} bytes over the wire (${load}); ${steps.join(", ")}`);
    t.diagnostic(`status: ${statuses.map(([ms, text]) => `${(ms / 1000).toFixed(2)} ${text}`).join(", ")}`);
    assert.ok(hidden, "the loading screen went with the first frame");
    let last = -1;
    for (const [, text] of statuses) {
      const m = /^Loading (\d+) %$/.exec(text);
      assert.ok(m, `plain text: '${text}'`);
      assert.ok(Number(m[1]) >= last, `the figure never goes back: ${last} then ${m[1]}`);
      last = Number(m[1]);
    }
    assert.ok(last >= 90 && last < 100, `the figure ended at ${last} %: never 100 % while the game has not started`);
    assert.ok(statuses.length >= 5, "the figure moved as the files came in");
    assert.deepEqual(errors, []);
  }
  console.log(`first game frame on fast 4G (9 Mbit/s, ${FAST_4G.latency} ms; CPU 4x slower): median ` +
    `${median(firsts).toFixed(2)} s of ${TIMED_RUNS} loads (${firsts.map((s) => s.toFixed(2)).join(", ")}; ` +
    `the goal is 2.5 s); ${loadLine(cpus().length)}`);
});

test("installable, and after one visit a reload with the network off reaches a fight", async () => {
  const { context, page, log, cdp, close } = await phoneWithProfile();
  await page.goto(base);
  await firstFrame(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, [], "Chromium's install check");
  const { errors: manifestErrors } = await cdp.send("Page.getAppManifest");
  assert.deepEqual(manifestErrors, []);
  await waitForLine(page, log, /scene 'OneLevel_gaint' loaded/, 30000); // a new player's first fight
  await context.setOffline(true);
  log.lines.length = 0;
  await page.reload();
  await waitForLine(page, log, /scene 'OneLevel_gaint' loaded/, 30000);
  await page.waitForFunction(() => Module.flailFrames > 60, null, { timeout: 30000 });
  assert.deepEqual(log.errors, []);
  await close();
});

test("a new build's service worker takes over with a cache of its own and drops the old one", async () => {
  const { context, page } = await phone("");
  await firstFrame(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  const worker = readFileSync(join(WEB, "sw.js"), "utf8");
  const version = /var VERSION = "([0-9a-f]+)"/.exec(worker)[1];
  assert.deepEqual(await page.evaluate(() => caches.keys()), ["flail-" + version]);
  extra["/sw.js"] = [200, "text/javascript", worker.replace(version, "next0build1")];
  try {
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.waitForFunction(() => caches.keys().then((k) => k.length === 1 && k[0] === "flail-next0build1"),
      null, { timeout: 20000, polling: 200 });
    const held = await page.evaluate(() => caches.open("flail-next0build1").then((c) => c.keys()).then((k) => k.length));
    assert.equal(held, JSON.parse(/var FILES = (\[[^\]]*\])/.exec(worker)[1]).length, "the whole list, cached at once");
  } finally {
    delete extra["/sw.js"];
  }
  await context.close();
});

test("back mid-fight opens the pause panel and the page stays; back goes through the menus and leaves from the start screen's question; storage lasts", async () => {
  const { context, page, log, close } = await phoneWithProfile();
  // What a browser grants a site the player comes back to (or installed): lasting storage.
  const cdp = await context.newCDPSession(page);
  await cdp.send("Browser.grantPermissions", { origin: new URL(base).origin, permissions: ["durableStorage"] });
  await page.goto("about:blank");
  await page.goto(base + "?scene=OneLevel_gaint&level=3"); // a new player: the guide comes first
  await waitForLine(page, log, /scene 'OneLevel_gaint' loaded/, 30000);
  await page.waitForTimeout(1500);
  await page.touchscreen.tap(30, 200); // the first touch: sound, full screen, the page's history entry
  await page.waitForFunction(() => Module.flailStoragePersisted !== undefined, null, { timeout: 5000 });
  assert.equal(await page.evaluate(() => Module.flailStoragePersisted), true, "the page asked at the first touch");
  assert.equal(await page.evaluate(() => navigator.storage.persisted()), true, "the profile's storage lasts");
  assert.equal(await showing(page, "UserGuide"), 1);
  await page.goBack(); // on the guide, back starts the fight
  await waitForLine(page, log, /battle: back key on the UserGuide: /, 5000);
  await page.waitForTimeout(4500); // the countdown
  assert.equal(await showing(page, "PausePanel"), 0);
  await page.goBack();
  await page.waitForFunction(() => Module.ccall("flail_object_active", "number", ["string"], ["PausePanel"]) === 1,
    null, { timeout: 5000 });
  assert.ok(page.url().startsWith(base), "still on the game's page: " + page.url());
  await page.goBack(); // on the pause panel back resumes, as on a desktop, and the page stays
  await page.waitForFunction(() => Module.ccall("flail_object_active", "number", ["string"], ["PausePanel"]) === 0,
    null, { timeout: 5000 });
  assert.ok(page.url().startsWith(base));
  // The fight's start asked for an advert: close it with its own button once it offers one.
  const targets = () => page.evaluate(() => JSON.parse(Module.ccall("flail_touch_targets", "string", [], [])).targets);
  if (log.lines.some((l) => /ads: interstitial shown/.test(l))) {
    let close;
    for (let i = 0; i < 100 && !close; i++) {
      close = (await targets()).find(([name]) => name === "CloseButton");
      if (!close) await page.waitForTimeout(100);
    }
    assert.ok(close, "the advert offers its close button");
    await page.touchscreen.tap(close[3] / 3, close[4] / 3);
    await waitForLine(page, log, /ads: interstitial closed/, 5000);
  }
  // In a menu back goes back a screen, as on a desktop; the start screen keeps the first back.
  await page.evaluate(() => Module.ccall("flail_load_scene", "number", ["string"], ["Options"]));
  await page.waitForFunction(() => JSON.parse(Module.ccall("flail_touch_targets", "string", [], [])).scene === "Options");
  await page.waitForTimeout(300);
  await page.goBack();
  await page.waitForFunction(() => JSON.parse(Module.ccall("flail_touch_targets", "string", [], [])).scene === "Start",
    null, { timeout: 5000 });
  await page.waitForTimeout(300);
  await page.goBack(); // a new player's daily reward is up first: back puts it off
  await waitForLine(page, log, /start screen: back key, the daily reward waits/, 5000);
  await page.waitForTimeout(300);
  assert.ok(page.url().startsWith(base));
  await page.goBack(); // then the start screen asks whether to quit
  await waitForLine(page, log, /start screen: back key, asking whether to quit/, 5000);
  assert.ok(page.url().startsWith(base));
  assert.equal(await scene(page), "Start");
  // "Stay" takes the question away and the page's entry comes back: back asks again. (The start
  // screen may have asked for a rating over it: "Not now" first.)
  const tapTarget = async (wanted) => {
    const target = (await targets()).find(([name]) => name === wanted);
    assert.ok(target, wanted + " is on screen");
    await page.touchscreen.tap(target[3] / 3, target[4] / 3);
  };
  if (await showing(page, "ReviewPanel")) {
    await tapTarget("NotNow");
    await page.waitForFunction(() => Module.ccall("flail_object_active", "number", ["string"], ["ReviewPanel"]) === 0);
  }
  await tapTarget("StayButton");
  await page.waitForFunction(() => Module.ccall("flail_object_active", "number", ["string"], ["QuitPanel"]) === 0);
  await page.waitForTimeout(300);
  log.lines.length = 0;
  await page.goBack();
  await waitForLine(page, log, /start screen: back key, asking whether to quit/, 5000);
  assert.ok(page.url().startsWith(base), "still here: the question was asked again");
  await page.waitForTimeout(300);
  await page.goBack(); // a second back on the question leaves, as "Quit" would
  await page.waitForURL("about:blank", { timeout: 5000 });
  assert.deepEqual(log.errors, []);
  await close();
});

test("every touch target on every screen is at least 48 CSS px, and a second finger reaches pause", async (t) => {
  const { context, page, log } = await phone("?scene=Start");
  await firstFrame(page);
  const small = [];
  for (const name of ["Start", "CharacterSelect", "PrepareOne", "LevelSelect", "Options", "OneLevel_gaint", "OneEndless"]) {
    await page.evaluate((n) => Module.ccall("flail_load_scene", "number", ["string"], [n]), name);
    await page.waitForFunction((n) => JSON.parse(Module.ccall("flail_touch_targets", "string", [], [])).scene === n, name);
    await page.waitForTimeout(name.startsWith("One") ? 4500 : 1200);
    const { targets } = JSON.parse(await page.evaluate(() => Module.ccall("flail_touch_targets", "string", [], [])));
    assert.ok(targets.length > 0, name + " has touch targets");
    for (const [target, w, h] of targets)
      if (w / 3 < 48 || h / 3 < 48) small.push(`${name}/${target} ${(w / 3).toFixed(0)}x${(h / 3).toFixed(0)}`);
    t.diagnostic(`${name}: ${targets.length} targets, the smallest ` +
      `${(Math.min(...targets.map(([, w, h]) => Math.min(w, h))) / 3).toFixed(0)} CSS px`);
  }
  assert.deepEqual(small, []);
  // The start screen may have asked for a rating, over everything: "Not now".
  if (await showing(page, "ReviewPanel")) {
    const notNow = JSON.parse(await page.evaluate(() => Module.ccall("flail_touch_targets", "string", [], [])))
      .targets.find(([name]) => name === "NotNow");
    await page.touchscreen.tap(notNow[3] / 3, notNow[4] / 3);
    await page.waitForFunction(() => Module.ccall("flail_object_active", "number", ["string"], ["ReviewPanel"]) === 0);
  }
  // Still in the endless battle: one finger steers, a second taps the pause button.
  const [bx, by] = await page.evaluate(() => {
    const { targets } = JSON.parse(Module.ccall("flail_touch_targets", "string", [], []));
    const [, , , x, y] = targets.find(([name]) => name === "PauseButton");
    return [x / 3, y / 3]; // CSS pixels: the game area fills this landscape page
  });
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  const steer = { x: 300, y: 300, id: 0 };
  await touch("touchStart", [steer]);
  for (let i = 1; i <= 5; i++) {
    await touch("touchMove", [{ ...steer, x: 300 + 20 * i }]);
    await page.waitForTimeout(30);
  }
  const button = { x: bx, y: by, id: 1 };
  await touch("touchStart", [{ ...steer, x: 400 }, button]);
  await page.waitForTimeout(60);
  await touch("touchEnd", [button]); // CDP: the points listed are the ones that lift
  await page.waitForTimeout(300);
  assert.equal(await showing(page, "PausePanel"), 1, "the second finger paused the fight");
  const paused = JSON.parse(await page.evaluate(() => Module.ccall("flail_touch_targets", "string", [], []))).targets;
  assert.ok(paused.some(([name]) => name === "PauseResume"), "the pause panel's buttons are targets");
  assert.deepEqual(paused.filter(([, w, h]) => w / 3 < 48 || h / 3 < 48), [], "the pause panel's buttons");
  await touch("touchEnd", [{ ...steer, x: 400 }]);
  assert.deepEqual(log.errors, []);
  await context.close();
});

test("frame cost in a three-opponent level at 4x CPU, with no off-screen target", async () => {
  // Counts the WebGL calls an off-screen target needs, from when the window starts.
  const prepare = (p) => p.addInitScript(() => {
    window.flailTargetCalls = { bind: 0, check: 0, attach: 0, counting: false };
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (...args) {
      const gl = original.apply(this, args);
      if (gl && !gl.flailWrapped && /webgl/.test(args[0])) {
        gl.flailWrapped = true;
        const c = window.flailTargetCalls;
        const wrap = (name, key, when) => {
          const f = gl[name].bind(gl);
          gl[name] = (...a) => { if (c.counting && when(a)) c[key]++; return f(...a); };
        };
        wrap("bindFramebuffer", "bind", (a) => a[1] !== null);
        wrap("checkFramebufferStatus", "check", () => true);
        wrap("framebufferTexture2D", "attach", () => true);
      }
      return gl;
    };
  });
  const during = (page, when) => page.evaluate((w) => {
    if (w === "start") window.flailTargetCalls.counting = true;
    else return window.flailTargetCalls;
  }, when);
  const medians = [], oneSteps = [];
  for (let run = 1; run <= TIMED_RUNS; run++) {
    const load = loadLine(cpus().length);
    const r = await framesOnce(browser, base, { prepare, during });
    assert.equal((r.lineUp.match(/\(AI, /g) || []).length, 3, "three opponents: " + r.lineUp);
    medians.push(r.median);
    oneSteps.push(r.oneStep);
    console.log(`frames ${run}: median ${r.median.toFixed(2)} ms, mean ${r.mean.toFixed(2)} ms of game a frame, ` +
      `${r.fps.toFixed(1)} frames/s, ${r.stepsPerFrame.toFixed(2)} fixed steps a frame, the frames of one step ` +
      `${r.oneStep.toFixed(2)} ms (${(100 * r.oneStepShare).toFixed(0)} % of them) (${load})`);
    assert.ok(r.frames > 10, "the fight ran");
    const { bind, check, attach } = r.extra;
    assert.deepEqual({ bind, check, attach }, { bind: 0, check: 0, attach: 0 },
      "no off-screen target is bound, checked or attached while the fight runs");
    assert.deepEqual(r.errors, []);
  }
  console.log(`frame cost at 4x CPU, 844x390 at 3x, level 14 (three opponents): median ${median(medians).toFixed(2)} ms ` +
    `of ${TIMED_RUNS} runs' medians (${medians.map((x) => x.toFixed(2)).join(", ")}), frames of one fixed step ` +
    `${median(oneSteps).toFixed(2)} ms (the goal: a median of at most 4.5 ms); ${loadLine(cpus().length)}`);
});

test("the fonts hold every character the game can show", () => {
  const fonts = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"].map((f) => join(ROOT, "build", "web-cmake", "fonts", f));
  const missing = new Map();
  for (const font of fonts) {
    assert.ok(statSync(font).size < 100000, `${font} is a subset`);
    const points = fontCodePoints(font);
    assert.ok(points.has(65) && !points.has(0x4E00), "Latin in, the rest out");
    for (const [where, text] of gameTexts(ROOT))
      for (const ch of text) {
        const c = ch.codePointAt(0);
        if (c >= 0x20 && !points.has(c)) missing.set(`U+${c.toString(16).toUpperCase().padStart(4, "0")} '${ch}'`, where);
      }
  }
  assert.deepEqual([...missing].map(([c, where]) => `${c} (${where})`), [], "add them to web/glyphs.txt");
});
