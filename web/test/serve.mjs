// A static file server for build/web, for the browser test (and for trying the build by hand:
// `node web/test/serve.mjs [port] [host]`, on 127.0.0.1 unless a host is given). Serves only
// files inside the folder, with the types a browser wants (application/wasm lets it compile while
// downloading), and the precompressed copy beside a file (.br, else .gz) when the browser takes
// that encoding.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".txt": "text/plain; charset=utf-8", ".json": "application/json",
  ".png": "image/png", ".webmanifest": "application/manifest+json",
};
const ENCODINGS = [["br", ".br"], ["gzip", ".gz"]];

async function exists(file) {
  try {
    return (await stat(file)).isFile();
  } catch {
    return false;
  }
}

/// The file to send for `file` and the encoding it is in, by what the request accepts.
async function pick(file, accept) {
  const taken = new Set(String(accept || "").split(",").map((e) => e.split(";")[0].trim().toLowerCase()));
  for (const [encoding, suffix] of ENCODINGS)
    if (taken.has(encoding) && await exists(file + suffix)) return [file + suffix, encoding];
  return [file, null];
}

/// Starts serving `root`; resolves to { server, url, sent }. `extra` maps paths to [status, type,
/// body]; `sent` counts the bytes of body sent per path.
export function serve(root, port = 0, extra = {}, host = "127.0.0.1") {
  const base = resolve(root);
  const sent = {};
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    if (extra[path]) {
      const [status, type, body] = extra[path];
      res.writeHead(status, { "content-type": type, "cache-control": "no-store" });
      res.end(body);
      return;
    }
    const file = normalize(join(base, path.endsWith("/") ? path + "index.html" : path));
    if (file !== base && !file.startsWith(base + sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const [chosen, encoding] = await pick(file, req.headers["accept-encoding"]);
      const body = await readFile(chosen);
      const headers = {
        "content-type": TYPES[extname(file)] || "application/octet-stream", "cache-control": "no-store",
        "content-length": body.length, "vary": "accept-encoding",
      };
      if (encoding) headers["content-encoding"] = encoding;
      res.writeHead(200, headers);
      sent[path] = (sent[path] || 0) + body.length;
      res.end(body);
    } catch {
      res.writeHead(404, { "content-type": "text/plain" }).end("not found");
    }
  });
  return new Promise((ok) => server.listen(port, host, () => {
    ok({ server, url: `http://${host}:${server.address().port}/`, sent });
  }));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const here = fileURLToPath(new URL(".", import.meta.url));
  const { url } = await serve(join(here, "..", "..", "build", "web"), Number(process.argv[2] || 8080), {},
    process.argv[3] || "127.0.0.1");
  console.log(`serving build/web at ${url}`);
}
