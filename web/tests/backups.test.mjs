// The backups panel in the browser lists the backups the game keeps in the browser's storage, with
// the level each holds, and goes back to the one the player chooses: the game left is set aside
// and becomes a backup too, and the notice says which backup the game starts from.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { startServices, launch, removeProfile, openGame, state, tap, until, untilShown, shown, screenshots } from "./harness.mjs";
import { playTutorial, takeWelcomeGift, presses, inMainGame, tapEnemy, readDatabase } from "./play.mjs";

let services;
before(async () => {
  services = await startServices();
  mkdirSync(screenshots, { recursive: true });
});
after(() => services.stop());

const PANEL = "Canvas/Panels/Saves";

// A hidden tab quits the game, and its save becomes a backup; the game comes back when it shows.
async function hideAndShow(page, backups) {
  const before = presses(await state(page));
  await page.evaluate(() => Module._tenfold_visibility(1));
  await page.waitForFunction((n) => Module.tenfoldStore.backups.length === n, {}, backups);
  await page.evaluate(() => Module._tenfold_visibility(0));
  await until(page, (s) => inMainGame(s) && presses(s) >= before, "the game back from the hidden tab");
  return before;
}

for (const [language, tag] of [["en-US", "en"], ["ru-RU", "ru"]]) {
  test(`the backups panel lists the browser's backups and goes back to one (${tag})`, async () => {
    const browser = await launch(undefined, language);
    try {
      const page = await openGame(browser, services.url, { language });
      await playTutorial(page);
      await takeWelcomeGift(page);
      await tapEnemy(page, 4);
      const atFirst = await hideAndShow(page, 1);
      await tapEnemy(page, 6);
      const atSecond = await hideAndShow(page, 2);
      assert.ok(atSecond > atFirst);

      await tap(page, "Canvas/Tabs/Settings");
      await untilShown(page, "Canvas/Panels/Settings/Resets/Backups");
      await tap(page, "Canvas/Panels/Settings/Resets/Backups");
      await untilShown(page, PANEL);
      await untilShown(page, PANEL + "/Row1");
      assert.equal(await shown(page, PANEL + "/Row2"), false, "two backups, two rows");
      assert.equal(await shown(page, PANEL + "/Empty"), false);
      assert.equal((await state(page)).store.backups, 2);
      await page.screenshot({ path: join(screenshots, `web-backups-${tag}.png`) });

      // The older one: the game goes back to its presses and says so.
      await tap(page, PANEL + "/Row1/Restore");
      await untilShown(page, "Canvas/Safekeeping/RestoreNotice");
      const s = await until(page, (x) => inMainGame(x) && presses(x) >= atFirst, "the game on the chosen backup");
      assert.equal(presses(s), atFirst, "the game goes on from the chosen backup");
      assert.equal(s.store.recovered?.chosenByPlayer, true);
      await page.screenshot({ path: join(screenshots, `web-backups-restored-${tag}.png`) });
      // The game left is set aside and kept as the newest backup, so going back can be undone.
      assert.ok((await readDatabase(page)).aside.some((k) => String(k).startsWith("replaced-")));
      assert.equal(await page.evaluate(() => Module.tenfoldStore.backups.length), 3);
      assert.equal(page.errors.length, 0, page.errors.join("\n"));
    } finally {
      await browser.close().catch(() => {});
      removeProfile(browser);
    }
  });
}
