// A static file server for build/web, for the browser test (and for trying the build by hand:
// `node web/test/serve.mjs [port] [host]`, on 127.0.0.1 unless a host is given). Serves only
// files inside the folder, with the types a browser wants (application/wasm lets it compile while
// downloading).
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".txt": "text/plain; charset=utf-8", ".json": "application/json",
  ".png": "image/png", ".webmanifest": "application/manifest+json",
};

/// Starts serving `root`; resolves to { server, url }. `extra` maps paths to [status, type, body].
export function serve(root, port = 0, extra = {}, host = "127.0.0.1") {
  const base = resolve(root);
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
      const body = await readFile(file);
      res.writeHead(200, { "content-type": TYPES[extname(file)] || "application/octet-stream", "cache-control": "no-store" });
      res.end(body);
    } catch {
      res.writeHead(404, { "content-type": "text/plain" }).end("not found");
    }
  });
  return new Promise((ok) => server.listen(port, host, () => {
    ok({ server, url: `http://${host}:${server.address().port}/` });
  }));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const here = fileURLToPath(new URL(".", import.meta.url));
  const { url } = await serve(join(here, "..", "..", "build", "web"), Number(process.argv[2] || 8080), {},
    process.argv[3] || "127.0.0.1");
  console.log(`serving build/web at ${url}`);
}
