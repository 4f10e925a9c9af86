// The service worker /sw.js, built by vite-plugin-pwa with Workbox's generateSW. The page
// registers it itself and tells a waiting worker to take over with a "SKIP_WAITING" message.
import type { VitePWAOptions } from "vite-plugin-pwa";

// Precached: every built file with one of these extensions. Left out: ".ttf", ".woff", ".m4a",
// ".mp3", ".mjs" and files without an extension, which are fetched on first use.
export const PRECACHED_EXTENSIONS = ["js", "css", "html", "svg", "png", "json", "woff2", "webmanifest"];

// Above the largest built file (the rich-text editor's bundle is about 3 MB).
export const PRECACHE_FILE_SIZE_LIMIT = 16 * 1024 * 1024;

export const serviceWorkerOptions: Partial<VitePWAOptions> = {
  strategies: "generateSW",
  filename: "sw.js",
  injectRegister: false,
  manifest: false,
  includeManifestIcons: false,
  workbox: {
    globPatterns: [`**/*.{${PRECACHED_EXTENSIONS.join(",")}}`],
    // names under assets/ carry a content hash, so their entries need no revision
    dontCacheBustURLsMatching: /^assets\//,
    maximumFileSizeToCacheInBytes: PRECACHE_FILE_SIZE_LIMIT,
    skipWaiting: false,
    clientsClaim: false,
    cleanupOutdatedCaches: true,
    navigateFallback: "index.html",
    navigateFallbackDenylist: [/^\/api\//],
    sourcemap: false,
  },
};
