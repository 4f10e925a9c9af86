// Cards: the detail of a card as the asker may see it, its history, who created cards in
// an environment or an enterprise, the bulk actions with their results, the trash's restore and
// delete forever of cards and templates made from cards. Every card is
// read from the card store (lib/cardStore.mjs) through the access rule (lib/cardAccess.mjs).

import { FORM_BODY_LIMIT_BYTES } from "../lib/incomingFile.mjs";
import { HttpError, bearerToken } from "../lib/http.mjs";
import { publicUser, userForToken } from "../lib/state.mjs";
import { ancestorsOf, environmentById } from "../lib/cardStore.mjs";
import { authorizeCard, environmentRole, isPrivateCard, mayActOnCard, privateStanding, responsibleOf } from "../lib/cardAccess.mjs";
import { BULK_ACTIONS, pollBulkAction, startBulkAction } from "../lib/bulkActions.mjs";
import { announcedCardChange } from "../lib/cardEvents.mjs";
import { addCardTag, addResponsible, createTag, environmentTags, removeCardTag, removeResponsible, setDueDates, setResponsibleRole } from "../lib/cardPeople.mjs";
import {
  configureRecurrence,
  createCard,
  createPrivateCard,
  createColumn,
  createCardModel,
  createComment,
  deleteCard,
  destroyTrashedCards,
  deleteColumn,
  finishAllPending,
  finishCard,
  reorderColumn,
  restoreColumn,
  restoreTrashedCards,
  setCardFields,
  updateCard,
  updateColumn,
} from "../lib/cardWrites.mjs";

const DEFAULT_LIMITS = { history: 5, comments: 20 };
const MAX_LIMIT = 100;
const CARD_ONLY_FIELDS = ["history", "comments", "content_inputs"];

function signedInUser({ state, headers }) {
  const user = userForToken(state, bearerToken(headers));
  if (!user) throw new HttpError(401, { message: "Unauthenticated." });
  return user;
}

/** A limit from the query: a positive integer up to 100, the default when absent. */
function limitOf(query, name, fallback) {
  const text = query.get(name);
  if (text === null || text === "") return fallback;
  const value = Number(text);
  if (!Number.isInteger(value) || value < 1) throw new HttpError(422, { message: `The ${name} must be a positive integer.` });
  return Math.min(value, MAX_LIMIT);
}

function environmentRef(state, environment, user) {
  const { id, uuid, name, color = null, photo = null } = environment;
  return { id, uuid, name, color, photo, user_permission: { user_id: user.id, environment_id: id, role_environment: environmentRole(state, environment, user.id) } };
}

function placeView(state, place, user) {
  const environment = environmentById(state, place.environment_id);
  const column = state.cardStore.columns.get(place.pipeline_id);
  return {
    ...place,
    environment: environment ? environmentRef(state, environment, user) : null,
    column: column ? { id: column.id, name: column.name, color: column.color ?? null, photo: column.photo ?? null } : null,
  };
}

function responsibleView(state, entry) {
  const user = state.users.get(entry.user_id ?? entry.user?.id);
  return { ...entry, user: user ? publicUser(user) : (entry.user ?? null) };
}

function tagView(state, assignment) {
  const tag = state.cardStore.tags.get(assignment.label_card_id);
  return { ...assignment, label_card: tag ? { id: tag.id, name: tag.name, color: tag.color } : null };
}

/** The card as the user sees it: every place, the visible ones, the user's role on a private task. */
export function cardView(state, card, user) {
  const fields = Object.fromEntries(Object.entries(card).filter(([name]) => !CARD_ONLY_FIELDS.includes(name)));
  const places = (card.card_pivots ?? []).map((place) => placeView(state, place, user));
  const view = {
    ...fields,
    card_pivots: places,
    card_pivots_filtered: places.filter((place) => place.environment?.user_permission.role_environment),
    responsable: (card.responsable ?? []).map((entry) => responsibleView(state, entry)),
    label_cards_active: (card.label_cards_active ?? []).map((assignment) => tagView(state, assignment)),
  };
  if (isPrivateCard(card)) {
    const role = privateStanding(card, user.id) === "creator" ? null : responsibleOf(card, user.id)?.role;
    if (role) view.my_role = role;
  }
  return view;
}

function cardDetail(state, card, user, query) {
  const include = new Set((query.get("include") ?? "").split(",").map((word) => word.trim()).filter(Boolean));
  const view = cardView(state, card, user);
  const origin = view.card_pivots_filtered.find((place) => place.default_environment > 0) ?? view.card_pivots_filtered[0];
  const environment = origin ? environmentById(state, origin.environment_id) : null;
  const detail = {
    card: view,
    environment: environment ? environmentRef(state, environment, user) : null,
    environment_inputs: environment?.inputs ?? [],
    content_inputs: card.content_inputs ?? [],
    files: (card.content_inputs ?? []).flatMap((value) => value.files ?? []),
    breadcrumb: ancestorsOf(state.cardStore, card).map(({ id, uuid, title }) => ({ id, uuid, title, type: "CARD" })),
  };
  if (include.has("history")) {
    const limit = limitOf(query, "history_limit", DEFAULT_LIMITS.history);
    detail.history = { data: card.history.slice(-limit), total_count: card.history.length };
  }
  if (include.has("comments")) detail.comments = { data: card.comments.slice(-limitOf(query, "comments_limit", DEFAULT_LIMITS.comments)) };
  return detail;
}

