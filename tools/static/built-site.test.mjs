// The web build in dist/ (made by `npm run build` in web/): where the static files land, the
// page's head and body, the association file and the service worker's precache list.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { join, relative } from "node:path";
import { describe, test } from "node:test";
import { fileURLToPath } from "node:url";

const dist = fileURLToPath(new URL("../../dist/", import.meta.url));
const built = existsSync(join(dist, "sw.js"));
const skip = built ? false : "dist/ holds no web build; run npm run build in web/ first";

function servedPaths(dir = dist) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? servedPaths(path) : [`/${relative(dist, path).split("\\").join("/")}`];
  });
}

const readDist = (path) => readFileSync(join(dist, path));

describe("built site", { skip }, () => {
  const paths = built ? servedPaths() : [];

  test("static files land under their served paths", () => {
    const expected = [
      "/index.html",
      "/manifest.webmanifest",
      "/sw.js",
      "/vite.svg",
      "/.well-known/apple-app-site-association",
      "/fonts/adventure/Raradodov-Regular.ttf",
      "/fonts/adventure/Raradodov-Regular.woff2",
      "/fonts/adventure/Raradodov-SemiBold.ttf",
      "/fonts/adventure/Raradodov-SemiBold.woff2",
      "/fonts/adventure/Raradodov-Bold.ttf",
      "/fonts/adventure/Raradodov-Bold.woff2",
      "/fonts/adventure/Raradodov-Light.woff2",
      "/locales/pt-BR/translation.json",
      "/locales/en/translation.json",
      "/locales/Notification.m4a",
      "/SFX/Motorola.m4a",
      "/SFX/quillon-new-notification-3-398649.mp3",
    ];
    for (const path of expected) assert.ok(paths.includes(path), path);
    assert.equal(paths.filter((path) => /^\/workbox-[\w-]{8}\.js$/.test(path)).length, 1, "the worker's runtime library");
    assert.equal(paths.filter((path) => /^\/assets\/favicon-[\w-]{8}\.png$/.test(path)).length, 1, "the favicon");
    assert.deepEqual(
      paths.filter((path) => path.startsWith("/locales/")).sort(),
      ["/locales/Notification.m4a", "/locales/en/translation.json", "/locales/pt-BR/translation.json"],
    );
    for (const path of paths) {
      if (path.startsWith("/assets/") && path.endsWith(".js")) assert.match(path, /^\/assets\/[\w.-]+-[\w-]{8}\.js$/, path);
    }
  });

  test("the page has its head and body in order", () => {
    const html = readDist("index.html").toString("utf8");
    assert.match(html, /^<!doctype html>\n<html lang="pt-BR" class="bg-red-500">/);
    const head = html.slice(html.indexOf("<head>"), html.indexOf("</head>"));
    const order = [
      /<meta charset="UTF-8" \/>/,
      /<link rel="icon" type="image\/png" sizes="32x32" href="\/assets\/favicon-[\w-]{8}\.png" \/>/,
      /<meta name="viewport" content="width=device-width, initial-scale=1\.0" \/>/,
      /<title>Oxel<\/title>/,
      /<script type="module" crossorigin src="\/assets\/index-[\w-]{8}\.js"><\/script>/,
      /<link rel="manifest" href="\/manifest\.webmanifest">/,
    ];
    let at = 0;
    for (const pattern of order) {
      const found = pattern.exec(head.slice(at));
      assert.ok(found, `${pattern} after offset ${at}`);
      at += found.index + found[0].length;
    }
    const entry = head.indexOf('<script type="module"');
    const manifest = head.indexOf('<link rel="manifest"');
    for (const link of head.match(/<link rel="(modulepreload|stylesheet)"[^>]*>/g) ?? []) {
      assert.match(link, / crossorigin /, link);
      const place = head.indexOf(link);
      assert.ok(place > entry && place < manifest, `${link} sits between the entry script and the manifest link`);
    }
    assert.ok(head.includes('<link rel="modulepreload" crossorigin href="/assets/vendor-react-'), "the UI framework's preload");
    // A build without the tag manager's container id (this one) loads no tag manager.
    assert.doesNotMatch(html, /gtm\.js|ns\.html|dataLayer/);

    const body = html.slice(html.indexOf("<body>"), html.indexOf("</body>"));
    assert.match(body, /^<body>\s*<div id="root"><\/div>\s*$/);
  });

  test("the page preloads what its entry imports, and no library part that only pages use", () => {
    const html = readDist("index.html").toString("utf8");
    const preloaded = [...html.matchAll(/<link rel="modulepreload" crossorigin href="\/assets\/([\w.-]+)-[\w-]{8}\.js">/g)].map(
      (match) => match[1],
    );
    assert.ok(preloaded.includes("vendor-react"), "the UI framework");
    for (const name of preloaded) assert.doesNotMatch(name, /-lazy$/, `${name} loads with the pages that use it`);
    for (const name of ["vendor-editor", "vendor-emoji"]) assert.ok(!preloaded.includes(name), `${name} is not preloaded`);
    for (const name of ["vendor-editor-lazy", "vendor-emoji-lazy"]) {
      assert.ok(paths.some((path) => path.startsWith(`/assets/${name}-`)), `${name} is built`);
    }
  });

  test("the association file links the application's four path families", () => {
    const { applinks } = JSON.parse(readDist(".well-known/apple-app-site-association"));
    assert.equal(applinks.details.length, 1);
    const [{ appIDs, components }] = applinks.details;
    assert.equal(appIDs.length, 1);
    assert.match(appIDs[0], /^\w+\.com\.oxel\.client$/);
    assert.deepEqual(components, [{ "/": "/c/*" }, { "/": "/e/*" }, { "/": "/t/*" }, { "/": "/f/*" }]);
  });

  describe("service worker", () => {
    const worker = built ? readDist("sw.js").toString("utf8") : "";
    const precache = () => {
      const list = /precacheAndRoute\((\[.*?\]),\{\}\)/s.exec(worker);
      assert.ok(list, "a precache list with no options");
      return [...list[1].matchAll(/\{url:"([^"]+)",revision:(null|"([0-9a-f]{32})")\}/g)].map((match) => ({
        url: match[1],
        revision: match[3] ?? null,
      }));
    };

    test("precaches every page, script, style, image, table and woff2 font, and nothing else", () => {
      const entries = precache();
      const precached = /\.(js|css|html|svg|png|json|woff2|webmanifest)$/;
      const expected = paths
        .filter((path) => precached.test(path) && path !== "/sw.js" && !/^\/workbox-[\w-]{8}\.js$/.test(path))
        .map((path) => path.slice(1))
        .sort();
      assert.deepEqual(entries.map((entry) => entry.url).sort(), expected);
      for (const { url } of entries) assert.doesNotMatch(url, /\.(ttf|woff|m4a|mp3|mjs)$|^[^.]*$/, url);
    });

    test("revisions are the MD5 of files without a content hash and absent under assets/", () => {
      for (const { url, revision } of precache()) {
        if (url.startsWith("assets/")) assert.equal(revision, null, url);
        else assert.equal(revision, createHash("md5").update(readDist(url)).digest("hex"), url);
      }
    });

    test("takes over on SKIP_WAITING, drops old precaches and answers navigations with the page except under /api/", () => {
      assert.match(worker, /addEventListener\("message",\w+=>\{\w+\.data&&"SKIP_WAITING"===\w+\.data\.type&&self\.skipWaiting\(\)\}\)/);
      assert.match(worker, /\.cleanupOutdatedCaches\(\)/);
      assert.match(worker, /new \w+\.NavigationRoute\(\w+\.createHandlerBoundToURL\("index\.html"\),\{denylist:\[\/\^\\\/api\\\/\/\]\}\)/);
      assert.doesNotMatch(worker, /clientsClaim\(\)/);
    });
  });
});
