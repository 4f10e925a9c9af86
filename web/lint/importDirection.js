// The zones of import/no-restricted-paths that keep the web side's direction of imports:
// kit/ imports nothing of the application, core/ imports only kit/, only app/ and
// main.tsx import app/, and an area imports core/, kit/ and, of the areas it depends on,
// only the files at the top of their folders (their entry points). Which areas an area
// depends on is the table below; it is checked to have no cycle.

import { readdirSync } from "node:fs";

const SRC = new URL("../src/", import.meta.url);
const NOT_AREAS = new Set(["app", "core", "kit", "styles", "test"]);

// environments/ holds two parts: the environment itself (records, columns, folders,
// header, settings, sharing, templates, trash) sits below cards/, and the board views,
// which show cards, above it. The board views are these folders and top-level files.
export const BOARD_VIEWS = "environments/board";
const BOARD_VIEW_PATHS = ["board", "views", "pages.ts", "registerBoardViews.ts"];

/** What each part may import besides core/ and kit/, from the engine up to the frame. */
export const DEPENDENCIES = {
  offline: [],
  notes: ["offline"],
  whatsapp: [],
  connections: [],
  environments: ["offline"],
  chat: ["environments", "notes"],
  settings: ["chat"],
  auth: ["settings"],
  cards: ["chat", "environments", "notes", "offline", "settings", "whatsapp"],
  admin: ["environments", "settings", "whatsapp"],
  [BOARD_VIEWS]: ["cards", "chat", "environments", "offline"],
  navigation: ["cards", "chat", "connections", "environments", "notes", "offline", "settings"],
};

export function areaNames() {
  return readdirSync(SRC, { withFileTypes: true })
    .filter((entry) => entry.isDirectory() && !NOT_AREAS.has(entry.name))
    .map((entry) => entry.name);
}

/** Throws when a part depends, through the table, on itself; names the cycle. */
export function assertNoCycle(dependencies) {
  const done = new Set();
  const visit = (part, path) => {
    if (path.includes(part)) throw new Error(`the areas' dependencies form a cycle: ${[...path.slice(path.indexOf(part)), part].join(" -> ")}`);
    if (done.has(part)) return;
    for (const next of dependencies[part] ?? []) visit(next, [...path, part]);
    done.add(part);
  };
  Object.keys(dependencies).forEach((part) => visit(part, []));
}

/** The globs of a part's files, and of its folders (what another area may not reach into). */
function partPaths(part) {
  const [folders, files] = [BOARD_VIEW_PATHS.filter((name) => !name.endsWith(".ts")), BOARD_VIEW_PATHS.filter((name) => name.endsWith(".ts"))];
  if (part === BOARD_VIEWS) {
    const inner = folders.map((name) => `./src/environments/${name}/**/*`);
    return { files: [...inner, `./src/environments/@(${files.join("|")})`], inner };
  }
  if (part === "environments") {
    const inner = [`./src/environments/!(${folders.join("|")})/**/*`];
    return { files: [...inner, `./src/environments/!(${BOARD_VIEW_PATHS.join("|")})`], inner };
  }
  return { files: [`./src/${part}/**/*`], inner: [`./src/${part}/*/**/*`] };
}

const areaOf = (part) => part.split("/")[0];

function partZones(parts, dependencies) {
  return parts.flatMap((part) => {
    const own = partPaths(part);
    const allowed = dependencies[part];
    return parts
      .filter((other) => other !== part)
      .flatMap((other) => {
        const theirs = partPaths(other);
        if (!allowed.includes(other)) {
          const named = allowed.length ? allowed.join(", ") : "no area";
          return [{ target: own.files, from: theirs.files, message: `${part}/ depends on ${named}, not on ${other}/` }];
        }
        // The two parts of environments/ are one area: they reach each other's folders.
        if (areaOf(part) === areaOf(other)) return [];
        return [{ target: own.files, from: theirs.inner, message: `an area imports only the entry points of ${other}/, the files at the top of its folder` }];
      });
  });
}

export function importDirectionZones(areas = areaNames(), dependencies = DEPENDENCIES) {
  const unlisted = areas.filter((area) => !(area in dependencies));
  if (unlisted.length) throw new Error(`list the dependencies of ${unlisted.join(", ")} in web/lint/importDirection.js`);
  assertNoCycle(dependencies);
  const parts = [...areas, ...(areas.includes("environments") ? [BOARD_VIEWS] : [])];
  const app = { from: "./src/app", message: "only app/ and main.tsx import app/" };
  return [
    { target: "./src/kit", from: "./src", except: ["./kit", "./styles"], message: "kit/ imports nothing of the application" },
    { target: "./src/core", from: "./src", except: ["./core", "./kit", "./styles"], message: "core/ imports only kit/" },
    ...areas.map((area) => ({ ...app, target: `./src/${area}` })),
    ...partZones(parts, dependencies),
  ];
}
