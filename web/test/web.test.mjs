// The browser build in a real browser: Debian's Chromium, headless, driven by playwright-core,
// against build/web served on 127.0.0.1. Run by scripts/web-test (and so by CI):
//   node --test web/test/          FLAIL_CHROMIUM=/path/to/chromium to use another browser
// Screenshots and the frame-rate line go to build/web-test/.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { follow, launchChromium, waitForLine } from "./chromium.mjs";
import { serve } from "./serve.mjs";

const ROOT = join(fileURLToPath(new URL(".", import.meta.url)), "..", "..");
const OUT = join(ROOT, "build", "web-test");
const STATUS_TEXT = "flail status: ads on, feedback off";
let server, base, browser;

before(async () => {
  mkdirSync(OUT, { recursive: true });
  ({ server, url: base } = await serve(join(ROOT, "build", "web"), 0, {
    "/status.txt": [200, "text/plain", STATUS_TEXT],
    "/huge.txt": [200, "text/plain", "x".repeat(5 * 1024 * 1024)],
  }));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  server?.close();
});

/// Opens the game with `query` in `context` and follows its console; resolves once the scene is loaded.
async function open(context, query, page) {
  page = page || await context.newPage();
  const log = follow(page);
  await page.goto(base + query);
  await waitForLine(page, log, /scene '.*' loaded/, 30000);
  return { page, log };
}

const playerX = (page) => page.evaluate(() => Module.ccall("flail_tagged_x", "number", ["string"], ["Player1"]));
const coins = (page) => page.evaluate(() => Module.ccall("flail_coins", "number", [], []));
const saved = (page) => page.waitForFunction(() => Module.flailUnsaved === false, null, { timeout: 10000 });

test("the page loads and runs with no console error", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const { page, log } = await open(context, "");
  await page.waitForFunction(() => Module.flailFrames >= 60, null, { timeout: 60000 }); // it runs on
  assert.deepEqual(log.errors, []);
  assert.ok(log.lines.some((l) => /^\[flail\] INFO flail .*, assets \/assets \(FLAIL_ASSETS\)$/.test(l)),
    "the start line names the packed assets:\n" + log.lines.join("\n"));
  assert.ok(!log.lines.some((l) => /WARN/.test(l)), "warnings:\n" + log.lines.join("\n"));
  // The canvas fills the window, drawn at the device's pixels.
  const size = await page.evaluate(() => [canvas.width, canvas.height, innerWidth, innerHeight]);
  assert.deepEqual(size, [1280, 720, 1280, 720]);
  await context.close();
});

test("a demo duel plays to its result line", async () => {
  const context = await browser.newContext({ viewport: { width: 1920, height: 1080 } });
  const { page, log } = await open(context, "?scene=Duel&demo");
  const result = await waitForLine(page, log, /^result: (player wins|opponent wins|draw)/, 120000);
  await waitForLine(page, log, /the game has stopped \(exit code 0\)/, 10000);
  assert.match(result, /after \d+\.\d\d s, player HP -?\d+\.\d, opponent HP -?\d+\.\d/);
  assert.deepEqual(log.errors, []);
  assert.equal(await page.locator("#problem").isVisible(), true); // "The game has ended."
  await page.screenshot({ path: join(OUT, "ended-1920x1080.png") });
  await context.close();
});

test("a level outside the catalogue in the query plays level 1, with one warning", async () => {
  for (const level of ["0", "41", "-3"]) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const { page, log } = await open(context, `?scene=OneLevel_gaint&demo&level=${level}`);
    await waitForLine(page, log, /^level: 1$/, 30000);
    const said = log.lines.filter((l) => /is not a level/.test(l));
    assert.deepEqual(said, [`[flail] WARN level ${level} is not a level (1 to 40); playing level 1`]);
    assert.deepEqual(log.errors, []);
    await context.close();
  }
});

test("a touch drag steers the player's fighter, and the first touch starts the sound", async (t) => {
  // A phone in landscape: touch only, 2.625 device pixels to a CSS pixel.
  const context = await browser.newContext({
    viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
  });
  const { page, log } = await open(context, "?scene=Duel&seed=5");
  assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [Math.floor(915 * 2.625), Math.floor(412 * 2.625)]);
  // A phone holds the sound until the first touch; headless Chromium does not always. Hold it
  // here as a phone would, so the page's own first-touch start is what brings it back.
  assert.equal(await page.evaluate(async () => { await Module.SDL2.audioContext.suspend(); return Module.SDL2.audioContext.state; }), "suspended");
  const cdp = await context.newCDPSession(page);
  const touch = (type, x, y) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y }] });
  async function drag(dx) {
    const [x, y] = [457, 206];
    await touch("touchStart", x, y);
    for (let i = 1; i <= 10; i++) {
      await touch("touchMove", x + dx * i / 10, y);
      await page.waitForTimeout(30);
    }
    for (let i = 0; i < 25; i++) { // hold: the fighter is pulled while the finger stays away
      await touch("touchMove", x + dx, y + (i % 2));
      await page.waitForTimeout(30);
    }
    await touch("touchEnd");
  }
  await page.waitForTimeout(1000);
  // Left first: away from the opponent, who spawns on the right and would soon end the duel.
  const start = await playerX(page);
  await drag(-160);
  const left = await playerX(page);
  await drag(160);
  const right = await playerX(page);
  t.diagnostic(`player x: ${start.toFixed(2)}, after a drag left ${left.toFixed(2)}, then right ${right.toFixed(2)}`);
  assert.ok(left < start - 0.5, `drag left: x ${start.toFixed(2)} -> ${left.toFixed(2)}`);
  assert.ok(right > left + 0.5, `drag right: x ${left.toFixed(2)} -> ${right.toFixed(2)}`);
  assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), "running");
  // Touches never scroll or zoom the page.
  assert.deepEqual(await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]), [0, 0, 1]);
  assert.deepEqual(log.errors, []);
  await context.close();
});

