import { describe, expect, it } from "vitest";
import { getTrashDeleteConfirmCopy, type Translate } from "./getTrashDeleteConfirmCopy";

const TEXTS: Record<string, string> = {
  trash_confirm_delete_item_title_single: 'Excluir "{{name}}"?',
  trash_confirm_delete_item_description_single:
    "Isso excluirá permanentemente o item e os subitens associados (se aplicável). Você e qualquer outra pessoa deixarão de ter acesso a estes itens. Esta ação é irreversível.",
  trash_confirm_delete_note_title_bulk: "Excluir {{count}} notas permanentemente?",
  trash_confirm_delete_note_description_bulk: "Isso excluirá permanentemente as notas. Esta ação é irreversível.",
  trash_confirm_delete_column_title_bulk: "Delete {{count}} columns permanently ?",
  trash_confirm_delete_column_description_bulk: "This will permanently delete the columns. This action is irreversible.",
};
const t: Translate = (key, { name, count }) => (TEXTS[key] ?? key).replace("{{name}}", name).replace("{{count}}", String(count));

describe("getTrashDeleteConfirmCopy", () => {
  it.each([
    ["item", 1, "Proposta", true, 'Excluir "Proposta"?', TEXTS.trash_confirm_delete_item_description_single],
    [
      "item",
      1,
      "Proposta",
      false,
      'Excluir "Proposta"?',
      "Isso excluirá o item e os subitens associados (se aplicável). Você e qualquer outra pessoa deixarão de ter acesso a estes itens.",
    ],
    ["note", 3, "", true, "Excluir 3 notas permanentemente?", TEXTS.trash_confirm_delete_note_description_bulk],
    ["note", 3, "", false, "Excluir 3 notas?", "Isso excluirá as notas."],
    ["column", 2, "", false, "Delete 2 columns?", "This will delete the columns."],
  ] as const)("%s × %i (permanent %s)", (kind, count, name, permanent, title, description) => {
    expect(getTrashDeleteConfirmCopy(t, kind, count, name, permanent)).toEqual({ title, description });
  });
});
