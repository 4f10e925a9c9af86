// Translation table files: flattening a table into keys and texts, and writing one back.
import { keyPath } from "./key-list.mjs";

// Every text of a table under its key, plus the groups that hold nothing. Names join with ".";
// only a text's name may carry a ".", and only at its end.
export function flattenTable(table, problems = []) {
  const texts = new Map();
  const emptyGroups = [];
  const walk = (group, names) => {
    const entries = Object.entries(group);
    if (entries.length === 0 && names.length > 0) emptyGroups.push(names.join("."));
    for (const [name, value] of entries) {
      const key = [...names, name].join(".");
      const dot = name.indexOf(".");
      if (dot !== -1 && (typeof value !== "string" || dot !== name.length - 1)) {
        problems.push(`"${key}": the name "${name}" holds a "."`);
      } else if (typeof value === "string") {
        texts.set(key, value);
      } else if (typeof value === "object" && value !== null && !Array.isArray(value)) {
        walk(value, [...names, name]);
      } else {
        problems.push(`"${key}" is neither a text nor a group`);
      }
    }
  };
  walk(table, []);
  return { texts, emptyGroups };
}

const caseless = (a, b) => a.localeCompare(b, "en", { sensitivity: "base" });

// Builds a table holding the texts in the order of keys; an empty group takes the place of the
// first key that sorts after it.
export function buildTable(keys, texts, emptyGroups = []) {
  const table = {};
  const pending = [...emptyGroups].sort(caseless);
  const place = (path, value) => {
    let group = table;
    for (const name of path.slice(0, -1)) group = group[name] ??= {};
    group[path.at(-1)] = value;
  };
  for (const key of keys) {
    while (pending.length > 0 && caseless(pending[0], key) < 0) place(keyPath(pending.shift()), {});
    if (texts.has(key)) place(keyPath(key), texts.get(key));
  }
  for (const group of pending) place(keyPath(group), {});
  return table;
}

export function serializeTable(table) {
  return `${JSON.stringify(table, null, 2)}\n`;
}
