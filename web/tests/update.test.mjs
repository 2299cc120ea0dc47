// A newer build published by the version service: the update window's button loads the page again,
// and the game goes on from its store.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { startServices, launch, removeProfile, openGame, state, tap, untilShown, until } from "./harness.mjs";
import { playTutorial } from "./play.mjs";

let services;
before(async () => { services = await startServices(["--version-number", "2"]); });
after(() => services.stop());

test("the update window loads the page again", async () => {
  const browser = await launch();
  try {
    const page = await openGame(browser, services.url);
    await playTutorial(page);
    const update = "Canvas/UpdateWindow/Update";
    await untilShown(page, update, 20000);
    const loaded = await page.evaluate(() => performance.timeOrigin);
    await tap(page, update);
    await page.waitForFunction((t) => performance.timeOrigin !== t && window.Module && Module.tenfoldFirstFrame, { timeout: 20000 }, loaded);
    await page.waitForFunction(() => Module._tenfold_frames() > 2);
    const s = await until(page, (x) => x.scene === 1, "the main game after the reload");
    assert.equal(s.scene, 1, "the reloaded page goes on in the main game");
  } finally {
    await browser.close();
    removeProfile(browser);
  }
});
