// What the browser tests share: the game's own service serving the built page on a loopback port
// (its data in a temporary folder), Debian's Chromium headless with a profile of its own, and the
// page's hooks: the state JSON the driver prints, where an object is drawn, taps by mouse or touch.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import puppeteer from "puppeteer-core";

export const root = resolve(import.meta.dirname, "../..");
export const page_dir = process.env.TENFOLD_WEB_DIR || join(root, "build/web");
export const services = process.env.TENFOLD_SERVICES || join(root, "build/release/tools/tenfold-services");
export const screenshots = process.env.TENFOLD_WEB_SCREENSHOTS || join(root, "build/release/screenshots");

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":")) {
    const candidate = join(dir, "chromium");
    if (existsSync(candidate)) return candidate;
  }
  return "/usr/bin/chromium";
}

// Starts tenfold-services with the page; resolves to {url, stop()}.
export function startServices(extra = []) {
  const data = mkdtempSync(join(tmpdir(), "tenfold-web-services-"));
  const child = spawn(services, ["--port", "0", "--web", page_dir, "--data", data, ...extra], { stdio: ["ignore", "pipe", "pipe"] });
  return new Promise((ok, fail) => {
    let out = "";
    const timer = setTimeout(() => fail(new Error("tenfold-services did not start: " + out)), 10000);
    child.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/listening on (http:\/\/[^\s]+)/);
      if (m) {
        clearTimeout(timer);
        ok({ url: m[1] + "/", child, stop: () => { child.kill("SIGTERM"); rmSync(data, { recursive: true, force: true }); } });
      }
    });
    child.stderr.on("data", (d) => (out += d));
    child.on("exit", (code) => fail(new Error("tenfold-services ended (" + code + "): " + out)));
  });
}

// A headless Chromium with a fresh profile folder (kept across launch() calls with the same folder).
export async function launch(profile = mkdtempSync(join(tmpdir(), "tenfold-web-chromium-")), language = "en-US") {
  const args = ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
    "--disable-quic", "--enable-unsafe-swiftshader", "--lang=" + language, "--user-data-dir=" + profile];
  if (process.getuid?.() === 0) args.push("--no-sandbox");  // Chromium will not start as root otherwise
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir: profile,
    env: { ...process.env, LANGUAGE: language.replace("-", "_") } });
  browser.profile = profile;
  return browser;
}

export function removeProfile(browser) {
  rmSync(browser.profile, { recursive: true, force: true });
}

// Opens the page at a phone's size; resolves once the game draws.
// `init`, when given, runs in the page before any of its own scripts.
export async function openGame(browser, url, { width = 540, height = 960, language = "en-US", touch = false, init } = {}) {
  const page = await browser.newPage();
  if (init) await page.evaluateOnNewDocument(init);
  await page.setViewport({ width, height, hasTouch: touch, isMobile: touch });
  await page.evaluateOnNewDocument((lang) => {
    Object.defineProperty(navigator, "language", { get: () => lang });
    Object.defineProperty(navigator, "languages", { get: () => [lang] });
  }, language);
  page.errors = [];
  page.on("pageerror", (e) => page.errors.push(e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.tenfoldFirstFrame && Module._tenfold_frames() > 2, { timeout: 30000 });
  return page;
}

export async function state(page) {
  return JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._tenfold_state())));
}

// Where the object at a path is drawn, in page pixels; null when it is not on screen.
export async function rect(page, path) {
  return page.evaluate((p) => {
    const bytes = new TextEncoder().encode(p + "\0");
    const at = Module._malloc(bytes.length);
    Module.HEAPU8.set(bytes, at);
    const text = Module.UTF8ToString(Module._tenfold_rect(at));
    Module._free(at);
    if (!text) return null;
    const [x, y, w, h] = text.split(" ").map(Number);
    const box = Module.canvas.getBoundingClientRect();
    return { x: box.left + x, y: box.top + y, w, h };
  }, path);
}

export const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Presses the middle of the object at a path as a player does, by mouse or by touch; the game's hit
// test decides what it lands on. Then lets a few frames run.
export async function tap(page, path, { touch = false } = {}) {
  const r = await rect(page, path);
  if (!r) throw new Error(path + " is not on screen");
  await tapAt(page, r.x + r.w / 2, r.y + r.h / 2, { touch });
}

export async function tapAt(page, x, y, { touch = false } = {}) {
  if (touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y, { delay: 30 });
  await pause(90);  // clicks on the enemy count at a player's rate, ten a second
}

// Waits until a condition on the state holds.
export async function until(page, test, what, ms = 15000) {
  const end = Date.now() + ms;
  for (;;) {
    const s = await state(page);
    if (test(s)) return s;
    if (Date.now() > end) throw new Error("timed out waiting for " + what + ": " + JSON.stringify(s).slice(0, 400));
    await pause(100);
  }
}

export async function shown(page, path) {
  return (await rect(page, path)) !== null;
}

export async function untilShown(page, path, ms = 15000) {
  const end = Date.now() + ms;
  while (!(await shown(page, path))) {
    if (Date.now() > end) throw new Error(path + " did not show");
    await pause(100);
  }
}
