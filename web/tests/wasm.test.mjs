// The rules' checks compiled for the web, run under node: BigNum with a 32-bit long.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { join } from "node:path";
import { root } from "./harness.mjs";

test("BigNum takes and gives 64-bit values whole where long has 32 bits", () => {
  // Without node's fetch the module reads its wasm from the file beside it.
  const program = join(root, "build/web-build/tenfold-web-bignum.js");
  const run = spawnSync(process.execPath, ["--no-experimental-fetch", program], { encoding: "utf8" });
  assert.equal(run.status, 0, (run.stdout + run.stderr).slice(-2000));
  assert.match(run.stdout, /^0 failed$/m);
});
