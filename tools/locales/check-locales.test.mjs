import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import { checkTables, tablePath } from "./check-locales.mjs";
import { expandBraces, keyPath, loadKeyList, parseKeyList } from "./key-list.mjs";
import { buildTable, flattenTable, serializeTable } from "./table-file.mjs";

const here = (path) => fileURLToPath(new URL(path, import.meta.url));
const checker = here("./check-locales.mjs");
const fixtureKeys = here("./fixtures/keys.txt");

function runChecker(...args) {
  try {
    return { code: 0, output: execFileSync("node", [checker, ...args], { encoding: "utf8", stdio: "pipe" }) };
  } catch (error) {
    return { code: error.status, output: `${error.stdout}${error.stderr}` };
  }
}

const readTables = (publicDir) => ({
  "pt-BR": readFileSync(tablePath("pt-BR", publicDir), "utf8"),
  en: readFileSync(tablePath("en", publicDir), "utf8"),
});

describe("key list", () => {
  test("brace notation expands nested groups and keeps a final dot in the name", () => {
    assert.deepEqual(expandBraces("add_{field, new_{form, member}}, x, calendar_{page.title, sidebar.{a, b}}"), [
      "add_field",
      "add_new_form",
      "add_new_member",
      "x",
      "calendar_page.title",
      "calendar_sidebar.a",
      "calendar_sidebar.b",
    ]);
    assert.deepEqual(keyPath("chat_page.messages.empty.direct_description"), ["chat_page", "messages", "empty", "direct_description"]);
    assert.deepEqual(keyPath("Tem acesso geral."), ["Tem acesso geral."]);
    assert.throws(() => expandBraces("a_{b, c"), /unclosed/);
    assert.throws(() => parseKeyList("- a: x, x\n"), /twice/);
    assert.throws(() => parseKeyList("- a: x\nonly en: y\n"), /not in the list/);
  });

  test("the committed list holds the tables' keys per language", () => {
    const { all, keys, emptyGroups } = loadKeyList();
    assert.equal(all.length, 4022);
    assert.equal(keys["pt-BR"].length, 3976);
    assert.equal(keys.en.length, 3970);
    assert.deepEqual(emptyGroups.en, ["plan"]);
  });
});

describe("the real tables", () => {
  const tables = readTables(here("../../web/public/"));

  test("pass every check", () => {
    assert.deepEqual(checkTables(tables, loadKeyList()), []);
  });

  test("carry the fixed texts exactly", () => {
    const texts = Object.fromEntries(
      Object.entries(tables).map(([language, text]) => [language, flattenTable(JSON.parse(text)).texts]),
    );
    const rows = [
      ["relative_days_ago_one", "há {{count}} dia", "{{count}} day ago"],
      ["relative_days_ago_other", "há {{count}} dias", "{{count}} days ago"],
      ["pipeline_data_delete_count_one", "{{count}} item", "{{count}} item"],
      ["pipeline_data_delete_count_other", "{{count}} itens", "{{count}} items"],
      ["notifications.tab_unread_one", "Nova Notificação", "New Notification"],
      ["notifications.tab_unread_many", "Novas Notificações", "New Notifications"],
      [
        "chat_page.messages.empty.direct_description",
        "Esta é uma conversa privada entre você e <1>{{name}}</1>.",
        "This is a private chat between you and <strong>{{name}}</strong>.",
      ],
      [
        "plan_modal_usage_breakdown",
        "Seu plano permite até <b>{{limit}} {{limitLabel}}</b> e você já usa <b>{{usage}} {{currentLabel}}</b>.",
        "Your plan allows up to <b>{{limit}} {{limitLabel}}</b> and you're already using <b>{{usage}} {{currentLabel}}</b>.",
      ],
      ["oxel_connect", "Oxel Connect", "Oxel Connect"],
    ];
    for (const [key, portuguese, english] of rows) {
      assert.equal(texts["pt-BR"].get(key), portuguese, key);
      assert.equal(texts.en.get(key), english, key);
    }
  });

  test("exist for the two languages only, and the checker's command accepts them", () => {
    const entries = readdirSync(here("../../web/public/locales/")).sort();
    assert.deepEqual(entries, ["Notification.m4a", "en", "pt-BR"]);
    assert.equal(runChecker().code, 0);
  });
});

