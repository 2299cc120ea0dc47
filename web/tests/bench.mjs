// The page's figures in headless Chromium on loopback, printed as rows of the table scripts/bench
// makes: the time to the first frame, frames a second while playing at 540 x 960, what the page
// transfers (compressed) and the memory of the renderer process that runs the page: its peak
// resident size, and its own memory apart from the pages of Chromium's files it maps. Each held to
// its target.
import { readFileSync, readdirSync } from "node:fs";
import { startServices, launch, removeProfile, tap, pause } from "./harness.mjs";

const row = (workload, ours, baseline, ratio, target, met) =>
  console.log(`| ${workload} | ${ours} | ${baseline} | ${ratio} | ${target} | ${met ? "met" : "NOT met"} |`);

// The browser's renderer processes (their pids), each with its process-status figures in MB.
function renderers(browserPid) {
  const out = new Map();
  for (const pid of readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const cmd = readFileSync(`/proc/${pid}/cmdline`, "utf8");
      if (!cmd.includes("--type=renderer") || !isChildOf(Number(pid), browserPid)) continue;
      const status = readFileSync(`/proc/${pid}/status`, "utf8");
      const mb = (field) => Number((status.match(new RegExp(field + ":\\s+(\\d+) kB")) || [0, 0])[1]) / 1024;
      out.set(pid, { peak: mb("VmHWM"), file: mb("RssFile"), own: mb("RssAnon") + mb("RssShmem") });
    } catch {
      // a process that ended while it was read
    }
  }
  return out;
}

function isChildOf(pid, ancestor) {
  for (let i = 0; i < 10 && pid > 1; ++i) {
    if (pid === ancestor) return true;
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    pid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
  }
  return false;
}

// Samples every renderer of the browser ten times a second, keeping per process the peak of its own
// pages (anonymous and shared memory) and of the pages of Chromium's own files it maps (its code,
// shared with every process of the browser and counted in each one's resident size).
function watchRenderers(browserPid) {
  const peaks = new Map();
  const sample = () => {
    for (const [pid, r] of renderers(browserPid)) {
      const p = peaks.get(pid) || { peak: 0, own: 0, file: 0 };
      peaks.set(pid, { peak: Math.max(p.peak, r.peak), own: Math.max(p.own, r.own), file: Math.max(p.file, r.file) });
    }
  };
  sample();
  const timer = setInterval(sample, 100);
  return { stop: () => (clearInterval(timer), sample(), peaks) };
}

// The renderer that runs a page: the one that spends the CPU time of a short busy loop in it.
async function rendererOf(page, browserPid) {
  const cpu = () => {
    const out = new Map();
    for (const pid of renderers(browserPid).keys()) {
      try {
        const f = readFileSync(`/proc/${pid}/stat`, "utf8").split(")")[1].trim().split(" ");
        out.set(pid, Number(f[11]) + Number(f[12]));
      } catch {
        // ended
      }
    }
    return out;
  };
  const before = cpu();
  await page.evaluate(() => { const t = performance.now(); while (performance.now() - t < 400); });
  let best = null, most = -1;
  for (const [pid, ticks] of cpu()) {
    const spent = ticks - (before.get(pid) ?? ticks);
    if (spent > most) [best, most] = [pid, spent];
  }
  return best;
}

async function pageMemory(page, browserPid, watch) {
  const pid = await rendererOf(page, browserPid);
  const peaks = watch.stop();
  return peaks.get(pid) || { peak: 0, own: 0, file: 0 };
}

// The same browser's renderer on an empty page, for comparison.
async function blankRenderer() {
  const blank = await launch();
  try {
    const watch = watchRenderers(blank.process().pid);
    const page = await blank.newPage();
    await page.setViewport({ width: 540, height: 960 });
    await page.goto("about:blank");
    await pause(1500);
    return await pageMemory(page, blank.process().pid, watch);
  } finally {
    await blank.close();
    removeProfile(blank);
  }
}

const blank = await blankRenderer();
const services = await startServices();
const browser = await launch();
try {
  const watch = watchRenderers(browser.process().pid);
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960 });

  const opened = Date.now();
  await page.goto(services.url + (process.env.TENFOLD_WEB_QUERY || ""));
  await page.waitForFunction(() => window.Module && Module.tenfoldFirstFrame && Module._tenfold_frames() >= 1, { polling: "raf", timeout: 30000 });
  const firstFrame = (Date.now() - opened) / 1000;

  // Playing: the welcome's text typed out, and taps on it, for five seconds.
  await pause(1000);
  const start = await page.evaluate(() => [Module._tenfold_frames(), performance.now()]);
  const until = Date.now() + 5000;
  while (Date.now() < until) {
    await page.mouse.click(270, 480, { delay: 20 });
    await pause(200);
  }
  const end = await page.evaluate(() => [Module._tenfold_frames(), performance.now()]);
  const fps = (end[0] - start[0]) / ((end[1] - start[1]) / 1000);
  const memory = await pageMemory(page, browser.process().pid, watch);
  // What came over the network, as the page's own resource timing counts it (headers and
  // compressed bodies). Not through the inspector's network domain: that keeps a copy of every
  // response in the very renderer measured.
  const transferred = await page.evaluate(() =>
    [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")].reduce((n, e) => n + e.transferSize, 0));
  const heap = await page.evaluate(() => Module.HEAP8.length / 1e6);
  console.error(`web: the game's memory (wasm) ${heap.toFixed(0)} MB`);
  const mb = transferred / 1e6;

  row("web: first frame after opening the page (loopback)", `${firstFrame.toFixed(2)} s`, "target 2 s", (firstFrame / 2).toFixed(2), "≤ 2 s", firstFrame <= 2);
  row("web: frames a second while playing, 540 x 960, headless Chromium", fps.toFixed(1), "target 55", (fps / 55).toFixed(2), "≥ 55", fps >= 55);
  row("web: transferred to open the page (compressed)", `${mb.toFixed(2)} MB`, "target 8 MB", (mb / 8).toFixed(2), "≤ 8 MB", mb <= 8);
  // The resident size counts the pages of Chromium's own code that the renderer touched: they are
  // the same pages in every Chromium process and in a player's browser whatever page it shows. The
  // page's own memory is the rest, its anonymous and shared-memory pages.
  const detail = (m) => `peak ${m.peak.toFixed(0)} MB (at their peaks: Chromium's files ${m.file.toFixed(0)} MB, its own ${m.own.toFixed(0)} MB)`;
  row("web: renderer process peak resident size (VmHWM)", `${memory.peak.toFixed(0)} MB`,
    `empty page ${blank.peak.toFixed(0)} MB`, (memory.peak / 128).toFixed(2), "≤ 128 MB", memory.peak > 0 && memory.peak <= 128);
  row("web: renderer process peak memory of its own (no shared files)", `${memory.own.toFixed(0)} MB`,
    `empty page ${blank.own.toFixed(0)} MB`, (memory.own / 128).toFixed(2), "≤ 128 MB", memory.own > 0 && memory.own <= 128);
  console.error(`web: the page's renderer ${detail(memory)}; an empty page's ${detail(blank)}`);
} finally {
  await browser.close();
  removeProfile(browser);
  services.stop();
}
