// The title and the sentence that tell the user which queued change the server refused.
// The verbs and the sentences are tables; the names come from the action or the offline store.

import { humanizeActionError, type PendingAction } from "../../offline/actionQueue";

export type ActionKind = "card" | "column" | "environment" | "other";

const KIND_OF_ENTITY: Readonly<Record<string, ActionKind>> = { cards: "card", pipelines: "column", environments: "environment" };

export const actionKindOf = (entity: string): ActionKind => KIND_OF_ENTITY[entity] ?? "other";

export const actionOpOf = (action: PendingAction): string => (typeof action.payload.op === "string" ? action.payload.op : action.type);

const CARD_VERBS: Readonly<Record<string, string>> = {
  create: "criar",
  update: "editar",
  delete: "excluir",
  "due-date": "alterar o prazo de",
  status: "atualizar o status de",
  "editor-content": "editar a descrição de",
  "input-value": "editar um campo de",
  "responsable-add": "editar os responsáveis de",
  "responsable-remove": "editar os responsáveis de",
  "label-add": "editar as etiquetas de",
  "label-remove": "editar as etiquetas de",
  move: "mover",
  "move-environment": "mover",
  "subtask-move-environment": "mover",
  "pivot-column-update": "editar a coluna de",
  "become-subtask": "transformar em subtarefa",
  "subtask-update": "editar a subtarefa",
  "note-create": "salvar uma nota em",
  "note-update": "salvar uma nota em",
  "note-delete": "excluir uma nota de",
  "comment-create": "comentar em",
  "comment-update": "editar um comentário em",
  "comment-delete": "excluir um comentário de",
  bulk: "concluir a ação em lote em",
};

const COLUMN_VERBS: Readonly<Record<string, string>> = {
  create: "criar a coluna",
  update: "editar a coluna",
  delete: "excluir a coluna",
  hide: "alterar a visibilidade de",
  reorder: "reordenar a coluna",
  restore: "restaurar a coluna",
};

const OTHER_VERB = "concluir a ação em";

const quoted = (name: string) => `"${name}"`;

export function failedActionTitle(kind: ActionKind, op: string, name: string | null): string {
  const verb = (kind === "card" ? CARD_VERBS[op] : kind === "column" ? COLUMN_VERBS[op] : undefined) ?? OTHER_VERB;
  if (name) return `Erro ao ${verb} ${quoted(name)}`;
  const needsNoun = verb.endsWith(" de") || verb.endsWith(" em");
  return `Erro ao ${verb}${needsNoun ? (kind === "column" ? " coluna" : " card") : ""}`;
}

export interface SentenceNames {
  /** The card's or the column's name. */
  name: string | null;
  /** For a card creation: the column's name. */
  columnName: string | null;
  /** For a card update: the changed fields, as words. */
  changedFields: readonly string[];
}

type Sentence = (names: SentenceNames) => string;

const named = (name: string | null, withName: (quotedName: string) => string, without: string) => (name ? withName(quoted(name)) : without);
/** " de [N]" with a name, else " do card". */
const ofCard = (start: string): Sentence => ({ name }) => `${start} ${named(name, (n) => `de ${n}`, "do card")}`;
/** " de [N]" with a name, else " da coluna". */
const ofColumn = (start: string): Sentence => ({ name }) => `${start} ${named(name, (n) => `de ${n}`, "da coluna")}`;
const withOptionalName = (start: string): Sentence => ({ name }) => `${start}${named(name, (n) => ` ${n}`, "")}`;
const nameOrPlain = (start: string): Sentence => ({ name }) => named(name, (n) => `${start} ${n}`, start);

/** "a, b e c". */
export function joinWithAnd(words: readonly string[]): string {
  if (words.length <= 1) return words.join("");
  return `${words.slice(0, -1).join(", ")} e ${words[words.length - 1]}`;
}