test("the coins a duel earns survive a reload and a closed tab", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  let earned = 0, page;
  for (let tries = 0; tries < 3 && earned <= 50; tries++) { // 50: a new profile's coins
    let log;
    // A demo plays on a throw-away profile unless it names the data folder: name the page's own.
    ({ page, log } = await open(context, "?scene=Duel&demo&data-dir=/persistent/flail", page));
    await waitForLine(page, log, /^result: /, 120000);
    earned = await coins(page);
    await waitForLine(page, log, /the game has stopped/, 10000);
    await saved(page);
  }
  assert.ok(earned > 50, `three demo duels earned no coins (${earned})`);
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 30000 });
  assert.equal(await coins(page), earned);
  await page.close();
  const { page: again } = await open(context, "?scene=Duel");
  assert.equal(await coins(again), earned);
  await context.close();
});

test("the game pauses and goes silent when the page is hidden", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const { page, log } = await open(context, "?scene=Duel");
  const sound = () => page.evaluate(() => Module.SDL2.audioContext.state);
  await page.mouse.click(640, 360); // the first touch starts the sound
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", null, { timeout: 10000 });
  await saved(page);
  const saves = await page.evaluate(() => Module.flailSaves);
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    document.dispatchEvent(new Event("visibilitychange", { bubbles: true }));
  });
  await waitForLine(page, log, /app paused \(in the background\)/, 5000);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "suspended", null, { timeout: 5000 });
  // The pause's store checkpoint goes to IndexedDB at once: a hidden page gets no more frames.
  await page.waitForFunction((n) => Module.flailSaves > n && !Module.flailUnsaved, saves, { timeout: 5000 });
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => false });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "visible" });
    document.dispatchEvent(new Event("visibilitychange", { bubbles: true }));
  });
  await waitForLine(page, log, /app resumed/, 5000);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", null, { timeout: 5000 });
  assert.equal(await sound(), "running");
  assert.deepEqual(log.errors, []);
  await context.close();
});

test("the status request reads the status text beside the page", async () => {
  const context = await browser.newContext();
  const { page, log } = await open(context, "?scene=AdsDemo");
  const line = await waitForLine(page, log, /^\[flail\] INFO ads: status \d+ bytes: /, 30000);
  assert.match(line, /key 'flail-desktop-sim'/); // assets/remote_status.txt, copied into build/web
  assert.deepEqual(log.errors, []);
  await context.close();
});

test("a damaged cached remote configuration is logged and skipped, and the game runs on", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const { page } = await open(context, "?scene=Duel");
  // Cut off mid-text, as a write the tab was closed during leaves it.
  await page.evaluate(() => {
    FS.mkdirTree("/persistent/flail/caches");
    FS.writeFile("/persistent/flail/caches/remote_config.json", '{"interstitial_level_interval": 3, "interstitial_le');
    Module.flailFlush();
  });
  await saved(page);
  const log = follow(page);
  await page.goto(base); // the first scene reads the cached configuration
  const malformed = /^\[flail\] ERROR JSON \/persistent\/flail\/caches\/remote_config\.json: malformed text: parse error/;
  const end = Date.now() + 30000;
  let frames = -1;
  while (Date.now() < end && !log.errors.some((l) => !malformed.test(l))) { // an uncaught throw is an error too
    if (frames < 0 && log.lines.some((l) => malformed.test(l))) frames = await page.evaluate(() => Module.flailFrames || 0);
    if (frames >= 0 && await page.evaluate((f) => Module.flailFrames >= f + 10, frames)) break;
    await page.waitForTimeout(100);
  }
  assert.ok(frames >= 0, "no malformed-text line; errors: " + log.errors.join(" | ") + "; last lines:\n" + log.lines.slice(-10).join("\n"));
  assert.ok(await page.evaluate((f) => Module.flailFrames >= f + 10, frames),
    "the game stopped after reading the file:\n" + log.lines.slice(-10).join("\n"));
  assert.equal(log.errors.length, 1, "console errors:\n" + log.errors.join("\n"));
  assert.match(log.errors[0], malformed);
  assert.equal(await page.locator("#problem").isVisible(), false);
  await context.close();
});

