#!/usr/bin/env node
// Rewrites both translation tables in the order of keys.txt with two-space indentation.
// Texts whose keys are not in the list are kept at the end, so that check-locales reports them.
import { readFileSync, writeFileSync } from "node:fs";
import { LANGUAGES, loadKeyList } from "./key-list.mjs";
import { tablePath } from "./check-locales.mjs";
import { buildTable, flattenTable, serializeTable } from "./table-file.mjs";

const keyList = loadKeyList();
for (const language of LANGUAGES) {
  const path = tablePath(language);
  const { texts, emptyGroups } = flattenTable(JSON.parse(readFileSync(path, "utf8")));
  const listed = new Set(keyList.all);
  const order = [...keyList.all, ...[...texts.keys()].filter((key) => !listed.has(key))];
  writeFileSync(path, serializeTable(buildTable(order, texts, emptyGroups)));
  console.log(`${path}: ${texts.size} texts`);
}
