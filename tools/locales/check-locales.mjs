#!/usr/bin/env node
// Checks the translation tables: file format, key sets against keys.txt, plural pairs,
// interpolation variables and markup. Prints every problem; exits 1 when there is one.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { LANGUAGES, loadKeyList } from "./key-list.mjs";
import { flattenTable, serializeTable } from "./table-file.mjs";

const PUBLIC_DIR = fileURLToPath(new URL("../../web/public/", import.meta.url));

// Keys that end like plural forms but are looked up by their full names.
const NOT_PLURALS = new Set(["notifications.tab_unread_one", "notifications.tab_unread_many", "pref_group_other"]);
const PLURAL_SUFFIXES = ["_one", "_other"];

export function tablePath(language, publicDir = PUBLIC_DIR) {
  return `${publicDir}locales/${language}/translation.json`;
}

// Names that occur twice in one object, found by scanning the JSON text (JSON.parse keeps the last).
export function duplicateNames(text) {
  const duplicates = [];
  const stack = []; // per open container: a Set of names for objects, null for arrays
  let expectName = false;
  const pattern = /"(?:[^"\\]|\\.)*"|[{}[\]:,]/g;
  for (const [token] of text.matchAll(pattern)) {
    const top = stack.at(-1);
    if (token === "{") {
      stack.push(new Set());
      expectName = true;
    } else if (token === "[") {
      stack.push(null);
      expectName = false;
    } else if (token === "}" || token === "]") {
      stack.pop();
      expectName = false;
    } else if (token === ",") {
      expectName = top instanceof Set;
    } else if (token === ":") {
      expectName = false;
    } else if (expectName && top instanceof Set) {
      const name = JSON.parse(token);
      if (top.has(name)) duplicates.push(name);
      top.add(name);
      expectName = false;
    }
  }
  return duplicates;
}

function checkFormat(text, problems) {
  if (text.startsWith("\uFEFF")) {
    problems.push("starts with a byte-order mark");
    return undefined;
  }
  let table;
  try {
    table = JSON.parse(text);
  } catch (error) {
    problems.push(`is not JSON: ${error.message}`);
    return undefined;
  }
  if (typeof table !== "object" || table === null || Array.isArray(table)) {
    problems.push("is not one JSON object");
    return undefined;
  }
  for (const name of duplicateNames(text)) problems.push(`holds the name "${name}" twice in one object`);
  if (!text.endsWith("\n")) problems.push("has no final line end");
  const canonical = serializeTable(table);
  if (text !== canonical && text.endsWith("\n")) {
    const lines = text.split("\n");
    const wanted = canonical.split("\n");
    const line = lines.findIndex((content, index) => content !== wanted[index]);
    problems.push(`line ${line + 1} is not in two-space JSON layout`);
  }
  return table;
}

export function variablesOf(text) {
  return new Set([...text.matchAll(/\{\{\s*([A-Za-z_][A-Za-z0-9_]*)\s*\}\}/g)].map((match) => match[1]));
}

function checkText(key, text, problems) {
  if (text.trim() === "") problems.push(`"${key}" is empty`);
  const rest = text.replace(/\{\{\s*[A-Za-z_][A-Za-z0-9_]*\s*\}\}/g, "");
  if (rest.includes("{{") || rest.includes("}}")) problems.push(`"${key}" has a malformed {{variable}}`);
  const open = [];
  for (const [tag, closing, name, selfClosing] of text.matchAll(/<(\/?)([A-Za-z0-9]+)\s*(\/?)>/g)) {
    if (selfClosing) continue;
    if (!closing) open.push(name);
    else if (open.pop() !== name) {
      problems.push(`"${key}" closes ${tag} without opening it`);
      return;
    }
  }
  if (open.length > 0) problems.push(`"${key}" leaves <${open.join(">, <")}> open`);
}

function checkKeys(language, texts, emptyGroups, keyList, problems) {
  const wanted = new Set(keyList.keys[language]);
  for (const key of wanted) if (!texts.has(key)) problems.push(`lacks "${key}"`);
  for (const key of texts.keys()) if (!wanted.has(key)) problems.push(`holds "${key}", which is not in the key list`);
  const wantedEmpty = new Set(keyList.emptyGroups[language]);
  for (const group of emptyGroups) if (!wantedEmpty.has(group)) problems.push(`has the empty group "${group}"`);
  for (const group of wantedEmpty) if (!emptyGroups.includes(group)) problems.push(`lacks the empty group "${group}"`);
}

function checkPlurals(texts, problems) {
  for (const key of texts.keys()) {
    if (NOT_PLURALS.has(key)) continue;
    const suffix = PLURAL_SUFFIXES.find((candidate) => key.endsWith(candidate));
    if (!suffix) continue;
    const base = key.slice(0, -suffix.length);
    for (const other of PLURAL_SUFFIXES) {
      if (!texts.has(base + other)) problems.push(`has "${key}" without its plural form "${base + other}"`);
    }
  }
}

// tables: { "pt-BR": text of the file, en: text of the file }. Answers a list of problems.
export function checkTables(tables, keyList) {
  const problems = [];
  const flat = {};
  for (const language of LANGUAGES) {
    const own = [];
    const table = checkFormat(tables[language], own);
    if (table) {
      const { texts, emptyGroups } = flattenTable(table, own);
      for (const [key, text] of texts) checkText(key, text, own);
      checkKeys(language, texts, emptyGroups, keyList, own);
      checkPlurals(texts, own);
      flat[language] = texts;
    }
    problems.push(...own.map((problem) => `${language}: ${problem}`));
  }
  const [first, second] = LANGUAGES;
  if (flat[first] && flat[second]) {
    for (const [key, text] of flat[first]) {
      const other = flat[second].get(key);
      if (other === undefined) continue;
      const a = [...variablesOf(text)].sort().join(", ");
      const b = [...variablesOf(other)].sort().join(", ");
      if (a !== b) problems.push(`"${key}" has the variables {${a}} in ${first} but {${b}} in ${second}`);
    }
  }
  return problems;
}

// node check-locales.mjs [PUBLIC_DIR [KEY_LIST]]: the web application's public files by default.
function main([publicDir = PUBLIC_DIR, keyListPath] = []) {
  const dir = publicDir.endsWith("/") ? publicDir : `${publicDir}/`;
  const tables = Object.fromEntries(LANGUAGES.map((language) => [language, readFileSync(tablePath(language, dir), "utf8")]));
  const problems = checkTables(tables, loadKeyList(keyListPath));
  for (const problem of problems) console.error(problem);
  if (problems.length > 0) {
    console.error(`translation tables: ${problems.length} problem(s)`);
    process.exit(1);
  }
  console.log("translation tables: both tables match the key list");
}

if (process.argv[1] === fileURLToPath(import.meta.url)) main(process.argv.slice(2));
