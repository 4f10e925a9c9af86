// The global search of an enterprise (the `X-Enterprise-Id` header): GET /card/global-search
// over the cards the user may see (private tasks included), the user's chats and their
// messages, the notes of those cards and the user's own notes, and the cards' attachments.
// `q` keeps what contains it (any case); `type` answers one kind; `assigned_to_me` keeps the
// cards the user is responsible for; `created_by_me` the cards and notes the user made.
// Without `q` the newest of each kind answer. File fields are never listed.

import { HttpError } from "../lib/http.mjs";
import { requestEnterprise } from "../lib/enterpriseScope.mjs";
import { isPrivateCard, mayActOnCard, responsibleOf } from "../lib/cardAccess.mjs";
import { cardEnvironments } from "../lib/cardStore.mjs";
import { personalNotesOf } from "../lib/noteStore.mjs";

const RECENT = 20;
const TYPES = new Set(["cards", "chats", "conversas", "notas", "documentos"]);


const summaryOf = (environment) => environment && { id: environment.id, uuid: environment.uuid, name: environment.name, color: environment.color ?? null, icon: environment.emoji ?? null };

function cardPlace(state, card) {
  const pivot = (card.card_pivots ?? []).find((place) => place.default_environment === place.environment_id) ?? card.card_pivots?.[0];
  const environment = cardEnvironments(state, card).find((candidate) => candidate.id === pivot?.environment_id) ?? null;
  return { environment: summaryOf(environment), pipeline: { name: state.cardStore.columns.get(pivot?.pipeline_id)?.name ?? null } };
}

function visibleCards(state, user, enterprise) {
  return [...state.cardStore.cards.values()].filter((card) => {
    if (card.deleted_at) return false;
    const inEnterprise = isPrivateCard(card) ? card.enterprise_id === undefined || card.enterprise_id === enterprise.id : cardEnvironments(state, card).some((environment) => environment.enterprise_id === enterprise.id);
    return inEnterprise && mayActOnCard(state, card, user.id, "view");
  });
}

const cardAnswer = (state, card) => ({ id: card.id, uuid: card.uuid, title: card.title, type: isPrivateCard(card) ? "privado" : "card", ...cardPlace(state, card) });
const cardLink = (state, card) => ({ id: card.id, uuid: card.uuid, title: card.title, environment: cardPlace(state, card).environment });

function chatsOf(state, user, enterprise) {
  const store = state.chats.get(enterprise.uuid);
  return (store?.chats ?? []).filter((chat) => !Array.isArray(chat.members) || chat.members.includes(user.id));
}

function chatAnswer(chat) {
  return { id: chat.id, name: chat.name, chat_type: chat.kind, avatar: null, environment: chat.environment ?? null };
}

function messagesOf(state, enterprise, chats) {
  const messages = state.chats.get(enterprise.uuid)?.messages ?? {};
  return chats.flatMap((chat) =>
    (messages[chat.id] ?? []).map((message) => ({
      message_id: message.id,
      chat: { id: chat.id, name: chat.name, environment: chat.environment ?? null },
      sender: { name: message.author?.name ?? null, photo: message.author?.photo ?? null },
      content: message.content?.text ?? "",
      attachment: message.attachment ?? null,
      is_read: message.is_read ?? true,
      created_by: message.author?.id,
    })),
  );
}

function notesOf(state, user, enterprise, cards) {
  const byId = new Map(cards.map((card) => [card.id, card]));
  const onCards = [...state.cardStore.notes.values()]
    .filter((note) => byId.has(note.card_id))
    .map((note) => ({ id: note.id, numeric_id: note.id, title: note.title, card: cardLink(state, byId.get(note.card_id)), folder: null, type: "card", created_by: note.user_id }));
  const own = personalNotesOf(state, user, enterprise).map(({ note, folder }) => ({
    id: note.id,
    numeric_id: note.id,
    title: note.title,
    card: null,
    folder: folder && { name: folder.name, icon: folder.emoji || null },
    type: "note",
    created_by: note.user_id,
  }));
  return [...onCards, ...own];
}

function attachmentsOf(state, cards) {
  return cards.flatMap((card) =>
    (state.annexes.get(card.uuid) ?? []).map((annex) => ({
      id: annex.id,
      name: annex.name,
      extension: annex.extension,
      is_image: annex.is_image,
      kind: "anexo",
      urls: annex.urls,
      card: cardLink(state, card),
      field_name: null,
    })),
  );
}

const contains = (text, q) => String(text ?? "").toLowerCase().includes(q);
/** The matches of q (all without it) by the text fields, newest (highest id) first, the recent ones only without q. */
function matching(items, q, fields, idField = "id") {
  const found = q ? items.filter((item) => fields.some((field) => contains(field(item), q))) : items;
  const newest = [...found].sort((a, b) => Number(b[idField]) - Number(a[idField]));
  return q ? newest : newest.slice(0, RECENT);
}

const withoutAuthor = ({ created_by: _createdBy, ...item }) => item;

function search(context) {
  const { state, query } = context;
  const { user, enterprise } = requestEnterprise(context);
  const q = (query.get("q") ?? "").trim().toLowerCase();
  const type = query.get("type");
  if (type !== null && !TYPES.has(type)) throw new HttpError(422, { message: "Tipo de busca inválido." });
  const wants = (kind) => type === null || type === kind;
  const assigned = query.get("assigned_to_me") === "true";
  const createdByMe = query.get("created_by_me") === "true";

  const cards = visibleCards(state, user, enterprise);
  const chats = chatsOf(state, user, enterprise);
  const listedCards = cards.filter((card) => (!assigned || responsibleOf(card, user.id)) && (!createdByMe || card.user_id === user.id));
  const notes = notesOf(state, user, enterprise, cards).filter((note) => !createdByMe || note.created_by === user.id);
  return {
    data: {
      cards: wants("cards") ? matching(listedCards, q, [(card) => card.title]).map((card) => cardAnswer(state, card)) : [],
      chats: wants("chats") ? matching(chats, q, [(chat) => chat.name]).map(chatAnswer) : [],
      conversas: wants("conversas") ? { data: matching(messagesOf(state, enterprise, chats), q, [(message) => message.content], "message_id").map(withoutAuthor) } : [],
      notas: wants("notas") ? matching(notes, q, [(note) => note.title]).map(withoutAuthor) : [],
      documentos: { anexos: wants("documentos") ? matching(attachmentsOf(state, cards), q, [(document) => document.name]) : [], inputs: [] },
    },
  };
}

export function globalSearchRoutes(router) {
  router.get("/card/global-search", (context) => ({ status: 200, body: search(context) }));
}
