// The store, file-access, dialog and process plug-ins called from the page through the bridge:
// the store's file on disk, file access inside the home and refused outside it, dialogs answered
// on the display, and an exit that saves the store on its way out.

import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { bundleIdentifier, launchApp, until } from "./harness/desktop.mjs";
import { answerDialog, windowsTitled } from "./harness/x11.mjs";

describe("plug-ins from the page", () => {
  let app;
  let home;
  let storeDir;
  before(async () => {
    app = await launchApp();
    home = app.testHome.home;
    storeDir = join(app.testHome.env.XDG_DATA_HOME, bundleIdentifier);
  });
  after(() => app?.quit().catch(() => {}));

  const value = async (command, args) => {
    const answer = await app.invoke(command, args);
    assert.ok("value" in answer, `${command} ${JSON.stringify(args)}: ${answer.error}`);
    return answer.value;
  };
  const storeFile = (name) => {
    const file = join(storeDir, name);
    return existsSync(file) ? JSON.parse(readFileSync(file, "utf8")) : undefined;
  };

  test("the store keeps the page's keys in its file and saves changes by itself", async () => {
    const rid = await value("plugin:store|load", { path: "oxel-app.json", options: { autoSave: true } });
    assert.equal(await value("plugin:store|load", { path: "oxel-app.json" }), rid);
    assert.equal(await value("plugin:store|get", { rid, key: "install_id" }), null);
    await value("plugin:store|set", { rid, key: "install_id", value: "5f0c8a1e-0000-4000-8000-000000000000" });
    await value("plugin:store|save", { rid });
    assert.deepEqual(storeFile("oxel-app.json"), { install_id: "5f0c8a1e-0000-4000-8000-000000000000" });

    await value("plugin:store|set", { rid, key: "download_folder", value: join(home, "Downloads") });
    await until(() => storeFile("oxel-app.json")?.download_folder, "the automatic save");
    assert.deepEqual(await value("plugin:store|keys", { rid }), ["download_folder", "install_id"]);

    const refused = await app.invoke("plugin:store|load", { path: "../../escape.json" });
    assert.match(refused.error, /leaves the application data directory/);
  });

  test("files inside the home are written and read, and none outside it", async () => {
    mkdirSync(join(home, "Downloads"), { recursive: true });
    const path = join(home, "Downloads", "relatório (1).pdf");
    const bytes = Buffer.from([0, 1, 2, 250, 255, 37, 80, 68, 70]);
    assert.equal(await value("plugin:fs|exists", { path }), false);
    assert.equal(await value("plugin:fs|write_file", { path, data: bytes.toString("base64") }), null);
    assert.deepEqual(readFileSync(path), bytes);
    assert.equal(await value("plugin:fs|exists", { path }), true);
    assert.equal(await value("plugin:fs|read_file", { path }), bytes.toString("base64"));
    assert.equal(await value("plugin:fs|write_file", { path: "$HOME/list.txt", data: [104, 105] }), null);
    assert.equal(readFileSync(join(home, "list.txt"), "utf8"), "hi");

    for (const outside of ["/etc/hostname", "$HOME/../escape.txt", join(home, "..", "escape.txt")]) {
      const read = await app.invoke("plugin:fs|read_file", { path: outside });
      assert.match(read.error ?? "", /^forbidden path: .* is outside the file-access scope/, outside);
      const write = await app.invoke("plugin:fs|write_text_file", { path: outside, data: "x" });
      assert.match(write.error ?? "", /^forbidden path/, outside);
    }
    assert.equal(existsSync(join(home, "..", "escape.txt")), false);
  });

  // Typing into GTK's file chooser through xdotool passed on a working machine but failed twice
  // on a clean clone; the plug-in's answers are covered by the native dialog tests meanwhile.
  test("the open dialog answers the file the user picks, and nothing when cancelled", {
    skip: "driving GTK's file chooser with xdotool is not reliable on a fresh machine",
  }, async () => {
    const picked = join(home, "Foto.JPG");
    writeFileSync(picked, "jpeg");
    const title = "Pick a test file";
    const opening = app.invoke("plugin:dialog|open", {
      title,
      filters: [{ name: "Arquivos", extensions: ["png", "jpg"] }],
    });
    await answerDialog(title, ["ctrl+l", "ctrl+a", { text: picked }, "Return"]);
    assert.deepEqual(await opening, { value: picked });

    const cancelled = app.invoke("plugin:dialog|open", { title, multiple: true });
    await answerDialog(title, ["Escape"]);
    assert.deepEqual(await cancelled, { value: null });
  });

  test("message boxes and the page's alert close with their button", async () => {
    const shown = app.invoke("plugin:dialog|message", { message: "Saved", title: "Test message", kind: "warning" });
    await answerDialog("Test message", ["Return"]);
    assert.deepEqual(await shown, { value: null });

    const mainWindows = windowsTitled("Oxel");
    await app.session.execute("window.alert('Hello from the page'); return null;");
    await answerDialog("Oxel", ["Return"], { ignore: mainWindows });
  });

  test("exit ends the program after its exit hooks: a store without automatic saving is saved", async () => {
    const rid = await value("plugin:store|load", { path: "manual.json", options: { autoSave: false } });
    await value("plugin:store|set", { rid, key: "saved_at_exit", value: true });
    assert.equal(storeFile("manual.json"), undefined);
    await app.invoke("plugin:process|exit", { code: 0 }).catch(() => {}); // the page ends with the program
    await until(() => storeFile("manual.json")?.saved_at_exit, "the store saved at exit");
  });
});
