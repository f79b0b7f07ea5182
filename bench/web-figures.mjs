// Figures of the browser page in Debian's Chromium, headless: time from the
// start of navigation to the game's first frame, then on the title screen and
// in play the frames a second, the spread of the intervals between frames and
// the CPU of the whole browser (all its processes) as a share of one core.
// Prints figures; judges nothing. Called by bench/web.sh.
//
//   node web-figures.mjs PAGE_FOLDER SECONDS
//
// A frame is a clear of the canvas: the game clears it once at the start of
// each frame it draws, and the page's other drawing clears nothing.

import fs from "node:fs";
import { launchBrowser, serve } from "../tests/web/browser.mjs";

const [FOLDER, SECONDS = "5"] = process.argv.slice(2);
const MEASURE_MS = Number(SECONDS) * 1000;
const TICKS_PER_SECOND = 100;  // USER_HZ of /proc/PID/stat on Linux

// CPU ticks used so far by the process and all its descendants.
function treeTicks(root) {
  const children = new Map();
  const ticks = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
    } catch {
      continue;  // gone meanwhile
    }
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");  // fields[0] is field 3
    const parent = Number(fields[1]);
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(Number(entry));
    ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
  }
  let total = 0;
  const todo = [root];
  while (todo.length) {
    const pid = todo.pop();
    total += ticks.get(pid) || 0;
    todo.push(...(children.get(pid) || []));
  }
  return total;
}

function quantile(sorted, q) {
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

async function measure(page, browserPid, label) {
  const ticksBefore = treeTicks(browserPid);
  const [from, to, clears] = await page.evaluate((ms) => new Promise((resolve) => {
    const from = performance.now();
    setTimeout(() => resolve([from, performance.now(), window.frameClears.slice()]), ms);
  }), MEASURE_MS);
  const ticks = treeTicks(browserPid) - ticksBefore;
  const times = clears.filter((t) => t >= from && t <= to);
  const intervals = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  const seconds = (to - from) / 1000;
  console.log(`${label}: ${(times.length / seconds).toFixed(2)} frames a second; intervals median ` +
    `${quantile(intervals, 0.5).toFixed(1)} ms, p95 ${quantile(intervals, 0.95).toFixed(1)}, ` +
    `max ${intervals[intervals.length - 1].toFixed(1)}; the browser's CPU ` +
    `${(100 * ticks / TICKS_PER_SECOND / seconds).toFixed(0)} % of a core`);
}

async function main() {
  const server = await serve(FOLDER);
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.frameClears = [];
      const clear = WebGLRenderingContext.prototype.clear;
      WebGLRenderingContext.prototype.clear = function (mask) {
        // The first frame shows when the game hands the page back to the
        // browser, which then renders and calls the next frame callback.
        if (window.frameClears.length === 0) requestAnimationFrame(() => { window.firstFrameShown = performance.now(); });
        window.frameClears.push(performance.now());
        return clear.call(this, mask);
      };
    });
    await page.setViewport({ width: 1000, height: 900 });
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
    await page.waitForFunction(() => window.firstFrameShown !== undefined, { timeout: 60000 });
    const first = await page.evaluate(() => window.firstFrameShown);
    console.log(`browser: first frame shown ${(first / 1000).toFixed(2)} s after the start of navigation`);
    const pid = browser.process().pid;
    await measure(page, pid, "browser, title screen");
    await page.mouse.click(5, 5);
    await page.keyboard.press("Enter");
    // The match's first frames load nothing new; a second settles it.
    const started = await page.evaluate(() => window.frameClears.length);
    await page.waitForFunction((n) => window.frameClears.length > n + 60, {}, started);
    await measure(page, pid, "browser, play");
  } finally {
    await browser.close();
    server.close();
  }
}

await main();
