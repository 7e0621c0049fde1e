// The browser the tests drive: Debian's Chromium (or FLAIL_CHROMIUM), headless, with no GPU
// (WebGL on SwiftShader) and no background traffic (this machine has no network).
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";

function chromiumPath() {
  if (process.env.FLAIL_CHROMIUM) return process.env.FLAIL_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch { /* next */ }
  }
  throw new Error("no chromium on PATH (set FLAIL_CHROMIUM)");
}

const ARGS = ["--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic"];

export function launchChromium() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: ARGS });
}

/// A browser on a profile folder of its own (not incognito), as one context with `options`.
export function launchProfile(dir, options) {
  return chromium.launchPersistentContext(dir, { executablePath: chromiumPath(), headless: true, args: ARGS, ...options });
}

/// A phone in landscape: 844x390 CSS pixels, 3 device pixels to one, touch only.
export const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

/// Follows the page's console; `waitForLine` waits for a line (failing on a console error).
export function follow(page) {
  const log = { lines: [], errors: [] };
  page.on("console", (m) => {
    log.lines.push(m.text());
    if (m.type() === "error") log.errors.push(m.text());
  });
  page.on("pageerror", (e) => log.errors.push(String(e)));
  return log;
}

export async function waitForLine(page, log, pattern, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const line = log.lines.find((l) => pattern.test(l));
    if (line) return line;
    if (log.errors.length) throw new Error("console error while waiting for " + pattern + ": " + log.errors.join(" | "));
    await page.waitForTimeout(100);
  }
  throw new Error(`no console line ${pattern} in ${ms} ms; last lines:\n` + log.lines.slice(-10).join("\n"));
}
