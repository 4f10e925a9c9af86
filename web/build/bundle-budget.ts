// The entry budget: the entry script and the scripts index.html preloads with it (its static
// imports, followed through) may not grow past a set size. A lazy page's chunk is loaded with
// its page and does not count. The build prints the sizes and fails over the budget.
import type { Plugin } from "vite";

// A little above the entry's size when the budget was set (about 1.30 MB).
export const ENTRY_BUDGET_BYTES = 1_360_000;

export interface BundleChunk {
  type: "chunk";
  fileName: string;
  code: string;
  isEntry: boolean;
  imports: string[];
}

export type BundleFile = BundleChunk | { type: "asset"; fileName: string };

export interface ScriptSize {
  fileName: string;
  bytes: number;
}

const encoder = new TextEncoder();

/** The entry chunks and every chunk they import statically, each once, entries first. */
export function entryScripts(bundle: Record<string, BundleFile>): ScriptSize[] {
  const chunks = new Map<string, BundleChunk>();
  for (const file of Object.values(bundle)) if (file.type === "chunk") chunks.set(file.fileName, file);
  const seen = new Set<string>();
  const pending = [...chunks.values()].filter((chunk) => chunk.isEntry).map((chunk) => chunk.fileName);
  const sizes: ScriptSize[] = [];
  for (let name = pending.shift(); name !== undefined; name = pending.shift()) {
    const chunk = chunks.get(name);
    if (!chunk || seen.has(name)) continue;
    seen.add(name);
    sizes.push({ fileName: name, bytes: encoder.encode(chunk.code).length });
    pending.push(...chunk.imports);
  }
  return sizes;
}

const kilobytes = (bytes: number) => `${(bytes / 1000).toFixed(1)} kB`;

/** The report printed with every build; `over` is true past the budget. */
export function budgetReport(sizes: ScriptSize[], budget = ENTRY_BUDGET_BYTES): { text: string; over: boolean } {
  const total = sizes.reduce((sum, size) => sum + size.bytes, 0);
  const rows = [...sizes].sort((a, b) => b.bytes - a.bytes).map((size) => `  ${kilobytes(size.bytes).padStart(10)}  ${size.fileName}`);
  const over = total > budget;
  const verdict = over ? "over the budget of" : "within the budget of";
  return { text: [`entry scripts: ${kilobytes(total)}, ${verdict} ${kilobytes(budget)}`, ...rows].join("\n"), over };
}

export function bundleBudget(budget = ENTRY_BUDGET_BYTES): Plugin {
  return {
    name: "oxel-bundle-budget",
    apply: "build",
    writeBundle(_options, bundle) {
      const report = budgetReport(entryScripts(bundle as Record<string, BundleFile>), budget);
      if (report.over) this.error(`${report.text}\nRaise ENTRY_BUDGET_BYTES in web/build/bundle-budget.ts only for growth that belongs in the entry; otherwise load it with its page.`);
      this.info(report.text);
    },
  };
}
