// Reading the characters a TrueType font maps (its cmap, formats 4 and 12), and the texts the
// game can show: every string literal in the game's sources (comments left out) and every text in
// its assets. For the browser test's check that the subset fonts cover all of them.
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join } from "node:path";

/// The set of code points `file` maps to a glyph.
export function fontCodePoints(file) {
  const b = readFileSync(file);
  const tables = b.readUInt16BE(4);
  let cmap = -1;
  for (let i = 0; i < tables; i++) {
    const at = 12 + 16 * i;
    if (b.toString("latin1", at, at + 4) === "cmap") cmap = b.readUInt32BE(at + 8);
  }
  if (cmap < 0) throw new Error(file + " has no cmap");
  const points = new Set();
  const subtables = b.readUInt16BE(cmap + 2);
  for (let i = 0; i < subtables; i++) {
    const platform = b.readUInt16BE(cmap + 4 + 8 * i), encoding = b.readUInt16BE(cmap + 6 + 8 * i);
    const at = cmap + b.readUInt32BE(cmap + 8 + 8 * i);
    const format = b.readUInt16BE(at);
    if (platform !== 3 && platform !== 0) continue;
    if (format === 4) {
      const segs = b.readUInt16BE(at + 6) / 2;
      const ends = at + 14, starts = ends + 2 * segs + 2, deltas = starts + 2 * segs, ranges = deltas + 2 * segs;
      for (let s = 0; s < segs; s++) {
        const end = b.readUInt16BE(ends + 2 * s), start = b.readUInt16BE(starts + 2 * s);
        const delta = b.readInt16BE(deltas + 2 * s), range = b.readUInt16BE(ranges + 2 * s);
        for (let c = start; c <= end && c !== 0xFFFF; c++) {
          let glyph;
          if (range === 0) glyph = (c + delta) & 0xFFFF;
          else {
            const g = b.readUInt16BE(ranges + 2 * s + range + 2 * (c - start));
            glyph = g === 0 ? 0 : (g + delta) & 0xFFFF;
          }
          if (glyph !== 0) points.add(c);
        }
      }
    } else if (format === 12 && encoding === 10) {
      const groups = b.readUInt32BE(at + 12);
      for (let g = 0; g < groups; g++) {
        const start = b.readUInt32BE(at + 16 + 12 * g), end = b.readUInt32BE(at + 20 + 12 * g);
        for (let c = start; c <= end; c++) points.add(c);
      }
    }
  }
  return points;
}

function files(dir, pattern) {
  const out = [];
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) out.push(...files(path, pattern));
    else if (pattern.test(name)) out.push(path);
  }
  return out;
}

/// The string literals of C++ source `text`, decoded to text (escapes and UTF-8 bytes included).
export function cppStrings(text) {
  const out = [];
  let i = 0;
  while (i < text.length) {
    const c = text[i];
    if (c === "/" && text[i + 1] === "/") { i = text.indexOf("\n", i); if (i < 0) break; continue; }
    if (c === "/" && text[i + 1] === "*") { i = text.indexOf("*/", i + 2) + 2; if (i < 2) break; continue; }
    if (c === "'") { // a character literal, skipped whole
      i++;
      while (i < text.length && text[i] !== "'") i += text[i] === "\\" ? 2 : 1;
      i++;
      continue;
    }
    if (c === "R" && text[i + 1] === '"' && !/[A-Za-z0-9_]/.test(text[i - 1] || "")) {
      const open = text.indexOf("(", i);
      const close = ")" + text.slice(i + 2, open) + '"';
      const end = text.indexOf(close, open);
      out.push(text.slice(open + 1, end));
      i = end + close.length;
      continue;
    }
    if (c !== '"') { i++; continue; }
    const bytes = [];
    i++;
    while (i < text.length && text[i] !== '"') {
      if (text[i] !== "\\") {
        bytes.push(...Buffer.from(text[i], "utf8"));
        i++;
        continue;
      }
      const e = text[i + 1];
      if (e === "x") {
        const m = /^[0-9a-fA-F]+/.exec(text.slice(i + 2));
        bytes.push(parseInt(m[0], 16) & 0xFF);
        i += 2 + m[0].length;
      } else if (/[0-7]/.test(e)) {
        const m = /^[0-7]{1,3}/.exec(text.slice(i + 1));
        bytes.push(parseInt(m[0], 8) & 0xFF);
        i += 1 + m[0].length;
      } else {
        const simple = { n: 10, t: 9, r: 13, "0": 0, "\\": 92, '"': 34, "'": 39, "?": 63, a: 7, b: 8, f: 12, v: 11 };
        bytes.push(simple[e] ?? e.charCodeAt(0));
        i += 2;
      }
    }
    i++;
    out.push(Buffer.from(bytes).toString("utf8"));
  }
  return out;
}

/// Every text the game can show: [where, text] pairs from src/ and assets/ under `root`.
export function gameTexts(root) {
  const texts = [];
  for (const file of files(join(root, "src"), /\.(cpp|h)$/))
    for (const s of cppStrings(readFileSync(file, "utf8"))) texts.push([file, s]);
  for (const file of files(join(root, "assets"), /\.(txt|json)$/)) texts.push([file, readFileSync(file, "utf8")]);
  return texts;
}
