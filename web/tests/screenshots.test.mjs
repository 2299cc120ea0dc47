// The page's pictures in English and in Russian: the fight, the hero list and the settings panel,
// written to build/release/screenshots/web-*.png for people to look at, and checked like the
// desktop client's: the page is drawn, the texts follow the language and the art does not.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { startServices, launch, removeProfile, openGame, tap, pause, untilShown, screenshots } from "./harness.mjs";
import { playTutorial, takeWelcomeGift } from "./play.mjs";

let services;
before(async () => {
  services = await startServices();
  mkdirSync(screenshots, { recursive: true });
});
after(() => services.stop());

// Measures of a picture, computed in the page from the PNG: how many colours, and per region the
// share of pixels that differ from another picture.
async function measure(page, png, other, regions) {
  return page.evaluate(async (a, b, regions) => {
    const pixels = async (b64) => {
      const img = new Image();
      img.src = "data:image/png;base64," + b64;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height);
    };
    const pa = await pixels(a), pb = b ? await pixels(b) : null;
    const colours = new Set();
    for (let i = 0; i < pa.data.length; i += 4 * 7) colours.add((pa.data[i] << 16) | (pa.data[i + 1] << 8) | pa.data[i + 2]);
    const changed = regions.map(([x0, y0, x1, y1]) => {
      if (!pb) return 0;
      let n = 0, all = 0;
      for (let y = y0; y < y1; ++y)
        for (let x = x0; x < x1; ++x) {
          const i = 4 * (y * pa.width + x);
          ++all;
          if (Math.abs(pa.data[i] - pb.data[i]) + Math.abs(pa.data[i + 1] - pb.data[i + 1]) + Math.abs(pa.data[i + 2] - pb.data[i + 2]) > 40) ++n;
        }
      return n / all;
    });
    return { width: pa.width, height: pa.height, colours: colours.size, changed };
  }, png.toString("base64"), other ? other.toString("base64") : null, regions);
}

async function shots(language) {
  const browser = await launch(undefined, language);
  const out = {};
  try {
    const page = await openGame(browser, services.url, { language });
    await playTutorial(page);
    await takeWelcomeGift(page);
    await pause(500);
    const tag = language.slice(0, 2);
    out.fight = await page.screenshot({ path: join(screenshots, `web-fight-${tag}.png`) });
    await tap(page, "Canvas/Tabs/Heroes");
    await untilShown(page, "Canvas/Panels/Heroes/Pages/Silver/List/Hero1/Buy");
    await pause(400);
    out.heroes = await page.screenshot({ path: join(screenshots, `web-heroes-${tag}.png`) });
    await tap(page, "Canvas/Panels/Heroes/Close");
    await tap(page, "Canvas/Tabs/Settings");
    await untilShown(page, "Canvas/Panels/Settings");
    await pause(400);
    out.settings = await page.screenshot({ path: join(screenshots, `web-settings-${tag}.png`) });
    out.page = page;
    out.browser = browser;
    return out;
  } catch (e) {
    await browser.close();
    removeProfile(browser);
    throw e;
  }
}

test("the fight, the hero list and the settings in English and in Russian", async () => {
  const en = await shots("en-US");
  const ru = await shots("ru-RU");
  try {
    for (const name of ["fight", "heroes", "settings"]) {
      // The top bar's chips and the panel's texts change with the language.
      const m = await measure(en.page, en[name], ru[name], [[0, 0, 540, 110], [40, 300, 500, 700]]);
      assert.equal(m.width, 540, name);
      assert.equal(m.height, 960, name);
      assert.ok(m.colours > 500, `${name}: only ${m.colours} colours, the page is not drawn`);
      assert.ok(m.changed[0] > 0.005, `${name}: the top bar reads the same in both languages`);
      if (name !== "fight") assert.ok(m.changed[1] > 0.01, `${name}: the panel reads the same in both languages`);
    }
    // The skill row's icons are art: the same in both languages (the enemy is drawn at random).
    const fight = await measure(en.page, en.fight, ru.fight, [[10, 785, 530, 835]]);
    assert.ok(fight.changed[0] < 0.05, "the skill icons changed with the language");
  } finally {
    for (const s of [en, ru]) {
      await s.browser.close();
      removeProfile(s.browser);
    }
  }
});
