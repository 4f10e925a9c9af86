// One "/releases/latest" answer, read by both the updater's and the console's tests.

export const LATEST_RELEASES_ANSWER = {
  "windows-x86_64": {
    version: "1.0.51",
    is_critical: true,
    published_at: "2026-03-04T15:20:00.000Z",
    downloads_count: 1200,
    download_url: "https://downloads.oxel.test/1.0.51/oxel-setup.exe",
  },
  "linux-x86_64": {
    version: "1.0.50",
    is_critical: false,
    published_at: "2026-02-10T09:00:00.000Z",
    downloads_count: 87,
    download_url: "https://downloads.oxel.test/1.0.50/oxel.AppImage",
  },
};
