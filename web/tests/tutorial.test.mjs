// A first start in the browser: the tutorial played to its end by taps on the canvas at the places
// the layout gives, by mouse in English and by touch in Russian, and a window over the fight shown
// to take the taps meant for the enemy.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { startServices, launch, removeProfile, openGame, state, tapAt, rect, untilShown, shown, pause } from "./harness.mjs";
import { TAP, steps, playTutorial } from "./play.mjs";

let services;
before(async () => { services = await startServices(); });
after(() => services.stop());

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

      const seen = await playTutorial(page, touch);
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
