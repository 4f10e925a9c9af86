// The editor kit in Chromium: loading a 2,000-block document (and 2,000 check items) into a mounted editor, and one
// keystroke's change callback (the document turned back into stored blocks), measured as the
// difference between a keystroke with and without it. Run with: npm run bench
import { Editor } from "@tiptap/core";
import { afterAll, bench, describe } from "vitest";
import { blocksToDoc, type Block } from "./blocks";
import { editorValue } from "./editorValue";
import { editorKit } from "./extensions";

const BLOCKS = 2_000;

function documentOf(count: number): Block[] {
  return Array.from({ length: count }, (_, index): Block => {
    switch (index % 5) {
      case 0:
        return { type: "h2", children: [{ text: `Seção ${index}` }] };
      case 1:
        return { type: "ul", children: [{ type: "li", children: [{ type: "lic", children: [{ text: "item " }, { text: "forte", bold: true }] }] }] };
      case 2:
        return { type: "action_item", checked: index % 2 === 0, children: [{ text: `tarefa ${index}` }] };
      case 3:
        return { type: "p", children: [{ text: "veja " }, { type: "a", url: `https://example.com/${index}`, children: [{ text: "o link" }] }, { text: " e siga." }] };
      default:
        return { type: "p", children: [{ text: `Parágrafo ${index} com algum texto corrido para medir.`, italic: true }] };
    }
  });
}

const stored = documentOf(BLOCKS);
const checkList = Array.from({ length: BLOCKS }, (_, index): Block => ({ type: "action_item", checked: index % 2 === 0, children: [{ text: `tarefa ${index}` }] }));
const mount = () => document.body.appendChild(document.createElement("div"));

const load = (blocks: Block[]) => () => {
  const element = mount();
  const editor = new Editor({ element, extensions: editorKit, content: blocksToDoc(blocks) });
  editor.destroy();
  element.remove();
};

describe("editor kit", () => {
  bench(`loads a ${BLOCKS}-block document`, load(stored));
  // the heaviest block kind, all in one list
  bench(`loads ${BLOCKS} check items`, load(checkList));

  const typing = new Editor({ element: mount(), extensions: editorKit, content: blocksToDoc(stored) });
  editorValue(typing);
  afterAll(() => typing.destroy());

  const keystroke = () => typing.commands.insertContentAt(typing.state.doc.content.size - 2, "a");
  // the callback's share is the difference of these two
  bench("one keystroke", () => void keystroke());
  bench("one keystroke and its change callback", () => {
    keystroke();
    editorValue(typing);
  });
});
