// The static files of web/public and web/images, as committed.
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import { summary } from "./mp3-frames.mjs";

const web = (path) => fileURLToPath(new URL(`../../web/${path}`, import.meta.url));
const read = (path) => readFileSync(web(path));

describe("notification clip", () => {
  test("is 21 MPEG-1 Layer III frames of 768 bytes at 256 kbit/s, 48 kHz, joint stereo, without tags", () => {
    assert.deepEqual(summary(read("public/SFX/quillon-new-notification-3-398649.mp3")), {
      bytes: 16128,
      firstHeader: "FF FB D4 44",
      frames: 21,
      frameLengths: [768],
      bitratesKbps: [256],
      sampleRates: [48000],
      channelModes: ["joint stereo"],
      tags: [],
    });
  });

  test("a tagged or truncated file is told apart", () => {
    const clip = read("public/SFX/quillon-new-notification-3-398649.mp3");
    assert.deepEqual(summary(Buffer.concat([Buffer.from("ID3\x04\x00\x00\x00\x00\x00\x00"), clip])).tags, ["ID3v2"]);
    assert.throws(() => summary(clip.subarray(0, clip.length - 10)), /runs past the end/);
  });
});

test("the other sounds are MPEG-4 audio in 3GPP containers", () => {
  for (const path of ["public/SFX/Motorola.m4a", "public/locales/Notification.m4a"]) {
    const bytes = read(path);
    assert.equal(bytes.subarray(4, 8).toString("latin1"), "ftyp", path);
    assert.match(bytes.subarray(8, 12).toString("latin1"), /^3gp/, path);
  }
});

test("the brand typeface has its seven files, SemiBold being Bold byte for byte", () => {
  const files = readdirSync(web("public/fonts/adventure")).sort();
  assert.deepEqual(files, [
    "Raradodov-Bold.ttf",
    "Raradodov-Bold.woff2",
    "Raradodov-Light.woff2",
    "Raradodov-Regular.ttf",
    "Raradodov-Regular.woff2",
    "Raradodov-SemiBold.ttf",
    "Raradodov-SemiBold.woff2",
  ]);
  for (const file of files) {
    const signature = read(`public/fonts/adventure/${file}`).subarray(0, 4);
    assert.deepEqual(signature, file.endsWith(".woff2") ? Buffer.from("wOF2") : Buffer.from([0, 1, 0, 0]), file);
  }
  for (const kind of ["ttf", "woff2"]) {
    assert.deepEqual(read(`public/fonts/adventure/Raradodov-SemiBold.${kind}`), read(`public/fonts/adventure/Raradodov-Bold.${kind}`));
  }
});

test("the favicon is a 512x512 RGBA PNG", () => {
  const png = read("images/favicon.png");
  assert.deepEqual(png.subarray(0, 8), Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]));
  assert.equal(png.subarray(12, 16).toString("latin1"), "IHDR");
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20), png[24], png[25]], [512, 512, 8, 6]);
});

test("the manifest names the application", () => {
  assert.deepEqual(JSON.parse(read("public/manifest.webmanifest")), {
    name: "Oxel",
    short_name: "Oxel",
    start_url: "/",
    display: "standalone",
    background_color: "#0b1315",
    theme_color: "#0b1315",
    lang: "en",
    scope: "/",
  });
});