/** The creators of the cards the user may see among `cards`. */
function creatorsOf(state, user, cards) {
  const ids = new Set(cards.filter((card) => mayActOnCard(state, card, user.id, "view")).map((card) => card.user_id));
  return [...ids].map((id) => state.users.get(id)).filter(Boolean).map(publicUser);
}

const inEnvironment = (card, environmentId) => (card.card_pivots ?? []).some((place) => place.environment_id === environmentId);

function bulkRoute(action) {
  return (context) => {
    const user = signedInUser(context);
    const body = context.body ?? {};
    if (!Array.isArray(body.card_ids) || body.card_ids.some((id) => !Number.isInteger(id) || id <= 0)) {
      throw new HttpError(422, { message: "The card_ids must be a list of card ids." });
    }
    const record = startBulkAction(context.state, context.realtime, user, action, body);
    return { status: 200, body: { data: { bulk_action_id: record.id, card_count: record.card_count, status: record.status } } };
  };
}

export function cardRoutes(router) {
  router.get("/card/:uuid", (context) => {
    const user = signedInUser(context);
    const trashed = context.state.cardStore.trash.cards.get(context.params.uuid);
    if (trashed && !mayActOnCard(context.state, trashed, user.id, "view")) throw new HttpError(403, { message: "Sem permissão para este card." });
    const card = trashed ?? authorizeCard(context.state, user, context.params.uuid, "view");
    return { status: 200, body: cardDetail(context.state, card, user, context.query) };
  });

  router.get("/card/get-with-relatition/:id", (context) => {
    const user = signedInUser(context);
    const card = authorizeCard(context.state, user, context.params.id, "view");
    return { status: 200, body: { card: cardView(context.state, card, user) } };
  });

  router.get("/labels-card/:id", (context) => ({ status: 200, body: environmentTags(context.state, signedInUser(context), context.params.id) }));

  router.get("/card/:uuid/history", (context) => {
    const user = signedInUser(context);
    const card = authorizeCard(context.state, user, context.params.uuid, "view");
    return { status: 200, body: { data: card.history } };
  });

  router.get("/environment/:id/card-creators", (context) => {
    const user = signedInUser(context);
    const environment = environmentById(context.state, Number(context.params.id));
    if (!environment) throw new HttpError(404, { message: "Ambiente não encontrado." });
    if (!environmentRole(context.state, environment, user.id)) throw new HttpError(403, { message: "Sem acesso a este ambiente." });
    const cards = [...context.state.cardStore.cards.values()].filter((card) => inEnvironment(card, environment.id));
    return { status: 200, body: { data: creatorsOf(context.state, user, cards) } };
  });

  router.get("/enterprise/:id/card-creators", (context) => {
    const user = signedInUser(context);
    const enterprise = [...context.state.enterprises.values()].find((candidate) => String(candidate.id) === context.params.id);
    if (!enterprise) throw new HttpError(404, { message: "Empresa não encontrada." });
    if (!(enterprise.members ?? []).includes(user.id)) throw new HttpError(403, { message: "Sem acesso a esta empresa." });
    const environmentIds = new Set([...context.state.environments.values()].filter((env) => env.enterprise_id === enterprise.id).map((env) => env.id));
    const cards = [...context.state.cardStore.cards.values()].filter(
      (card) => (card.card_pivots ?? []).some((place) => environmentIds.has(place.environment_id)) || card.enterprise_id === enterprise.id,
    );
    return { status: 200, body: { data: creatorsOf(context.state, user, cards) } };
  });

  router.get("/bulk-actions/:id", (context) => {
    const user = signedInUser(context);
    const record = context.state.cardStore.bulkActions.get(Number(context.params.id));
    if (!record || record.user_id !== user.id) throw new HttpError(404, { message: "Ação em massa não encontrada." });
    return { status: 200, body: { data: pollBulkAction(context.state, context.realtime, record) } };
  });

  for (const [action, { method, path }] of Object.entries(BULK_ACTIONS)) router.add(method, path, bulkRoute(action));
  cardWriteRoutes(router);
}

/**
 * A route of the signed-in user whose change answers 200 with the body `change` gives;
 * with `cardRef`, the change of that card is announced on its environments' channels.
 */
function writeRoute(change, status = 200, cardRef = null) {
  return (context) => {
    const user = signedInUser(context);
    const write = () => change(context, user);
    return { status, body: cardRef ? announcedCardChange(context, cardRef(context), write) : write() };
  };
}

const bodyOf = (context) => context.body ?? {};
const cardOfBody = (context) => bodyOf(context).card_id;
const cardOfPath = (context) => context.params.id;

