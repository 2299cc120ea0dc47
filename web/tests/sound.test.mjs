// Sound in the browser: the page is silent until the player's first tap (browsers allow no sound
// before a gesture), then the sound device opens through SDL's web audio and the clips are made on
// the main loop, a clip a frame: the page starts no worker and its memory is not shared.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { startServices, launch, removeProfile, openGame, tap, pause, untilShown } from "./harness.mjs";
import { TAP } from "./play.mjs";

let services;
before(async () => (services = await startServices()));
after(() => services.stop());

const audio = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._tenfold_audio())));

test("the sound device opens after the first tap, with no thread", async () => {
  const browser = await launch();
  try {
    // Every worker the page starts is counted.
    const game = await openGame(browser, services.url, {
      init: () => {
        window.workersStarted = 0;
        const Original = window.Worker;
        window.Worker = function (...args) {
          ++window.workersStarted;
          return new Original(...args);
        };
      },
    });
    await pause(1000);
    let a = await audio(game);
    assert.equal(a.open, false, "no sound device before a gesture");
    assert.equal(a.ready, 0, "no clip is made before the device opens");
    assert.equal(await game.evaluate(() => Module.SDL2?.audioContext === undefined), true, "no audio context yet");

    await untilShown(game, "Canvas/Welcome");
    await tap(game, "Canvas/Welcome");
    const end = Date.now() + 15000;
    while (!((a = await audio(game)).open && a.ready === a.clips) && Date.now() < end) await pause(100);
    assert.equal(a.open, true, "the sound device opens after a tap");
    assert.equal(a.ready, a.clips, `every clip is made (${a.ready} of ${a.clips})`);
    assert.equal(await game.evaluate(() => Module.SDL2.audioContext.state), "running", "the page plays");

    // What the mixer hands the browser is heard: the loudest sample while the enemy is tapped.
    await game.evaluate(() => {
      const node = Module.SDL2.audio.scriptProcessorNode, mix = node.onaudioprocess;
      window.loudest = 0;
      node.onaudioprocess = (e) => {
        mix(e);
        for (const v of e.outputBuffer.getChannelData(0)) window.loudest = Math.max(window.loudest, Math.abs(v));
      };
    });
    await untilShown(game, TAP);
    for (let i = 0; i < 10; ++i) await tap(game, TAP);
    await pause(500);
    assert.ok((await game.evaluate(() => window.loudest)) > 0.01, "the taps are heard");

    const threads = await game.evaluate(() => ({
      workers: window.workersStarted,
      shared: typeof SharedArrayBuffer !== "undefined" && Module.HEAPU8.buffer instanceof SharedArrayBuffer,
    }));
    assert.deepEqual(threads, { workers: 0, shared: false }, "no thread in the page");
    assert.ok((await game.evaluate(() => Module._tenfold_frames())) > 30, "the game goes on drawing");
    assert.equal(game.errors.length, 0, game.errors.join("\n"));
  } finally {
    await browser.close();
    removeProfile(browser);
  }
});
