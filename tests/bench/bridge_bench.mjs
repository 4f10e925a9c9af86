// Start-up to the first bridge answer, the bridge round trip, and the median call whose argument
// and answer are 1 MiB strings ("plugin:path|normalize" gives a plain name back), of the real
// program. The page's own start-up work (about a second after the first answer) is over before
// the round trips and the 1 MiB calls are measured.
// Run with tests/bench/bridge_bench.sh (Xvfb and a private session bus); not part of `make test`.

import { launchApp } from "../desktop/harness/desktop.mjs";

const started = performance.now();
const app = await launchApp();
const firstAnswer = await app.invoke("get_idle_seconds");
const toFirstAnswer = performance.now() - started;

await app.session.executeAsync(`
  const done = arguments[0];
  (async () => {
    // Settled: the page's event loop answers a timer within 10 ms, 20 times running.
    for (let quiet = 0; quiet < 20; ) {
      const before = performance.now();
      await new Promise((resolve) => setTimeout(resolve, 0));
      quiet = performance.now() - before < 10 ? quiet + 1 : 0;
    }
    done();
  })();`);
const roundTrips = await app.session.executeAsync(`
  const done = arguments[0];
  (async () => {
    // Warm: the last of the page's start-up work done, and the bridge script's code compiled.
    for (let i = 0; i < 500; i++) await window.__OXEL_BRIDGE__.invoke("get_idle_seconds", {});
    const times = [];
    const start = performance.now();
    for (let i = 0; i < 500; i++) {
      const before = performance.now();
      await window.__OXEL_BRIDGE__.invoke("get_idle_seconds", {});
      times.push(performance.now() - before);
    }
    // The page's clock counts whole milliseconds: the mean of the whole run is the finer figure.
    done({ times, mean: (performance.now() - start) / 500 });
  })();`);
const large = await app.session.executeAsync(`
  const done = arguments[0];
  (async () => {
    const path = "a".repeat(1 << 20);
    const times = [];
    for (let i = 0; i < 21; i++) {
      const before = performance.now();
      const answer = await window.__OXEL_BRIDGE__.invoke("plugin:path|normalize", { path });
      times.push(performance.now() - before);
      if (answer !== path) throw new Error("the answer is not the argument");
    }
    done(times);
  })();`);
await app.quit();

const roundTripMean = roundTrips.mean;
roundTrips.times.sort((a, b) => a - b);
large.sort((a, b) => a - b);
const median = roundTrips.times[Math.floor(roundTrips.times.length / 2)];
console.log(JSON.stringify({
  // Includes starting WebKitWebDriver and its session, which launches the program.
  start_to_first_answer_ms: Math.round(toFirstAnswer),
  first_answer_ok: typeof firstAnswer.value === "number",
  round_trip_median_ms: Number(median.toFixed(3)),
  round_trip_mean_ms: Number(roundTripMean.toFixed(3)),
  round_trip_p95_ms: Number(roundTrips.times[Math.floor(roundTrips.times.length * 0.95)].toFixed(3)),
  mib_each_way_median_ms: Number(large[Math.floor(large.length / 2)].toFixed(1)),
}));
