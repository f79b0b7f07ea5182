// Plays ORBITRAID's browser page in Debian's Chromium, headless, as the
// end-to-end tests play the game in a window: the page players get, the
// seeded test page and a page whose data lacks a file, all served from
// 127.0.0.1 by this script. What the game shows is read from screenshots
// of the canvas by the end-to-end helpers of the native build
// (orbitraid-e2e-shot), and what a seeded match holds is foreseen by
// orbitraid-e2e-forecast; the game's own texts come from src/shell/Screen.h.
//
//   node play.mjs PAGES BUILD SHOTS
//     PAGES  the folder tools/web-page.sh --seeded writes as test-pages
//     BUILD  the native build folder with the end-to-end helpers
//     SHOTS  where the screenshots go (emptied first)
//
// Every wait is for something to show, with a deadline; nothing sleeps.
// Prints one "ok" line per behaviour; the first fault ends the run with
// status 1 and names the screenshot it saw.

import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser, serve } from "./browser.mjs";

const [PAGES, BUILD, SHOTS] = process.argv.slice(2);
if (!SHOTS) {
  console.error("usage: node play.mjs PAGES BUILD SHOTS");
  process.exit(2);
}
const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const WIDTH = 320, HEIGHT = 240;
// A seed whose match the Linux end-to-end tests also play.
const SEED = 2;
// Of the window's dark blue beside the globe.
const BACKGROUND = "0 0 51";
const PLAY_AREA = [0, 28, 320, 222];
const DEADLINE_S = 30;  // for anything the game should show; generous for a busy machine

