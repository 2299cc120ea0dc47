// A damaged store in the browser: the game keeps backups in the browser's storage as the desktop
// keeps its files (a changed save at a quit, which a hidden tab is), and a start on a store with a
// damaged entry sets it aside, goes back to the newest backup and tells the player so.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, mkdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startServices, launch, removeProfile, openGame, state, tap, pause, until, untilShown, screenshots } from "./harness.mjs";
import { playTutorial, takeWelcomeGift, presses, inMainGame, tapEnemy, readDatabase } from "./play.mjs";

let services;
before(async () => {
  services = await startServices();
  mkdirSync(screenshots, { recursive: true });
});
after(() => services.stop());


// Writes a value of no kind the store knows over one entry, as a damaged disk would leave it.
function damageEntry(page, key) {
  return page.evaluate((key) => new Promise((ok, fail) => {
    const request = indexedDB.open("tenfold", 2);
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const tx = db.transaction(["entries"], "readwrite", { durability: "strict" });
      tx.objectStore("entries").put({ scrambled: true }, key);
      tx.oncomplete = () => { db.close(); ok(); };
      tx.onerror = () => fail(tx.error);
    };
  }), key);
}

for (const [language, tag] of [["en-US", "en"], ["ru-RU", "ru"]]) {
  test(`a damaged store starts from the newest backup and says so (${tag})`, async () => {
    const profile = mkdtempSync(join(tmpdir(), "tenfold-web-chromium-"));
    let browser = await launch(profile, language);
    try {
      let page = await openGame(browser, services.url, { language });
      await playTutorial(page);
      await takeWelcomeGift(page);
      await tapEnemy(page, 6);

      // A hidden tab quits the game: its save becomes a backup.
      const atBackup = presses(await state(page));
      await page.evaluate(() => Module._tenfold_visibility(1));
      await page.waitForFunction(() => Module.tenfoldStore.backups.length === 1);
      await page.evaluate(() => Module._tenfold_visibility(0));
      await until(page, (s) => inMainGame(s) && presses(s) >= atBackup, "the game back from the hidden tab");

      // More play, then the entries are damaged while the game stands still, and the browser dies.
      await tapEnemy(page, 8);
      const ack = await page.evaluate(() => Module.tenfoldStore.acknowledged);
      await page.waitForFunction((n) => Module.tenfoldStore.acknowledged > n, { timeout: 15000 }, ack);
      await page.evaluate(() => Module.pauseMainLoop());
      const latest = presses(await state(page));
      assert.ok(latest > atBackup, "the store has moved on from the backup");
      const before = await readDatabase(page);
      assert.deepEqual(before.backups.map((b) => b.seq), [1], "one backup, taken when the tab was hidden");
      await damageEntry(page, before.keys[0]);
      process.kill(-browser.process().pid, "SIGKILL");
      await pause(500);

      browser = await launch(profile, language);
      page = await openGame(browser, services.url, { language });
      const notice = "Canvas/Safekeeping/RestoreNotice";
      await untilShown(page, notice, 20000);
      // The game loads its save a moment after the start.
      const s = await until(page, (x) => inMainGame(x) && presses(x) >= atBackup, "the main game on the restored store");
      assert.equal(presses(s), atBackup, "the game goes on from the backup, not from the damaged store");
      assert.equal(await page.evaluate(() => Module.tenfoldStore.restored?.seq), 1);
      await page.screenshot({ path: join(screenshots, `web-restore-${tag}.png`) });

      // The damaged entries are kept, the store is whole again, and a start after it is a plain one.
      await tap(page, notice + "/Ok");
      await pause(1500);
      const after = await readDatabase(page);
      assert.equal(after.aside.length, 1, "the damaged store is kept aside");
      await page.reload();
      await page.waitForFunction(() => Module.tenfoldFirstFrame && Module._tenfold_frames() > 2);
      await until(page, inMainGame, "the main game after a reload");
      assert.equal(await page.evaluate(() => Module.tenfoldStore.restored), undefined, "nothing to recover the second time");
      assert.equal(page.errors.length, 0, page.errors.join("\n"));
    } finally {
      await browser.close().catch(() => {});
      removeProfile(browser);
    }
  });
}
