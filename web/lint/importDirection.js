// The zones of import/no-restricted-paths that keep the web side's direction of imports:
// kit/ imports nothing of the application, core/ imports only kit/, an area imports
// core/, kit/ and the files at the top of other areas' folders (their entry points),
// offline/ (the engine every area's writes go through) imports no area, and only app/ and
// main.tsx import app/.

import { readdirSync } from "node:fs";

const SRC = new URL("../src/", import.meta.url);
const NOT_AREAS = new Set(["app", "core", "kit", "styles", "test"]);

export function areaNames() {
  return readdirSync(SRC, { withFileTypes: true })
    .filter((entry) => entry.isDirectory() && !NOT_AREAS.has(entry.name))
    .map((entry) => entry.name);
}

export function importDirectionZones(areas = areaNames()) {
  const app = { from: "./src/app", message: "only app/ and main.tsx import app/" };
  const engine = "offline";
  return [
    ...areas
      .filter((area) => area !== engine)
      .map((area) => ({ target: `./src/${engine}`, from: `./src/${area}`, message: `${engine}/ imports no area` })),
    { target: "./src/kit", from: "./src", except: ["./kit", "./styles"], message: "kit/ imports nothing of the application" },
    { target: "./src/core", from: "./src", except: ["./core", "./kit", "./styles"], message: "core/ imports only kit/" },
    ...areas.flatMap((area) => [
      { ...app, target: `./src/${area}` },
      ...areas
        .filter((other) => other !== area)
        .map((other) => ({
          target: `./src/${area}/**/*`,
          from: `./src/${other}/*/**/*`,
          message: `an area imports only the entry points of ${other}/, the files at the top of its folder`,
        })),
    ]),
  ];
}
