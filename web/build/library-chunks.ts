// Library chunks. Of each family, the modules the entry imports go into the chunk of its name,
// preloaded by index.html in this order; the rest go into "<name>-lazy", loaded with the pages
// that use them. A family names the packages (or source folders) whose modules it takes; one
// whose libraries are not installed yet simply yields no chunk.
export interface LibraryChunk {
  name: string;
  // package names, or patterns matched against the package part of a module id
  packages: (string | RegExp)[];
  // source folders of our own (relative to web/), for the shell's page interface
  folders?: string[];
}

export const LIBRARY_CHUNKS: LibraryChunk[] = [
  { name: "vendor-react", packages: ["react", "react-dom", "scheduler", "react-router", "react-router-dom", "nuqs"] },
  { name: "vendor-query", packages: [/^@tanstack\/(react-)?query/, /^@tanstack\/.*persist/] },
  { name: "vendor-http", packages: ["axios"] },
  { name: "vendor-ui", packages: [/^@radix-ui\//, /^@floating-ui\//, "sonner", "cmdk", "vaul", "next-themes"] },
  { name: "vendor-error-reporting", packages: [/^@sentry\//] },
  { name: "vendor-dnd", packages: [/^@dnd-kit\//] },
  { name: "vendor-icons", packages: ["lucide-react"] },
  { name: "vendor-i18n", packages: ["i18next", "react-i18next", "i18next-http-backend", "i18next-browser-languagedetector"] },
  { name: "vendor-motion", packages: ["motion", "framer-motion", "motion-dom", "motion-utils"] },
  { name: "vendor-utils", packages: ["clsx", "tailwind-merge", "class-variance-authority", "libphonenumber-js", "input-otp"] },
  { name: "vendor-calendar", packages: ["react-day-picker", "date-fns", /^@date-fns\//] },
  { name: "vendor-shell", packages: [], folders: ["src/core/shell/"] },
  { name: "vendor-emoji", packages: ["emoji-mart", /^@emoji-mart\//] },
  { name: "vendor-editor", packages: [/^@tiptap\//, /^prosemirror-/, "katex", "lowlight", "highlight.js"] },
  { name: "vendor-forms", packages: ["react-hook-form", /^@hookform\//, "zod"] },
];

// The package a module id belongs to ("@scope/name" or "name"), or undefined outside node_modules.
export function packageOf(moduleId: string): string | undefined {
  const path = (moduleId.split("?")[0] ?? "").replaceAll("\\", "/");
  const marker = "/node_modules/";
  const at = path.lastIndexOf(marker);
  if (at === -1) return undefined;
  const [first, second] = path.slice(at + marker.length).split("/");
  return first?.startsWith("@") ? `${first}/${second}` : first;
}

export function chunkOf(moduleId: string, chunks: LibraryChunk[] = LIBRARY_CHUNKS): string | undefined {
  const name = packageOf(moduleId);
  const path = moduleId.replaceAll("\\", "/");
  for (const chunk of chunks) {
    if (name && chunk.packages.some((entry) => (typeof entry === "string" ? entry === name : entry.test(name)))) {
      return chunk.name;
    }
    if (!name && chunk.folders?.some((folder) => path.includes(`/web/${folder}`))) return chunk.name;
  }
  return undefined;
}

// The bundler's chunk groups, taken in order of priority: every family's entry part, then every
// family's lazy part, then the rest of what the entry imports as one chunk (not one per module
// that a page shares). A group also takes what its modules import, so the first family (React)
// is claimed first and no later chunk carries it.
export function libraryChunkGroups(chunks: LibraryChunk[] = LIBRARY_CHUNKS) {
  const initial = ["$initial" as const];
  const family = (chunk: LibraryChunk) => (moduleId: string) => chunkOf(moduleId, chunks) === chunk.name;
  return [
    ...chunks.map((chunk, index) => ({ name: chunk.name, test: family(chunk), tags: initial, priority: 2 * chunks.length - index + 1 })),
    ...chunks.map((chunk, index) => ({ name: `${chunk.name}-lazy`, test: family(chunk), priority: chunks.length - index + 1 })),
    { name: "boot", tags: initial, priority: 0 },
  ];
}