// The game's texts, as the game itself spells them.
const SCREEN_TEXT = Object.fromEntries(
  [...fs.readFileSync(path.join(ROOT, "src/shell/Screen.h"), "utf8")
    .matchAll(/constexpr const char\* (\w+) = "([^"]*)";/g)].map((m) => [m[1], m[2]]));
const population = (n, peak) => `${SCREEN_TEXT.POPULATION_LABEL}${n}/${peak}`;
const capital = (n) => `${SCREEN_TEXT.CAPITAL_LABEL}${n}${SCREEN_TEXT.CAPITAL_UNIT}`;

class Fault extends Error {}
function fail(text) { throw new Fault(text); }
function ok(text) { console.log(`ok - ${text}`); }

const tool = (name, args) => execFileSync(path.join(BUILD, name), args.map(String), { encoding: "utf8" }).trim();
const shotTool = (...args) => tool("orbitraid-e2e-shot", args);
const forecast = (...args) => tool("orbitraid-e2e-forecast", [SEED, ...args]).split("\n");

// ---- looking at the canvas --------------------------------------------

let shotNumber = 0;

async function canvasBox(page) {
  return page.$eval("#canvas", (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
}

// The canvas as shown, and the game's 320 x 240 picture taken from it, one
// screen pixel per game pixel (each game pixel is a square of whole screen
// pixels, all of one colour, at any scale).
async function take(page, name) {
  const box = await canvasBox(page);
  const base = path.join(SHOTS, `${String(++shotNumber).padStart(3, "0")}-${name}`);
  await page.screenshot({ path: `${base}-shown.png`, captureBeyondViewport: false,
    clip: { x: box.left, y: box.top, width: box.width, height: box.height } });
  execFileSync("convert", [`${base}-shown.png`, "-sample", `${WIDTH}x${HEIGHT}!`, `${base}.png`]);
  return `${base}.png`;
}

const nextFrame = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));

// The game's frames, counted by the canvas clears it starts each one with:
// the page's clock as the game sees it, however slow the machine.
function countGameFrames() {
  window.gameFrames = 0;
  const clear = WebGLRenderingContext.prototype.clear;
  WebGLRenderingContext.prototype.clear = function (mask) {
    window.gameFrames += 1;
    return clear.call(this, mask);
  };
}

// Returns once the game has started `frames` more frames: an input given
// before has been read and the frame drawn from it is shown.
async function step(page, frames) {
  const start = await page.evaluate(() => window.gameFrames);
  await page.waitForFunction((from, n) => window.gameFrames >= from + n, { timeout: DEADLINE_S * 1000 }, start, frames);
}

// waitFor(page, name, check): takes pictures until check(shot) returns
// something other than undefined, and returns { shot, seen }.
async function waitFor(page, name, check, what) {
  const deadline = Date.now() + DEADLINE_S * 1000;
  for (;;) {
    const shot = await take(page, name);
    const seen = check(shot);
    if (seen !== undefined) return { shot, seen };
    if (Date.now() > deadline) fail(`${what}: not seen within ${DEADLINE_S} s (last picture ${shot})`);
    await nextFrame(page);
  }
}

const textIs = (line, expected) => (shot) => (shotTool("text", shot, line) === expected ? expected : undefined);

function waitForText(page, name, line, expected) {
  return waitFor(page, name, textIs(line, expected), `the ${line} line reading '${expected}'`);
}

const centroid = (shot, kind, region = PLAY_AREA) => {
  const [n, x, y] = shotTool("centroid", shot, kind, ...region).split(" ").map(Number);
  return { n, x, y };
};

// The canvas position of the middle of game pixel (x, y).
async function screenPoint(page, x, y) {
  const box = await canvasBox(page);
  const scale = box.width / WIDTH;
  return { x: box.left + x * scale + scale / 2, y: box.top + y * scale + scale / 2, scale, box };
}

async function pointAt(page, x, y) {
  const p = await screenPoint(page, x, y);
  await page.mouse.move(p.x, p.y);
  return p;
}

async function clickAt(page, x, y) {
  await pointAt(page, x, y);
  await page.mouse.down();
  await page.mouse.up();
}

async function pickAt(page, name, x, y) {
  await pointAt(page, x, y);
  await step(page, 3);
  return shotTool("text", await take(page, name), "pick");
}

// ---- the page itself --------------------------------------------------

async function openPage(browser, url, width, height) {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("dialog", (dialog) => errors.push(`a dialog: ${dialog.message()}`));
  await page.evaluateOnNewDocument(countGameFrames);
  await page.setViewport({ width, height });
  await page.goto(url);
  return { page, errors };
}

// A new window size; the page has seen its resize event by the next frame
// the browser renders.
async function resize(page, width, height) {
  await page.setViewport({ width, height });
  await nextFrame(page);
}

// The largest whole number scale of the picture that leaves the lines under
// it in the window.
async function expectFittingScale(page, where) {
  const fit = await page.evaluate(() => {
    const canvas = document.getElementById("canvas").getBoundingClientRect();
    const lines = ["status", "controls"].map((id) => document.getElementById(id).getBoundingClientRect());
    return { canvas: { width: canvas.width, height: canvas.height, top: canvas.top, left: canvas.left },
      bottom: Math.max(...lines.map((line) => line.bottom)), width: innerWidth, height: innerHeight };
  });
  const scale = fit.canvas.width / WIDTH;
  if (!Number.isInteger(scale) || scale < 1 || fit.canvas.height !== HEIGHT * scale) {
    fail(`${where}: the canvas is ${fit.canvas.width} x ${fit.canvas.height}, not a whole multiple of ${WIDTH} x ${HEIGHT}`);
  }
  // At a fraction of a pixel, game pixels would straddle screen pixels.
  if (!Number.isInteger(fit.canvas.left) || !Number.isInteger(fit.canvas.top)) {
    fail(`${where}: the canvas stands at (${fit.canvas.left}, ${fit.canvas.top}), not at whole pixels`);
  }
  if (scale > 1 && (fit.canvas.top < 0 || fit.bottom > fit.height || fit.canvas.width > fit.width)) {
    fail(`${where}: at scale ${scale} the picture and its lines overflow the ${fit.width} x ${fit.height} window`);
  }
  const linesHeight = fit.bottom - fit.canvas.top - fit.canvas.height;
  if (WIDTH * (scale + 1) <= fit.width && HEIGHT * (scale + 1) + linesHeight <= fit.height) {
    fail(`${where}: scale ${scale}, though ${scale + 1} fits the ${fit.width} x ${fit.height} window`);
  }
  return scale;
}

function countDiffering(a, b) {
  try {
    execFileSync("compare", ["-metric", "AE", a, b, "null:"], { stdio: ["ignore", "ignore", "pipe"] });
    return 0;
  } catch (error) {
    return Number(String(error.stderr).trim());
  }
}

function expectBackground(shot) {
  for (const [x, y] of [[2, 2], [317, 2], [2, 237], [317, 237], [2, 120], [317, 120]]) {
    const colour = shotTool("pixel", shot, x, y);
    if (colour !== BACKGROUND) fail(`the background at (${x}, ${y}) is '${colour}', not '${BACKGROUND}' (in ${shot})`);
  }
}

// What the page did with the last key or wheel event: scrolled or kept it.
async function watchDefaults(page) {
  await page.evaluate(() => {
    window.kept = {};
    for (const type of ["keydown", "wheel"]) {
      window.addEventListener(type, (e) => { window.kept[e.key || type] = e.defaultPrevented; });
    }
  });
}

async function expectNoScroll(page, keys) {
  const state = await page.evaluate(() => ({ kept: window.kept, x: scrollX, y: scrollY,
    top: document.scrollingElement.scrollTop }));
  for (const key of keys) {
    if (state.kept[key] !== true) fail(`the page leaves ${key} to the browser, which may scroll with it`);
  }
  if (state.x !== 0 || state.y !== 0 || state.top !== 0) fail(`the page scrolled to (${state.x}, ${state.y})`);
}

// ---- the plays --------------------------------------------------------

async function playersPage(browser, base, server) {
  // While the data is on its way, the progress line says so.
  const release = server.hold("orbitraid-data.data");
  const { page, errors } = await openPage(browser, `${base}/index.html`, 1000, 900);
  const loading = await page.$eval("#status", (line) => line.textContent);
  const framesWhileLoading = await page.evaluate(() => window.gameFrames);
  release();
  if (!loading.startsWith("Loading ORBITRAID") || framesWhileLoading !== 0) {
    fail(`while its data loads the page says '${loading}' and the game has drawn ${framesWhileLoading} frames`);
  }
  await page.waitForFunction(() => document.getElementById("status").textContent === "", { timeout: DEADLINE_S * 1000 });
  ok(`the progress line reads '${loading}' while the data loads, and goes once the game starts`);
  const title = await page.title();
  if (title !== "ORBITRAID") fail(`the tab is titled '${title}'`);
  await page.waitForFunction(() => document.getElementById("controls").textContent.includes("Return"));
  const { shot } = await waitForText(page, "players-title", "title", SCREEN_TEXT.TITLE_TEXT);
  expectBackground(shot);
  ok(`the players' page: tab 'ORBITRAID', the title line '${SCREEN_TEXT.TITLE_TEXT}' over the dark blue`);

  for (const [width, height] of [[1000, 900], [701, 601], [1701, 1201], [331, 251]]) {
    await resize(page, width, height);
    const scale = await expectFittingScale(page, `a ${width} x ${height} window`);
    const seen = await take(page, `players-scale-${scale}`);
    const differing = countDiffering(seen.replace(/\.png$/, "-shown.png"), await scaledUp(seen, scale));
    if (differing !== 0) fail(`at scale ${scale} ${differing} screen pixels are not their game pixel's colour (smoothed, in ${seen})`);
    ok(`a ${width} x ${height} window shows the picture at scale ${scale}, crisp`);
  }
  await resize(page, 1000, 900);

  // What the game plays: SDL's sound asks for samples as the browser's
  // audio needs them; each block that is not silence is counted. (A browser
  // driven by a test lets a page play sound before any click, so the
  // silence a player has until then is not seen here.)
  await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode,
    { timeout: DEADLINE_S * 1000 });
  await page.evaluate(() => {
    const node = Module.SDL2.audio.scriptProcessorNode;
    const feed = node.onaudioprocess;
    window.soundBlocks = { all: 0, heard: 0 };
    node.onaudioprocess = (e) => {
      feed(e);
      window.soundBlocks.all += 1;
      if (e.outputBuffer.getChannelData(0).some((sample) => sample !== 0)) window.soundBlocks.heard += 1;
    };
  });
  await step(page, 30);
  const quiet = await page.evaluate(() => ({ ...window.soundBlocks }));
  if (quiet.all === 0 || quiet.heard !== 0) fail(`on the title screen ${quiet.heard} of ${quiet.all} sound blocks are not silence`);
  await page.mouse.click(5, 5);  // on the page, beside the picture
  await page.keyboard.press("Enter");
  const play = await waitForText(page, "players-play", "population", population(4800, 4800));
  if (shotTool("text", play.shot, "capital") !== capital(4000)) fail(`the capital line in ${play.shot}`);
  await page.waitForFunction(() => window.soundBlocks.heard > 0, { timeout: DEADLINE_S * 1000 });
  ok(`a click beside the picture sends Return to the game: '${population(4800, 4800)}', '${capital(4000)}'; ` +
    `the title was silent over ${quiet.all} sound blocks, and the match's start is heard`);
  if (errors.length) fail(`the page reported: ${errors.join("; ")}`);
  await page.close();
}

