// A first start in the browser: the tutorial played to its end by taps on the canvas at the places
// the layout gives, by mouse in English and by touch in Russian, and a window over the fight shown
// to take the taps meant for the enemy.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { startServices, launch, removeProfile, openGame, state, tap, tapAt, rect, untilShown, shown, pause } from "./harness.mjs";

let services;
before(async () => { services = await startServices(); });
after(() => services.stop());

const TAP = "Canvas/Fight/TapArea";

// Presses a button until it goes (the first press of a typed-out window finishes its text).
async function pressAway(page, path, touch) {
  await untilShown(page, path);
  for (let i = 0; i < 5 && (await shown(page, path)); ++i) {
    await tap(page, path, { touch });
    await pause(250);
  }
  assert.equal(await shown(page, path), false, path + " stays after presses");
}

// What a player does at each hint of the tutorial.
const steps = {
  "Canvas/Hints/AttackInfo": (page, touch) => pressAway(page, "Canvas/Hints/AttackInfo/Ok", touch),
  "Canvas/Hints/FirstKill": (page, touch) => pressAway(page, "Canvas/Hints/FirstKill/Ok", touch),
  "Canvas/Hints/UpgradeInfo": async (page, touch) => {
    await tap(page, "Canvas/Tabs/Heroes", { touch });
    await untilShown(page, "Canvas/Panels/Heroes/TapHero/Buy");
    await tap(page, "Canvas/Panels/Heroes/TapHero/Buy", { touch });
  },
  "Canvas/Panels/Heroes/Upgraded": (page, touch) => pressAway(page, "Canvas/Panels/Heroes/Upgraded/Ok", touch),
  "Canvas/Hints/TryOpenShop": (page, touch) => tap(page, "Canvas/Tabs/Heroes", { touch }),
  "Canvas/Panels/Heroes/CanBuySimon": (page, touch) => tap(page, "Canvas/Panels/Heroes/Simon/Buy", { touch }),
  "Canvas/Hints/Ready": (page, touch) => pressAway(page, "Canvas/Hints/Ready/Box/Begin", touch),
};

for (const { language, touch } of [{ language: "en-US", touch: false }, { language: "ru-RU", touch: true }]) {
  test(`a first start plays the tutorial to the main game (${language}, ${touch ? "touch" : "mouse"})`, async () => {
    const browser = await launch(undefined, language);
    try {
      const page = await openGame(browser, services.url, { language, touch });
      await untilShown(page, "Canvas/Welcome");
      const first = await state(page);
      assert.equal(first.scene, 2, "a first start opens the tutorial");
      assert.equal(first.language, language.startsWith("ru") ? 1 : 0, "the browser's language is the game's");

      // The welcome covers the enemy: taps at the enemy's place land on the welcome, which finishes
      // its text and goes, and the enemy is not hit.
      const box = await rect(page, TAP);
      for (let i = 0; i < 4 && (await shown(page, "Canvas/Welcome")); ++i) {
        await tapAt(page, box.x + box.w / 2, box.y + box.h / 2, { touch });
        await pause(250);
      }
      assert.equal(await shown(page, "Canvas/Welcome"), false);
      assert.equal((await state(page)).tutorial.kills, 0);
      assert.equal((await state(page)).tutorial.enemyHPNow, first.tutorial.enemyHPNow || 10, "the covered enemy took no tap");

      const seen = new Set();
      for (let turn = 0; turn < 80; ++turn) {
        const s = await state(page);
        if (s.scene === 1) break;
        const hint = s.tutorial.hints.find((h) => steps[h]);
        if (hint) {
          seen.add(hint);
          await steps[hint](page, touch);
          await pause(300);
        } else {
          for (let i = 0; i < 5 && (await shown(page, TAP)); ++i) await tap(page, TAP, { touch });
          await pause(400);
        }
      }
      const end = await state(page);
      assert.equal(end.scene, 1, "the tutorial ends in the main game");
      assert.deepEqual([...seen].sort(), Object.keys(steps).sort(), "every hint of the tutorial was met");
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
      removeProfile(browser);
    }
  });
}
