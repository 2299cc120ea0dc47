// The tutorial as a player plays it: whatever hint is up gets its answer, else the enemy is tapped.
import assert from "node:assert/strict";
import { tap, untilShown, shown, state, pause } from "./harness.mjs";

export const TAP = "Canvas/Fight/TapArea";

// The loader comes first and has no achievements yet: -1 until the main game is there.
export const presses = (s) => Number(s.achievements?.counters?.press ?? -1);
export const inMainGame = (s) => s.scene === 1 && presses(s) >= 0;

export async function tapEnemy(page, times) {
  await untilShown(page, TAP);
  for (let i = 0; i < times; ++i) await tap(page, TAP);
}

// What the browser's database holds, read through a connection of its own.
export function readDatabase(page) {
  return page.evaluate(() => new Promise((ok, fail) => {
    const request = indexedDB.open("tenfold", 2);
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const tx = db.transaction(["entries", "backups", "aside"], "readonly");
      const keys = tx.objectStore("entries").getAllKeys();
      const backups = tx.objectStore("backups").getAll();
      const aside = tx.objectStore("aside").getAllKeys();
      tx.oncomplete = () => {
        db.close();
        ok({ keys: keys.result, backups: backups.result.map((b) => ({ seq: b.seq, moment: b.moment })), aside: aside.result });
      };
    };
  }));
}

// Presses a button until it goes (the first press of a typed-out window finishes its text).
export async function pressAway(page, path, touch) {
  await untilShown(page, path);
  for (let i = 0; i < 5 && (await shown(page, path)); ++i) {
    await tap(page, path, { touch });
    await pause(250);
  }
  assert.equal(await shown(page, path), false, path + " stays after presses");
}

// What a player does at each hint of the tutorial.
export const steps = {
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

// Plays from wherever the tutorial stands to the main game; gives the hints met on the way.
export async function playTutorial(page, touch = false) {
  const seen = new Set();
  for (let turn = 0; turn < 80; ++turn) {
    const s = await state(page);
    if (s.scene === 1) break;
    const hint = (s.tutorial?.hints || []).find((h) => steps[h]);
    if (await shown(page, "Canvas/Welcome")) {
      await tap(page, "Canvas/Welcome", { touch });
      await pause(250);
    } else if (hint) {
      seen.add(hint);
      await steps[hint](page, touch);
      await pause(300);
    } else {
      for (let i = 0; i < 5 && (await shown(page, TAP)); ++i) await tap(page, TAP, { touch });
      await pause(400);
    }
  }
  assert.equal((await state(page)).scene, 1, "the tutorial ends in the main game");
  return seen;
}

// The main game greets a new player with a gift window over the fight: take it.
export async function takeWelcomeGift(page, touch = false) {
  const take = "Canvas/Fight/Offers/Encouragement/Take";
  await untilShown(page, take, 5000).catch(() => {});
  for (let i = 0; i < 3 && (await shown(page, take)); ++i) {
    await tap(page, take, { touch });
    await pause(300);
  }
}