/** The card and column changes; PUT /card/finish and /card/recurrent/config before PUT /card/{id}, after the bulk paths. */
function cardWriteRoutes(router) {
  router.post("/card", writeRoute((context, user) => createCard(context.state, user, bodyOf(context)), 201, (context) => bodyOf(context).uuid));
  router.post("/card/create-private-card", writeRoute((context, user) => createPrivateCard(context.state, user, bodyOf(context)), 201));
  router.put("/card/recurrent/config", writeRoute((context, user) => configureRecurrence(context.state, user, bodyOf(context)), 200, (context) => bodyOf(context).card_id));
  router.put("/card/finish", writeRoute((context, user) => finishCard(context.state, user, bodyOf(context)), 200, cardOfBody));
  router.post("/card/:id/finish-all-pending", writeRoute((context, user) => finishAllPending(context.state, user, context.params.id), 200, cardOfPath));
  router.put(
    "/card/priority",
    writeRoute((context, user) => {
      const { card_id: cardId, priority, parent_card_id: parentCardId } = bodyOf(context);
      return setCardFields(context.state, user, cardId, { priority: priority ?? null, ...(parentCardId ? { parent_card_id: parentCardId } : {}) });
    }, 200, cardOfBody),
  );
  router.put(
    "/card/content",
    writeRoute((context, user) => setCardFields(context.state, user, bodyOf(context).card_id, { content: bodyOf(context).content }), 200, cardOfBody),
  );
  router.put(
    "/card/:id/subtask/update-dates",
    writeRoute((context, user) => setDueDates(context.state, user, context.params.id, bodyOf(context)), 200, cardOfPath),
  );
  router.post("/responsablecard", writeRoute((context, user) => addResponsible(context.state, user, bodyOf(context)), 200, cardOfBody));
  router.delete(
    "/responsablecard/:card/user/:user",
    writeRoute((context, user) => removeResponsible(context.state, user, context.params.card, context.params.user), 200, (context) => context.params.card),
  );
  router.patch(
    "/responsablecard/:card/user/:user",
    writeRoute((context, user) => setResponsibleRole(context.state, user, context.params.card, context.params.user, bodyOf(context)), 200, (context) => context.params.card),
  );
  router.post("/label-card", writeRoute((context, user) => createTag(context.state, user, bodyOf(context))));
  router.post("/label-card-active", writeRoute((context, user) => addCardTag(context.state, user, bodyOf(context)), 200, cardOfBody));
  router.delete("/label-card-active/:id", writeRoute((context, user) => removeCardTag(context.state, user, context.params.id)));
  router.patch("/card/:id", writeRoute((context, user) => updateCard(context.state, user, context.params.id, bodyOf(context)), 200, cardOfPath));
  router.put("/card/:id", writeRoute((context, user) => updateCard(context.state, user, context.params.id, bodyOf(context)), 200, cardOfPath));
  router.delete(
    "/card/:id",
    writeRoute((context, user) => deleteCard(context.state, user, context.params.id, context.query.get("destroy") === "true"), 200, cardOfPath),
  );
  router.post("/trash/restore/card", writeRoute((context, user) => restoreTrashedCards(context.state, user, bodyOf(context))));
  router.delete("/trash/card", writeRoute((context, user) => destroyTrashedCards(context.state, user, bodyOf(context))));
  router.post("/card-models", writeRoute((context, user) => createCardModel(context.state, user, bodyOf(context)), 201));
  router.post(
    "/cards/:id/comments",
    writeRoute((context, user) => createComment(context.state, user, context.params.id, context.form, context.storage), 201),
    { maxBodyBytes: FORM_BODY_LIMIT_BYTES },
  );
  router.post("/pipeline", writeRoute((context, user) => createColumn(context.state, user, bodyOf(context)), 201));
  router.put("/pipeline/:id", writeRoute((context, user) => updateColumn(context.state, user, context.params.id, bodyOf(context))));
  router.post("/pipeline/order/:id", writeRoute((context, user) => reorderColumn(context.state, user, context.params.id, bodyOf(context))));
  router.put("/pipeline/:id/restore", writeRoute((context, user) => restoreColumn(context.state, user, context.params.id)));
  router.put("/pipeline/hide/:id", writeRoute((context, user) => updateColumn(context.state, user, context.params.id, { hide: bodyOf(context).hide })));
  router.delete("/pipeline/:id", writeRoute((context, user) => deleteColumn(context.state, user, context.params.id)));
}

/**
 * Control: POST /cards/fail-next-bulk-action makes the next bulk action fail; GET
 * /cards/records answers the cards (with their links and comments), columns and trash.
 */
export function cardControlRoutes(router) {
  router.get("/cards/records", ({ state }) => {
    const { cards, columns, trash } = state.cardStore;
    return { status: 200, body: { cards: [...cards.values()], columns: [...columns.values()], trash: { cards: [...trash.cards.values()], columns: [...trash.columns.values()] } } };
  });

  router.post("/cards/fail-next-bulk-action", ({ state }) => {
    state.cardStore.failNextBulkAction = true;
    return { status: 204 };
  });
}
