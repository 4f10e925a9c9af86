import { afterEach, describe, expect, it } from "vitest";
import type { Editor } from "@tiptap/core";
import { type Block } from "./blocks";
import { editorValue } from "./editorValue";
import { kitEditor, link, paragraph } from "../editorKitTesting";

let editor: Editor | null = null;
afterEach(() => editor?.destroy());

const roundTrip = (value: Block[]) => {
  editor = kitEditor(value);
  return editorValue(editor);
};

const empty = [{ text: "" }];

describe("stored value and editor document", () => {
  it.each<[string, Block[]]>([
    ["marks", [paragraph({ text: "a" }, { text: "b", bold: true, italic: true }, { text: "c", underline: true, strikethrough: true }, { text: "d", code: true })]],
    ["headings", [{ type: "h1", children: [{ text: "Título" }] }, { type: "h3", children: [{ text: "Sub" }] }]],
    [
      "lists",
      [
        { type: "ul", children: [{ type: "li", children: [{ type: "lic", children: [{ text: "um" }] }, { type: "ol", children: [{ type: "li", children: [{ type: "lic", children: [{ text: "dois" }] }] }] }] }] },
      ],
    ],
    ["check items", [{ type: "action_item", checked: true, children: [{ text: "feito" }] }, { type: "action_item", checked: false, indent: 1, children: [{ text: "falta" }] }]],
    ["code", [{ type: "code_block", lang: "js", children: [{ type: "code_line", children: [{ text: "let a = 1;" }] }, { type: "code_line", children: [{ text: "a++;" }] }] }]],
    ["quote", [{ type: "blockquote", children: [{ text: "dito" }] }]],
    ["link", [paragraph({ text: "veja " }, link("https://example.com/a", "aqui"), { text: "." })]],
    ["link without preview, with a bold part", [paragraph({ type: "a", url: "https://example.com", noPreview: true, children: [{ text: "a" }, { text: "b", bold: true }] })]],
    ["mention", [paragraph(link("user:7", "@Ana"), { text: " e " }, link("user:all", "@todos"))]],
    ["image", [{ type: "img", url: "https://cdn.test/a.png", name: "a.png", mime: "image/png", size: 3, children: empty }]],
    ["preview", [paragraph(link("https://example.com")), { type: "link_preview", url: "https://example.com", children: empty }]],
    ["equations", [{ type: "equation", texts: "E=mc^2", children: empty }, paragraph({ type: "inline_equation", texts: "x^2", children: empty })]],
    ["rule", [{ type: "hr", children: empty }]],
    ["unknown element", [{ type: "toggle", open: true, children: [{ text: "dentro", color: "red" }] }, paragraph({ type: "date", date: "2026-01-01", children: empty })]],
    ["unknown leaf field", [paragraph({ text: "cor", color: "#f00", comment_9: true, bold: true })]],
    ["kept element fields", [{ type: "p", id: "b1", align: "center", children: [{ text: "centro" }] }, { type: "h2", id: "b2", children: [{ text: "h" }] }]],
    ["empty paragraph", [paragraph({ text: "" })]],
  ])("%s come back as they went in", (_case, value) => {
    expect(roundTrip(value)).toEqual(value);
  });

  it.each([
    ["a script address", "javascript:alert(1)"],
    ["a path", "/admin"],
    ["another scheme", "ftp://files.test/x"],
  ])("loads a link to %s as plain text", (_case, url) => {
    expect(roundTrip([paragraph(link(url, "clique"))])).toEqual([paragraph({ text: "clique" })]);
  });

  it("loads an address without a scheme as an https link", () => {
    expect(roundTrip([paragraph(link("example.com", "ex"))])).toEqual([paragraph(link("https://example.com", "ex"))]);
  });
});

describe("links pasted into the editor", () => {
  it("keeps web, mail and phone links and pastes the rest as plain text", () => {
    editor = kitEditor();
    editor.view.pasteHTML(
      '<p><a href="https://ok.test/">ok</a> <a href="javascript:alert(1)">js</a> <a href="mailto:a@b.test">mail</a> <a href="data:text/html,x">data</a> <a href="tel:+5511">tel</a></p>',
      new Event("paste") as ClipboardEvent,
    );
    const links: unknown[] = [];
    JSON.stringify(editorValue(editor), (key, value: unknown) => {
      if (key === "url") links.push(value);
      return value;
    });
    expect(links).toEqual(["https://ok.test/", "mailto:a@b.test", "tel:+5511"]);
  });
});
