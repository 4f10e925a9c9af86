// The check item: tiptap's task item with a lighter view. The checkbox carries the item's
// accessible name itself, so no hidden copy of it is built for every item.

import type { Node as PmNode } from "@tiptap/pm/model";
import { TaskItem } from "@tiptap/extension-list";

const checkboxLabel = (node: PmNode) => `Task item checkbox for ${node.textContent || "empty task item"}`;

export const CheckItem = TaskItem.extend({
  addNodeView() {
    return ({ node, getPos, editor }) => {
      const item = document.createElement("li");
      const label = document.createElement("label");
      const checkbox = document.createElement("input");
      const content = document.createElement("div");
      label.contentEditable = "false";
      checkbox.type = "checkbox";
      checkbox.addEventListener("mousedown", (event) => event.preventDefault());
      checkbox.addEventListener("change", () => {
        const position = getPos();
        if (!editor.isEditable || typeof position !== "number") {
          checkbox.checked = !checkbox.checked;
          return;
        }
        const checked = checkbox.checked;
        editor
          .chain()
          .focus(undefined, { scrollIntoView: false })
          .command(({ tr }) => {
            tr.setNodeAttribute(position, "checked", checked);
            return true;
          })
          .run();
      });
      label.append(checkbox);
      item.append(label, content);
      const show = (shown: PmNode) => {
        item.dataset.checked = String(shown.attrs.checked);
        checkbox.checked = shown.attrs.checked === true;
        checkbox.setAttribute("aria-label", checkboxLabel(shown));
      };
      show(node);
      return {
        dom: item,
        contentDOM: content,
        update: (updated: PmNode) => {
          if (updated.type !== node.type) return false;
          show(updated);
          return true;
        },
      };
    };
  },
});
