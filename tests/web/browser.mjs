// The browser pages' server and browser, for the browser tests (play.mjs)
// and the browser figures (bench/web-figures.mjs): a folder served to this
// machine only, and Debian's Chromium, headless, driven by puppeteer-core.

import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import puppeteer from "puppeteer-core";

// Debian's browser itself, not the /usr/bin wrapper script.
const CHROMIUM = "/usr/lib/chromium/chromium";
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };

// serve(FOLDER): an HTTP server of the folder on 127.0.0.1, on a free port
// (server.address().port). server.hold(NAME) keeps the answers for that file
// back until the function it returns is called.
export function serve(folder) {
  let held = null;
  const server = http.createServer(async (request, response) => {
    const name = path.join(folder, path.normalize(decodeURIComponent(new URL(request.url, "http://x").pathname)));
    if (held && path.basename(name) === held.name) await held.released;
    fs.readFile(name, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Type": TYPES[path.extname(name)] || "application/octet-stream" }).end(body);
    });
  });
  server.hold = (name) => {
    let release;
    held = { name, released: new Promise((resolve) => { release = resolve; }) };
    return () => { release(); held = null; };
  };
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

export function launchBrowser() {
  // WebGL from SwiftShader, the software renderer, asked for by name; and
  // nothing fetched from the network behind the test's back.
  const args = ["--enable-unsafe-swiftshader", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--no-first-run"];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: CHROMIUM, headless: true, args });
}