describe("broken tables", () => {
  test("fixtures on disk fail with the reason", () => {
    assert.equal(runChecker(here("./fixtures/valid/"), fixtureKeys).code, 0);
    const cases = [
      ["missing-plural", /en: has "items_one" without its plural form "items_other"/],
      ["variable-in-one-language", /"greeting" has the variables \{name\} in pt-BR but \{\} in en/],
    ];
    for (const [fixture, reason] of cases) {
      const { code, output } = runChecker(here(`./fixtures/${fixture}/`), fixtureKeys);
      assert.equal(code, 1, fixture);
      assert.match(output, reason);
    }
  });

  // Each case edits the valid fixture's Portuguese table and names the problem it must cause.
  const validTables = readTables(here("./fixtures/valid/"));
  const keyList = loadKeyList(fixtureKeys);
  const portuguese = () => JSON.parse(validTables["pt-BR"]);
  const withPortuguese = (text) => ({ ...validTables, "pt-BR": text });
  const cases = [
    ["empty text", serializeTable({ ...portuguese(), about_text: " " }), /"about_text" is empty/],
    ["key not in the list", serializeTable({ ...portuguese(), extra: "Extra" }), /holds "extra", which is not in the key list/],
    ["lost key", serializeTable({ ...portuguese(), greeting: undefined }), /lacks "greeting"/],
    ["array value", serializeTable({ ...portuguese(), about_text: ["Sobre"] }), /"about_text" is neither a text nor a group/],
    ["stray empty group", serializeTable({ ...portuguese(), plan: {} }), /pt-BR: has the empty group "plan"/],
    ["dotted group name", serializeTable({ ...portuguese(), "a.b": { c: "x" } }), /the name "a.b" holds a "."/],
    ["malformed variable", serializeTable({ ...portuguese(), about_text: "Sobre {{name}" }), /malformed \{\{variable\}\}/],
    ["unclosed markup", serializeTable({ ...portuguese(), about_text: "Sobre <b>nós" }), /leaves <b> open/],
    ["crossed markup", serializeTable({ ...portuguese(), about_text: "<1>Sobre</b>" }), /closes <\/b> without opening it/],
    ["byte-order mark", `\uFEFF${validTables["pt-BR"]}`, /byte-order mark/],
    ["no final line end", validTables["pt-BR"].trimEnd(), /no final line end/],
    ["four-space indentation", `${JSON.stringify(portuguese(), null, 4)}\n`, /line 2 is not in two-space JSON layout/],
    ["duplicate name", validTables["pt-BR"].replace('"about_text": "Sobre",', '"about_text": "Sobre",\n  "about_text": "Sobre",'), /holds the name "about_text" twice/],
    ["not JSON", "{", /is not JSON/],
  ];
  for (const [name, text, reason] of cases) {
    test(name, () => {
      const problems = checkTables(withPortuguese(text), keyList);
      assert.ok(
        problems.some((problem) => reason.test(problem)),
        `${name}: ${problems.join("; ") || "no problem"}`,
      );
    });
  }

  test("a missing empty English group is reported", () => {
    const english = JSON.parse(validTables.en);
    delete english.plan;
    const problems = checkTables({ ...validTables, en: serializeTable(english) }, keyList);
    assert.deepEqual(problems, ['en: lacks the empty group "plan"']);
  });
});

describe("table files", () => {
  test("building from keys nests groups, keeps the list's order and places empty groups", () => {
    const texts = new Map([
      ["b.y", "2"],
      ["a", "1"],
      ["b.x", "3"],
      ["Tem acesso geral.", "4"],
    ]);
    const table = buildTable(["a", "b.x", "b.y", "Tem acesso geral."], texts, ["ab"]);
    assert.equal(
      serializeTable(table),
      '{\n  "a": "1",\n  "ab": {},\n  "b": {\n    "x": "3",\n    "y": "2"\n  },\n  "Tem acesso geral.": "4"\n}\n',
    );
    assert.deepEqual(flattenTable(table).texts, new Map([["a", "1"], ["b.x", "3"], ["b.y", "2"], ["Tem acesso geral.", "4"]]));
    assert.deepEqual(flattenTable(table).emptyGroups, ["ab"]);
  });
});
