// The page's figures in headless Chromium on loopback, printed as rows of the table scripts/bench
// makes: the time to the first frame, frames a second while playing at 540 x 960, what the page
// transfers (compressed) and the renderer process's peak memory. Each held to its target.
import { readFileSync, readdirSync } from "node:fs";
import { startServices, launch, removeProfile, tap, pause } from "./harness.mjs";

const row = (workload, ours, baseline, ratio, target, met) =>
  console.log(`| ${workload} | ${ours} | ${baseline} | ${ratio} | ${target} | ${met ? "met" : "NOT met"} |`);

// The peak resident size (VmHWM) of the browser's renderer processes, in MB: the largest one.
function rendererPeakMb(browserPid) {
  let peak = 0;
  for (const pid of readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const cmd = readFileSync(`/proc/${pid}/cmdline`, "utf8");
      if (!cmd.includes("--type=renderer")) continue;
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      if (parent !== browserPid && !isChildOf(parent, browserPid)) continue;
      const hwm = readFileSync(`/proc/${pid}/status`, "utf8").match(/VmHWM:\s+(\d+) kB/);
      if (hwm) peak = Math.max(peak, Number(hwm[1]) / 1024);
    } catch {
      // a process that ended while it was read
    }
  }
  return peak;
}

function isChildOf(pid, ancestor) {
  for (let i = 0; i < 10 && pid > 1; ++i) {
    if (pid === ancestor) return true;
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    pid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
  }
  return false;
}

// The same browser's renderer on an empty page, for comparison.
async function blankRendererMb() {
  const blank = await launch();
  try {
    const page = await blank.newPage();
    await page.setViewport({ width: 540, height: 960 });
    await page.goto("about:blank");
    await pause(1500);
    return rendererPeakMb(blank.process().pid);
  } finally {
    await blank.close();
    removeProfile(blank);
  }
}

const blankMb = await blankRendererMb();
const services = await startServices();
const browser = await launch();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960 });
  let transferred = 0;
  const client = await page.createCDPSession();
  await client.send("Network.enable");
  client.on("Network.loadingFinished", (e) => (transferred += e.encodedDataLength));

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
  const memory = rendererPeakMb(browser.process().pid);
  const heap = await page.evaluate(() => Module.HEAP8.length / 1e6);
  console.error(`web: the game's memory (wasm) ${heap.toFixed(0)} MB`);
  const mb = transferred / 1e6;

  row("web: first frame after opening the page (loopback)", `${firstFrame.toFixed(2)} s`, "target 2 s", (firstFrame / 2).toFixed(2), "≤ 2 s", firstFrame <= 2);
  row("web: frames a second while playing, 540 x 960, headless Chromium", fps.toFixed(1), "target 55", (fps / 55).toFixed(2), "≥ 55", fps >= 55);
  row("web: transferred to open the page (compressed)", `${mb.toFixed(2)} MB`, "target 8 MB", (mb / 8).toFixed(2), "≤ 8 MB", mb <= 8);
  // Headless Chromium's renderer holds about 160 MB with an empty page: the game is held to what
  // it adds to that, measured in the same run.
  const own = memory - blankMb;
  row("web: renderer process peak memory, the page's own (beyond an empty page)", `${own.toFixed(0)} MB`,
    `renderer ${memory.toFixed(0)} MB, empty page ${blankMb.toFixed(0)} MB`, (own / 128).toFixed(2), "≤ 128 MB", memory > 0 && own <= 128);
} finally {
  await browser.close();
  removeProfile(browser);
  services.stop();
}