async function scaledUp(shot, scale) {
  const out = shot.replace(/\.png$/, "-upscaled.png");
  execFileSync("convert", [shot, "-filter", "point", "-resize", `${WIDTH * scale}x${HEIGHT * scale}!`, out]);
  return out;
}

async function seededMatch(browser, base) {
  const { page, errors } = await openPage(browser, `${base}/seeded.html?arg=${SEED}`, 1000, 900);
  await watchDefaults(page);
  await waitForText(page, "title", "title", SCREEN_TEXT.TITLE_TEXT);
  await page.mouse.click(5, 5);
  await page.keyboard.press("Enter");
  await waitForText(page, "play", "population", population(4800, 4800));

  // The pointer: a game pixel is the same tile at each of its screen
  // pixels, and at every scale.
  const picks = new Map();
  const scales = new Set();
  for (const [width, height] of [[1001, 901], [751, 761], [401, 401]]) {
    await resize(page, width, height);
    const scale = await expectFittingScale(page, `the seeded page in a ${width} x ${height} window`);
    scales.add(scale);
    for (const [x, y] of [[4, 120], [110, 150], [215, 80]]) {
      const box = await canvasBox(page);
      for (const corner of [0, scale - 1]) {
        await page.mouse.move(box.left + x * scale + corner, box.top + y * scale + corner);
        await step(page, 3);
        const seen = shotTool("text", await take(page, `pick-${x}-${y}-scale-${scale}`), "pick");
        const key = `${x},${y}`;
        if (!picks.has(key)) picks.set(key, seen);
        if (picks.get(key) !== seen) {
          fail(`game pixel (${x}, ${y}) picks '${seen}' at scale ${scale} (corner +${corner}), '${picks.get(key)}' before`);
        }
      }
    }
  }
  await resize(page, 1000, 900);
  if (picks.get("4,120") !== "-1/-1") fail(`beside the globe the pick line reads '${picks.get("4,120")}'`);
  for (const key of ["110,150", "215,80"]) {
    if (!/^\d+\/\d+$/.test(picks.get(key))) fail(`over the globe at ${key} the pick line reads '${picks.get(key)}'`);
  }
  ok(`the pointer maps exactly at scales ${[...scales].join(", ")}: '-1/-1' beside the globe, '${picks.get("110,150")}' and ` +
    `'${picks.get("215,80")}' on it, the same at each screen pixel of a game pixel`);

  // An arrow turns the globe: held, the player's gold land moves the way
  // it points.
  let home = centroid(await take(page, "before-right"), "human");
  await page.keyboard.down("ArrowRight");
  const turned = await waitFor(page, "holding-right", (shot) => {
    const now = centroid(shot, "human");
    return home.n >= 400 ? (now.n >= 400 && now.x >= home.x + 5 ? now : undefined)
      : (now.n >= 400 && now.x > 100 && now.x < 200 ? now : undefined);
  }, "the gold land moving right while Right is held");
  await page.keyboard.up("ArrowRight");
  await step(page, 3);  // the globe stands still again
  ok(`Right turns the globe: the gold land ${home.n >= 400 ? `moved from x ${home.x} to ${turned.seen.x}` : `came into view at x ${turned.seen.x}`}`);
  home = centroid(turned.shot, "human");

  // A click on the player's own land selects its tile: one the forecast
  // knows to be plain land without oil, so that the money stays exact.
  const target = await findDryHomeTile(page, home);
  await clickAt(page, target.x, target.y);
  const frame = await waitFor(page, "selected", (shot) => {
    const n = Number(shotTool("count", shot, "marker", target.x - 6, target.y - 6, target.x + 7, target.y + 7));
    return n >= 8 ? n : undefined;
  }, `the selection frame at (${target.x}, ${target.y})`);
  ok(`a click on the globe at (${target.x}, ${target.y}), where the pick line reads ${target.tile}, ` +
    `moves the selection frame there (${frame.seen} pixels)`);
  const [col, row] = target.tile.split("/");
  const foreseen = forecast("build", col, row, "well", "build", col, row, "silo", "prospect", col, row);
  if (foreseen[0] !== "built" || foreseen[1] !== "refused") fail(`the forecast for tile ${target.tile}: ${foreseen.join(", ")}`);

  await page.keyboard.press("1");
  await waitForText(page, "after-1", "capital", capital(3000));
  const well = await waitFor(page, "well", (shot) => {
    const n = Number(shotTool("count", shot, "well", target.x - 10, target.y - 10, target.x + 11, target.y + 11));
    return n >= 20 ? n : undefined;
  }, `a well at (${target.x}, ${target.y})`);
  ok(`1 builds a well on tile ${target.tile} (${well.seen} well pixels) for 1000 $: '${capital(3000)}'`);

  // 2 asks for a silo on the same tile, which now holds the well; the
  // forecast says the game refuses, and the money stays.
  await page.keyboard.press("2");
  await page.keyboard.press("3");
  const prospect = await waitForText(page, "after-3", "status", foreseen[2]);
  if (shotTool("text", prospect.shot, "capital") !== capital(2500)) {
    fail(`after 2 and 3 the capital line reads '${shotTool("text", prospect.shot, "capital")}', not '${capital(2500)}'`);
  }
  ok(`2 is refused on the well's tile as foreseen, and 3 prospects: '${foreseen[2]}', '${capital(2500)}'`);

  // The wheel: a notch away from the player grows the globe by ten pixels
  // of radius, one towards shrinks it again; the page does not scroll.
  const centre = await pointAt(page, 300, 120);
  const extent = (shot) => shotTool("extent", shot).split(" ").map(Number);
  await page.mouse.wheel({ deltaY: -100 });
  const grown = await waitFor(page, "zoomed-in", (shot) => {
    const [left, right] = extent(shot);
    return left >= 28 && left <= 32 && right >= 287 && right <= 291 ? `${left}..${right}` : undefined;
  }, "the globe at radius 130 after a notch away");
  await page.mouse.wheel({ deltaY: 100 });
  const back = await waitFor(page, "zoomed-out", (shot) => {
    const [left, right] = extent(shot);
    return left >= 38 && left <= 42 && right >= 277 && right <= 281 ? `${left}..${right}` : undefined;
  }, "the globe back at radius 120 after a notch towards");
  await page.keyboard.press("Space");
  await expectNoScroll(page, ["ArrowRight", "wheel", " "]);
  ok(`the wheel zooms (x ${grown.seen} at radius 130, ${back.seen} back at 120, pointer at ${Math.round(centre.x)}, ` +
    `${Math.round(centre.y)}); arrows, Space and the wheel leave the page where it was`);

  // Escape: "Looser" over the last picture of play, which stays around it.
  await clickAt(page, 164, 200);
  const before = await waitFor(page, "last-play", (shot) =>
    (Number(shotTool("count", shot, "marker", 158, 194, 171, 207)) >= 8 ? true : undefined),
  "the selection frame at (164, 200)");
  await page.keyboard.press("Escape");
  const result = await waitForText(page, "looser", "result", SCREEN_TEXT.LOOSER_TEXT);
  const outside = Number(shotTool("diff", before.shot, result.shot, 0, 0, 320, 110)) +
    Number(shotTool("diff", before.shot, result.shot, 0, 126, 320, 240));
  if (outside >= 500) fail(`around the result word ${outside} pixels differ from the last picture of play`);
  if (shotTool("text", result.shot, "capital") !== capital(2500)) fail(`the capital line under the result word changed (${result.shot})`);
  ok(`Escape shows '${SCREEN_TEXT.LOOSER_TEXT}' over the last picture of play (${outside} pixels differ outside the word)`);

  await page.keyboard.press("Space");
  const title = await waitForText(page, "next-title", "title", SCREEN_TEXT.TITLE_TEXT);
  if (shotTool("ink", title.shot, "population") !== "0") fail(`the next title screen still shows the text lines (${title.shot})`);
  ok("a key brings the next title screen");
  if (errors.length) fail(`the page reported: ${errors.join("; ")}`);
  await page.close();
}

