// Progress in the browser's storage: it survives a reload and a closed tab, a SIGKILL of the whole
// browser right after a commit is acknowledged leaves that commit or a later one whole, and a clock
// that moved on while the game was away brings the offline panel.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startServices, launch, removeProfile, openGame, state, tap, pause, until, untilShown, shown } from "./harness.mjs";
import { playTutorial, takeWelcomeGift, presses, tapEnemy } from "./play.mjs";

let services, port;
before(async () => {
  services = await startServices();
  port = new URL(services.url).port;
});
after(() => services.stop());

// The main game with its save loaded holding at least `least` presses; the loader can already show
// the counters it read from the store, so the scene is waited for too.
const goneOnFrom = (least) => (s) => s.scene === 1 && presses(s) >= least;

// Records what each commit leaves in the store: the entries read at start with every commit after
// them applied, as sorted JSON by commit number.
async function watchCommits(page) {
  await page.evaluate(() => {
    const store = Module.tenfoldStore;
    const view = structuredClone(store.entries);  // everything committed so far
    const original = store.commit.bind(store);
    window.commitViews = {};
    store.commit = (changes) => {
      const problem = original(changes);
      if (!problem) {
        if (changes.clear) for (const k of Object.keys(view)) delete view[k];
        Object.assign(view, changes.put);
        for (const k of changes.delete) delete view[k];
        window.commitViews[changes.seq] = JSON.stringify(Object.keys(view).sort().map((k) => [k, view[k]]));
      }
      return problem;
    };
  });
}

const loadedEntries = (page) => page.evaluate(() => Module.tenfoldStore.loaded);

test("progress survives a reload, a closed tab and a killed browser", async () => {
  const profile = mkdtempSync(join(tmpdir(), "tenfold-web-chromium-"));
  let browser = await launch(profile);
  try {
    let page = await openGame(browser, services.url);
    await playTutorial(page);
    await takeWelcomeGift(page);
    await tapEnemy(page, 12);
    const beforeReload = presses(await state(page));

    await page.reload();
    await page.waitForFunction(() => Module.tenfoldFirstFrame && Module._tenfold_frames() > 2);
    // The game loads its save a second after the start.
    await until(page, goneOnFrom(beforeReload), "the main game with the presses before the reload");

    await tapEnemy(page, 8);
    const beforeClose = presses(await state(page));
    await page.close();
    await pause(500);
    page = await openGame(browser, services.url);
    await until(page, goneOnFrom(beforeClose), "the main game with the presses before the tab was closed");

    // The browser is killed at once after the store says a commit is durable.
    await watchCommits(page);
    const ackBefore = await page.evaluate(() => Module.tenfoldStore.acknowledged);
    await tapEnemy(page, 10);
    await page.waitForFunction((n) => Module.tenfoldStore.acknowledged > n, { timeout: 15000 }, ackBefore);
    const { acknowledged, views } = await page.evaluate(() => {
      Module.pauseMainLoop();  // no frame, so no commit, after this moment
      return { acknowledged: Module.tenfoldStore.acknowledged, views: window.commitViews };
    });
    process.kill(-browser.process().pid, "SIGKILL");
    await pause(500);

    browser = await launch(profile);
    page = await openGame(browser, services.url);
    const loaded = await loadedEntries(page);
    const matching = Object.keys(views).map(Number).filter((seq) => views[seq] === loaded);
    assert.ok(matching.length > 0, "the store after the kill is exactly what some commit left");
    assert.ok(Math.max(...matching) >= acknowledged, `the store went back to commit ${Math.max(...matching)} < ${acknowledged}`);
  } finally {
    await browser.close().catch(() => {});
    removeProfile(browser);
  }
});

test("a clock moved on while the game was away brings the offline panel", async () => {
  const browser = await launch();
  try {
    const page = await openGame(browser, services.url);
    await playTutorial(page);
    await takeWelcomeGift(page);
    // A hired hero earns while the game is away.
    const buy = "Canvas/Panels/Heroes/Pages/Silver/List/Hero1/Buy";
    for (let i = 0; i < 400 && Number((await state(page)).purse.silver) < 50; i += 10) await tapEnemy(page, 10);
    await tap(page, "Canvas/Tabs/Heroes");
    await untilShown(page, buy);
    await tap(page, buy);
    await pause(300);
    assert.ok((await state(page)).heroes[1].lvlNow > 0, "a hero was hired");
    // The hire is in the store once a commit after it is acknowledged.
    const ack = await page.evaluate(() => Module.tenfoldStore.acknowledged);
    await page.waitForFunction((n) => Module.tenfoldStore.acknowledged > n, { timeout: 20000 }, ack);
    await page.close();

    // Three hours later, on the device and on the game's time service alike.
    const later = new Date(Date.now() + 3 * 3600 * 1000);
    const two = (n) => String(n).padStart(2, "0");
    const moment = `${later.getFullYear()}-${two(later.getMonth() + 1)}-${two(later.getDate())}-${two(later.getHours())}-${two(later.getMinutes())}-${two(later.getSeconds())}`;
    services.stop();
    services = await startServices(["--port", port, "--time", moment]);
    const next = await browser.newPage();
    await next.evaluateOnNewDocument(() => {
      const shift = 3 * 3600 * 1000, now = Date.now;
      Date.now = () => now() + shift;
    });
    await next.setViewport({ width: 540, height: 960 });
    await next.goto(services.url);
    await next.waitForFunction(() => window.Module && Module.tenfoldFirstFrame, { timeout: 30000 });
    await untilShown(next, "Canvas/OfflinePanel", 20000);
  } finally {
    await browser.close();
    removeProfile(browser);
  }
});
