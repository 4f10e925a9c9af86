// Reads tools/locales/keys.txt: the keys each translation table must hold.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

export const LANGUAGES = ["pt-BR", "en"];
export const DEFAULT_KEY_LIST = fileURLToPath(new URL("./keys.txt", import.meta.url));

// Expands "a_{b, c_{d, e}}, f" into ["a_b", "a_c_d", "a_c_e", "f"].
export function expandBraces(text) {
  const [items, end] = expandList(text, 0);
  if (end !== text.length) throw new Error(`unbalanced "}" at ${end}`);
  return items;
}

function expandList(text, start) {
  const items = [];
  let current = [""];
  let i = start;
  while (i < text.length && text[i] !== "}") {
    const c = text[i];
    if (c === ",") {
      items.push(...current.map((item) => item.trim()));
      current = [""];
      i += 1;
    } else if (c === "{") {
      const [inner, end] = expandList(text, i + 1);
      if (text[end] !== "}") throw new Error(`unclosed "{" at ${i}`);
      current = current.flatMap((prefix) => inner.map((suffix) => prefix + suffix));
      i = end + 1;
    } else {
      current = current.map((prefix) => prefix + c);
      i += 1;
    }
  }
  items.push(...current.map((item) => item.trim()));
  return [items, i];
}

// The names from the top of a table to a text; a "." that ends the key is part of the last name.
export function keyPath(key) {
  const trailingDot = key.endsWith(".");
  const names = (trailingDot ? key.slice(0, -1) : key).split(".");
  if (trailingDot) names[names.length - 1] += ".";
  return names;
}

export function parseKeyList(text) {
  const all = [];
  const only = { "pt-BR": [], en: [] };
  const emptyGroups = { "pt-BR": [], en: [] };
  for (const line of text.split("\n")) {
    if (line === "" || line.startsWith("#")) continue;
    const match = /^(?:- [a-z]|only (pt-BR|en)|empty (pt-BR|en)): (.*)$/.exec(line);
    if (!match) throw new Error(`unreadable line: ${line.slice(0, 60)}`);
    const [, onlyLanguage, emptyLanguage, body] = match;
    const items = expandBraces(body);
    if (onlyLanguage) only[onlyLanguage].push(...items);
    else if (emptyLanguage) emptyGroups[emptyLanguage].push(...items);
    else all.push(...items);
  }
  const distinct = new Set(all);
  if (distinct.size !== all.length) throw new Error("a key is listed twice");
  for (const language of LANGUAGES) {
    for (const key of only[language]) {
      if (!distinct.has(key)) throw new Error(`"${key}" is only in ${language} but not in the list`);
    }
  }
  const keys = {};
  for (const language of LANGUAGES) {
    const excluded = new Set(LANGUAGES.filter((other) => other !== language).flatMap((other) => only[other]));
    keys[language] = all.filter((key) => !excluded.has(key));
  }
  return { all, keys, emptyGroups };
}

export function loadKeyList(path = DEFAULT_KEY_LIST) {
  return parseKeyList(readFileSync(path, "utf8"));
}