// A pixel of the player's land, near its middle, whose tile the forecast
// knows to be plain land without oil.
async function findDryHomeTile(page, home) {
  const tried = [];
  for (const [dx, dy] of [[0, 0], [-8, 0], [8, 0], [0, -8], [0, 8], [-8, -8], [8, 8], [-8, 8], [8, -8], [-16, 0], [16, 0]]) {
    const x = home.x + dx, y = home.y + dy;
    const shot = await take(page, `land-${x}-${y}`);
    if (shotTool("count", shot, "human", x - 1, y - 1, x + 2, y + 2) !== "9") continue;
    const tile = await pickAt(page, `pick-land-${x}-${y}`, x, y);
    if (!/^\d+\/\d+$/.test(tile)) continue;
    const [kind] = forecast("tile", ...tile.split("/"));
    if (kind === "human dry") return { x, y, tile };
    tried.push(`${tile} ${kind}`);
  }
  fail(`no tile of plain dry land of the player's near (${home.x}, ${home.y}): ${tried.join(", ")}`);
}

async function missingData(browser, base) {
  const { page } = await openPage(browser, `${base}/missing-data.html`, 1000, 900);
  const missing = fs.readFileSync(path.join(BUILD, "data-files.txt"), "utf8").trim().split("\n").pop();
  const handle = await page.waitForFunction(() => {
    const message = document.getElementById("message");
    return message.style.display === "block" && message.textContent;
  }, { timeout: DEADLINE_S * 1000 });
  const text = await handle.jsonValue();
  const start = `ORBITRAID\n\nThe data file "${missing}" is unusable:`;
  if (!text.startsWith(start) || !text.endsWith("The game cannot go on without it.")) {
    fail(`with '${missing}' missing the page shows: ${JSON.stringify(text)}`);
  }
  const canvasShown = await page.$eval("#canvas", (canvas) => canvas.style.display !== "none");
  if (canvasShown) fail("the picture stays beside the message");
  ok(`with the data file '${missing}' missing, the page shows the game's message in the picture's place`);
  await page.close();
}

async function main() {
  fs.rmSync(SHOTS, { recursive: true, force: true });
  fs.mkdirSync(SHOTS, { recursive: true });
  const server = await serve(PAGES);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await launchBrowser();
  let status = 0;
  try {
    await playersPage(browser, base, server);
    await seededMatch(browser, base);
    await missingData(browser, base);
  } catch (error) {
    console.error(error instanceof Fault ? `FAIL - ${error.message}` : error);
    status = 1;
  } finally {
    await browser.close();
    server.close();
  }
  process.exit(status);
}

await main();
