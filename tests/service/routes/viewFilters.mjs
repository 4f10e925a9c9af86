// The saved filters and looks of an environment's views: the default filter managers set
// for everybody and each user's session filters (per view key, the `view` parameter),
// the saved views with their filters and display settings, the user's one column
// visibility object, and the environment's tags from the card store.

import { HttpError } from "../lib/http.mjs";
import { requireEnvironment } from "../lib/environmentRecords.mjs";
import { bodyOf, userRoute } from "../lib/userRoute.mjs";

const VIEW_KEYS = new Set(["kanban", "list", "calendar", "grafic"]);

const isRecord = (value) => typeof value === "object" && value !== null && !Array.isArray(value);

export function createViewStore() {
  return {
    defaultFilters: new Map(), // environment id → { view key → { filter, updated_at, updated_by } }
    sessionFilters: new Map(), // "<user id>:<environment id>" → { view key → { filters, updated_at } }
    views: new Map(), // environment id → the environment's saved views, in order
    columnVisibility: new Map(), // user id → { column id → boolean }
    lastViewId: 700,
  };
}

function viewKeyOf(context) {
  const view = context.query.get("view") ?? "kanban";
  if (!VIEW_KEYS.has(view)) throw new HttpError(422, { message: "The view is invalid." });
  return view;
}

function requireObject(value, name) {
  if (!isRecord(value)) throw new HttpError(422, { message: `The ${name} field must be an object.` });
  return structuredClone(value);
}

function entriesOf(map, key) {
  if (!map.has(key)) map.set(key, {});
  return map.get(key);
}

/** The environment's views; one public kanban "Quadro" when it has none yet. */
function viewsOf(store, environment) {
  if (!store.views.has(environment.id)) {
    const seeded = environment.views ?? [{ name: "Quadro", type: "kanban", visibility: "public", is_default: true }];
    store.views.set(
      environment.id,
      seeded.map((view) => ({ id: (store.lastViewId += 1), environment_id: environment.id, filters: null, display_settings: {}, is_default: false, ...structuredClone(view) })),
    );
  }
  return store.views.get(environment.id);
}

function requireView(store, environment, ref) {
  const view = viewsOf(store, environment).find((candidate) => String(candidate.id) === String(ref));
  if (!view) throw new HttpError(404, { message: "View não encontrada." });
  return view;
}

function saveDefaultFilter(context, user) {
  const environment = requireEnvironment(context.state, user, context.params.id, "complete_access");
  const view = viewKeyOf(context);
  const filter = requireObject(bodyOf(context).filter, "filter");
  const entries = entriesOf(context.state.viewStore.defaultFilters, environment.id);
  entries[view] = { filter, updated_at: new Date().toISOString(), updated_by: { id: user.id, name: user.name } };
  return entries;
}

function saveSessionFilters(context, user) {
  const environment = requireEnvironment(context.state, user, context.params.id);
  const view = viewKeyOf(context);
  const filters = requireObject(bodyOf(context).filters, "filters");
  const entries = entriesOf(context.state.viewStore.sessionFilters, `${user.id}:${environment.id}`);
  entries[view] = { filters, updated_at: new Date().toISOString() };
  return entries;
}

/** A change to one saved view, by a user with `edit` there. */
function changeView(field, bodyField) {
  return (context, user) => {
    const environment = requireEnvironment(context.state, user, context.params.id, "edit");
    const view = requireView(context.state.viewStore, environment, context.params.viewId);
    view[field] = requireObject(bodyOf(context)[bodyField], bodyField);
    return { data: view };
  };
}

export function viewFilterRoutes(router) {
  router.get(
    "/environments/:id/default-filter",
    userRoute((context, user) => entriesOf(context.state.viewStore.defaultFilters, requireEnvironment(context.state, user, context.params.id).id)),
  );
  router.put("/environments/:id/default-filter", userRoute(saveDefaultFilter));
  router.get(
    "/environments/:id/my-session-filters",
    userRoute((context, user) => entriesOf(context.state.viewStore.sessionFilters, `${user.id}:${requireEnvironment(context.state, user, context.params.id).id}`)),
  );
  router.put("/environments/:id/my-session-filters", userRoute(saveSessionFilters));
  router.get("/environments/:id/views", userRoute((context, user) => ({ data: viewsOf(context.state.viewStore, requireEnvironment(context.state, user, context.params.id)) })));
  router.put("/environments/:id/views/:viewId/filters", userRoute(changeView("filters", "filters")));
  router.put("/environments/:id/views/:viewId/display-settings", userRoute(changeView("display_settings", "display_settings")));
  router.get("/environment/preferences/column-visibility", userRoute((context, user) => ({ data: context.state.viewStore.columnVisibility.get(user.id) ?? {} })));
  router.patch(
    "/environment/preferences/column-visibility",
    userRoute((context, user) => {
      const visibility = requireObject(bodyOf(context).column_visibility, "column_visibility");
      if (!Object.values(visibility).every((visible) => typeof visible === "boolean")) throw new HttpError(422, { message: "Each column takes true or false." });
      context.state.viewStore.columnVisibility.set(user.id, visibility);
      return { data: visibility };
    }),
  );
  router.get(
    "/environment/:id/tags",
    userRoute((context, user) => {
      const environment = requireEnvironment(context.state, user, context.params.id);
      return { tags: [...context.state.cardStore.tags.values()].filter((tag) => tag.environment_id === environment.id) };
    }),
  );
}