const CARD_SENTENCES: Readonly<Record<string, Sentence>> = {
  create: ({ name, columnName }) =>
    `Não foi possível criar o card${named(name, (n) => ` ${n}`, "")}${named(columnName, (k) => ` em ${k}`, "")}`,
  update: (names) =>
    names.changedFields.length > 0
      ? ofCard(`Não foi possível editar ${joinWithAnd(names.changedFields)}`)(names)
      : named(names.name, (n) => `Não foi possível editar ${n}`, "Não foi possível editar o card"),
  delete: nameOrPlain("Não foi possível excluir o card"),
  "due-date": ofCard("Não foi possível alterar o prazo"),
  status: ofCard("Não foi possível atualizar o status"),
  "editor-content": ofCard("Não foi possível salvar a descrição"),
  "input-value": ofCard("Não foi possível salvar um campo personalizado"),
  "responsable-add": ofCard("Não foi possível adicionar um responsável"),
  "responsable-remove": ofCard("Não foi possível remover um responsável"),
  "label-add": ofCard("Não foi possível adicionar uma etiqueta"),
  "label-remove": ofCard("Não foi possível remover uma etiqueta"),
  move: nameOrPlain("Não foi possível mover o card"),
  "move-environment": ({ name }) => named(name, (n) => `Não foi possível mover ${n} de ambiente`, "Não foi possível mover o card de ambiente"),
  "pivot-column-update": ofCard("Não foi possível atualizar a coluna"),
  "become-subtask": ({ name }) =>
    named(name, (n) => `Não foi possível transformar ${n} em subtarefa`, "Não foi possível transformar o card em subtarefa"),
  "subtask-update": withOptionalName("Não foi possível salvar a subtarefa"),
  "note-create": ofCard("Não foi possível salvar uma nota"),
  "comment-create": ({ name }) =>
    named(name, (n) => `Não foi possível salvar um comentário em ${n}`, "Não foi possível salvar um comentário em um card"),
  bulk: () => "Não foi possível concluir a ação em lote",
};

const SAME_AS: Readonly<Record<string, string>> = {
  "subtask-move-environment": "move-environment",
  "note-update": "note-create",
  "note-delete": "note-create",
  "comment-update": "comment-create",
  "comment-delete": "comment-create",
};

const COLUMN_SENTENCES: Readonly<Record<string, Sentence>> = {
  create: withOptionalName("Não foi possível criar a coluna"),
  update: ofColumn("Não foi possível salvar as alterações"),
  hide: ofColumn("Não foi possível alterar a visibilidade"),
  delete: nameOrPlain("Não foi possível excluir a coluna"),
  reorder: nameOrPlain("Não foi possível reordenar a coluna"),
  restore: nameOrPlain("Não foi possível restaurar a coluna"),
};

const ENVIRONMENT_SENTENCES: Readonly<Record<string, Sentence>> = {
  create: withOptionalName("Não foi possível criar o ambiente"),
};

const SENTENCES: Readonly<Record<ActionKind, Readonly<Record<string, Sentence>>>> = {
  card: CARD_SENTENCES,
  column: COLUMN_SENTENCES,
  environment: ENVIRONMENT_SENTENCES,
  other: {},
};

export function failedActionSentence(kind: ActionKind, op: string, names: SentenceNames): string {
  const sentence = SENTENCES[kind][kind === "card" ? (SAME_AS[op] ?? op) : op];
  return sentence ? sentence(names) : "Não foi possível concluir a ação";
}

const capitalised = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

/** The sentence, then the queue's message for the action's error. */
export function failedActionDescription(action: PendingAction, names: SentenceNames): string {
  const sentence = failedActionSentence(actionKindOf(action.entity), actionOpOf(action), names);
  return `${sentence}. ${capitalised(humanizeActionError(action.error, action.entity))}`;
}

// ---- the changed fields of a card update ----

/** Payload field, the previous state's field, and the words for it. */
const CARD_FIELDS: readonly (readonly [string, string, string])[] = [
  ["title", "title", "o título"],
  ["description", "description", "a descrição"],
  ["priority", "priority", "a prioridade"],
  ["dueDate", "due_start", "o prazo"],
  ["email", "email", "o e-mail"],
  ["phone", "phone", "o telefone"],
  ["pipelineId", "pipeline_id", "a coluna"],
];

function comparable(value: unknown): string | null {
  if (value === null || value === undefined || value === "") return null;
  return typeof value === "object" ? JSON.stringify(value) : String(value);
}

/** The words for the payload fields whose value differs from the previous state; none without a previous state. */
export function changedCardFields(action: PendingAction): string[] {
  const previous = action.previousState;
  if (!previous) return [];
  return CARD_FIELDS.filter(([field, before]) => field in action.payload && comparable(action.payload[field]) !== comparable(previous[before])).map(
    ([, , words]) => words,
  );
}