test("web requests: same origin works, errors and the size cap are reported", async () => {
  const context = await browser.newContext();
  const { page } = await open(context, "?scene=Duel");
  const fetchText = (url) => page.evaluate(async (u) => {
    const id = Module.ccall("flail_fetch", "number", ["string"], [u]);
    for (let i = 0; i < 200; i++) {
      const r = Module.ccall("flail_fetch_result", "string", ["number"], [id]);
      if (r) return r;
      await new Promise((ok) => setTimeout(ok, 50));
    }
    return "timed out";
  }, url);
  assert.equal(await fetchText(base + "status.txt"), "200 -\n" + STATUS_TEXT);
  assert.match(await fetchText(base + "missing.txt"), /^404 HTTP 404\n/);
  assert.match(await fetchText(base + "huge.txt"), /^\d+ the reply is larger than 4194304 bytes\n$/);
  assert.match(await fetchText("file:///etc/passwd"), /^0 refused: only http and https/);
  assert.match(await fetchText("http://[bad"), /^0 refused: not a web address\n$/);
  assert.match(await fetchText("http://127.0.0.1:9/nothing"), /^0 network error/);
  await context.close();
});

test("portrait shows the game fitted with a hint to turn the phone", async () => {
  const context = await browser.newContext({ viewport: { width: 412, height: 915 }, isMobile: true, hasTouch: true });
  const { page, log } = await open(context, "?scene=Duel");
  await page.waitForTimeout(500);
  assert.equal(await page.locator("#turn").isVisible(), true);
  const box = await page.locator("#canvas").boundingBox();
  assert.equal(Math.round(box.width), 412);
  assert.equal(Math.round(box.height), Math.round(412 * 9 / 16));
  await page.screenshot({ path: join(OUT, "duel-portrait-412x915.png") });
  await page.setViewportSize({ width: 915, height: 412 }); // turned
  await page.waitForTimeout(500);
  assert.equal(await page.locator("#turn").isVisible(), false);
  assert.deepEqual(await page.evaluate(() => [canvas.clientWidth, canvas.clientHeight, canvas.width, canvas.height]),
    [915, 412, 915, 412]); // and the game draws at the new size
  assert.deepEqual(log.errors, []);
  await context.close();
});

test("the page's safe-area insets reach the game at its pixels, and upright is told", async () => {
  // A phone in landscape at 2.625 device pixels to a CSS pixel. Headless Chromium has no notch, so
  // the page's measurement is stood in for with a notched phone's insets (CSS pixels).
  const context = await browser.newContext({
    viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
  });
  const { page, log } = await open(context, "?scene=Start");
  await page.waitForFunction(() => Module.flailFrames >= 10, null, { timeout: 60000 });
  const game = () => page.evaluate(() => Module.ccall("flail_safe_area", "string", [], []));
  assert.equal(await game(), "0,0,0,0");
  await page.evaluate(() => { Module.flailSafeArea = [47, 0, 47, 21]; });
  await page.waitForFunction(() => Module.ccall("flail_safe_area", "string", [], []) !== "0,0,0,0", null, { timeout: 5000 });
  const px = (v) => Math.round(v * 2.625);
  assert.equal(await game(), `${px(47)},0,${px(47)},${px(21)}`);
  // Turned upright: the page measures again (the canvas sits clear of the notch) and says so.
  await page.setViewportSize({ width: 412, height: 915 });
  await page.waitForFunction(() => / upright$/.test(Module.ccall("flail_safe_area", "string", [], [])), null, { timeout: 5000 });
  assert.equal(await game(), "0,0,0,0 upright");
  assert.deepEqual(log.errors, []);
  await context.close();
});

test("screenshots at 1920x1080 and 2400x1080, and the frame rate", async () => {
  const lines = [];
  for (const [width, height] of [[1920, 1080], [2400, 1080]]) {
    const context = await browser.newContext({ viewport: { width, height } });
    const { page, log } = await open(context, "?scene=Duel&demo&seed=11");
    await page.waitForTimeout(2000);
    const [f0, ms0] = await page.evaluate(() => [Module.flailFrames, Module.flailFrameMs]);
    const t0 = Date.now();
    await page.waitForTimeout(5000);
    const [f1, ms1] = await page.evaluate(() => [Module.flailFrames, Module.flailFrameMs]);
    const fps = (f1 - f0) / ((Date.now() - t0) / 1000);
    lines.push(`${width}x${height}: ${fps.toFixed(1)} frames/s, ${((ms1 - ms0) / (f1 - f0)).toFixed(2)} ms of game per frame`);
    await page.screenshot({ path: join(OUT, `duel-${width}x${height}.png`) });
    assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [width, height]);
    assert.deepEqual(log.errors, []);
    await context.close();
  }
  writeFileSync(join(OUT, "frame-rate.txt"), lines.join("\n") + "\n");
  console.log("browser frame rate (headless Chromium, software WebGL):\n  " + lines.join("\n  "));
});
