// The import-direction rule on small fixtures: each line is a file of the page and one
// import it makes, and whether the rule lets it through.

import assert from "node:assert/strict";
import { test } from "node:test";
import { ESLint } from "eslint";
import { assertNoCycle, DEPENDENCIES } from "./importDirection.js";

const eslint = new ESLint({ cwd: new URL("..", import.meta.url).pathname });

const CASES = [
  ["src/core/fixture.ts", "../cards/rememberedTabs", false],
  ["src/core/session/fixture.ts", "../../offline/clearOfflineStore", false],
  ["src/core/fixture.ts", "../app/AppRoutes", false],
  ["src/kit/fixture.ts", "../core/settings", false],
  ["src/chat/fixture.ts", "../app/pages", false],
  ["src/auth/fixture.ts", "../chat/pages/ChatPage", false],
  ["src/offline/fixture.ts", "../cards/cardCache", false],
  ["src/offline/queue/fixture.ts", "../../environments/columnWrites", false],
  // A dependency back down the table closes a cycle.
  ["src/environments/fixture.ts", "../cards/cardCache", false],
  ["src/environments/folders/fixture.ts", "../board/filters/filterPause", false],
  ["src/environments/fixture.ts", "./pages", false],
  ["src/chat/fixture.ts", "../navigation/pages", false],
  ["src/settings/fixture.ts", "../auth/signInApi", false],
  ["src/cards/fixture.ts", "../environments/pages", false],
  ["src/environments/board/fixture.ts", "../../cards/cardCache", true],
  ["src/environments/views/kanban/fixture.ts", "../../../chat/EnvironmentChatLayout", true],
  ["src/environments/views/fixture.ts", "../records/boardRecords", true],
  ["src/environments/board/fixture.ts", "../../cards/data/cache/cardItems", false],
  ["src/navigation/fixture.ts", "../environments/pages", false],
  ["src/chat/fixture.ts", "../environments/records/boardRecords", false],
  ["src/chat/fixture.ts", "../environments/environmentRecords", true],
  ["src/cards/fixture.ts", "../offline/queuedWrite", true],
  ["src/core/fixture.ts", "../kit/cn", true],
  ["src/core/enterprise/fixture.ts", "../session/storedSession", true],
  ["src/auth/fixture.ts", "../settings/invitationsApi", true],
  ["src/chat/pages/fixture.ts", "../ChatProvider", true],
  ["src/app/fixture.ts", "../chat/pages/ChatPage", true],
  ["src/main.tsx", "./app/root", true],
];

test("the direction of imports", async () => {
  for (const [filePath, specifier, allowed] of CASES) {
    const [result] = await eslint.lintText(`import "${specifier}";\n`, { filePath });
    const refusals = result.messages.filter((message) => message.ruleId === "import/no-restricted-paths");
    assert.equal(refusals.length === 0, allowed, `${filePath} importing ${specifier}: ${JSON.stringify(result.messages)}`);
  }
});

test("the areas' dependencies have no cycle, and one written in is named", () => {
  assertNoCycle(DEPENDENCIES);
  assert.throws(() => assertNoCycle({ ...DEPENDENCIES, environments: ["offline", "cards"] }), /cycle: environments -> cards -> .*environments/);
  assert.throws(() => assertNoCycle({ a: ["b"], b: ["c"], c: ["a"] }), /cycle: a -> b -> c -> a/);
});
