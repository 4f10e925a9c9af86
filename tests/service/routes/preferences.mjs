// The signed-in user's language and theme, kept per user and shared by the user's devices.

import { HttpError, bearerToken } from "../lib/http.mjs";
import { userForToken } from "../lib/state.mjs";

const THEMES = new Set(["light", "dark", "system"]);
const MAX_LANGUAGE_LENGTH = 35;

function signedInUser({ state, headers }) {
  const user = userForToken(state, bearerToken(headers));
  if (!user) throw new HttpError(401, { message: "Unauthenticated." });
  return user;
}

function setPreference(user, field, value) {
  user.preferences = { ...user.preferences, [field]: value };
}

export function preferenceRoutes(router) {
  router.get("/user-language", (context) => {
    const user = signedInUser(context);
    return { status: 200, body: { language: user.preferences?.language ?? "pt-BR" } };
  });

  router.post("/user-language", (context) => {
    const user = signedInUser(context);
    const language = context.body?.language;
    if (typeof language !== "string" || language.trim() === "" || language.length > MAX_LANGUAGE_LENGTH) {
      throw new HttpError(422, { message: "The language field is invalid." });
    }
    setPreference(user, "language", language.trim());
    return { status: 200, body: { message: "Idioma atualizado.", language: user.preferences.language } };
  });

  router.get("/user-theme", (context) => {
    const user = signedInUser(context);
    return { status: 200, body: { desktop_theme: user.preferences?.desktop_theme ?? "system" } };
  });

  router.post("/user-theme", (context) => {
    const user = signedInUser(context);
    const theme = context.body?.theme;
    if (!THEMES.has(theme)) throw new HttpError(422, { message: "The theme field is invalid." });
    setPreference(user, "desktop_theme", theme);
    return { status: 200, body: { message: "Tema atualizado.", desktop_theme: theme } };
  });
}
