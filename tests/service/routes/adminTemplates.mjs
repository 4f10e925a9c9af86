// The console's template catalogue and template categories. Templates are the state's
// `environmentModels` (fixture field `environment_models`: `id`, `uuid`, `name`,
// `description`, `thumbnail`, `public`, `status`, `category_ids`, `enterprise`, `creator`);
// categories are `modelCategories` (fixture field `environment_model_categories`: `id`,
// `name`, `slug`, `color`, `created_at`). The console changes categories with multipart
// forms, an update being a POST with `_method` "PUT"; the categories list answers staff and
// users alike.

import { HttpError, bearerToken } from "../lib/http.mjs";
import { userForToken } from "../lib/state.mjs";
import { forStaff, requireStaff } from "./admin.mjs";

const STATUSES = new Set(["pending_approval", "approved", "rejected"]);
const MAX_NAME = 255;

export function loadEnvironmentModels(state, data) {
  for (const category of data.environment_model_categories ?? []) {
    if (typeof category.id !== "number") throw new Error("a fixture template category needs a numeric id");
    state.modelCategories.set(category.id, { ...category });
  }
  for (const model of data.environment_models ?? []) {
    if (typeof model.id !== "number" || !STATUSES.has(model.status)) throw new Error("a fixture template needs a numeric id and a status");
    state.environmentModels.set(model.id, structuredClone(model));
  }
}

function modelAnswer(state, model) {
  const { category_ids: categoryIds = [], ...fields } = model;
  const categories = categoryIds.map((id) => state.modelCategories.get(id)).filter(Boolean);
  return { ...fields, categories: categories.map(({ id, name, slug, color }) => ({ id, name, slug, color })) };
}

function modelById(state, params) {
  const model = state.environmentModels.get(Number(params.id));
  if (!model) throw new HttpError(404, { message: "Modelo não encontrado." });
  return model;
}

function modelsWithStatus(state, status) {
  return [...state.environmentModels.values()].filter((model) => !status || model.status === status).map((model) => modelAnswer(state, model));
}

function decide(status) {
  return forStaff(({ state, params }) => {
    const model = modelById(state, params);
    if (model.status !== "pending_approval") throw new HttpError(422, { message: "O modelo não está aguardando aprovação." });
    model.status = status;
    return { status: 200, body: { data: modelAnswer(state, model) } };
  });
}

function slugOf(name) {
  return name
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, "-")
    .replace(/^-|-$/g, "");
}

/** A form's single text field, trimmed; undefined when absent. */
function textField(form, name) {
  const value = form.fields[name];
  if (value === undefined) return undefined;
  if (typeof value !== "string") throw new HttpError(422, { message: `${name}: one text` });
  return value.trim();
}

function categoryFields(form) {
  if (!form) throw new HttpError(422, { message: "a multipart form" });
  const name = textField(form, "name");
  if (!name || name.length > MAX_NAME) throw new HttpError(422, { message: `name: required, at most ${MAX_NAME} characters` });
  const fields = { name };
  for (const optional of ["slug", "description", "color"]) {
    const value = textField(form, optional);
    if (value) fields[optional] = value;
  }
  return fields;
}

function categoryById(state, params) {
  const category = state.modelCategories.get(Number(params.id));
  if (!category) throw new HttpError(404, { message: "Categoria não encontrada." });
  return category;
}

/** Staff or a signed-in user; 401 for anyone else. */
function requireStaffOrUser(context) {
  if (userForToken(context.state, bearerToken(context.headers))) return;
  requireStaff(context);
}

export function adminTemplateRoutes(router) {
  router.get(
    "/admin/environment-models",
    forStaff(({ state, query }) => ({ status: 200, body: { data: modelsWithStatus(state, query.get("status")) } })),
  );
  router.get(
    "/admin/environment-models/pending",
    forStaff(({ state }) => ({ status: 200, body: { data: modelsWithStatus(state, "pending_approval") } })),
  );
  router.get(
    "/admin/environment-models/:id",
    forStaff(({ state, params }) => ({ status: 200, body: { data: modelAnswer(state, modelById(state, params)) } })),
  );
  router.post("/admin/environment-models/:id/approve", decide("approved"));
  router.post("/admin/environment-models/:id/reject", decide("rejected"));

  router.get("/environment-model-categories", (context) => {
    requireStaffOrUser(context);
    return { status: 200, body: { data: [...context.state.modelCategories.values()] } };
  });

  router.post(
    "/admin/environment-model-categories",
    forStaff(({ state, form }) => {
      const fields = categoryFields(form);
      const id = Math.max(0, ...state.modelCategories.keys()) + 1;
      const category = { id, slug: slugOf(fields.name), color: null, created_at: new Date().toISOString(), ...fields };
      state.modelCategories.set(id, category);
      return { status: 201, body: { data: category } };
    }),
  );

  router.post(
    "/admin/environment-model-categories/:id",
    forStaff(({ state, params, form }) => {
      if (form?.fields._method !== "PUT") throw new HttpError(405, { message: "an update is sent with _method PUT" });
      const category = categoryById(state, params);
      Object.assign(category, categoryFields(form));
      return { status: 200, body: { data: category } };
    }),
  );

  router.delete(
    "/admin/environment-model-categories/:id",
    forStaff(({ state, params }) => {
      const { id } = categoryById(state, params);
      state.modelCategories.delete(id);
      for (const model of state.environmentModels.values()) model.category_ids = (model.category_ids ?? []).filter((kept) => kept !== id);
      return { status: 204 };
    }),
  );
}
