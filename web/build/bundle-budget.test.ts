import { describe, expect, it } from "vitest";
import { budgetReport, entryScripts, type BundleFile } from "./bundle-budget";

const chunk = (fileName: string, code: string, imports: string[] = [], isEntry = false): BundleFile => ({
  type: "chunk",
  fileName,
  code,
  isEntry,
  imports,
});

describe("entry budget", () => {
  // index -> react -> shared, index -> shared; the page is a dynamic import and the style an asset
  const bundle: Record<string, BundleFile> = {
    "index.js": chunk("index.js", "ééé", ["react.js", "shared.js"], true),
    "react.js": chunk("react.js", "1234", ["shared.js"]),
    "shared.js": chunk("shared.js", "12"),
    "page.js": chunk("page.js", "x".repeat(1000), ["react.js"]),
    "index.css": { type: "asset", fileName: "index.css" },
  };

  it("counts the entry and what it imports statically, each once, in bytes", () => {
    expect(entryScripts(bundle)).toEqual([
      { fileName: "index.js", bytes: 6 },
      { fileName: "react.js", bytes: 4 },
      { fileName: "shared.js", bytes: 2 },
    ]);
  });

  it("is over the budget only past it, and lists the files largest first", () => {
    const sizes = [
      { fileName: "index.js", bytes: 200_000 },
      { fileName: "vendor.js", bytes: 1_100_000 },
    ];
    const within = budgetReport(sizes, 1_300_000);
    expect(within.over).toBe(false);
    expect(within.text.split("\n").map((line) => line.trim())).toEqual([
      "entry scripts: 1300.0 kB, within the budget of 1300.0 kB",
      "1100.0 kB  vendor.js",
      "200.0 kB  index.js",
    ]);
    expect(budgetReport(sizes, 1_299_999).over).toBe(true);
  });
});
